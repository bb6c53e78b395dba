/*
 * Shows a timed event: rewards that open in windows of time, with a line or a bar about the next
 * one. The popup keeps its own copy of the event; Refresh works out the current and the next
 * reward from it, and SetupRow fills the rows. A tap goes through TakeReward to the server and
 * returns in OnTake, where success presents the reward, marks the copy and refreshes. Update
 * checks the clock once a second and is paused while a take is under way. The template built at
 * the end must keep the child names and sprite orders used above it.
 */
#include "screens/event/POPUP_TimeEvent.h"

#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "base/UIColor.h"
#include "data/LocalizeText.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITable.h"
#include "kvl/data/Format.h"
#include "net/messages/CS_PlayerEventTimeTakeInfo.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventRewardTake.h"
#include "screens/event/EventTakeSteps.h"
#include "screens/shop/POPUP_PurchaseItem.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace event_steps;
using F = TolvTime::eParseDatetimFlag;
using KVL::DateTime;

constexpr int kHourMinute =
    static_cast<int>(F::HOUR) | static_cast<int>(F::MINUTES) | static_cast<int>(F::MINUTES_CHECK);
// Used for a reward that opens on another day, where hour and minute alone would mislead.
constexpr int kDayHourMinute = kHourMinute | static_cast<int>(F::DAY);

// Gives back a reference, so an event without a list needs an object that outlives the call; the
// static empty vector is that object. Otherwise the reference is good for as long as the event's
// list is left alone.
const std::vector<CS_PlayerEventRewardData>& Rewards(const CS_PlayerEventData& event) {
  static const std::vector<CS_PlayerEventRewardData> kNone;
  return event.reward_list ? *event.reward_list : kNone;
}

// Without a window a reward is open from the start of time to its end.
DateTime BeginOf(const CS_PlayerEventRewardData& reward, DateTime now) {
  return reward.time_take_info ? reward.time_take_info->GetBeginTime(now) : DateTime::MinValue();
}

// The two extremes keep a reward without a window out of the time tests: MinValue is not later
// than now, so it isn't picked as next, and MaxValue is not before now, so it doesn't count as
// passed.
DateTime EndOf(const CS_PlayerEventRewardData& reward, DateTime now) {
  return reward.time_take_info ? reward.time_take_info->GetEndTime(now) : DateTime::MaxValue();
}

}  // namespace

// ---- a row

void UIPopupTimeEventContent::Init(POPUP_TimeEvent& popup) {
  mPopup_TimeEvent = &popup;
  m_Reward->Init(nullptr, nullptr, false);
  m_Reward->SetupEmpty();
}

// Clearing the popup and the reward also disarms a purchase dialog that is still open: its
// callback tests both before it takes anything.
void UIPopupTimeEventContent::UnInit() {
  mPopup_TimeEvent = nullptr;
  mEventRewardData.reset();
  m_Reward->UnInit();
}

// Reads mLabelKey, so callers choose the key first. The coloured text is set after the plain key
// because both components sit on the same Label node, and the coloured one has to be the one that
// stays.
void UIPopupTimeEventContent::SetButton(bool enabled) {
  m_TakeButton->set_activeIndex(enabled ? 1 : 0);
  m_TakeButtonLabel->SetText(mLabelKey);
  m_TakeButtonText->set_text(UIColor::GetColorizePreSetString(
      GlobalData::GetLocalizeText(mLabelKey), enabled ? "WhiteGra" : "BeigeStrong"));
}

