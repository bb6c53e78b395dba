/*
 * Runs the attendance popup: it shows the day grid and, when a sequence record exists, a row of
 * sequence rewards, and it sends the player's checks and takes to the server. OpenRefreshed renews
 * a stale record before OpenPopup queues the popup. Init then picks one of two layouts and numbers
 * the day cells, and Begin marks their state. Taps travel from a cell or row to the popup, which
 * locks input, sends a request, and on the answer reads the records from PlayerData again before
 * redrawing. The last part builds the widget template in code, and its child names, sprite order
 * and depths must agree with what the classes above expect.
 */
#include "screens/event/POPUP_Attendance.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/GameCalculator.h"
#include "data/LocalizeText.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UIGrid.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventTakeSteps.h"
#include "ui/ListTemplateParts.h"
#include "ui/POPUP_Message.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipManager.h"
#include "ui/UIIcon.h"

namespace {

using namespace event_steps;

// Visibility is switched through alpha alone, so the object stays active. A null widget is
// ignored.
void Show(UIWidget* widget, bool show) {
  if (widget != nullptr) widget->set_alpha(show ? 1.0f : 0.0f);
}

// The child order matters: Init numbers the days by their position in this list. Children without
// the component are skipped and use up no number.
std::vector<UIAttendanceReward*> GridDays(UIGrid& grid) {
  std::vector<UIAttendanceReward*> days;
  for (engine::Transform* child : grid.GetChildList()) {
    if (auto* day = child->gameObject().GetComponent<UIAttendanceReward>()) days.push_back(day);
  }
  return days;
}

}  // namespace

// ---- a day

void UIAttendanceReward::Init(POPUP_Attendance& popup, int day,
                              const CS_AttendanceRewardData* reward, bool is_last) {
  // A cell with no reward still keeps its popup and number, but its frame is made transparent and
  // the reward setup is skipped. Init passes day 0 for cells beyond the record's length, and the
  // other methods treat any number below 1 as an unused cell.
  mPopupAttendance = &popup;
  mAttendanceNum = day;
  mIsClickEnabled = false;
  if (reward == nullptr) {
    m_Frame->set_alpha(0.0f);
    return;
  }
  m_Frame->set_alpha(1.0f);
  m_Day->set_text(std::to_string(day));
  Show(m_AlreadyCheckBG.get(), false);
  Show(m_AlreadyCheck.get(), false);
  // State 0 is the ordinary light and state 1 the last day's, matching the sprite order given in
  // Day().
  if (m_LightIf) m_LightIf->set_activeIndex(is_last ? 1 : 0);
  UIRewardListItem::Init(reward);
  UIRewardListItem::Setup(reward);
}

void UIAttendanceReward::UnInit() {
  mPopupAttendance = nullptr;
  mAttendanceNum = 0;
  mIsClickEnabled = false;
  m_AttendanceCheckAnim->Stop();
  UIRewardListItem::UnInit();
}

void UIAttendanceReward::Setup(bool checked, bool enabled) {
  // Number 0 marks an unused cell, which can be neither clicked nor checked. The test is needed
  // because Begin compares numbers with <=, so a cell numbered 0 would otherwise count as already
  // checked.
  mIsClickEnabled = mAttendanceNum >= 1 && enabled;
  if (mAttendanceNum >= 1 && checked) {
    Show(m_AlreadyCheckBG.get(), true);
    Show(m_AlreadyCheck.get(), true);
  }
  if (RewardData()) UIRewardListItem::Setup();
}

void UIAttendanceReward::OnClicked() {
  if (mAttendanceNum < 1 || !mIsClickEnabled || !mPopupAttendance) return;
  mPopupAttendance->OnClickedDay(*this);
}

// Only the background is shown directly. The mark itself becomes visible through the clip, whose
// alpha curve raises it from 0 to 1.
void UIAttendanceReward::PlayChecked() {
  Show(m_AlreadyCheckBG.get(), true);
  m_AttendanceCheckAnim->Play(kCheckClip);
}

// ---- a sequence row

void UISeqAttendanceItem::Init(POPUP_Attendance& popup) {
  mPopup = &popup;
  // The reward item starts empty here; Setup fills it once the list assigns a record to the row.
  m_Reward->Init(nullptr, nullptr, false);
}

void UISeqAttendanceItem::UnInit() {
  mPopup = nullptr;
  m_Reward->UnInit();
}

