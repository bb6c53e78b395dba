/*
 * Runs the inventory tab where a player turns materials into a reward by a recipe. An event
 * request fills the category list, the selected category fills the recipe list, and two scroll
 * views bind their rows to these lists by index, so a list must be filled before its view is
 * refreshed. A tap on a recipe goes through the checks, an optional confirmation and the request;
 * the answer starts the effect and the reward popups, which may lead to another mix or to opening
 * the result. A one-second check updates the time left and asks for new event data; it is paused
 * while a mix or its effect runs. Input is locked around requests and the effect, so each Lock
 * needs its Unlock on every way out.
 */
#include "screens/inventory/UIPageInventoryItemMix.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "data/GameItemInfo.h"
#include "data/GameItemInfoManager.h"
#include "data/InfoStatic.h"
#include "data/ItemMixInfoManager.h"
#include "engine/core/Log.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "engine/ui/UIPanel.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerItemMixData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerUseItemData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/inventory/PAGE_Inventory.h"
#include "screens/inventory/POPUP_GiftBoxSelectOpen.h"
#include "ui/GachaScreensPort.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_MultiRewardItem.h"
#include "ui/SoundPort.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

void Sound(const char* name) {
  SoundPort::Get().PlayOneShot(name);
}

void Toast(const std::string& key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

// Does nothing without a GameMain, as does Unlock, so callers need no check of their own.
void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput();
}

void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

// The result is null for an idn the table does not know; callers test it before use.
const GameItemInfo* GameItemRow(int32_t idn) {
  return GameItemInfoManager::Instance().GetInfoByIntKey(idn);
}

// A box is an item that is opened for other rewards, either directly or by a choice. An unknown
// idn counts as no box.
bool IsBoxGameItem(int32_t idn) {
  const GameItemInfo* row = GameItemRow(idn);
  return row != nullptr &&
         (row->ItemType == eGameItemType::Openable || row->ItemType == eGameItemType::GiftSelect);
}

// The name becomes part of a text key: Daily gives PAGE_Inventory_TryType_Daily, or the same with
// _Disable when the recipe cannot be mixed. A renamed value here needs matching keys in the string
// table.
const char* TryTypeName(UIInventoryItemMixDataContent::eMixTryType type) {
  switch (type) {
    case UIInventoryItemMixDataContent::eMixTryType::Daily:
      return "Daily";
    case UIInventoryItemMixDataContent::eMixTryType::Consume:
      return "Consume";
    default:
      return "Always";
  }
}

// The material as a reward that a check or a tooltip reads.
CS_RewardData Material(const ItemMixInfo::MixReqItem& item) {
  return item.ToReward();
}

}  // namespace

// ---- category row

void UIInventoryItemMixCategoryContent::Setup(int32_t categoryIdn, bool selected) {
  mCategoryIDN = categoryIdn;
  if (m_Frame) m_Frame->set_activeIndex(selected ? 1 : 0);
  // The category's text of its icon id names the icon's sprite.
  if (m_CategoryIcon)
    m_CategoryIcon->SetupItemMixCategoryIcon(
        ItemMixInfo::GetItemMixInfo(categoryIdn, ItemMixInfo::eItemMixItemInfoCategory::IconID));
  if (m_CategoryName)
    m_CategoryName->set_text(
        ItemMixInfo::GetItemMixInfo(categoryIdn, ItemMixInfo::eItemMixItemInfoCategory::Name));
}

void UIInventoryItemMixCategoryContent::OnClick() {
  Sound("UI_Button_A");
  // The false makes a tap on the category already selected a no-op, so the list keeps its scroll
  // position.
  if (UIPageInventoryItemMix* tab = mTab.get()) tab->OnSelectCategory(mCategoryIDN, false);
}

// ---- recipe row

UIInventoryItemMixDataContent::eMixTryType UIInventoryItemMixDataContent::TryType(
    const ItemMixInfo& recipe) {
  // The daily reset is tested first, so a daily recipe stays Daily whatever its CountMax. Of the
  // others, a CountMax of 3 gives Consume and 0 gives Always.
  if (recipe.CountResetType == eItemMixCountResetType::Daily) return eMixTryType::Daily;
  return recipe.CountMax > 0 ? eMixTryType::Consume : eMixTryType::Always;
}

bool UIInventoryItemMixDataContent::IsPointType(eREWARD_TYPE type) {
  // A reward counts as a point when it maps to a point type; this decides whether the amount
  // stands on the icon and whether the tooltip with the held amount is used.
  return GameCalculator::Reward2Point(type) != ePOINT_TYPE::None;
}

// Keeps the tab for the row's clicks, prepares the item widgets and ends with UnInit, so a row
// starts blank until Setup binds a recipe to it.
void UIInventoryItemMixDataContent::Init(UIPageInventoryItemMix& tab) {
  mTab = &tab;
  for (auto& material : m_MixMaterial) {
    if (material) material->Init(nullptr);
  }
  if (m_MixRewardItem) m_MixRewardItem->Init(nullptr);
  UnInit();
}

