/*
 * Runs the arena page from setup to the hand-over into battle. Opening it requests the arena info,
 * and InfoSequence then adds the fitting panels, presents popups and rewards, and arms the
 * season-end check. A start button passes the deck, opening-time and AP checks before
 * OnBeginSearch starts polling for an opponent; a match leads to the content server and its enter
 * request. LateUpdate drives the clocks and the time-out. mSearching, mSearchCancelWait and
 * mEnterBattleProcessing mark the stage of a search, and mSearchSerial lets leftovers of an
 * earlier one notice that they are stale.
 */
#include "screens/pvp/PAGE_Arena.h"

#include <algorithm>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/GameCalculator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/ContentEntry.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNetwork.h"
#include "player/SaveData.h"
#include "screens/pvp/Dialogue_Arena.h"
#include "screens/pvp/EntrySteps.h"
#include "screens/pvp/PvpScreensPort.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/SearchOverlay.h"
#include "screens/results/POPUP_ArenaLeagueUpdate.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/SoundPort.h"
#include "ui/UIGameBuffTip.h"

namespace {

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Toast;
using pvp_shell::Unlock;

bool HasOption(const CS_ArenaPlayerInfo& info, eArenaPlayerOptionFlag flag) {
  return HasAnyFlag(info.option_flags, flag);
}

// The card ids of the last selected saved arena deck (none without one).
std::vector<int32_t> SelectedDeckCards() {
  const SaveUserData::SaveDeckData* deck = SaveData::Instance().GetArenaSelected();
  // Returns a copy in slot order, with empty slots still present as idn 0.
  return deck != nullptr ? deck->card_idns : std::vector<int32_t>{};
}

// Gives the first entry of the AP price list, or null when the config or list is missing or the
// list is empty. The pointer leads into PlayerData's config, so callers copy what they need before
// waiting on a popup.
const CS_PointChargePriceData* FirstAPPrice() {
  const CS_PointChargeConfig* config =
      PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::AP);
  if (config == nullptr || !config->charge_price_list || config->charge_price_list->empty())
    return nullptr;
  return &config->charge_price_list->front();
}

void SetEventProgressNotification(bool on) {
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledUEventProgressNotification(on);
}

}  // namespace

PAGE_Arena::CArena2Memory& PAGE_Arena::ArenaMemory() {
  // A function-local static outlives the page objects, so unshown rewards and the card to reopen
  // are still there when the page is built again.
  static CArena2Memory memory;
  return memory;
}

PAGE_Arena* PAGE_Arena::Current() {
  GameMain* main = GameMain::Instance();
  // Null both when there is no GameMain and when another kind of page is current, so callers need
  // a single test.
  return main != nullptr ? dynamic_cast<PAGE_Arena*>(main->CurrentPage()) : nullptr;
}

float PAGE_Arena::SearchBar(float searched, float timeout) {
  // Written as a negated comparison so that a NaN time-out is caught along with zero and negative
  // ones; these give a full bar instead of a bad division. Otherwise 15 of 60 seconds gives 0.25,
  // and 70 of 60 is held at 1.
  if (!(timeout > 0)) return 1.0f;
  return std::clamp(searched / timeout, 0.0f, 1.0f);
}

float PAGE_Arena::SearchProgress() const {
  // While the battle is being entered the entry clock is used. It starts from the search time, so
  // the progress does not fall back when a match is found.
  return SearchBar(mEnterBattleTimeEnabled ? mEnterTime : mSearchTime, mSearchTimeout);
}

// For scripted opponents the nickname is the tail of a string-table key: "Bot1" is looked up as
// "DialogueGuide_Bot1" in the guide battle and "PAGE_Arena_Bot1" in a promotion battle. The guide
// wins if both are set, and other names are returned unchanged.
std::string PAGE_Arena::EnemyNickname(const std::string& nickname, bool guide, bool promotion) {
  if (guide) return GlobalData::GetLocalizeText("DialogueGuide_" + nickname);
  if (promotion) return GlobalData::GetLocalizeText("PAGE_Arena_" + nickname);
  return nickname;
}

void PAGE_Arena::RaiseEvent(std::string_view name) {
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CustomEvent(name, this);
}

// ---- life cycle
// ----------------------------------------------------------------------------------

