/*
 * Lets the player browse reward events and claim their rewards through a server request. Init
 * copies the qualifying events and builds one dot per page, Begin picks the first page, and
 * UpdateChange is the one place that switches pages. The selected index and the copied list are
 * the shared state: row filling, the countdown and the take flow all read them through Selected().
 * A tap runs from the row to the popup, out as a request, back into OnTake and on to the ShowTaked
 * coroutine, which rereads the events and chooses the next page. The last part builds the popup's
 * template in code.
 */
#include "screens/event/POPUP_Event.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "net/messages/EnumInfo.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerNetwork.h"
#include "screens/event/EventRewardTake.h"
#include "screens/event/EventTakeSteps.h"
#include "ui/ListTemplateParts.h"
#include "ui/PopupManager.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/SpriteStates.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace event_steps;

// An event without a reward list counts as having nothing to take.
bool AnyTakeable(const CS_PlayerEventData& event) {
  return event.reward_list &&
         std::any_of(event.reward_list->begin(), event.reward_list->end(),
                     [](const CS_PlayerEventRewardData& r) { return r.take_enable; });
}

}  // namespace

// ---- a reward row

void UIEventRewardContents::Init(POPUP_Event& popup) {
  // OnClicked needs this back reference; until it is set, a tap only makes the click sound.
  mPopup = &popup;
  m_Reward->Init(nullptr, nullptr, false);
  m_Reward->SetupEmpty();
  SetLights(false);
}

// Writes every visual in both directions, lights and taken marks on or off, so a row that showed a
// taken reward can be filled with an untaken one.
void UIEventRewardContents::Setup(const CS_PlayerEventData& event,
                                  const CS_PlayerEventRewardData& reward) {
  // The id stays with the row, so a take request names the event the row was filled from instead
  // of whichever page is selected.
  mEventIDN = event.event_idn;
  mRewardData = reward;
  m_Title->set_text(reward.title);
  m_Reward->Setup(reward.key_reward);
  SetLights(reward.take_enable);
  const float taken = reward.already_taked ? 1.0f : 0.0f;
  m_TakedBG->set_alpha(taken);
  m_TakedCircle->set_alpha(taken);
}

// Hides the lights by alpha and halts their spin together; empty references are skipped.
void UIEventRewardContents::SetLights(bool on) {
  for (engine::Ref<UISprite>& light : m_Lights) {
    if (light) light->set_alpha(on ? 1.0f : 0.0f);
  }
  for (engine::Ref<TweenRotation>& tween : m_LightTweens) {
    if (tween) tween->set_enabled(on);
  }
}

void UIEventRewardContents::UnInit() {
  mPopup = nullptr;
  mEventIDN = 0;
  mRewardData.reset();
  m_Reward->UnInit();
}

// The sound comes before the checks, so even a taken row answers a tap audibly. A taken reward
// stops here, while one that is not yet takeable goes on to the popup, which explains the refusal
// with a toast.
void UIEventRewardContents::OnClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_B");
  if (!mPopup || !mRewardData || mRewardData->already_taked) return;
  mPopup->OnClickedReward(*this, *mRewardData);
}

void UIEventRewardContents::PlayTaked() {
  m_TakedBG->set_alpha(1.0f);
  if (auto* stamp = m_TakedCircle->gameObject().GetComponent<engine::Animation>()) {
    // The clip fades the circle in from alpha 0, so it is hidden first; otherwise it could show at
    // full strength before the animation's first sample.
    m_TakedCircle->set_alpha(0.0f);
    stamp->Play(kTakedClip);
  }
}

// ---- the popup

void POPUP_Event::OpenPopup(delegatePopupCallback callback) {
  // The manager takes ownership of the record. With no manager instance the record is destroyed
  // here and the callback is not called.
  auto record = std::make_unique<PopupProperty>();
  record->m_PopupName = kPopupName;
  record->m_Callback = std::move(callback);
  if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(std::move(record));
}