void UIPopupTimeEventContent::Setup(DateTime now, int32_t event_idn,
                                    const CS_PlayerEventRewardData& reward, bool is_passed,
                                    bool is_current, bool is_next) {
  mEventIDN = event_idn;
  mEventRewardData = reward;
  // A reward can be taken free inside its window, or bought after it if it has a price. One that
  // has passed without a price is lost, and one already taken is out in either case.
  mEnable_Take = !reward.already_taked &&
                 (reward.EnableTakeOnTime(now) || (is_passed && reward.price.has_value()));
  for (engine::Ref<UISpriteMulti>& frame : m_NextFrames) {
    if (frame) frame->set_activeIndex(is_next ? 1 : 0);
  }
  const DateTime begin = BeginOf(reward, now);
  const DateTime end = EndOf(reward, now);
  const std::string beginText = TolvTime::ParseDatetimeGracefull(begin, kHourMinute);
  const std::string endText = TolvTime::ParseDatetimeGracefull(end, kHourMinute);
  // The current row and a row less than a day away show begin and end, as in 12:00 and 14:00,
  // under different texts. A row further off shows only its begin, with the day added.
  if (is_current) {
    m_TimeIcon->set_activeIndex(1);
    m_TimeText->SetText("POPUP_TimeEvent_OnTime",
                        std::vector<LocalizeText::Param>{beginText, endText});
  } else if (TolvTime::CalcDays(now, begin) < 1) {
    m_TimeIcon->set_activeIndex(0);
    m_TimeText->SetText("POPUP_TimeEvent_OffTime",
                        std::vector<LocalizeText::Param>{beginText, endText});
  } else {
    m_TimeIcon->set_activeIndex(0);
    m_TimeText->SetText(
        "POPUP_TimeEvent_OffTimeNotToday",
        std::vector<LocalizeText::Param>{TolvTime::ParseDatetimeGracefull(begin, kDayHourMinute)});
  }
  m_Reward->Setup(reward.key_reward);

  if (mEnable_Take) {
    m_Disable->set_alpha(0.0f);
    m_ResultCircle->set_alpha(0.0f);
    // The price is read here without a test. That holds as long as EnableTakeOnTime is false once
    // the window has ended, since a passed row can then be enabled only through its price.
    if (is_passed) {
      m_TakeButtonText->set_alpha(0.0f);
      m_PriceRoot->set_alpha(1.0f);
      m_PriceIcon->SetupPointIcon(reward.price->point_type);
      // Too few points just turn the price red; the button stays enabled and the tap still opens
      // the purchase dialog.
      const bool enough = PlayerData::Instance().IsEnoughPoint(
          reward.price->point_type, reward.price->point, ePointMixDisableContents::None);
      m_Price->set_text(UIColor::GetColorizePreSetString(KVL::Format("{0:N0}", reward.price->point),
                                                         enough ? "White" : "Red"));
    } else {
      m_PriceRoot->set_alpha(0.0f);
      m_TakeButtonText->set_alpha(1.0f);
      mLabelKey = "POPUP_TimeEvent_TakeReward";
    }
  } else {
    m_PriceRoot->set_alpha(0.0f);
    m_TakeButtonText->set_alpha(1.0f);
    // The order decides the look. Taken comes first and gets the stamp without the cover. The next
    // reward stays clear of both. A window that has ended gets the cover and the missed stamp, and
    // one that is still to come gets the cover alone.
    if (reward.already_taked) {
      m_Disable->set_alpha(0.0f);
      m_ResultCircle->set_alpha(1.0f);
      m_ResultCircle->set_activeIndex(1);
      mLabelKey = "POPUP_TimeEvent_TakedRewardBtn";
    } else {
      mLabelKey = "POPUP_TimeEvent_TakeReward";
      if (is_next) {
        m_Disable->set_alpha(0.0f);
        m_ResultCircle->set_alpha(0.0f);
      } else if (end <= now) {
        m_Disable->set_alpha(1.0f);
        m_ResultCircle->set_alpha(1.0f);
        m_ResultCircle->set_activeIndex(0);
      } else {
        m_Disable->set_alpha(1.0f);
        m_ResultCircle->set_alpha(0.0f);
      }
    }
  }
  // Comes after the branches because it shows the key they chose. A row on sale chooses none, as
  // its label is transparent behind the price.
  SetButton(mEnable_Take);
  mIsPassedReward = is_passed;
  mPrice = reward.price;
}

