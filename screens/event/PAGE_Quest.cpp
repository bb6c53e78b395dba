/*
 * Runs the quest page, where one body lists achievements and another lists missions for the daily,
 * weekly and monthly tabs alike. Each body copies its records from the player models into its own
 * list, and the scroll view fills rows from that list by index. A tapped row hands its number to
 * the body, which looks the record up in the model again, sends a request with input locked and
 * refreshes once the rewards have been presented. A Lock has to be matched by an Unlock on every
 * way out, including a failed send and a body destroyed before its answer.
 */
#include "screens/event/PAGE_Quest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/AchievementInfoManager.h"
#include "data/GameCalculator.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/time/Time.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/event/EventTakeSteps.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"

using namespace event_steps;
using KVL::DateTime;
using Cycle = eMISSION_CYCLE_TYPE;
using G = eACHIEVE_GROUP_TYPE;

namespace {

// These names serve as string-table key endings, as tab object names and as the words a shortcut
// may carry, so renaming one affects all three. The numeric checks in QuestTypeOf and
// ConvertShortcutParams accept 0 to 4 and must grow with the list.
constexpr std::array<std::pair<eQUEST_TYPE, const char*>, 5> kQuestNames{
    {{eQUEST_TYPE::None, "None"},
     {eQUEST_TYPE::Achievement, "Achievement"},
     {eQUEST_TYPE::MissionDaily, "MissionDaily"},
     {eQUEST_TYPE::MissionWeekly, "MissionWeekly"},
     {eQUEST_TYPE::MissionMonthly, "MissionMonthly"}}};

const char* QuestName(eQUEST_TYPE type) {
  for (const auto& [value, name] : kQuestNames) {
    if (value == type) return name;
  }
  return "None";
}

// Takes a page parameter as the enum itself, which is how this page stores it, or as a number from
// 0 to 4. Anything else, such as 7, becomes None, which StartQuestType treats as no choice made.
eQUEST_TYPE QuestTypeOf(const AnyValue& value) {
  if (const auto* type = value.As<eQUEST_TYPE>()) return *type;
  if (std::optional<int32_t> number = value.Cast<int32_t>()) {
    if (*number >= 0 && *number <= 4) return static_cast<eQUEST_TYPE>(*number);
  }
  return eQUEST_TYPE::None;
}

std::string FullRewardText(const CS_RewardData& reward) {
  return GlobalData::GetRewardText(&reward, false);
}

// The highest dungeon of a group's kind that is in the game, for the dungeon-clear groups.
bool DungeonReference(G group, int& reference) {
  // The reference is written just when the function returns true, so the caller sets it
  // beforehand. SetupRow compares it with a step's value to tell whether that dungeon can be
  // reached yet.
  ePORTAL_CONTENS contents{};
  eDUNGEON_DIFFICULTY difficulty{};
  switch (group) {
    case G::DungeonClear:
      contents = ePORTAL_CONTENS::WorldDungeon;
      difficulty = eDUNGEON_DIFFICULTY::Normal;
      break;
    case G::HeavenialClear:
      contents = ePORTAL_CONTENS::Heavenial;
      difficulty = eDUNGEON_DIFFICULTY::Normal;
      break;
    case G::HeavenialHardClear:
      contents = ePORTAL_CONTENS::Heavenial;
      difficulty = eDUNGEON_DIFFICULTY::Hard;
      break;
    case G::HeavenialVeryHardClear:
      contents = ePORTAL_CONTENS::Heavenial;
      difficulty = eDUNGEON_DIFFICULTY::VeryHard;
      break;
    // Other groups have no dungeon limit, so their steps aren't held back.
    default:
      return false;
  }
  reference = PlayerDungeonData::Instance().GetMaxDungeonIDN(contents, difficulty);
  return true;
}

}  // namespace

// None and Achievement have no cycle and give Cycle::None, for which Refresh sets no reset time.
eMISSION_CYCLE_TYPE ConvertQuestType2MissionCycleType(eQUEST_TYPE type) {
  switch (type) {
    case eQUEST_TYPE::MissionDaily:
      return Cycle::Daily;
    case eQUEST_TYPE::MissionWeekly:
      return Cycle::Weekly;
    case eQUEST_TYPE::MissionMonthly:
      return Cycle::Monthly;
    default:
      return Cycle::None;
  }
}

// ---- tabs

void UIPageQuestTabButton::Init(ClickedCallback clickedCallback) {
  if (m_TabName)
    m_TabName->set_text(
        GlobalData::GetLocalizeText(std::string("PAGE_Quest_Tab_") + QuestName(m_QuestType)));
  UITabButton::Init(std::move(clickedCallback));
}

// The key ends in the enumerator's text, so the enum names and the string table have to change
// together.
void UIPageQuestAchievementTabButton::Init(ClickedCallback clickedCallback) {
  if (m_TabName) {
    m_TabName->set_text(GlobalData::GetLocalizeText(
        "PAGE_Quest_Category_" + std::string(KVL::EnumText::ToString(m_AchievementCategory))));
  }
  UITabButton::Init(std::move(clickedCallback));
}

// ---- a mission row

void UIPageQuestMissionContent::Init(UIPageQuestMission& body) {
  // The row needs its body before a tap can do anything. UnInit clears the reference again, and
  // from then on a tap plays its sound and stops there.
  mUIPageQuestMission = &body;
  m_RewardIcon->Init(nullptr, nullptr, false);
}

void UIPageQuestMissionContent::UnInit() {
  m_RewardIcon->UnInit();
  mUIPageQuestMission = nullptr;
}

void UIPageQuestMissionContent::Setup(const CS_MissionData& mission) {
  mMissionIDN = mission.mission_idn;
  m_MissionIcon->SetupMissionIcon(PlayerMissionData::GetMissionIconName(mission.mission_idn));
  const std::string title =
      GlobalData::GetLocalizeText(KVL::Format("TBL_Mission_Title_{0}", mission.mission_idn));
  const std::string complete =
      mission.is_completed ? GlobalData::GetLocalizeText("POPUP_Mission_Complete") : std::string();
  m_MissionName->set_text(KVL::Format("{0} {1}", title, complete));
  m_MissionDescription->set_text(
      PlayerMissionData::GetMissionDescription(mission.mission_idn, mission.mission_value));
  m_Progress->set_text(
      KVL::Format("{0:N0} / {1:N0}", mission.progress_value, mission.mission_value));
  // The bar is full once the goal is reached and also when the goal is 0 or less, which keeps the
  // division from meeting a zero. 3 of 10 gives 0.3, while 12 of 10 and 0 of 0 both give 1.
  m_ProgressBar->set_value(
      mission.progress_value < mission.mission_value && mission.mission_value > 0
          ? static_cast<float>(mission.progress_value) / static_cast<float>(mission.mission_value)
          : 1.0f);
  m_MissiontRewardText->SetText("PAGE_Quest_QuestReward", std::vector<LocalizeText::Param>{
                                                              FullRewardText(mission.reward_info)});
  m_RewardIcon->Setup(mission.reward_info);
  // Index 1 is the take look, used while the mission is completed and its reward not yet taken. An
  // open mission and a taken one both get index 0, and the taken one is told apart by the Disable
  // sprite over the row.
  const int take = mission.is_completed && !mission.is_taked ? 1 : 0;
  m_TakeButton->set_activeIndex(take);
  m_TakeButtonIcon->set_activeIndex(take);
  mIsEnable = take == 1;
  m_Disable->set_alpha(mission.is_taked ? 1.0f : 0.0f);
}

