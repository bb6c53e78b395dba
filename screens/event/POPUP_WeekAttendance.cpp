/*
 * Shows a weekly reward event as a row of slots, lets the player take a reward, and builds the
 * popup's template in code. OpenPopup packs the event into the popup's parameters, and Init copies
 * it out and fills the slots. A tap goes from the slot to the popup, which sends the request; the
 * answer arrives in OnTake, and a success continues in ShowTaked over several frames. Popup and
 * slots hold separate copies of the event data, so a finished take has to be recorded in both
 * before input is unlocked.
 */
#include "screens/event/POPUP_WeekAttendance.h"

#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventRewardTake.h"
#include "screens/event/EventTakeSteps.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace event_steps;

// Decides between the "take now" text and the countdown. An event without a reward list counts as
// having nothing to take.
bool AnyTakeable(const CS_PlayerEventData& event) {
  if (!event.reward_list) return false;
  for (const CS_PlayerEventRewardData& reward : *event.reward_list) {
    if (reward.take_enable) return true;
  }
  return false;
}

}  // namespace

// ---- a slot

void UIPopupWeekAttendanceReward::Init(POPUP_WeekAttendance& popup, const CS_PlayerEventData& event,
                                       const CS_PlayerEventRewardData& reward) {
  mPOPUP_WeekReward = &popup;
  // These are the slot's own copies. When the popup later replaces its event in OnTaked the slots
  // are not filled again, so PlayTaked has to update this copy itself.
  mEventData = event;
  mRewardData = reward;
  m_Day->set_text(reward.title);
  m_RewardListItem->Init(&reward.key_reward);
  // With a separate name label the reward row is reduced to its icon, since the label tells the
  // reward. The template below creates no such label, so its slots take the other branch and show
  // the amount in the row.
  if (m_RewardName) {
    m_RewardListItem->set_IsIconOnly(true);
  } else {
    m_RewardListItem->m_IgnoreRewardValueAlign = true;
  }
  m_RewardListItem->Setup(reward.key_reward);
  m_EanbleTakeAnim->set_enabled(reward.take_enable);
  // A pulse switched off midway would leave the slot slightly enlarged, for instance at 1.03, so
  // the scale is put back to one.
  if (!reward.take_enable) m_EanbleTakeAnim->set_value(engine::Vector3::one);
  const float taken = reward.already_taked ? 1.0f : 0.0f;
  m_AlreadyCheckBG->set_alpha(taken);
  m_AlreadyCheck->set_alpha(taken);
  if (m_RewardIMG && !event.image_url.empty()) {
    const std::string path = GlobalData::WebImageSavePath("playerevent", event.image_url);
    // The address doubles as the image's tag. If the tag already matches, the picture is kept and
    // not loaded again; otherwise the old one is released before the new one is set up.
    if (m_RewardIMG->ImageTag() != event.image_url) {
      m_RewardIMG->UnSet();
      m_RewardIMG->Setup(event.image_url, event.image_url, path);
    }
  }
  if (m_RewardName) m_RewardName->set_text(GlobalData::GetRewardText(&reward.key_reward, false));
  SetLights(reward.take_enable);
}

// Entries may be null and are skipped. The rotation is switched along with the alpha, so hidden
// lights do not keep turning.
void UIPopupWeekAttendanceReward::SetLights(bool on) {
  for (engine::Ref<UISprite>& light : m_Lights) {
    if (light) light->set_alpha(on ? 1.0f : 0.0f);
  }
  for (engine::Ref<TweenRotation>& tween : m_LightTweens) {
    if (tween) tween->set_enabled(on);
  }
}

void UIPopupWeekAttendanceReward::UnInit() {
  // With the popup reference and both copies cleared, a late click gets no further than the guard
  // in OnClicked.
  mPOPUP_WeekReward = nullptr;
  mEventData.reset();
  mRewardData.reset();
  m_RewardListItem->UnInit();
  if (m_RewardIMG) m_RewardIMG->UnSet();
}

void UIPopupWeekAttendanceReward::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  // A taken slot stops here without any message. One that is not yet takeable still reaches the
  // popup, which explains it with a toast.
  if (!mPOPUP_WeekReward || !mEventData || !mRewardData || mRewardData->already_taked) return;
  mPOPUP_WeekReward->OnClickedReward(*this, *mRewardData);
}

