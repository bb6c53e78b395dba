/*
 * Runs the arena lab page: it shows one step at a time, watches the season and round times, claims
 * round rewards and takes the player from the start button into a battle. PostInit sets up tab
 * bodies, message handlers and the first step, and UnInit takes them down. LateUpdate drives the
 * clock, whose dates RefreshTime picks and GetRoundTimeState judges. A battle start runs from
 * StartBattleTask through BeginSearch and SearchTask to the search ack, the server connection and
 * the enter ack. mSearching, mSearchCancelWait and mEnterBattleProcessing tell how far it has
 * come; mSearchSerial retires the tasks of an earlier search.
 */
#include "screens/arenalab/PAGE_ArenaLab.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/ArenaLabRecordRules.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/ContentEntry.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNetwork.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "screens/arenalab/ArenaLabTabBodies.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/pvp/EntrySteps.h"
#include "screens/pvp/PvpShell.h"
#include "screens/pvp/SearchOverlay.h"
#include "ui/POPUP_Message.h"
#include "ui/POPUP_RewardPack.h"
#include "ui/TooltipManager.h"

namespace {

using pvp_shell::Lock;
using pvp_shell::Sound;
using pvp_shell::Text;
using pvp_shell::Toast;
using pvp_shell::Unlock;
using Step = PlayerArenaData::eArenaLabStep;
using Result = PAGE_ArenaLab::eTimeCheckResult;
using Type = PAGE_ArenaLab::eTimeCheckType;

constexpr ContentEntry::Content kArena = ContentEntry::Content::Arena;
// CheckValidCards' code for a deck group other than 1 in a single-deck season.
constexpr int kSecondGroupInSingleDeck = -1001;

// MaxValue stands for a date that is not set. It has to be tested before a comparison, since it
// lies after any current time and would read as an end still to come.
bool Unset(KVL::DateTime date) {
  return date == KVL::DateTime::MaxValue();
}

// SearchTask turns the notification off and EndSearching sets it back. Without an AlarmManager the
// call does nothing.
void SetEventProgressNotification(bool on) {
  if (AlarmManager* alarms = AlarmManager::Instance())
    alarms->set_EnabledUEventProgressNotification(on);
}

// Drives another task from inside a coroutine, one Step per frame until Step returns false, so
// RealRewardTask can wait for the whole reward process with a single co_await.
engine::Task StepEachFrame(engine::Task task) {
  while (task.Step()) co_await engine::NextFrame{};
}

// The page that set itself up last; a page destroyed without its teardown leaves nothing behind.
engine::Ref<PAGE_ArenaLab>& CurrentPage() {
  static engine::Ref<PAGE_ArenaLab> page;
  return page;
}

}  // namespace

// The names are endings of text keys: StartBattleTask puts them behind "PAGE_ArenaLab_TimeCheck_",
// so RoundOpenWait gives "PAGE_ArenaLab_TimeCheck_RoundOpenWait". A renamed result here needs a
// text of the same name.
const char* PAGE_ArenaLab::TimeCheckResultName(eTimeCheckResult result) {
  switch (result) {
    case eTimeCheckResult::Normal:
      return "Normal";
    case eTimeCheckResult::SeasonFinished:
      return "SeasonFinished";
    case eTimeCheckResult::RoundFinished:
      return "RoundFinished";
    case eTimeCheckResult::RoundOpenWait:
      return "RoundOpenWait";
  }
  return "Normal";
}

PAGE_ArenaLab* PAGE_ArenaLab::Current() {
  return CurrentPage().get();
}

UIPageArenaLabStep* PAGE_ArenaLab::CurrentProcessStep() const {
  return mCurrentProcessStep.get();
}

// An event raised while there is no DialogueManager is dropped, not kept for later.
void PAGE_ArenaLab::RaiseEvent(std::string_view name) {
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CustomEvent(name, this);
}

// ---- life cycle
// ----------------------------------------------------------------------------------

engine::Task PAGE_ArenaLab::PostInit() {
  CurrentPage() = this;
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  if (arena.ArenaLab_season_data()) m_Title->set_text(arena.ArenaLab_season_data()->title);
  mCurrentDeckGroupIDX = 1;
  mAllElements.clear();
  if (engine::GameObject* parent = m_ParentElements.get()) {
    std::vector<UIPageArenaLabElement*> elements;
    // The true collects inactive children too, so UnInit can also blank elements that are switched
    // off.
    parent->GetComponentsInChildren(elements, true);
    for (UIPageArenaLabElement* element : elements) {
      element->SetAlpha(0.0f);
      mAllElements.emplace_back(element);
    }
  }
  // The shared references are filled before the bodies are initialised, so a body can already use
  // them in its Init.
  UIPageArenaLabTabBodyScroll::m_ScrollMessagetext = m_ScrollMessagetext;
  UIPageArenaLabTabBodyScroll::m_BigScrollWidgetPosition = m_BigScrollWidgetPosition;
  UIPageArenaLabTabBodyScroll::m_SmalScrollWidgetPosition = m_SmalScrollWidgetPosition;
  if (m_ScrollReward) m_ScrollReward->Init(*this, 444, 350);
  if (m_ScrollMission) m_ScrollMission->Init(*this, 524, 432);
  if (m_ScrollRanking2) m_ScrollRanking2->Init(*this, 335, 262);
  for (UIPageArenaLabStep* step : {static_cast<UIPageArenaLabStep*>(m_StepEnter.get()),
                                   static_cast<UIPageArenaLabStep*>(m_StepReady.get()),
                                   static_cast<UIPageArenaLabStep*>(m_StepInBattle.get())}) {
    step->SetHide();
  }
  m_SearchBlock->set_alpha(m_SearchBlockAlpha);
  if (auto* collider = m_SearchBlock->gameObject().GetComponent<engine::BoxCollider>())
    collider->set_enabled(false);
  m_SearchPanel->set_alpha(0.0f);
  m_SearchFrame->set_alpha(0.0f);
  mSearching = false;
  mSearchCancelWait = false;
  mEnterBattleProcessing = false;
  mEnterBattleTimeEnabled = false;
  // The listeners are kept in members because UnInit has to remove the same ones that were added
  // here.
  mSearchListener = NetworkHandler::Bind(this, &PAGE_ArenaLab::G2C_ArenaLabBattleSearchAckHandler);
  mCancelListener = NetworkHandler::Bind(this, &PAGE_ArenaLab::G2C_ArenaLabSearchCancelAckHandler);
  mEnterListener = NetworkHandler::Bind(this, &PAGE_ArenaLab::CS2C_ArenaLabEnterAckHandler);
  NetworkHandler& handlers = NetworkHandler::Instance();
  handlers.Add_G2C_Handler(mSearchListener, false);
  handlers.Add_G2C_Handler(mCancelListener, false);
  handlers.Add_CS2C_Handler(mEnterListener, false);
  // RefreshTime has to come first, as GetRoundTimeState judges the dates it stores. A finished
  // season overrides the step that the player data gives and opens the page on Enter.
  RefreshTime();
  Step step = arena.CheckArenaLabStep();
  if (GetRoundTimeState() == Result::SeasonFinished) step = Step::Enter;
  MoveToStep(step, true);
  co_await engine::NextFrame{};
}

