/*
 * Runs the supporter list of the battle preparation page: it prices the start buttons, fills the
 * open tab with cards to borrow and keeps the one the player picked. Init works out the cost, the
 * title and the tabs of the chosen battle, then Begin asks for the cards. A change of tab goes
 * through RefreshList, which restores the selection, builds the rows for the recycling scroll view
 * and recomputes the difficulty hint. The pick lives in mSelectedSupportCard, s_SelectedRecord and
 * the friend model, and the first is restored only while the other two agree on the card.
 * CheckSupport turns a pick into supporter data once its gold price can be paid.
 */
#include "screens/dungeons/UIPageSupportSupporterList.h"

// Sections: tab and start-button widgets · set-up · tabs and rows · rules (the fetches are in
// UIPageSupportSupporterListFetch.cpp, the starts in UIPageSupportSupporterListStart.cpp).

#include <algorithm>
#include <array>
#include <string>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "battle/engine/BattleData.h"
#include "data/DungeonInfo.h"
#include "data/DungeonInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RaidInfoManager.h"
#include "data/SoulTower2InfoManager.h"
#include "engine/core/Log.h"
#include "engine/ui/UIButton.h"
#include "framework/core/WQX_Text.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerRaidData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/POPUP_GuildSupporterInvite.h"
#include "screens/dungeons/UIPageSupportCardDeckScroll.h"
#include "screens/dungeons/UIPageSupportSupporterListContent.h"
#include "screens/dungeons/UIPageSupportSupporterListParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PrefabManager.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UI_CardSmall.h"

// Two records match when they are the same kind of supporter, show the same card and have the same
// owner index. Power, price and times are ignored, so a record fetched later still matches an
// older selection. The index test has to come first, because std::get throws when b holds another
// type than a. For a GM record no owner index is compared and the card alone decides.
bool SameSupporter(const SupporterRecord& a, const SupporterRecord& b) {
  if (a.index() != b.index()) return false;
  if (SupporterCard(a).card_idn != SupporterCard(b).card_idn) return false;
  return std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b);
        if constexpr (std::is_same_v<T, CS_SupportFriendCardData>)
          return x.friend_idx == y.friend_idx;
        if constexpr (std::is_same_v<T, CS_SupportMercenaryCardData>)
          return x.mercenary_idx == y.mercenary_idx;
        if constexpr (std::is_same_v<T, CS_SupportGuildFriendCardData>)
          return x.guild_friend_idx == y.guild_friend_idx;
        if constexpr (std::is_same_v<T, CS_GuildSupportShortCardData>)
          return x.account_idx == y.account_idx;
        return true;
      },
      a);
}

using namespace supporter_list;

namespace {

using eListTabType = UIPageSupportSupporterList::eListTabType;

// A raid's start text: a free entry tells the entries left today (and costs nothing), a paid one
// costs its item's point, and without either the text tells that none is left.
std::string RaidEntryText(const char* enterKey, const char* freeCostKey, bool free,
                          const std::optional<CS_RewardData>& item, int32_t max, int32_t count,
                          std::optional<ePOINT_TYPE>& costPoint, int32_t& cost) {
  // costPoint and cost are written only in the paid case, so the caller has to start them empty
  // and at 0. With max 3 and count 1, a free entry fills the text with 2 and 3; with neither a
  // free entry nor an item it is filled with 0 and 3.
  std::string enter = GlobalData::GetLocalizeText(enterKey);
  if (free) return enter + GlobalData::GetLocalizeText(freeCostKey, max - count, max);
  if (item) {
    costPoint = GameCalculator::Reward2Point(item->reward_type);
    cost = item->reward_count;
    return enter;
  }
  return enter + GlobalData::GetLocalizeText(freeCostKey, 0, max);
}

// The colour preset of a difficulty on the name line.
UIColor::eCOLOR_PRE_SET DifficultyPreset(eDUNGEON_DIFFICULTY difficulty) {
  switch (difficulty) {
    case eDUNGEON_DIFFICULTY::Normal:
      return UIColor::eCOLOR_PRE_SET::BeigeWeak;
    case eDUNGEON_DIFFICULTY::Hard:
      return UIColor::eCOLOR_PRE_SET::Orange;
    case eDUNGEON_DIFFICULTY::VeryHard:
      return UIColor::eCOLOR_PRE_SET::Red;
    default:
      return UIColor::eCOLOR_PRE_SET::White;
  }
}

}  // namespace

// ---- tab and start-button widgets
// ----------------------------------------------------------------

void SupportTab::SetEnable(bool enable) {
  // A disabled tab is only made transparent: its object stays active, and its lock and selected
  // look do not change.
  if (m_Button && m_Button->gameObject().GetComponent<UISprite>()) {
    m_Button->gameObject().GetComponent<UISprite>()->set_alpha(enable ? 1.0f : 0.0f);
  }
}