void POPUP_Event::Init(int addedPanelDepth, std::unique_ptr<PopupProperty> property) {
  PopupBase::Init(addedPanelDepth, std::move(property));
  m_TimeProgressText->set_text("");
  m_Description->set_text("");
  // The list receives SetupRewardRow as its row filler, so filling a row depends on the selection
  // at that moment.
  m_RewardScroll->InitBoundRows<UIEventRewardContents>(*this, &POPUP_Event::SetupRewardRow);
  mEventList.clear();
  if (const auto& events = PlayerEventData::Instance().EventDataList()) {
    for (const CS_PlayerEventData& event : *events) {
      // Events of other types, or with no rewards, get no page and no dot.
      if (event.event_type == ePlayerEventType::RewardTake && event.reward_list &&
          !event.reward_list->empty()) {
        mEventList.push_back(event);
      }
    }
  }
  mDotSpriteList.clear();
  m_DotTemplate->set_activeIndex(0);
  // The template itself serves as dot 0 and only the rest are copies: three events give the
  // template plus Dot1 and Dot2. Dot indexes therefore match event indexes.
  mDotSpriteList.emplace_back(m_DotTemplate.get());
  for (size_t i = 1; i < mEventList.size(); ++i) {
    engine::GameObject& copy =
        engine::Instantiate(m_DotTemplate->gameObject(), &m_DotsGrid->transform());
    copy.set_name("Dot" + std::to_string(i));
    auto* dot = copy.GetComponent<UISpriteMulti>();
    dot->set_activeIndex(0);
    mDotSpriteList.emplace_back(dot);
  }
  m_DotsGrid->Reposition();
  if (mEventList.size() == 1) {
    m_LeftArrowBtn->set_isEnabled(false);
    m_RightArrowBtn->set_isEnabled(false);
  }
  // No page is selected yet. Were this 0, Begin's UpdateChange(0) would look like a repeat and
  // return without filling anything.
  mCurrentSelectedIdx = -1;
}

void POPUP_Event::Begin() {
  PopupBase::Begin();
  // Opens on the first event with something to take, or on the first event when there is none. An
  // empty event list is turned away by the range check in UpdateChange.
  const int takeable = GetTakeEanbleEventIndex();
  UpdateChange(takeable >= 0 ? takeable : 0);
}

// Returns the lowest matching index, or -1. ShowTaked uses it as well, so a take can lead back to
// an earlier page.
int POPUP_Event::GetTakeEanbleEventIndex() const {
  for (size_t i = 0; i < mEventList.size(); ++i) {
    if (AnyTakeable(mEventList[i])) return static_cast<int>(i);
  }
  return -1;
}

// Points into mEventList, so the result must not be kept past a clear of that list. It is null
// before the first selection.
const CS_PlayerEventData* POPUP_Event::Selected() const {
  if (mCurrentSelectedIdx < 0 || mCurrentSelectedIdx >= static_cast<int>(mEventList.size()))
    return nullptr;
  return &mEventList[static_cast<size_t>(mCurrentSelectedIdx)];
}

// Ignores out-of-range indexes, so the arrows stop at both ends without wrapping, and ignores the
// current index, so it cannot be used to redraw the page already shown.
void POPUP_Event::UpdateChange(int index) {
  if (index < 0 || index >= static_cast<int>(mEventList.size()) || index == mCurrentSelectedIdx)
    return;
  // Must run while the index still names the old page. On the first call Selected() is null and no
  // dot needs switching off.
  if (const CS_PlayerEventData* old = Selected();
      old != nullptr && mDotSpriteList[static_cast<size_t>(mCurrentSelectedIdx)]) {
    mDotSpriteList[static_cast<size_t>(mCurrentSelectedIdx)]->set_activeIndex(0);
  }
  if (mDotSpriteList[static_cast<size_t>(index)])
    mDotSpriteList[static_cast<size_t>(index)]->set_activeIndex(1);
  // Set before the countdown check and the list refresh below, since both depend on Selected()
  // returning the new event.
  mCurrentSelectedIdx = index;
  const CS_PlayerEventData& event = mEventList[static_cast<size_t>(index)];
  m_Title->set_text(event.title);
  // The bar and the description occupy the same position in the template, so only one of them is
  // shown at a time.
  if (event.use_time_progress) {
    m_TimeProgress->gameObject().SetActive(true);
    m_Description->set_text("");
  } else {
    m_TimeProgress->gameObject().SetActive(false);
    m_Description->set_text(event.description);
  }
  CheckResetTimeProgress();

  const std::string path = GlobalData::WebImageSavePath("playerevent", event.image_url);
  // An image already loaded under this url is kept; otherwise the old one is released before the
  // new load begins.
  if (m_ImageLoader->ImageTag() != event.image_url) {
    m_ImageLoader->UnSet();
    m_ImageLoader->Setup(event.image_url, event.image_url, path);
  }

  const int count = event.reward_list ? static_cast<int>(event.reward_list->size()) : 0;
  m_RewardScroll->Refresh(count);
  // z is the width of the clip region. If every reward fits there is nothing to scroll: with a
  // view of 800 and cells of 160, five rewards (800) return here and six (960) go on. A count of 0
  // returns too, so the search below has at least one reward.
  const float view = m_RewardScroll->gameObject().GetComponent<UIPanel>()->baseClipRegion().z;
  if (static_cast<float>(count) * m_RewardScroll->CellWidth <= view) return;
  // The head: the first takeable reward, else the one after the last taken (at most the last).
  int head = -1;
  int lastTaken = -1;
  for (int i = 0; i < count; ++i) {
    const CS_PlayerEventRewardData& reward = (*event.reward_list)[static_cast<size_t>(i)];
    if (reward.take_enable && head < 0) head = i;
    if (reward.already_taked) lastTaken = i;
  }
  // With seven rewards, 0 to 2 taken and none takeable, lastTaken is 2 and the head is 3. With all
  // taken, min(7, 6) gives 6; with none taken, min(0, 6) gives 0.
  if (head < 0) head = std::min(lastTaken + 1, count - 1);
  m_RewardScroll->ForceHeadIndexMove(head);
}