void UIInventoryItemMixDataContent::UnInit() {
  // No recipe is bound any more. The stored box reward is cleared below as well, so a tap on the
  // cover finds a value under 1 and returns.
  ItemMixIDN = 0;
  for (auto& material : m_MixMaterial) {
    if (material) material->Setup(nullptr);
  }
  if (m_MixRewardItem) m_MixRewardItem->Setup(nullptr);
  mMultiRewardType = eREWARD_TYPE::None;
  mMultiRewardValue = 0;
}

// Binds the row to one recipe and may run again on the same row for another one. Each part is
// therefore set in both directions, shown or hidden, with or without callback, so nothing of the
// previous recipe stays behind.
void UIInventoryItemMixDataContent::Setup(const ItemMixInfo& recipe, int32_t usedCount,
                                          bool canMix) {
  ItemMixIDN = recipe.IDN;
  mMultiRewardType = eREWARD_TYPE::None;
  mMultiRewardValue = 0;
  const PlayerData& player = PlayerData::Instance();
  for (size_t i = 0; i < m_MixMaterial.size(); ++i) {
    UIRewardListItem* item = m_MixMaterial[i].get();
    UILabel* count =
        i < m_MixMaterialCountLabel.size() ? m_MixMaterialCountLabel[i].get() : nullptr;
    // Slots beyond the recipe's materials are emptied: with two materials, the slots from index 2
    // on lose their item, tooltip callback and count label.
    if (i >= recipe.ReqItemList.size()) {
      if (item != nullptr) {
        item->set_TooltipCallback(nullptr);
        item->Setup(nullptr);
      }
      if (count != nullptr) count->gameObject().SetActive(false);
      continue;
    }
    const ItemMixInfo::MixReqItem& req = recipe.ReqItemList[i];
    // Only a point shows its amount on the item, and names it in its own tooltip; the label
    // carries the required count.
    if (item != nullptr) {
      const bool point = IsPointType(req.ReqItemType);
      item->Setup(req.ReqItemType, req.ReqItemValue, point ? req.ReqItemCount : 0);
      if (point) {
        // The widget keeps this callback, so it holds a Ref and tests it when called instead of
        // relying on the row still being there.
        engine::Ref<UIInventoryItemMixDataContent> self(this);
        item->set_TooltipCallback([self](UIWidget* anchor, const CS_RewardData& reward) {
          if (self) self->OnPointTooltipCallback(anchor, reward);
        });
      } else {
        // Clears what an earlier recipe may have left in this slot when it showed a point there.
        item->set_TooltipCallback(nullptr);
      }
    }
    if (count != nullptr) {
      count->gameObject().SetActive(true);
      count->set_text(std::to_string(req.ReqItemCount));
      // Holding exactly the required count is enough: 5 of 5 stays white, 4 of 5 turns red. The
      // colour is set at binding time, so a changed stock shows after the next refresh.
      const bool shortOf = player.GetHaveItemCount(Material(req)) < req.ReqItemCount;
      count->set_color(UIColor::GetPresetColor(shortOf ? UIColor::eCOLOR_PRE_SET::Red
                                                       : UIColor::eCOLOR_PRE_SET::White));
    }
  }
  // The cover appears when the recipe asks for a detail view and its reward can be looked into. A
  // game item passes only if its own row says it is a box.
  const bool box =
      recipe.RewardDetailView &&
      (recipe.RewardType == eREWARD_TYPE::GachaIDN || recipe.RewardType == eREWARD_TYPE::GiftBox ||
       (recipe.RewardType == eREWARD_TYPE::GameItem && IsBoxGameItem(recipe.RewardValue)));
  // Stored for the cover's click handler, which then needs no recipe lookup.
  if (box) {
    mMultiRewardType = recipe.RewardType;
    mMultiRewardValue = recipe.RewardValue;
  }
  if (m_MultiRewardCover) m_MultiRewardCover->gameObject().SetActive(box);
  if (UIRewardListItem* result = m_MixRewardItem.get()) {
    result->set_IsIconOnly(true);
    result->Setup(recipe.RewardType, recipe.RewardValue, recipe.RewardCount);
    // Three ways to label the result: a box hides the value, the name setting writes out the full
    // reward text, and otherwise the count alone is shown.
    if (box) {
      result->HideRewardValue(true);
    } else if (PlayerItemMixData::Instance().ShowRewardName) {
      if (result->m_RewardValue) {
        result->m_RewardValue->set_alpha(1.0f);
        result->m_RewardValue->set_text(
            GlobalData::GetRewardText(recipe.RewardType, recipe.RewardValue, recipe.RewardCount));
      }
    } else {
      result->SetRewardCountOnly();
    }
  }
  if (m_TryCountText) {
    const std::string type = TryTypeName(TryType(recipe));
    // The number is the tries left, never below zero: a CountMax of 5 with 2 used shows 3. A
    // recipe that cannot be mixed takes the text without a number.
    m_TryCountText->set_text(
        canMix
            ? GlobalData::GetLocalizeText(KVL::Format("PAGE_Inventory_TryType_{0}", type),
                                          std::max(0, recipe.CountMax - usedCount))
            : GlobalData::GetLocalizeText(KVL::Format("PAGE_Inventory_TryType_{0}_Disable", type)));
  }
  if (m_ItemMixRunDisable) m_ItemMixRunDisable->SetDisable(!canMix);
}

