/*
 * Slides a batch of progress notices in from the right as rows, holds them for a while and fades
 * them out. Setup sorts the notices, fills a pool of rows and starts ShowAnim, which ends in the
 * same Close that the close button calls. The alpha of the root widget doubles as the running
 * flag, so a new batch is refused until it is back at zero. Presses on the list and open reward
 * tooltips reach the animation through one shared pause flag. Init must run before the first
 * Setup, because it hides the template row and stores the close callback.
 */
#include "screens/event/UEventProgressNotification.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/YarrowTools.h"
#include "kvl/data/Format.h"
#include "player/PlayerEventData.h"
#include "ui/RewardTemplateParts.h"
#include "ui/SoundPort.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipDynamicTextProperty.h"
#include "ui/TooltipManager.h"
#include "ui/UIIcon.h"

// A target of 0 counts as no completion and avoids a division by zero. A target of -1 marks a
// count that arrives negative, so -2 updates give 2 completions. Otherwise whole completions
// count: 9 updates with a target of 3 give 3, and 7 with a target of 5 give 1.
int UEventProgressNotification::CompleteCount(const CS_UEventProgressNotifyData& notice) {
  if (notice.complete_value == 0) return 0;
  if (notice.complete_value == -1) return -notice.update_count;
  return notice.update_count / notice.complete_value;
}

// Brings the overlay to its idle state. Closing with true keeps the callback just stored from
// being called for a batch that was never shown.
void UEventProgressNotification::Init(std::function<void()> close_callback) {
  m_Root->set_alpha(0.0f);
  m_Template->gameObject().SetActive(false);
  mOnCloseCallback = std::move(close_callback);
  Close(true);
}

// Returns false for an empty list and while a batch is on screen, leaving the running rows
// untouched, so the caller has to keep refused notices and offer them again.
bool UEventProgressNotification::Setup(const std::vector<CS_UEventProgressNotifyData>& notices) {
  if (notices.empty() || IsRunning()) return false;
  if (m_Frame) m_Frame->SetActive(true);
  mNotifyDataList = notices;
  // The sort is stable, so notices with equal completions stay in the order they arrived.
  std::stable_sort(mNotifyDataList.begin(), mNotifyDataList.end(),
                   [](const CS_UEventProgressNotifyData& a, const CS_UEventProgressNotifyData& b) {
                     return CompleteCount(a) > CompleteCount(b);
                   });
  engine::Ref<UEventProgressNotification> self(this);
  // Rows are added only when the batch is larger than any before it. After a batch of four, a
  // batch of one creates nothing and hides three rows in the loop below.
  while (mItemList.size() < mNotifyDataList.size()) {
    engine::GameObject* copy =
        YarrowTools::AddChild(&m_Grid->gameObject(), &m_Template->gameObject());
    auto* row = copy != nullptr ? copy->GetComponent<UIUEventMileageItem>() : nullptr;
    if (row == nullptr) return false;
    if (row->m_Reward) {
      // Set once, when the row is created, and kept when the row is reused. The lambda holds a Ref
      // and checks it, so a call after the overlay is gone does nothing.
      row->m_Reward->set_TooltipCallback([self](UIWidget* root, const CS_RewardData& reward) {
        if (self) self->OnRewardTooltip(root, reward);
      });
    }
    // The cast selects the overload that takes an event root. These rows live outside the event
    // page and have none.
    row->Init(static_cast<UIUEventRoot*>(nullptr));
    mItemList.emplace_back(row);
  }
  for (size_t i = 0; i < mItemList.size(); ++i) {
    UIUEventMileageItem& row = *mItemList[i];
    const bool shown = i < mNotifyDataList.size();
    row.gameObject().SetActive(shown);
    if (!shown) continue;
    // The grid sorts its children alphabetically, so the names are padded: 10 becomes 010 and
    // stays behind 002, whereas a plain 10 would sort before 2.
    row.gameObject().set_name(KVL::Format("{0:00#}", static_cast<int>(i)));
    row.SetupUEventNotify(mNotifyDataList[i]);
  }
  m_Grid->Reposition();
  m_ScrollView->ResetPosition();
  // The rows must be laid out by now, because ShowAnim derives its start and end positions from
  // where the grid has put them. It also raises the alpha before its first wait, which is what
  // makes IsRunning true.
  mAnimCoroutine = StartTask(ShowAnim(), "ShowAnim");
  return true;
}