void SupportTab::SetSelected(bool selected) {
  if (m_Button) m_Button->set_activeIndex(selected ? 1 : 0);
  if (m_BtnText)
    UIColor::SetLabelTextColor(
        *m_BtnText, UIColor::GetPresetColor(selected ? UIColor::eCOLOR_PRE_SET::White
                                                     : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

// The lock is only remembered and drawn here. A click handler has to ask for it, as
// OnMercenaryTabClicked does before it changes the tab.
void SupportTab::SetLock(bool lock) {
  mIsLocked = lock;
  if (m_LockIcon) m_LockIcon->set_alpha(lock ? 1.0f : 0.0f);
}

void ReadyButtonContainer::SetStartBtnText(const std::string& text) {
  for (auto& label : m_StartBtnTexts) {
    if (label) label->set_text(text);
  }
}

// An empty point means that the start costs nothing: the layout without a price shows and the
// amount is left untouched. Otherwise the amount is written as a deduction, so 12 reads -12.
void ReadyButtonContainer::SetCost(std::optional<ePOINT_TYPE> point, int32_t amount) {
  if (m_WithPaidParent) m_WithPaidParent->SetActive(point.has_value());
  if (m_WithoutParent) m_WithoutParent->SetActive(!point.has_value());
  if (!point) return;
  if (m_WithPaidIcon) m_WithPaidIcon->SetupPointIcon(*point);
  if (m_WithPaidAmountText) m_WithPaidAmountText->set_text(KVL::Format("-{0}", amount));
}

// ---- set-up
// --------------------------------------------------------------------------------------

PAGE_Support* UIPageSupportSupporterList::PageSupport() const {
  return mPage_Support.get();
}

// Without a page the mode falls back to the world dungeon, so callers need no null check of their
// own.
eBattleMode UIPageSupportSupporterList::Mode() const {
  return mPage_Support ? mPage_Support->BattleMode() : eBattleMode::WorldDungeon;
}

UIPageSupportCardDeckScroll* UIPageSupportSupporterList::Deck() const {
  return mPage_Support && mPage_Support->m_Deck ? mPage_Support->m_Deck.get() : nullptr;
}

// Prepares the list for the battle chosen before the page opened. The tabs are first set to friend
// and mercenary, so the raid branches further down only switch what differs. The branches of the
// modes then gather price, title and start text, and the end of the method applies them to both
// start buttons. A dungeon or tower floor whose data is not found leaves costPoint empty.
void UIPageSupportSupporterList::Init(PAGE_Support& page) {
  Dialogue_MercenaryBegin = false;
  mPage_Support = &page;
  mIsFirst = true;
  // The row template carries one small card; every row made from it carries its copy.
  if (!mCardSmall && m_ScrollView->TemplatePrefab) {
    auto* row = m_ScrollView->TemplatePrefab->GetComponent<UIPageSupportSupporterListContent>();
    PrefabManager* prefabs = PrefabManager::Instance();
    if (row != nullptr && row->m_CardParent && prefabs != nullptr) {
      mCardSmall = prefabs->GetUI<UI_CardSmall>("UI_CardSmall", row->m_CardParent.get());
    }
    if (UI_CardSmall* card = mCardSmall.get()) {
      card->Init();
      card->AddWidgetsDepth(20, 0);
      card->ClickEnable(false, nullptr);
    }
  }
  // Binding comes after the card was put into the template, because rows made from a template
  // without it would lack their card. SetupRow then fills a row by its index in mShownRows.
  m_ScrollView->InitBoundRows(*this, &UIPageSupportSupporterList::SetupRow);
  for (SupportTab* tab : {m_FriendTab.get(), m_MercenaryTab.get()}) {
    if (tab == nullptr) continue;
    tab->SetEnable(true);
    tab->SetLock(false);
  }
  for (SupportTab* tab : {m_GuildFriendTab.get(), m_GuildSupporterTab.get()}) {
    if (tab == nullptr) continue;
    tab->SetEnable(false);
    tab->SetLock(false);
  }

  std::optional<ePOINT_TYPE> costPoint;
  int32_t cost = 0;
  std::string name;
  const eBattleMode mode = Mode();
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  if (IsDungeonMode(mode)) {
    mDungeonIDN = dungeon.LAST_SELECTED_DUNGEON_IDN;
    mStageIDX = dungeon.LAST_SELECTED_STAGE_IDX;
    mStageDifficulty = dungeon.LAST_SELECTED_DIFFICULTY;
    if (DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIDN) != nullptr) {
      if (const auto stage = DungeonInfoManager::Instance().GetStageInfo(mDungeonIDN, mStageIDX)) {
        costPoint = ePOINT_TYPE::SP;
        cost = dungeon.GetUseSP(*stage, mStageDifficulty);
      }
      // The bracketed colour code starts the difficulty's colour and [-] ends it: stage 4 on Hard
      // reads as the dungeon's name, -4 and the level text in orange, parentheses included.
      name = KVL::Format(
          "{0}-{1} [{2}]({3})[-]",
          DungeonInfo::GetDungeonInfo(mDungeonIDN, DungeonInfo::eDungeonInfoCategory::Name),
          static_cast<int>(mStageIDX),
          UIColor::GetPresetColorString(DifficultyPreset(mStageDifficulty)),
          GlobalData::GetLocalizeText("PAGE_Support_Level_" +
                                      std::string(KVL::EnumText::ToString(mStageDifficulty))));
    }
    // The loop check compares the SP with what the stage really costs, after the entry discount.
    const DungeonStageInfo* stage = StageRow(mDungeonIDN, mStageIDX);
    dungeon.LAST_SELECTED_STAGE_COST =
        stage != nullptr ? stage->GetUseSP(eGameBuffType::DungeonEnterSPDiscount, mStageDifficulty)
                         : 0;
  }
  if (mode == eBattleMode::EventDungeon) {
    const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
    mDungeonIDN = events.LAST_SELECTED_DUNGEON_IDN;
    if (const CS_EventDungeonData* data = events.GetDungeonData(mDungeonIDN)) {
      if (data->entrance_data.point_type != ePOINT_TYPE::None) {
        costPoint = data->entrance_data.point_type;
        cost = data->entrance_data.point;
      }
      // The entries of the dungeon and of its main dungeon, in the main dungeon's list.
      const int32_t mainIdn = data->main_dungeon_idn >= 1 ? data->main_dungeon_idn : mDungeonIDN;
      // Both pointers look into the listed data and serve only to choose the title. For a dungeon
      // that is its own main dungeon, mainIdn equals mDungeonIDN and one entry fills both.
      const CS_EventDungeonDataShort* own = nullptr;
      const CS_EventDungeonDataShort* main = nullptr;
      if (const CS_EventDungeonListData* listed = events.GetDungeonListData(mainIdn)) {
        for (const CS_EventDungeonDataShort& entry : listed->dungeon_short_data_list) {
          if (entry.dungeon_idn == mDungeonIDN) own = &entry;
          if (entry.dungeon_idn == mainIdn) main = &entry;
        }
      }
      // A difficulty without a name of its own is its main dungeon's with its level.
      if (own != nullptr && !own->dungeon_name.empty()) {
        name = own->dungeon_name;
      } else {
        // Level 2 gives the main dungeon's name followed by -II. If the main dungeon is not in the
        // list, the part before the dash is empty.
        name = KVL::Format("{0}-{1}", main != nullptr ? main->dungeon_name : std::string(),
                           WQX_Text::IntToRoman(data->dungeon_level));
      }
    }
  }
  std::string startText = GlobalData::GetLocalizeText("PAGE_Support_AdventureReady");
  if (mode == eBattleMode::SoulTower2) {
    mDungeonIDN = PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR;
    const SoulTower2Info* floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
    // A floor that costs 0 TP, or has no row, keeps costPoint empty, so the button shows its
    // layout without a price instead of -0.
    if (floor != nullptr && floor->UseTP > 0) {
      costPoint = ePOINT_TYPE::TP;
      cost = floor->UseTP;
    }
    name = GlobalData::GetLocalizeText("PAGE_SoulTower_Tower2_InfoTitle", mDungeonIDN);
  } else if (mode == eBattleMode::RaidGuildCrackBoss) {
    // Guild friends take the place of friends in this raid, while the mercenary tab stays as it
    // was set above.
    if (m_FriendTab) m_FriendTab->SetEnable(false);
    if (m_GuildFriendTab) m_GuildFriendTab->SetEnable(true);
    PlayerGuildData& guild = PlayerGuildData::Instance();
    mDungeonIDN = guild.LAST_SELECTED_CRACK_BOSS_RAID_IDN;
    const CS_GuildCrackBossRaidInfo* info = guild.FindCrackBossInfo(mDungeonIDN);
    name = PlayerRaidData::GetBossName(mDungeonIDN, info != nullptr ? info->current_phase : 1);
    int32_t max = 0, count = 0;
    std::optional<CS_RewardData> item;
    const bool free = guild.CheckCrackBossEnter(mDungeonIDN, max, count, item);
    startText = RaidEntryText("PAGE_RaidLobby_GuildCrackBoss_EnterText",
                              "PAGE_RaidLobby_GuildCrackBoss_FreeCost", free, item, max, count,
                              costPoint, cost);
  } else if (mode == eBattleMode::GuildRaidBoss2 || mode == eBattleMode::StackDmageRaid) {
    if (m_FriendTab) m_FriendTab->SetEnable(false);
    if (m_GuildSupporterTab) m_GuildSupporterTab->SetEnable(true);
    // Going through SetupLock instead of the tab's own SetLock also dims and disables the refresh
    // button.
    SetupLock(eListTabType::Mercenary, true);
    PlayerRaidData& raids = PlayerRaidData::Instance();
    mDungeonIDN = raids.LAST_SELECTED_STACK_DAMAGE_BOSS_RAID_IDN;
    name = PlayerRaidData::GetBossName(mDungeonIDN, 1);
    int32_t max = 0, count = 0;
    std::optional<CS_RewardData> item;
    const RaidInfo* row = RaidInfoManager::Instance().FindRaidInfo(mDungeonIDN);
    // A raid without a row skips the entry check: free is false and item stays empty, so
    // RaidEntryText tells of 0 entries out of 0.
    const bool free =
        row != nullptr && raids.CheckStackDamageRaidEnter(row->ContentType, max, count, item);
    startText = RaidEntryText("PAGE_RaidLobby_StackDamageRaid_EnterText",
                              "PAGE_RaidLobby_StackDamageRaid_FreeCost", free, item, max, count,
                              costPoint, cost);
  }
  if (m_DungeonName) m_DungeonName->set_text(name);
  // Both power views stay hidden until the first list fill says which one shows.
  if (m_ClearLevelProgress) m_ClearLevelProgress->set_alpha(0.0f);
  if (m_RequiredPower) {
    m_RequiredPower->set_text(std::string());
    m_RequiredPower->set_alpha(0.0f);
  }
  // Both buttons get the same price and text. The discount tip is added in the dungeon modes only,
  // since it is about the discount on SP for entering a dungeon, and only when there is a price to
  // explain.
  for (ReadyButtonContainer* ready : {m_NormalReady.get(), m_LoopReady.get()}) {
    if (ready == nullptr) continue;
    ready->SetCost(costPoint, cost);
    if (costPoint && IsDungeonMode(mode) && ready->m_WithPaidAmountText) {
      // The tip receives a pointer to this list, so the list is static and outlives the call.
      static const std::vector<eGameBuffType> kEntryDiscount{eGameBuffType::DungeonEnterSPDiscount};
      UIGameBuffTip::CheckGameBuffTip(ready->m_WithPaidAmountText.get(), cost, false,
                                      &kEntryDiscount);
    }
    ready->SetStartBtnText(startText);
  }
}

// Init sets mIsFirst, so the first call after it shows the waiting text and asks for supporters.
// Once the flag is cleared, a call only removes the text and starts no request. The text is set
// before GetSupportList runs, so it cannot overwrite anything that call writes to the label.
void UIPageSupportSupporterList::Begin() {
  if (!mIsFirst) {
    if (m_WaitingText) m_WaitingText->set_text(std::string());
    return;
  }
  if (m_WaitingText)
    m_WaitingText->set_text(GlobalData::GetLocalizeText("PAGE_Support_MercenaryGetttingText"));
  GetSupportList();
}

// The rows are destroyed before the template's card is given back, so none of them is left
// standing when the card they were copied from goes. Clearing mCardSmall makes the next Init get a
// new one. s_SelectedRecord is deliberately not part of this clean-up: RefreshList reads it to
// restore the pick.
void UIPageSupportSupporterList::UnInit() {
  mSelectedSupportCard.reset();
  mSupportGMCardList.clear();
  if (m_ScrollView) m_ScrollView->ItemDestroy();
  if (UI_CardSmall* card = mCardSmall.get()) {
    if (PrefabManager* prefabs = PrefabManager::Instance()) prefabs->ReleaseUI(card);
    mCardSmall = nullptr;
  }
  mRuntimeSupporGMFriendList.clear();
  mRuntimeSupportMercenaryCardList.clear();
  mShownRows.clear();
}

// ---- tabs and rows
// -------------------------------------------------------------------------------

void UIPageSupportSupporterList::OnSelectedTab(eListTabType tab) {
  // A tap on the open tab ends here, so the list keeps its scroll position, which Rebuild would
  // reset. A caller that needs the same tab filled again has to call RefreshList itself.
  if (tab == mCurrentTabType) return;
  mCurrentTabType = tab;
  const bool mercenary = tab == eListTabType::Mercenary;
  if (m_MercenaryTab) m_MercenaryTab->SetSelected(mercenary);
  if (m_FriendTab) m_FriendTab->SetSelected(tab == eListTabType::Friend);
  if (m_GuildFriendTab) m_GuildFriendTab->SetSelected(tab == eListTabType::GuildFriend);
  if (m_GuildSupporterTab) m_GuildSupporterTab->SetSelected(tab == eListTabType::GuildSupporter);
  // The guild friend and guild supporter tabs share the last text.
  const char* description = mercenary ? "PAGE_Support_SupportDescriptMercenary"
                            : tab == eListTabType::Friend
                                ? "PAGE_Support_SupportDescriptFriend"
                                : "PAGE_Support_SupportDescriptGuildFriend";
  if (m_Description) m_Description->set_text(GlobalData::GetLocalizeText(description));
  RefreshList();
}

void UIPageSupportSupporterList::OnFriendTabClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OnSelectedTab(eListTabType::Friend);
}

void UIPageSupportSupporterList::OnGuildFriendTabClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OnSelectedTab(eListTabType::GuildFriend);
}

