#pragma once
// UIPageInventoryGameItem: the game-item tab. The held game items (strongest function first) in a
// recycling list of item icons, each opening the item management popup, or, while the package sell
// panel is open, taken into or out of the sale. Beside it a menu area: the default menu sums the
// active buffs by function with the time left; a buff row leads to the game-item menu, one row per
// item of that function with its stack. Expired items leave on a once-a-second check while the tab
// shows.
//
// Sections: the list row; the two menus and their rows; the tab.
#include <cstdint>
#include <vector>

#include "data/GameItemInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_GameItemData.h"
#include "net/messages/CS_GameItemUsedData.h"
#include "screens/inventory/InventoryTabBody.h"
#include "screens/inventory/UIManagementPackageSell.h"
#include "screens/inventory/UIPageInventoryMenu.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UI_GameItem.h"

class UIPageInventoryGameItem;

// ---- the list row

// One held game item: its icon with the count, and in sell mode the check box of a sellable item
// and the mark of a chosen one.
class UIInventoryGameItemContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryGameItemContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_IconParent;
  engine::Ref<UIWidget> m_CheckBox;
  engine::Ref<UIWidget> m_Selected;
  ENGINE_OPTIONAL_REFS(m_IconParent, m_CheckBox, m_Selected, mTab, mGameItem)
  ENGINE_METHODS(OnClick)

  // Finds the row's copy of the tab's icon.
  void Init(UIPageInventoryGameItem& tab);
  void UnInit() { mIdn = 0; }
  void Setup(int32_t idn, int32_t count, bool sell_mode);
  void SetupSelected(bool chosen);
  void OnClick();
  int32_t Idn() const { return mIdn; }
  UI_GameItem* GameItem() const { return mGameItem.get(); }

 private:
  engine::Ref<UIPageInventoryGameItem> mTab;
  engine::Ref<UI_GameItem> mGameItem;
  const GameItemInfo* mGameItemInfo = nullptr;
  int32_t mIdn = 0;
};

// ---- the menus

// A row's once-a-second left-time text, run from a first check at once.
class GameItemLeftTimeTick {
 public:
  void Start() {
    mRunLateUpdate = true;
    mForceLateUpdate = true;
    tmpCheckSeconds = 0.0f;
  }
  void Stop() { mRunLateUpdate = false; }
  bool IsRunning() const { return mRunLateUpdate; }
  // True when the text is due this frame.
  bool Due(float unscaled_delta);

 private:
  bool mRunLateUpdate = false;
  bool mForceLateUpdate = false;
  float tmpCheckSeconds = 0.0f;
};

class UIInventoryGameItemMenuDefault;

// One function with active buffs: its icon, name, summed value and the time left.
class UIInventoryGameItemMenuDefaultContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryGameItemMenuDefaultContent, engine::Behaviour)

 public:
  engine::Ref<UIIcon> m_BuffIcon;
  engine::Ref<UILabel> m_BuffName;
  engine::Ref<UILabel> m_BuffValue;
  engine::Ref<UILabel> m_BuffLeftTime;
  ENGINE_OPTIONAL_REFS(m_BuffIcon, m_BuffName, m_BuffValue, m_BuffLeftTime, mMenu)
  ENGINE_METHODS(OnClick)

  void Init(UIInventoryGameItemMenuDefault& menu) { mMenu = &menu; }
  void Setup(eGameItem_FunctionType function, float value, KVL::DateTime end_time);
  void OnClick();
  eGameItem_FunctionType FunctionType() const { return mGameItemFunctionType; }
  GameItemLeftTimeTick& Tick() { return mTick; }

 protected:
  void Update() override;

 private:
  engine::Ref<UIInventoryGameItemMenuDefault> mMenu;
  eGameItem_FunctionType mGameItemFunctionType = eGameItem_FunctionType::None;
  KVL::DateTime mBuffEndTime = KVL::DateTime::MinValue();
  GameItemLeftTimeTick mTick;
};

// "Default": one row per function with active buffs.
class UIInventoryGameItemMenuDefault : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryGameItemMenuDefault, UIPageInventoryMenu)

 public:
  struct GameItemUsePairData {
    eGameItem_FunctionType m_FnctionType = eGameItem_FunctionType::None;
    std::vector<int32_t> m_GameItemusedDataList;  // the distinct item idns with active records
  };

  engine::Ref<UIDraggablePanel2> m_BuffScrollView;
  engine::Ref<UIWidget> m_BuffNotActive;
  ENGINE_OPTIONAL_REFS(m_BuffScrollView, m_BuffNotActive)

  void Init(UIPageInventoryMenuManager& manager) override;
  void UnInit() override;
  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void Refresh() override;
  void OnBuffClicked(eGameItem_FunctionType function);
  size_t RowCount() const { return mGameItemPairDataList.size(); }
  const std::vector<GameItemUsePairData>& Entries() const { return mGameItemPairDataList; }

 private:
  void SetupRow(UIInventoryGameItemMenuDefaultContent& row, int index);

  std::vector<GameItemUsePairData> mGameItemPairDataList;
  std::vector<CS_GameItemUsedData> mGameItemUsedData;
  bool mRowsBound = false;
};

