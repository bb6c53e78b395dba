/*
 * Runs the dispatch page: a board of mission slots, the grade display, the countdown to the next
 * day and the requests that change missions or collect rewards. PAGE_Dispatch drives
 * UIPageDispatchMain, which drives its elements, and the board element fills the rows of a scroll
 * list. Taps travel the other way, from a row to the main view and on to a popup of the page or to
 * the server. Each answer handler releases the input lock and calls Refresh, which reads
 * PlayerDispatchData again. Init must come before Begin, because it links the views and hands the
 * list its callbacks.
 */
#include "screens/modes/PAGE_Dispatch.h"

#include <algorithm>
#include <cmath>

#include "app/GameMain.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/UIDispatchMissionWidgets.h"
#include "screens/modes/UIPageDispatchPopups.h"
#include "ui/POPUP_Message.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

using S = eDISPATCH_MISSION_STATE_TYPE;

PlayerDispatchData& Model() {
  return PlayerDispatchData::Instance();
}

// Once a second of unscaled time: true when the second is full (the accumulator starts over).
bool SecondPassed(float& accumulator) {
  // The part beyond the second is dropped: 0.99 plus a frame of 0.03 gives 1.02, returns true and
  // restarts at 0, so ticks lie slightly more than a second apart. The countdowns don't drift from
  // this, because they read the clock on each tick instead of counting ticks.
  accumulator += engine::Time::unscaledDeltaTime();
  if (accumulator <= 1.0f) return false;
  accumulator = 0.0f;
  return true;
}

// The remaining time, never below zero, a started second counting whole.
std::string Remaining(KVL::DateTime end, KVL::DateTime now) {
  return dispatch::Clock(static_cast<double>(modes::SecondsLeft(end, now)));
}

}  // namespace

// ---- board row ----------------------------------------------------------------------------------

void UIDispatchMissionInfo::Init(UIPageDispatchMain& main) {
  m_dispatchMain = &main;
  m_missionDeck->Init(false, nullptr);
  m_rewardListItem->Init(nullptr);
}

// Clearing both flags stops Update from ticking and makes UpdateResetTime return at once, until
// SetupMissionFrame sets them again.
void UIDispatchMissionInfo::UnInit() {
  m_missionDeck->UnInit();
  m_rewardListItem->UnInit();
  mTimeCheck = false;
  mHasResetTime = false;
}

// Takes copies of the slot and mission, looks up the progress in the model and then shows one of
// three frames: the mission, the unlock button or the reason why the slot can't be unlocked yet.
void UIDispatchMissionInfo::Setup(const CS_DispatchSlotData& slot,
                                  const CS_DispatchMissionData& mission) {
  m_slotData = slot;
  m_missionData = mission;
  const CS_DispatchMissionProgressData* progress =
      Model().GetMissionProgressData(mission.mission_idn);
  // Emptied first, so that a row reused for a mission without progress doesn't keep the progress
  // of the one it showed before.
  m_progressData.reset();
  if (progress != nullptr) m_progressData = *progress;
  // Runs for closed slots too, where it hides the mission frame before the lock or the reason is
  // shown.
  SetupMissionFrame();
  if (slot.is_open) {
    m_Lock->SetActive(false);
    m_Disable->SetActive(false);
    return;
  }
  const int32_t level = PlayerData::Instance().AccountLevel();
  const bool levelMet = level >= slot.condition_level;
  // Slots open in order, so only the next one gets the unlock button. With an OpenSlotCount of 2,
  // slot 3 passes (3 >= 3), while slot 4 fails (3 >= 4) and gets the text about the previous slot.
  // If the account level is too low, the text names the required level instead, whatever the
  // slot's number.
  if (levelMet && Model().OpenSlotCount() + 1 >= slot.slot) {
    m_Lock->SetActive(true);
    m_Disable->SetActive(false);
    return;
  }
  m_Lock->SetActive(false);
  m_Disable->SetActive(true);
  m_lblDisable->set_text(levelMet
                             ? GlobalData::GetLocalizeText("PAGE_Dispatch_MissionLockPrevSlot")
                             : GlobalData::GetLocalizeText("PAGE_Dispatch_MissionLockCondition",
                                                           slot.condition_level));
}