// Fills a row from the selected event. An index outside its rewards leaves the row as it was.
void POPUP_Event::SetupRewardRow(UIEventRewardContents& row, int index) {
  const CS_PlayerEventData* event = Selected();
  if (event == nullptr || !event->reward_list || index < 0 ||
      index >= static_cast<int>(event->reward_list->size())) {
    return;
  }
  row.Setup(*event, (*event->reward_list)[static_cast<size_t>(index)]);
}

void POPUP_Event::CheckResetTimeProgress() {
  // Stopped first, so a countdown started for the previous page does not run on under an event
  // that has none.
  mCountdown.Stop();
  const CS_PlayerEventData* event = Selected();
  if (event == nullptr || !event->use_time_progress) return;
  // While a reward is waiting, the bar carries the "take now" text; the countdown to the next
  // reset starts only once nothing is left to take.
  if (AnyTakeable(*event)) {
    mCountdown.ShowNow(*m_TimeProgress, *m_TimeProgressText, "POPUP_Event_NowTakeEnable");
    return;
  }
  mCountdown.Start(*m_TimeProgress, *m_TimeProgressText, "POPUP_Event_NextRewardResetTime");
}

void POPUP_Event::Update() {
  // Unscaled time keeps the countdown moving when game time is slowed or paused.
  mCountdown.Tick(engine::Time::unscaledDeltaTime());
}

void POPUP_Event::OnLeftClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  UpdateChange(mCurrentSelectedIdx - 1);
}

void POPUP_Event::OnRightClicked() {
  SoundPort::Get().PlayOneShot("UI_Button_A");
  UpdateChange(mCurrentSelectedIdx + 1);
}

void POPUP_Event::OnClickedReward(UIEventRewardContents& row,
                                  const CS_PlayerEventRewardData& reward) {
  if (Selected() == nullptr) return;
  // Refused locally, without a request to the server.
  if (!reward.take_enable) {
    Toast("POPUP_Event_TakeResultAlarm_NotEnabled");
    return;
  }
  SendRewardTake(*this, row, row.EventIDN(), reward.idx, &POPUP_Event::OnTake);
}

// Handles the server's answer. A failure unlocks at once, shows a toast keyed by the result's name
// and closes the popup if the event list is out of date; a success leaves unlocking to ShowTaked.
void POPUP_Event::OnTake(engine::Ref<UIEventRewardContents> row,
                         const G2C_PlayerEventRewardTakeAck& ack) {
  SetHasInteraction();
  if (ack.result != ePlayerEventRewardTakeResult::Success) {
    Unlock();
    Toast("POPUP_Event_TakeResultAlarm_" + ToName(ack.result));
    if (ack.refresh_event_list) Close();
    return;
  }
  StartTask(ShowTaked(row, ack.real_reward_list, ack.reward_apply_data));
}

