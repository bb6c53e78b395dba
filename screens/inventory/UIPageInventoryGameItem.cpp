/*
 * Fills the held-item list and two buff menus from PlayerGameItemData, looking up each item's
 * details in GameItemInfoManager. In each of the three views a Refresh rebuilds a vector and then
 * refreshes a recycling list, whose callbacks come back to SetupRow with an index into that
 * vector, so the vector must be complete before the list is told its size. A buff row sends its
 * function through the menu manager to the second menu, which shows that function's records item
 * by item. A click on a held item goes to the management popup or to the sell panel, depending on
 * whether the panel is open. Time is polled: buff rows rewrite their own left-time text, while the
 * tab removes expired items and refreshes both sides when some went.
 */
#include "screens/inventory/UIPageInventoryGameItem.h"

#include <algorithm>
#include <string>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/GameItemInfoManager.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "player/PlayerGameItemData.h"
#include "screens/inventory/POPUP_ItemManagement.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"

namespace {

// Every function but None, in value order.
constexpr eGameItem_FunctionType kFunctions[] = {eGameItem_FunctionType::DungeonGold_AddRate,
                                                 eGameItem_FunctionType::DungeonEXP_AddRate,
                                                 eGameItem_FunctionType::DungeonItem_AddRate,
                                                 eGameItem_FunctionType::DungeonCardPiece_AddRate,
                                                 eGameItem_FunctionType::EXP_User,
                                                 eGameItem_FunctionType::EXP_Card,
                                                 eGameItem_FunctionType::SoulTowerSweep,
                                                 eGameItem_FunctionType::Reward,
                                                 eGameItem_FunctionType::NicknameChange};

std::string BuffName(eGameItem_FunctionType function) {
  return GlobalData::GetLocalizeText(
      KVL::Format("PAGE_Inventory_GameItem_Buff_{0}", KVL::EnumText::ToString(function)));
}

// The span is taken against the current time at the moment of the call, so the text goes stale
// unless the caller asks again. Both kinds of buff row do so through their tick.
std::string LeftTime(KVL::DateTime end) {
  return GlobalData::GetLocalizeText("PAGE_Inventory_LeftTime",
                                     TolvTime::ParserShort(end - TolvTime::REAL_TIME(), false));
}

// The distinct item idns of the records, in first-seen order.
std::vector<int32_t> DistinctIdns(const std::vector<CS_GameItemUsedData>& records) {
  std::vector<int32_t> idns;
  for (const CS_GameItemUsedData& r : records) {
    if (std::find(idns.begin(), idns.end(), r.item_idn) == idns.end()) idns.push_back(r.item_idn);
  }
  return idns;
}

void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// Hides through alpha alone: the widget's object is not deactivated, and a null widget is skipped.
void SetAlpha(UIWidget* widget, bool shown) {
  if (widget != nullptr) widget->set_alpha(shown ? 1.0f : 0.0f);
}

// Every row component of a recycling list, live or parked.
template <class Row>
std::vector<Row*> RowsOf(const engine::Ref<UIDraggablePanel2>& list) {
  std::vector<Row*> rows;
  if (list) list->gameObject().GetComponentsInChildren(rows, true);
  return rows;
}

}  // namespace

// The first call after Start returns true whatever the delta. After that the deltas add up to a
// full second: frames of 0.4 s reach 0.4, 0.8 and 1.2, so the third is due. The sum then goes back
// to zero and the extra 0.2 is dropped, so intervals run a little long and no burst of checks
// follows a slow frame. A stopped tick adds nothing.
bool GameItemLeftTimeTick::Due(float unscaled_delta) {
  if (!mRunLateUpdate) return false;
  tmpCheckSeconds += unscaled_delta;
  if (!mForceLateUpdate && tmpCheckSeconds < 1.0f) return false;
  mForceLateUpdate = false;
  tmpCheckSeconds = 0.0f;
  return true;
}

// ---- the list row

