// The dispatch page's grade, slot unlock and mission cancel popups.
#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "engine/time/Time.h"
#include "kvl/data/Format.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerNetwork.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/modes/ModesWidgets.h"
#include "screens/modes/PAGE_Dispatch.h"
#include "screens/modes/UIDispatchMissionWidgets.h"
#include "screens/modes/UIPageDispatchPopups.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"

namespace {

// Short access to the one shared dispatch model. It returns a reference, so what is read through
// it is the model's present state.
PlayerDispatchData& Model() {
  return PlayerDispatchData::Instance();
}

// Opens a text tooltip at the given widget. The sound comes first and is played even if there is
// no tooltip manager to open anything.
void HelpTooltip(UIWidget* at, std::string_view key) {
  modes::SoundTooltip();
  TooltipManager* tooltips = TooltipManager::Instance();
  if (tooltips == nullptr) return;
  // Taken after the manager check, so no record is fetched without a use for it. Ownership then
  // passes to the manager with the move into Open, and the record must not be touched afterwards.
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  record->Setup(at, {GlobalData::GetLocalizeText(key)});
  record->SetCharacterSpacing(0, 17);
  record->SetFontSizes({28});
  tooltips->Open(std::move(record));
}

}  // namespace

// ---- grade info ---------------------------------------------------------------------------------

void UIPageDispatchPopupGradeInfo::Init() {
  // The fill callback outlives this call inside the scroll view, so it captures a Ref and tests it
  // before reading the strings.
  engine::Ref<UIPageDispatchPopupGradeInfo> self(this);
  m_scrollView->Init<UILabel>(
      0,
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* label = row->ItemComponent<UILabel>()) label->set_text("");
        }
      },
      [](UIDraggablePanel2::Rows rows) {
        for (DP2ListItemBase* row : rows) {
          if (auto* label = row->ItemComponent<UILabel>()) label->set_text("");
        }
      },
      [self](UIDraggablePanel2::Rows rows) {
        if (!self) return;
        const int count = static_cast<int>(self->m_scrollviewStringList.size());
        for (DP2ListItemBase* row : rows) {
          const int index = row->Index();
          // Rows not marked for refresh keep their text, and an index outside the list is skipped
          // before it can be used. With three strings, indexes 0 to 2 are filled and a row with
          // index 3 is left alone.
          if (!row->NeedRefresh || index < 0 || index >= count) continue;
          if (auto* label = row->ItemComponent<UILabel>())
            label->set_text(self->m_scrollviewStringList[static_cast<size_t>(index)]);
        }
      });
}

void UIPageDispatchPopupGradeInfo::UnInit() {
  m_scrollView->ItemDestroy();
}

// Rebuilds the row texts for one grade from nothing, so calling it again does not add to the rows
// of an earlier grade.
void UIPageDispatchPopupGradeInfo::SetUp(const std::optional<CS_DispatchGradeData>& grade) {
  m_gradeData = grade;
  m_scrollviewStringList.clear();
  if (!grade) {
    // No grade means there is nothing to list, as for the next grade at the top. The whole panel
    // is switched off and the scroll view is left untouched.
    m_root->gameObject().SetActive(false);
    return;
  }
  m_root->gameObject().SetActive(true);
  m_lblGrade->set_text(std::to_string(grade->grade));
  // Without config data the two quick setting rows are left out, but the mission grades below are
  // still listed.
  if (const auto& config = Model().ConfigData()) {
    // Tested for equality, so the row appears just at the grade that brings the feature. If that
    // grade is 5, the panel for grade 5 lists it and the panel for grade 6 does not. When both
    // config grades are the same, both rows appear.
    if (grade->grade == config->quick_dispatch_all_condition_grade) {
      m_scrollviewStringList.push_back(
          GlobalData::GetLocalizeText("PAGE_Dispatch_QuickSetting_All_Active"));
    }
    if (grade->grade == config->quick_dispatch_condition_grade) {
      m_scrollviewStringList.push_back(
          GlobalData::GetLocalizeText("PAGE_Dispatch_QuickSetting_Active"));
    }
  }
  // The list is optional. Without it no mission grade rows are added.
  if (grade->open_mission_grade_list) {
    for (int32_t missionGrade : *grade->open_mission_grade_list) {
      m_scrollviewStringList.push_back(GlobalData::GetLocalizeText(
          "PAGE_Dispatch_MissionGrade",
          UIColor::GetColorizeDispatchMissionGradeString(missionGrade, false)));
    }
  }
  RefreshScroll();
}