void PAGE_ArenaLab::Begin() {
  PageBase::Begin();
  if (DialogueManager* dialogue = DialogueManager::Find()) dialogue->CheckAllDialogue();
  RaiseEvent("PAGE_ArenaLab_Begin");
  Refresh();
  // A play left over from an earlier round is claimed when the page opens. If the answer is
  // SuccessPrevRoundReward, AfterRewardHandled leaves the shown step as it is.
  if (const auto& prev = PlayerArenaData::Instance().ArenaLab_play_round_data_prev())
    ProcessRoundReward(*prev);
  // Refresh has already loaded the missions if their body is the current one, so this covers the
  // case where another body, or none, is shown.
  if (m_ScrollMission && mCurrentScroll.get() != m_ScrollMission.get())
    m_ScrollMission->LoadMission();
}

UIPageArenaLabTabBodyScroll* PAGE_ArenaLab::CurrentScroll() const {
  return mCurrentScroll.get();
}

// The message label is shared by the bodies and is blanked before the switch, so a text of the old
// body does not stay over the new one. A null body just leaves no current scroll.
void PAGE_ArenaLab::SetScroll(UIPageArenaLabTabBodyScroll* tab_body, bool is_big) {
  if (UILabel* message = m_ScrollMessagetext.get()) message->set_text("");
  mCurrentScroll = tab_body;
  if (tab_body != nullptr) tab_body->Setup(is_big);
}

// Fetches the quest data anew and refreshes the page on the answer. The lock is released in the
// ack, even if the page has gone by then, or right here when the request could not be sent.
void PAGE_ArenaLab::OnReActive(std::string_view /*popup_name*/, bool interaction) {
  if (!interaction) return;
  Lock();
  engine::Ref<PAGE_ArenaLab> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_QuestDataRefresh, G2C_QuestDataRefreshAck>(
          C2G_QuestDataRefresh{}, [self](const G2C_QuestDataRefreshAck&) {
            Unlock();
            if (self) self->Refresh();
          })) {
    Unlock();
  }
}

// Outside the Enter step the text gives the round's win and defeat limits, or 0 for both without a
// round. In the Enter step a finished season names the next season start; otherwise the rounds are
// listed, numbered from 1, one to a line.
std::string PAGE_ArenaLab::HelpTooltipText() const {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& season = arena.ArenaLab_season_data();
  const auto& round = arena.ArenaLab_round_data();
  if (mCurrentStep != PlayerArenaData::eArenaLabStep::Enter) {
    return Text("PAGE_ArenaLab_HelpTooltip_Ready", round ? round->max_win : 0,
                round ? round->max_defeat : 0);
  }
  if (season && season->finish_time < TolvTime::REAL_TIME()) {
    return Text("PAGE_ArenaLab_HelpTooltip_Enter_SeasonOver", season->next_season_start_time);
  }
  std::string lines;
  int32_t count = 0;
  if (const auto& rounds = arena.ArenaLab_round_time_list()) {
    for (const CS_ArenaLabRoundDataTime& entry : *rounds) {
      if (count > 0) lines += "\n";
      ++count;
      lines +=
          Text("PAGE_ArenaLab_HelpTooltip_Enter_Round", count, entry.begin_time, entry.end_time);
    }
  }
  return Text("PAGE_ArenaLab_HelpTooltip_Enter", count, round ? round->max_free_enter : 0, lines);
}

// Puts two daily windows on a line. With three windows, i = 0 opens the first line, i = 1 joins it
// after a slash and i = 2 starts the second line. A missing or empty list is shown as one window
// from 00:00:00 to 23:59:59.
std::string PAGE_ArenaLab::OpenTimeInformationText() {
  const auto& round = PlayerArenaData::Instance().ArenaLab_round_data();
  std::string lines;
  if (!round || !round->daily_open_time_list || round->daily_open_time_list->empty()) {
    lines = "    - " + Text("PAGE_ArenaLab_HelpTooltip_Ready_Daily", "00:00:00", "23:59:59");
  } else {
    const auto& windows = *round->daily_open_time_list;
    for (size_t i = 0; i < windows.size(); ++i) {
      const std::string window =
          Text("PAGE_ArenaLab_HelpTooltip_Ready_Daily", windows[i].begin_time.ToString("HH:mm:ss"),
               windows[i].end_time.ToString("HH:mm:ss"));
      if (i % 2 == 0) {
        if (i > 0) lines += "\n";
        lines += "    - " + window;
      } else {
        lines += " / " + window;
      }
    }
  }
  return Text("PAGE_ArenaLab_HelpTooltip_Ready_DailyInformation", lines);
}