void UIPageSupportSupporterList::OnGuildSupporterTabClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  OnSelectedTab(eListTabType::GuildSupporter);
}

void UIPageSupportSupporterList::OnDungeonClearPowerClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  // UpdateDungeonLevel draws only the view this flag picks, so it has to run after each switch.
  mIsShowDungeonClearLevelProgress = !mIsShowDungeonClearLevelProgress;
  UpdateDungeonLevel();
}

void UIPageSupportSupporterList::OnMercenaryTabClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (m_MercenaryTab && m_MercenaryTab->IsLock()) {
    Toast("PAGE_Support_DisableMercenary");
    return;
  }
  OnSelectedTab(eListTabType::Mercenary);
}

void UIPageSupportSupporterList::OnSupportRefreshClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const auto& config = PlayerDungeonData::Instance().DungeonConfig();
  const int timeout = config ? config->support_refresh_timeout : 5;
  // The wait is 5 seconds when no configuration is loaded. After a refresh at 12:00:00 a tap at
  // 12:00:04 only shows the notice, while one at exactly 12:00:05 is let through, because the
  // comparison is strict.
  if (mLastSupportRefreshTime.AddSeconds(timeout) > TolvTime::REAL_TIME()) {
    Toast("PAGE_Support_SupportRefreshTimeoutAlarm");
    return;
  }
  PlayerFriendData::Instance().ClearSupportCardList();
  // With this record gone, RefreshList cannot restore the earlier pick, so the newly fetched list
  // starts with nothing selected.
  s_SelectedRecord.reset();
  GetSupportList();
}