void UIPageDispatchPopupGradeInfo::Refresh() {
  // Redraws the texts already collected by SetUp. It does not read the grade again, so new grade
  // data needs a new SetUp.
  RefreshScroll();
}

void UIPageDispatchPopupGradeInfo::RefreshScroll() {
  // The fill callback reads the strings by index, so the count is passed after the list is
  // complete. The position is reset afterwards, so a shorter list does not open scrolled down.
  m_scrollView->Refresh(static_cast<int>(m_scrollviewStringList.size()));
  m_scrollView->ResetPosition();
}

// ---- grade --------------------------------------------------------------------------------------

void UIPageDispatchPopupGrade::Init() {
  m_root->set_alpha(0.0f);
  // The scroll views need their row callbacks before the first OpenPopup, which fills them through
  // SetUp.
  m_popupGradeInfoCurrent->Init();
  m_popupGradeInfoNext->Init();
}

void UIPageDispatchPopupGrade::UnInit() {
  m_popupGradeInfoCurrent->UnInit();
  m_popupGradeInfoNext->UnInit();
}

void UIPageDispatchPopupGrade::OpenPopup() {
  m_root->set_alpha(1.0f);
  const PlayerDispatchData& model = Model();
  const auto& config = model.ConfigData();
  if (!config) return;
  const CS_DispatchGradeData& current = config->current_grade_data;
  // A next grade of 0 or less means that the current grade is the last one.
  const bool hasNext = config->next_grade_data.grade > 0;
  m_popupGradeInfoCurrent->SetUp(current);
  m_popupGradeInfoNext->SetUp(hasNext ? std::optional<CS_DispatchGradeData>(config->next_grade_data)
                                      : std::nullopt);
  // SetUp may have switched the next grade's panel on or off, so the table is laid out again after
  // both calls.
  m_table->Reposition();
  // The text gets the exp span of this grade, while the label further down shows totals. With
  // begin_exp 100, next_exp 300 and 250 exp, the span is 200 and the label reads "250 / 300".
  m_localizeTextGradeUp->set_text(GlobalData::GetLocalizeText(
      "PAGE_Dispatch_GradeUp_ConditionDesc",
      UIColor::GetColorizeDispatchMissionGradeString(current.condition_mission_grade, false),
      current.next_exp - current.begin_exp));
  if (hasNext) {
    // The clamp keeps the bar between empty and full if the exp lies outside the range of the
    // current grade.
    m_progressGradeExp->set_value(std::clamp(current.GetAmount(model.Exp()), 0.0f, 1.0f));
    m_lblGradeExp->set_text(KVL::Format("{0} / {1}", model.Exp(), current.next_exp));
  } else {
    // At the last grade there is no target to measure against, so the bar is full and a fixed text
    // replaces the numbers.
    m_progressGradeExp->set_value(1.0f);
    m_lblGradeExp->set_text(GlobalData::GetLocalizeText("PAGE_Dispatch_GradeMax"));
  }
}

// Redraws the rows of the two panels. The exp bar and its label are set in OpenPopup and are not
// updated here.
void UIPageDispatchPopupGrade::Refresh() {
  m_popupGradeInfoCurrent->Refresh();
  m_popupGradeInfoNext->Refresh();
}

void UIPageDispatchPopupGrade::OnClickHelp() {
  HelpTooltip(widgetHelpTooltip.get(), "PAGE_Dispatch_Grade_HelpTooltip");
}

void UIPageDispatchPopupGrade::OnClickPopupClose() {
  modes::SoundB();
  m_root->set_alpha(0.0f);
}

// ---- slot unlock --------------------------------------------------------------------------------