engine::Task PAGE_Arena::PostInit() {
  // What depends on the player's arena record starts blank or hidden here, since the record is
  // only requested in Begin. Refresh and InfoSequence bring it into view.
  m_LeagueIcon->SetAlpha(0.0f);
  m_CurrentLeagueText->set_text("");
  m_PromotionProgress->SetShow(false);
  m_TierInfo->SetShow(false);
  m_Mission->SetShow(false);
  mUsingArenaElementList.clear();
  // These three panels are used in every state of the arena. The promotion, tier and mission
  // panels join the list in InfoSequence, once the record shows which of them apply. The casts
  // give the list one element type.
  for (UIPageArenaElement* element : {static_cast<UIPageArenaElement*>(m_RankerScroll.get()),
                                      static_cast<UIPageArenaElement*>(m_Information.get()),
                                      static_cast<UIPageArenaElement*>(m_Deck.get())}) {
    element->Init(*this);
    mUsingArenaElementList.emplace_back(element);
  }
  m_OtherUserInfo->Init(0, 20);
  m_Setting->Init();
  m_SearchBlock->set_alpha(m_SearchBlockAlpha);
  // The block keeps its own alpha and is hidden through m_SearchPanel, so its collider has to be
  // switched separately: off here, on when a search begins.
  if (auto* collider = m_SearchBlock->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(false);
  m_SearchPanel->set_alpha(0.0f);
  m_SearchFrame->set_alpha(0.0f);
  mSearchCancelWait = false;
  mSearching = false;
  mEnterBattleProcessing = false;
  mEnterBattleTimeEnabled = false;
  mCurrentSelectedLeague = eARENA_LEAGUE_TYPE::None;
  mCurrentSelectedTier = eARENA_LEAGUE_TIER::None;
  mCurrentSelectedDivision = 0;
  m_BatchingTag->set_alpha(0.0f);
  m_BigStartBattleBtn.SetShow(false);
  m_SmallStartBattleBtn.SetShow(false);
  m_StartPromotionBtn.SetShow(false);
  mCurrentStartBattleButton = nullptr;
  const auto& config = PlayerArenaData::Instance().ArenaConfig();
  // The settings button appears only if a config is present and it allows at least one match
  // option.
  if (engine::GameObject* setting = m_SettingBtn.get()) {
    setting->SetActive(config && config->match_option_flag != eArenaPlayerOptionFlag::None);
  }
  // The bound listeners are kept as members because UnInit has to remove these same objects.
  mSearchListener = NetworkHandler::Bind(this, &PAGE_Arena::G2C_ArenaSearchEnemyAckHandler);
  mCancelListener = NetworkHandler::Bind(this, &PAGE_Arena::G2C_ArenaSearchCancelAckHandler);
  mEnterListener = NetworkHandler::Bind(this, &PAGE_Arena::CS2C_ArenaEnterAckHandler);
  mDemoteListener = NetworkHandler::Bind(this, &PAGE_Arena::G2C_ArenaLeagueDemoteNotifyHandler);
  NetworkHandler& handlers = NetworkHandler::Instance();
  handlers.Add_G2C_Handler(mSearchListener, false);
  handlers.Add_G2C_Handler(mCancelListener, false);
  handlers.Add_CS2C_Handler(mEnterListener, false);
  handlers.Add_G2C_Handler(mDemoteListener, false);
  mCheckSeasonClose = false;
  co_await engine::NextFrame{};
}

void PAGE_Arena::Begin() {
  PageBase::Begin();
  for (auto& element : mUsingArenaElementList) {
    if (element) element->Begin();
  }
  DialogueManager* dialogue = DialogueManager::Find();
  const bool tutorial = dialogue != nullptr && dialogue->CheckAllDialogue();
  GameMain* main = GameMain::Instance();
  // The card detail is reopened only on a return to the arena. Arriving from the main page, or
  // with a dialogue to run, clears the remembered card first, so the test below finds 0.
  if (tutorial || (main != nullptr && main->IsFromPageMain))
    ArenaMemory().OpenPopupCardDetailIDN = 0;
  if (ArenaMemory().OpenPopupCardDetailIDN > 0)
    m_Deck->OnCardClick(ArenaMemory().OpenPopupCardDetailIDN, false);
  // Must be set before the request: the answer's handler reads it to refresh the information panel
  // once per opening, then clears it.
  mFromBegin = true;
  RequestArenaInfo();
}

void PAGE_Arena::UnInit() {
  m_OtherUserInfo->UnInit();
  for (auto& element : mUsingArenaElementList) {
    if (element) element->UnInit();
  }
  m_Setting->UnInit();
  ContentEntry::Finish(ContentEntry::Content::Arena);
  // Mirrors the registrations in PostInit. A listener left behind would stay registered for a page
  // that is gone.
  NetworkHandler& handlers = NetworkHandler::Instance();
  handlers.Remove_G2C_Handler(mSearchListener);
  handlers.Remove_G2C_Handler(mCancelListener);
  handlers.Remove_CS2C_Handler(mEnterListener);
  handlers.Remove_G2C_Handler(mDemoteListener);
  PageBase::UnInit();
}

bool PAGE_Arena::HandleBackKeyClicked() {
  // The key is consumed only when there is a search to cancel and no cancel is pending. Otherwise
  // false leaves the key to the caller.
  if (mSearching && !mSearchCancelWait) {
    OnSearchingCancelClicked();
    return true;
  }
  return false;
}

void PAGE_Arena::OnApplicationPause(bool paused) {
  PageBase::OnApplicationPause(paused);
  // Going to the background counts as the player's own cancel, not a time-out. Without a running
  // search the call does nothing.
  if (paused) CancelSearching(false);
}

// ---- refresh
// -------------------------------------------------------------------------------------

void PAGE_Arena::Refresh() {
  for (auto& element : mUsingArenaElementList) {
    if (element) element->Refresh();
  }
  m_LeagueIcon->SetAlpha(1.0f);
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& info = arena.ArenaPlayerInfo();
  if (info) {
    const bool master = info->league == eARENA_LEAGUE_TYPE::Master;
    m_LegueRibbonMaster->set_alpha(master ? 1.0f : 0.0f);
    m_LegueRibbonRookie->set_alpha(master ? 0.0f : 1.0f);
    m_LeagueIcon->SetupArenaTierDivision(info->tier, info->division, m_DivisionIcon.get());
    m_CurrentLeagueText->set_text(PlayerArenaData::GetArenaTierName(info->tier, info->division));
  } else {
    m_LegueRibbonMaster->set_alpha(0.0f);
    m_LegueRibbonRookie->set_alpha(1.0f);
    m_LeagueIcon->SetupArenaTierDivision(eARENA_LEAGUE_TIER::Rookie, 5, m_DivisionIcon.get());
    m_CurrentLeagueText->set_text(PlayerArenaData::GetArenaTierName(eARENA_LEAGUE_TIER::Rookie, 5));
  }
  if (UITable* table = m_LeagueTierTable.get()) table->Reposition();
  // The start button is chosen once per page.
  if (mCurrentStartBattleButton == nullptr) {
    if (arena.PromotionProcessData()) {
      mCurrentStartBattleButton = &m_SmallStartBattleBtn;
      m_StartPromotionBtn.SetShow(true);
    } else {
      mCurrentStartBattleButton = &m_BigStartBattleBtn;
      m_StartPromotionBtn.SetShow(false);
    }
    mCurrentStartBattleButton->SetShow(true);
  }
  // The battle count and entry cost below come from the record, so without one the refresh ends
  // here.
  if (!info) {
    m_BatchingTag->set_alpha(0.0f);
    return;
  }
  // The tag marks a player who has not finished the first BatchCount battles. With a count of 10,
  // six wins and three defeats make 9 and show it; the tenth battle hides it. A count of 0 keeps
  // it hidden.
  const int32_t battles = info->victory_count + info->defeat_count;
  m_BatchingTag->set_alpha(arena.BatchCount > 0 && battles < arena.BatchCount ? m_BatchingTagAlpha
                                                                              : 0.0f);
  StartBattleButton& button = *mCurrentStartBattleButton;
  button.m_BattleTryCount->set_text(
      GlobalData::GetLocalizeText("PAGE_Arena_StartBattleCount", info->use_point));
  if (UITable* table = button.m_BattleTryTable.get()) table->Reposition();
  // Static because its address is passed on, so the pointer stays valid after this call returns.
  static const std::vector<eGameBuffType> kFreeEntrance{eGameBuffType::ArenaFreeEntrance};
  UIGameBuffTip::CheckGameBuffTip(button.m_BattleTryCount.get(), info->use_point, false,
                                  &kFreeEntrance);
}

// ---- buttons and panels
// --------------------------------------------------------------------------

void PAGE_Arena::OnArenaSettingClick() {
  Sound("UI_Button_A");
  m_Setting->SetShow(true);
}

void PAGE_Arena::ToolTip(const std::string& nickname, int32_t level,
                         const std::vector<CS_CardBaseShortData>& cards, UIWidget& widget,
                         bool show) {
  if (!show) {
    m_OtherUserInfo->SetShow(false);
    return;
  }
  m_OtherUserInfo->Setup(widget, nickname, level, cards);
  m_OtherUserInfo->SetShow(true);
}

void PAGE_Arena::OnSelectTierAndDivision(eARENA_LEAGUE_TIER tier, uint8_t division) {
  // The selection is stored before the first ranking page is requested. Refresh then runs at once,
  // without waiting for that page.
  mCurrentSelectedTier = tier;
  mCurrentSelectedDivision = division;
  m_RankerScroll->RequestRankerPage(tier, division, 1, false);
  Refresh();
}

// Builds a line such as "A > B > C" from the league's config. Rookie lists the divisions of its
// first tier, Master lists its tiers, and any other league or a missing config gives an empty
// string.
std::string PAGE_Arena::CurrentTierTooltipText(eARENA_LEAGUE_TYPE league) {
  const CS_ArenaLeagueConfig* config = PlayerArenaData::Instance().GetArenaLeagueConfig(league);
  if (config == nullptr) return {};
  std::string text;
  const auto add = [&](const std::string& name) {
    // The separator goes in front of each name but the first, so the text neither begins nor ends
    // with one.
    if (!text.empty()) text += " > ";
    text += name;
  };
  if (league == eARENA_LEAGUE_TYPE::Rookie) {
    if (config->tier_list.empty()) return {};
    const CS_ArenaTierConfig& first = config->tier_list.front();
    for (const CS_ArenaDivisionConfig& division : first.division_list)
      add(PlayerArenaData::GetArenaTierName(first.tier, division.division));
  } else if (league == eARENA_LEAGUE_TYPE::Master) {
    for (const CS_ArenaTierConfig& tier : config->tier_list)
      add(PlayerArenaData::GetArenaTierName(tier.tier));
  }
  return text;
}

void PAGE_Arena::OnRoundRewardClickCallback() {
  m_Information->OnRoundRewardClick();
}

void PAGE_Arena::SeasonClosed(std::function<void()> closed) {
  m_RankerScroll->SetEmpty();
  m_Information->SetEmpty();
  // A round's end names the round even within a finished season.
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const bool season =
      arena.HasFlag(eArenaFlag::SeasonFinished) && !arena.HasFlag(eArenaFlag::RoundFinished);
  engine::Ref<PAGE_Arena> self(this);
  PvpScreensPort::Get().OpenSeasonFinish(
      season ? PvpScreensPort::eSeasonFinishType::ArenaSeason
             : PvpScreensPort::eSeasonFinishType::ArenaRound,
      [self] {
        if (self) self->OnRoundRewardClickCallback();
      },
      [closed = std::move(closed)](int, const ValueArray&) {
        // The caller's callback runs before the page is left, because InfoSequence waits for the
        // flag it sets. It does not depend on the page still being alive.
        if (closed) closed();
        pvp_shell::GotoBackPage();
      });
}

// ---- entry checks
// --------------------------------------------------------------------------------

void PAGE_Arena::OnStartBattleClick() {
  Sound("UI_Button_B");
  StartBattle(false);
}

void PAGE_Arena::OnStartPromotionBattleClick() {
  Sound("UI_Button_B");
  const auto& target = PlayerArenaData::Instance().PromotionProcessData();
  if (!target) return;
  const std::string league =
      GlobalData::GetLocalizeText("COMMON_ArenaLeague_" + ToName(target->target_league));
  engine::Ref<PAGE_Arena> self(this);
  // Tier and division are copied, since the promotion data is only held by reference and may be
  // replaced while the popup is open.
  const eARENA_LEAGUE_TIER tier = target->target_tier;
  const uint8_t division = target->target_division;
  POPUP_Message::OpenNoYesPopup(
      GlobalData::GetLocalizeText("PAGE_Arena_PromoteLeagueMessage", league),
      [self, tier, division](int button, const ValueArray&) {
        if (!self || button != 1) return;
        // The rank is compared again after the confirmation because it can change while the popup
        // waits. Only a result of -1 starts the battle; otherwise the click ends quietly.
        if (PlayerArenaData::Instance().IsMyTierAndDivisionUpperAndSameThen(tier, division) == -1)
          self->StartBattle(true);
      });
}

void PAGE_Arena::StartBattle(bool promotion) {
  // Set before the chain of checks because later steps read it: APCheck skips the cost,
  // OnBeginSearch picks the charge type and SearchPoll picks the search type.
  mIsPromotionBattle = promotion;
  DeckCheck();
}

void PAGE_Arena::DeckCheck() {
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (!arena.ArenaPlayerInfo()) return;
  const SaveUserData::SaveDeckData* deck =
      SaveData::Instance().GetArenaDeck(m_Deck->SelectedDeck());
  if (deck == nullptr || deck->IsEmpty()) {
    Toast("PAGE_Arena_DeckIsEmpty");
    return;
  }
  // Empty slots hold idn 0 and are not counted. A deck {11, 0, 12} counts as 2, so with a maximum
  // of 3 the player is asked whether to go on with an incomplete deck.
  const size_t cards = static_cast<size_t>(std::count_if(
      deck->card_idns.begin(), deck->card_idns.end(), [](int32_t idn) { return idn != 0; }));
  // Without a config the maximum is 0, so any deck that is not empty goes on without the warning.
  const size_t max = arena.ArenaConfig() ? arena.ArenaConfig()->deck_card_max : 0;
  if (cards >= max) {
    OpenTimeCheck();
    return;
  }
  engine::Ref<PAGE_Arena> self(this);
  POPUP_Message::OpenCancelOkPopup("PAGE_Arena_Warning", [self](int button, const ValueArray&) {
    if (self && button == 1) self->OpenTimeCheck();
  });
}

void PAGE_Arena::OpenTimeCheck() {
  // The forced tutorial's battle needs no opening time.
  if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena)) {
    // A successful answer is made up locally and sent down the normal path, so the tutorial shares
    // the later steps without a round trip to the server.
    G2C_ArenaOpenTimeCheckAck open;
    open.result = eArenaOpenResult::Success;
    OnOpenTimeAnswer(open);
    return;
  }
  // Input is locked before sending. The lock is released in the answer, even if the page has gone
  // by then, or below when the request could not be sent.
  Lock();
  engine::Ref<PAGE_Arena> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaOpenTimeCheck, G2C_ArenaOpenTimeCheckAck>(
          C2G_ArenaOpenTimeCheck{}, [self](const G2C_ArenaOpenTimeCheckAck& ack) {
            Unlock();
            if (self) self->OnOpenTimeAnswer(ack);
          })) {
    Unlock();
  }
}