void UIInventoryGameItemContent::Init(UIPageInventoryGameItem& tab) {
  mTab = &tab;
  // Looked up once and kept, because a recycled row changes its item but not its icon object.
  if (!mGameItem) mGameItem = gameObject().GetComponentInChildren<UI_GameItem>(true);
}

// Called again whenever the row is given another item, so it sets the icon and check box both
// ways, on and off. An idn with no info row hides the icon and the check box; the idn is still
// stored, and a click on it ends in the tab's own lookup.
void UIInventoryGameItemContent::Setup(int32_t idn, int32_t count, bool sell_mode) {
  mIdn = idn;
  mGameItemInfo = GameItemInfoManager::Instance().GetInfoByIntKey(idn);
  if (mGameItem) {
    mGameItem->Setup(mGameItemInfo, count);
    mGameItem->SetShow(mGameItemInfo != nullptr);
  }
  SetAlpha(m_CheckBox.get(),
           sell_mode && mGameItemInfo != nullptr && mGameItemInfo->IsEnableSell());
}

void UIInventoryGameItemContent::SetupSelected(bool chosen) {
  SetAlpha(m_Selected.get(), chosen);
}

void UIInventoryGameItemContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // Only the idn is passed on. The row does not know whether the click means a popup or a sale;
  // the tab decides that from the state of its sell panel.
  if (UIPageInventoryGameItem* tab = mTab.get()) tab->OnGameItemClicked(mIdn);
}

// ---- the default menu

void UIInventoryGameItemMenuDefaultContent::Setup(eGameItem_FunctionType function, float value,
                                                  KVL::DateTime end_time) {
  mGameItemFunctionType = function;
  // Kept as a fixed point in time, from which Update works out the time left at each check.
  mBuffEndTime = end_time;
  if (m_BuffIcon) m_BuffIcon->SetupGameItemFunction(KVL::EnumText::ToString(function));
  SetText(m_BuffName, BuffName(function));
  SetText(m_BuffValue, GlobalData::GetLocalizeText("PAGE_Inventory_GameItem_BuffValue", value));
  // Starting forces a check on the next Update, so a row that showed another buff does not keep
  // the old left-time text for up to a second.
  mTick.Start();
}

void UIInventoryGameItemMenuDefaultContent::Update() {
  if (mTick.Due(engine::Time::unscaledDeltaTime())) SetText(m_BuffLeftTime, LeftTime(mBuffEndTime));
}

void UIInventoryGameItemMenuDefaultContent::OnClick() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (UIInventoryGameItemMenuDefault* menu = mMenu.get())
    menu->OnBuffClicked(mGameItemFunctionType);
}

void UIInventoryGameItemMenuDefault::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryGameItem::MENU_DEFAULT;
  // The flag keeps a second Init from binding the callbacks again; UnInit clears it so that a
  // later Init can.
  if (m_BuffScrollView && !mRowsBound) {
    // The callbacks are held by the list, so they capture a reference and test it before use
    // instead of relying on the menu still being there.
    engine::Ref<UIInventoryGameItemMenuDefault> self(this);
    m_BuffScrollView->Init<UIInventoryGameItemMenuDefaultContent>(
        0,
        [self](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIInventoryGameItemMenuDefaultContent>()) {
              if (self) content->Init(*self);
              // A row has no buff to count down until Setup gives it one and starts the tick.
              content->Tick().Stop();
            }
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIInventoryGameItemMenuDefaultContent>())
              content->Tick().Stop();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          for (DP2ListItemBase* row : rows) {
            // Only rows flagged by the list are drawn, and the flag is cleared afterwards. The
            // game-item menu differs here: it draws its rows whatever the flag says.
            if (!row->NeedRefresh) continue;
            if (auto* content = row->ItemComponent<UIInventoryGameItemMenuDefaultContent>())
              self->SetupRow(*content, row->Index());
            row->NeedRefresh = false;
          }
        });
    mRowsBound = true;
  }
}