void UIPageSupportSupporterList::SetupLock(eListTabType tab, bool lock) {
  SupportTab* target = tab == eListTabType::Friend           ? m_FriendTab.get()
                       : tab == eListTabType::Mercenary      ? m_MercenaryTab.get()
                       : tab == eListTabType::GuildFriend    ? m_GuildFriendTab.get()
                       : tab == eListTabType::GuildSupporter ? m_GuildSupporterTab.get()
                                                             : nullptr;
  if (target != nullptr) target->SetLock(lock);
  // The refresh button follows the mercenary lock alone; locking another tab leaves it as it was.
  if (tab == eListTabType::Mercenary && m_RefreshBtn) {
    m_RefreshBtn->set_alpha(lock ? 0.5f : 1.0f);
    if (UIButton* button = m_RefreshBtn->gameObject().GetComponent<UIButton>())
      button->set_isEnabled(!lock);
  }
}

// Redoes everything that depends on the open tab, and the order matters. The selection comes
// first, because rows are marked and power is summed from it. The scroll to the selected row comes
// last, because it searches mShownRows, which Rebuild has to fill first, and because Rebuild moves
// the list back to its start.
void UIPageSupportSupporterList::RefreshList() {
  const PlayerFriendData& friends = PlayerFriendData::Instance();
  // The friend model holds the bare card, s_SelectedRecord the full record with its owner. The
  // record is taken back only while both name the same card: if the model has 101 and the record
  // 103, or either is empty, nothing is selected.
  if (friends.SelectedSupportCard && s_SelectedRecord &&
      SupporterCard(*s_SelectedRecord).card_idn == friends.SelectedSupportCard->card_idn) {
    mSelectedSupportCard = s_SelectedRecord;
  } else {
    mSelectedSupportCard.reset();
  }
  RefreshSupportList();
  UpdateDungeonLevel();
  PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN =
      mSelectedSupportCard ? SupporterCard(*mSelectedSupportCard).card_idn : 0;
  if (mPage_Support) mPage_Support->UpdateStartButtons();
  UpdateMoveOnCenter();
}