// Takes its arguments by value because the coroutine outlives the call that started it, and the
// acknowledgement may be gone by a later frame. The row can also disappear meanwhile, hence the
// checks on it.
engine::Task POPUP_Event::ShowTaked(engine::Ref<UIEventRewardContents> row,
                                    std::optional<std::vector<CS_RewardData>> rewards,
                                    std::optional<CS_RewardApplyData> apply) {
  if (row) row->SetLights(false);
  if (rewards) {
    // Steps the reward presentation once per frame until it finishes, so the unlock and the page
    // change below wait for it.
    engine::Task present = PlayerData::Instance().RealRewardProcess(
        std::move(*rewards), std::move(apply), false, eREWARD_EFFECT_ID::UI_GetItem, true);
    while (present.Step()) co_await engine::NextFrame{};
  }
  Unlock();
  // Must come before the search: the old copies still list the reward just taken as takeable.
  ReadEventsAgain();
  const int next = GetTakeEanbleEventIndex();
  // With nothing left in any event, the row is stamped in place. Otherwise the first event with a
  // reward decides: if page 1 is shown and only event 2 has one left, the popup moves to page 2.
  if (next < 0) {
    if (row) row->PlayTaked();
  } else if (next == mCurrentSelectedIdx) {
    // The shown event still has a reward to take: its rows show what the take changed, so the
    // taken one is marked and cannot be asked for again.
    const CS_PlayerEventData* event = Selected();
    m_RewardScroll->Refresh(
        event != nullptr && event->reward_list ? static_cast<int>(event->reward_list->size()) : 0);
  } else {
    UpdateChange(next);
  }
  // Needed on the branches that stay on the page, where UpdateChange does not run: taking the last
  // reward has to turn the "take now" text into a countdown.
  OnTaked();
}

// Overwrites the copies in place, so their order and count still match the dots and the selected
// index. An event that PlayerEventData no longer holds keeps its old copy.
void POPUP_Event::ReadEventsAgain() {
  for (CS_PlayerEventData& shown : mEventList) {
    if (const CS_PlayerEventData* now = PlayerEventData::Instance().GetEventData(shown.event_idn))
      shown = *now;
  }
}

void POPUP_Event::OnTaked() {
  CheckResetTimeProgress();
}

void POPUP_Event::UnInit() {
  m_RewardScroll->ItemDestroy();
  m_ImageLoader->UnSet();
  mCurrentSelectedIdx = -1;
  // Starts at 1 because entry 0 is the template's own dot, which a later Init uses again. The
  // copies are destroyed before the list that refers to them is cleared.
  for (size_t i = 1; i < mDotSpriteList.size(); ++i) {
    if (mDotSpriteList[i]) engine::Destroy(&mDotSpriteList[i]->gameObject());
  }
  mDotSpriteList.clear();
  mEventList.clear();
  mCountdown.Stop();
  PopupBase::UnInit();
}

// ---- the template