void UIInventoryGameItemMenuDefault::UnInit() {
  // The rows are destroyed while the flag still says they are bound; clearing it first would skip
  // this step.
  if (m_BuffScrollView && mRowsBound) m_BuffScrollView->ItemDestroy();
  mRowsBound = false;
  UIPageInventoryMenu::UnInit();
}

void UIInventoryGameItemMenuDefault::Show(MenuParams params) {
  UIPageInventoryMenu::Show(std::move(params));
  Refresh();
}

void UIInventoryGameItemMenuDefault::Hide(bool reset) {
  // Each row counts down in its own Update, so hiding the menu has to stop them one by one. A
  // stopped row runs again only after its Setup.
  for (auto* row : RowsOf<UIInventoryGameItemMenuDefaultContent>(m_BuffScrollView))
    row->Tick().Stop();
  UIPageInventoryMenu::Hide(reset);
}

// Takes a copy of the used records for SetupRow to count, then makes one entry per function.
// Records with idns 7, 7 and 9 under one function give a single entry holding 7 and 9; the doubled
// 7 is not lost, since SetupRow counts it in the copy.
void UIInventoryGameItemMenuDefault::Refresh() {
  UIPageInventoryMenu::Refresh();
  mGameItemPairDataList.clear();
  PlayerGameItemData& model = PlayerGameItemData::Instance();
  mGameItemUsedData = model.GetCopiedUsedItemList();
  for (eGameItem_FunctionType function : kFunctions) {
    const std::vector<CS_GameItemUsedData> active = model.GetUsedItembyFunction(function);
    // A function without active records gets no row, and the remaining rows keep the order of
    // kFunctions.
    if (active.empty()) continue;
    mGameItemPairDataList.push_back({function, DistinctIdns(active)});
  }
  if (m_BuffScrollView && mRowsBound)
    m_BuffScrollView->Refresh(static_cast<int>(mGameItemPairDataList.size()));
  SetAlpha(m_BuffNotActive.get(), mGameItemPairDataList.empty());
}

// Adds up the function's items, each valued by its number of records. With two records of idn 7
// and one of idn 9, the value is GetBuffValue(7, 2) plus GetBuffValue(9, 1). An index outside the
// entries leaves the row as it was.
void UIInventoryGameItemMenuDefault::SetupRow(UIInventoryGameItemMenuDefaultContent& row,
                                              int index) {
  if (index < 0 || index >= static_cast<int>(mGameItemPairDataList.size())) return;
  const GameItemUsePairData& entry = mGameItemPairDataList[static_cast<size_t>(index)];
  row.gameObject().set_name("Buff_" + std::to_string(index));
  PlayerGameItemData& model = PlayerGameItemData::Instance();
  float value = 0.0f;
  // The lowest possible time, so the first item's end time replaces it in the max below.
  KVL::DateTime end = KVL::DateTime::MinValue();
  for (int32_t idn : entry.m_GameItemusedDataList) {
    const auto records = static_cast<int>(
        std::count_if(mGameItemUsedData.begin(), mGameItemUsedData.end(),
                      [idn](const CS_GameItemUsedData& r) { return r.item_idn == idn; }));
    value += GameItemInfoManager::Instance().GetBuffValue(idn, records);
    // The row shows the latest end among its items, so part of the summed value can run out before
    // the time shown.
    end = std::max(end, model.GetMaxDeleteTimeByUsedItem(idn));
  }
  row.Setup(entry.m_FnctionType, value, end);
}

void UIInventoryGameItemMenuDefault::OnBuffClicked(eGameItem_FunctionType function) {
  if (mMenuManager) {
    // The function travels as the first value of the array, which is where the game-item menu's
    // Show looks for it, with the same type.
    mMenuManager->TabChange(UIPageInventoryGameItem::MENU_GAME_ITEM,
                            std::make_shared<const ValueArray>(ValueArray{function}));
  }
}

// ---- the game-item menu