void UIPageDispatchPopupUnlock::Init(PAGE_Dispatch& page) {
  m_pageDispatch = &page;
  m_root->set_alpha(0.0f);
}

void UIPageDispatchPopupUnlock::OpenPopup(int32_t slot) {
  m_root->set_alpha(1.0f);
  // Cleared before the search, so a slot that is not found cannot leave the previous slot's data
  // behind for OnClickYes.
  m_slotData.reset();
  for (const CS_DispatchSlotData& held : Model().ActiveSlotDataList()) {
    if (held.slot == slot) m_slotData = held;
  }
  // The cost shows from the opening on.
  SetUp();
  // Sent after SetUp, so the cost is already on the popup when the dialogue hears of the opening.
  if (DialogueManager* dialogue = DialogueManager::Find())
    dialogue->CustomEvent("OpenPopupUnlock", this);
}

void UIPageDispatchPopupUnlock::SetUp() {
  if (!m_slotData) return;
  m_iconReward->SetupRewardIcon(m_slotData->cost_type, 0);
  m_lblRewardType->set_text(GlobalData::GetLocalizeText(
      "POPUP_RewardUse", GlobalData::GetRewardNameText(m_slotData->cost_type, false, 0)));
  m_lblRewardCount->set_text(std::to_string(m_slotData->cost_count));
}

// Sends the slot open request and closes the popup straight away, without waiting for the answer.
// The page is refreshed when the answer arrives.
void UIPageDispatchPopupUnlock::OnClickYes() {
  if (!m_slotData) {
    OnClickPopupClose();
    return;
  }
  // The lock goes on before the request, so it is already in place when the answer callback lifts
  // it.
  modes::Lock();
  C2G_DispatchMissionSlotOpen request;
  request.slot = m_slotData->slot;
  // The popup may be gone by the time the answer comes, so the callback holds a Ref and checks
  // both it and the page.
  engine::Ref<UIPageDispatchPopupUnlock> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_DispatchMissionSlotOpen, G2C_DispatchMissionSlotOpenAck>(
          request, [self](const G2C_DispatchMissionSlotOpenAck&) {
            modes::Unlock();
            if (self && self->m_pageDispatch) self->m_pageDispatch->Refresh();
            // This event follows the server's answer and not the closing itself, so closing the
            // popup without a request does not raise it.
            if (DialogueManager* dialogue = DialogueManager::Find())
              dialogue->CustomEvent("ClosePopupUnlock", self.get());
          });
  // A request that was not sent brings no answer to lift the lock, so it is lifted here.
  if (!sent) modes::Unlock();
  OnClickPopupClose();
}

void UIPageDispatchPopupUnlock::OnClickPopupClose() {
  modes::SoundB();
  m_root->set_alpha(0.0f);
}

// ---- mission cancel -----------------------------------------------------------------------------

void UIPageDispatchPopupMissionCancel::Init(PAGE_Dispatch& page) {
  m_pageDispatch = &page;
  m_root->set_alpha(0.0f);
  // The deck and the reward item are set up once here and released in UnInit. OpenPopup relies on
  // both being ready.
  mDeck->Init(false, nullptr);
  m_rewardListItem->Init(nullptr);
}

void UIPageDispatchPopupMissionCancel::UnInit() {
  mDeck->UnInit();
  m_rewardListItem->UnInit();
  mHasResetTime = false;
}

