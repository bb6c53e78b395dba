/*
 * Scrolls a panel's content by moving its transform and shifting the panel's clip offset by the
 * opposite amount. A gesture arrives as Press(true), then Drag calls, then Press(false); the drags
 * build up a momentum that LateUpdate spends after the release, until it fades or an edge stops
 * it. The limits come from comparing the content's cached bounds with the panel's clip region,
 * both in the panel's own space, so scrolling leaves the cache valid but changed widgets need
 * InvalidateBounds. Scroll bars work in both directions: UpdateScrollbars writes their values, and
 * their change handlers, muted during that write, place the content through SetDragAmount.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/RealTime.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"

using engine::Bounds;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Copies settings and callbacks only. The cached panel and bounds, the momentum, the press state
// and listed_ start fresh, so a copy enters the list through its own OnEnable.
UIScrollView::UIScrollView(const UIScrollView& other)
    : Behaviour(other),
      movement(other.movement),
      dragEffect(other.dragEffect),
      restrictWithinPanel(other.restrictWithinPanel),
      disableDragIfFits(other.disableDragIfFits),
      smoothDragStart(other.smoothDragStart),
      momentumAmount(other.momentumAmount),
      dampenStrength(other.dampenStrength),
      customMovement(other.customMovement),
      contentPivot(other.contentPivot),
      horizontalScrollBar(other.horizontalScrollBar),
      verticalScrollBar(other.verticalScrollBar),
      showScrollBars(other.showScrollBars),
      centerOnChild(other.centerOnChild),
      onDragStarted(other.onDragStarted),
      onDragFinished(other.onDragFinished),
      onMomentumMove(other.onMomentumMove),
      onStoppedMoving(other.onStoppedMoving),
      mScrollBarForcedShow(other.mScrollBarForcedShow) {}

UIScrollView::~UIScrollView() {
  // Does nothing if OnDisable has already taken the view out; otherwise it keeps a dangling
  // pointer out of the list.
  std::erase(list_, this);
}

// May return null, so callers have to check. Without a panel nothing useful is cached and each
// call repeats the component look-up.
UIPanel* UIScrollView::panel() const {
  if (UIPanel* p = panel_.get(); p != nullptr && p->listed()) return p;
  return FindPanel();
}

UIPanel* UIScrollView::FindPanel() const {
  UIPanel* found = GetComponent<UIPanel>();
  panel_ = found;
  return found;
}

bool UIScrollView::canMoveHorizontally() const {
  // A Custom weight of 0 locks its axis; a negative weight still counts as movable and reverses
  // the drag.
  return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool UIScrollView::canMoveVertically() const {
  return movement == Movement::Vertical || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.y != 0.0f);
}

Bounds UIScrollView::bounds() {
  if (!boundsValid_) {
    // Measured relative to the view's own transform, so MoveRelative does not make the result
    // stale. Adding, removing or resizing widgets does.
    bounds_ = UIMath::CalculateRelativeWidgetBounds(transform(), transform());
    boundsValid_ = true;
  }
  return bounds_;
}

namespace {

// The visible area of the panel less its soft edges: (min, max) in the panel's space.
void ViewArea(const UIPanel& p, Vector2& lo, Vector2& hi) {
  // x and y are the centre, z and w the full size. A region of (0, 0, 200, 200) with softness (10,
  // 0) gives x from -90 to 90 and y from -100 to 100.
  Vector4 r = p.finalClipRegion();
  Vector2 soft = p.clipping() == UIPanel::Clipping::SoftClip ? p.clipSoftness() : Vector2::zero;
  lo = Vector2(r.x - r.z * 0.5f + soft.x, r.y - r.w * 0.5f + soft.y);
  hi = Vector2(r.x + r.z * 0.5f - soft.x, r.y + r.w * 0.5f - soft.y);
}

}  // namespace

bool UIScrollView::shouldMoveHorizontally() {
  UIPanel* p = panel();
  if (p == nullptr) return false;
  Vector2 lo, hi;
  ViewArea(*p, lo, hi);
  // Half a unit of slack: content 200.4 wide in a view of 200 still counts as fitting.
  return bounds().size().x - (hi.x - lo.x) > 0.5f;
}

bool UIScrollView::shouldMoveVertically() {
  UIPanel* p = panel();
  if (p == nullptr) return false;
  Vector2 lo, hi;
  ViewArea(*p, lo, hi);
  return bounds().size().y - (hi.y - lo.y) > 0.5f;
}

bool UIScrollView::shouldMove() {
  if (!disableDragIfFits) return true;
  UIPanel* p = panel();
  if (p == nullptr || !p->constrainsContent()) return true;
  // An overflow counts only on an axis the movement allows: a vertical view whose content is
  // merely too wide does not move.
  return (canMoveHorizontally() && shouldMoveHorizontally()) ||
         (canMoveVertically() && shouldMoveVertically());
}

// ---- moving ----

void UIScrollView::MoveRelative(const Vector3& relative) {
  engine::Transform& t = transform();
  // Transform and clip offset change as a pair, and before the bars, which read the shifted clip
  // region. A move of (0, 50) adds 50 to the position's y and takes 50 from the clip offset's y.
  t.set_localPosition(t.localPosition() + relative);
  if (UIPanel* p = panel()) {
    Vector2 co = p->clipOffset();
    p->set_clipOffset(Vector2(co.x - relative.x, co.y - relative.y));
  }
  UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(const Vector3& absolute) {
  const engine::Transform* parent = transform().parent();
  // The offset goes through the parent, not this transform, because localPosition is expressed in
  // the parent's space.
  MoveRelative(parent != nullptr ? parent->InverseTransformVector(absolute) : absolute);
}

Vector3 UIScrollView::ScreenDeltaToParentSpace(Vector2 screenDelta) const {
  UICamera* ui = UICamera::FindCameraForLayer(gameObject().layer());
  engine::Camera* cam = ui != nullptr ? ui->cachedCamera() : nullptr;
  Vector3 world(screenDelta.x, screenDelta.y, 0.0f);
  // Subtracting the projected screen origin turns a point into a displacement, so the camera's own
  // position drops out. Without a camera, pixels are taken as world units.
  if (cam != nullptr)
    world = cam->ScreenToWorldPoint(world) - cam->ScreenToWorldPoint(Vector3::zero);
  const engine::Transform* parent = transform().parent();
  Vector3 local = parent != nullptr ? parent->InverseTransformVector(world) : world;
  // Keeps a drag from shifting the content in depth.
  local.z = 0.0f;
  return local;
}

void UIScrollView::Press(bool isPressed) {
  if (UICamera::currentScheme == UICamera::ControlScheme::Controller) return;
  if (isPressed) {
    pressed_ = true;
    dragStarted_ = false;
    // A press catches moving content: both the coast and a running spring end here. moving_ stays
    // set, so onStoppedMoving still follows once the content rests after release.
    momentum_ = Vector3::zero;
    DisableSpring();
    return;
  }
  // A release without its press is ignored, for instance after OnDisable has dropped the press.
  if (!pressed_) return;
  pressed_ = false;
  // Whole units on release, keeping the visible area where it is.
  Vector3 pos = transform().localPosition();
  // Runs before re-centring and restriction so that both start from the rounded position; 12.4
  // becomes 12 and -12.5 becomes -13.
  Vector3 rounded(std::round(pos.x), std::round(pos.y), pos.z);
  if (!(rounded == pos)) MoveRelative(rounded - pos);
  // Re-centring replaces the restriction, so only one of the two sets the content's destination.
  if (centerOnChild && centerOnChild->isActiveAndEnabled()) {
    centerOnChild->Recenter();
  } else if (restrictWithinPanel) {
    RestrictWithinBounds(dragEffect == DragEffect::None, canMoveHorizontally(),
                         canMoveVertically());
  }
  // A tap that never dragged raises no onDragFinished. After a drag, moving_ makes LateUpdate
  // report the stop even if no momentum is left.
  if (dragStarted_) {
    moving_ = true;
    if (onDragFinished) onDragFinished();
  }
}

void UIScrollView::Drag() {
  if (UICamera::MouseOrTouch* touch = UICamera::currentTouch) Drag(touch->delta);
}

void UIScrollView::Drag(Vector2 screenDelta) {
  if (!pressed_ || !isActiveAndEnabled() || !shouldMove()) return;
  // Fires once per press, on the first drag that gets past the checks above and before the content
  // moves.
  if (!dragStarted_) {
    dragStarted_ = true;
    if (onDragStarted) onDragStarted();
  }
  Vector3 offset = ScreenDeltaToParentSpace(screenDelta);
  switch (movement) {
    case Movement::Horizontal:
      offset.y = 0.0f;
      break;
    case Movement::Vertical:
      offset.x = 0.0f;
      break;
    case Movement::Custom:
      offset.x *= customMovement.x;
      offset.y *= customMovement.y;
      break;
    case Movement::Unrestricted:
      break;
  }
  // Resistance is judged per axis from the position before this step, so the step that first
  // crosses an edge still moves in full. While outside, drags back towards the view are scaled
  // too.
  if (dragEffect == DragEffect::MomentumAndSpring && restrictWithinPanel) {
    if (UIPanel* p = panel()) {
      Bounds b = bounds();
      Vector3 outside = p->CalculateConstrainOffset(b.min(), b.max());
      if (std::abs(outside.x) > UIConstants::kRestrictTolerance)
        offset.x *= UIConstants::kOverDragFactor;
      if (std::abs(outside.y) > UIConstants::kRestrictTolerance)
        offset.y *= UIConstants::kOverDragFactor;
    }
  }
  // The floor of one millisecond prevents a division by zero on a frame without elapsed time.
  float dt = std::max(engine::RealTime::deltaTime(), 1e-3f);
  // Blends 67% of the new speed into the old, which smooths uneven frames. An offset of 10 in 0.02
  // s is 500 units per second; with momentumAmount 50 that counts as 250, and from rest the
  // momentum becomes 167.5.
  momentum_ = Vector3::Lerp(momentum_, offset / dt * (momentumAmount * 0.01f), 0.67f);
  MoveRelative(offset);
  draggedThisFrame_ = true;
  // Without the spring effect the content is put back in the same call, so it never stays past an
  // edge while dragged.
  if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) {
    RestrictWithinBounds(true, canMoveHorizontally(), canMoveVertically());
  }
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical,
                                        std::function<void()> finished) {
  UIPanel* p = panel();
  if (p == nullptr) return false;
  Bounds b = bounds();
  Vector3 constraint = p->CalculateConstrainOffset(b.min(), b.max());
  // Locked axes are cleared before the tolerance test, so content that is out only along a locked
  // axis returns false and the callback is not run.
  if (!horizontal) constraint.x = 0.0f;
  if (!vertical) constraint.y = 0.0f;
  if (constraint.sqrMagnitude() <=
      UIConstants::kRestrictTolerance * UIConstants::kRestrictTolerance)
    return false;
  if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
    Vector3 target = transform().localPosition() + constraint;
    // A whole-unit target, matching the rounding done on release.
    target.x = std::round(target.x);
    target.y = std::round(target.y);
    SpringPanel& spring =
        SpringPanel::Begin(gameObject(), target, UIConstants::kRestrictSpringStrength);
    // Assigned even when empty, so a callback left on the spring from an earlier move cannot fire
    // for this one.
    spring.onFinished = std::move(finished);
    moving_ = true;
  } else {
    MoveRelative(constraint);
    // Otherwise LateUpdate would push the content out over the same edge again.
    momentum_ = Vector3::zero;
    if (finished) finished();
  }
  return true;
}

void UIScrollView::DisableSpring() {
  // Disabled rather than removed; LateUpdate reads a disabled spring as a finished one.
  if (auto* spring = GetComponent<SpringPanel>()) spring->set_enabled(false);
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
  UIPanel* p = panel();
  if (p == nullptr) return;
  // A running spring would otherwise pull the content away from the requested place.
  DisableSpring();
  Bounds b = bounds();
  if (b.size().x <= 0.0f && b.size().y <= 0.0f) return;
  Vector4 r = p->finalClipRegion();
  Vector2 lo, hi;
  ViewArea(*p, lo, hi);
  // ox and oy are where the view's centre should lie. For content from y 100 down to -400 in a
  // view 200 high, hy is 100, and y = 0, 0.5 and 1 give centres of 0, -150 and -300. The y ends
  // are swapped because amounts grow downwards while y grows upwards.
  float hx = (hi.x - lo.x) * 0.5f, hy = (hi.y - lo.y) * 0.5f;
  float ox = engine::Mathf::Lerp(b.min().x + hx, b.max().x - hx, x);
  float oy = engine::Mathf::Lerp(b.max().y - hy, b.min().y + hy, y);
  Vector3 shift(canMoveHorizontally() ? ox - r.x : 0.0f, canMoveVertically() ? oy - r.y : 0.0f,
                0.0f);
  engine::Transform& t = transform();
  // Written directly instead of through MoveRelative, which would refresh the bars even when
  // updateScrollbars is false, as it is when a bar made the call.
  t.set_localPosition(t.localPosition() - shift);
  p->set_clipOffset(Vector2(p->clipOffset().x + shift.x, p->clipOffset().y + shift.y));
  if (updateScrollbars) UpdateScrollbars(false);
}

void UIScrollView::PlaceAtPivot(UIPivot pivot) {
  InvalidateBounds();
  Vector2 po = UIMath::GetPivotOffset(pivot);
  // 1 - po.y turns an offset counted from the bottom into an amount counted from the top. The
  // second call aims at the same place and also refreshes the bars.
  SetDragAmount(po.x, 1.0f - po.y, false);
  SetDragAmount(po.x, 1.0f - po.y, true);
}

void UIScrollView::ResetPosition() {
  if (!gameObject().activeInHierarchy()) return;
  PlaceAtPivot(contentPivot);
}

void UIScrollView::EndPosition() {
  if (!gameObject().activeInHierarchy()) return;
  PlaceAtPivot(UIWidget::GetReversePivot(contentPivot));
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
  UIPanel* p = panel();
  if (p == nullptr) return;
  if (recalculateBounds) InvalidateBounds();
  Bounds b = bounds();
  Vector2 lo, hi;
  ViewArea(*p, lo, hi);
  mShouldMoveLeft = b.min().x < lo.x - 0.5f;
  mShouldMoveRight = b.max().x > hi.x + 0.5f;
  mShouldMoveUp = b.max().y > hi.y + 0.5f;
  mShouldMoveDown = b.min().y < lo.y - 0.5f;
  // Setting a value can run the handler from Start, which would stop the spring and move the
  // content. The flag mutes it until both bars are written.
  ignoreBarCallbacks_ = true;
  if (UIProgressBar* bar = horizontalScrollBar.get()) {
    float content = b.size().x, view = hi.x - lo.x;
    bar->set_value(content > view ? (lo.x - b.min().x) / (content - view) : 0.0f);
  }
  if (UIProgressBar* bar = verticalScrollBar.get()) {
    float content = b.size().y, view = hi.y - lo.y;
    // The share of the hidden length that lies above the view: 500 units of content in a view of
    // 200, scrolled by 150, gives 150 / 300 = 0.5. The comparison also rules out a zero divisor.
    // Content pulled past its start passes a negative value.
    bar->set_value(content > view ? (b.max().y - hi.y) / (content - view) : 0.0f);
  }
  ignoreBarCallbacks_ = false;
}

// ---- forced scroll bars, alpha, the far end, re-centring ----

void UIScrollView::set_scrollBarForcedShow(bool value) {
  mScrollBarForcedShow = value;
  // Switching the force off leaves the alpha as it is; UpdateScrollBarAlpha then fades the bar
  // where showScrollBars calls for it.
  if (!value) return;
  if (horizontalScrollBar) horizontalScrollBar->set_alpha(1.0f);
  if (verticalScrollBar) verticalScrollBar->set_alpha(1.0f);
}

float UIScrollView::alpha() const {
  UIPanel* p = panel();
  return p != nullptr ? p->alpha() : 0.0f;
}

void UIScrollView::set_alpha(float value) {
  if (UIPanel* p = panel()) p->set_alpha(value);
  // Only exactly 0 reaches the bars; at 0.5 they keep their own alpha. Raising the view's alpha
  // again does not restore them here.
  if (value == 0.0f) {
    if (horizontalScrollBar) horizontalScrollBar->set_alpha(0.0f);
    if (verticalScrollBar) verticalScrollBar->set_alpha(0.0f);
  }
}

// ---- life cycle ----

void UIScrollView::Awake() {
  boundsValid_ = false;
}

void UIScrollView::OnEnable() {
  if (!listed_) {
    list_.push_back(this);
    listed_ = true;
  }
  // Widgets may have changed while the view was disabled.
  InvalidateBounds();
}

void UIScrollView::OnDisable() {
  std::erase(list_, this);
  listed_ = false;
  pressed_ = false;
}

void UIScrollView::Start() {
  // The handlers live in the bars' lists and may outlast the view, so they hold a Ref and test it
  // before use.
  engine::Ref<UIScrollView> self(this);
  auto follow = [self] {
    if (!self || self->ignoreBarCallbacks_) return;
    // SetDragAmount places both axes, so both bars are read whichever one changed. A missing bar
    // counts as 0, the left or top end.
    float x = self->horizontalScrollBar ? self->horizontalScrollBar->value() : 0.0f;
    float y = self->verticalScrollBar ? self->verticalScrollBar->value() : 0.0f;
    self->SetDragAmount(x, y, false);
  };
  if (horizontalScrollBar) EventDelegate::Add(horizontalScrollBar->onChange, follow);
  if (verticalScrollBar) EventDelegate::Add(verticalScrollBar->onChange, follow);
  UpdateScrollbars(true);
}

void UIScrollView::LateUpdate() {
  float dt = engine::RealTime::deltaTime();
  const float stop = UIConstants::kMomentumStopSpeed;
  if (!pressed_) {
    if (momentum_.sqrMagnitude() > stop * stop) {
      moving_ = true;
      // SpringDampen does two jobs: it returns this frame's offset and shrinks momentum_ in place.
      Vector3 offset = UIMath::SpringDampen(momentum_, dampenStrength, dt);
      MoveRelative(offset);
      UIPanel* p = panel();
      if (restrictWithinPanel && p != nullptr) {
        Bounds b = bounds();
        Vector3 outside = p->CalculateConstrainOffset(b.min(), b.max());
        if (outside.sqrMagnitude() >
            UIConstants::kRestrictTolerance * UIConstants::kRestrictTolerance) {
          // Cleared first because the spring path of RestrictWithinBounds leaves momentum alone,
          // and the coast would then fight the spring.
          momentum_ = Vector3::zero;
          RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring, canMoveHorizontally(),
                               canMoveVertically());
        }
      }
      if (onMomentumMove) onMomentumMove();
    } else {
      // Drops the small remainder, so currentMomentum() is exactly zero at rest.
      momentum_ = Vector3::zero;
      // At rest only a move that just ended needs the spring's state (looked up then, not each
      // frame).
      if (moving_) {
        SpringPanel* spring = GetComponent<SpringPanel>();
        if (spring == nullptr || !spring->enabled()) {
          // Reset before the callback, so the stop is reported once and a move started inside the
          // callback can set it again.
          moving_ = false;
          if (onStoppedMoving) onStoppedMoving();
        }
      }
    }
  } else if (!draggedThisFrame_) {
    // The returned offset is dropped, so the content stays under the finger; a long hold before
    // release leaves little to coast on.
    UIMath::SpringDampen(momentum_, dampenStrength, dt);  // held still: the coast fades
  }
  draggedThisFrame_ = false;
  UpdateScrollBarAlpha(dt);
}

void UIScrollView::UpdateScrollBarAlpha(float delta) {
  // With Always the alpha is left untouched, unless the bars are forced.
  if (showScrollBars == ShowCondition::Always && !mScrollBarForcedShow) return;
  // Whether a bar is needed costs the content's bounds: asked only of a bar that exists.
  auto fade = [&](UIProgressBar* bar, bool (UIScrollView::*needs)()) {
    if (bar == nullptr) return;
    if (mScrollBarForcedShow) {
      bar->set_alpha(1.0f);
      return;
    }
    // The call through a member pointer still dispatches virtually, so overrides of the shouldMove
    // tests are respected.
    const bool needed = (this->*needs)();
    bool show = showScrollBars == ShowCondition::OnlyIfNeeded
                    ? needed
                    : (needed && (isDragging() || moving_));
    float target = show ? 1.0f : 0.0f;
    // Six alpha units per second: a full fade takes a sixth of a second, and a frame of 0.02 s
    // moves it by 0.12.
    bar->set_alpha(engine::Mathf::MoveTowards(bar->alpha(), target, delta * 6.0f));
  };
  fade(horizontalScrollBar.get(), &UIScrollView::shouldMoveHorizontally);
  fade(verticalScrollBar.get(), &UIScrollView::shouldMoveVertically);
}