// Puts the row into one of three states by comparing its day count with the record. With take_num
// 3 and seq_num 7, a reward for day 3 is taken, one for day 5 can be taken, and one for day 10 is
// still locked. min_num is the lowest reward not yet taken, and an open row that matches it gets
// the focus.
void UISeqAttendanceItem::Setup(const CS_SequenceAttendanceData& record,
                                const CS_AttendanceRewardData& reward, int min_num) {
  mTableIDN = record.table_idn;
  mRewardNum = reward.attendance_num;
  mEnabledMinNum = min_num;
  // A row can be set up again after a take, so the animations, marks and take flag of its earlier
  // state are cleared before the new state is chosen.
  m_CheckedAnim->Stop();
  m_FocusAnim->Stop();
  m_Checked->set_alpha(0.0f);
  m_FocusRoot->set_alpha(0.0f);
  mTakeEnable = false;
  const std::string days =
      GlobalData::GetLocalizeText("POPUP_Attendance_SeqAttendanceDays", mRewardNum);
  m_DayText->set_text(
      UIColor::GetColorizePreSetString(days, UIColor::eCOLOR_PRE_SET::GoldGraStrong));
  // The taken test comes first, so a reward at or below take_num shows as taken whatever seq_num
  // says.
  if (mRewardNum <= record.take_num) {
    m_Frame->set_activeIndex(2);
    m_Checked->set_alpha(1.0f);
    m_Button->set_isEnabled(false);
  } else if (mRewardNum > record.seq_num) {
    m_Frame->set_activeIndex(0);
    m_Button->set_isEnabled(false);
  } else {
    m_Frame->set_activeIndex(1);
    m_Button->set_isEnabled(true);
    mTakeEnable = true;
    m_DayText->set_text(UIColor::GetColorizePreSetString(days, UIColor::eCOLOR_PRE_SET::GreenGra));
    // Several rows may be open at once, but they have to be taken in order, so the focus goes to
    // the lowest. If the lowest untaken reward is still locked, no row reaches this line with a
    // match and nothing is focused.
    if (mRewardNum == min_num) {
      m_FocusRoot->set_alpha(1.0f);
      m_FocusAnim->Play(POPUP_Attendance::kFocusClip);
    }
  }
  m_Reward->Setup(reward);
}

void UISeqAttendanceItem::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // The click sound has already played by now, even when the row turns out not to be takeable.
  if (!mTakeEnable || !mPopup) return;
  mPopup->OnClickedSeq(*this, mTableIDN, mRewardNum, mEnabledMinNum);
}

// ---- the popup

void POPUP_Attendance::OpenPopup(delegatePopupCallback callback) {
  // Without a record this returns silently and the callback is never called. A caller that waits
  // for the callback should go through OpenRefreshed, which answers -1 in that case.
  if (!PlayerData::Instance().AttendanceData()) return;
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Attendance::OpenRefreshed(delegatePopupCallback callback) {
  // The popup opens only over a record; without one the caller's chain goes on at once.
  auto open = [](delegatePopupCallback closed) {
    if (!PlayerData::Instance().AttendanceData()) {
      if (closed) closed(-1, {});
      return;
    }
    OpenPopup(std::move(closed));
  };
  PlayerData& account = PlayerData::Instance();
  const auto& record = account.AttendanceData();
  // A refresh is sent when an earlier check was answered with Reset, or when the record itself
  // says it is out of date. With no record and no reset flag there is no request, and open()
  // answers the callback directly.
  if (!account.AttendanceNeedReset() && !(record && record->NeedRefresh(TolvTime::REAL_TIME()))) {
    open(std::move(callback));
    return;
  }
  Lock();
  // Both the reply handler and the failed send below need the callback, so it is held in shared
  // storage. Whichever path runs moves it out, and it must not be used after that.
  auto shared = std::make_shared<delegatePopupCallback>(std::move(callback));
  const bool sent = PlayerNetwork::SendAwaited<C2G_AttendanceRefresh, G2C_AttendanceRefreshAck>(
      C2G_AttendanceRefresh{}, [open, shared](const G2C_AttendanceRefreshAck&) {
        Unlock();
        // The flag is cleared only once the server has answered. After a failed send it stays set,
        // so the next OpenRefreshed tries again.
        PlayerData::Instance().set_AttendanceNeedReset(false);
        open(std::move(*shared));
      });
  // No reply will release the lock when the send fails, so it is released here. The popup then
  // opens over whatever record is at hand.
  if (!sent) {
    Unlock();
    open(std::move(*shared));
  }
}

// Prepares everything that does not depend on whether today can be checked; Begin adds that
// afterwards, using the list filled here.
void POPUP_Attendance::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  mAttendanceData = PlayerData::Instance().AttendanceData();
  mSeqAttendanceData = PlayerData::Instance().SeqAttendanceData();
  // The presence of a sequence record decides the layout for the popup's whole life. The focus,
  // bar and text members are pointed at the chosen set, so later methods need not ask which layout
  // is active.
  const bool seq = mSeqAttendanceData.has_value();
  m_WithoutSeq->gameObject().SetActive(!seq);
  m_WithSeq->gameObject().SetActive(seq);
  LocalizeText& title = seq ? *m_TitleSeq : *m_Title;
  UIGrid& grid = seq ? *m_RewardGridSeq : *m_RewardGrid;
  mFocusSprite = seq ? m_FocusSpritesSeq : m_FocusSprites;
  mFocusAnims = seq ? m_FocusAnimsSeq : m_FocusAnims;
  mLeftInitDay = seq ? m_LeftInitDaySeq : m_LeftInitDay;
  mTimeProgress = seq ? m_TimeProgressSeq : m_TimeProgress;
  mTimeProgressText = seq ? m_TimeProgressTextSeq : m_TimeProgressText;
  mIsTaked = false;
  mHasResetTime = false;
  mUIAttendanceRewardList.clear();
  if (!mAttendanceData) return;
  const CS_AttendnaceData& data = *mAttendanceData;
  title.SetText("POPUP_Attendance_Title_" + ToName(data.attendance_type));

  // The highest day that carries a reward gets the last-day light. It may lie below
  // max_checked_num: with rewards up to day 25 of 28, cell 25 is the one marked.
  int last = 0;
  for (const CS_AttendanceRewardData& reward : data.reward_list)
    last = std::max(last, reward.attendance_num);
  int i = 0;
  for (UIAttendanceReward* day : GridDays(grid)) {
    // Cells past the record's length get number 0. With max_checked_num 20 and 28 cells, indexes 0
    // to 19 become days 1 to 20 and the other eight are unused.
    const int num = i + 1 > data.max_checked_num ? 0 : i + 1;
    const CS_AttendanceRewardData* reward = nullptr;
    if (num > 0) {
      for (const CS_AttendanceRewardData& r : data.reward_list) {
        // The search does not stop at the first match, so if two rewards carry the same day number
        // the later one is used.
        if (r.attendance_num == num) reward = &r;
      }
    }
    day->Init(*this, num, reward, num > 0 && num == last);
    mUIAttendanceRewardList.emplace_back(day);
    ++i;
  }

  if (data.use_reset_progress) {
    CheckResetTimeProgress();
    mLeftInitDay->SetText("");
  } else {
    mTimeProgress->gameObject().SetActive(false);
    SetLeftDays();
  }
  SetFocus(nullptr);

  if (seq) {
    // Rows are bound only in the sequence layout. They get their content later, when Begin calls
    // RefreshSeqAttendance.
    m_SeqScroll->InitBoundRows<UISeqAttendanceItem>(*this, &POPUP_Attendance::SetupSeqRow);
    m_SeqInfoText->SetText("POPUP_Attendance_SeqAttendanceInfo",
                           std::vector<LocalizeText::Param>{mSeqAttendanceData->seq_num});
  }
}