// The selection may belong to another tab. Then no row matches and the list stays at its start.
void UIPageSupportSupporterList::UpdateMoveOnCenter() {
  if (!mSelectedSupportCard || !m_ScrollView || mCurrentTabType == eListTabType::None) return;
  for (size_t i = 0; i < mShownRows.size(); ++i) {
    if (SameSupporter(mShownRows[i].record, *mSelectedSupportCard)) {
      m_ScrollView->UpdateHeadIndexMoveOnCenter(static_cast<int>(i), true);
      return;
    }
  }
}

// The result is null while there is no scroll view, no first row or no button on it, so a caller
// has to test it.
engine::GameObject* UIPageSupportSupporterList::GetMercenaryDialogueBtn() const {
  if (!m_ScrollView) return nullptr;
  DP2ListItemBase* row = m_ScrollView->GetItem(0);
  auto* content =
      row != nullptr ? row->ItemComponent<UIPageSupportSupporterListContent>() : nullptr;
  return content != nullptr && content->m_SelectBtn ? &content->m_SelectBtn->gameObject() : nullptr;
}

// Decides whether the battle takes a supporter at all; if not, RefreshSupportList shows an empty
// list on whichever tab is open. Missing data counts differently by mode: an event dungeon or
// tower floor without data refuses supporters, while a crack boss raid without a configuration
// accepts them, since only its SupportDisable flag refuses.
bool UIPageSupportSupporterList::SupportAllowed() const {
  switch (Mode()) {
    case eBattleMode::EventDungeon: {
      const PlayerEventDungeonData& events = PlayerEventDungeonData::Instance();
      const CS_EventDungeonData* data = events.GetDungeonData(mDungeonIDN);
      // A linked dungeon takes the setting of its main dungeon. If the main dungeon's data is
      // absent, data becomes null and the answer is no.
      if (data != nullptr && data->is_linked_dungeon)
        data = events.GetDungeonData(data->main_dungeon_idn);
      return data != nullptr && data->support_enable;
    }
    case eBattleMode::WorldDungeon:
    case eBattleMode::HeavenialDungeon:
    case eBattleMode::GuildRaidBoss2:
    case eBattleMode::StackDmageRaid:
      return true;
    case eBattleMode::SoulTower2: {
      const SoulTower2Info* floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN);
      return floor != nullptr && floor->SupportEnable;
    }
    case eBattleMode::RaidGuildCrackBoss: {
      const CS_GuildCrackBossRaidConfig* config =
          PlayerGuildData::Instance().FindCrackBossConfig(mDungeonIDN);
      return config == nullptr ||
             (static_cast<int>(config->flags) &
              static_cast<int>(eGuildCrackBossRaidConfigFlag::SupportDisable)) == 0;
    }
    default:
      return false;
  }
}