engine::Task UEventProgressNotification::ShowAnim() {
  mPauseShowMaintain = false;
  const CS_UEventProgressNotifyConfig config =
      PlayerEventData::Instance().UeventProgressNotifyConfig();
  m_Root->set_alpha(1.0f);
  UIPanel* panel = m_ScrollView->panel();
  const engine::Vector2 view = panel != nullptr ? panel->GetViewSize() : engine::Vector2{};
  const size_t count = mNotifyDataList.size();
  // Moves each row one view width to the right of its place. The colliders are off so that a row
  // cannot be pressed while it is still moving.
  for (size_t i = 0; i < count; ++i) {
    mItemList[i]->SetupCollider(false);
    mItemList[i]->transform().set_localPosition(mItemList[i]->transform().localPosition() +
                                                engine::Vector3(view.x, 0, 0));
  }
  // The index of the first row that no longer fits. A view 330 high with cells of 110 gives 3, so
  // the fourth row is the first to scroll the list. A cell height of 0 gives the row count, which
  // means no scrolling.
  const size_t firstScrolling =
      m_Grid->cellHeight > 0.0f ? static_cast<size_t>(view.y / m_Grid->cellHeight) : count;
  for (size_t i = 0; i < count; ++i) {
    engine::Ref<UIUEventMileageItem> row = mItemList[i];
    if (i >= firstScrolling && i > 0 && panel != nullptr) {
      // Keep the row before the newcomer in the middle, at once.
      const engine::Vector3 local =
          panel->transform().InverseTransformPoint(mItemList[i - 1]->transform().position());
      const engine::Vector4 clip = panel->finalClipRegion();
      // The move is the distance from the previous row to the middle of the clip region. With the
      // middle at 0 and that row at -100, the content goes up by 100, which brings the newcomer's
      // cell into view.
      m_ScrollView->MoveRelative({0.0f, clip.y - local.y, 0.0f});
    }
    // Undoes the shift made above, so the row lands exactly where the grid had placed it.
    const engine::Vector3 home = row->transform().localPosition() - engine::Vector3(view.x, 0, 0);
    TweenPosition& slide = TweenPosition::Begin(row->gameObject(), config.appear_secs, home);
    slide.method = UITweener::Method::EaseOut;
    // The next row waits for this slide to end. Holding the tween by Ref lets the wait stop if the
    // tween or the row is destroyed midway.
    engine::Ref<TweenPosition> tween(&slide);
    while (tween && tween->enabled() && row) co_await engine::NextFrame{};
  }
  for (size_t i = 0; i < count; ++i) mItemList[i]->SetupCollider(true);
  // Only unpaused frames add to the time. A press therefore suspends the countdown and does not
  // restart it: after one of three seconds, two remain once the list is released.
  mCurrentShowMaintainTime = 0.0f;
  while (mCurrentShowMaintainTime < config.maintain_secs) {
    co_await engine::NextFrame{};
    if (!mPauseShowMaintain) mCurrentShowMaintainTime += engine::Time::deltaTime();
  }
  for (size_t i = 0; i < count; ++i) mItemList[i]->SetupCollider(false);
  TweenAlpha& fade = TweenAlpha::Begin(m_Root->gameObject(), config.appear_secs, 0.0f);
  // Kept in a member so that Close can stop the fade from outside this task.
  mPlayingTweenAlpha = &fade;
  while (mPlayingTweenAlpha && mPlayingTweenAlpha->enabled()) co_await engine::NextFrame{};
  mPlayingTweenAlpha = nullptr;
  // The handle is cleared before Close, which would otherwise find it running and stop the very
  // task it is being called from.
  mAnimCoroutine = {};
  Close(false);
}

// Works at any stage of the animation. The fade is disabled and the task stopped before the alpha
// is set, since either could write the alpha again afterwards. The rows are kept for the next
// batch.
void UEventProgressNotification::Close(bool dont_callback) {
  if (mPlayingTweenAlpha) mPlayingTweenAlpha->set_enabled(false);
  mPlayingTweenAlpha = nullptr;
  if (mAnimCoroutine.running()) StopTask(mAnimCoroutine);
  mAnimCoroutine = {};
  m_Root->set_alpha(0.0f);
  if (m_Frame) m_Frame->SetActive(false);
  mNotifyDataList.clear();
  mPauseShowMaintain = false;
  // Called last, when the alpha is zero and the list is empty, so the callback may hand over the
  // next batch at once and Setup will accept it.
  if (!dont_callback && mOnCloseCallback) mOnCloseCallback();
}

void UEventProgressNotification::UnInit() {
  // The animation has to stop before the rows go, as it indexes them on every pass. The callback
  // stays silent.
  Close(true);
  for (engine::Ref<UIUEventMileageItem>& row : mItemList) {
    if (!row) continue;
    row->UnInit();
    engine::Destroy(&row->gameObject());
  }
  mItemList.clear();
}

void UEventProgressNotification::OnClickClose() {
  SoundPort::Get().PlayOneShot("UI_Button_C");
  Close(false);
}

void UEventProgressNotification::OnRewardTooltip(UIWidget* root, const CS_RewardData& reward) {
  // Holds the countdown while the tooltip is open. The function given to the record lifts the
  // pause again, provided the overlay still exists.
  mPauseShowMaintain = true;
  SoundPort::Get().PlayOneShot("UI_ToolTip");
  auto record = TooltipProperty::POP<TooltipDynamicTextProperty>();
  engine::Ref<UEventProgressNotification> self(this);
  record->Setup(root,
                [self] {
                  if (self) self->mPauseShowMaintain = false;
                },
                {GlobalData::GetRewardText(&reward, false)});
  if (TooltipManager* manager = TooltipManager::Instance()) {
    manager->Open(std::move(record));
  } else {
    // With no manager no tooltip will ever close, so the pause is lifted here or the overlay would
    // stay up.
    mPauseShowMaintain = false;
  }
}