void PAGE_ArenaLab::OnClickedHelpTooltip() {
  Sound("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->ShowHelpTooltip(HelpTooltipText());
}

void PAGE_ArenaLab::OnClickedShowOpenTimeInformation() {
  Sound("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance())
    tooltips->ShowHelpTooltip(OpenTimeInformationText());
}

void PAGE_ArenaLab::UnInit() {
  UIPageArenaLabTabBodyScroll::m_ScrollMessagetext = nullptr;
  UIPageArenaLabTabBodyScroll::m_BigScrollWidgetPosition = nullptr;
  UIPageArenaLabTabBodyScroll::m_SmalScrollWidgetPosition = nullptr;
  if (m_ScrollReward) m_ScrollReward->UnInit();
  if (m_ScrollMission) m_ScrollMission->UnInit();
  if (m_ScrollRanking2) m_ScrollRanking2->UnInit();
  mCurrentScroll = nullptr;
  // The handlers are removed before the step and the elements are let go, so no ack reaches a page
  // that is half taken down.
  NetworkHandler& handlers = NetworkHandler::Instance();
  handlers.Remove_G2C_Handler(mSearchListener);
  handlers.Remove_G2C_Handler(mCancelListener);
  handlers.Remove_CS2C_Handler(mEnterListener);
  ContentEntry::Finish(kArena);
  // The shown step first: it un-initialises its own elements, the rest only go transparent.
  if (UIPageArenaLabStep* step = mCurrentProcessStep.get()) step->UnInit();
  for (auto& element : mAllElements) {
    if (element) element->SetAlpha(0.0f);
  }
  mAllElements.clear();
  mCurrentProcessStep = nullptr;
  // Another page may have entered itself in PostInit by now; its entry must not be wiped by this
  // one.
  if (CurrentPage().get() == this) CurrentPage() = nullptr;
  PageBase::UnInit();
}

void PAGE_ArenaLab::Refresh() {
  if (UIPageArenaLabTabBodyScroll* body = mCurrentScroll.get()) body->Refresh();
  if (UIPageArenaLabStep* step = mCurrentProcessStep.get()) step->Refresh();
  PageBase::Refresh();
}

// Turns the back key into a cancel while a search runs, and returns true for that case. During an
// unanswered cancel or outside a search it returns false.
bool PAGE_ArenaLab::HandleBackKeyClicked() {
  if (mSearching && !mSearchCancelWait) {
    CancelSearching(false);
    return true;
  }
  return false;
}

void PAGE_ArenaLab::OnApplicationPause(bool paused) {
  PageBase::OnApplicationPause(paused);
  if (paused && mSearching && !mSearchCancelWait) CancelSearching(false);
}

void PAGE_ArenaLab::set_CurrentDeckGroupIDX(uint8_t value) {
  if (value == mCurrentDeckGroupIDX) return;
  mCurrentDeckGroupIDX = value;
  if (UIPageArenaLabStep* step = mCurrentProcessStep.get()) step->OnChagneDeckGroupIDXCallback();
}

// Takes the old step down before the new one is initialised. mCurrentStep already holds the new
// step when Init, the refresh and the event run, so code reached from them sees the new state. A
// move to None or to the step already shown does nothing. With is_first the refresh is left to
// Begin.
void PAGE_ArenaLab::MoveToStep(Step step, bool is_first) {
  if (step == Step::None || step == mCurrentStep) return;
  if (UIPageArenaLabStep* shown = mCurrentProcessStep.get()) shown->UnInit();
  switch (step) {
    case Step::Enter:
      mCurrentProcessStep = m_StepEnter.get();
      break;
    case Step::Ready:
      mCurrentProcessStep = m_StepReady.get();
      break;
    case Step::InBattle:
      mCurrentProcessStep = m_StepInBattle.get();
      break;
    default:
      break;
  }
  mCurrentStep = step;
  if (UIPageArenaLabStep* shown = mCurrentProcessStep.get()) shown->Init(*this);
  if (!is_first) Refresh();
  RaiseEvent("CalledMoveToStep");
  mForceTimeUpdate = true;
}

// ---- the time watch
// ------------------------------------------------------------------------------

void PAGE_ArenaLab::RefreshTime() {
  // Chooses the period to watch. mCurrentEndTime is the end by which the state is judged,
  // mNextBeginTime the start that follows, and mRefreshTime the moment when these dates have to be
  // worked out again. All start unset, so each branch below fills in just the dates it knows.
  mCheckRoundTime = false;
  mTimeCheckType = Type::Season;
  mCurrentBeginTime = mCurrentEndTime = mNextBeginTime = mRefreshTime = KVL::DateTime::MaxValue();
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& season = arena.ArenaLab_season_data();
  if (!season) return;
  mCheckRoundTime = true;
  mCurrentBeginTime = season->start_time;
  mCurrentEndTime = mRefreshTime = season->finish_time;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (season->finish_time > now) {
    const auto& round = arena.ArenaLab_round_data();
    // A season without round data keeps the season's own dates and type.
    if (!round) return;
    mTimeCheckType = Type::Round;
    if (round->end_time > now) {
      mCurrentBeginTime = round->begin_time;
      mCurrentEndTime = mRefreshTime = round->end_time;
      KVL::DateTime lastClosed, nextOpen, openBegin, openEnd;
      if (round->IsRoundOpen(now, lastClosed, nextOpen, openBegin, openEnd)) {
        // Inside a daily window the round end stays the current end, so the state reads Normal,
        // but the dates are due again when the window closes. For a round that ends on Sunday and
        // a window from 10:00 to 12:00, mRefreshTime is 12:00 and mCurrentEndTime is still Sunday.
        if (round->daily_open_time_list && !round->daily_open_time_list->empty())
          mRefreshTime = openEnd;
      } else {
        // Between two windows the last closing counts as the end and the next opening as the
        // start. Closed at 12:00 and opening at 18:00, GetRoundTimeState finds at 15:00 a passed
        // end and a coming start, and answers RoundOpenWait.
        mTimeCheckType = Type::RoundOpen;
        mCurrentEndTime = lastClosed;
        mNextBeginTime = mRefreshTime = nextOpen;
      }
    } else {
      // The round is over while the season goes on. With no next round set there is no date to
      // wait for: the checks stop, and GetRoundTimeState falls through to SeasonFinished.
      mCurrentEndTime = mRefreshTime = round->end_time;
      mNextBeginTime = round->next_begin_time;
      if (Unset(round->next_begin_time)) mCheckRoundTime = false;
    }
    return;
  }
  // After the season, MinValue means that no next start is given, so the watch ends. A start that
  // has already passed asks for the new arena data at once, and one still ahead becomes the date
  // to wait for.
  if (season->next_season_start_time == KVL::DateTime::MinValue()) {
    mCheckRoundTime = false;
  } else if (season->next_season_start_time <= now) {
    ProcessNewRoundStart();
  } else {
    mNextBeginTime = mRefreshTime = season->next_season_start_time;
  }
}

void PAGE_ArenaLab::ProcessNewRoundStart() {
  PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, true);
}

// Judges the stored dates and keeps the result for a second, so calls in between get the previous
// answer. An end still ahead gives Normal; after that come a next start still ahead and a next
// start equal to the end. Whatever fits none of these is SeasonFinished.
PAGE_ArenaLab::eTimeCheckResult PAGE_ArenaLab::GetRoundTimeState() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (now < mNextRoundStateUpdateTime) return mTimeCheckResult;
  mNextRoundStateUpdateTime = now.AddSeconds(1);
  // Names a passed end after the watched period. The wait argument matters for the daily windows
  // alone: a gap before the next opening is RoundOpenWait, no gap is Normal.
  const auto finished = [&](bool wait) {
    switch (mTimeCheckType) {
      case Type::Season:
        return Result::SeasonFinished;
      case Type::Round:
        return Result::RoundFinished;
      case Type::RoundOpen:
        return wait ? Result::RoundOpenWait : Result::Normal;
    }
    return Result::SeasonFinished;
  };
  if (!Unset(mCurrentEndTime) && mCurrentEndTime > now) {
    mTimeCheckResult = Result::Normal;
  } else if (!Unset(mNextBeginTime) && mNextBeginTime > now) {
    mTimeCheckResult = finished(true);
  } else if (!Unset(mNextBeginTime) && mNextBeginTime == mCurrentEndTime) {
    // The next period begins where the last one ended. Shortly after 12:00, with one window
    // closing and the next opening at 12:00, there is nothing to wait for, and the type RoundOpen
    // gives Normal.
    mTimeCheckResult = finished(false);
  } else {
    mTimeCheckResult = Result::SeasonFinished;
  }
  return mTimeCheckResult;
}