void UIInventoryItemMixDataContent::OnRunItemMixClicked() {
  Sound("UI_Button_B");
  if (UIPageInventoryItemMix* tab = mTab.get()) tab->OnItemMixExcute(ItemMixIDN);
}

void UIInventoryItemMixDataContent::OnMultiRewardCoverClicked() {
  Sound("UI_Button_B");
  // Zero is what Setup and UnInit store when there is no box to show.
  if (mMultiRewardValue < 1) return;
  GachaScreensPort& popups = GachaScreensPort::Get();
  switch (mMultiRewardType) {
    case eREWARD_TYPE::GiftBox:
      popups.OpenGachaRewardList(
          mMultiRewardType, mMultiRewardValue,
          InfoStatic::GetGiftBoxInfo(mMultiRewardValue, InfoStatic::eGiftBoxCategory::Name, false),
          nullptr, "");
      break;
    case eREWARD_TYPE::GachaIDN:
      popups.OpenGachaRewardList(
          mMultiRewardType, mMultiRewardValue,
          InfoStatic::GetGachaInfo(mMultiRewardValue, InfoStatic::eGachaInfoCategory::Name, false),
          nullptr, "");
      break;
    // A game item is not a reward list itself: its row names the reward type, and its OptionValue
    // is passed on as the idn of the content. The row is looked up again, so an unknown item opens
    // nothing.
    case eREWARD_TYPE::GameItem:
      if (const GameItemInfo* row = GameItemRow(mMultiRewardValue);
          row != nullptr && IsBoxGameItem(mMultiRewardValue)) {
        popups.OpenGachaRewardListGameItem(
            row->ItemType, row->RewardType, static_cast<int32_t>(row->OptionValue),
            GameItemInfo::GetGameItemInfo(mMultiRewardValue,
                                          GameItemInfo::eGameItemInfoCategory::Name),
            nullptr);
      }
      break;
    default:
      break;
  }
}

void UIInventoryItemMixDataContent::OnPointTooltipCallback(UIWidget* anchor,
                                                           const CS_RewardData& reward) {
  if (!IsPointType(reward.reward_type)) return;
  Sound("UI_ToolTip");
  // The text takes two amounts of the same reward: first the count the recipe asks for, then what
  // the player holds now.
  const int32_t held = PlayerData::Instance().GetHaveItemCount(reward);
  std::string text = GlobalData::GetLocalizeText(
      "PAGE_Inventory_ItemMixMaterialPoint",
      GlobalData::GetRewardText(reward.reward_type, reward.reward_value, reward.reward_count),
      GlobalData::GetRewardText(reward.reward_type, reward.reward_value, held));
  std::replace(text.begin(), text.end(), '?', '0');
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(anchor, {text});
  record->SetCharacterSpacing(0.0f, 17.0f);
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(record));
}

// ---- tab

std::vector<int32_t> UIPageInventoryItemMix::BuildCategoryList(KVL::DateTime now) {
  const ItemMixInfoManager& table = ItemMixInfoManager::Instance();
  std::vector<int32_t> list;
  const std::vector<int> eventCategories = table.GetCategoryIDNs(eItemMixCategoryType::Event);
  if (const auto& events = PlayerItemMixData::Instance().ItemMixEventDataList()) {
    for (const CS_ItemMixEventData& event : *events) {
      // The begin is included and the end is not: an event from 10:00 to 12:00 is listed at 10:00
      // and gone at 12:00.
      const bool available = event.begin_time <= now && now < event.end_time;
      // An event must also name a category the table lists as an event category, otherwise it is
      // passed over.
      if (available && std::find(eventCategories.begin(), eventCategories.end(),
                                 event.mix_category_idn) != eventCategories.end()) {
        list.push_back(event.mix_category_idn);
      }
    }
  }
  for (int category : table.GetCategoryIDNs(eItemMixCategoryType::None)) list.push_back(category);
  return list;
}

// Hands each scroll view the method that binds one of its rows; the views then call it with an
// index into the matching list.
void UIPageInventoryItemMix::Init(PAGE_Inventory& page) {
  InventoryTabBody::Init(page);
  mTimeCheck = false;
  if (m_CategoryScrollView)
    m_CategoryScrollView->InitBoundRows(*this, &UIPageInventoryItemMix::SetupCategoryRow);
  if (m_ItemMixDataScrollView)
    m_ItemMixDataScrollView->InitBoundRows(*this, &UIPageInventoryItemMix::SetupDataRow);
}