// Fills the mission frame in one of two ways. With progress it shows the chosen cards and a
// running countdown; without, it shows the conditions and the mission's full duration beside an
// empty gauge.
void UIDispatchMissionInfo::SetupMissionFrame() {
  if (!m_slotData || !m_slotData->is_open || !m_missionData) {
    m_Mission->SetActive(false);
    mTimeCheck = false;
    return;
  }
  const CS_DispatchMissionData& mission = *m_missionData;
  m_Mission->SetActive(true);
  // Must be set before the UpdateResetTime call below, which does nothing while the flag is false.
  mHasResetTime = true;
  m_lblMissionGrade->set_text(
      UIColor::GetColorizeDispatchMissionGradeString(mission.mission_grade, false));
  m_missionType->Setup(mission.mission_type);
  if (m_progressData) {
    m_missionCondition->Hide();
    m_missionDeck->Show();
    // A missing card list counts as an empty one, so the deck is set up with zero places.
    const std::vector<int32_t> cards =
        m_progressData->card_idn_list.value_or(std::vector<int32_t>{});
    m_missionDeck->SetUp(static_cast<int>(cards.size()));
    m_missionDeck->SetCardList(cards);
    mTimeCheck = true;
    if (m_progressData->mission_progress_time) {
      m_missionBeginTime = m_progressData->mission_progress_time->begin_time;
      m_missionEndTime = m_progressData->mission_progress_time->end_time;
    }
    UpdateResetTime();
  } else {
    m_missionCondition->Show();
    m_missionCondition->Setup(mission.condition_list);
    m_missionDeck->Hide();
    // The time shown here is a fixed duration, so Update has nothing to count down.
    mTimeCheck = false;
    m_gaugeTime->set_value(0.0f);
    m_lblTime->set_text(dispatch::Clock(mission.mission_total_time));
  }
  m_rewardListItem->Setup(mission.reward_type, mission.reward_value, mission.reward_count);
  SetupRewardBtn();
}

// Redraws gauge and label from the stored begin and end times. It also turns the tick on, so it
// must not be called for a row whose mission isn't running.
void UIDispatchMissionInfo::UpdateResetTime() {
  if (!mHasResetTime) return;
  mTimeCheck = true;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  m_gaugeTime->set_value(modes::Elapsed(m_missionBeginTime, m_missionEndTime, now));
  m_lblTime->set_text(Remaining(m_missionEndTime, now));
}

// Asks the model for the state again and uses the enum's numeric value as the sprite index, so the
// sprites must stand in the order of the enum. Without a mission the state is None.
void UIDispatchMissionInfo::SetupRewardBtn() {
  m_stateType = m_missionData ? Model().GetStateType(m_missionData->mission_idn) : S::None;
  m_sprMultiRewardBtn->set_activeIndex(static_cast<int>(m_stateType));
  m_sprMultiRewardIcon->set_activeIndex(static_cast<int>(m_stateType));
}

// True only for a slot that can be unlocked now; a row showing the reason text answers false here
// and in IsOpenMission.
bool UIDispatchMissionInfo::IsLockMission() const {
  return m_Lock->activeSelf();
}
bool UIDispatchMissionInfo::IsOpenMission() const {
  return m_Mission->activeSelf();
}

// One button serves three purposes, chosen by the state stored at the last SetupRewardBtn and not
// read anew here. In the Complete case the main view compares the end time with the clock again
// before it sends anything.
void UIDispatchMissionInfo::OnClickMissionStart() {
  modes::SoundA();
  if (!m_missionData || !m_dispatchMain) return;
  const int32_t idn = m_missionData->mission_idn;
  switch (m_stateType) {
    case S::None:
      m_dispatchMain->OpenPopupMissionStart(idn);
      break;
    case S::Progress:
      m_dispatchMain->OpenPopupMissionCancel(idn);
      break;
    case S::Complete:
      m_dispatchMain->OnDispatchMissionRewardTake(idn);
      break;
  }
}

void UIDispatchMissionInfo::OnClickUnlock() {
  modes::SoundA();
  if (m_dispatchMain) m_dispatchMain->OpenPopupUnlock(GetSlot());
}

void UIDispatchMissionInfo::Update() {
  // The flag is tested first, so no time is added up while the tick is off.
  if (!mTimeCheck || !SecondPassed(tmpCheckSeconds)) return;
  UpdateResetTime();
  if (mHasResetTime && TolvTime::REAL_TIME() > m_missionEndTime) {
    // Cleared before Refresh, because Refresh can lead back through Setup to SetupMissionFrame,
    // which sets the flag again; clearing it afterwards would undo that.
    mHasResetTime = false;
    if (m_dispatchMain) m_dispatchMain->Refresh();
  }
}

