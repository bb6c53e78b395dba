#pragma once
// UIPageInventoryGameItem: the game-item tab. The held game items (strongest function first), each
// opening the item management popup, and a menu area: the default menu sums the active buffs by
// function with the time left; a buff row leads to the game-item menu, one row per item of that
// function. Expired items leave on a once-a-second check while the tab shows.
#include <cstdint>
#include <vector>

#include "data/GameItemInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GameItemData.h"
#include "net/messages/CS_GameItemUsedData.h"
#include "screens/inventory/InventoryTabBody.h"
#include "screens/inventory/UIPageInventoryMenu.h"

class UIPageInventoryGameItem;

// One held game item.
class UIInventoryGameItemContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryGameItemContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_Name;
  engine::Ref<UILabel> m_Count;
  ENGINE_OPTIONAL_REFS(m_Name, m_Count, mTab)
  ENGINE_METHODS(OnClick)

  void Setup(UIPageInventoryGameItem& tab, const CS_GameItemData& item);
  void OnClick();
  int32_t Idn() const { return mIdn; }

 private:
  engine::Ref<UIPageInventoryGameItem> mTab;
  int32_t mIdn = 0;
};

// One buff line of a menu: a name, a value and the time left, ticking once a second.
class UIInventoryGameItemBuffContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryGameItemBuffContent, engine::Behaviour)

 public:
  engine::Ref<UILabel> m_BuffName;
  engine::Ref<UILabel> m_BuffValue;
  engine::Ref<UILabel> m_BuffLeftTime;
  ENGINE_OPTIONAL_REFS(m_BuffName, m_BuffValue, m_BuffLeftTime, mMenu)
  ENGINE_METHODS(OnClick)

  void Setup(UIPageInventoryMenu* menu, eGameItem_FunctionType function, const std::string& name, float value,
             KVL::DateTime endTime);
  void OnClick();
  void Update() override;

 private:
  void ShowLeftTime();

  engine::Ref<UIPageInventoryMenu> mMenu;
  eGameItem_FunctionType mFunction = eGameItem_FunctionType::None;
  KVL::DateTime mEndTime = KVL::DateTime::MinValue();
  float tmpCheckSeconds = 0.0f;
};

// A menu that lists buff lines from a row template under a grid.
class UIInventoryGameItemBuffMenu : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryGameItemBuffMenu, UIPageInventoryMenu)

 public:
  engine::Ref<UIGrid> m_Grid;
  engine::Ref<UIInventoryGameItemBuffContent> m_RowTemplate;
  engine::Ref<UIWidget> m_BuffNotActive;
  engine::Ref<UILabel> m_Title;
  ENGINE_OPTIONAL_REFS(m_Grid, m_RowTemplate, m_BuffNotActive, m_Title, mRows)

  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void UnInit() override;
  size_t RowCount() const { return mRows.size(); }

 protected:
  void ClearRows();
  UIInventoryGameItemBuffContent* AddRow();
  void ShowEmpty(bool empty);

 private:
  std::vector<engine::Ref<UIInventoryGameItemBuffContent>> mRows;
};

// "Default": one line per function with active buffs.
class UIInventoryGameItemMenuDefault : public UIInventoryGameItemBuffMenu {
  ENGINE_COMPONENT(UIInventoryGameItemMenuDefault, UIInventoryGameItemBuffMenu)

 public:
  void Refresh() override;
  void OnBuffClicked(eGameItem_FunctionType function);
};

// "GameItem": for one function (the first parameter), one line per item with active records.
class UIInventoryGameItemMenuGameItem : public UIInventoryGameItemBuffMenu {
  ENGINE_COMPONENT(UIInventoryGameItemMenuGameItem, UIInventoryGameItemBuffMenu)

 public:
  void Show(MenuParams params) override;
  void Refresh() override;

 private:
  eGameItem_FunctionType mFunctionType = eGameItem_FunctionType::None;
};

class UIPageInventoryGameItem : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryGameItem, InventoryTabBody)

 public:
  static constexpr const char* MENU_DEFAULT = "Default";
  static constexpr const char* MENU_GAME_ITEM = "GameItem";

  engine::Ref<UIPageInventoryMenuManager> m_MenuManager;
  engine::Ref<UIGrid> m_GameItemGrid;
  engine::Ref<UIInventoryGameItemContent> m_GameItemConentTemplate;
  engine::Ref<UIWidget> m_NotHaveGameItemText;
  ENGINE_OPTIONAL_REFS(m_MenuManager, m_GameItemGrid, m_GameItemConentTemplate, m_NotHaveGameItemText, mRows)

  struct GameItemContainer {
    CS_GameItemData m_GameItemData;
    const GameItemInfo* m_GameItemInfo = nullptr;
  };
  // Strongest function first, then the higher idn.
  static void SortList(std::vector<GameItemContainer>& list);

  UIPageInventoryMenuManager* MenuManager() override { return m_MenuManager.get(); }
  void Begin() override;
  void Show() override;
  void Hide() override;
  void Refresh() override;
  void UnInit() override;
  void Update() override;

  const std::vector<GameItemContainer>& HaveGameItemList() const { return mHaveGameItemList; }
  void OnGameItemClicked(int32_t idn);

 private:
  void ClearRows();

  std::vector<GameItemContainer> mHaveGameItemList;
  std::vector<engine::Ref<UIInventoryGameItemContent>> mRows;
  bool mRunLateUpdate = false;
  bool mForceLateUpdate = false;
  float tmpCheckSeconds = 0.0f;
};