void PAGE_Arena::OnOpenTimeAnswer(const G2C_ArenaOpenTimeCheckAck& ack) {
  if (ack.result == eArenaOpenResult::SeasonClosed) {
    // The season check is disarmed first so that LateUpdate does not send a second info request.
    // The fresh info then leads InfoSequence to the season-end screen.
    mCheckSeasonClose = false;
    RequestArenaInfo();
    return;
  }
  // The server's text is shown as it came and stops the start. An empty message lets the checks go
  // on.
  if (!ack.check_message.empty()) {
    POPUP_Message::OpenPopup(ack.check_message, nullptr);
    return;
  }
  APCheck();
}

void PAGE_Arena::APCheck() {
  PlayerData& player = PlayerData::Instance();
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  const int32_t cost = info ? info->use_point : 0;
  // A promotion battle, the free-entrance buff or enough AP goes straight to the search. Passing 1
  // stands for a confirmed popup, the only value OnBeginSearch accepts.
  if (mIsPromotionBattle ||
      PlayerGameBuffData::Instance().HasBuff(eGameBuffType::ArenaFreeEntrance) ||
      player.IsEnoughPoint(ePOINT_TYPE::AP, cost, ePointMixDisableContents::ArenaEnter)) {
    OnBeginSearch(1);
    return;
  }
  const CS_PointChargePriceData* price = FirstAPPrice();
  if (price == nullptr) {
    Toast("PAGE_Arena_NotEnoughAP");
    return;
  }
  int32_t amount = price->price;
  // The raised price applies once the daily count is above 1. A count of 1 keeps the base price,
  // while a count of 3 asks ChargePlusPrice for the amount at 3.
  if (price->charge_plus_list &&
      player.GetDailyCountCheckCount(price->charge_plus_dailt_count_checktype,
                                     TolvTime::REAL_TIME()) > 1) {
    amount = price->ChargePlusPrice(player.GetDailyCountCheckCount(
        price->charge_plus_dailt_count_checktype, TolvTime::REAL_TIME()));
  }
  // This reward record only tells the popup which currency and amount to display; nothing is
  // granted through it.
  CS_RewardData shown;
  shown.reward_type = GameCalculator::Point2Reward(price->point_type);
  shown.reward_value = 0;
  shown.reward_count = amount;
  // Copied for the callbacks, which run after this function has returned and should not rely on
  // the config pointer.
  const ePOINT_TYPE pay = price->point_type;
  engine::Ref<PAGE_Arena> self(this);
  POPUP_Message::OpenNoYesPopup("PAGE_Arena_NotEnoughAPConfirm", &shown,
                                [self, pay, amount](int button, const ValueArray&) {
                                  if (!self || button != 1) return;
                                  PlayerData::Instance().CheckEnoughPoint(
                                      pay, amount,
                                      [self](int answer) {
                                        if (self) self->OnBeginSearch(answer);
                                      },
                                      ePointMixDisableContents::BlueGemPurchase);
                                });
}