void UIPopupWeekAttendanceReward::PlayTaked() {
  // Marking the slot's copy as taken is what makes OnClicked refuse another tap.
  if (mRewardData) {
    mRewardData->take_enable = false;
    mRewardData->already_taked = true;
  }
  m_EanbleTakeAnim->set_enabled(false);
  m_AlreadyCheckBG->set_alpha(1.0f);
  // The mark starts invisible because the clip fades it in from 0 to 1. The background has no
  // curve in the clip, so it is set to full at once.
  m_AlreadyCheck->set_alpha(0.0f);
  m_AlreadyCheckAnim->Play(kCheckClip);
}

// ---- the popup

void POPUP_WeekAttendance::OpenPopup(const CS_PlayerEventData& event_data,
                                     delegatePopupCallback callback) {
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  // The event is stored as parameter 0. Init reads it from there, and the callback receives the
  // same list when the popup closes.
  record->SetCallbackParams({AnyValue(event_data)});
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_WeekAttendance::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  // The base must run first: it takes over the property that GetProperty returns below.
  PopupBase::Init(addedPanelDepth, std::move(property));
  mWeekEventData.reset();
  m_TimeProgressText->set_text("");
  const PopupProperty* record = GetProperty();
  const CS_PlayerEventData* event = record != nullptr && !record->m_CallbackParams.empty()
                                        ? record->m_CallbackParams[0].As<CS_PlayerEventData>()
                                        : nullptr;
  // Without an event mWeekEventData stays empty, and the countdown check and the take request both
  // stop on that.
  if (event == nullptr) return;
  mWeekEventData = *event;
  m_Title->set_text(event->title);
  // A missing list counts as zero rewards and hides every slot. With 5 rewards, slots 0 to 4 are
  // shown and 5 and 6 are switched off; rewards beyond the number of slots are not shown.
  const size_t rewards = event->reward_list ? event->reward_list->size() : 0;
  for (size_t i = 0; i < m_Rewards.size(); ++i) {
    UIPopupWeekAttendanceReward* slot = m_Rewards[i].get();
    if (slot == nullptr) continue;
    // A slot beyond the event's rewards has nothing to show or take.
    slot->gameObject().SetActive(i < rewards);
    if (i < rewards) slot->Init(*this, *mWeekEventData, (*mWeekEventData->reward_list)[i]);
  }
  // Bar and description sit at the same place in the template, so just one of them may have
  // something to show.
  if (event->use_time_progress) {
    m_Description->set_text("");
  } else {
    m_TimeProgress->gameObject().SetActive(false);
    m_Description->set_text(event->description);
  }
}

void POPUP_WeekAttendance::Begin() {
  PopupBase::Begin();
  CheckResetTimeProgress();
}

void POPUP_WeekAttendance::CheckResetTimeProgress() {
  // Stopped first, so a countdown from an earlier state cannot go on after a take has changed the
  // event.
  mCountdown.Stop();
  if (!mWeekEventData || !mWeekEventData->use_time_progress) return;
  // While a reward waits there is nothing to count down to: the bar shows a fixed text instead.
  // Otherwise the time to the next daily reset runs.
  if (AnyTakeable(*mWeekEventData)) {
    mCountdown.ShowNow(*m_TimeProgress, *m_TimeProgressText, "POPUP_WeekAttendance_NowTakeEnable");
    return;
  }
  mCountdown.Start(*m_TimeProgress, *m_TimeProgressText,
                   "POPUP_WeekAttendance_NextRewardResetTime");
}

void POPUP_WeekAttendance::Update() {
  // Unscaled time keeps the countdown going even when the game's time scale is zero.
  mCountdown.Tick(engine::Time::unscaledDeltaTime());
}

void POPUP_WeekAttendance::OnClickedReward(UIPopupWeekAttendanceReward& slot,
                                           const CS_PlayerEventRewardData& reward) {
  // Taken slots were already turned away in OnClicked, so this is a reward whose day has not come
  // or whose time is not right.
  if (!reward.take_enable) {
    Toast("POPUP_WeekAttendance_TakeResultAlarm_NotEnabled");
    return;
  }
  if (!mWeekEventData) return;
  SendRewardTake(*this, slot, mWeekEventData->event_idn, reward.idx, &POPUP_WeekAttendance::OnTake);
}