void UIInventoryGameItemMenuGameItemContent::Init() {
  if (!mGameItem) mGameItem = gameObject().GetComponentInChildren<UI_GameItem>(true);
}

void UIInventoryGameItemMenuGameItemContent::Setup(
    const std::vector<CS_GameItemUsedData>& records) {
  // Stopped before the early return below, so a row left without records or info does not go on
  // counting down for its former item.
  mTick.Stop();
  mGameUsedDataList = records;
  // The records come from one group built by Refresh and share an idn, so the first one stands for
  // them all.
  mGameItemInfo = records.empty()
                      ? nullptr
                      : GameItemInfoManager::Instance().GetInfoByIntKey(records.front().item_idn);
  if (mGameItemInfo == nullptr) return;
  const int count = static_cast<int>(records.size());
  if (mGameItem) {
    mGameItem->Setup(mGameItemInfo, count);
    mGameItem->SetShow(true);
  }
  SetText(m_GameItemName, GameItemInfo::GetGameItemInfo(mGameItemInfo->IDN,
                                                        GameItemInfo::eGameItemInfoCategory::Name));
  const bool stacks = mGameItemInfo->IsEnableStack();
  // The two widgets are alternatives, exactly one of them shown. The size checks allow a layout
  // that binds fewer than two.
  if (m_StackWidget.size() > 0) SetAlpha(m_StackWidget[0].get(), !stacks);
  if (m_StackWidget.size() > 1) SetAlpha(m_StackWidget[1].get(), stacks);
  if (stacks) {
    // The casts keep the fraction: 3 records of a maximum of 5 fill 0.6, where integer division
    // would give 0.
    if (m_StackGuage)
      m_StackGuage->set_fillAmount(static_cast<float>(count) /
                                   static_cast<float>(mGameItemInfo->OptionMaxCount));
    SetText(m_StackCount, GlobalData::GetLocalizeText("PAGE_Inventory_StackCount", count,
                                                      mGameItemInfo->OptionMaxCount));
  }
  SetText(m_BuffValue, GlobalData::GetLocalizeText(
                           "PAGE_Inventory_GameItem_BuffValue",
                           GameItemInfoManager::Instance().GetBuffValue(mGameItemInfo, count)));
  // Started last, once the records that Update reads belong to the new item.
  mTick.Start();
}

void UIInventoryGameItemMenuGameItemContent::Update() {
  if (!mTick.Due(engine::Time::unscaledDeltaTime())) return;
  // Worked out from the row's own copy of the records at each check. With several records of a
  // stacked item, the one that expires last sets the time shown.
  KVL::DateTime end = KVL::DateTime::MinValue();
  for (const CS_GameItemUsedData& r : mGameUsedDataList) end = std::max(end, r.expire_time);
  SetText(m_LeftTime, LeftTime(end));
}

void UIInventoryGameItemMenuGameItem::Init(UIPageInventoryMenuManager& manager) {
  UIPageInventoryMenu::Init(manager);
  m_MenuName = UIPageInventoryGameItem::MENU_GAME_ITEM;
  // Must come before the rows are bound below: each row's Init searches its children for the
  // copied icon, which is there only if the template already had it.
  if (!mGameItem && m_GameItem) {
    // Every row made from the template carries a copy of this icon.
    engine::GameObject* parent = m_GameItem->m_GameItemParent ? m_GameItem->m_GameItemParent.get()
                                                              : &m_GameItem->gameObject();
    if (PrefabManager* prefabs = PrefabManager::Instance())
      mGameItem = prefabs->GetUI<UI_GameItem>("UI_GameItem", parent);
    if (mGameItem) mGameItem->ClickEnable(false, nullptr);
  }
  if (m_GameItemScrollView && !mRowsBound) {
    engine::Ref<UIInventoryGameItemMenuGameItem> self(this);
    m_GameItemScrollView->Init<UIInventoryGameItemMenuGameItemContent>(
        0,
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIInventoryGameItemMenuGameItemContent>())
              content->Init();
          }
        },
        [](UIDraggablePanel2::Rows rows) {
          for (DP2ListItemBase* row : rows) {
            if (auto* content = row->ItemComponent<UIInventoryGameItemMenuGameItemContent>())
              content->Tick().Stop();
          }
        },
        [self](UIDraggablePanel2::Rows rows) {
          if (!self) return;
          // Every row is drawn again on each refresh: its records may have changed.
          for (DP2ListItemBase* row : rows) {
            // Rows past the end of the data are skipped and keep their NeedRefresh flag. The count
            // is read through the menu at call time, so it follows the latest Refresh.
            if (row->Index() >= static_cast<int>(self->RowCount())) continue;
            if (auto* content = row->ItemComponent<UIInventoryGameItemMenuGameItemContent>())
              self->SetupRow(*content, row->Index());
            row->NeedRefresh = false;
          }
        });
    mRowsBound = true;
  }
}