void PAGE_ArenaLab::LateUpdate() {
  // Unscaled time keeps the clock and the search running at real speed, whatever the game's time
  // scale is.
  const float dt = engine::Time::unscaledDeltaTime();
  tmpCheckSeconds += dt;
  if (tmpCheckSeconds > 1.0f || mForceTimeUpdate) {
    tmpCheckSeconds = 0;
    if (m_ScrollMission && m_ScrollMission->CheckMission &&
        PlayerMissionData::Instance().IsNeedRefreshMission()) {
      m_ScrollMission->Refresh();
    }
    if (mCheckRoundTime) {
      const KVL::DateTime now = TolvTime::REAL_TIME();
      if (!Unset(mNextBeginTime) && mNextBeginTime < now) {
        // The watch is switched off before the new data is requested, so the next passes do not
        // request it again. The return leaves out the rest of this frame's work, as the dates at
        // hand are outdated.
        mCheckRoundTime = false;
        ProcessNewRoundStart();
        return;
      }
      // The dates are renewed before the step updates its time display, so the step does not draw
      // from a period that has just ended.
      if (!Unset(mRefreshTime) && mRefreshTime < now) RefreshTime();
      if (UIPageArenaLabStep* step = mCurrentProcessStep.get()) step->UpdateTime();
    }
  }
  if (mSearching) {
    mSearchTime += dt;
    // The bar shows the used share of the timeout: 15 of 60 seconds gives 0.25. A timeout of 0
    // shows a full bar instead of dividing by zero, and the test below then cancels in the same
    // frame.
    m_SearchProgress->set_value(mSearchTimeout > 0 ? std::min(1.0f, mSearchTime / mSearchTimeout)
                                                   : 1.0f);
    // The limit stays passed in the frames that follow, but CancelSearching returns early while
    // its first request is unanswered.
    if (mSearchTime >= mSearchTimeout) CancelSearching(true);
  }
  // The entry goes on filling the same bar against the same timeout. mEnterTime was started from
  // mSearchTime, so the bar does not jump back when a match is found.
  if (mEnterBattleTimeEnabled) {
    mEnterTime += dt;
    m_SearchProgress->set_value(mSearchTimeout > 0 ? std::min(1.0f, mEnterTime / mSearchTimeout)
                                                   : 1.0f);
  }
}

