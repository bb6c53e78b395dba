#pragma once
// The toolkit's own numbers, in one place. The game relies on this behaviour as the toolkit defines
// it; these are the values this toolkit defines. Times are seconds of the toolkit clock (RealTime)
// unless noted; distances are device pixels for touches and widget units for content.
namespace UIConstants {

// A widget (or the rect above a collider) whose final alpha is at most this draws nothing and
// takes no touches. Panels hidden at alpha 0.01 therefore still catch taps.
inline constexpr float kInvisibleAlpha = 0.001f;

// Touches. A press becomes a drag once the touch moved this far from where it went down; a
// dragged press sends no click.
inline constexpr float kDragThresholdPixels = 10.0f;
// Press-and-hold time before a tooltip shows (the camera's default; callers may change the current one).
inline constexpr float kTooltipDelay = 0.2f;

// Render queues: the first automatic panel starts here.
inline constexpr int kFirstRenderQueue = 3000;

// Scroll views. While dragging, each drag moves the content by the drag (times the drag scale) and
// adds it to the momentum: momentum += delta × kMomentumAmount × 0.01 per drag event, in units
// per second. After release the momentum decays by a spring of kMomentumDampenStrength
// (UIMath::SpringDampen); it counts as stopped below kMomentumStopSpeed units per second.
inline constexpr float kMomentumAmount = 35.0f;
inline constexpr float kMomentumDampenStrength = 9.0f;
inline constexpr float kMomentumStopSpeed = 0.0001f;
// Content dragged past its bounds moves only by this fraction of the drag (MomentumAndSpring).
inline constexpr float kOverDragFactor = 0.5f;
// Springs that bring content back inside its bounds, and that centre a child.
inline constexpr float kRestrictSpringStrength = 13.0f;
inline constexpr float kCenterSpringStrength = 10.0f;
// A spring stops once the squared distance to its target is below this.
inline constexpr float kSpringSnapSquared = 0.01f;
// Content out of its bounds by at most this is left where it is.
inline constexpr float kRestrictTolerance = 0.01f;

// Drag-and-drop items: the press-and-hold delay of the PressAndHold restriction.
inline constexpr float kDragDropHoldDelay = 0.2f;

// Label shrinking: a candidate scale counts as not larger than a limit within this tolerance.
inline constexpr float kShrinkScaleTolerance = 1e-4f;

}  // namespace UIConstants