// Needs mAttendanceData to be set, since it is dereferenced without a test. A FixedDayMonth record
// counts the days to its next reset date; other kinds count the checks still to go, so 28 days
// with 5 checked give 23.
void POPUP_Attendance::SetLeftDays() {
  const CS_AttendnaceData& data = *mAttendanceData;
  if (data.attendance_kind == eATTENDANCE_KIND::FixedDayMonth) {
    mLeftInitDay->SetText("POPUP_Attendance_LeftTime_FixedDay",
                          std::vector<LocalizeText::Param>{TolvTime::CalcDays(
                              TolvTime::REAL_TIME(), data.next_fixedday_reset_time)});
  } else {
    mLeftInitDay->SetText(
        "POPUP_Attendance_LeftTime_Continue",
        std::vector<LocalizeText::Param>{static_cast<int>(data.max_checked_num) -
                                         static_cast<int>(data.last_checked_num)});
  }
}

// Chooses what the time bar shows and whether Update has a deadline to watch. Like SetLeftDays it
// needs a record. The deadline flag is dropped first and raised again only on the countdown path.
void POPUP_Attendance::CheckResetTimeProgress() {
  const CS_AttendnaceData& data = *mAttendanceData;
  mHasResetTime = false;
  // While today's check is still open the bar is full and nothing counts down. As mHasResetTime
  // stays false, Update will not close the popup in this state.
  if (data.is_today_enabled) {
    mTimeProgress->gameObject().SetActive(true);
    mTimeProgressText->set_text(GlobalData::GetLocalizeText("POPUP_Attendance_NowTakeEnable"));
    mTimeProgress->set_value(1.0f);
    return;
  }
  if (data.attendance_kind == eATTENDANCE_KIND::FixedDayMonth &&
      data.last_checked_num == data.max_checked_num) {
    mTimeProgress->gameObject().SetActive(false);
    SetLeftDays();
    return;
  }
  mTimeProgress->gameObject().SetActive(true);
  // The bar spans the current calendar day, from its midnight to the next one. At 18:00 the time
  // left is therefore 6 hours.
  mHasPrevResetTime = TolvTime::REAL_TIME().Date();
  mHasNextResetTime = mHasPrevResetTime.AddDays(1);
  mHasResetTime = true;
  // Restarting the second counter and updating at once shows a correct time immediately, with no
  // wait for the first tick.
  tmpSeconds = 0.0f;
  UpdateResetTime();
}

void POPUP_Attendance::UpdateResetTime() {
  const KVL::TimeSpan left = mHasNextResetTime - TolvTime::REAL_TIME();
  mTimeProgressText->set_text(GlobalData::GetLocalizeText("POPUP_Attendance_AttendanceResetTime",
                                                          TolvTime::Parser(left, false)));
  mTimeProgress->set_value(
      TolvTime::CalcRemainTimeValue(mHasPrevResetTime, mHasNextResetTime, true));
}