void POPUP_WeekAttendance::OnTake(engine::Ref<UIPopupWeekAttendanceReward> slot,
                                  const G2C_PlayerEventRewardTakeAck& ack) {
  // The slot comes as a reference that may have become null by the time the answer arrives, which
  // is why ShowTaked tests it before each use.
  SetHasInteraction();
  if (ack.result != ePlayerEventRewardTakeResult::Success) {
    // A refusal unlocks right away. A success stays locked until ShowTaked has finished, so no tap
    // can fall into the reward presentation.
    Unlock();
    // The text key ends in the result's name: AlreadyTaked gives
    // POPUP_WeekAttendance_TakeResultAlarm_AlreadyTaked.
    Toast("POPUP_WeekAttendance_TakeResultAlarm_" + ToName(ack.result));
    // An answer that brings a new event list means the event shown here is outdated. The presence
    // of the list counts, so an empty one closes the popup too.
    if (ack.refresh_event_list) Close();
    return;
  }
  StartTask(ShowTaked(slot, ack.real_reward_list, ack.reward_apply_data));
}

engine::Task POPUP_WeekAttendance::ShowTaked(engine::Ref<UIPopupWeekAttendanceReward> slot,
                                             std::optional<std::vector<CS_RewardData>> rewards,
                                             std::optional<CS_RewardApplyData> apply) {
  // The glow goes out before the rewards are presented, while the check mark waits until they have
  // been shown. Lists are taken by value because this coroutine can outlast the answer they came
  // from.
  if (slot) slot->SetLights(false);
  if (rewards) {
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        std::move(*rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
  // First the slot's copy is updated, then the popup's, and only then is input released; unlocking
  // earlier would let a tap meet the old state.
  if (slot) slot->PlayTaked();
  OnTaked();
  Unlock();
}

void POPUP_WeekAttendance::OnTaked() {
  // The dispatch has updated the event: the countdown reads what can still be taken.
  if (mWeekEventData) {
    // If the event is no longer in the player's data, the old copy stays and the countdown is
    // decided from that.
    if (const CS_PlayerEventData* now =
            PlayerEventData::Instance().GetEventData(mWeekEventData->event_idn)) {
      mWeekEventData = *now;
    }
  }
  CheckResetTimeProgress();
}

void POPUP_WeekAttendance::UnInit() {
  PopupBase::UnInit();
  for (engine::Ref<UIPopupWeekAttendanceReward>& slot : m_Rewards) {
    if (slot) slot->UnInit();
  }
  mWeekEventData.reset();
  // Leaves Update with no running countdown to advance on a popup that has been put away.
  mCountdown.Stop();
}

// ---- the template

namespace {

using namespace template_parts;

constexpr int kSlots = 7;

// The check mark is stamped: it drops from twice its size while it fades in.
engine::AnimationClip* CheckClip() {
  const std::string path = std::string("AnimationClip/") + UIPopupWeekAttendanceReward::kCheckClip;
  // The clip is built only on the first call. Later calls find it in the resources under the same
  // path, so all slots share one clip.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip =
      std::make_unique<engine::AnimationClip>(UIPopupWeekAttendanceReward::kCheckClip, 0.4f);
  // Curves address the child by its name, so it must match the node created in Slot. Halfway, at
  // 0.2 seconds, the mark has alpha 0.5 and scale 1.5.
  clip->SetCurve("AlreadyCheck", "alpha", engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f));
  clip->SetCurve("AlreadyCheck", "localScale.x",
                 engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
  clip->SetCurve("AlreadyCheck", "localScale.y",
                 engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
  clip->set_wrapMode(engine::ClipWrapMode::Once);
  engine::Resources::Add(path, std::move(clip));
  // Ownership has moved into the resources, so the pointer is fetched again from there.
  return engine::Resources::Load<engine::AnimationClip>(path);
}

void Slot(const engine::TemplateNode& row, POPUP_WeekAttendance& popup, int index) {
  // The slots are 140 apart and centred: index 0 lies at -420, index 3 at 0 and index 6 at 420.
  // Each is 130 wide, which leaves a gap of 10.
  engine::TemplateNode node = Child(row, "Slot" + std::to_string(index),
                                    {-420.0f + 140.0f * static_cast<float>(index), 0, 0});
  UIPopupWeekAttendanceReward& slot = node.Add<UIPopupWeekAttendanceReward>();
  UISprite& frame = Widget<UISprite>(node, 130, 200, 4);
  frame.set_spriteName("img_weekattendance_slot");
  Collider(frame);
  UIButton& button = node.Add<UIButton>();
  // The handler is bound by its name, so OnClicked has to stay in the slot's ENGINE_METHODS list.
  EventDelegate::Add(button.onClick, EventDelegate(&slot, "OnClicked"));
  TweenScale& pulse = node.Add<TweenScale>();
  pulse.from = engine::Vector3::one;
  pulse.to = engine::Vector3(1.06f, 1.06f, 1.0f);
  pulse.duration = 0.6f;
  pulse.style = UITweener::Style::PingPong;
  // Pulse and lights start switched off; the slot's Init turns them on for a takeable reward.
  pulse.set_enabled(false);
  slot.m_EanbleTakeAnim = &pulse;
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode lightNode = Child(node, "Light" + std::to_string(i));
    // Depth 3 puts the light behind the frame at 4. Being 160 wide against 130, it shows 15 units
    // past each side.
    UISprite& light = Widget<UISprite>(lightNode, 160, 160, 3);
    light.set_spriteName("img_weekattendance_light");
    TweenRotation& spin = lightNode.Add<TweenRotation>();
    // The two lights turn in opposite directions, one full turn in 4 seconds each.
    spin.to = engine::Vector3(0, 0, i == 0 ? -360.0f : 360.0f);
    spin.duration = 4.0f;
    spin.style = UITweener::Style::Loop;
    spin.set_enabled(false);
    slot.m_Lights.emplace_back(&light);
    slot.m_LightTweens.emplace_back(&spin);
  }
  slot.m_Day = &Widget<UILabel>(Child(node, "Day", {0, 80, 0}), 120, 26, 6);
  // The event's own picture behind the reward, when the server names one.
  engine::TemplateNode picture = Child(node, "RewardImage");
  Widget<UITexture>(picture, 110, 110, 4);
  slot.m_RewardIMG = &picture.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode reward = Child(node, "Reward");
  UIRewardListItem& item = reward.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(reward, 90, 90, 5);
  item.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode icon = Child(reward, "Icon");
  Widget<UISprite>(icon, 72, 72, 6);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -40, 0}), 90, 24, 7);
  item.m_AddWidgetDepth = 5;
  slot.m_RewardListItem = &item;
  // Depths 8 and 9 lay the shade and the mark over the rest of the slot, whose highest depth is 7.
  slot.m_AlreadyCheckBG = &Widget<UISprite>(Child(node, "AlreadyCheckBG"), 130, 200, 8);
  slot.m_AlreadyCheckBG->set_spriteName("img_weekattendance_checked_bg");
  slot.m_AlreadyCheck = &Widget<UISprite>(Child(node, "AlreadyCheck"), 80, 80, 9);
  slot.m_AlreadyCheck->set_spriteName("icon_attendance_check");
  engine::Animation& stamp = node.Add<engine::Animation>();
  // Playing on its own would stamp untaken slots too; the clip is started by PlayTaked alone.
  stamp.set_playAutomatically(false);
  stamp.AddClip(CheckClip(), UIPopupWeekAttendanceReward::kCheckClip);
  slot.m_AlreadyCheckAnim = &stamp;
  // The position in this list decides which reward the slot gets in Init, so slots must be added
  // from left to right.
  popup.m_Rewards.emplace_back(&slot);
}