void UIPageQuestMissionContent::OnTakeButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The row passes just its number and doesn't look at mIsEnable. The body decides between taking
  // the reward, following the shortcut and doing nothing.
  if (mUIPageQuestMission != nullptr) mUIPageQuestMission->OnMissionRewardTake(mMissionIDN);
}

// ---- the mission body

void UIPageQuestMission::Init(PAGE_Quest& page) {
  mPage_Quest = &page;
}

// With the page reference cleared, CurrentCycle gives None, and the other uses of the page in this
// class test it for null first.
void UIPageQuestMission::UnInit() {
  m_MissionScrollView->ItemDestroy();
  mPage_Quest = nullptr;
}

// The cycle is worked out from the selected tab on each call and not stored, since the three
// mission tabs share this body. A stored copy would go stale when the tab changes.
eMISSION_CYCLE_TYPE UIPageQuestMission::CurrentCycle() const {
  return mPage_Quest != nullptr ? ConvertQuestType2MissionCycleType(mPage_Quest->CurrentQuestType())
                                : Cycle::None;
}

void UIPageQuestMission::Begin() {
  UITabButtonBodyBase::Begin();
  // Lets later calls of Show know that they have to refresh by themselves.
  mHasBegun = true;
  // The rows have to be bound before the first Refresh, which hands the list its row count.
  m_MissionScrollView->InitBoundRows<UIPageQuestMissionContent>(*this,
                                                                &UIPageQuestMission::SetupRow);
  // On the first visit the list waits for the server, and the answer does the refresh. Once the
  // page has the missions, the model is shown directly.
  if (mPage_Quest != nullptr && !mPage_Quest->IsAlreadyMissionDataGet) {
    GetMissionData();
    return;
  }
  mTimeCheck = true;
  Refresh(true);
}

void UIPageQuestMission::Show() {
  // The first show runs Begin, which refreshes by itself.
  const bool begun = mHasBegun;
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
  if (begun) {
    mTimeCheck = true;
    Refresh(true);
  }
}

// The body is hidden by alpha, and turning the time check off keeps a hidden body from refetching
// missions in LateUpdate.
void UIPageQuestMission::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
  mTimeCheck = false;
}

// The time check is off while the answer is awaited. Otherwise LateUpdate could find the missions
// still out of date a second later and send the request again.
void UIPageQuestMission::GetMissionData() {
  mTimeCheck = false;
  // The answer may come after the body is destroyed, so the callback holds a Ref it can test and
  // not a bare this. It unlocks before that test, so input is released even when the body is gone.
  engine::Ref<UIPageQuestMission> self(this);
  Lock();
  // The answer's own contents aren't read here, because Refresh takes the missions from
  // PlayerMissionData.
  if (!PlayerNetwork::SendAwaited<C2G_MissionGet, G2C_MissionGetAck>(
          C2G_MissionGet{}, [self](const G2C_MissionGetAck&) {
            Unlock();
            if (!self) return;
            self->mTimeCheck = true;
            if (self->mPage_Quest != nullptr) self->mPage_Quest->IsAlreadyMissionDataGet = true;
            self->Refresh(true);
          })) {
    Unlock();
  }
}

// Rebuilds the whole body from the model: the list, the bonus for completing the cycle, and the
// time left until the reset. Pass true to go back to the top of the list, and false after taking a
// reward so that the player keeps their place.
void UIPageQuestMission::Refresh(bool reset_position) {
  const Cycle cycle = CurrentCycle();
  const PlayerMissionData& missions = PlayerMissionData::Instance();
  // The missions are copied by value, so a row set up later by scrolling doesn't depend on
  // pointers into a model that may have changed since.
  mMissionList.clear();
  for (const CS_MissionData* mission : missions.GetMissionListByCycleType(cycle))
    mMissionList.push_back(*mission);
  const std::string cycleName = GlobalData::GetLocalizeText(
      "PAGE_QUEST_CycleType_" + std::string(KVL::EnumText::ToString(cycle)));
  m_MissionCycleTitle->SetText("PAGE_QUEST_MissionyCycleCompleteRate",
                               std::vector<LocalizeText::Param>{cycleName});
  const CS_MissionData* bonus = missions.GetCompleteMission(cycle);
  // The bonus is shown as active when it exists and the account level reaches its request_level. A
  // level of 10 against a required 10 is enough. Otherwise the inactive panel gives the reason.
  if (bonus != nullptr && PlayerData::Instance().AccountLevel() >= bonus->request_level) {
    UpdateMissionCycleComplete(&bonus->reward_info, bonus->progress_value, bonus->mission_value,
                               bonus->is_completed && !bonus->is_taked);
  } else {
    UpdateUnActiveMissionCycleComplete(bonus);
  }
  // The row count has to be set before the head is moved, so that the move works on the new list.
  m_MissionScrollView->Refresh(static_cast<int>(mMissionList.size()));
  if (reset_position) m_MissionScrollView->ForceHeadIndexMove(0);
  // With no missions there is nothing to count down to, so the timer is switched off and
  // UpdateResetTime leaves the notice alone.
  if (mMissionList.empty()) {
    mHasResetTime = false;
    m_TimeProgress->set_value(0.0f);
    m_TimeProgressText->SetText("PAGE_Quest_NotMission");
    return;
  }
  mHasResetTime = true;
  const DateTime now = TolvTime::REAL_TIME();
  switch (cycle) {
    case Cycle::Daily:
      // The three cycles each set the start and end of the current period, from which
      // UpdateResetTime draws both the time left and the bar. For a daily cycle at 15:00 the
      // period runs from midnight to midnight, so 9 hours are left and the bar stands at 15/24, or
      // 0.625.
      mHasPrevResetTime = now.Date();
      mHasNextResetTime = mHasPrevResetTime.AddDays(1);
      break;
    case Cycle::Weekly:
      // The day on which a week begins comes from the player data, so the weekly period need not
      // start on a Monday.
      mHasPrevResetTime = GameCalculator::GetWeeklyBeginTime(
          now, static_cast<KVL::DayOfWeek>(PlayerData::Instance().GetStartWeek()));
      mHasNextResetTime = mHasPrevResetTime.AddDays(7);
      break;
    case Cycle::Monthly:
      // The end is found by adding a month to its first day, which gives the right length for
      // short and long months alike.
      mHasPrevResetTime = DateTime(now.Year(), now.Month(), 1, 0, 0, 0);
      mHasNextResetTime = mHasPrevResetTime.AddMonths(1);
      break;
    default:
      mHasResetTime = false;
      break;
  }
  // Draws the time at once. Leaving it to LateUpdate could show the previous tab's time for up to
  // a second.
  UpdateResetTime();
}