void POPUP_Attendance::Update() {
  // Unscaled time keeps the countdown going while game time is slowed or paused. The text is
  // redone about once a second, not every frame, and any excess over the second is dropped because
  // the time left is always read from the clock.
  tmpSeconds += engine::Time::unscaledDeltaTime();
  if (tmpSeconds < 1.0f) return;
  tmpSeconds = 0.0f;
  if (!mHasResetTime) return;
  if (TolvTime::REAL_TIME() > mHasNextResetTime) {
    // The server's midnight: the day's record is stale, the popup goes.
    mHasResetTime = false;
    Close();
    return;
  }
  UpdateResetTime();
}

// Sets each cell's state from last_checked_num. With 4 checked, days 1 to 4 show the mark, day 5
// becomes clickable if the record is enabled now, and later days stay plain.
void POPUP_Attendance::Begin() {
  PopupBase::Begin();
  if (mAttendanceData) {
    const CS_AttendnaceData& data = *mAttendanceData;
    const bool enabled = data.IsEnable(TolvTime::REAL_TIME());
    UIAttendanceReward* today = nullptr;
    for (engine::Ref<UIAttendanceReward>& day : mUIAttendanceRewardList) {
      if (!day) continue;
      if (enabled && day->AttendanceNum() == data.last_checked_num + 1) {
        day->Setup(false, true);
        today = day.get();
      } else {
        day->Setup(day->AttendanceNum() <= data.last_checked_num, false);
      }
    }
    // The focus is placed after the loop, and only if a cell for today was found; otherwise it
    // stays hidden as Init left it.
    if (today != nullptr) SetFocus(today);
  }
  if (mSeqAttendanceData) RefreshSeqAttendance();
}

// Moves the focus glow to a day, or hides it when given null.
void POPUP_Attendance::SetFocus(UIAttendanceReward* day) {
  // A PlayFocus still waiting between two animations would start the next one after the stop
  // below, so the task has to end first.
  if (mFocusTask.running()) StopTask(mFocusTask);
  for (engine::Ref<UISprite>& sprite : mFocusSprite) {
    if (sprite) sprite->set_alpha(day != nullptr ? 1.0f : 0.0f);
  }
  for (engine::Ref<engine::Animation>& anim : mFocusAnims) {
    if (anim) anim->Stop();
  }
  if (day == nullptr) return;
  // The glow is a fifth wider than the day's frame: a frame of 120 gives 144.
  const int width = static_cast<int>(std::lround(1.2f * static_cast<float>(day->m_Frame->width())));
  for (engine::Ref<UISprite>& sprite : mFocusSprite) {
    if (!sprite) continue;
    sprite->set_width(width);
    // The glow sprites are not children of the day cell, so they are placed by the position of the
    // cell's reward parent.
    sprite->transform().set_position(day->m_RewardParent->transform().position());
  }
  mFocusTask = StartTask(PlayFocus());
}

// Starts the focus animations one after another, each half a clip after the one before. With the
// one-second clip built below, the second glow starts 0.5 seconds later, so one grows while the
// other shrinks. There is no wait after the last.
engine::Task POPUP_Attendance::PlayFocus() {
  for (size_t i = 0; i < mFocusAnims.size(); ++i) {
    engine::Animation* anim = mFocusAnims[i].get();
    if (anim == nullptr) continue;
    anim->Play(kFocusClip);
    engine::AnimationState* state = anim->state(kFocusClip);
    if (i + 1 < mFocusAnims.size() && state != nullptr)
      co_await engine::WaitSeconds{state->length() * 0.5f};
  }
}

// Sends the check directly unless the sequence record carries an offer to continue an interrupted
// sequence. In that case the player is asked first, and the answer decides the flags of the
// request.
void POPUP_Attendance::OnClickedDay(UIAttendanceReward& day) {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  engine::Ref<UIAttendanceReward> target(&day);
  const CS_MaintainSequenceInfo* offer = nullptr;
  if (mSeqAttendanceData && mSeqAttendanceData->seq_attendacne_maintain_info) {
    offer = &*mSeqAttendanceData->seq_attendacne_maintain_info;
  }
  if (offer == nullptr) {
    SendCheck(target, false, false);
    return;
  }
  const std::string text =
      GlobalData::GetLocalizeText("POPUP_Attendance_MaintanceSeqAttendanceMessage",
                                  offer->prev_seq_attedance_num, offer->seq_paused_day - 1);
  // The price is copied because the answer arrives later, when mSeqAttendanceData may have been
  // replaced or reset.
  const CS_RewardData price = offer->continue_reward;
  engine::Ref<POPUP_Attendance> self(this);
  POPUP_Message::OpenNoYesPopup(text, &price, [self, target, price](int button, const ValueArray&) {
    // The popup may be gone by the time the message is answered, so self is tested before use here
    // and again in the inner callback.
    if (!self) return;
    // Button 0 turns down the offer, yet the day is still checked. A value other than 0 or 1 sends
    // nothing and leaves the day open.
    if (button == 0) {
      self->SendCheck(target, true, false);
      return;
    }
    if (button != 1) return;
    // The paid check is sent only from this callback on answer 1. When the player cannot afford
    // the price, the purchase flow for that currency opens instead and no check is sent, so the
    // day has to be tapped again.
    const bool enough = PlayerData::Instance().CheckEnoughReward(
        price,
        [self, target](int answer) {
          if (self && answer == 1) self->SendCheck(target, true, true);
        },
        ePointMixDisableContents::None, false);
    if (!enough)
      PlayerData::Instance().PurchasePoint(GameCalculator::Reward2Point(price.reward_type),
                                           nullptr);
  });
}