// ---- board --------------------------------------------------------------------------------------

void UIPageDispatchElementMission::Init(UIPageDispatchMain& main) {
  UIPageDispatchElement::Init(main);
  engine::Ref<UIPageDispatchElementMission> self(this);
  engine::Ref<UIPageDispatchMain> view(&main);
  // The list calls these functions later, so they hold Refs and test them before use. The first
  // links new rows to the main view, the second releases them, and the third fills a row from the
  // scrollDataList entry with the same index.
  m_scrollView->Init<UIDispatchMissionInfo>(
      0,
      [view](UIDraggablePanel2::Rows rows) {
        if (!view) return;
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIDispatchMissionInfo>()) item->Init(*view);
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* item = row->ItemComponent<UIDispatchMissionInfo>()) item->UnInit();
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const int count = static_cast<int>(self->scrollDataList.size());
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Skips rows that need no redraw and rows whose index lies outside the data: with 3
          // entries only the indices 0 to 2 are used.
          if (!row->NeedRefresh || index < 0 || index >= count) continue;
          const DispatchMissionScrollData& data = self->scrollDataList[static_cast<size_t>(index)];
          if (auto* item = row->ItemComponent<UIDispatchMissionInfo>())
            item->Setup(data.m_slotData, data.m_missionData);
        }
      });
  m_errorText->gameObject().SetActive(false);
}

void UIPageDispatchElementMission::UnInit() {
  m_scrollView->ItemDestroy();
}

void UIPageDispatchElementMission::Begin() {
  SetShow(true);
  // The rows are rebuilt before the position is reset, so the reset works on the list with its new
  // count.
  Refresh();
  m_scrollView->ResetPosition();
}

// Rebuilds the board's data from the model, sorts it and only then tells the list how many rows
// there are, since the fill callback reads scrollDataList by index.
void UIPageDispatchElementMission::Refresh() {
  const PlayerDispatchData& model = Model();
  const auto& config = model.ConfigData();
  // Without config data the button looks disabled. This only sets its look; the page tests the
  // grade again on a tap.
  const bool quickAll = config && model.Grade() >= config->quick_dispatch_all_condition_grade;
  m_btnQuickSettingAll->set_activeIndex(quickAll ? 1 : 0);
  UIColor::SetLabelTextColor(*m_lblQuickSettingAll,
                             quickAll ? engine::Color::white : engine::Color::gray);
  scrollDataList.clear();
  const auto& missions = model.MissionDataList();
  for (const CS_DispatchSlotData& slot : model.ActiveSlotDataList()) {
    if (!missions) break;
    const auto found =
        std::find_if(missions->begin(), missions->end(),
                     [&](const CS_DispatchMissionData& m) { return m.dispatch_slot == slot.slot; });
    // A slot without a mission gets no row. If several missions name the same slot, the first one
    // is taken.
    if (found == missions->end()) continue;
    scrollDataList.push_back({slot, *found, model.GetStateType(found->mission_idn)});
  }
  // Open slots come first, then finished missions, then those not started, then running ones, and
  // the slot number decides the rest. Slots 1 (running), 2 (not started), 3 (finished) and 4
  // (closed) are thus shown as 3, 2, 1, 4.
  std::stable_sort(scrollDataList.begin(), scrollDataList.end(),
                   [](const DispatchMissionScrollData& a, const DispatchMissionScrollData& b) {
                     if (a.m_slotData.is_open != b.m_slotData.is_open) return a.m_slotData.is_open;
                     const bool ac = a.m_stateType == S::Complete,
                                bc = b.m_stateType == S::Complete;
                     if (ac != bc) return ac;
                     const bool an = a.m_stateType == S::None, bn = b.m_stateType == S::None;
                     if (an != bn) return an;
                     return a.m_slotData.slot < b.m_slotData.slot;
                   });
  m_scrollView->Refresh(static_cast<int>(scrollDataList.size()));
  m_errorText->gameObject().SetActive(model.ActiveSlotDataList().empty());
}