// The two panels lie in the same place, so their alphas are set together and exactly one of them
// is visible.
void UIPageQuestMission::SetMissionCycleReward(bool active) {
  m_ActiveMissionCycleReward->set_alpha(active ? 1.0f : 0.0f);
  m_UnActiveMissionCycleReward->set_alpha(active ? 0.0f : 1.0f);
}

// The reward may be null or of type None. In both cases the reward text is emptied and the take
// button stays off, whatever take_enabled says.
void UIPageQuestMission::UpdateMissionCycleComplete(const CS_RewardData* reward, int progress,
                                                    int progress_max, bool take_enabled) {
  SetMissionCycleReward(true);
  const bool hasReward = reward != nullptr && reward->reward_type != eREWARD_TYPE::None;
  if (hasReward) {
    m_MissionCycleCompleteReward->Setup(*reward);
    m_MissionCycleCompleteRewardText->set_text(FullRewardText(*reward));
  } else {
    m_MissionCycleCompleteReward->Setup(nullptr);
    m_MissionCycleCompleteRewardText->set_text("");
  }
  // A goal below 1 shows an empty bar and no text, which also avoids dividing by zero. A mission
  // row in the same state shows a full bar instead.
  if (progress_max < 1) {
    m_MissionCycleCompleteProgressBar->set_value(0.0f);
    m_MissionCycleCompleteProgressText->set_text("");
  } else {
    // The share is clamped, so progress past the goal doesn't go over 100 percent. 3 of 4 gives
    // 0.75 and reads as 75 percent.
    const float share =
        std::clamp(static_cast<float>(progress) / static_cast<float>(progress_max), 0.0f, 1.0f);
    m_MissionCycleCompleteProgressBar->set_value(share);
    m_MissionCycleCompleteProgressText->set_text(KVL::Format("{0:P0}", share));
  }
  const bool enabled = hasReward && take_enabled;
  m_MissionCycleCompleteButtonMultiSprite->set_activeIndex(enabled ? 1 : 0);
  UIColor::SetLabelTextColor(
      *m_MissionCycleCompleteButtonText,
      UIColor::GetPresetColor(enabled ? UIColor::eCOLOR_PRE_SET::White
                                      : UIColor::eCOLOR_PRE_SET::BeigeStrong));
}

void UIPageQuestMission::UpdateUnActiveMissionCycleComplete(const CS_MissionData* mission) {
  SetMissionCycleReward(false);
  // The text is emptied first, so no earlier reason stays on show if neither case below applies.
  m_UnActiveMissionText->SetText("");
  if (mission == nullptr) {
    m_UnActiveMissionText->SetText("PAGE_Quest_NotMissionCycleReward");
  } else if (PlayerData::Instance().AccountLevel() < mission->request_level) {
    m_UnActiveMissionText->SetText("PAGE_Quest_MissionyCycleNotLevel",
                                   std::vector<LocalizeText::Param>{mission->request_level});
  }
}

// Draws the time left and how much of the period has passed. Refresh calls it directly and
// LateUpdate about once a second.
void UIPageQuestMission::UpdateResetTime() {
  if (!mHasResetTime) return;
  const DateTime now = TolvTime::REAL_TIME();
  // Held at zero once the reset time has passed, so the text doesn't turn negative while new
  // missions are awaited.
  const KVL::TimeSpan left = mHasNextResetTime > now ? mHasNextResetTime - now : KVL::TimeSpan(0);
  m_TimeProgressText->SetText("PAGE_Quest_MissionResetTime",
                              std::vector<LocalizeText::Param>{TolvTime::Parser(left, false)});
  const double whole = (mHasNextResetTime - mHasPrevResetTime).TotalSeconds();
  const double gone = (now - mHasPrevResetTime).TotalSeconds();
  // The clamp keeps the bar within 0 to 1 even when the clock stands outside the period. A period
  // without length gives an empty bar and no division by zero.
  m_TimeProgress->set_value(whole > 0.0 ? static_cast<float>(std::clamp(gone / whole, 0.0, 1.0))
                                        : 0.0f);
  // Comes after the last drawing, so the display comes to rest at zero time and a full bar. The
  // next Refresh that finds missions starts the timer again.
  if (now > mHasNextResetTime) mHasResetTime = false;
}

void UIPageQuestMission::SetupRow(UIPageQuestMissionContent& row, int index) {
  // An index outside the list leaves the row as it was.
  if (index < 0 || index >= static_cast<int>(mMissionList.size())) return;
  row.Setup(mMissionList[static_cast<size_t>(index)]);
}

// Serves both the rows and the cycle bonus. The mission is read from the model and not from the
// body's copy, so a row that is out of date can't ask for a reward already taken. A completed
// mission sends the request, an open one follows its shortcut, and an open one without a shortcut
// does nothing.
void UIPageQuestMission::OnMissionRewardTake(int32_t mission_idn) {
  const CS_MissionData* mission = PlayerMissionData::Instance().GetMissionData(mission_idn);
  if (mission == nullptr || mission->is_taked) return;
  if (mission->is_completed) {
    // Holds back the periodic refetch until the reward has been presented, so the list isn't
    // rebuilt in the middle of it. OnTake or the task it starts turns the check on again.
    mTimeCheck = false;
    C2G_MissionTakeReward request;
    request.mission_idn = mission_idn;
    engine::Ref<UIPageQuestMission> self(this);
    Lock();
    if (!PlayerNetwork::SendAwaited<C2G_MissionTakeReward, G2C_MissionTakeRewardAck>(
            request, [self](const G2C_MissionTakeRewardAck& answer) {
              // OnTake releases the input lock itself, so the callback unlocks just when the body
              // is gone.
              if (self) {
                self->OnTake(answer);
              } else {
                Unlock();
              }
            })) {
      // Nothing was sent and no answer will come, so the lock and the time check are both put back
      // here.
      Unlock();
      mTimeCheck = true;
    }
    return;
  }
  if (!mission->shortcut_data) return;
  // Read before the jump, so the tab remembered is the one the player tapped in, whatever the jump
  // does to the page.
  const eQUEST_TYPE type =
      mPage_Quest != nullptr ? mPage_Quest->CurrentQuestType() : eQUEST_TYPE::None;
  if (GameMain* main = GameMain::Instance()) {
    main->ShortcutJump(mission->shortcut_data->contents_name,
                       mission->shortcut_data->contents_param, nullptr);
  }
  // Coming back reopens this tab.
  if (mPage_Quest != nullptr) mPage_Quest->set_Params({type});
}