// Sends the check for one day. offered tells the server that the continue offer was shown,
// accepted that the player took it; a request without an offer carries false for both.
void POPUP_Attendance::SendCheck(engine::Ref<UIAttendanceReward> day, bool offered, bool accepted) {
  if (!day) return;
  C2G_AttendanceCheck request;
  request.check_num = static_cast<uint8_t>(day->AttendanceNum());
  request.check_maintance_seq = offered;
  request.use_maintance_seq = accepted;
  engine::Ref<POPUP_Attendance> self(this);
  // The lock has to be released exactly once on each path: in OnCheck when the popup still exists,
  // in the reply handler when it does not, and below when the send fails.
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_AttendanceCheck, G2C_AttendanceCheckAck>(
          request, [self, day](const G2C_AttendanceCheckAck& ack) {
            if (self) {
              self->OnCheck(day, ack);
            } else {
              Unlock();
            }
          })) {
    Unlock();
  }
}

void POPUP_Attendance::OnCheck(engine::Ref<UIAttendanceReward> day,
                               const G2C_AttendanceCheckAck& ack) {
  if (day) day->OnCheckAnswered();
  Unlock();
  SetHasInteraction();
  // Reward data in the answer takes precedence, and result is then not looked at. The codes below
  // matter only for answers without it.
  if (ack.reward_data) {
    StartTask(ShowCheckRewards(day, ack.real_reward_list, *ack.reward_data));
    return;
  }
  switch (ack.result) {
    case eAttendanceResult::Reset:
      Toast("POPUP_Attendance_ErrNeedReset");
      // The flag makes the next OpenRefreshed fetch a new record before the popup opens again.
      PlayerData::Instance().set_AttendanceNeedReset(true);
      Close();
      return;
    case eAttendanceResult::CannotTake:
      Toast("POPUP_Attendance_ErrCannotTake");
      SetFocus(nullptr);
      return;
    case eAttendanceResult::Success:
      // Checked all the same (the dispatch recorded it): the day shows it.
      if (day) day->PlayChecked();
      OnChecked();
      return;
    default:
      return;
  }
}