std::vector<UIDispatchMissionInfo*> UIPageDispatchElementMission::Rows() const {
  std::vector<UIDispatchMissionInfo*> rows;
  const int count = static_cast<int>(scrollDataList.size());
  for (DP2ListItemBase* row : m_scrollView->GetList()) {
    // The list can hold row objects whose index matches no entry at present; these are left out.
    if (row->Index() < 0 || row->Index() >= count) continue;
    if (auto* item = row->ItemComponent<UIDispatchMissionInfo>()) rows.push_back(item);
  }
  return rows;
}

// ---- main view ----------------------------------------------------------------------------------

void UIPageDispatchMain::Init(PAGE_Dispatch& page) {
  m_pageDispatch = &page;
  // Init, UnInit, Begin and Refresh loop over this list, so an element missing from it would be
  // neither linked nor drawn.
  mUsingElementList = {m_Mission.get()};
  for (engine::Ref<UIPageDispatchElement>& element : mUsingElementList) {
    if (element) element->Init(*this);
  }
  m_progressGradeExp->set_value(0.0f);
  m_progressRemainTime->set_value(0.0f);
  m_lblGradeExp->set_text("");
  m_lblRemainTime->set_text("");
}

void UIPageDispatchMain::UnInit() {
  mTimeCheck = false;
  for (engine::Ref<UIPageDispatchElement>& element : mUsingElementList) {
    if (element) element->UnInit();
  }
}

void UIPageDispatchMain::Begin() {
  // Lets Update start ticking. The countdown itself waits for Refresh, which sets the day's span
  // and mHasResetTime.
  mTimeCheck = true;
  for (engine::Ref<UIPageDispatchElement>& element : mUsingElementList) {
    if (element) element->Begin();
  }
  // Comes after the elements' Begin, so the board is filled and scrolled back by the time a
  // dialogue starts.
  if (DialogueManager* dialogue = DialogueManager::Find()) {
    dialogue->CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Dispatch);
    dialogue->CustomEvent("Begin", this);
  }
  UpdateUI();
}

void UIPageDispatchMain::Refresh() {
  for (engine::Ref<UIPageDispatchElement>& element : mUsingElementList) {
    if (element) element->Refresh();
  }
  mHasResetTime = true;
  // The span is the current calendar day: at 15:30 it runs from 00:00 today to 00:00 tomorrow,
  // which leaves 8 hours 30 minutes.
  mHasPrevResetTime = TolvTime::REAL_TIME().Date();
  mHasNextResetTime = mHasPrevResetTime.AddDays(1);
  UpdateUI();
  UpdateResetTime();
}

void UIPageDispatchMain::UpdateUI() {
  const PlayerDispatchData& model = Model();
  m_lblGrade->set_text(std::to_string(model.Grade()));
  const auto& config = model.ConfigData();
  // Without config data only the grade number is current; the bar, percentage and cost icon stay
  // as they were.
  if (!config) return;
  // A next grade of 0 or less means the highest grade is reached, shown as a full bar with its own
  // text.
  if (config->next_grade_data.grade > 0) {
    const CS_DispatchGradeData& current = config->current_grade_data;
    const float amount = std::clamp(current.GetAmount(model.Exp()), 0.0f, 1.0f);
    m_progressGradeExp->set_value(amount);
    // Rounded down, so 100% appears only when the bar is full: an amount of 0.996 shows 99%.
    m_lblGradeExp->set_text(KVL::Format("{0}%", static_cast<int>(std::floor(amount * 100.0f))));
  } else {
    m_progressGradeExp->set_value(1.0f);
    m_lblGradeExp->set_text(GlobalData::GetLocalizeText("PAGE_Dispatch_GradeMax"));
  }
  m_iconMissionChange->SetupRewardIcon(config->mission_change_cost_type, 0);
}