// ---- the search
// ----------------------------------------------------------------------------------

void PAGE_Arena::OnBeginSearch(int button) {
  // Accepts only a confirmation, and only while no search is running or waiting for its cancel, so
  // a late popup answer cannot start a second one.
  if (button != 1 || mSearching || mSearchCancelWait) return;
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  // A normal search needs a price entry even if the player has enough AP, because its point type
  // goes out with each search request. A promotion battle sends None.
  if (!mIsPromotionBattle) {
    const CS_PointChargePriceData* price = FirstAPPrice();
    if (price == nullptr) {
      Toast("PAGE_Arena_NotEnoughAP");
      return;
    }
    mChargePriceType = price->point_type;
  } else {
    mChargePriceType = ePOINT_TYPE::None;
  }
  mEnterBattleProcessing = false;
  mEnterBattleTimeEnabled = false;
  mSearchCancelWait = false;
  mTimeoutCancelSent = false;
  mSearching = true;
  mSearchTime = 0;
  mEnterTime = 0;
  // Both limits come from the player's record. Without one they are 0: the bar reads full, and
  // LateUpdate's time-out test passes on its first run.
  mSearchTimeout = info ? static_cast<float>(info->searching_timeout_seconds) : 0.0f;
  mSearchRetryTime = info ? static_cast<float>(info->searching_retry_seconds) : 0.0f;
  m_SearchText->set_text(GlobalData::GetLocalizeText("PAGE_Arena_SearchingEnemy"));
  m_SearchBlock->SetDimensions(m_RootWidget->width(), m_RootWidget->height());
  if (auto* collider = m_SearchBlock->gameObject().GetComponent<engine::BoxCollider>()) {
    // Has to follow SetDimensions, so that the collider takes the block's new size before it is
    // enabled.
    m_SearchBlock->ResizeCollider();
    collider->set_enabled(true);
  }
  m_SearchPanel->set_alpha(1.0f);
  // Set to 0 first so that the fade starts from invisible, whatever alpha the last search left.
  m_SearchFrame->set_alpha(0.0f);
  FadeSearchFrame(1.0f);
  m_SearchProgress->set_value(0.0f);
  // Retires the poll loop and closing check of an earlier search, which compare their own serial
  // with this one. It must change before the new SearchPoll starts, since the loop copies it.
  ++mSearchSerial;
  RaiseEvent("OnBeginSearch");
  // The forced tutorial does not poll; its request is sent by OnStartTutorialBattle.
  if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena))
    StartTask(SearchPoll(), "SearchPoll");
}