// The sound plays on every tap, even when the row can't be taken. An open reward goes straight to
// the popup, while a passed one asks for the purchase first.
void UIPopupTimeEventContent::OnClickedTake() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mEnable_Take || !mEventRewardData || !mPopup_TimeEvent) return;
  if (!mIsPassedReward) {
    mPopup_TimeEvent->TakeReward(*this, *mEventRewardData);
    return;
  }
  if (!mPrice) return;
  // The dialog may outlast this row, so the callback holds a Ref and tests it instead of relying
  // on a bare this.
  engine::Ref<UIPopupTimeEventContent> self(this);
  const CS_RewardData& reward = mEventRewardData->key_reward;
  POPUP_PurchaseItem::OpenPopup(
      reward, mPrice->point_type, mPrice->point,
      [self](int button, const ValueArray&) {
        // Button 1 goes on with the take; every other answer leaves the reward as it was.
        if (button != 1 || !self || !self->mPopup_TimeEvent || !self->mEventRewardData) return;
        self->mPopup_TimeEvent->TakeReward(*self, *self->mEventRewardData);
      },
      {});
}

// Switches the row to taken at once, before the list is refreshed. The button goes dead first, so
// a further tap sends nothing.
void UIPopupTimeEventContent::PlayTaked() {
  mEnable_Take = false;
  mLabelKey = "POPUP_TimeEvent_TakedRewardBtn";
  if (mEventRewardData) mEventRewardData->already_taked = true;
  m_ResultCircle->set_activeIndex(1);
  // The clip fades the circle in from 0, so it starts hidden; otherwise the full stamp could flash
  // before the first animated frame.
  m_ResultCircle->set_alpha(0.0f);
  SetButton(false);
  m_RewardCircleAnim->Play(kTakeClip);
}

// ---- the popup

void POPUP_TimeEvent::OpenPopup(const CS_PlayerEventData& event_data,
                                delegatePopupCallback callback) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  // The event travels as the first callback parameter, which is where Init looks for it.
  record->SetCallbackParams({AnyValue(event_data)});
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

// A record without parameters, or with one of another type, gives no event. The texts then stay
// blank, and the other methods return early on the empty mEventData.
void POPUP_TimeEvent::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  mEventData.reset();
  const PopupProperty* record = GetProperty();
  const CS_PlayerEventData* event = record != nullptr && !record->m_CallbackParams.empty()
                                        ? record->m_CallbackParams[0].As<CS_PlayerEventData>()
                                        : nullptr;
  // Done before the test for an event, so the list is bound to its rows in either case.
  m_TimeRewardScrollView->InitBoundRows<UIPopupTimeEventContent>(*this, &POPUP_TimeEvent::SetupRow);
  m_TimeProgressText->set_text("");
  m_NextRewardText->SetText("");
  m_NextRewardTimeText->set_text("");
  if (event == nullptr) return;
  // A copy of its own, because ShowTaked marks rewards in it as taken.
  mEventData = *event;
  m_Title->set_text(event->title);
  m_Description->set_text(event->description);
  // The line and the bar share one place in the frame, so exactly one of them is active.
  m_NextRewardTable->gameObject().SetActive(!event->use_time_progress);
  m_TimeProgress->gameObject().SetActive(event->use_time_progress);
}

void POPUP_TimeEvent::Begin() {
  PopupBase::Begin();
  Refresh(true);
  set_IsTimeCheck(true);
}

// Clearing the sum means that the next check comes a full second after the switch, whatever had
// built up before.
void POPUP_TimeEvent::set_IsTimeCheck(bool check) {
  mIsTimeCheck = check;
  tmpCheckSeconds = 0.0f;
}

// Searches by the idx field, not by position, and returns null when there is none. The pointer
// leads into mEventData, so it mustn't be kept across a change of the list.
const CS_PlayerEventRewardData* POPUP_TimeEvent::FindByIdx(int32_t idx) const {
  if (!mEventData) return nullptr;
  for (const CS_PlayerEventRewardData& reward : Rewards(*mEventData)) {
    if (reward.idx == idx) return &reward;
  }
  return nullptr;
}