// Handles three kinds of answer. Without reward data nothing is shown or refreshed, without a
// reward list the body refreshes at once, and with both the rewards are presented first.
void UIPageQuestMission::OnTake(const G2C_MissionTakeRewardAck& answer) {
  if (!answer.reward_data) {
    mTimeCheck = true;
    Unlock();
    return;
  }
  // Unlike an achievement's, a mission's presentation runs with input let go.
  Unlock();
  if (!answer.real_reward_list) {
    mTimeCheck = true;
    // Makes the next LateUpdate run its check without waiting for the rest of the second.
    mForceTimeUpdate = true;
    Refresh(false);
    return;
  }
  // The answer is just a reference that may end with the callback, so its list and data are copied
  // into the task's parameters.
  StartTask(AppearMissionReward(*answer.real_reward_list, *answer.reward_data),
            "AppearMissionReward");
}

// Steps the presentation once per frame until it is done, then refreshes without moving the list.
// The time check comes back at the end and not before, so no refetch is started from LateUpdate
// while the rewards are on screen.
engine::Task UIPageQuestMission::AppearMissionReward(std::vector<CS_RewardData> rewards,
                                                     CS_RewardApplyData apply) {
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  mTimeCheck = true;
  mForceTimeUpdate = true;
  Refresh(false);
}

// The bonus is itself a mission, so it passes through the same checks as a row. Tapped before it
// is completed, it follows its shortcut if it has one.
void UIPageQuestMission::OnMissionCycleCompleteRewardTakeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  if (const CS_MissionData* bonus =
          PlayerMissionData::Instance().GetCompleteMission(CurrentCycle())) {
    OnMissionRewardTake(bonus->mission_idn);
  }
}

// Tells in an alert why the bonus can't be had, with the same two reasons as the inactive panel.
// When the level is high enough, no alert appears.
void UIPageQuestMission::OnUnActiveMissionCycleCompleteRewardTakeClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  const CS_MissionData* bonus = PlayerMissionData::Instance().GetCompleteMission(CurrentCycle());
  AlarmManager* alarms = AlarmManager::Instance();
  if (alarms == nullptr) return;
  if (bonus == nullptr) {
    alarms->Show(GlobalData::GetLocalizeText("PAGE_Quest_NotMissionCycleReward"));
  } else if (PlayerData::Instance().AccountLevel() < bonus->request_level) {
    alarms->Show(
        GlobalData::GetLocalizeText("PAGE_Quest_MissionyCycleNotLevel", bonus->request_level));
  }
}

void UIPageQuestMission::LateUpdate() {
  if (!mTimeCheck) return;
  // Unscaled time keeps the countdown going while the game's time is slowed or stopped.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds <= 1.0f && !mForceTimeUpdate) return;
  // The counter starts again from 0 and drops what ran over: two frames of 0.6 seconds reach 1.2
  // and trigger the check, and the extra 0.2 is lost. That doesn't matter, since the time left is
  // taken from the clock and not from this counter.
  tmpCheckSeconds = 0.0f;
  mForceTimeUpdate = false;
  // Missions that are out of date are fetched anew in place of drawing the time. GetMissionData
  // turns the time check off, so this isn't repeated every second while waiting.
  if (PlayerMissionData::Instance().IsNeedRefreshMission()) {
    GetMissionData();
    return;
  }
  UpdateResetTime();
}

// ---- an achievement row

void UIPageQuestAchievementContent::Init(UIPageQuestAchievement& body) {
  mUIPageQuestAchievement = &body;
  m_RewardIcon->Init(nullptr, nullptr, false);
}

void UIPageQuestAchievementContent::UnInit() {
  m_RewardIcon->UnInit();
  mUIPageQuestAchievement = nullptr;
}

// Draws values that the body has already settled and makes no decision about the record itself.
// Whether the reward can be taken and whether the row is covered are separate flags.
void UIPageQuestAchievementContent::Setup(int32_t idn, std::string_view icon,
                                          const std::string& name, const std::string& description,
                                          int progress, int progress_max,
                                          const CS_RewardData& reward, bool take_enabled,
                                          bool disabled, bool closed) {
  mAchievement = idn;
  mIsEnable = take_enabled;
  m_AchievementIcon->SetupAchievementIcon(icon);
  m_AchievementName->set_text(name);
  m_AchievementDescription->set_text(description);
  m_Progress->set_text(KVL::Format("{0:N0} / {1:N0}", progress, progress_max));
  // A closed achievement gets a full bar whatever its progress, while the text keeps the real
  // numbers. A closed one at 3 of 10 reads 3 / 10 under a full bar. A goal of 0 or less is also
  // full, so the division isn't reached.
  m_ProgressBar->set_value(
      progress >= progress_max || closed || progress_max <= 0
          ? 1.0f
          : std::clamp(static_cast<float>(progress) / static_cast<float>(progress_max), 0.0f,
                       1.0f));
  m_QuestRewardText->SetText("PAGE_Quest_QuestReward",
                             std::vector<LocalizeText::Param>{FullRewardText(reward)});
  m_RewardIcon->Setup(reward);
  m_TakeButton->set_activeIndex(take_enabled ? 1 : 0);
  // The icon is a single sprite that is tinted, unlike the mission row's icon, which changes
  // between two sprites.
  m_TakeButtonIcon->set_color(take_enabled ? engine::Color::white : engine::Color::grey);
  m_Disable->set_alpha(disabled ? 1.0f : 0.0f);
}

void UIPageQuestAchievementContent::OnTakeButtonClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (mUIPageQuestAchievement != nullptr)
    mUIPageQuestAchievement->OnAchievementRewardTake(mAchievement);
}

// ---- the achievement body

void UIPageQuestAchievement::Init(PAGE_Quest& page) {
  mPage_Quest = &page;
}

void UIPageQuestAchievement::UnInit() {
  m_AchievementSrcollView->ItemDestroy();
  m_CategoryTabManager->UnInit();
  mPage_Quest = nullptr;
}

// Gives None when no category is selected, since casting a null button gives null as well.
eACHIEVEMENT_CATEGORY_TYPE UIPageQuestAchievement::CurrentCategory() const {
  auto* tab =
      dynamic_cast<UIPageQuestAchievementTabButton*>(m_CategoryTabManager->CurrentSelectedButton());
  return tab != nullptr ? tab->m_AchievementCategory : eACHIEVEMENT_CATEGORY_TYPE::None;
}

// Binds the rows, then prepares the category tabs, then fetches the records. The tabs are begun in
// the answer, so the opening category is chosen from fresh records.
void UIPageQuestAchievement::Begin() {
  UITabButtonBodyBase::Begin();
  mHasBegun = true;
  m_AchievementSrcollView->InitBoundRows<UIPageQuestAchievementContent>(
      *this, &UIPageQuestAchievement::SetupRow);
  engine::Ref<UIPageQuestAchievement> self(this);
  // Choosing a category rebuilds the list from the top. The Ref guards against a call after the
  // body is gone.
  m_CategoryTabManager->Init([self](UITabButton*, bool) {
    if (self) self->Refresh(true);
  });
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_AchievementGet, G2C_AchievementGetAck>(
          C2G_AchievementGet{}, [self](const G2C_AchievementGetAck&) {
            Unlock();
            if (!self) return;
            DialogueManager* dialogue = DialogueManager::Instance();
            // Stays null while a dialogue is running or when no category has a completed
            // achievement, and the choice is then left to the tab manager.
            UITabButton* start = nullptr;
            if (dialogue == nullptr || !dialogue->CheckAllDialogue()) {
              for (const engine::Ref<UITabButton>& button :
                   self->m_CategoryTabManager->m_TabButtons) {
                // The first match in tab order wins. With completed achievements in both Battle
                // and Adventure, the list opens on Battle.
                auto* tab = dynamic_cast<UIPageQuestAchievementTabButton*>(button.get());
                if (tab != nullptr && PlayerAchieveData::Instance().IsExistCompleteAchievements(
                                          {tab->m_AchievementCategory})) {
                  start = tab;
                  break;
                }
              }
            }
            self->m_CategoryTabManager->Begin(start);
          })) {
    Unlock();
  }
}