// Releases what Begin and Init set up: the loaded effect and the rows of both views. The time
// check stops first so that Update does no more work.
void UIPageInventoryItemMix::UnInit() {
  mTimeCheck = false;
  SoundPort::Get().DestroyEffect(ITEM_MIX_EFFECT_ID);
  if (m_CategoryScrollView) m_CategoryScrollView->ItemDestroy();
  if (m_ItemMixDataScrollView) m_ItemMixDataScrollView->ItemDestroy();
}

// Loads the effect and asks for the event data. The lists are built when the answer comes, so the
// time check stays off until then.
void UIPageInventoryItemMix::Begin() {
  InventoryTabBody::Begin();
  SoundPort::Get().LoadEffectImmediate(ITEM_MIX_EFFECT_ID, EffectRenderQueue());
  mTimeCheck = false;
  mNeedTimeChekOn = false;
  SendEventGet(PlayerItemMixData::Instance().IsNeedUpdateMixEventData());
}

void UIPageInventoryItemMix::Show() {
  // The flag is set before the base call and read after it. Should Begin run in between, it clears
  // the flag, and the check then waits for the event answer instead of starting on old data.
  mNeedTimeChekOn = true;
  InventoryTabBody::Show();
  if (mNeedTimeChekOn) mTimeCheck = true;
}

void UIPageInventoryItemMix::Hide() {
  mTimeCheck = false;
  InventoryTabBody::Hide();
}

// Input stays locked from here to the answer. A request that could not be sent gets no answer, so
// the lock is released right away in that case.
void UIPageInventoryItemMix::SendEventGet(bool forced) {
  C2G_ItemMixEventGet request;
  request.need_forced = forced;
  Lock();
  engine::Ref<UIPageInventoryItemMix> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_ItemMixEventGet, G2C_ItemMixEventGetAck>(
      request, [self](const G2C_ItemMixEventGetAck& ack) {
        // Unlock comes before the test of self: the lock belongs to the whole game and has to go
        // even if the tab no longer exists.
        Unlock();
        if (self) self->G2C_ItemMixEventGetAckHandler(ack);
      });
  if (!sent) Unlock();
}

void UIPageInventoryItemMix::G2C_ItemMixEventGetAckHandler(const G2C_ItemMixEventGetAck& /*ack*/) {
  // Turns the check back on, since Update switches it off before asking. The force flag makes the
  // next Update act at once instead of after a full second.
  mTimeCheck = true;
  mTimeCheckForceUpdate = true;
  mCategoryIDNList = BuildCategoryList(TolvTime::REAL_TIME());
  auto* page = dynamic_cast<PAGE_Inventory*>(mPAGE_Inventory.get());
  const int32_t requested = page != nullptr ? page->tmpCustomSelectedIdn() : 0;
  // A category asked for through the page wins over the present selection. It still has to pass
  // the test below, so one that is not available falls back to the first category, or to 0 when
  // there is none.
  if (requested >= 1) mCurrentSelectCategoryIDN = requested;
  if (mCurrentSelectCategoryIDN == 0 ||
      std::find(mCategoryIDNList.begin(), mCategoryIDNList.end(), mCurrentSelectCategoryIDN) ==
          mCategoryIDNList.end()) {
    mCurrentSelectCategoryIDN = mCategoryIDNList.empty() ? 0 : mCategoryIDNList.front();
  }
  // Forced, because the selection is often the same as before while the lists behind it are new.
  OnSelectCategory(mCurrentSelectCategoryIDN, true);
}

void UIPageInventoryItemMix::OnSelectCategory(int32_t categoryIdn, bool forced) {
  if (!forced && categoryIdn == mCurrentSelectCategoryIDN) return;
  mCurrentSelectCategoryIDN = categoryIdn;
  // Kept here so that the time-left text needs no lookup at each check.
  mCurrentSelectCategoryEndTime = PlayerItemMixData::Instance().GetItemMixEventEndTime(categoryIdn);
  if (m_ItemMixDataScrollView) m_ItemMixDataScrollView->ResetPosition();
  mTimeCheckForceUpdate = true;
  Refresh();
}