void UIPageDispatchMain::UpdateResetTime() {
  if (!mHasResetTime) return;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  m_progressRemainTime->set_value(
      TolvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
  m_lblRemainTime->set_text(GlobalData::GetLocalizeText(
      "PAGE_Dispatch_MissionResetTime", TolvTime::Parser(mHasNextResetTime - now, false)));
}

// Once a second it either asks the server for new dispatch data, if the model calls for it, or
// moves the countdown on. After the day has ended the countdown rests until the next Refresh sets
// a new span.
void UIPageDispatchMain::Update() {
  if (!mTimeCheck || !SecondPassed(tmpCheckSeconds)) return;
  if (Model().IsNeedRefreshDispatch()) {
    GetDispatchInfoGetData();
    return;
  }
  UpdateResetTime();
  if (TolvTime::REAL_TIME() > mHasNextResetTime) mHasResetTime = false;
}

void UIPageDispatchMain::GetDispatchInfoGetData() {
  // Stops Update while the answer is pending; otherwise it would send the same request again a
  // second later. The answer's handler turns it back on.
  mTimeCheck = false;
  if (GameMain* main = GameMain::Instance()) main->LockInput(true, true);
  engine::Ref<UIPageDispatchMain> self(this);
  const bool sent = PlayerNetwork::SendAwaited<C2G_DispatchInfoGet, G2C_DispatchInfoGetAck>(
      C2G_DispatchInfoGet{}, [self](const G2C_DispatchInfoGetAck& ack) {
        if (self) {
          self->G2C_DispatchInfoGetAckHandler(ack);
        } else {
          // The view may be gone when the answer arrives. The lock covers the whole game's input,
          // so it has to be released here as well, just as after a failed send.
          modes::Unlock();
        }
      });
  if (!sent) modes::Unlock();
}

void UIPageDispatchMain::G2C_DispatchInfoGetAckHandler(const G2C_DispatchInfoGetAck&) {
  mTimeCheck = true;
  modes::Unlock();
  Refresh();
}

// Sends one request for one or many missions. Input is locked from here until the answer or a
// failed send, which keeps a second tap from asking for the same rewards.
void UIPageDispatchMain::SendRewardTake(std::vector<int32_t> missions) {
  modes::Lock();
  C2G_DispatchMissionRewardTake request;
  request.mission_idn_list = std::move(missions);
  engine::Ref<UIPageDispatchMain> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_DispatchMissionRewardTake, G2C_DispatchMissionRewardTakeAck>(
          request, [self](const G2C_DispatchMissionRewardTakeAck& ack) {
            if (self) {
              self->G2C_DispatchMissionRewardTakeAckHandler(ack);
            } else {
              modes::Unlock();
            }
          });
  if (!sent) modes::Unlock();
}

void UIPageDispatchMain::OnDispatchMissionRewardTake(int32_t mission_idn) {
  const CS_DispatchMissionProgressData* progress = Model().GetMissionProgressData(mission_idn);
  // Compares with the clock at the moment of the tap, and the end itself counts as finished: with
  // an end at 12:00:00, a tap at 11:59:59 gets the toast and one at 12:00:00 sends the request. A
  // mission without progress or times is refused too.
  const bool ended = progress != nullptr && progress->mission_progress_time &&
                     progress->mission_progress_time->end_time <= TolvTime::REAL_TIME();
  if (!ended) {
    modes::Toast("PAGE_Dispatch_RewardError");
    return;
  }
  SendRewardTake({mission_idn});
}

void UIPageDispatchMain::OnDispatchMissionRewardTakeAll() {
  std::vector<int32_t> ended = Model().GetMissionCompleteList();
  // Nothing finished means a toast and no request with an empty list.
  if (ended.empty()) {
    modes::Toast("PAGE_Dispatch_RewardError");
    return;
  }
  SendRewardTake(std::move(ended));
}

void UIPageDispatchMain::G2C_DispatchMissionRewardTakeAckHandler(
    const G2C_DispatchMissionRewardTakeAck& ack) {
  modes::Unlock();
  dispatch::ShowTakenRewards(ack.post_reward_list);
  Refresh();
}

// Rows know only the main view, while the popups belong to the page, so these three calls are
// passed on.
void UIPageDispatchMain::OpenPopupMissionStart(int32_t mission_idn) {
  if (m_pageDispatch) m_pageDispatch->OpenPopupMissionStart(mission_idn);
}
void UIPageDispatchMain::OpenPopupMissionCancel(int32_t mission_idn) {
  if (m_pageDispatch) m_pageDispatch->OpenPopupMissionCancel(mission_idn);
}
void UIPageDispatchMain::OpenPopupUnlock(int32_t slot) {
  if (m_pageDispatch) m_pageDispatch->OpenPopupUnlock(slot);
}

void UIPageDispatchMain::OnClickHelp() {
  modes::SoundTooltip();
  TooltipManager* tooltips = TooltipManager::Instance();
  // Tested before a record is taken, so none is fetched that couldn't be handed to the manager.
  if (tooltips == nullptr) return;
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(widgetHelpTooltip.get(),
                {GlobalData::GetLocalizeText("PAGE_Dispatch_HelpTooltip")});
  record->SetCharacterSpacing(0, 17);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

void UIPageDispatchMain::OnClickRewardAll() {
  modes::SoundA();
  OnDispatchMissionRewardTakeAll();
}

void UIPageDispatchMain::OnClickMissionChange() {
  modes::SoundA();
  const auto& config = Model().ConfigData();
  CS_RewardData cost;
  if (config)
    cost =
        CS_RewardData::Make(config->mission_change_cost_type, 0, config->mission_change_cost_count);
  engine::Ref<UIPageDispatchMain> self(this);
  POPUP_Message::OpenNoYesPopup(
      "PAGE_Dispatch_MissionChange", &cost, [self](int button, const ValueArray&) {
        // Only button 1 confirms. The lock is taken after that, since a lock set earlier would
        // cover the question itself.
        if (!self || button != 1) return;
        modes::Lock();
        const bool sent =
            PlayerNetwork::SendAwaited<C2G_DispatchMissionChange, G2C_DispatchMissionChangeAck>(
                C2G_DispatchMissionChange{}, [self](const G2C_DispatchMissionChangeAck& ack) {
                  if (self) {
                    self->G2C_DispatchMissionChangeAckHandler(ack);
                  } else {
                    modes::Unlock();
                  }
                });
        if (!sent) modes::Unlock();
      });
}

void UIPageDispatchMain::G2C_DispatchMissionChangeAckHandler(const G2C_DispatchMissionChangeAck&) {
  modes::Unlock();
  Refresh();
}

// ---- page ---------------------------------------------------------------------------------------

engine::Task PAGE_Dispatch::PostInit() {
  m_dispatchMain->Init(*this);
  m_popupMission->Init(*this);
  m_popupMissionCancel->Init(*this);
  m_popupQuickSetting->Init(*this);
  m_popupUnLock->Init(*this);
  m_popupGrade->Init();
  co_await engine::NextFrame{};
}

void PAGE_Dispatch::Begin() {
  PageBase::Begin();
  m_dispatchMain->Begin();
  // Needed after the main view's Begin, which doesn't set the day's span for the countdown.
  Refresh();
}

void PAGE_Dispatch::Refresh() {
  PageBase::Refresh();
  m_dispatchMain->Refresh();
}

void PAGE_Dispatch::UnInit() {
  PageBase::UnInit();
  m_dispatchMain->UnInit();
  m_popupMission->UnInit();
  m_popupMissionCancel->UnInit();
  m_popupGrade->UnInit();
  m_popupQuickSetting->UnInit();
  m_popupUnLock->UnInit();
}

// One press closes one popup, the first one shown in this order, and true keeps the press from
// reaching the base page.
bool PAGE_Dispatch::HandleBackKeyClicked() {
  if (m_popupMission->IsShow()) {
    m_popupMission->OnClickPopupClose();
    return true;
  }
  if (m_popupMissionCancel->IsShow()) {
    m_popupMissionCancel->OnClickPopupClose();
    return true;
  }
  if (m_popupGrade->IsShow()) {
    m_popupGrade->OnClickPopupClose();
    return true;
  }
  if (m_popupQuickSetting->IsShow()) {
    m_popupQuickSetting->OnClickPopupClose();
    return true;
  }
  return PageBase::HandleBackKeyClicked();
}

void PAGE_Dispatch::OpenPopupMissionStart(int32_t mission_idn) {
  m_popupMission->OpenPopup(mission_idn);
}
void PAGE_Dispatch::OpenPopupMissionCancel(int32_t mission_idn) {
  m_popupMissionCancel->OpenPopup(mission_idn);
}
void PAGE_Dispatch::OpenPopupUnlock(int32_t slot) {
  m_popupUnLock->OpenPopup(slot);
}

void PAGE_Dispatch::OnClickPopupGrade() {
  modes::SoundA();
  m_popupGrade->OpenPopup();
}

void PAGE_Dispatch::OnClickPopupQuickSetting() {
  modes::SoundA();
  const PlayerDispatchData& model = Model();
  const auto& config = model.ConfigData();
  // The button can be tapped even while it is gray, so the grade is tested here. With a required
  // grade of 5, grade 4 gets the toast and grade 5 opens the popup; missing config data counts as
  // not reached.
  if (!config || model.Grade() < config->quick_dispatch_all_condition_grade) {
    modes::Toast("PAGE_Dispatch_NotEnoughQuickSetting");
    return;
  }
  m_popupQuickSetting->OpenPopup();
}