// Shows the time left in the period that the current step has chosen, and fills the bar with the
// share already gone. Both widgets are remembered, so the previous and next buttons can redraw
// them without being handed them again. Without a season the text is fixed and the bar full.
void PAGE_ArenaLab::SetupTimeInfoProgressBar(UIProgressBar* progress_bar, UILabel* progress_text) {
  if (progress_bar == nullptr || progress_text == nullptr) return;
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& season = arena.ArenaLab_season_data();
  if (!season) {
    progress_bar->set_value(1.0f);
    progress_text->set_text(Text("PAGE_ArenaLab_TimeCheck_SeasonFinished"));
    return;
  }
  mLastUpdatedTimeProgoressBar = progress_bar;
  mLastUpdatedTimeProgressText = progress_text;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const Type type = mCurrentProcessStep ? mCurrentProcessStep->CurrentShowTimeInfo() : Type::Season;
  KVL::DateTime target;
  KVL::DateTime from;
  std::string key;
  const auto& round = arena.ArenaLab_round_data();
  // Used where a round period has no date to count towards: no round data, or a finished round
  // without a next one.
  const auto roundOver = [&] {
    progress_text->set_text(Text("PAGE_ArenaLab_TimeCheck_RoundFinished"));
    progress_bar->set_value(0.0f);
  };
  switch (type) {
    case Type::Season:
      if (now < season->finish_time) {
        target = season->finish_time;
        from = season->start_time;
        key = "PAGE_ArenaLab_LeftSeasonTime";
      } else {
        target = season->next_season_start_time;
        from = season->finish_time;
        key = "PAGE_ArenaLab_LeftNextSeasonTime";
      }
      break;
    case Type::Round:
      if (!round) return roundOver();
      if (now < round->end_time) {
        target = round->end_time;
        from = round->begin_time;
        key = "PAGE_ArenaLab_LeftRoundTime";
      } else if (Unset(round->next_begin_time)) {
        return roundOver();
      } else {
        target = round->next_begin_time;
        from = round->end_time;
        key = "PAGE_ArenaLab_LeftNextRoundTime";
      }
      break;
    case Type::RoundOpen: {
      if (!round) return roundOver();
      KVL::DateTime lastClosed, nextOpen, openBegin, openEnd;
      if (round->IsRoundOpen(now, lastClosed, nextOpen, openBegin, openEnd)) {
        // With daily windows the countdown runs to the end of the open window. A round without
        // them counts as a single window from its begin to its end.
        const bool windows = round->daily_open_time_list && !round->daily_open_time_list->empty();
        target = windows ? openEnd : round->end_time;
        from = windows ? openBegin : round->begin_time;
        key = "PAGE_ArenaLab_LeftRoundOpenTime";
      } else {
        target = nextOpen;
        from = lastClosed;
        key = "PAGE_ArenaLab_LeftNextRoundOpenTime";
      }
      break;
    }
  }
  const KVL::TimeSpan left = target > now ? target - now : KVL::TimeSpan(0);
  progress_text->set_text(Text(key, TolvTime::Parser(left, false)));
  // In a period of 10 hours with 4 left the bar stands at 1 - 4 / 10 = 0.6. The clamp holds it at
  // 0 when more time is left than the period is long, and a period of zero or negative length
  // gives a full bar.
  const double span = (target - from).TotalSeconds();
  progress_bar->set_value(
      span > 0 ? static_cast<float>(std::clamp(1.0 - left.TotalSeconds() / span, 0.0, 1.0)) : 1.0f);
}

void PAGE_ArenaLab::OnClickedPrevTimeInfoType() {
  Sound("UI_Button_A");
  // The step changes its period first, because SetupTimeInfoProgressBar asks it which one to draw.
  // If no bar has been set up yet, the redraw returns at its null test.
  if (UIPageArenaLabStep* step = mCurrentProcessStep.get()) step->OnPrevTimeInfo();
  SetupTimeInfoProgressBar(mLastUpdatedTimeProgoressBar.get(), mLastUpdatedTimeProgressText.get());
}

void PAGE_ArenaLab::OnClickedNextTimeInfoType() {
  Sound("UI_Button_A");
  if (UIPageArenaLabStep* step = mCurrentProcessStep.get()) step->OnNextTimeInfo();
  SetupTimeInfoProgressBar(mLastUpdatedTimeProgoressBar.get(), mLastUpdatedTimeProgressText.get());
}

// ---- the run end and the round reward
// ------------------------------------------------------------

void PAGE_ArenaLab::ProcessRoundFinished() {
  // The clock check rests while the round end is handled, and its former value is kept to be put
  // back later. During a search the end is just noted in mTmpRoundFinishedReserve, and
  // EndSearching takes it up again.
  mTmpCheckRoundTime = mCheckRoundTime;
  mCheckRoundTime = false;
  mTmpRoundFinishedReserve = false;
  if (mSearching) {
    mTmpRoundFinishedReserve = true;
    return;
  }
  if (mCurrentStep != Step::Ready && mCurrentStep != Step::InBattle) return;
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  if (arena.ArenaLab_round_data() && arena.ArenaLab_play_round_data()) {
    ProcessRoundReward(*arena.ArenaLab_play_round_data());
  } else {
    MoveToStep(Step::Enter, false);
    mCheckRoundTime = mTmpCheckRoundTime;
  }
}