// Rebuilds the recipe list from the selection and the present time, then refreshes both views. The
// category list is taken as it is; it changes only with the event answer.
void UIPageInventoryItemMix::Refresh() {
  if (m_CategoryScrollView)
    m_CategoryScrollView->Refresh(static_cast<int>(mCategoryIDNList.size()));
  if (m_DeActivedItemMixWidget)
    m_DeActivedItemMixWidget->set_alpha(mCategoryIDNList.empty() ? 1.0f : 0.0f);
  mMixDataList.clear();
  if (mCurrentSelectCategoryIDN != 0) {
    const PlayerItemMixData& model = PlayerItemMixData::Instance();
    const KVL::DateTime now = TolvTime::REAL_TIME();
    // Recipes outside their open time are left out. The pointers refer to the manager's rows, not
    // to copies.
    for (const ItemMixInfo* recipe :
         ItemMixInfoManager::Instance().GetListByCategory(mCurrentSelectCategoryIDN)) {
      if (model.IsItemMixOpenTimeAvaliable(mCurrentSelectCategoryIDN, recipe->IDN, now))
        mMixDataList.push_back(recipe);
    }
    // Stable, so recipes with the same ListOrder keep the table's order: orders 20, 10, 10 become
    // the second, the third, then the first.
    std::stable_sort(
        mMixDataList.begin(), mMixDataList.end(),
        [](const ItemMixInfo* a, const ItemMixInfo* b) { return a->ListOrder < b->ListOrder; });
  }
  if (m_DeSelectedCategoryWidget)
    m_DeSelectedCategoryWidget->set_alpha(mCurrentSelectCategoryIDN == 0 ? 1.0f : 0.0f);
  if (m_ItemMixDataScrollView)
    m_ItemMixDataScrollView->Refresh(static_cast<int>(mMixDataList.size()));
}

void UIPageInventoryItemMix::SetupCategoryRow(UIInventoryItemMixCategoryContent& row, int index) {
  // An index outside the list leaves the row as it is.
  if (index < 0 || index >= static_cast<int>(mCategoryIDNList.size())) return;
  const int32_t idn = mCategoryIDNList[static_cast<size_t>(index)];
  row.gameObject().set_name("Category_" + std::to_string(index));
  row.Setup(idn, idn == mCurrentSelectCategoryIDN);
}

void UIPageInventoryItemMix::SetupDataRow(UIInventoryItemMixDataContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mMixDataList.size())) return;
  const ItemMixInfo& recipe = *mMixDataList[static_cast<size_t>(index)];
  row.gameObject().set_name("Mix_" + std::to_string(recipe.IDN));
  int32_t used = 0;
  // Fills used as a side result, which the row needs for the tries left.
  const bool canMix =
      PlayerItemMixData::Instance().IsEnableMix(recipe.IDN, used, TolvTime::REAL_TIME());
  row.Setup(recipe, used, canMix);
}

// A recipe must still be on show to be mixed or to play its effect; the selection may have changed
// since the tap or the request.
bool UIPageInventoryItemMix::InMixDataList(int32_t mixIdn) const {
  return std::any_of(mMixDataList.begin(), mMixDataList.end(),
                     [mixIdn](const ItemMixInfo* r) { return r->IDN == mixIdn; });
}

// Entry for the row's button and for the retry after a mix, so a retry passes every check again.
// The checks run from the list and the open time to the single materials, and the first that fails
// ends the attempt with its message.
void UIPageInventoryItemMix::OnItemMixExcute(int32_t mixIdn) {
  if (mCurrentSelectCategoryIDN == 0 || !InMixDataList(mixIdn)) return;
  const ItemMixInfo* recipe = ItemMixInfoManager::Instance().GetInfoByIntKey(mixIdn);
  if (recipe == nullptr) return;
  if (!PlayerItemMixData::Instance().IsItemMixOpenTimeAvaliable(mCurrentSelectCategoryIDN, mixIdn,
                                                                TolvTime::REAL_TIME())) {
    PlayerItemMixData::ShowError(eItemMixExecuteResult::EventTimeExpired);
    // The recipe is listed but its time has run out, so the shown data is old; the next check then
    // asks for new event data.
    mTimeCheckForceGetInfo = true;
    return;
  }
  const PlayerData& player = PlayerData::Instance();
  // Looks for materials that are in use elsewhere before anything is counted: a card lent as guild
  // support, the account's key card, or a use item in the bag.
  for (const ItemMixInfo::MixReqItem& req : recipe->ReqItemList) {
    if (req.ReqItemType == eREWARD_TYPE::CardIDN) {
      if (PlayerGuildData::Instance().IsUsingGuildSupport(req.ReqItemValue)) {
        Toast("PAGE_Inventory_ItemMix_IsGuildSuppotCard");
        return;
      }
      if (player.AccountKeyCardIDN == req.ReqItemValue) {
        Toast("PAGE_Inventory_ItemMix_KeyCard");
        return;
      }
    } else if (req.ReqItemType == eREWARD_TYPE::UseItem &&
               PlayerUseItemData::Instance().IsExistInBag(req.ReqItemValue)) {
      Toast("PAGE_Inventory_EquipedUseItem");
      return;
    }
  }
  // With the flag unset, a task goes through the materials and can ask the player about a
  // shortage. With it set, a plain count follows, and the first shortage ends the attempt.
  if (!player.mGameConfig().HasFlag(eGameConfigFlag::DisableItemMixPointMix)) {
    StartTask(DoItemMixCheckAndExecute(recipe));
    return;
  }
  for (const ItemMixInfo::MixReqItem& req : recipe->ReqItemList) {
    if (player.GetHaveItemCount(Material(req)) < req.ReqItemCount) {
      PlayerItemMixData::ShowError(eItemMixExecuteResult::ReqItemNotEnough);
      return;
    }
  }
  CheckAndRunItemMix(*recipe);
}