// The rewards and the apply data are taken by value because the task runs on over many frames,
// after the answer they came from may be gone.
engine::Task POPUP_Attendance::ShowCheckRewards(engine::Ref<UIAttendanceReward> day,
                                                std::optional<std::vector<CS_RewardData>> rewards,
                                                CS_RewardApplyData apply) {
  if (rewards) {
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        std::move(*rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
  if (day) day->PlayChecked();
  OnChecked();
}

void POPUP_Attendance::OnChecked() {
  SetFocus(nullptr);
  // The record as the dispatch left it: the day is checked.
  mAttendanceData = PlayerData::Instance().AttendanceData();
  if (mAttendanceData) {
    if (mAttendanceData->use_reset_progress) {
      CheckResetTimeProgress();
    } else {
      SetLeftDays();
    }
  }
  // Close reports this to the callback. Only day checks set it; taking a sequence reward does not.
  mIsTaked = true;
  if (mSeqAttendanceData) {
    // A day check can advance the sequence too, so its record is read again. This happens only if
    // the popup opened with a sequence, since the layout is not switched afterwards.
    mSeqAttendanceData = PlayerData::Instance().SeqAttendanceData();
    if (!mSeqAttendanceData) return;
    RefreshSeqAttendance();
    m_SeqInfoText->SetText("POPUP_Attendance_SeqAttendanceInfo",
                           std::vector<LocalizeText::Param>{mSeqAttendanceData->seq_num});
  }
}

// Finds the lowest reward not yet taken, redraws the rows and scrolls to it. With rewards at 3, 7
// and 14 and take_num 3, the minimum is 7 and row 1 is centred.
void POPUP_Attendance::RefreshSeqAttendance() {
  if (!mSeqAttendanceData) return;
  const CS_SequenceAttendanceData& seq = *mSeqAttendanceData;
  // If everything is taken the minimum stays INT_MAX, which no row matches, and the list scrolls
  // to row 0.
  mSeqAttendanceMinNum = INT_MAX;
  int row = 0;
  for (size_t i = 0; i < seq.reward_list.size(); ++i) {
    const int num = seq.reward_list[i].attendance_num;
    if (num > seq.take_num && num < mSeqAttendanceMinNum) {
      mSeqAttendanceMinNum = num;
      row = static_cast<int>(i);
    }
  }
  // The minimum must be settled before this call, because SetupSeqRow hands it to the rows.
  m_SeqScroll->Refresh(static_cast<int>(seq.reward_list.size()));
  m_SeqScroll->UpdateHeadIndexMoveOnCenter(row, true);
}

void POPUP_Attendance::SetupSeqRow(UISeqAttendanceItem& row, int index) {
  // Indexes outside the current reward list are ignored and the row keeps what it had.
  if (!mSeqAttendanceData || index < 0 ||
      index >= static_cast<int>(mSeqAttendanceData->reward_list.size()))
    return;
  row.Setup(*mSeqAttendanceData, mSeqAttendanceData->reward_list[static_cast<size_t>(index)],
            mSeqAttendanceMinNum);
}

void POPUP_Attendance::OnClickedSeq(UISeqAttendanceItem& /*row*/, int table_idn, int take_num,
                                    int min_num) {
  // Rewards have to be taken in ascending order. Tapping day 14 while day 7 is still open only
  // shows a notice, and no request is sent.
  if (take_num != min_num) {
    Toast("POPUP_Attendance_SeqAttendancePrevTakeFirstAlarm");
    return;
  }
  C2G_SeqAttendanceCheck request;
  request.table_idn = table_idn;
  request.take_num = take_num;
  engine::Ref<POPUP_Attendance> self(this);
  Lock();
  if (!PlayerNetwork::SendAwaited<C2G_SeqAttendanceCheck, G2C_SeqAttendanceCheckAck>(
          request, [self](const G2C_SeqAttendanceCheckAck& ack) {
            // Unlike the day check, the lock is released here in both cases, so OnSeqTake must not
            // release it again.
            Unlock();
            if (self) self->OnSeqTake(ack);
          })) {
    Unlock();
  }
}

void POPUP_Attendance::OnSeqTake(const G2C_SeqAttendanceCheckAck& ack) {
  SetHasInteraction();
  // The new record is stored at once, but with rewards to show the rows are redrawn only after the
  // presentation ends.
  mSeqAttendanceData = PlayerData::Instance().SeqAttendanceData();
  if (ack.reward_data) {
    StartTask(ShowSeqRewards(ack.real_reward_list, *ack.reward_data));
    return;
  }
  RefreshSeqAttendance();
}

engine::Task POPUP_Attendance::ShowSeqRewards(std::optional<std::vector<CS_RewardData>> rewards,
                                              CS_RewardApplyData apply) {
  if (rewards) {
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        std::move(*rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
  RefreshSeqAttendance();
}

void POPUP_Attendance::OnSeqAttendanceHelpClicked() {
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  if (TooltipManager* tooltips = TooltipManager::Instance()) {
    tooltips->ShowHelpTooltip(GlobalData::GetLocalizeText("POPUP_Attendance_SeqAttendanceHelp"));
  }
}

void POPUP_Attendance::Close() {
  // The button id has to be set before the base class closes the popup. The callback gets 1 when a
  // day was checked and 0 otherwise, while -1 comes only from OpenRefreshed when no popup was
  // opened.
  if (PopupProperty* record = GetProperty()) record->SetCallbackBtnID(mIsTaked ? 1 : 0);
  PopupBase::Close();
}

void POPUP_Attendance::HandleBackKeyClicked() {
  Close();
}

void POPUP_Attendance::UnInit() {
  // Each cell drops its pointer to this popup and stops its animation before the list is emptied.
  // The references may be empty, hence the test.
  for (engine::Ref<UIAttendanceReward>& day : mUIAttendanceRewardList) {
    if (day) day->UnInit();
  }
  mUIAttendanceRewardList.clear();
  mAttendanceData.reset();
  if (mSeqAttendanceData) m_SeqScroll->ItemDestroy();
  mSeqAttendanceData.reset();
  mHasResetTime = false;
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace template_parts;

constexpr int kDaySlots = 28;
constexpr int kDaySlotsSeq = 14;

// The check mark is stamped: it drops from twice its size while it fades in.
engine::AnimationClip* Clip(const char* name) {
  const std::string path = std::string("AnimationClip/") + name;
  // A clip found in the resources is used as it is. Otherwise one is built here and added under
  // the same path, so later calls share it.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  const bool check = std::string_view(name) == UIAttendanceReward::kCheckClip;
  auto clip = std::make_unique<engine::AnimationClip>(name, check ? 0.4f : 1.0f);
  if (check) {
    // The curve path names the child object created in Day(), so the two names must stay equal.
    // Halfway, at 0.2 seconds, the mark has alpha 0.5 and scale 1.5.
    clip->SetCurve("AlreadyCheck", "alpha", engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f));
    clip->SetCurve("AlreadyCheck", "localScale.x",
                   engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
    clip->SetCurve("AlreadyCheck", "localScale.y",
                   engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
    clip->set_wrapMode(engine::ClipWrapMode::Once);
  } else {
    // An empty path animates the object that carries the animation. The scale rises to 1.08 and
    // returns to its starting value of 1, so the loop has no visible jump.
    clip->SetCurve("", "localScale.x",
                   engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.08f}, {1.0f, 1.0f}}));
    clip->SetCurve("", "localScale.y",
                   engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.08f}, {1.0f, 1.0f}}));
    clip->set_wrapMode(engine::ClipWrapMode::Loop);
  }
  engine::Resources::Add(path, std::move(clip));
  // Ownership was moved into the resources, so the pointer is fetched again from there.
  return engine::Resources::Load<engine::AnimationClip>(path);
}