void UIPageQuestAchievement::Show() {
  // The first show runs Begin, which refreshes by itself.
  const bool begun = mHasBegun;
  UITabButtonBodyBase::Show();
  m_Root->set_alpha(1.0f);
  if (begun) Refresh(true);
}

void UIPageQuestAchievement::Hide() {
  UITabButtonBodyBase::Hide();
  m_Root->set_alpha(0.0f);
}

// Copies the selected category's records, so SetupRow works on the same list as the row count
// until the next refresh.
void UIPageQuestAchievement::Refresh(bool reset_position) {
  mAchievementDataList = PlayerAchieveData::Instance().GetAchievementList(CurrentCategory());
  m_AchievementSrcollView->Refresh(static_cast<int>(mAchievementDataList.size()));
  if (reset_position) m_AchievementSrcollView->ForceHeadIndexMove(0);
}

// Combines the player's record with the step's table entry. The record tells how far the player
// is, and the table gives the goal, the icon and the reward.
void UIPageQuestAchievement::SetupRow(UIPageQuestAchievementContent& row, int index) {
  if (index < 0 || index >= static_cast<int>(mAchievementDataList.size())) return;
  const PlayerAchieveData::AchievementProgress& record =
      mAchievementDataList[static_cast<size_t>(index)];
  PlayerAchieveData& achievements = PlayerAchieveData::Instance();
  // A record whose step isn't valid leaves the row unchanged, as do a missing table entry and an
  // index out of range.
  if (!achievements.AchievementValid(record.achievement_idn, record.achieve_step)) return;
  const AchievementInfo* info =
      AchievementInfoManager::Instance().GetInfoByIntKey(record.achievement_idn);
  const AchievementStepInfo* step =
      info != nullptr ? info->GetStepInfo(record.achieve_step, achievements.Version()) : nullptr;
  // A step is found just when info isn't null, so this one test also covers the uses of info
  // below.
  if (step == nullptr) return;
  CS_RewardData reward;
  reward.reward_type = step->RewardType;
  reward.reward_value = step->RewardValue;
  reward.reward_count = step->RewardCount;
  int maximum = step->AchieveValue;
  int progress = record.progress_value;
  const std::string description =
      achievements.GetDescription(record.achievement_idn, record.achieve_step);
  const std::string title = GlobalData::GetLocalizeText(info->NameKey);
  std::string name;
  bool takeable = false;
  int reference = 0;
  const bool dungeon = DungeonReference(info->AchieveGroup, reference);
  if (info->AchieveGroup == G::HeavenialClear || info->AchieveGroup == G::HeavenialHardClear ||
      info->AchieveGroup == G::HeavenialVeryHardClear) {
    // Heavenial dungeon numbers start at 1000.
    maximum -= 1000;
    // Progress 0 means that nothing is cleared yet and has to stay 0, where a subtraction would
    // give -1000. A goal of 1005 with progress 1003 is shown as 3 / 5.
    if (progress > 0) progress -= 1000;
  } else if (info->AchieveGroup == G::ArenaLeague || info->AchieveGroup == G::ArenaLeagueNew) {
    // A league goal is shown as reached or not, 1 / 1 or 0 / 1, because the row gives no count for
    // it.
    maximum = 1;
    progress = record.is_completed ? 1 : 0;
  }
  // This comes first, so a step beyond the highest dungeon in the game can't be taken even if it
  // is marked completed or closed. The comparison uses the table's own value and not the one
  // lowered by 1000: a highest dungeon of 1008 against a step of 1010 shows the update title.
  if (dungeon && reference < step->AchieveValue) {
    name = GlobalData::GetLocalizeText("PAGE_Quest_SetUpdates", title);
  } else if (record.is_completed) {
    name = GlobalData::GetLocalizeText("PAGE_Quest_Complete", title);
    takeable = true;
  } else if (record.m_IsClosed) {
    name = GlobalData::GetLocalizeText("PAGE_Quest_Closed", title);
    takeable = true;
    // A closed achievement may bring its own reward, which then replaces the step's on the row.
    // Without one the step's reward stays.
    if (record.close_reward) reward = *record.close_reward;
  } else {
    name = title;
  }
  // A finished achievement can't be taken again, so the flag both turns the button off and covers
  // the row.
  row.Setup(record.achievement_idn, step->IconID, name, description, progress, maximum, reward,
            takeable && !record.m_IsFinished, record.m_IsFinished, record.m_IsClosed);
}

// Looks the record up in the model again and sends nothing unless it is completed or closed, so a
// tap on a row whose button is off has no effect beyond its sound.
void UIPageQuestAchievement::OnAchievementRewardTake(int32_t achievement_idn) {
  const PlayerAchieveData::AchievementProgress* record =
      PlayerAchieveData::Instance().GetAchievementData(achievement_idn);
  if (record == nullptr || !(record->is_completed || record->m_IsClosed)) return;
  C2G_AchievementTakeReward request;
  request.achievement_idn = achievement_idn;
  engine::Ref<UIPageQuestAchievement> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_AchievementTakeReward, G2C_AchievementTakeRewardAck>(
          request, [self](const G2C_AchievementTakeRewardAck& answer) {
            if (!self) {
              Unlock();
              return;
            }
            // Each of these three ways ends in Appeared, which refreshes and releases the lock. A
            // new way added here must reach it too, or input stays locked. The list goes back to
            // the top just when the answer has no reward data.
            if (!answer.reward_data) {
              self->Appeared(true);
            } else if (!answer.real_reward_list) {
              self->Appeared(false);
            } else {
              self->StartTask(
                  self->AppearAchievementReward(*answer.real_reward_list, *answer.reward_data),
                  "AppearAchievementReward");
            }
          })) {
    Unlock();
  }
}