void UIInventoryGameItemMenuGameItem::UnInit() {
  if (m_GameItemScrollView && mRowsBound) m_GameItemScrollView->ItemDestroy();
  mRowsBound = false;
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGameItem.get());
  // Cleared after the release so that a later Init makes a new icon, since it does so only when
  // none is held.
  mGameItem = nullptr;
  UIPageInventoryMenu::UnInit();
}

void UIInventoryGameItemMenuGameItem::Show(MenuParams params) {
  // Reset first, so that a call without parameters, or with a first value of another type, does
  // not show the function of the previous visit.
  mFunctionType = eGameItem_FunctionType::None;
  if (params && !params->empty()) {
    if (const auto* function = (*params)[0].As<eGameItem_FunctionType>()) mFunctionType = *function;
  }
  // The parameters are moved away here, so the function has to be read from them above. The title
  // and Refresh below then depend on mFunctionType.
  UIPageInventoryMenu::Show(std::move(params));
  SetText(m_Title, BuffName(mFunctionType));
  Refresh();
}

void UIInventoryGameItemMenuGameItem::Hide(bool reset) {
  for (auto* row : RowsOf<UIInventoryGameItemMenuGameItemContent>(m_GameItemScrollView))
    row->Tick().Stop();
  UIPageInventoryMenu::Hide(reset);
}

// Groups the function's records by item, in the order the items first appear. Records with idns 7,
// 9 and 7 give two rows: 7 with two records, then 9 with one. The size of a group becomes the
// stack count in the row.
void UIInventoryGameItemMenuGameItem::Refresh() {
  UIPageInventoryMenu::Refresh();
  mGameItemPairDataList.clear();
  for (const CS_GameItemUsedData& record :
       PlayerGameItemData::Instance().GetUsedItembyFunction(mFunctionType)) {
    auto group =
        std::find_if(mGameItemPairDataList.begin(), mGameItemPairDataList.end(),
                     [&](const UsedDataPiarData& g) { return g.m_IDN == record.item_idn; });
    // Adding a group can move the vector's storage, so the iterator is taken from what insert
    // returns and not from the earlier search.
    if (group == mGameItemPairDataList.end())
      group = mGameItemPairDataList.insert(mGameItemPairDataList.end(), {record.item_idn, {}});
    group->m_GameItemUsedDataList.push_back(record);
  }
  if (m_GameItemScrollView && mRowsBound) {
    // The count goes in first. It can stay the same while the records behind a row change, for
    // example when a second record of a listed item arrives, hence the further call without a
    // count.
    m_GameItemScrollView->Refresh(static_cast<int>(mGameItemPairDataList.size()));
    m_GameItemScrollView->Refresh();
  }
}

void UIInventoryGameItemMenuGameItem::SetupRow(UIInventoryGameItemMenuGameItemContent& row,
                                               int index) {
  if (index < 0 || index >= static_cast<int>(mGameItemPairDataList.size())) return;
  row.gameObject().set_name("Item_" + std::to_string(index));
  row.Setup(mGameItemPairDataList[static_cast<size_t>(index)].m_GameItemUsedDataList);
}