void POPUP_TimeEvent::Refresh(bool is_active_focus) {
  if (!mEventData) return;
  const std::vector<CS_PlayerEventRewardData>& rewards = Rewards(*mEventData);
  // With no rewards there is nothing to count down to, so the list is emptied and the rest is
  // skipped.
  if (rewards.empty()) {
    m_TimeRewardScrollView->Refresh(0);
    return;
  }
  const DateTime now = TolvTime::REAL_TIME();
  mCurrentReward.reset();
  mNextReward.reset();
  mPrevReward.reset();
  // The first open reward in list order wins if windows overlap.
  for (const CS_PlayerEventRewardData& reward : rewards) {
    if (reward.EnableTakeOnTime(now)) {
      mCurrentReward = reward;
      break;
    }
  }
  // Turns the result of a search into a stored copy, with null clearing the old value.
  const auto assign = [](std::optional<CS_PlayerEventRewardData>& to,
                         const CS_PlayerEventRewardData* from) {
    if (from != nullptr) {
      to = *from;
    } else {
      to.reset();
    }
  };
  if (mCurrentReward) {
    // With an open reward, next is its neighbour by idx: after 2 comes 3, and after the last one
    // there is none.
    assign(mNextReward, FindByIdx(mCurrentReward->idx + 1));
    mPrevReward = mCurrentReward;
  } else {
    const CS_PlayerEventRewardData* next = nullptr;
    // With nothing open, next is the earliest begin still ahead, whatever the list order. At
    // 13:00, with begins at 12:00, 20:00 and 18:00, it is 18:00.
    for (const CS_PlayerEventRewardData& reward : rewards) {
      const DateTime begin = BeginOf(reward, now);
      if (begin > now && (next == nullptr || begin < BeginOf(*next, now))) next = &reward;
    }
    assign(mNextReward, next);
    if (mNextReward) assign(mPrevReward, FindByIdx(mNextReward->idx - 1));
  }
  UpdateNextReward();
  const int count = static_cast<int>(rewards.size());
  m_TimeRewardScrollView->Refresh(count);
  // The view is 360 high and a row takes 120, so three rows fit and a short list belongs at the
  // top. From four on, the list moves to the first open reward, but only if the caller asks for
  // it; otherwise the reader's place is kept.
  if (count <= 3) m_TimeRewardScrollView->ForceHeadIndexMove(0);
  if (is_active_focus && count >= 4) {
    for (int i = 0; i < count; ++i) {
      if (!rewards[static_cast<size_t>(i)].EnableTakeOnTime(now)) continue;
      m_TimeRewardScrollView->ForceHeadIndexMove(i);
      break;
    }
  }
}

// Needs mEventData to be set, which Refresh has checked. Any countdown still going is stopped
// first, so that Running() in Update speaks for the state chosen here and not for an earlier one.
void POPUP_TimeEvent::UpdateNextReward() {
  mCountdown.Stop();
  const DateTime now = TolvTime::REAL_TIME();
  const bool bar = mEventData->use_time_progress;
  const bool currentOpen = mCurrentReward && mCurrentReward->EnableTakeOnTime(now);
  if (mNextReward) {
    if (bar) {
      if (currentOpen) {
        mCountdown.ShowNow(*m_TimeProgress, *m_TimeProgressText, "POPUP_TimeEvent_NowTakeEnable");
      } else {
        mCountdown.StartUntil(*m_TimeProgress, *m_TimeProgressText,
                              "POPUP_TimeEvent_NextRewardResetTime", BeginOf(*mNextReward, now));
      }
      return;
    }
    if (currentOpen) {
      m_NextRewardText->SetText("POPUP_TimeEvent_NowTakeEnable");
      m_NextRewardTimeText->set_text("");
    } else {
      m_NextRewardText->SetText("POPUP_TimeEvent_NextReward");
      m_NextRewardTimeText->set_text(
          TolvTime::ParserShort(BeginOf(*mNextReward, now) - now, false));
    }
    // Both labels grow with their text, so the table has to be laid out again after a change.
    m_NextRewardTable->Reposition();
    return;
  }
  if (bar) {
    mCountdown.ShowNow(*m_TimeProgress, *m_TimeProgressText, "POPUP_TimeEvent_NotNextReward");
    return;
  }
  m_NextRewardText->SetText("POPUP_TimeEvent_NotNextReward");
  m_NextRewardTimeText->set_text("");
  m_NextRewardTable->Reposition();
}