// Claims the reward of one play, named by season, round and play index. A refusal shows the
// server's result. A success shows either a popup with reward packs or, without a pack list, the
// plain rewards through RealRewardTask; both end in AfterRewardHandled.
void PAGE_ArenaLab::ProcessRoundReward(const CS_ArenaLabPlayRoundData& play_round_data) {
  Lock();
  C2G_ArenaLabRoundReward request;
  request.season_idx = play_round_data.season_idx;
  request.round_idx = play_round_data.round_idx;
  request.play_idx = play_round_data.play_idx;
  engine::Ref<PAGE_ArenaLab> self(this);
  if (!PlayerNetwork::SendAwaited<C2G_ArenaLabRoundReward, G2C_ArenaLabRoundRewardAck>(
          request, [self](const G2C_ArenaLabRoundRewardAck& ack) {
            Unlock();
            if (!self) return;
            if (ack.result != eArenaLabResultType::Success &&
                ack.result != eArenaLabResultType::SuccessPrevRoundReward) {
              self->mBattleStartDisable = false;
              PlayerArenaData::ArenaLabResultMessage(ack.result);
              return;
            }
            if (!ack.reward_pack_list) {
              self->StartTask(self->RealRewardTask(ack), "RealReward");
              return;
            }
            // The popup's callback runs after this handler has returned, when the ack reference
            // may no longer be valid, so the result is copied for it.
            const eArenaLabResultType result = ack.result;
            POPUP_RewardPack::OpenPopup(Text("PAGE_ArenaLab_WinCount", ack.win_count),
                                        *ack.reward_pack_list,
                                        ack.reward_apply_data ? &*ack.reward_apply_data : nullptr,
                                        [self, result](int, const ValueArray&) {
                                          if (self) self->AfterRewardHandled(result);
                                        });
          })) {
    Unlock();
  }
}

// Takes the ack by value, so the coroutine frame holds its own copy over the many frames it waits.
// self is tested after the wait, since the page may have been closed in the meantime.
engine::Task PAGE_ArenaLab::RealRewardTask(G2C_ArenaLabRoundRewardAck ack) {
  engine::Ref<PAGE_ArenaLab> self(this);
  if (ack.real_reward_list) {
    co_await StepEachFrame(PlayerData::Instance().RealRewardProcess(
        *ack.real_reward_list, ack.reward_apply_data, false, eREWARD_EFFECT_ID::UI_GetItem, true));
  }
  if (self) self->AfterRewardHandled(ack.result);
}

void PAGE_ArenaLab::AfterRewardHandled(eArenaLabResultType result) {
  mBattleStartDisable = false;
  // The reward of an earlier round does not end the present one, so the page keeps its step. Any
  // other result handled here leads back to Enter and puts the clock check back.
  if (result == eArenaLabResultType::SuccessPrevRoundReward) return;
  MoveToStep(Step::Enter, false);
  mCheckRoundTime = mTmpCheckRoundTime;
}

// ---- starting a battle
// ---------------------------------------------------------------------------

void PAGE_ArenaLab::OnClickedStartBattle() {
  Sound("UI_Button_B");
  // The flag is up while StartBattleTask waits for the equipment answer, so further taps do not
  // open a second popup.
  if (mStartTaskRunning) return;
  StartTask(StartBattleTask(), "StartBattle");
}

// Goes through the conditions for a battle in order and leaves at the first that fails: the time
// state, a filled deck, the deck groups, the equipment and the round's opening. ConfirmAndSearch
// comes after all of them.
engine::Task PAGE_ArenaLab::StartBattleTask() {
  if (mBattleStartDisable || mSearching || mSearchCancelWait) co_return;
  const Result state = mTimeCheckResult;
  if (state != Result::Normal) {
    Toast(std::string("PAGE_ArenaLab_TimeCheck_") + TimeCheckResultName(state));
    co_return;
  }
  PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& season = arena.ArenaLab_season_data();
  const auto* cards = arena.GetArenaLabPlayCards();
  if (!season || cards == nullptr || !*cards || (*cards)->empty()) {
    Toast("PAGE_ArenaLab_DeckIsEmpty");
    co_return;
  }
  // Collects each deck group once: cards in groups 1, 1 and 2 give {1, 2}.
  std::vector<uint8_t> groups;
  for (const CS_ArenaLabPlayCardData& card : **cards) {
    if (std::find(groups.begin(), groups.end(), card.deck_group_idx) == groups.end())
      groups.push_back(card.deck_group_idx);
  }
  if (season->IsDeckTypeDual()) {
    if (groups.size() < 2) {
      Toast("PAGE_ArenaLab_DeckIsEmpty");
      // Switches to the group that still lacks cards: if the deck holds group 1 alone, to group 2,
      // otherwise to group 1.
      set_CurrentDeckGroupIDX(groups.front() == 1 ? 2 : 1);
      co_return;
    }
  } else if (groups.size() > 1) {
    // A single-deck season holds group 1 only: say why the deck goes, as the save does.
    Toast("PAGE_ArenaLab_CardEquipOfferInvalid", kSecondGroupInSingleDeck);
    arena.ClearArenaLabPlayCards();
    Refresh();
    co_return;
  }
  bool needEquip = false;
  // One card without full equipment is enough to raise the question.
  for (const CS_ArenaLabPlayCardData& card : **cards)
    needEquip = needEquip || !IsSetFullEquips(card);
  if (needEquip) {
    // -1 means no answer yet. The popup writes 1 for button 1 and 0 for any other button, and
    // either value ends the wait below.
    auto answer = std::make_shared<int>(-1);
    mStartTaskRunning = true;
    POPUP_Message::OpenCancelOkPopup(
        true, Text("PAGE_ArenaLab_SetRandomEquipConfirm"),
        [answer](int button, const ValueArray&) { *answer = button == 1 ? 1 : 0; });
    // The condition holds a plain pointer: an owning capture in a co_await's temporary is destroyed
    // twice by the compiler, while the popup's callback and this frame keep the answer alive.
    const int* given = answer.get();
    co_await engine::WaitUntil([given] { return *given != -1; });
    mStartTaskRunning = false;
    if (*answer != 1) co_return;
    // Many frames may have passed while the popup was open, so the deck is fetched again rather
    // than used through the pointer taken before the wait.
    if (auto* deck = const_cast<std::optional<std::vector<CS_ArenaLabPlayCardData>>*>(
            arena.GetArenaLabPlayCards());
        deck != nullptr && *deck) {
      for (CS_ArenaLabPlayCardData& card : **deck) {
        if (!IsSetFullEquips(card)) arena.SetEmptySlotToEquipRandomEquipment(card);
      }
    }
    Refresh();
  }
  const auto& round = arena.ArenaLab_round_data();
  if (!round) co_return;
  // The state tested at the top was a stored result, and the popup may have taken its time since,
  // so the opening is checked once more against the current clock.
  if (!round->IsRoundOpen(TolvTime::REAL_TIME())) {
    Toast("PAGE_ArenaLab_RoundOpenTimNotAvailable");
    co_return;
  }
  ConfirmAndSearch();
}