engine::Task UIPageInventoryItemMix::DoItemMixCheckAndExecute(const ItemMixInfo* recipe) {
  for (const ItemMixInfo::MixReqItem& req : recipe->ReqItemList) {
    // -2 stands for no answer yet; the callback replaces it with the button's id. The value is
    // shared, so the callback can still write to it if this task has ended.
    auto answer = std::make_shared<int>(-2);
    const bool ok = PlayerData::Instance().CheckEnoughReward(
        Material(req), [answer](int btnId) { *answer = btnId; }, ePointMixDisableContents::ItemMix,
        false);
    // Refused outright without waiting, and no further message is raised here.
    if (!ok) co_return;
    while (*answer == -2) co_await engine::NextFrame{};
    // Button 1 goes on to the next material. Any other answer ends the mix as a lack of materials,
    // so no request is sent unless all were confirmed.
    if (*answer != 1) {
      PlayerItemMixData::ShowError(eItemMixExecuteResult::ReqItemNotEnough);
      co_return;
    }
  }
  CheckAndRunItemMix(*recipe);
}

// The last step before the request: either straight on, or through a confirmation that the player
// can switch off in the popup itself.
void UIPageInventoryItemMix::CheckAndRunItemMix(const ItemMixInfo& recipe) {
  SaveUserData& save = SaveData::Instance();
  const int32_t mixIdn = recipe.IDN;
  if (!save.OpenPopupBeforeItemMix()) {
    RunItemMix(mixIdn);
    return;
  }
  const std::string message = GlobalData::GetLocalizeText(
      "PAGE_Inventory_ItemMix_PopupBeforeRun",
      GlobalData::GetRewardText(recipe.RewardType, recipe.RewardValue, recipe.RewardCount));
  engine::Ref<UIPageInventoryItemMix> self(this);
  // The check box callback returns the state to draw: ticked means the popup is no longer wanted.
  // On the first call it just reports this state; on later calls it flips the saved setting first,
  // and the hint about changing it back appears when the popup has been switched off.
  POPUP_Message::OpenNoYesCheckBoxPopup(
      message, GlobalData::GetLocalizeText("PAGE_Inventory_ItemMix_PopupBeforeRunCheck"),
      [](bool firstCall, PopupMessageProperty&) {
        SaveUserData& data = SaveData::Instance();
        if (!firstCall) {
          data.set_OpenPopupBeforeItemMix(!data.OpenPopupBeforeItemMix());
          if (!data.OpenPopupBeforeItemMix())
            Toast("PAGE_Inventory_ItemMix_CanChangeOnSettingPopup");
        }
        return !data.OpenPopupBeforeItemMix();
      },
      [self, mixIdn](int btnId, const ValueArray&) {
        if (self && btnId == 1) self->RunItemMix(mixIdn);
      });
}

void UIPageInventoryItemMix::RunItemMix(int32_t mixIdn) {
  // Stops the check so that no event request starts while the mix is under way. The answer turns
  // it on again, and so does the branch for a request that was not sent.
  mTimeCheck = false;
  C2G_ItemMixExecute request;
  request.mix_idn = mixIdn;
  Lock();
  engine::Ref<UIPageInventoryItemMix> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_ItemMixExecute, G2C_ItemMixExecuteAck>(
      request, [self](const G2C_ItemMixExecuteAck& ack) {
        Unlock();
        if (self) self->G2C_ItemMixExecuteAckHandler(ack);
      });
  if (!sent) {
    Unlock();
    mTimeCheck = true;
  }
}

void UIPageInventoryItemMix::G2C_ItemMixExecuteAckHandler(const G2C_ItemMixExecuteAck& ack) {
  mTimeCheck = true;
  if (ack.result != eItemMixExecuteResult::Success) {
    PlayerItemMixData::ShowError(ack.result);
    // A refusal can mean the event data is out of date, so new data is asked for at the next
    // check.
    mTimeCheckForceGetInfo = true;
    return;
  }
  if (!ack.real_reward_list || ack.real_reward_list->empty()) return;
  // Only a recipe on screen plays its effect and shows its rewards.
  bool shown = false;
  if (m_ItemMixDataScrollView) {
    const int count = static_cast<int>(mMixDataList.size());
    for (DP2ListItemBase* row : m_ItemMixDataScrollView->GetList()) {
      auto* content =
          row != nullptr ? row->ItemComponent<UIInventoryItemMixDataContent>() : nullptr;
      // The index test leaves out rows the view holds that do not stand for an entry of the
      // present list, even if they still carry the recipe's idn.
      if (content != nullptr && content->ItemMixIDN == ack.mix_idn && row->Index() >= 0 &&
          row->Index() < count) {
        shown = true;
        mEffectRow = content;
      }
    }
  }
  if (shown)
    StartTask(PlayItemMixEffect(ack.mix_idn, *ack.real_reward_list, ack.reward_apply_data));
}