// ---- the tab

void UIPageInventoryGameItem::SortList(std::vector<GameItemContainer>& list) {
  // Orders by the function's numeric value, then by idn, both descending. Items given as function
  // 3 idn 10, function 1 idn 20 and function 3 idn 12 come out with idns 12, 10, 20. The info
  // pointer is read without a test, so each entry must have one; Refresh adds no entry without it.
  std::stable_sort(list.begin(), list.end(),
                   [](const GameItemContainer& a, const GameItemContainer& b) {
                     const auto fa = static_cast<int32_t>(a.m_GameItemInfo->OptionFunction);
                     const auto fb = static_cast<int32_t>(b.m_GameItemInfo->OptionFunction);
                     if (fa != fb) return fa > fb;
                     return a.m_GameItemData.item_idn > b.m_GameItemData.item_idn;
                   });
}

void UIPageInventoryGameItem::Begin() {
  InventoryTabBody::Begin();
  if (m_MenuManager) m_MenuManager->Init(nullptr);
  // The icon goes into the row template before the list binds its rows below, because a row's Init
  // looks for its own copy among its children.
  if (!mGameItem && m_GameItemConentTemplate) {
    engine::GameObject* parent = m_GameItemConentTemplate->m_IconParent
                                     ? m_GameItemConentTemplate->m_IconParent.get()
                                     : &m_GameItemConentTemplate->gameObject();
    if (PrefabManager* prefabs = PrefabManager::Instance())
      mGameItem = prefabs->GetUI<UI_GameItem>("UI_GameItem", parent);
    // The row takes the touch.
    if (mGameItem) mGameItem->ClickEnable(false, nullptr);
  }
  if (m_GameItemScrollView && !mRowsBound) {
    m_GameItemScrollView->InitBoundRows<UIInventoryGameItemContent>(
        *this, &UIPageInventoryGameItem::SetupRow);
    mRowsBound = true;
  }
  if (m_PackageSell) m_PackageSell->Init(UIManagementPackageSell::eSellType::GameItem);
  PlayerGameItemData::Instance().GetGameItemList();
}

void UIPageInventoryGameItem::Show() {
  InventoryTabBody::Show();
  // Closed before Refresh, because SetupRow asks the panel whether it is open to decide on check
  // boxes and selection marks.
  if (m_PackageSell) m_PackageSell->SetShow(false, nullptr, nullptr);
  Refresh();
  mRunLateUpdate = true;
  // Makes the next Update look for expired items at once, not after a full second, as some may
  // have run out while the tab was hidden.
  mForceLateUpdate = true;
}

void UIPageInventoryGameItem::Hide() {
  InventoryTabBody::Hide();
  mRunLateUpdate = false;
}

// Rebuilds the held list from the player data, then refreshes the menus and the rows. The sell
// panel, the popup and the expiry check all come back here, so both halves of the tab follow the
// same data.
void UIPageInventoryGameItem::Refresh() {
  mHaveGameItemList.clear();
  const GameItemInfoManager& rows = GameItemInfoManager::Instance();
  for (const CS_GameItemData& item : PlayerGameItemData::Instance().GetGameItemList()) {
    const GameItemInfo* row = rows.GetInfoByIntKey(item.item_idn);
    // Items without an info row are left out. SortList and SetupRow rely on this when they read
    // m_GameItemInfo without testing it.
    if (row != nullptr) mHaveGameItemList.push_back({item, row});
  }
  SortList(mHaveGameItemList);
  if (m_MenuManager) m_MenuManager->Refresh();
  if (m_GameItemScrollView && mRowsBound) {
    m_GameItemScrollView->Refresh(static_cast<int>(mHaveGameItemList.size()));
    // A choice or a sale changes the marks of rows whose items stay the same.
    m_GameItemScrollView->Refresh();
  }
  SetAlpha(m_NotHaveGameItemText.get(), mHaveGameItemList.empty());
}