engine::Animation& ClipPlayer(const engine::TemplateNode& node, const char* name) {
  engine::Animation& animation = node.Add<engine::Animation>();
  // Nothing plays on creation; the classes above start the clips when a state calls for them.
  animation.set_playAutomatically(false);
  animation.AddClip(Clip(name), name);
  return animation;
}

// Fills in the widgets a reward item needs, using depths from depth to depth + 2. A day passes 5
// and so takes 5 to 7, which leaves its checked background at 8 and mark at 9 on top.
UIRewardListItem& RewardRow(const engine::TemplateNode& parent, UIRewardListItem& item, int depth) {
  item.m_RewardRoot = &Widget<UIWidget>(parent, 90, 90, depth);
  item.m_RewardParent = &Child(parent, "Parent").object();
  engine::TemplateNode icon = Child(parent, "Icon");
  Widget<UISprite>(icon, 72, 72, depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(parent, "Value", {0, -40, 0}), 90, 24, depth + 2);
  item.m_AddWidgetDepth = depth;
  return item;
}

void Day(const engine::TemplateNode& grid, int index) {
  engine::TemplateNode node = Child(grid, "Day" + std::to_string(index));
  UIAttendanceReward& day = node.Add<UIAttendanceReward>();
  UISprite& frame = Widget<UISprite>(node, 120, 140, 4);
  frame.set_spriteName("img_attendance_day");
  Collider(frame);
  day.m_Frame = &frame;
  UIButton& button = node.Add<UIButton>();
  EventDelegate::Add(button.onClick, EventDelegate(&day, "OnClicked"));
  day.m_Day = &Widget<UILabel>(Child(node, "DayNum", {0, 55, 0}), 100, 26, 6);
  // The day is itself a reward item, so its own fields are filled instead of those of a separate
  // component.
  RewardRow(Child(node, "Reward"), day, 5);
  // A tap checks the day; holding it shows what the reward is.
  day.m_TooltipPressingTime = 0.5f;
  day.m_AlreadyCheckBG = &Widget<UISprite>(Child(node, "AlreadyCheckBG"), 120, 140, 8);
  day.m_AlreadyCheckBG->set_spriteName("img_attendance_checked_bg");
  day.m_AlreadyCheck = &Widget<UISprite>(Child(node, "AlreadyCheck"), 80, 80, 9);
  day.m_AlreadyCheck->set_spriteName("icon_attendance_check");
  day.m_AttendanceCheckAnim = &ClipPlayer(node, UIAttendanceReward::kCheckClip);
  engine::TemplateNode light = Child(node, "LightIf");
  // The light lies below the frame and is 10 units larger in each direction, so it shows as a rim
  // of 5 around the day.
  Widget<UISprite>(light, 130, 150, 3);
  // The last day of the grid glows in its own colour.
  day.m_LightIf = &SpriteStates(light, {"img_attendance_light", "img_attendance_light_last"});
}

struct DaySet {
  LocalizeText* title;
  LocalizeText* left;
  UIGrid* grid;
  std::vector<engine::Ref<UISprite>> focus;
  std::vector<engine::Ref<engine::Animation>> anims;
  UIProgressBar* bar;
  UILabel* barText;
  UIWidget* root;
};

// Builds one complete layout and returns its parts, so that both variants share the same structure
// and differ only in the number of days.
DaySet Set(const engine::TemplateNode& root, int slots, int columns) {
  DaySet set{};
  set.root = &Widget<UIWidget>(root, 1000, 700, 1);
  engine::TemplateNode title = Child(root, "Title", {0, 310, 0});
  Widget<UILabel>(title, 600, 40, 5);
  set.title = &title.Add<LocalizeText>();
  engine::TemplateNode left = Child(root, "LeftInitDay", {300, 270, 0});
  Widget<UILabel>(left, 300, 28, 5);
  set.left = &left.Add<LocalizeText>();
  // Seven columns of 130 starting at -390 end at 390, which centres the grid. Rows go down by 150
  // from 200: 28 days fill four rows, while 14 fill two and leave the lower part free for the
  // sequence list.
  engine::TemplateNode gridNode = Child(root, "Rewards", {-390, 200, 0});
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.cellWidth = 130;
  grid.cellHeight = 150;
  grid.maxPerLine = columns;
  for (int i = 0; i < slots; ++i) Day(gridNode, i);
  set.grid = &grid;
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode focus = Child(root, "Focus" + std::to_string(i));
    // The size is 1.2 times a day's 120 by 140 frame, the same factor SetFocus applies to the
    // width. Depths 10 and 11 put both glows above everything in a day cell.
    UISprite& glow = Widget<UISprite>(focus, 144, 168, 10 + i);
    glow.set_spriteName(i == 0 ? "img_attendance_focus" : "img_attendance_focus_glow");
    set.focus.emplace_back(&glow);
    set.anims.emplace_back(&ClipPlayer(focus, POPUP_Attendance::kFocusClip));
  }
  engine::TemplateNode barNode = Child(root, "TimeProgress", {-150, 270, 0});
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  bar.backgroundWidget = &Widget<UISprite>(barNode, 300, 20, 4);
  bar.foregroundWidget = &Widget<UISprite>(Child(barNode, "Fill"), 300, 20, 5);
  set.bar = &bar;
  set.barText = &Widget<UILabel>(Child(barNode, "Text"), 300, 24, 6);
  return set;
}