// ---- the template

namespace {

using namespace template_parts;

void Build(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("UEventProgressNotification").Layer(kUILayer);
  UIPanel& top = root.Add<UIPanel>();
  top.set_depth(40);
  UEventProgressNotification& overlay = root.Add<UEventProgressNotification>();
  // This widget's alpha fades the whole overlay and is also what IsRunning reads, so nothing else
  // should animate it.
  overlay.m_Root = &Widget<UIWidget>(root, 520, 360, 1);
  engine::TemplateNode frame = Child(root, "Frame", {380, 120, 0});
  overlay.m_Frame = &frame.object();
  Widget<UISprite>(frame, 520, 360, 2).set_spriteName("img_uevent_notify_bg");
  engine::TemplateNode list = Child(frame, "List");
  UIPanel& panel = list.Add<UIPanel>();
  // One above the root panel, so the rows draw over the frame's background. The clip height of 330
  // shows three cells of 110.
  panel.set_depth(41);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion({0, 0, 500, 330});
  UIScrollView& scroll = list.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Vertical;
  overlay.m_ScrollView = &scroll;
  // Lies under the rows and fills the list area, so a press between or below the rows holds the
  // countdown too.
  UISprite& touch = Widget<UISprite>(Child(list, "Touch"), 500, 330, 1);
  Collider(touch);
  UIEventTrigger& trigger = touch.gameObject().AddComponent<UIEventTrigger>();
  // Handlers are bound by name, so these strings must match the methods listed in the header's
  // ENGINE_METHODS.
  EventDelegate::Add(trigger.onPress, EventDelegate(&overlay, "OnSelectedList"));
  EventDelegate::Add(trigger.onRelease, EventDelegate(&overlay, "OnDeSelectedList"));
  engine::TemplateNode gridNode = Child(list, "Grid", {0, 120, 0});
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.cellHeight = 110.0f;
  grid.cellWidth = 500.0f;
  grid.maxPerLine = 1;
  // The order on screen comes from the object names that Setup assigns, not from the order in
  // which rows were created.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  overlay.m_Grid = &grid;
  engine::TemplateNode row = Child(gridNode, "Row");
  UISprite& background = Widget<UISprite>(row, 490, 100, 3);
  background.set_spriteName("img_uevent_notify_row");
  UIUEventMileageItem& item = row.Add<UIUEventMileageItem>();
  item.m_Collider = &Collider(background);
  // A press on a row is a press on the list.
  UIEventTrigger& rowTrigger = row.Add<UIEventTrigger>();
  EventDelegate::Add(rowTrigger.onPress, EventDelegate(&overlay, "OnSelectedList"));
  EventDelegate::Add(rowTrigger.onRelease, EventDelegate(&overlay, "OnDeSelectedList"));
  item.m_Title = &Widget<UILabel>(Child(row, "Title", {-60, 25, 0}), 340, 28, 4);
  engine::TemplateNode bar = Child(row, "Progress", {-60, -20, 0});
  UISprite& back = Widget<UISprite>(bar, 340, 18, 4);
  UISprite& fill = Widget<UISprite>(Child(bar, "Fill"), 340, 18, 5);
  UIProgressBar& progress = bar.Add<UIProgressBar>();
  progress.backgroundWidget = &back;
  progress.foregroundWidget = &fill;
  item.m_Progress = &progress;
  item.m_ProgressText = &Widget<UILabel>(Child(bar, "Text"), 340, 18, 6);
  engine::TemplateNode reward = Child(row, "Reward", {180, 0, 0});
  UIRewardListItem& shown = reward.Add<UIRewardListItem>();
  shown.m_RewardRoot = &Widget<UIWidget>(reward, 70, 70, 4);
  shown.m_RewardParent = &Child(reward, "Parent").object();
  engine::TemplateNode icon = Child(reward, "Icon");
  Widget<UISprite>(icon, 60, 60, 5);
  shown.m_RewardIcon = &icon.Add<UIIcon>();
  RewardBadgeIcon(shown);
  shown.m_RewardValue = &Widget<UILabel>(Child(reward, "Value", {0, -30, 0}), 70, 20, 6);
  item.m_Reward = &shown;
  overlay.m_Template = &item;
  // Sits under the frame, so it disappears with it and cannot be tapped while the overlay is idle.
  ClickButton(frame, "Btn_Close", {240, 160, 0}, 50, 50, 8, overlay, "OnClickClose");
}

}  // namespace

void RegisterUEventProgressNotificationTemplate() {
  engine::TemplateRegistry::Register(UEventProgressNotification::kTemplateName, Build);
}
