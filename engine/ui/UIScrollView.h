#pragma once
// UIScrollView: content that is dragged inside the clip region of the panel on the same object.
//
// The content is the panel's object: moving it by an offset also moves the clip offset the other
// way (MoveRelative), so the visible area stays where it is on the screen while the widgets under
// the panel slide. Drags move the content (Movement picks the axes); after release the content
// coasts on its momentum and, unless restriction is off, springs back inside its bounds
// (MomentumAndSpring) or stops at them. The numbers are in UIConstants.h.
//
// Also: scroll bars that can be forced to stay shown, the view's alpha, a move to the far end
// (EndPosition), and re-centring through a UICenterOnChild on release.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UIConstants.h"
#include "engine/ui/UIMath.h"

class UIPanel;
class UIProgressBar;
class UICenterOnChild;

class UIScrollView : public engine::Behaviour {
  ENGINE_COMPONENT(UIScrollView, engine::Behaviour)

 public:
  enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
  enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };
  enum class ShowCondition { Always = 0, OnlyIfNeeded = 1, WhenDragging = 2 };
  using OnDragNotification = std::function<void()>;

  UIScrollView() = default;
  UIScrollView(const UIScrollView& other);
  ~UIScrollView() override;

  // Enabled scroll views.
  static const std::vector<UIScrollView*>& list() { return list_; }

  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  bool smoothDragStart = true;
  float momentumAmount = UIConstants::kMomentumAmount;
  float dampenStrength = UIConstants::kMomentumDampenStrength;
  engine::Vector2 customMovement{1.0f, 0.0f};
  UIPivot contentPivot = UIPivot::TopLeft;
  engine::Ref<UIProgressBar> horizontalScrollBar;
  engine::Ref<UIProgressBar> verticalScrollBar;
  ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
  engine::Ref<UICenterOnChild> centerOnChild;
  OnDragNotification onDragStarted;
  OnDragNotification onDragFinished;
  OnDragNotification onMomentumMove;
  OnDragNotification onStoppedMoving;
  // Set by UpdateScrollbars: whether content lies hidden beyond the left, right, top or bottom
  // edge of the view.
  bool mShouldMoveLeft = false;
  bool mShouldMoveRight = false;
  bool mShouldMoveUp = false;
  bool mShouldMoveDown = false;

  // The panel on the same object (the first that is not destroyed), kept between calls.
  UIPanel* panel() const;
  bool isDragging() const { return pressed_ && dragStarted_; }
  const engine::Vector3& currentMomentum() const { return momentum_; }
  void set_currentMomentum(const engine::Vector3& v) { momentum_ = v; }

  // The content's bounds in the panel's space (cached until invalidated).
  virtual engine::Bounds bounds();
  void InvalidateBounds() { boundsValid_ = false; }
  bool canMoveHorizontally() const;
  bool canMoveVertically() const;
  virtual bool shouldMoveHorizontally();
  virtual bool shouldMoveVertically();
  virtual bool shouldMove();

  // Scroll bars follow the content (recalculating its bounds first when asked).
  virtual void UpdateScrollbars(bool recalculateBounds);
  // Places the view at a drag amount: 0..1 across the content on each axis (0 left / top).
  virtual void SetDragAmount(float x, float y, bool updateScrollbars);
  // Moves the content by an offset in the panel's parent space and the clip offset the other way.
  virtual void MoveRelative(const engine::Vector3& relative);
  // The same for a world-space offset.
  void MoveAbsolute(const engine::Vector3& absolute);
  // A press on the content starts (true) or ends (false).
  virtual void Press(bool pressed);
  // A drag of the current touch (or by a screen delta) moves the content.
  void Drag();
  void Drag(engine::Vector2 screenDelta);

  // Brings content that lies outside the clip area by more than UIConstants::kRestrictTolerance
  // back inside: at once when instant or when the drag effect is not MomentumAndSpring, else by a
  // spring of strength 8; the callback runs when the move completes. False when nothing moves.
  bool RestrictWithinBounds(bool instant) { return RestrictWithinBounds(instant, true, true); }
  bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical,
                            std::function<void()> finished = nullptr);
  // Back to the start that the content pivot sets (bounds recalculated first).
  void ResetPosition();
  void DisableSpring();

  // ---- forced scroll bars, alpha, the far end, re-centring ----
  bool scrollBarForcedShow() const { return mScrollBarForcedShow; }
  void set_scrollBarForcedShow(bool value);
  float alpha() const;
  void set_alpha(float value);
  // Places an active view at the end opposite its content pivot.
  void EndPosition();

  ENGINE_OPTIONAL_REFS(horizontalScrollBar, verticalScrollBar, centerOnChild)

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

  bool mScrollBarForcedShow = false;

 private:
  [[gnu::noinline]] UIPanel* FindPanel() const;
  void PlaceAtPivot(UIPivot pivot);
  engine::Vector3 ScreenDeltaToParentSpace(engine::Vector2 screenDelta) const;
  void UpdateScrollBarAlpha(float delta);

  static inline std::vector<UIScrollView*> list_;
  // The panel the last look-up found. While it is enabled it is still what a look-up would find:
  // components are only added after it, and it is not destroyed. Otherwise panel() looks again.
  mutable engine::Ref<UIPanel> panel_;
  engine::Bounds bounds_;
  bool boundsValid_ = false;
  engine::Vector3 momentum_;
  bool pressed_ = false;
  bool dragStarted_ = false;
  bool draggedThisFrame_ = false;
  bool moving_ = false;
  bool ignoreBarCallbacks_ = false;
  bool listed_ = false;
};
