#pragma once
// The equipment tab's crafting menus before the recipe: "Default" (general or set equipment, one
// product button per socket type), "ProductList" (the general recipes of a socket type, one grade
// at a time) and "SetProductList" (the set recipes of a socket type). A recipe is an equipment
// row with a production cost, of a grade the account may make.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UIWidget.h"
#include "net/messages/Enums.h"
#include "screens/inventory/UIPageInventoryMenu.h"
#include "ui/UIDraggablePanel2.h"

class EquipmentInfo;
class UIInventoryEquipmentMenuDefault;

// The recipes of a socket type: set or general ones, up to the highest grade, of one grade when
// grade is above 0; those that can be made now first, then by grade, highest first.
std::vector<const EquipmentInfo*> EquipmentRecipes(eEQUIP_SOCKET_TYPE socket, bool set, int maxGrade, int grade);

class UIInventoryEquipmentMenuDefaultProductButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuDefaultProductButton, engine::Behaviour)

 public:
  eEQUIP_SOCKET_TYPE m_SocketType = eEQUIP_SOCKET_TYPE::None;
  engine::Ref<UILabel> m_ProductName;
  engine::Ref<UIWidget> m_Wing;
  ENGINE_OPTIONAL_REFS(m_ProductName, m_Wing, mMenuDefault)
  ENGINE_METHODS(OnClickedThisButton)
  void Init(UIInventoryEquipmentMenuDefault& menu);
  void SetShowWing(bool show);
  void OnClickedThisButton();

 private:
  engine::Ref<UIInventoryEquipmentMenuDefault> mMenuDefault;
};

class UIInventoryEquipmentMenuDefault : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuDefault, UIPageInventoryMenu)

 public:
  enum class eEquipmentType : int32_t { General = 0, Set = 1 };
  engine::Ref<UIWidget> m_GeneralOnlyRoot;
  engine::Ref<UIWidget> m_MultiRoot;
  engine::Ref<UISpriteMulti> m_GeneralEquipmentButton;
  engine::Ref<UISpriteMulti> m_SetEquipmentButton;
  std::vector<engine::Ref<UIInventoryEquipmentMenuDefaultProductButton>> m_ProductButtons;
  ENGINE_OPTIONAL_REFS(m_GeneralOnlyRoot, m_MultiRoot, m_GeneralEquipmentButton, m_SetEquipmentButton, m_ProductButtons)
  ENGINE_METHODS(OnGeneralEquipmentClicked, OnSetEquipmentClicked)

  void Init(UIPageInventoryMenuManager& manager) override;
  void Refresh() override { Refresh(false); }
  void Refresh(bool update);
  void OnGeneralEquipmentClicked();
  void OnSetEquipmentClicked();
  void GotoProductList(eEQUIP_SOCKET_TYPE socket);
  eEquipmentType CurrentType() const { return mCurrentEquipmentType; }
  bool IsGeneralOnly() const { return mIsGeneralOnly; }

 private:
  bool mIsGeneralOnly = false;
  eEquipmentType mCurrentEquipmentType = eEquipmentType::General;
};

// One recipe row of both lists.
class UIInventoryEquipmentMenuProductListContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductListContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_EquipmentName;
  engine::Ref<UILabel> m_EquipmentHaveCount;
  engine::Ref<UIWidget> m_Enalbe;
  ENGINE_OPTIONAL_REFS(m_EquipmentName, m_EquipmentHaveCount, m_Enalbe, mOwner)
  ENGINE_METHODS(OnClick)
  void Init(UIPageInventoryMenu& owner) { mOwner = &owner; }
  void Setup(const EquipmentInfo& row);
  void OnClick();
  int32_t EquipmentIDN() const { return mEquipmentIDN; }

 private:
  engine::Ref<UIPageInventoryMenu> mOwner;
  int32_t mEquipmentIDN = 0;
};

// A list of recipes, general (with grades) or set.
class UIInventoryEquipmentMenuProductList : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductList, UIPageInventoryMenu)

 public:
  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_EquipmentScrollView;
  std::vector<engine::Ref<UISpriteMulti>> m_GradeButtons;
  bool m_IsSetList = false;
  ENGINE_OPTIONAL_REFS(m_Title, m_EquipmentScrollView, m_GradeButtons)

  // The grade a new socket type opens on: the highest recipe grade when something of it can be
  // made now, else 1.
  static int ChooseGrade(eEQUIP_SOCKET_TYPE socket, int maxGrade);

  void Init(UIPageInventoryMenuManager& manager) override;
  void UnInit() override;
  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void Refresh() override { Refresh(mSelectedGrade); }
  void Refresh(int grade);
  void OnChangeGradeClicked(int grade);
  void OnEquipmentClicked(int32_t idn);
  int Grade() const { return mSelectedGrade; }
  // For the crafting tutorial: moves the recipe to the front of the shown list (the others keep
  // their order) and answers the first row when it shows that recipe, else null.
  engine::GameObject* GetProduct(int32_t equipmentIdn);
  // The grade-2 button; null while it is not shown.
  engine::GameObject* GetGuideGradeButton() const;
  const std::vector<const EquipmentInfo*>& EquipmentInfoList() const { return mEquipmentInfoList; }

 private:
  eEQUIP_SOCKET_TYPE mCurrentEquipmentType = eEQUIP_SOCKET_TYPE::None;
  int mSelectedGrade = 1;
  int mMaxGrade = 0;
  std::vector<const EquipmentInfo*> mEquipmentInfoList;
};

// A grade button of the general list.
class UIInventoryEquipmentMenuProductListGradeButton : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryEquipmentMenuProductListGradeButton, engine::Behaviour)

 public:
  int Grade = 1;
  engine::Ref<UIInventoryEquipmentMenuProductList> m_List;
  ENGINE_OPTIONAL_REFS(m_List)
  ENGINE_METHODS(OnClick)
  void OnClick();
};