void PAGE_Arena::FadeSearchFrame(float alpha) {
  TweenAlpha::Begin(m_SearchFrame->gameObject(), 0.1f, alpha);
}

void PAGE_Arena::SendSearch(eArenaSearchType type, int32_t step, bool wait, ePOINT_TYPE charge) {
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  C2G_ArenaSearchEnemy request;
  request.search_type = type;
  request.step = step;
  request.wait = wait;
  // Buff, deck and options are read anew for each request, so a change during a long search
  // reaches the server with the next step.
  request.gamebuff_free = PlayerGameBuffData::Instance().HasBuff(eGameBuffType::ArenaFreeEntrance);
  request.card_list = SelectedDeckCards();
  request.charge_price_type = charge;
  request.use_auto_first_skill = SaveData::Instance().IsAutoFirstSkillBattle(eBattleMode::Arena);
  request.option_flags = info ? info->option_flags : eArenaPlayerOptionFlag::None;
  // Counts only the requests that were actually sent.
  if (PlayerNetwork::Send(request)) ++mSearchRequestsSent;
}

engine::Task PAGE_Arena::SearchPoll() {
  const uint64_t serial = mSearchSerial;
  int32_t step = 1;
  bool first = true;
  // Starting at the full retry time makes the first request go out at once. With a retry of 5
  // seconds, a first frame of 0.02 gives 5.02, which is over 5, so step 1 is sent with wait set.
  // Steps 2, 3 and so on follow about 5 seconds apart without it.
  float elapsed = mSearchRetryTime;
  SetEventProgressNotification(false);
  engine::Ref<PAGE_Arena> self(this);
  // Checked again after each frame. The serial matters when one search ends and another starts
  // within a frame: mSearching is true again, but the old loop must still stop.
  while (self && self->mSearching && serial == self->mSearchSerial) {
    elapsed += engine::Time::unscaledDeltaTime();
    if (elapsed > self->mSearchRetryTime) {
      self->SendSearch(
          self->mIsPromotionBattle ? eArenaSearchType::PromotionBattle : eArenaSearchType::Normal,
          step, first, self->mChargePriceType);
      elapsed = 0;
      first = false;
      ++step;
    }
    co_await engine::NextFrame{};
  }
}

void PAGE_Arena::OnStartTutorialBattle() {
  // One request at step 1 with no charge type, as the guide battle has no poll loop to repeat it.
  SendSearch(eArenaSearchType::GuideBattle, 1, false, ePOINT_TYPE::None);
}

void PAGE_Arena::OnSearchingCancelClicked() {
  Sound("UI_Button_A");
  CancelSearching(false);
}

void PAGE_Arena::CancelSearching(bool timeout) {
  // Nothing is sent without a search, while an earlier cancel is unanswered, or once a match is
  // being entered.
  if (!mSearching || mSearchCancelWait || mEnterBattleProcessing) return;
  mLastCancelTimeout = timeout;
  // The time-out cancels once: a search the server keeps after it goes on until a match or the
  // player's cancel.
  if (timeout) mTimeoutCancelSent = true;
  RaiseEvent("CancelSearching");
  const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
  // The toast is limited to players who excluded AI opponents.
  if (timeout && info && HasOption(*info, eArenaPlayerOptionFlag::NotMatchAI))
    Toast("PAGE_Arena_NoBattleUser");
  // mSearching stays set until the server answers, because a match can still arrive first and its
  // handler drops answers that come with no search running.
  mSearchCancelWait = true;
  C2G_ArenaSearchCancel request;
  request.is_timeout = timeout;
  PlayerNetwork::Send(request);
}

void PAGE_Arena::G2C_ArenaSearchCancelAckHandler(const G2C_ArenaSearchCancelAck& ack) {
  // Also the server's own end of a search, awaited or not. A match that won the race with the
  // cancel keeps its entry (and its input lock).
  if (mEnterBattleProcessing) return;
  mSearchCancelWait = false;
  Unlock();
  // If the cancel was refused, the search goes on. The wait flag is already cleared, so the player
  // can try again.
  if (ack.cancel_complete) {
    EndSearching("PAGE_Arena_SearchingCancel", false);
  } else {
    Toast("PAGE_Arena_SearchingCancelFailed");
  }
}

void PAGE_Arena::EndSearching(std::string_view text_key, bool immediate) {
  mSearchCancelWait = false;
  mSearching = false;
  // Leaving the search also leaves the entry: a page still "entering" would refuse every friend
  // battle request until the next search.
  mEnterBattleProcessing = false;
  mEnterBattleTimeEnabled = false;
  // Raised before it is copied below, so the closing check carries the new value and the old poll
  // loop no longer matches.
  ++mSearchSerial;
  m_SearchText->set_text(text_key.empty() ? std::string() : GlobalData::GetLocalizeText(text_key));
  SetEventProgressNotification(AutoEanbleUEventProgressNotification());
  engine::Ref<PAGE_Arena> self(this);
  const uint64_t serial = mSearchSerial;
  // The check holds only while the page lives and no newer search has begun, so a slow fade does
  // not have to hide the overlay of the next search.
  pvp_search::Close(*m_SearchFrame, *m_SearchBlock, *m_SearchPanel, immediate, [self, serial] {
    return self && self->mSearchSerial == serial && !self->mSearching;
  });
}