void POPUP_TimeEvent::Update() {
  if (!mIsTimeCheck || !mEventData) return;
  // Unscaled time keeps the check at about once a second even if the game's time scale is changed
  // or set to 0.
  tmpCheckSeconds += engine::Time::unscaledDeltaTime();
  if (tmpCheckSeconds < 1.0f) return;
  tmpCheckSeconds = 0.0f;
  const DateTime now = TolvTime::REAL_TIME();
  // The comparison is strict: a window ending at 14:00 is left at the first check after 14:00. The
  // list then moves to whatever is open.
  if (mCurrentReward && EndOf(*mCurrentReward, now) < now) {
    Refresh(true);
  } else if (mEventData->end_time < now) {
    Refresh(false);
  } else if (mNextReward) {
    // In bar form the running countdown draws itself, so the text line below is left alone.
    if (mCountdown.Running()) {
      mCountdown.Show();
      return;
    }
    // The text changes each second but its width seldom does, so the layout is redone only when
    // the width differs.
    const int width = m_NextRewardTimeText->width();
    m_NextRewardTimeText->set_text(TolvTime::ParserTimeFormat(BeginOf(*mNextReward, now) - now));
    if (m_NextRewardTimeText->width() != width) m_NextRewardTable->Reposition();
  }
}

// Called by the list for each row it fills. An index outside the rewards, or a row asked for
// without an event, leaves the row untouched.
void POPUP_TimeEvent::SetupRow(UIPopupTimeEventContent& row, int index) {
  if (!mEventData || index < 0 || index >= static_cast<int>(Rewards(*mEventData).size())) return;
  const DateTime now = TolvTime::REAL_TIME();
  const CS_PlayerEventRewardData& reward = Rewards(*mEventData)[static_cast<size_t>(index)];
  const bool passed = EndOf(reward, now) < now;
  const bool current = mCurrentReward && mCurrentReward->idx == reward.idx;
  // The next reward is marked only while the event has nothing to take; an open reward keeps the
  // attention otherwise.
  const bool next =
      !mEventData->HasTakeEnable(now) && mNextReward && mNextReward->idx == reward.idx;
  row.Setup(now, mEventData->event_idn, reward, passed, current, next);
}

void POPUP_TimeEvent::TakeReward(UIPopupTimeEventContent& row,
                                 const CS_PlayerEventRewardData& reward) {
  if (!mEventData) return;
  // Paused before sending, so that a timed Refresh can't rebuild the rows while the answer is
  // awaited. If nothing could be sent, no answer will come to resume the check, so it is resumed
  // here.
  set_IsTimeCheck(false);
  if (!SendRewardTake(*this, row, mEventData->event_idn, reward.idx, &POPUP_TimeEvent::OnTake))
    set_IsTimeCheck(true);
}

void POPUP_TimeEvent::OnTake(engine::Ref<UIPopupTimeEventContent> row,
                             const G2C_PlayerEventRewardTakeAck& ack) {
  SetHasInteraction();
  if (ack.result != ePlayerEventRewardTakeResult::Success) {
    Unlock();
    // The name of the result ends the text key, so each failure result needs a text of its own.
    Toast("POPUP_TimeEvent_TakeResultAlarm_" + ToName(ack.result));
    // The popup works on its own copy of the event. When the server calls for a new list, that
    // copy is out of date and the popup closes instead of resuming.
    if (ack.refresh_event_list) {
      Close();
    } else {
      set_IsTimeCheck(true);
    }
    return;
  }
  // Unlock is left to ShowTaked on this path, so input stays held while the reward is presented.
  StartTask(ShowTaked(row, ack.real_reward_list, ack.reward_apply_data));
}

