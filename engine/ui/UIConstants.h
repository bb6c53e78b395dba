#pragma once
// The toolkit's numbers, in one place: the screens' feel (drag thresholds, springs, momentum)
// depends on them. Times are seconds of the toolkit clock (RealTime) unless noted; distances are
// device pixels for touches and widget units for content.
namespace UIConstants {

// A widget (or the rect above a collider) whose final alpha is at most this draws nothing and
// takes no touches. Panels hidden at alpha 0.01 therefore still catch taps.
inline constexpr float kInvisibleAlpha = 0.001f;

// Touches. A press becomes a drag once the touch moved this far from where it went down; a
// dragged press sends no click.
inline constexpr float kDragThresholdPixels = 10.0f;
// Press-and-hold time before a tooltip shows (the camera's default; callers may change the current
// one).
inline constexpr float kTooltipDelay = 0.2f;

// Render queues: the first automatic panel starts here.
inline constexpr int kFirstRenderQueue = 3000;

// Scroll views. Each drag moves the content by the drag and pulls the momentum (units per second)
// 0.67 of the way toward the drag's velocity times momentumAmount / 100 (kMomentumAmount by
// default). After release the momentum carries the content on and decays by a spring of
// kMomentumDampenStrength (UIMath::SpringDampen); below kMomentumStopSpeed it stops.
inline constexpr float kMomentumAmount = 35.0f;
inline constexpr float kMomentumDampenStrength = 9.0f;
inline constexpr float kMomentumStopSpeed = 1.0f;
// Content dragged past its bounds moves only by this fraction of the drag (MomentumAndSpring).
inline constexpr float kOverDragFactor = 0.5f;
// The spring that brings content back inside its bounds.
inline constexpr float kRestrictSpringStrength = 8.0f;
// A spring stops once the squared distance to its target is below this.
inline constexpr float kSpringSnapSquared = 0.01f;
// Content out of its bounds by at most this is left where it is.
inline constexpr float kRestrictTolerance = 0.01f;

// Drag-and-drop items: the press-and-hold delay of the PressAndHold restriction.
inline constexpr float kDragDropHoldDelay = 0.2f;

// Label shrinking: a candidate scale counts as not larger than a limit within this tolerance.
inline constexpr float kShrinkScaleTolerance = 1e-4f;

}  // namespace UIConstants