void UIPageSupportSupporterList::RefreshSupportList() {
  // One reading of the clock serves the whole fill, so the cards are judged against the same
  // moment.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const eBattleMode mode = Mode();
  std::vector<ShownRow> rows;
  if (!SupportAllowed()) {
    Rebuild(rows);
    return;
  }
  const SoulTower2Info* floor = mode == eBattleMode::SoulTower2
                                    ? SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN)
                                    : nullptr;
  const int32_t eventIdn = PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN;
  // Whether this content lets the card in: event dungeons and soul tower 2 have card conditions.
  const auto allowed = [&](const CS_CardBaseShortData& card) {
    if (mode == eBattleMode::EventDungeon)
      return PlayerEventDungeonData::Instance().IsAvailableCard(eventIdn, card);
    // floor is null in modes other than soul tower 2, and those fall through to true. In soul
    // tower 2 it cannot be null here, because SupportAllowed has already refused a floor without a
    // row.
    if (floor != nullptr) return floor->IsAvailableCard(card);
    return true;
  };
  if (mCurrentTabType == eListTabType::Friend) {
    PlayerFriendData& friends = PlayerFriendData::Instance();
    std::vector<RuntimeSupportGMFriendContainer> built;
    // GM cards are offered in the dungeon modes and the stack damage raid, but not in event
    // dungeons or soul tower 2. A mode that passes neither this test nor the next one gets an
    // empty friend tab.
    const bool withGM = IsDungeonMode(mode) || mode == eBattleMode::StackDmageRaid;
    if (withGM || mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower2) {
      std::vector<const CS_SupportFriendCardData*> waiting;
      for (const CS_SupportFriendCardData& card : friends.FriendSupportCardList()) {
        if (friends.IsSupportEnable(card, now)) {
          // A usable card is entered with the current time and no ad flag. A waiting card keeps
          // its real last support time, which ArrangeFriendListByRistrict uses to order waiting
          // cards that are otherwise equal.
          built.push_back({eSUPPORTER_TYPE::Friend, true, false, allowed(card), card, now, 0});
        } else {
          waiting.push_back(&card);
        }
      }
      if (withGM) {
        // One answer serves the whole GM list: either GM support is enabled now, or at least one
        // GM card has an ad that can be watched. In the second case the GM cards without an ad are
        // entered as usable too.
        const bool gmUsable =
            PlayerDungeonData::Instance().IsGMSupportEnable(now) ||
            std::any_of(mSupportGMCardList.begin(), mSupportGMCardList.end(),
                        [](const CS_SupportGMCardData& gm) {
                          return gm.ad_idn >= 1 && PlayerAdRewardData::Instance().IsAdEnabled(
                                                       gm.ad_idn) != eAdType::None;
                        });
        for (const CS_SupportGMCardData& gm : mSupportGMCardList) {
          // The order value 1 puts GM cards ahead of friends, who have 0, however strong the
          // friends are.
          built.push_back({eSUPPORTER_TYPE::GM, gmUsable, false, true, gm, now, 1});
        }
      }
      for (const CS_SupportFriendCardData* card : waiting) {
        built.push_back({eSUPPORTER_TYPE::Friend, false, friends.IsSupportADEnable(*card, now),
                         allowed(*card), *card, card->last_supported_time, 0});
      }
    }
    mRuntimeSupporGMFriendList = ArrangeFriendListByRistrict(std::move(built));
    for (const auto& row : mRuntimeSupporGMFriendList)
      rows.push_back({row.card_data, row.not_restraint, std::nullopt});
  } else if (mCurrentTabType == eListTabType::GuildFriend) {
    const PlayerGuildData& guild = PlayerGuildData::Instance();
    std::vector<RuntimeSupportGMFriendContainer> built;
    std::vector<const CS_SupportGuildFriendCardData*> waiting;
    // Guild friends are split into usable and waiting as friends are, but no card condition is
    // tested, so not_restraint is true for them.
    for (const CS_SupportGuildFriendCardData& card : guild.GuildFriendSupportList()) {
      if (guild.IsSupportEnable(card, now)) {
        built.push_back({eSUPPORTER_TYPE::GuildFriend, true, false, true, card, now, 0});
      } else {
        waiting.push_back(&card);
      }
    }
    for (const CS_SupportGuildFriendCardData* card : waiting) {
      built.push_back({eSUPPORTER_TYPE::GuildFriend, false, guild.IsSupportADEnable(*card, now),
                       true, *card, card->last_supported_time, 0});
    }
    mRuntimeSupporGMFriendList = ArrangeFriendListByRistrict(std::move(built));
    for (const auto& row : mRuntimeSupporGMFriendList)
      rows.push_back({row.card_data, row.not_restraint, std::nullopt});
  } else if (mCurrentTabType == eListTabType::Mercenary) {
    // The loop works on references, so the new restraint flag stays in the stored list. Modes
    // without card conditions keep the flag the row already had, and the rows are shown in their
    // stored order.
    for (auto& row : mRuntimeSupportMercenaryCardList) {
      if (mode == eBattleMode::EventDungeon || mode == eBattleMode::SoulTower2)
        row.not_restraint = allowed(row.card_data);
      rows.push_back({row.card_data, row.not_restraint, std::nullopt});
    }
  } else if (mCurrentTabType == eListTabType::GuildSupporter) {
    // Rebuilt on each fill, because the gold price is worked out from the current raid as well as
    // from the card.
    mGuildSupportCardDataList.clear();
    if (const auto& list = PlayerGuildData::Instance().GuildSupporterCardList) {
      for (const CS_GuildSupportShortCardData& card : *list) {
        mGuildSupportCardDataList.push_back(
            {card, POPUP_GuildSupporterInvite::GuildSupportGold(mDungeonIDN, card)});
      }
    }
    // The strongest card comes first, and the cheaper one of two equally strong. Cards with power
    // and gold of 5000/300, 5000/200 and 6000/900 end up as 6000/900, 5000/200, 5000/300.
    std::stable_sort(mGuildSupportCardDataList.begin(), mGuildSupportCardDataList.end(),
                     [](const auto& a, const auto& b) {
                       if (a.m_SupprotCard.fighting_power != b.m_SupprotCard.fighting_power) {
                         return a.m_SupprotCard.fighting_power > b.m_SupprotCard.fighting_power;
                       }
                       return a.m_UseGold < b.m_UseGold;
                     });
    for (const auto& row : mGuildSupportCardDataList)
      rows.push_back({row.m_SupprotCard, true, row.m_UseGold});
  }
  Rebuild(rows);
}

void UIPageSupportSupporterList::Rebuild(const std::vector<ShownRow>& rows) {
  // The rows have to be stored before Refresh, because SetupRow reads them from mShownRows by
  // index. An empty list is still refreshed, which takes away the rows of the previous tab, and
  // the empty text tells the player why.
  mShownRows = rows;
  if (m_EmptyText) {
    m_EmptyText->set_text(rows.empty() ? GlobalData::GetLocalizeText("PAGE_Support_SupportEmpty")
                                       : std::string());
  }
  if (!m_ScrollView) return;
  m_ScrollView->Refresh(static_cast<int>(mShownRows.size()));
  m_ScrollView->ResetPosition();
}

void UIPageSupportSupporterList::SetupRow(UIPageSupportSupporterListContent& row, int index) {
  // An index outside the stored rows leaves the row as it is.
  if (index < 0 || index >= static_cast<int>(mShownRows.size())) return;
  const ShownRow& shown = mShownRows[static_cast<size_t>(index)];
  // Rows are named by their place so that a player (and a route) can name the first one.
  row.gameObject().set_name("Supporter_" + std::to_string(index));
  const bool selected = mSelectedSupportCard && SameSupporter(shown.record, *mSelectedSupportCard);
  row.Setup(shown.record, selected);
  // Only guild supporter rows carry a gold amount. They show it as their price, are never marked
  // as restrained and return before the common restraint step.
  if (shown.use_gold) {
    row.SetupPriceGold(*shown.use_gold, eGameBuffType::AllMercenaryDiscount);
    row.SetRestraint(false);
    // The friend model keeps the guild supporter's latest record as the selection.
    if (selected) {
      // SameSupporter ignores power and price, so the row's record may be newer than the one
      // picked. All three copies of the pick are replaced together to keep them in step.
      PlayerFriendData::Instance().SelectedSupportCard = SupporterCard(shown.record);
      s_SelectedRecord = shown.record;
      mSelectedSupportCard = shown.record;
    }
    return;
  }
  row.SetRestraint(!shown.not_restraint);
}