// One above the panel's starting queue, so the effect draws over that panel. Without a panel, the
// default value of a new UIPanel serves as the base.
int UIPageInventoryItemMix::EffectRenderQueue() const {
  const UIPanel* panel = m_EffectPanel ? UIPanel::Find(m_EffectPanel->transform()) : nullptr;
  return (panel != nullptr ? panel->startingRenderQueue : UIPanel{}.startingRenderQueue) + 1;
}

engine::Task UIPageInventoryItemMix::PlayItemMixEffect(int32_t mixIdn,
                                                       std::vector<CS_RewardData> rewards,
                                                       std::optional<CS_RewardApplyData> apply) {
  // Checked again because the task starts after the server's answer, and the list may have changed
  // in the meantime.
  if (mCurrentSelectCategoryIDN == 0 || !InMixDataList(mixIdn)) co_return;
  const ItemMixInfo* recipe = ItemMixInfoManager::Instance().GetInfoByIntKey(mixIdn);
  if (recipe == nullptr) co_return;
  Lock();
  // Off until the popups are closed, so that no timed request replaces the lists under the effect.
  mTimeCheck = false;
  SoundPort::Get().UpdateRenderQueue(ITEM_MIX_EFFECT_ID, EffectRenderQueue());
  Sound("UI_ItemMake");
  // One emitter per material count, played under its own name on the row.
  std::string emitter = KVL::Format("{0}_{1}", "Act", recipe->ReqItemList.size());
  // The effect plays on the row found by the answer handler, or without a parent if there is none.
  engine::GameObject* on = mEffectRow && mEffectRow->m_EffectParent
                               ? &mEffectRow->m_EffectParent->gameObject()
                               : nullptr;
  std::string copy = emitter;
  const float seconds =
      SoundPort::Get().PlayEffectEmitterClone(ITEM_MIX_EFFECT_ID, emitter, 1.0f, on, &copy);
  // The length comes from the emitter, and input stays locked for that time. The row is let go
  // afterwards, as it is needed for the effect alone.
  co_await engine::WaitSeconds{seconds};
  mEffectRow = nullptr;
  Unlock();

  std::vector<PopupMessageButton> buttons;
  bool retry = false;
  bool useNow = false;
  int32_t used = 0;
  // The first button depends on what is possible now. Another try goes first; if none is left and
  // the one reward is a box, it offers to use the item. At most one of the two flags is set, so
  // button 1 has one meaning in the callback.
  if (PlayerItemMixData::Instance().IsEnableMix(mixIdn, used, TolvTime::REAL_TIME())) {
    mTempPrevMixIDN = mixIdn;
    retry = true;
    buttons.emplace_back(1, "btn_red", "PAGE_Inventory_ReTryMixItem", true);
  } else if (rewards.size() == 1 && recipe->RewardType == eREWARD_TYPE::GameItem &&
             IsBoxGameItem(recipe->RewardValue)) {
    mTmpOpenMixReward = rewards.front();
    useNow = true;
    buttons.emplace_back(1, "btn_red", "PAGE_Inventory_ItemUse", true);
  }
  buttons.emplace_back(0, "btn_gold", "POPUP_Ok", true);

  // Cards one by one in the card popup, then the others in one box with the buttons above.
  engine::Task cards = PlayerData::Instance().RealRewardProcess(
      rewards, apply, false, eREWARD_EFFECT_ID::UI_GetItem, false);
  co_await cards;
  std::vector<CS_RewardData> others;
  for (const CS_RewardData& reward : rewards) {
    // A card that was really added has had its own popup and is left out here. A card turned into
    // pieces is not one of these and goes into the shared box with the rest.
    const bool madeCard = reward.reward_type == eREWARD_TYPE::CardIDN &&
                          !(apply && apply->IsCardToPiece(reward.reward_value));
    if (!madeCard) others.push_back(reward);
  }
  if (!others.empty()) {
    // Set first in the callback, before the tab is tested, so the wait below ends even if the
    // handlers do nothing.
    auto closed = std::make_shared<bool>(false);
    engine::Ref<UIPageInventoryItemMix> self(this);
    POPUP_MultiRewardItem::OpenPopup(others, {}, false, buttons,
                                     [self, closed, retry, useNow](int btnId, const ValueArray&) {
                                       *closed = true;
                                       if (!self) return;
                                       if (retry) self->OnPopupCloseReTryCallback(btnId);
                                       if (useNow) self->OnPopupCloseUseItemCallback(btnId);
                                     });
    while (!*closed) co_await engine::NextFrame{};
  } else {
    // With cards alone no box opens and no button can be pressed, so the values kept for the
    // buttons are dropped here.
    mTempPrevMixIDN = 0;
    mTmpOpenMixReward.reset();
  }
  mTimeCheck = true;
  // The mix changed the stock and the tries used, so count colours and buttons are bound anew.
  Refresh();
}