// Loads in stages: first the mission, then its progress. A missing mission or missing progress
// ends the method early with the countdown still off.
void UIPageDispatchPopupMissionCancel::OpenPopup(int32_t mission_idn) {
  m_root->set_alpha(1.0f);
  m_missionData.reset();
  m_progressData.reset();
  // All state of the last mission is reset first, because the early returns below would otherwise
  // leave its times and countdown in force.
  mHasResetTime = false;
  m_missionBeginTime = KVL::DateTime::MinValue();
  m_missionEndTime = KVL::DateTime::MinValue();
  const auto& missions = Model().MissionDataList();
  if (missions) {
    for (const CS_DispatchMissionData& mission : *missions) {
      if (mission.mission_idn == mission_idn) m_missionData = mission;
    }
  }
  if (!m_missionData) return;
  const CS_DispatchMissionData& mission = *m_missionData;
  m_lblMissionGrade->set_text(
      UIColor::GetColorizeDispatchMissionGradeString(mission.mission_grade, false));
  m_missionType->Setup(mission.mission_type);
  m_missionCondition->Setup(mission.condition_list);
  m_rewardListItem->Setup(mission.reward_type, mission.reward_value, mission.reward_count);
  const CS_DispatchMissionProgressData* progress = Model().GetMissionProgressData(mission_idn);
  if (progress == nullptr) return;
  // Copied, because the pointer leads into the model's data, which can change while the popup
  // stays open.
  m_progressData = *progress;
  if (progress->mission_progress_time) {
    m_missionBeginTime = progress->mission_progress_time->begin_time;
    m_missionEndTime = progress->mission_progress_time->end_time;
  }
  mHasResetTime = true;
  // Starting from zero puts the next redraw a little over a second away. The Refresh below draws
  // the first state at once, so the player does not see old values until then.
  tmpCheckSeconds = 0.0f;
  Refresh();
  // Progress without a card list is treated as an empty deck of size 0.
  const std::vector<int32_t> cards = progress->card_idn_list.value_or(std::vector<int32_t>{});
  mDeck->SetUp(static_cast<int>(cards.size()));
  mDeck->SetCardList(cards);
}

// Draws the gauge and the remaining time from the stored begin and end times, so those must be set
// before it is called.
void UIPageDispatchPopupMissionCancel::Refresh() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  m_gaugeTime->set_value(TolvTime::CalcRemainTimeValue(m_missionBeginTime, m_missionEndTime, true));
  m_lblTime->set_text(
      dispatch::Clock(static_cast<double>(modes::SecondsLeft(m_missionEndTime, now))));
}

void UIPageDispatchPopupMissionCancel::Update() {
  if (!mHasResetTime) return;
  // Unscaled time keeps the countdown going when the game's time scale is slowed or stopped.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  // Redraws happen after more than one second. With frames of 0.4 s the sum runs 0.4, 0.8, 1.2, so
  // the third frame redraws and the sum starts again from 0, dropping the extra 0.2.
  if (tmpCheckSeconds <= 1.0f) return;
  // The flag is cleared before the last Refresh, so the finished state is still drawn once and
  // later frames do nothing.
  if (TolvTime::REAL_TIME() >= m_missionEndTime) mHasResetTime = false;
  tmpCheckSeconds = 0.0f;
  Refresh();
}

void UIPageDispatchPopupMissionCancel::OnClickPopupYes() {
  modes::SoundA();
  if (!m_missionData) return OnClickPopupClose();
  // The mission may have ended while the popup was open. There is then nothing to cancel, so the
  // player gets a message and no request is sent.
  if (TolvTime::REAL_TIME() >= m_missionEndTime) {
    modes::Toast("PAGE_Dispatch_MissionComplete");
    OnClickPopupClose();
    return;
  }
  modes::Lock();
  C2G_DispatchMissionCancel request;
  request.mission_idn = m_missionData->mission_idn;
  engine::Ref<UIPageDispatchPopupMissionCancel> self(this);
  const bool sent =
      PlayerNetwork::SendAwaited<C2G_DispatchMissionCancel, G2C_DispatchMissionCancelAck>(
          request, [self](const G2C_DispatchMissionCancelAck&) {
            modes::Unlock();
            if (!self) return;
            // The popup stays open until the answer arrives, unlike the slot unlock, and is hidden
            // here directly so that the close sound is not played.
            self->m_root->set_alpha(0.0f);
            self->mHasResetTime = false;
            if (self->m_pageDispatch) self->m_pageDispatch->Refresh();
          });
  // Without a sent request the callback does not run, so the lock is taken off here. The popup
  // stays open and the player can try again.
  if (!sent) modes::Unlock();
}

void UIPageDispatchPopupMissionCancel::OnClickPopupClose() {
  modes::SoundB();
  m_root->set_alpha(0.0f);
  // Hiding by alpha does not stop Update, so the countdown has to be ended here.
  mHasResetTime = false;
}