// In the InBattle step the search starts without a question. Elsewhere the player has to confirm
// first, and the callback tests self because the page may close before the popup does.
void PAGE_ArenaLab::ConfirmAndSearch() {
  if (mCurrentStep == Step::InBattle) {
    BeginSearch();
    return;
  }
  engine::Ref<PAGE_ArenaLab> self(this);
  POPUP_Message::OpenCancelOkPopup(true, Text("PAGE_ArenaLab_BattleConfirm"),
                                   [self](int button, const ValueArray&) {
                                     if (button == 1 && self) self->BeginSearch();
                                   });
}

// ---- the search
// ----------------------------------------------------------------------------------

void PAGE_ArenaLab::BeginSearch() {
  const auto& season = PlayerArenaData::Instance().ArenaLab_season_data();
  mEnterBattleProcessing = false;
  mEnterBattleTimeEnabled = false;
  mSearchCancelWait = false;
  mSearching = true;
  mSearchTime = 0;
  // Without season data the timeout is 0, which LateUpdate treats as already used up.
  mSearchTimeout = season ? static_cast<float>(season->searching_timeout_seconds) : 0.0f;
  m_SearchText->set_text(Text("PAGE_ArenaLab_SearchingEnemy"));
  // The block takes the page's present size before its collider is fitted to it; the other way
  // round the collider would keep the old size.
  m_SearchBlock->SetDimensions(m_RootWidget->width(), m_RootWidget->height());
  if (auto* collider = m_SearchBlock->gameObject().GetComponent<engine::BoxCollider>()) {
    m_SearchBlock->ResizeCollider();
    collider->set_enabled(true);
  }
  m_SearchPanel->set_alpha(1.0f);
  m_SearchFrame->set_alpha(0.0f);
  TweenAlpha::Begin(m_SearchFrame->gameObject(), 0.1f, 1.0f);
  m_SearchProgress->set_value(0.0f);
  // Raising the serial stops a SearchTask left from an earlier search and makes the check that
  // EndSearching gave to its closing overlay turn false.
  StartTask(SearchTask(++mSearchSerial), "Search");
}

// Sends one request per entry of the interval list; the entries are seconds since the start of the
// search, not pauses between requests. With {5, 12, 20}, step 1 goes out at 0 seconds, step 2 at 5
// and step 3 at 12, and the task ends at 20. The search itself goes on until an ack, a cancel or
// the timeout.
engine::Task PAGE_ArenaLab::SearchTask(uint64_t serial) {
  engine::Ref<PAGE_ArenaLab> self(this);
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& season = arena.ArenaLab_season_data();
  if (!season || !season->searching_interval_list || season->searching_interval_list->empty()) {
    EndSearching("PAGE_ArenaLab_SearchingCancel", false);
    co_return;
  }
  SetEventProgressNotification(false);
  // Copied because the loop spans many frames, during which the season data may be replaced.
  const std::vector<int32_t> intervals = *season->searching_interval_list;
  C2G_ArenaLabBattleSearch request;
  if (const auto& play = arena.ArenaLab_play_data()) {
    request.season_idx = play->season_idx;
    request.round_idx = play->round_idx;
    _P_ArenaLabBattleSearchBeginData begin;
    begin.mode_point = play->mode_point;
    begin.selected_card_list = play->card_list.value_or(std::vector<CS_ArenaLabPlayCardData>{});
    request.begin_data = std::move(begin);
  }
  request.search_step = 1;
  float elapsed = 0;
  // Tested before each request and in each waiting frame. The serial is needed beside mSearching,
  // which is true again when a new search has followed this one.
  const auto live = [&] { return self && self->mSearching && self->mSearchSerial == serial; };
  for (const int32_t at : intervals) {
    if (!live()) co_return;
    PlayerNetwork::Send(request);
    while (live() && elapsed < static_cast<float>(at)) {
      co_await engine::NextFrame{};
      elapsed += engine::Time::unscaledDeltaTime();
    }
    // The mode point and the deck travel with the first request; the later ones differ from each
    // other in the step number alone.
    request.begin_data.reset();
    ++request.search_step;
  }
}

void PAGE_ArenaLab::G2C_ArenaLabBattleSearchAckHandler(const G2C_ArenaLabBattleSearchAck& ack) {
  // A result that arrives after the search has ended is dropped, so it cannot pull the player into
  // a battle.
  if (!mSearching) return;
  if (ack.result != eArenaLabResultType::Success || !ack.start_data) {
    EndSearching("PAGE_ArenaLab_SearchingCancel", true);
    PlayerArenaData::ArenaLabResultMessage(ack.result);
    Refresh();
    return;
  }
  // A match can arrive while a cancel is unanswered, because mSearching stays on until the cancel
  // is confirmed. The match then wins: with mSearchCancelWait cleared, the late cancel answer
  // returns at its first test, and the new serial stops further search requests.
  mSearching = false;
  mSearchCancelWait = false;
  mEnterBattleProcessing = true;
  mEnterBattleTimeEnabled = true;
  mEnterTime = mSearchTime;
  ++mSearchSerial;
  Lock();
  engine::Ref<PAGE_ArenaLab> self(this);
  const _P_ArenaLabBattleStartData& start = *ack.start_data;
  // Connects with the host, port and key from the ack. OnReconnected carries the entry on; the
  // first lambda ends it with the connect-failed text, the second at once and without a text.
  ContentEntry::Connect(kArena, start.host_name, ContentEntry::WirePort(start.port),
                        start.battle_key,
                        pvp_entry::Steps(
                            self, &PAGE_ArenaLab::OnReconnected,
                            [](PAGE_ArenaLab& page) {
                              page.EndSearching("PAGE_ArenaLab_ArenaLabConnectFailed", false);
                            },
                            [](PAGE_ArenaLab& page) { page.EndSearching("", true); },
                            {"PAGE_ArenaLab_ArenaLabServerDisconnected",
                             "PAGE_ArenaLab_ArenaLabWaitEnemyDisconnectAlarm"},
                            pvp_entry::EndLost::BeforeMessage));
}