namespace {

using namespace template_parts;

// The taken circle is stamped: it drops from twice its size while it fades in.
engine::AnimationClip* TakedClip() {
  const std::string path = std::string("AnimationClip/") + UIEventRewardContents::kTakedClip;
  // A clip found among the resources wins over the one built here. The built one is added under
  // the same path, so later calls find it.
  if (auto* clip = engine::Resources::Load<engine::AnimationClip>(path)) return clip;
  auto clip = std::make_unique<engine::AnimationClip>(UIEventRewardContents::kTakedClip, 0.4f);
  // Halfway, at 0.2 s, the circle has alpha 0.5 and scale 1.5.
  clip->SetCurve("", "alpha", engine::AnimationCurve::Linear(0.0f, 0.0f, 0.4f, 1.0f));
  clip->SetCurve("", "localScale.x", engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
  clip->SetCurve("", "localScale.y", engine::AnimationCurve::Linear(0.0f, 2.0f, 0.4f, 1.0f));
  clip->set_wrapMode(engine::ClipWrapMode::Once);
  engine::Resources::Add(path, std::move(clip));
  // Ownership went to Resources with the move, so the pointer is fetched back from there.
  return engine::Resources::Load<engine::AnimationClip>(path);
}

// Builds the row that the list uses as its template. Depth sets the layering: lights at 2 behind
// the background at 3, icon and value above it, and the taken cover and circle at 8 and 9 over
// everything else.
void RewardRow(const engine::TemplateNode& scroll, UIDraggablePanel2& list) {
  engine::TemplateNode row = Child(scroll, "Row");
  UISprite& back = Widget<UISprite>(row, 150, 190, 3);
  back.set_spriteName("img_event_reward_bg");
  Collider(back);
  UIEventRewardContents& item = row.Add<UIEventRewardContents>();
  UIButton& button = row.Add<UIButton>();
  // The handler is looked up by name, so this string must match the method listed in
  // ENGINE_METHODS; renaming one means renaming the other.
  EventDelegate::Add(button.onClick, EventDelegate(&item, "OnClicked"));
  for (int i = 0; i < 2; ++i) {
    engine::TemplateNode lightNode = Child(row, "Light" + std::to_string(i));
    UISprite& light = Widget<UISprite>(lightNode, 170, 170, 2);
    light.set_spriteName("img_event_reward_light");
    TweenRotation& spin = lightNode.Add<TweenRotation>();
    // The two lights spin in opposite directions, one full turn every four seconds.
    spin.to = engine::Vector3(0, 0, i == 0 ? -360.0f : 360.0f);
    spin.duration = 4.0f;
    spin.style = UITweener::Style::Loop;
    // Still until SetLights(true) enables it for a takeable reward.
    spin.set_enabled(false);
    item.m_Lights.emplace_back(&light);
    item.m_LightTweens.emplace_back(&spin);
  }
  item.m_Title = &Widget<UILabel>(Child(row, "Title", {0, 75, 0}), 140, 26, 6);
  engine::TemplateNode reward = Child(row, "Reward");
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
  item.m_TakedBG = &Widget<UISprite>(Child(row, "TakedBG"), 150, 190, 8);
  item.m_TakedBG->set_spriteName("img_event_reward_taked_bg");
  engine::TemplateNode circle = Child(row, "TakedCircle");
  item.m_TakedCircle = &Widget<UISprite>(circle, 90, 90, 9);
  item.m_TakedCircle->set_spriteName("icon_event_reward_taked");
  engine::Animation& stamp = circle.Add<engine::Animation>();
  // The stamp must wait for PlayTaked instead of running whenever the row appears.
  stamp.set_playAutomatically(false);
  stamp.AddClip(TakedClip(), UIEventRewardContents::kTakedClip);
  list.TemplatePrefab = &row.object();
}

void BuildEvent(engine::TemplateBuilder& b) {
  auto [popup, frame] = PopupRoot<POPUP_Event>(b, POPUP_Event::kPopupName, 1000, 720);
  popup.m_CloseButton =
      ClickButton(frame, "Btn_Close", {460, 320, 0}, 60, 60, 12, popup, "OnCloseClicked")
          .Get<UIButton>();
  engine::TemplateNode banner = Child(frame, "Banner", {0, 150, 0});
  Widget<UITexture>(banner, 900, 300, 3);
  popup.m_ImageLoader = &banner.Add<WQYarrow_ImageLoader>();
  popup.m_LeftArrowBtn =
      ClickButton(frame, "Btn_Left", {-470, 150, 0}, 60, 90, 6, popup, "OnLeftClicked")
          .Get<UIButton>();
  popup.m_RightArrowBtn =
      ClickButton(frame, "Btn_Right", {470, 150, 0}, 60, 90, 6, popup, "OnRightClicked")
          .Get<UIButton>();
  engine::TemplateNode dots = Child(frame, "Dots", {0, -20, 0});
  UIGrid& grid = dots.Add<UIGrid>();
  grid.cellWidth = 30;
  popup.m_DotsGrid = &grid;
  engine::TemplateNode dot = Child(dots, "Dot0");
  Widget<UISprite>(dot, 20, 20, 6).set_spriteName("img_event_dot");
  // The order matters: state 0 is the unlit dot and state 1 the lit one, as Init and UpdateChange
  // use them.
  popup.m_DotTemplate = &SpriteStates(dot, {"img_event_dot", "img_event_dot_on"});
  popup.m_Title = &Widget<UILabel>(Child(frame, "Title", {0, 320, 0}), 700, 40, 5);
  popup.m_Description = &Widget<UILabel>(Child(frame, "Description", {0, -60, 0}), 900, 30, 5);
  engine::TemplateNode barNode = Child(frame, "TimeProgress", {0, -60, 0});
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  bar.backgroundWidget = &Widget<UISprite>(barNode, 500, 20, 4);
  bar.foregroundWidget = &Widget<UISprite>(Child(barNode, "Fill"), 500, 20, 5);
  popup.m_TimeProgress = &bar;
  popup.m_TimeProgressText = &Widget<UILabel>(Child(barNode, "Text"), 500, 24, 6);
  engine::TemplateNode scroll = Child(frame, "Rewards", {0, -220, 0});
  UIDraggablePanel2& list = VerticalList(scroll, 800, 200, 160, 200, 1, 3);
  // The helper builds a vertical list, so both the drag direction and the cell arrangement are
  // switched to horizontal.
  list.movement = UIScrollView::Movement::Horizontal;
  list.Arrangement = UIDraggablePanel2::EArrangement::Horizontal;
  RewardRow(scroll, list);
  popup.m_RewardScroll = &list;
}

}  // namespace

// Registers the builder under the same popup name that OpenPopup puts in its record.
void RegisterPOPUP_EventTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("POPUP", POPUP_Event::kPopupName),
                                     BuildEvent);
}