void SeqRow(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  UISprite& back = Widget<UISprite>(row, 200, 150, 3);
  Collider(back);
  UISeqAttendanceItem& item = row.Add<UISeqAttendanceItem>();
  // The order is fixed by UISeqAttendanceItem::Setup, which selects 0 for locked, 1 for open and 2
  // for taken.
  item.m_Frame = &SpriteStates(row, {"img_seqattendance_frame_off", "img_seqattendance_frame_on",
                                     "img_seqattendance_frame_taken"});
  UIButton& button = row.Add<UIButton>();
  row.Add<UIButtonScale>();
  EventDelegate::Add(button.onClick, EventDelegate(&item, "OnClicked"));
  item.m_Button = &button;
  item.m_DayText = &Widget<UILabel>(Child(row, "DayText", {0, 55, 0}), 180, 26, 6);
  engine::TemplateNode reward = Child(row, "Reward");
  item.m_Reward = &RewardRow(reward, reward.Add<UIRewardListItem>(), 4);
  engine::TemplateNode checked = Child(row, "Checked");
  item.m_Checked = &Widget<UISprite>(checked, 80, 80, 8);
  item.m_Checked->set_spriteName("icon_attendance_check");
  item.m_CheckedAnim = &ClipPlayer(row, UIAttendanceReward::kCheckClip);
  engine::TemplateNode focus = Child(row, "Focus");
  UISprite& glow = Widget<UISprite>(focus, 210, 160, 9);
  glow.set_spriteName("img_attendance_focus");
  item.m_FocusRoot = &glow;
  item.m_FocusAnim = &ClipPlayer(focus, POPUP_Attendance::kFocusClip);
  // The row is not shown as an entry of its own but serves as the pattern for the list's rows.
  list.TemplatePrefab = &row.object();
}

// Both layouts are built into the one template, and Init activates the one that fits the records.
void BuildAttendance(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Attendance>(b, POPUP_Attendance::kPopupName, 1000, 720);
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {460, 320, 0}, 60, 60, 12, popup, "OnCloseClicked")
          .Get<UIButton>();
  DaySet without = Set(Child(frame, "WithoutSeq"), kDaySlots, 7);
  popup.m_WithoutSeq = without.root;
  popup.m_Title = without.title;
  popup.m_LeftInitDay = without.left;
  popup.m_RewardGrid = without.grid;
  popup.m_FocusSprites = without.focus;
  popup.m_FocusAnims = without.anims;
  popup.m_TimeProgress = without.bar;
  popup.m_TimeProgressText = without.barText;
  engine::TemplateNode seqRoot = Child(frame, "WithSeq");
  DaySet with = Set(seqRoot, kDaySlotsSeq, 7);
  popup.m_WithSeq = with.root;
  popup.m_TitleSeq = with.title;
  popup.m_LeftInitDaySeq = with.left;
  popup.m_RewardGridSeq = with.grid;
  popup.m_FocusSpritesSeq = with.focus;
  popup.m_FocusAnimsSeq = with.anims;
  popup.m_TimeProgressSeq = with.bar;
  popup.m_TimeProgressTextSeq = with.barText;
  engine::TemplateNode scroll = Child(seqRoot, "SeqScroll", {0, -230, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 940, 170, 210, 170, 1, 3);
  // The helper sets up a vertical list; both the scroll direction and the arrangement have to be
  // changed to make this one run sideways.
  list.movement = UIScrollView::Movement::Horizontal;
  list.Arrangement = UIDraggablePanel2::EArrangement::Horizontal;
  SeqRow(scroll, list);
  popup.m_SeqScroll = &list;
  engine::TemplateNode info = Child(seqRoot, "SeqInfo", {-200, -120, 0});
  Widget<UILabel>(info, 500, 28, 5);
  popup.m_SeqInfoText = &info.Add<LocalizeText>();
  ClickButton(seqRoot, "Btn_SeqHelp", {400, -120, 0}, 50, 50, 6, popup,
              "OnSeqAttendanceHelpClicked");
}

}  // namespace

// Registers the builder under the path made from kPopupName, the same constant OpenPopup uses to
// ask for the popup.
void RegisterPOPUP_AttendanceTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Attendance::kPopupName),
                                     BuildAttendance);
}