void UIPageSupportSupporterList::OnSupportCardSelected(const SupporterRecord& record) {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  // A tap on the selected supporter takes the selection back, and a tap on another one replaces it
  // in one step. Tapping card 101 twice therefore leaves no selection and
  // LAST_SELECTED_SUPPORT_IDN at 0. This has to be worked out before the fields below change.
  const bool clear = mSelectedSupportCard && SameSupporter(*mSelectedSupportCard, record);
  if (clear) {
    friends.SelectedSupportCard.reset();
    s_SelectedRecord.reset();
    mSelectedSupportCard.reset();
  } else {
    friends.SelectedSupportCard = SupporterCard(record);
    s_SelectedRecord = record;
    mSelectedSupportCard = record;
  }
  PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN =
      clear ? 0 : SupporterCard(record).card_idn;
  if (mPage_Support) mPage_Support->UpdateStartButtons();
  // The rows are marked where they stand: the list is not rebuilt and keeps its place.
  if (m_ScrollView) {
    for (DP2ListItemBase* item : m_ScrollView->GetList()) {
      auto* row =
          item != nullptr ? item->ItemComponent<UIPageSupportSupporterListContent>() : nullptr;
      // Items without a row component or without card data have nothing to mark.
      if (row == nullptr || !row->GetCardData()) continue;
      // When the selection is taken back, clear unmarks every row, including the tapped one.
      // Otherwise the previously selected row loses its mark in the same pass.
      row->UpdateSelect(!clear && SameSupporter(*row->GetCardData(), record));
    }
  }
  UpdateDungeonLevel();
}

// Compares the player's power with what the battle asks for and draws one of two views. A deck of
// 3,000 with a supporter of 1,200 counts as 4,200. It has to run again whenever the deck, the
// supporter or the chosen view changes, since nothing here watches them.
void UIPageSupportSupporterList::UpdateDungeonLevel() {
  const eBattleMode mode = Mode();
  int32_t mine = 0;
  if (UIPageSupportCardDeckScroll* deck = Deck()) mine = deck->DeckPower;
  if (mSelectedSupportCard) mine += SupporterCard(*mSelectedSupportCard).fighting_power;
  int32_t required = 0;
  if (IsDungeonMode(mode)) {
    if (const DungeonStageInfo* stage = StageRow(mDungeonIDN, mStageIDX)) {
      if (const DungeonStepInfo* step = stage->GetStepInfo(mStageDifficulty))
        required = step->ReqPower;
    }
  } else if (mode == eBattleMode::EventDungeon) {
    if (const CS_EventDungeonData* data =
            PlayerEventDungeonData::Instance().GetDungeonData(mDungeonIDN)) {
      required = data->req_power;
    }
  } else if (mode == eBattleMode::SoulTower2) {
    if (const SoulTower2Info* floor =
            SoulTower2InfoManager::Instance().GetInfoByIntKey(mDungeonIDN))
      required = floor->ReqPower;
  }
  // A requirement of 0 means that none is known, as in the raids, which no branch above covers, or
  // when the data is missing. The level is then Unknown and no comparison is made.
  mClearLevel = required > 0 ? BattleData::Instance().mBattleConfig.GetFightingPowerCompareLevel(
                                   mine, required)
                             : eFightingPowerCompareLevel::Unknown;
  const engine::Color colour = UIColor::GetFightPowerComapreLevelColor(mClearLevel);
  const bool progress = mIsShowDungeonClearLevelProgress;
  // The two views exclude each other: either the level marks or the power number is visible.
  if (UIWidget* root = m_ClearLevelProgress.get()) root->set_alpha(progress ? 1.0f : 0.0f);
  if (m_RequiredPower) m_RequiredPower->set_alpha(progress ? 0.0f : 1.0f);
  if (progress) {
    // The marks of levels easy, normal and hard, then the unknown one.
    const auto slot = [](eFightingPowerCompareLevel level) -> int {
      switch (level) {
        case eFightingPowerCompareLevel::Easy:
          return 0;
        case eFightingPowerCompareLevel::Normal:
          return 1;
        case eFightingPowerCompareLevel::Hard:
          return 2;
        case eFightingPowerCompareLevel::Unknown:
          return 3;
      }
      // No mark or label has the index -1, so any other level leaves them all hidden.
      return -1;
    };
    const int shown = slot(mClearLevel);
    for (size_t i = 0; i < m_ClearLevelMarks.size(); ++i) {
      if (UISprite* mark = m_ClearLevelMarks[i].get()) {
        mark->set_alpha(static_cast<int>(i) == shown ? 1.0f : 0.0f);
        if (static_cast<int>(i) == shown) mark->set_color(colour);
      }
    }
    for (size_t i = 0; i < m_ClearLevelLabels.size(); ++i) {
      if (UILabel* label = m_ClearLevelLabels[i].get()) {
        label->set_alpha(static_cast<int>(i) == shown ? 1.0f : 0.0f);
        if (static_cast<int>(i) == shown) label->set_color(colour);
      }
    }
    return;
  }
  if (m_RequiredPower) {
    // Thousands are grouped, so 12500 reads 12,500.
    m_RequiredPower->set_text(required > 0 ? KVL::Format("{0:N0}", required) : std::string("???"));
    m_RequiredPower->set_color(colour);
  }
}

// ---- rules
// ---------------------------------------------------------------------------------------

std::vector<UIPageSupportSupporterList::RuntimeSupportGMFriendContainer>
UIPageSupportSupporterList::ArrangeFriendListByRistrict(
    std::vector<RuntimeSupportGMFriendContainer> rows) {
  const auto power = [](const RuntimeSupportGMFriendContainer& row) {
    return SupporterCard(row.card_data).fighting_power;
  };
  // Cards the battle refuses go to the end as a block, whatever their power, and the two blocks
  // are sorted separately from here on. allowedEnd is the border between them.
  auto allowedEnd = std::stable_partition(rows.begin(), rows.end(),
                                          [](const auto& row) { return row.not_restraint; });
  // In the allowed block GM cards lead, then usable cards, then the stronger ones, then those with
  // an ad, then those whose last support is longest ago. Take a GM of 100, a usable friend of
  // 5000, a waiting friend of 9000 and a refused one of 9999: they come out in just that order.
  // Cards equal on every point keep the order they were built in.
  std::stable_sort(rows.begin(), allowedEnd, [&](const auto& a, const auto& b) {
    if (a.order_by != b.order_by) return a.order_by > b.order_by;
    if (a.is_support_enable != b.is_support_enable) return a.is_support_enable;
    if (power(a) != power(b)) return power(a) > power(b);
    if (a.is_ad_enable != b.is_ad_enable) return a.is_ad_enable;
    return a.last_support_time < b.last_support_time;
  });
  std::stable_sort(allowedEnd, rows.end(),
                   [&](const auto& a, const auto& b) { return power(a) > power(b); });
  return rows;
}