void PAGE_Arena::G2C_ArenaSearchEnemyAckHandler(const G2C_ArenaSearchEnemyAck& ack) {
  // Polling can leave answers on their way after a search has ended; they are dropped here.
  if (!mSearching) return;
  if (ack.search_result != eArenaSearchEnemyAckResult::Success) {
    Unlock();
    // The overlay goes at once and without text, because the toast below gives the reason. Results
    // with no case of their own end the search silently.
    EndSearching("", true);
    switch (ack.search_result) {
      case eArenaSearchEnemyAckResult::NotSeason:
        Toast("PAGE_Arena_SearchResult_NotSeason");
        break;
      case eArenaSearchEnemyAckResult::GameBuffInvalid:
        Toast("PAGE_Arena_CannotFreeEntranceEvent");
        // The server no longer accepts the free entrance, so the local buff is removed too.
        // Otherwise the next attempt would skip the AP check and claim it again.
        PlayerGameBuffData::Instance().RemoveBuff(eGameBuffType::ArenaFreeEntrance);
        break;
      case eArenaSearchEnemyAckResult::PromotionBattleNotSeason:
        Toast("PAGE_Arena_ArenaConnectFailed");
        break;
      default:
        break;
    }
    return;
  }
  // A match overrides a pending cancel. The flags move from searching to entering together, so the
  // late cancel answer finds mEnterBattleProcessing set and leaves the entry alone.
  mSearchCancelWait = false;
  mSearching = false;
  mEnterBattleProcessing = true;
  mEnterBattleTimeEnabled = true;
  // The entry clock takes over from the search clock, so the bar moves on from where it was.
  mEnterTime = mSearchTime;
  ++mSearchSerial;
  Lock();
  engine::Ref<PAGE_Arena> self(this);
  // There are three ways on: a verified connection continues in OnReconnected, a failed connect
  // closes the overlay with a text, and a lost connection closes it at once before its message
  // appears.
  ContentEntry::Connect(
      ContentEntry::Content::Arena, ack.arena_host_name, ContentEntry::WirePort(ack.arena_port),
      ack.arena_key,
      pvp_entry::Steps(
          self, &PAGE_Arena::OnReconnected,
          [](PAGE_Arena& page) { page.EndSearching("PAGE_Arena_ArenaConnectFailed", false); },
          [](PAGE_Arena& page) { page.EndSearching("", true); },
          {"PAGE_Arena_ArenaServerDisconnected", "PAGE_Arena_ArenaWaitEnemyDisconnectAlarm"},
          pvp_entry::EndLost::BeforeMessage));
}

void PAGE_Arena::OnReconnected() {
  // Stops the entry clock in LateUpdate, which would otherwise overwrite the full bar set on the
  // next line.
  mEnterBattleTimeEnabled = false;
  m_SearchProgress->set_value(1.0f);
  m_SearchText->set_text(GlobalData::GetLocalizeText("PAGE_Arena_ArenaWaitEnemyConnect"));
  C2CS_ArenaEnter request;
  request.arena_key = PlayerArenaData::Instance().BattleKey;
  request.player_idx = PlayerData::Instance().AccountPlayerIdx();
  Lock();
  // If the enter request cannot be sent no answer will come to release the lock, so the lock, the
  // connection and the search are all ended here.
  if (!PlayerContentNetwork::SendArena(request)) {
    Unlock();
    ContentEntry::Finish(ContentEntry::Content::Arena);
    EndSearching("PAGE_Arena_ArenaConnectFailed", false);
  }
}

void PAGE_Arena::CS2C_ArenaEnterAckHandler(const CS2C_ArenaEnterAck& ack) {
  Unlock();
  // An answer without an opponent means there is no battle; it is shown to the player as a
  // cancelled search.
  if (!ack.arena_enemy) {
    ContentEntry::Finish(ContentEntry::Content::Arena);
    EndSearching("PAGE_Arena_SearchingCancel", false);
    return;
  }
  // The answer is const, so the readable opponent name is written into a copy, which must happen
  // before BattleData takes it over.
  CS2C_ArenaEnterAck named = ack;
  named.arena_enemy->user_nickname =
      EnemyNickname(ack.arena_enemy->user_nickname,
                    PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena),
                    ack.is_promotion_battle);
  if (!BattleData::Instance().SetupBattleArena(named)) {
    ContentEntry::Finish(ContentEntry::Content::Arena);
    EndSearching("PAGE_Arena_ArenaConnectFailed", false);
    return;
  }
  // Reached only with an opponent and a battle that was set up. The search state is left as it is,
  // so the page still counts as entering.
  ContentEntry::EnterBattle(ContentEntry::Content::Arena, ack.random_seed,
                            ack.sync_time_per_seconds, static_cast<float>(ack.pause_timeout_sec));
}

// ---- arena info
// ----------------------------------------------------------------------------------

void PAGE_Arena::RequestArenaInfo() {
  Lock();
  C2G_ArenaInfoGet request;
  request.request_flags = PlayerArenaData::Instance().GetArenaRequestFlag();
  engine::Ref<PAGE_Arena> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaInfoGet, G2C_ArenaInfoGetAck>(
          request, [self](const G2C_ArenaInfoGetAck& ack) {
            // A living page releases the lock in its handler. If the page is gone, the callback
            // has to do it, or input would stay locked.
            if (self) {
              self->G2C_ArenaInfoGetAckHandler(ack);
            } else {
              Unlock();
            }
          })) {
    Unlock();
  }
}