void BuildWeekAttendance(engine::TemplateBuilder& b) {
  auto [popup, frame] =
      PopupRoot<POPUP_WeekAttendance>(b, POPUP_WeekAttendance::kPopupName, 1100, 520);
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {510, 220, 0}, 60, 60, 12, popup, "OnCloseClicked")
          .Get<UIButton>();
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 210, 0}), 700, 40, 5);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, 160, 0}), 900, 30, 5);
  engine::TemplateNode barNode = Child(frame, "TimeProgress", {0, 160, 0});
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  bar.backgroundWidget = &Widget<UISprite>(barNode, 500, 20, 4);
  bar.foregroundWidget = &Widget<UISprite>(Child(barNode, "Fill"), 500, 20, 5);
  popup.m_TimeProgress = &bar;
  popup.m_TimeProgressText = &Widget<UILabel>(Child(barNode, "Text"), 500, 24, 6);
  engine::TemplateNode row = Child(frame, "Rewards", {0, -40, 0});
  popup.m_RewardRoot = &Widget<UIWidget>(row, 1000, 220, 2);
  for (int i = 0; i < kSlots; ++i) Slot(row, popup, i);
}

}  // namespace

void RegisterPOPUP_WeekAttendanceTemplate() {
  // Has to run before the popup is opened. The path uses the same name that OpenPopup puts in its
  // record.
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_WeekAttendance::kPopupName),
                                     BuildWeekAttendance);
}