// Chooses the first tab from plain facts alone. If mercenaries are not locked and the mode's usual
// supporters offer nobody usable, the mercenary tab opens. Otherwise the two guild raids open
// their own tab, and the other modes return to the kind of supporter selected last, with friends
// as the default.
UIPageSupportSupporterList::eListTabType UIPageSupportSupporterList::ChooseOpeningTab(
    const OpeningFacts& f) {
  if (!f.mercenaryLocked) {
    switch (f.mode) {
      case eBattleMode::WorldDungeon:
      case eBattleMode::HeavenialDungeon:
      case eBattleMode::StackDmageRaid:
        // One usable friend or any of the three GM facts is enough to stay off the mercenary tab.
        // With no usable friend but gmAd true, the choice falls through to the selection below.
        if (!(f.friendUsable || f.freeGM) && !f.gmReady && !f.gmAd) return eListTabType::Mercenary;
        break;
      case eBattleMode::RaidGuildCrackBoss:
        if (!f.guildFriendUsable) return eListTabType::Mercenary;
        break;
      default:
        // GuildRaidBoss2 lands here too, so it reaches its guild supporter tab only when
        // mercenaries are locked or a friend is usable. Init locks the mercenary tab for this
        // mode.
        if (!f.friendUsable) return eListTabType::Mercenary;
        break;
    }
  }
  if (f.mode == eBattleMode::RaidGuildCrackBoss) return eListTabType::GuildFriend;
  if (f.mode == eBattleMode::GuildRaidBoss2) return eListTabType::GuildSupporter;
  return f.selectionIsMercenary ? eListTabType::Mercenary : eListTabType::Friend;
}

// Turns the selection into the supporter data of a start. True with an empty supporter means a
// start without one. False means that the gold is not enough: the purchase popup has been opened,
// supporter stays empty and the caller must not start.
bool UIPageSupportSupporterList::CheckSupport(eBattleMode mode,
                                              const std::optional<SupporterRecord>& selection,
                                              int32_t guild_use_gold,
                                              std::optional<CS_SupportSelectData>& supporter) {
  supporter.reset();
  if (!selection) return true;
  CS_SupportSelectData record;
  // Stays 0 for friends, guild friends and GM cards, which cost nothing and skip the gold check
  // below.
  int32_t price = 0;
  ePointMixDisableContents content = ePointMixDisableContents::None;
  eGameBuffType modeBuff = eGameBuffType::None;
  if (const auto* f = std::get_if<CS_SupportFriendCardData>(&*selection)) {
    record.supporter_type = eSUPPORTER_TYPE::Friend;
    record.supporter_idx = f->friend_idx;
  } else if (std::holds_alternative<CS_SupportGMCardData>(*selection)) {
    record.supporter_type = eSUPPORTER_TYPE::GM;
  } else if (const auto* g = std::get_if<CS_SupportGuildFriendCardData>(&*selection)) {
    record.supporter_type = eSUPPORTER_TYPE::GuildFriend;
    record.supporter_idx = g->guild_friend_idx;
  } else if (const auto* m = std::get_if<CS_SupportMercenaryCardData>(&*selection)) {
    record.supporter_type = eSUPPORTER_TYPE::Mercenary;
    record.supporter_idx = m->mercenary_idx;
    price = m->price_gold;
    // The mode decides which discount joins the general one and which content the gold check is
    // made for. In other modes a mercenary still has its price, with the general discount only.
    switch (mode) {
      case eBattleMode::WorldDungeon:
      case eBattleMode::HeavenialDungeon:
        content = ePointMixDisableContents::WorldDungeonEnter;
        modeBuff = eGameBuffType::WorldDungeonMercenaryDiscount;
        break;
      case eBattleMode::EventDungeon:
        content = ePointMixDisableContents::EventDungeonEnter;
        modeBuff = eGameBuffType::EventDungeonMercenaryDiscount;
        break;
      case eBattleMode::SoulTower2:
        content = ePointMixDisableContents::SoultowerEnter;
        modeBuff = eGameBuffType::SoulTower2MercenaryDiscount;
        break;
      default:
        break;
    }
  } else if (const auto* s = std::get_if<CS_GuildSupportShortCardData>(&*selection)) {
    record.supporter_type = eSUPPORTER_TYPE::Guild;
    record.supporter_idx = s->account_idx;
    record.param_1 = s->supporter_idn;
    // The record is not asked for a price here: the caller passes in the gold worked out for this
    // raid.
    price = guild_use_gold;
    content = ePointMixDisableContents::RaidEnter;
  }
  if (price > 0) {
    std::vector<eGameBuffType> buffs{eGameBuffType::AllMercenaryDiscount};
    if (modeBuff != eGameBuffType::None) buffs.push_back(modeBuff);
    // The check uses the price after the discounts, so a player who can pay only the reduced price
    // is not turned away.
    const int32_t cost = PlayerGameBuffData::Instance().CalcBuffValueMulti(price, true, buffs);
    if (!PlayerData::Instance().IsEnoughPoint(ePOINT_TYPE::Gold, cost, content)) {
      PlayerUiPort::Get().OpenPurchaseGold({});
      return false;
    }
  }
  // Handed over only after the gold check, so a refused start leaves no supporter behind.
  supporter = record;
  return true;
}