void UIPageInventoryGameItem::SetupRow(UIInventoryGameItemContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mHaveGameItemList.size())) return;
  const GameItemContainer& item = mHaveGameItemList[static_cast<size_t>(index)];
  // Rows are named by their place so that a player (and a route) can name one.
  row.gameObject().set_name("GameItem_" + std::to_string(index));
  const bool sell = IsPackageSellMode();
  row.Setup(item.m_GameItemData.item_idn, item.m_GameItemData.item_count, sell);
  // The order of the tests matters: sell mode is true only when the panel exists, so m_PackageSell
  // is not touched otherwise. Outside sell mode each row is unmarked, which clears marks left on
  // recycled rows.
  row.SetupSelected(sell && item.m_GameItemInfo->IsEnableSell() &&
                    m_PackageSell->IsContain(item.m_GameItemData.item_idn, 0));
}

// Paced like the rows' tick: at once when forced, then about once a second while the tab shows.
// The list is rebuilt only when the model reports that something was removed.
void UIPageInventoryGameItem::Update() {
  if (!mRunLateUpdate) return;
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (!mForceLateUpdate && tmpCheckSeconds < 1.0f) return;
  mForceLateUpdate = false;
  tmpCheckSeconds = 0.0f;
  if (PlayerGameItemData::Instance().CheckAndRemoveExpiredItems()) Refresh();
}

void UIPageInventoryGameItem::UnInit() {
  mRunLateUpdate = false;
  if (m_GameItemScrollView && mRowsBound) m_GameItemScrollView->ItemDestroy();
  // Together with clearing mGameItem below, this lets a later Begin make the icon and bind the
  // rows afresh.
  mRowsBound = false;
  if (m_MenuManager) m_MenuManager->UnInit();
  if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(mGameItem.get());
  mGameItem = nullptr;
}

bool UIPageInventoryGameItem::HandleBackKeyProcess() {
  // Without a menu manager the answer is false, so the key counts as unused.
  return m_MenuManager && m_MenuManager->OnBackButtonProcess();
}

// An idn without an info row is ignored. In sell mode a sellable item goes to the sell panel and
// an unsellable one only raises a notice; the return after both keeps the popup from opening
// during a sale.
void UIPageInventoryGameItem::OnGameItemClicked(int32_t idn) {
  const GameItemInfo* row = GameItemInfoManager::Instance().GetInfoByIntKey(idn);
  if (row == nullptr) return;
  if (IsPackageSellMode()) {
    if (row->IsEnableSell()) {
      // The 0 has to match the one SetupRow passes to IsContain, as the mark on a row is looked up
      // with the same pair of values.
      m_PackageSell->OnSellItemClicked(idn, 0);
    } else if (AlarmManager* alarms = AlarmManager::Instance()) {
      alarms->Show("PAGE_Inventory_NotSell");
    }
    return;
  }
  // The popup can finish long after this click, so its callbacks keep a reference and refresh only
  // if the tab is still there.
  engine::Ref<UIPageInventoryGameItem> self(this);
  const auto refresh = [self]() {
    if (self) self->Refresh();
  };
  POPUP_ItemManagement::OpenPopupOnGameItem(idn, refresh, [self](int, const ValueArray&) {
    if (self) self->Refresh();
  });
}

// Acts as a toggle on the panel's IsShow. The rows are not redrawn here in either direction; the
// panel is handed the tab's Refresh for both of its callbacks and the redraw comes through them.
void UIPageInventoryGameItem::OnSellPackageClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (!m_PackageSell) return;
  if (m_PackageSell->IsShow) {
    m_PackageSell->Close();
    return;
  }
  engine::Ref<UIPageInventoryGameItem> self(this);
  const auto refresh = [self]() {
    if (self) self->Refresh();
  };
  m_PackageSell->SetShow(true, refresh, refresh);
}
