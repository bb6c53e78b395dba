#pragma once
// The inventory tabs' menus: UIPageInventoryMenu is the base of every named menu that a tab swaps
// between, UIPageInventoryMenuManager shows one at a time and keeps a back stack of the menus that
// led to it. Returning to a menu shows it with the object list it last had.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"
#include "framework/core/AnyValue.h"

class UIPageInventoryMenuManager;

// An object list handed to a menu; menus compare lists by identity.
using MenuParams = std::shared_ptr<const ValueArray>;

class UIPageInventoryMenu : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageInventoryMenu, engine::Behaviour)

 public:
  engine::Ref<UIWidget> m_Root;
  bool IsDefualt = false;
  std::string m_MenuName;
  ENGINE_OPTIONAL_REFS(m_Root, mMenuManager)

  virtual void Init(UIPageInventoryMenuManager& manager);
  virtual void UnInit() {}
  virtual void Show(MenuParams params);
  virtual void Hide(bool reset);
  virtual void Refresh() {}
  // The very list it was shown with, not an equal one.
  virtual bool IsCheckSameParams(const MenuParams& params) const { return params == mParam; }
  // Whether the menu consumed the back key itself.
  virtual bool HandleBackButtonProcess() { return false; }

  const MenuParams& Param() const { return mParam; }

 protected:
  engine::Ref<UIPageInventoryMenuManager> mMenuManager;
  MenuParams mParam;
};

class UIPageInventoryMenuManager : public engine::Behaviour {
  ENGINE_COMPONENT(UIPageInventoryMenuManager, engine::Behaviour)

 public:
  using delegateMenuChangePostCallback = std::function<void(UIPageInventoryMenu& shown)>;

  std::vector<engine::Ref<UIPageInventoryMenu>> m_MenuTabs;
  ENGINE_OPTIONAL_REFS(m_MenuTabs, mCurrentMenu, mDefaultMenu, m_EquipmentManageStack)
  ENGINE_METHODS(OnBackButtonClicked)

  // The list every menu starts with.
  static const MenuParams& EmptyParams();

  UIPageInventoryMenu* CurrentMenu() const { return mCurrentMenu.get(); }
  size_t StackDepth() const { return m_EquipmentManageStack.size(); }

  void Init(delegateMenuChangePostCallback callback);
  void TabChange(const std::string& menuName, MenuParams params);
  bool OnBackButtonProcess();
  void OnBackButtonClicked();
  void Refresh();
  void UnInit();

 private:
  void ChooseDefault();

  engine::Ref<UIPageInventoryMenu> mCurrentMenu;
  std::vector<engine::Ref<UIPageInventoryMenu>> m_EquipmentManageStack;
  engine::Ref<UIPageInventoryMenu> mDefaultMenu;
  delegateMenuChangePostCallback mDelegateMenuChangePostCallback;
};