// Input stays locked until Appeared runs at the end, so nothing else can be tapped while the
// rewards are shown. The lists are held by value because the answer may be gone by the second
// frame.
engine::Task UIPageQuestAchievement::AppearAchievementReward(std::vector<CS_RewardData> rewards,
                                                             CS_RewardApplyData apply) {
  engine::Task present = PlayerData::Instance().RealRewardProcess(
      std::move(rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
  while (present.Step()) co_await engine::NextFrame{};
  Appeared(false);
}

// The order matters: the list is refreshed first, so a dialogue reacting to the event finds rows
// that match the model, and input is released last.
void UIPageQuestAchievement::Appeared(bool reset_position) {
  Refresh(reset_position);
  if (DialogueManager* dialogue = DialogueManager::Instance())
    dialogue->CustomEvent("PAGE_Quest_AppearReward", this);
  Unlock();
}

// Gives a dialogue the take button of one achievement, scrolling the list to it first. Returns
// null when the open category doesn't list the achievement, or when no row stands for it after the
// scroll.
engine::GameObject* UIPageQuestAchievement::Dialogue_FindTakeBtn(int32_t achievement_idn) {
  int index = -1;
  for (size_t i = 0; i < mAchievementDataList.size(); ++i) {
    if (mAchievementDataList[i].achievement_idn == achievement_idn) {
      index = static_cast<int>(i);
      break;
    }
  }
  if (index < 0) return nullptr;
  m_AchievementSrcollView->AdjustConstrainHeadIndex(index, true);
  // Rows are matched by the index they currently stand for, since their place in this list need
  // not follow the order of the records.
  for (DP2ListItemBase* row : m_AchievementSrcollView->GetList()) {
    if (row->Index() != index) continue;
    if (auto* content = row->ItemComponent<UIPageQuestAchievementContent>())
      return &content->m_TakeButton->gameObject();
  }
  return nullptr;
}

// ---- the page

engine::Task PAGE_Quest::PostInit() {
  m_TabManager->Init(nullptr);
  const PlayerData& player = PlayerData::Instance();
  for (const engine::Ref<UITabButton>& button : m_TabManager->m_TabButtons) {
    auto* tab = dynamic_cast<UIPageQuestTabButton*>(button.get());
    if (tab == nullptr) continue;
    // The player data can switch off each mission cycle on its own. Begin skips a tab that is
    // switched off here, even when a shortcut asks for it.
    const bool off =
        (tab->m_QuestType == eQUEST_TYPE::MissionDaily &&
         player.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::MissionDailyDisable)) ||
        (tab->m_QuestType == eQUEST_TYPE::MissionWeekly &&
         player.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::MissionWeeklyDisable)) ||
        (tab->m_QuestType == eQUEST_TYPE::MissionMonthly &&
         player.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::MissionMonthlyDisable));
    if (off) tab->SetActiveTab(false);
  }
  // Comes after the tabs are switched off, so the grid is laid out for those that remain.
  m_TabGrid->Reposition();
  m_AchievementBody->Init(*this);
  m_MissionBody->Init(*this);
  // Makes the mission body fetch on its first Begin instead of showing what the model happens to
  // hold.
  IsAlreadyMissionDataGet = false;
  co_return;
}

// A type given in the page parameters wins. Otherwise the first kind with something to take is
// chosen, in the order daily, weekly, monthly, achievements. With a completed weekly mission and a
// completed achievement, the page opens on the weekly tab.
eQUEST_TYPE PAGE_Quest::StartQuestType() const {
  eQUEST_TYPE type = Params().empty() ? eQUEST_TYPE::None : QuestTypeOf(Params()[0]);
  if (type != eQUEST_TYPE::None) return type;
  const PlayerMissionData& missions = PlayerMissionData::Instance();
  if (missions.IsExistCompleteMission(Cycle::Daily)) return eQUEST_TYPE::MissionDaily;
  if (missions.IsExistCompleteMission(Cycle::Weekly)) return eQUEST_TYPE::MissionWeekly;
  if (missions.IsExistCompleteMission(Cycle::Monthly)) return eQUEST_TYPE::MissionMonthly;
  if (PlayerAchieveData::Instance().IsExistCompleteAchievement()) return eQUEST_TYPE::Achievement;
  return eQUEST_TYPE::None;
}

void PAGE_Quest::Begin() {
  PageBase::Begin();
  const eQUEST_TYPE type = StartQuestType();
  // Stays null when no type was chosen or its tab is switched off, and the tab manager then picks
  // the tab itself.
  UITabButton* forced = nullptr;
  for (const engine::Ref<UITabButton>& button : m_TabManager->m_TabButtons) {
    auto* tab = dynamic_cast<UIPageQuestTabButton*>(button.get());
    if (type != eQUEST_TYPE::None && tab != nullptr && tab->m_QuestType == type &&
        tab->gameObject().activeSelf()) {
      forced = tab;
      break;
    }
  }
  // Opening on achievements doesn't begin the mission body, so the missions are fetched here when
  // one is waiting to be taken. Once the answer has set the flag, the mission body skips its own
  // fetch.
  if (type == eQUEST_TYPE::Achievement && PlayerMissionData::Instance().HasCompleteMission) {
    engine::Ref<PAGE_Quest> self(this);
    Lock();
    if (!PlayerNetwork::SendAwaited<C2G_MissionGet, G2C_MissionGetAck>(
            C2G_MissionGet{}, [self](const G2C_MissionGetAck&) {
              Unlock();
              if (self) self->IsAlreadyMissionDataGet = true;
            })) {
      Unlock();
    }
  }
  // Runs without waiting for the answer above, so the chosen tab opens at once.
  m_TabManager->Begin(forced);
}

eQUEST_TYPE PAGE_Quest::CurrentQuestType() const {
  auto* tab = dynamic_cast<UIPageQuestTabButton*>(m_TabManager->CurrentSelectedButton());
  return tab != nullptr ? tab->m_QuestType : eQUEST_TYPE::None;
}

// Refreshes just the body on show. The other one refreshes by itself when it is next shown.
void PAGE_Quest::Refresh() {
  PageBase::Refresh();
  if (m_AchievementBody->IsShow()) {
    m_AchievementBody->Refresh(true);
  } else if (m_MissionBody->IsShow()) {
    m_MissionBody->Refresh(true);
  }
}

// Runs when the page becomes active again, and asks the server for fresh data just when the
// interaction flag is set. Which body to refresh is asked when the answer arrives, so it is the
// one on show at that moment.
void PAGE_Quest::OnReActive(std::string_view /*popupName*/, bool interaction) {
  if (!interaction) return;
  engine::Ref<PAGE_Quest> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_QuestDataRefresh, G2C_QuestDataRefreshAck>(
          C2G_QuestDataRefresh{}, [self](const G2C_QuestDataRefreshAck&) {
            Unlock();
            if (!self) return;
            if (self->m_MissionBody->IsShow()) {
              self->m_MissionBody->Refresh(true);
            } else if (self->m_AchievementBody->IsShow()) {
              self->m_AchievementBody->Refresh(true);
            }
          })) {
    Unlock();
  }
}