void PAGE_Arena::G2C_ArenaInfoGetAckHandler(const G2C_ArenaInfoGetAck& ack) {
  Unlock();
  if (mFromBegin) m_Information->RefreshFromInfoget();
  mAutoDemoteNotifyText.clear();
  const bool promote = HasAnyFlag(ack.flags, eArenaFlag::AutoPromoteNotify);
  // Promotion wins if both flags are set.
  if (promote || HasAnyFlag(ack.flags, eArenaFlag::AutoDemoteNotify)) {
    const auto& model = PlayerArenaData::Instance().ArenaPlayerInfo();
    // The record in the answer is preferred, with the stored one as fallback. With neither, the
    // text stays empty and no notice is shown.
    const CS_ArenaPlayerInfo* info =
        ack.arena_info ? &*ack.arena_info : (model ? &*model : nullptr);
    if (info != nullptr) {
      mAutoDemoteNotifyText = GlobalData::GetLocalizeText(
          promote ? "COMMON_Arena_PromoteNotify" : "COMMON_Arena_DemoteNotify",
          PlayerArenaData::GetArenaLeagueName(info->league),
          PlayerArenaData::GetArenaTierName(info->tier, info->division));
    }
  }
  mFromBegin = false;
  // InfoSequence decides on the mission panel, so the missions are fetched first and the info
  // answer is parked until they arrive.
  if (HasAnyFlag(ack.flags, eArenaFlag::NeedMissionGet)) {
    mIsGettingMission = true;
    mFromInfoGet = true;
    tmpInfoGetAckPacket = ack;
    // When the request cannot be sent, the answer step runs right away, so the page still gets its
    // info sequence.
    if (!SendMissionGet()) OnMissionAnswer();
    return;
  }
  StartTask(InfoSequence(ack), "InfoSequence");
}

bool PAGE_Arena::SendMissionGet() {
  Lock();
  engine::Ref<PAGE_Arena> self(this);
  if (PlayerNetwork::SendAwaited<C2G_MissionGet, G2C_MissionGetAck>(
          C2G_MissionGet{}, [self](const G2C_MissionGetAck&) {
            if (self) {
              self->OnMissionAnswer();
            } else {
              Unlock();
            }
          }))
    return true;
  Unlock();
  return false;
}

void PAGE_Arena::OnMissionAnswer() {
  mIsGettingMission = false;
  Unlock();
  // Two callers end here. After an info answer the parked packet starts InfoSequence, which
  // refreshes the whole page; after LateUpdate's periodic request only the mission panel is
  // refreshed.
  if (mFromInfoGet) {
    mFromInfoGet = false;
    if (tmpInfoGetAckPacket) StartTask(InfoSequence(*tmpInfoGetAckPacket), "InfoSequence");
    return;
  }
  m_Mission->Refresh();
}