// The arguments are taken by value because the task runs on over later frames, after the ack that
// OnTake was given by reference may be gone.
engine::Task POPUP_TimeEvent::ShowTaked(engine::Ref<UIPopupTimeEventContent> row,
                                        std::optional<std::vector<CS_RewardData>> rewards,
                                        std::optional<CS_RewardApplyData> apply) {
  if (rewards) {
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        std::move(*rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
  // The popup's copy of the event follows the take the server confirmed.
  if (row && row->Reward() != nullptr && mEventData && mEventData->reward_list) {
    for (CS_PlayerEventRewardData& reward : *mEventData->reward_list) {
      if (reward.idx != row->Reward()->idx) continue;
      reward.take_enable = false;
      reward.already_taked = true;
    }
  }
  if (row) row->PlayTaked();
  Unlock();
  set_IsTimeCheck(true);
  // Works out current and next anew, now that the take is in the copy.
  Refresh(true);
}

// With mEventData empty, a late Update, SetupRow or TakeReward returns at once. The base class is
// closed down last, after the popup's own parts.
void POPUP_TimeEvent::UnInit() {
  m_TimeRewardScrollView->ItemDestroy();
  mEventData.reset();
  mCurrentReward.reset();
  mNextReward.reset();
  mPrevReward.reset();
  mCountdown.Stop();
  mIsTimeCheck = false;
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace template_parts;

// The result circle is stamped: it drops from twice its size while it fades in.
engine::AnimationClip* TakeClip() {
  const std::string path = std::string("AnimationClip/") + UIPopupTimeEventContent::kTakeClip;
  // A clip found under this path is used as it is. Otherwise one is built and registered, so later
  // calls load that same clip.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(UIPopupTimeEventContent::kTakeClip, 0.4f);
  // The curves find their target by child name, so Row must call the circle "ResultCircle".
  // Halfway, at 0.2 seconds, it stands at alpha 0.5 and 1.5 times its size.
  clip->SetCurve("ResultCircle", "alpha", engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f));
  clip->SetCurve("ResultCircle", "localScale.x",
                 engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
  clip->SetCurve("ResultCircle", "localScale.y",
                 engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
  clip->set_wrapMode(engine::ClipWrapMode::Once);
  engine::Resources::Add(path, std::move(clip));
  // The pointer was moved into Resources, so the clip is fetched back from there.
  return engine::Resources::Load<engine::AnimationClip>(path);
}

void Row(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  UISprite& back = Widget<UISprite>(row, 860, 110, 3);
  back.set_spriteName("img_timeevent_row");
  UIPopupTimeEventContent& item = row.Add<UIPopupTimeEventContent>();
  engine::TemplateNode nextFrame = Child(row, "NextFrame");
  // At depth 2 and 870 by 120, it lies behind the 860 by 110 row and shows as a rim of 5 on each
  // side.
  Widget<UISprite>(nextFrame, 870, 120, 2).set_spriteName("img_timeevent_next");
  // The order of the sprites is the index that Setup sets: 0 for a plain row, 1 for the next
  // reward. The clock and the button follow the same pattern, with off first and on second.
  item.m_NextFrames.emplace_back(
      &SpriteStates(nextFrame, {"img_timeevent_frame", "img_timeevent_next"}));
  engine::TemplateNode timeIcon = Child(row, "TimeIcon", {-380, 0, 0});
  Widget<UISprite>(timeIcon, 50, 50, 4).set_spriteName("icon_timeevent_clock");
  item.m_TimeIcon = &SpriteStates(timeIcon, {"icon_timeevent_clock_off", "icon_timeevent_clock"});
  engine::TemplateNode timeText = Child(row, "TimeText", {-200, 0, 0});
  Widget<UILabel>(timeText, 300, 28, 5);
  item.m_TimeText = &timeText.Add<LocalizeText>();
  engine::TemplateNode reward = Child(row, "Reward", {60, 0, 0});
  UIRewardListItem& shown = reward.Add<UIRewardListItem>();
  shown.m_RewardRoot = &Widget<UIWidget>(reward, 90, 90, 5);
  shown.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode icon = Child(reward, "Icon");
  Widget<UISprite>(icon, 72, 72, 6);
  shown.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(shown);
  shown.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -40, 0}), 90, 24, 7);
  shown.m_AddWidgetDepth = 5;
  item.m_Reward = &shown;
  // The handler is bound by name, so "OnClickedTake" has to match the method of the row.
  engine::TemplateNode button =
      ClickButton(row, "Btn_Take", {320, 0, 0}, 160, 70, 6, item, "OnClickedTake");
  button.object().GetComponent<UISprite>()->set_spriteName("btn_timeevent_take");
  item.m_TakeButton = &SpriteStates(button, {"btn_timeevent_take_off", "btn_timeevent_take"});
  engine::TemplateNode label = Child(button, "Label");
  item.m_TakeButtonText = &Widget<UILabel>(label, 150, 28, 7);
  item.m_TakeButtonLabel = &label.Add<LocalizeText>();
  engine::TemplateNode price = Child(button, "Price");
  // Lies on the same button as the label; Setup shows one and makes the other transparent.
  item.m_PriceRoot = &Widget<UIWidget>(price, 150, 40, 7);
  engine::TemplateNode priceIcon = Child(price, "Icon", {-45, 0, 0});
  Widget<UISprite>(priceIcon, 32, 32, 8);
  item.m_PriceIcon = &priceIcon.Add<UIIcon>();
  item.m_Price = &Widget<UILabel>(Child(price, "Amount", {20, 0, 0}), 90, 28, 8);
  // The cover lies at depth 9, above the row's parts, and the stamp at 10, so a missed stamp can
  // still be seen on a covered row.
  item.m_Disable = &Widget<UISprite>(Child(row, "Disable"), 860, 110, 9);
  item.m_Disable->set_spriteName("img_timeevent_disable");
  engine::TemplateNode circle = Child(row, "ResultCircle", {320, 0, 0});
  Widget<UISprite>(circle, 90, 90, 10).set_spriteName("icon_timeevent_result");
  // Index 0 is the missed stamp and 1 the taken one, as Setup and PlayTaked expect.
  item.m_ResultCircle =
      &SpriteStates(circle, {"icon_timeevent_result_missed", "icon_timeevent_result"});
  engine::Animation& stamp = row.Add<engine::Animation>();
  // The stamp must wait for PlayTaked; playing by itself, it would fall on rows nobody has taken.
  stamp.set_playAutomatically(false);
  stamp.AddClip(TakeClip(), UIPopupTimeEventContent::kTakeClip);
  item.m_RewardCircleAnim = &stamp;
  list.TemplatePrefab = &row.object();
}

void BuildTimeEvent(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_TimeEvent>(b, POPUP_TimeEvent::kPopupName, 1000, 720);
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {460, 320, 0}, 60, 60, 12, popup, "OnCloseClicked")
          .Get<UIButton>();
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 320, 0}), 700, 40, 5);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 260, 0}), 900, 30, 5);
  engine::TemplateNode table = Child(frame, "NextReward", {0, 210, 0});
  UITable& layout = table.Add<UITable>();
  layout.columns = 0;
  popup.m_NextRewardTable = &layout;
  engine::TemplateNode nextText = Child(table, "0.Text");
  Widget<UILabel>(nextText, 300, 28, 5).set_overflowMethod(UILabel::Overflow::ResizeFreely);
  popup.m_NextRewardText = &nextText.Add<LocalizeText>();
  UILabel& nextTime = Widget<UILabel>(Child(table, "1.Time"), 200, 28, 5);
  // The label's width follows its text, which is what the width test in Update relies on.
  nextTime.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  popup.m_NextRewardTimeText = &nextTime;
  engine::TemplateNode barNode = Child(frame, "TimeProgress", {0, 210, 0});
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  bar.backgroundWidget = &Widget<UISprite>(barNode, 500, 20, 4);
  bar.foregroundWidget = &Widget<UISprite>(Child(barNode, "Fill"), 500, 20, 5);
  popup.m_TimeProgress = &bar;
  popup.m_TimeProgressText = &Widget<UILabel>(Child(barNode, "Text"), 500, 24, 6);
  engine::TemplateNode scroll = Child(frame, "Rewards", {0, -100, 0});
  // A height of 360 with cells of 120 gives the three visible rows behind the limits of 3 and 4 in
  // Refresh. Change them together.
  UIDraggablePanel2& list = VerticalList(scroll, 880, 360, 880, 120, 1, 3);
  Row(scroll, list);
  popup.m_TimeRewardScrollView = &list;
}

}  // namespace

// Has to run before the popup is first opened. The path is built from the same name that OpenPopup
// puts in its record.
void RegisterPOPUP_TimeEventTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_TimeEvent::kPopupName),
                                     BuildTimeEvent);
}