// Accepts a name from the table above, such as MissionWeekly, or a number from 0 to 4. An empty
// parameter gives no parameters at all, and unknown text gives None. StartQuestType makes its own
// choice in both cases.
ValueArray PAGE_Quest::ConvertShortcutParams(std::string_view parameter) {
  if (parameter.empty()) return {};
  eQUEST_TYPE type = eQUEST_TYPE::None;
  for (const auto& [value, name] : kQuestNames) {
    if (parameter == name) type = value;
  }
  if (type == eQUEST_TYPE::None) {
    int number = -1;
    const auto [end, error] =
        std::from_chars(parameter.data(), parameter.data() + parameter.size(), number);
    // The number must fill the whole text: 3 is accepted, while 3x stops before the end and is
    // refused, as are -1 and 5.
    if (error == std::errc{} && end == parameter.data() + parameter.size() && number >= 0 &&
        number <= 4) {
      type = static_cast<eQUEST_TYPE>(number);
    }
  }
  return {type};
}

// The bodies are released before the tab manager, and the base class comes last.
void PAGE_Quest::UnInit() {
  m_AchievementBody->UnInit();
  m_MissionBody->UnInit();
  m_TabManager->UnInit();
  PageBase::UnInit();
}

// ---- the template

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"
#include "screens/event/Dialogue_Quest.h"
#include "ui/ListTemplateParts.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

UILabel& QLabel(const engine::TemplateNode& parent, const char* name, engine::Vector3 at, int width,
                int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, 28, depth);
}

LocalizeText& QText(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                    int width, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  Widget<UILabel>(node, width, 28, depth);
  return node.Add<LocalizeText>();
}

// The fill lies one depth above its back. Callers that put a text over the bar give it two more
// than the bar's depth, such as 7 over 5, to stay above both.
UIProgressBar& QBar(const engine::TemplateNode& parent, const char* name, engine::Vector3 at,
                    int width, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& back = Widget<UISprite>(node, width, 20, depth);
  UISprite& fill = Widget<UISprite>(Child(node, "Fill"), width, 20, depth + 1);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.backgroundWidget = &back;
  bar.foregroundWidget = &fill;
  return bar;
}

// The icon is 10 smaller than the frame and the count is centred on the lower edge: a size of 80
// gives an icon of 70 and a count at -40.
UIRewardListItem& QReward(const engine::TemplateNode& node, int size, int depth) {
  UIRewardListItem& item = node.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(node, size, size, depth);
  item.m_RewardParent = &Child(node, "Parent").object();
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, size - 10, size - 10, depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(item);
  item.m_RewardValue =
      &Widget<UILabel>(Child(node, "Value", {0, -size / 2.0f, 0}), size, 20, depth + 2);
  item.m_AddWidgetDepth = depth;
  return item;
}

// The order of the sprites is the order of the indexes: set_activeIndex(0) shows the first and 1
// the second. Callers therefore pass the off or go look before the take look.
UISpriteMulti& QMulti(const engine::TemplateNode& node, int width, int height, int depth,
                      std::vector<std::string> sprites) {
  Widget<UISprite>(node, width, height, depth);
  UISpriteMulti& multi = node.Add<UISpriteMulti>();
  multi.m_UseWidgetDimension = true;
  for (std::string& sprite : sprites) multi.m_SpriteDataList.push_back({std::move(sprite)});
  return multi;
}

// A null body leaves m_Body unset. The category tabs are built that way, since they change what
// one list shows and don't switch between bodies.
template <class Tab>
Tab& QTab(const engine::TemplateNode& grid, const std::string& name, UITabButtonBodyBase* body) {
  engine::TemplateNode node = Child(grid, name);
  Collider(Widget<UISprite>(node, 200, 60, 4));
  Tab& tab = node.Add<Tab>();
  // The button gives the touch its states; the tap's own OnClick reaches the component.
  node.Add<UIButton>();
  tab.m_TabName = &Widget<UILabel>(Child(node, "Name"), 190, 28, 5);
  tab.m_OnOffFrames.emplace_back(
      &QMulti(Child(node, "Frame"), 200, 60, 3, {"btn_quest_tab_off", "btn_quest_tab_on"}));
  if (body != nullptr) tab.m_Body = body;
  return tab;
}

// Builds the mission half and stores it in the page, which the tab loop in BuildQuestPage relies
// on.
void MissionBody(const engine::TemplateNode& root, PAGE_Quest& page) {
  engine::TemplateNode node = Child(root, "Mission", {0, -40, 0});
  UIPageQuestMission& body = node.Add<UIPageQuestMission>();
  body.m_Root = &Widget<UIWidget>(node, 1200, 600, 2);
  body.m_MissionCycleTitle = &QText(node, "CycleTitle", {-400, 260, 0}, 360, 5);
  engine::TemplateNode active = Child(node, "CycleActive", {-400, 180, 0});
  body.m_ActiveMissionCycleReward = &Widget<UIWidget>(active, 380, 120, 4);
  body.m_MissionCycleCompleteReward = &QReward(Child(active, "Reward", {-140, 0, 0}), 80, 5);
  body.m_MissionCycleCompleteRewardText = &QLabel(active, "RewardText", {40, 30, 0}, 260, 6);
  body.m_MissionCycleCompleteProgressBar = &QBar(active, "Progress", {40, -10, 0}, 260, 5);
  body.m_MissionCycleCompleteProgressText = &QLabel(active, "ProgressText", {40, -10, 0}, 260, 7);
  engine::TemplateNode take = ClickButton(active, "Btn_Take", {40, -45, 0}, 160, 40, 6, body,
                                          "OnMissionCycleCompleteRewardTakeClicked");
  body.m_MissionCycleCompleteButtonMultiSprite =
      &QMulti(Child(take, "Sprite"), 160, 40, 6, {"btn_quest_off", "btn_quest_on"});
  body.m_MissionCycleCompleteButtonText = &QLabel(take, "Text", {}, 150, 7);
  // Lies at the same position as CycleActive and with the same size. SetMissionCycleReward shows
  // one of the two.
  engine::TemplateNode inactive =
      ClickButton(node, "CycleInactive", {-400, 180, 0}, 380, 120, 4, body,
                  "OnUnActiveMissionCycleCompleteRewardTakeClicked");
  body.m_UnActiveMissionCycleReward = inactive.object().GetComponent<UISprite>();
  body.m_UnActiveMissionText = &QText(inactive, "Text", {}, 360, 5);
  engine::TemplateNode time = Child(node, "ResetTime", {-400, 90, 0});
  body.m_TimeProgress = &QBar(time, "Bar", {}, 360, 5);
  body.m_TimeProgressText = &QText(time, "Text", {}, 360, 7);
  engine::TemplateNode scroll = Child(node, "Missions", {200, -20, 0});
  body.m_MissionScrollView = &VerticalList(scroll, 760, 540, 760, 120, 1, 3);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 740, 110, 4));
  UIPageQuestMissionContent& content = row.Add<UIPageQuestMissionContent>();
  engine::TemplateNode icon = Child(row, "Icon", {-320, 0, 0});
  Widget<UISprite>(icon, 80, 80, 5);
  content.m_MissionIcon = &icon.Add<UIIcon>();
  content.m_MissionName = &QLabel(row, "Name", {-80, 35, 0}, 380, 5);
  content.m_MissionDescription = &QLabel(row, "Description", {-80, 5, 0}, 380, 5);
  content.m_ProgressBar = &QBar(row, "ProgressBar", {-80, -30, 0}, 380, 5);
  content.m_Progress = &QLabel(row, "Progress", {-80, -30, 0}, 380, 7);
  content.m_MissiontRewardText = &QText(row, "RewardText", {180, 35, 0}, 200, 5);
  content.m_RewardIcon = &QReward(Child(row, "Reward", {180, -10, 0}), 60, 5);
  engine::TemplateNode button =
      ClickButton(row, "Btn_Take", {310, 0, 0}, 110, 70, 6, content, "OnTakeButtonClicked");
  // Index 0 is go and index 1 is take, matching the value that the row's Setup works out.
  content.m_TakeButton =
      &QMulti(Child(button, "Sprite"), 110, 70, 6, {"btn_quest_go", "btn_quest_take"});
  content.m_TakeButtonIcon =
      &QMulti(Child(button, "Icon"), 40, 40, 7, {"icon_quest_go", "icon_quest_take"});
  // At depth 9 it covers the row's labels and button, which go up to 7.
  content.m_Disable = &Widget<UISprite>(Child(row, "Disable"), 740, 110, 9);
  // This one row is the pattern for the list's rows, so a change to its layout changes every
  // mission row.
  body.m_MissionScrollView->TemplatePrefab = &row.object();
  page.m_MissionBody = &body;
}