void UIPageInventoryItemMix::OnPopupCloseReTryCallback(int btnId) {
  // Taken and cleared in one step, so the stored recipe serves one press. Any button other than 1
  // just forgets it.
  const int32_t again = std::exchange(mTempPrevMixIDN, 0);
  if (again != 0 && btnId == 1) OnItemMixExcute(again);
}

void UIPageInventoryItemMix::OnPopupCloseUseItemCallback(int btnId) {
  if (!mTmpOpenMixReward) return;
  // Copied and cleared before the button is looked at, so a closed popup leaves no reward waiting
  // for a later one.
  const CS_RewardData reward = *mTmpOpenMixReward;
  mTmpOpenMixReward.reset();
  if (btnId != 1 || reward.reward_type != eREWARD_TYPE::GameItem) return;
  const GameItemInfo* row = GameItemRow(reward.reward_value);
  if (row == nullptr) return;
  // An openable item is opened by a request at once; a gift box first needs the player's choice in
  // its own popup.
  if (row->ItemType == eGameItemType::Openable) {
    OpenGameItem(reward.reward_value);
  } else if (row->ItemType == eGameItemType::GiftSelect) {
    POPUP_GiftBoxSelectOpen::OpenPopup(reward.reward_value, nullptr);
  }
}

void UIPageInventoryItemMix::OpenGameItem(int32_t itemIdn) {
  C2G_GameItemOpen request;
  _P_GameItemOpenData entry;
  entry.item_idn = itemIdn;
  entry.count = 1;
  request.open_list.push_back(entry);
  Lock();
  const bool sent = PlayerNetwork::SendAwaited<C2G_GameItemOpen, G2C_GameItemOpenAck>(
      request, [](const G2C_GameItemOpenAck& ack) {
        Unlock();
        if (GameMain* main = GameMain::Instance()) {
          main->StartTask(PlayerData::Instance().RealRewardProcess(
              ack.real_reward_list.value_or(std::vector<CS_RewardData>{}), ack.reward_apply_data,
              false, eREWARD_EFFECT_ID::UI_GetItem, true));
        }
      });
  if (!sent) Unlock();
}

void UIPageInventoryItemMix::ShowLeftTime() {
  if (!m_ItemMixLeftTimeText) return;
  // An end time of MaxValue means the category has no end, so the text is hidden, as it is with no
  // category selected.
  const bool hasEnd =
      mCurrentSelectCategoryIDN != 0 && mCurrentSelectCategoryEndTime != KVL::DateTime::MaxValue();
  m_ItemMixLeftTimeText->gameObject().SetActive(hasEnd);
  if (hasEnd) {
    m_ItemMixLeftTimeText->set_text(GlobalData::GetLocalizeText(
        "PAGE_Inventory_ItemMixEventLeftTime",
        TolvTime::ParserShort(mCurrentSelectCategoryEndTime - TolvTime::REAL_TIME(), false)));
  }
}

// Adds up frame time and acts about once a second, or at once when an update is forced. Unscaled
// time keeps the pace when the game's time scale changes.
void UIPageInventoryItemMix::Update() {
  if (!mTimeCheck) return;
  tmpOneSecondsChek += engine::Time::unscaledDeltaTime();
  if (tmpOneSecondsChek < 1.0f && !mTimeCheckForceUpdate) return;
  tmpOneSecondsChek = 0.0f;
  mTimeCheckForceUpdate = false;
  ShowLeftTime();
  if (PlayerItemMixData::Instance().IsNeedUpdateMixEventData() || mTimeCheckForceGetInfo) {
    // Switched off before asking, so the same need does not send another request a second later;
    // the answer handler turns the check on again.
    mTimeCheck = false;
    mTimeCheckForceGetInfo = false;
    SendEventGet(true);
  }
}

void UIPageInventoryItemMix::OnItemMixTooltipClicked() {
  Sound("UI_ToolTip");
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  // Opened without an anchor, unlike the point tooltip, which passes the widget that was tapped.
  record->Setup(nullptr, {GlobalData::GetLocalizeText("PAGE_Inventory_ItemMixTooltip")});
  record->SetCharacterSpacing(0.0f, 17.0f);
  record->SetFontSizes({28});
  if (TooltipManager* tooltips = TooltipManager::Instance()) tooltips->Open(std::move(record));
}