// One item of the chosen function: its icon, name, buff value, stack and the time left.
class UIInventoryGameItemMenuGameItemContent : public engine::Behaviour {
  ENGINE_COMPONENT(UIInventoryGameItemMenuGameItemContent, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> m_GameItemParent;
  engine::Ref<UILabel> m_GameItemName;
  engine::Ref<UILabel> m_BuffValue;
  // 0 for an item that does not stack, 1 for one that does.
  std::vector<engine::Ref<UIWidget>> m_StackWidget;
  engine::Ref<UISprite> m_StackGuage;  // a filled sprite
  engine::Ref<UILabel> m_StackCount;
  engine::Ref<UILabel> m_LeftTime;
  ENGINE_OPTIONAL_REFS(m_GameItemParent, m_GameItemName, m_BuffValue, m_StackWidget, m_StackGuage,
                       m_StackCount, m_LeftTime, mGameItem)

  // Finds the row's copy of the menu's icon.
  void Init();
  void Setup(const std::vector<CS_GameItemUsedData>& records);
  UI_GameItem* GameItem() const { return mGameItem.get(); }
  GameItemLeftTimeTick& Tick() { return mTick; }

 protected:
  void Update() override;

 private:
  engine::Ref<UI_GameItem> mGameItem;
  std::vector<CS_GameItemUsedData> mGameUsedDataList;
  const GameItemInfo* mGameItemInfo = nullptr;
  GameItemLeftTimeTick mTick;
};

// "GameItem": for one function (the first parameter), one row per item with active records.
class UIInventoryGameItemMenuGameItem : public UIPageInventoryMenu {
  ENGINE_COMPONENT(UIInventoryGameItemMenuGameItem, UIPageInventoryMenu)

 public:
  struct UsedDataPiarData {
    int32_t m_IDN = 0;
    std::vector<CS_GameItemUsedData> m_GameItemUsedDataList;
  };

  engine::Ref<UILabel> m_Title;
  engine::Ref<UIDraggablePanel2> m_GameItemScrollView;
  engine::Ref<UIInventoryGameItemMenuGameItemContent> m_GameItem;  // the row template
  ENGINE_OPTIONAL_REFS(m_Title, m_GameItemScrollView, m_GameItem, mGameItem)

  void Init(UIPageInventoryMenuManager& manager) override;
  void UnInit() override;
  void Show(MenuParams params) override;
  void Hide(bool reset) override;
  void Refresh() override;
  size_t RowCount() const { return mGameItemPairDataList.size(); }
  eGameItem_FunctionType FunctionType() const { return mFunctionType; }

 private:
  void SetupRow(UIInventoryGameItemMenuGameItemContent& row, int index);

  eGameItem_FunctionType mFunctionType = eGameItem_FunctionType::None;
  std::vector<UsedDataPiarData> mGameItemPairDataList;
  engine::Ref<UI_GameItem> mGameItem;  // the icon the rows copy
  bool mRowsBound = false;
};

// ---- the tab

class UIPageInventoryGameItem : public InventoryTabBody {
  ENGINE_COMPONENT(UIPageInventoryGameItem, InventoryTabBody)

 public:
  static constexpr const char* MENU_DEFAULT = "Default";
  static constexpr const char* MENU_GAME_ITEM = "GameItem";

  engine::Ref<UIPageInventoryMenuManager> m_MenuManager;
  engine::Ref<UIDraggablePanel2> m_GameItemScrollView;
  engine::Ref<UIInventoryGameItemContent> m_GameItemConentTemplate;
  engine::Ref<UIManagementPackageSell> m_PackageSell;
  engine::Ref<UIWidget> m_NotHaveGameItemText;
  ENGINE_OPTIONAL_REFS(m_MenuManager, m_GameItemScrollView, m_GameItemConentTemplate, m_PackageSell,
                       m_NotHaveGameItemText, mGameItem)
  ENGINE_METHODS(OnSellPackageClicked)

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
  // The back key goes to the menus: true when they used it.
  bool HandleBackKeyProcess();
  bool HandleBackKey() override { return HandleBackKeyProcess(); }

  const std::vector<GameItemContainer>& HaveGameItemList() const { return mHaveGameItemList; }
  void OnGameItemClicked(int32_t idn);
  // Opens the package sell panel, or closes it when it is open.
  void OnSellPackageClicked();
  bool IsPackageSellMode() const { return m_PackageSell && m_PackageSell->IsShow; }

 private:
  void SetupRow(UIInventoryGameItemContent& row, int index);

  std::vector<GameItemContainer> mHaveGameItemList;
  engine::Ref<UI_GameItem> mGameItem;  // the icon the rows copy
  bool mRowsBound = false;
  bool mRunLateUpdate = false;
  bool mForceLateUpdate = false;
  float tmpCheckSeconds = 0.0f;
};