void PAGE_ArenaLab::OnReconnected() {
  // The timed filling stops here, as the bar now stands full while the opponent is awaited;
  // otherwise LateUpdate would overwrite the value in the next frame.
  mEnterBattleTimeEnabled = false;
  m_SearchProgress->set_value(1.0f);
  m_SearchText->set_text(Text("PAGE_ArenaLab_ArenaLabWaitEnemyConnect"));
  C2CS_ArenaLabEnter request;
  request.battle_key = PlayerArenaData::Instance().BattleKey;
  request.player_idx = PlayerData::Instance().AccountPlayerIdx();
  Lock();
  // If the request cannot be sent, no enter ack will come, so the lock, the content entry and the
  // search state are all given back here.
  if (!PlayerContentNetwork::SendArena(request)) {
    Unlock();
    ContentEntry::Finish(kArena);
    EndSearching("PAGE_ArenaLab_ArenaLabConnectFailed", false);
  }
}

void PAGE_ArenaLab::CS2C_ArenaLabEnterAckHandler(const CS2C_ArenaLabEnterAck& ack) {
  // The unlock comes before the test, so the lock is also released when the entry was ended while
  // this answer was on its way.
  Unlock();
  if (!mEnterBattleProcessing) return;
  if (!ack.data) {
    ContentEntry::Finish(kArena);
    EndSearching("PAGE_ArenaLab_SearchingCancel", false);
    return;
  }
  PlayerArenaData& arena = PlayerArenaData::Instance();
  arena.EnteredArenaLabBattle = true;
  const auto& season = arena.ArenaLab_season_data();
  const CS2C_ArenaLabEnterAck_DATA& data = *ack.data;
  // EnteredArenaLabBattle is already set when the battle data is built, and is taken back if that
  // fails and the player stays on the page.
  if (!BattleData::Instance().SetupBattleArenaLab(arena.BattleKey, data,
                                                  season && season->IsDeckTypeDual())) {
    arena.EnteredArenaLabBattle = false;
    ContentEntry::Finish(kArena);
    EndSearching("PAGE_ArenaLab_ArenaLabConnectFailed", false);
    return;
  }
  ContentEntry::EnterBattle(kArena, data.random_seed, data.sync_time_per_seconds,
                            static_cast<float>(data.pause_timeout_sec));
}

void PAGE_ArenaLab::OnSearchingCancelClicked() {
  Sound("UI_Button_A");
  CancelSearching(false);
}

// Asks the server to stop the search. The overlay stays until the answer arrives, so a second call
// in between does nothing, and neither does a call once a match is being entered. With timeout the
// player is also told that nobody was found.
void PAGE_ArenaLab::CancelSearching(bool timeout) {
  if (!mSearching || mSearchCancelWait || mEnterBattleProcessing) return;
  if (timeout) Toast("PAGE_ArenaLab_NoBattleUser");
  mSearchCancelWait = true;
  C2G_ArenaLabSearchCancel request;
  request.is_timeout = timeout;
  PlayerNetwork::Send(request);
}

void PAGE_ArenaLab::G2C_ArenaLabSearchCancelAckHandler(const G2C_ArenaLabSearchCancelAck& ack) {
  // No cancel is pending when a match came first or the search ended another way, and this answer
  // is then out of date.
  if (!mSearchCancelWait) return;
  mSearchCancelWait = false;
  Unlock();
  if (ack.cancel_complete) {
    EndSearching("PAGE_ArenaLab_SearchingCancel", false);
  } else {
    // mSearching is still on after a refused cancel, so the search goes on and its ack is still
    // accepted.
    Toast("PAGE_ArenaLab_SearchingCancelFailed");
  }
}

// The common way out of a search and of the battle entry that follows it. An empty key clears the
// text, and immediate is handed on to the closing of the overlay.
void PAGE_ArenaLab::EndSearching(std::string_view text_key, bool immediate) {
  mSearching = false;
  mSearchCancelWait = false;
  // Every end of a search ends the entry too: a page left "entering" would refuse friend battles
  // and keep its entry bar running until the next search.
  mEnterBattleProcessing = false;
  mEnterBattleTimeEnabled = false;
  mEnterTime = 0;
  ++mSearchSerial;
  m_SearchText->set_text(text_key.empty() ? std::string() : Text(text_key));
  SetEventProgressNotification(AutoEanbleUEventProgressNotification());
  engine::Ref<PAGE_ArenaLab> self(this);
  // Taken after the raise above, so it names this very end. If a new search begins while the
  // overlay is closing, the serials differ and the check below turns false.
  const uint64_t serial = mSearchSerial;
  // A run end that came during the search is processed once the overlay has gone.
  pvp_search::Close(
      *m_SearchFrame, *m_SearchBlock, *m_SearchPanel, immediate,
      [self, serial] { return self && self->mSearchSerial == serial && !self->mSearching; },
      [self] {
        if (!self || !self->mTmpRoundFinishedReserve) return;
        // ProcessRoundFinished saves mCheckRoundTime again on entry. Without this line it would
        // save the false from its first run, and the clock check would stay off after the reward.
        self->mCheckRoundTime = self->mTmpCheckRoundTime;
        self->ProcessRoundFinished();
      });
}