// Takes the answer by value, since the coroutine outlives the handler's argument and its second
// line clears the stored packet it may have been started from.
engine::Task PAGE_Arena::InfoSequence(G2C_ArenaInfoGetAck ack) {
  engine::Ref<PAGE_Arena> self(this);
  tmpInfoGetAckPacket.reset();
  RaiseEvent("RefreshAreanInfo");
  if (!self) co_return;
  if (ack.real_reward_list && ack.reward_apply_data) {
    // Rewards are parked in the page-independent memory. If the player leaves before they are
    // presented, the next visit finds them there.
    ArenaMemory().RewardDataList = ack.real_reward_list;
    ArenaMemory().RewardApplyData = ack.reward_apply_data;
  }
  PlayerArenaData& arena = PlayerArenaData::Instance();
  if (const auto& info = arena.ArenaPlayerInfo()) {
    mCurrentSelectedLeague = info->league;
    mCurrentSelectedTier = info->tier;
    mCurrentSelectedDivision = info->division;
  }
  // A panel already in the list only begins again, so repeated info answers add no duplicates. A
  // new one gets Init and Begin and then joins the list, which is how Refresh and UnInit reach it.
  const auto use = [this](UIPageArenaElement& element) {
    if (std::find(mUsingArenaElementList.begin(), mUsingArenaElementList.end(),
                  engine::Ref<UIPageArenaElement>(&element)) != mUsingArenaElementList.end()) {
      element.Begin();
      return;
    }
    element.Init(*this);
    element.Begin();
    mUsingArenaElementList.emplace_back(&element);
  };
  if (arena.GetCurrentPromotionList()) {
    use(*m_PromotionProgress);
  } else {
    use(*m_TierInfo);
  }
  if (mCurrentSelectedLeague == eARENA_LEAGUE_TYPE::Rookie &&
      PlayerMissionData::Instance().GetArenaRookieLeagueMission() != nullptr) {
    mHasMission = true;
    use(*m_Mission);
  }
  m_RankerScroll->SetupSizeSmall(mHasMission);
  if (!arena.IsArenaClosed()) {
    // Outdated ranking pages are cleared before the request, so the list is not filled from old
    // data.
    if (arena.IsUserUpdateTimeEnable(true)) arena.UserListPageClear();
    m_RankerScroll->RequestRankerPage(mCurrentSelectedTier, mCurrentSelectedDivision, 1, false);
  }
  Refresh();
  // A forced tutorial holds the rest.
  while (self) {
    DialogueManager* dialogue = DialogueManager::Find();
    if (dialogue == nullptr || !dialogue->IsRunGuide()) break;
    co_await engine::NextFrame{};
  }
  if (!self) co_return;
  if (arena.IsNeedShowPopupLeagueAndPromotion()) {
    const auto& info = arena.ArenaPlayerInfo();
    const auto& target = arena.PromotionProcessData();
    if (target) {
      // The rank is saved before the popup opens. An open promotion is saved by its target,
      // otherwise by the current rank.
      SaveData::Instance().SetShowPromotionPopup(target->target_league, target->target_tier,
                                                 target->target_division);
    } else if (info) {
      SaveData::Instance().SetShowPromotionPopup(info->league, info->tier, info->division);
    }
    auto property = std::make_unique<PopupArenaLeagueUpdateProperty>();
    property->m_LeagueChanged = false;
    if (info) {
      property->m_League = info->league;
      property->m_Tier = info->tier;
      property->m_Division = info->division;
    }
    property->m_PromotionData = target;
    property->m_IsWin = true;
    // A shared flag, because the popup's callback and this coroutine can end in either order. The
    // loop below looks at it once per frame.
    auto closed = std::make_shared<bool>(false);
    property->m_Callback = [closed](int, const ValueArray&) { *closed = true; };
    POPUP_ArenaLeagueUpdate::OpenPopup(std::move(property));
    while (!*closed) co_await engine::NextFrame{};
    if (!self) co_return;
  }
  CArena2Memory& memory = ArenaMemory();
  if (memory.RewardDataList && memory.RewardApplyData) {
    // The rewards are taken out and the memory is cleared before they are presented, so leaving
    // midway does not show them twice.
    std::vector<CS_RewardData> rewards = std::move(*memory.RewardDataList);
    CS_RewardApplyData apply = std::move(*memory.RewardApplyData);
    memory.RewardDataList.reset();
    memory.RewardApplyData.reset();
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        std::move(rewards), std::move(apply), true, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
    if (!self) co_return;
  }
  bool quitting = false;
  if (arena.IsArenaClosed()) {
    quitting = true;
    m_RankerScroll->SetEmpty();
    if (arena.HasFlag(eArenaFlag::RoundFinished) || arena.HasFlag(eArenaFlag::SeasonFinished)) {
      auto closed = std::make_shared<bool>(false);
      // The flag is set when the season-end screen closes, just before the page is left, so the
      // page may be gone when the loop ends.
      SeasonClosed([closed] { *closed = true; });
      while (!*closed) co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  if (!quitting) {
    if (const auto& info = arena.ArenaPlayerInfo()) {
      if (arena.PromotionProcessData()) {
        RaiseEvent("ArenaPromotion");
      } else if (info->league == eARENA_LEAGUE_TYPE::Master) {
        RaiseEvent("ArenaLeagueMaster");
      }
      mSeasonCloseTime = info->season_finish_time;
      // Armed only for a finish time still ahead. With one already past, LateUpdate would request
      // the info again about every second.
      if (TolvTime::REAL_TIME() < mSeasonCloseTime) mCheckSeasonClose = true;
      if (!mAutoDemoteNotifyText.empty()) {
        POPUP_Message::OpenPopup(mAutoDemoteNotifyText, nullptr);
        mAutoDemoteNotifyText.clear();
      }
    }
  }
  // From here on, promotion and demotion pushes are accepted; until then the handler ignores them.
  mIsBeginFinished = true;
}

// ---- clocks
// --------------------------------------------------------------------------------------

void PAGE_Arena::LateUpdate() {
  // Unscaled time keeps the search clocks in real seconds, whatever the game's time scale.
  const float dt = engine::Time::unscaledDeltaTime();
  if (mSearching) {
    mSearchTime += dt;
    m_SearchProgress->set_value(SearchBar(mSearchTime, mSearchTimeout));
    RaiseEvent("UpdateSearching");
    // mSearching is tested again because the event raised just before may have ended the search.
    // mTimeoutCancelSent keeps the time-out from firing in later frames.
    if (mSearching && !mTimeoutCancelSent && mSearchTime >= mSearchTimeout) CancelSearching(true);
  }
  if (mEnterBattleTimeEnabled) {
    mEnterTime += dt;
    m_SearchProgress->set_value(SearchBar(mEnterTime, mSearchTimeout));
    RaiseEvent("UpdateSearching");
  }
  // Mission and season requests wait until the search is over and no mission answer is pending.
  if (mSearching || mIsGettingMission) return;
  if (mHasMission && PlayerMissionData::Instance().IsNeedRefreshMission()) {
    mIsGettingMission = true;
    // Clearing the flag after a failed send lets a later frame try again; left set, it would block
    // the checks below for good.
    if (!SendMissionGet()) mIsGettingMission = false;
    return;
  }
  if (!mCheckSeasonClose) return;
  // Frame times are summed so that the clock is compared about once a second instead of in each
  // frame.
  ftempCheckSeasonTime += engine::Time::deltaTime();
  if (ftempCheckSeasonTime < 1.0f) return;
  ftempCheckSeasonTime = 0;
  if (TolvTime::REAL_TIME() >= mSeasonCloseTime) {
    // Disarmed before the request so that one season end sends one request. The answer arms the
    // check again if a new finish time lies ahead.
    mCheckSeasonClose = false;
    RequestArenaInfo();
  }
}

// ---- promotion and demotion push
// -----------------------------------------------------------------

void PAGE_Arena::G2C_ArenaLeagueDemoteNotifyHandler(const G2C_ArenaLeagueDemoteNotify& notify) {
  if (!mIsBeginFinished) return;
  const CS_ArenaLeagueTierDivision& target = notify.demote_league_info;
  std::string text = GlobalData::GetLocalizeText(
      notify.is_promote ? "COMMON_Arena_PromoteNotify" : "COMMON_Arena_DemoteNotify",
      PlayerArenaData::GetArenaLeagueName(target.target_league),
      PlayerArenaData::GetArenaTierName(target.target_tier, target.target_division));
  StartTask(DemoteNotify(std::move(text)), "DemoteNotify");
}

engine::Task PAGE_Arena::DemoteNotify(std::string text) {
  engine::Ref<PAGE_Arena> self(this);
  // The cancel must go out before the wait below, as its answer is what clears mSearchCancelWait.
  if (mSearching) CancelSearching(false);
  while (self && self->mSearchCancelWait) co_await engine::NextFrame{};
  // If a match beat the cancel, the battle goes ahead and the notice is dropped.
  if (!self || self->mEnterBattleProcessing) co_return;
  POPUP_Message::OpenPopup(text, [self](int, const ValueArray&) {
    if (!self) return;
    // The rank is read when the popup closes, not when the push arrived, so the list opens at the
    // player's rank of that moment.
    if (const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo())
      self->OnSelectTierAndDivision(info->tier, info->division);
  });
}