void AchievementBody(const engine::TemplateNode& root, PAGE_Quest& page) {
  engine::TemplateNode node = Child(root, "Achievement", {0, -40, 0});
  UIPageQuestAchievement& body = node.Add<UIPageQuestAchievement>();
  body.m_Root = &Widget<UIWidget>(node, 1200, 600, 2);
  engine::TemplateNode categories = Child(node, "Categories", {-400, 240, 0});
  UIGrid& grid = categories.Add<UIGrid>();
  grid.cellWidth = 210;
  UITabManager& manager = categories.Add<UITabManager>();
  // This order decides how the tabs are laid out and also which category wins when several have
  // something to take.
  const eACHIEVEMENT_CATEGORY_TYPE kinds[] = {eACHIEVEMENT_CATEGORY_TYPE::General,
                                              eACHIEVEMENT_CATEGORY_TYPE::Battle,
                                              eACHIEVEMENT_CATEGORY_TYPE::Adventure};
  for (eACHIEVEMENT_CATEGORY_TYPE kind : kinds) {
    auto& tab = QTab<UIPageQuestAchievementTabButton>(
        categories, "Tab_" + std::string(KVL::EnumText::ToString(kind)), nullptr);
    tab.m_AchievementCategory = kind;
    // General is marked as the default for the case that no category is asked for.
    tab.m_IsDefaultSelected = kind == eACHIEVEMENT_CATEGORY_TYPE::General;
    manager.m_TabButtons.emplace_back(&tab);
  }
  body.m_CategoryTabManager = &manager;
  engine::TemplateNode scroll = Child(node, "Achievements", {0, -60, 0});
  body.m_AchievementSrcollView = &VerticalList(scroll, 1140, 460, 1140, 120, 1, 3);
  engine::TemplateNode row = Child(scroll, "Row");
  Collider(Widget<UISprite>(row, 1120, 110, 4));
  UIPageQuestAchievementContent& content = row.Add<UIPageQuestAchievementContent>();
  engine::TemplateNode icon = Child(row, "Icon", {-500, 0, 0});
  Widget<UISprite>(icon, 80, 80, 5);
  content.m_AchievementIcon = &icon.Add<UIIcon>();
  content.m_AchievementName = &QLabel(row, "Name", {-200, 35, 0}, 500, 5);
  content.m_AchievementDescription = &QLabel(row, "Description", {-200, 5, 0}, 500, 5);
  content.m_ProgressBar = &QBar(row, "ProgressBar", {-200, -30, 0}, 500, 5);
  content.m_Progress = &QLabel(row, "Progress", {-200, -30, 0}, 500, 7);
  content.m_QuestRewardText = &QText(row, "RewardText", {250, 35, 0}, 300, 5);
  content.m_RewardIcon = &QReward(Child(row, "Reward", {250, -10, 0}), 60, 5);
  engine::TemplateNode button =
      ClickButton(row, "Btn_Take", {480, 0, 0}, 130, 70, 6, content, "OnTakeButtonClicked");
  content.m_TakeButton =
      &QMulti(Child(button, "Sprite"), 130, 70, 6, {"btn_quest_off", "btn_quest_take"});
  // A plain sprite is enough here, because the row's Setup tints this icon instead of switching
  // it.
  content.m_TakeButtonIcon = &Widget<UISprite>(Child(button, "Icon"), 40, 40, 7);
  content.m_Disable = &Widget<UISprite>(Child(row, "Disable"), 1120, 110, 9);
  body.m_AchievementSrcollView->TemplatePrefab = &row.object();
  page.m_AchievementBody = &body;
}

void BuildQuestPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Quest::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_Quest& page = root.Add<PAGE_Quest>();
  page.m_PageName = PAGE_Quest::kPageName;
  root.Add<Dialogue_Quest>().m_Page = &page;
  // Both bodies have to be built before the tabs, which take them from the page. In the other
  // order the tabs would get null and be left without a body.
  MissionBody(root, page);
  AchievementBody(root, page);
  engine::TemplateNode tabs = Child(root, "Tabs", {-420, 320, 0});
  UIGrid& grid = tabs.Add<UIGrid>();
  grid.cellWidth = 210;
  page.m_TabGrid = &grid;
  UITabManager& manager = tabs.Add<UITabManager>();
  const eQUEST_TYPE types[] = {eQUEST_TYPE::Achievement, eQUEST_TYPE::MissionDaily,
                               eQUEST_TYPE::MissionWeekly, eQUEST_TYPE::MissionMonthly};
  int index = 0;
  for (eQUEST_TYPE type : types) {
    // The three mission tabs share one body and differ by m_QuestType, from which the body derives
    // its cycle. The casts give both branches of the condition the same type.
    UITabButtonBodyBase* body =
        type == eQUEST_TYPE::Achievement
            ? static_cast<UITabButtonBodyBase*>(page.m_AchievementBody.get())
            : static_cast<UITabButtonBodyBase*>(page.m_MissionBody.get());
    auto& tab =
        QTab<UIPageQuestTabButton>(tabs, KVL::Format("Tab{0}_{1}", index++, QuestName(type)), body);
    tab.m_QuestType = type;
    // Daily is the default, used when StartQuestType finds nothing to choose.
    tab.m_IsDefaultSelected = type == eQUEST_TYPE::MissionDaily;
    manager.m_TabButtons.emplace_back(&tab);
  }
  page.m_TabManager = &manager;
}

}  // namespace

// Registers the builder under the page's prefab path without building anything here. It has to run
// before the page is first loaded by name.
void RegisterPAGE_QuestTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Quest::kPageName),
                                     BuildQuestPage);
}
