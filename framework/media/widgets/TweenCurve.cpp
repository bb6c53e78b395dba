/*
 * Moves an object along a spline in world or local space. Begin sets the tween up, and OnUpdate
 * then turns each factor into a point on the curve and writes it through set_value.
 */
#include "framework/media/widgets/TweenCurve.h"

#include "framework/media/tween/WQX_Curve.h"

TweenCurve& TweenCurve::Begin(engine::GameObject& object, float seconds,
                              std::vector<engine::Vector3> curvePoints, bool inWorldSpace,
                              WQX_Easing::EasingType easing) {
  TweenCurve& tween = UITweener::Prepare<TweenCurve>(object, seconds);
  tween.points = std::move(curvePoints);
  tween.easingType = easing;
  tween.worldSpace = inWorldSpace;
  // Interp already applies the easing type to the factor, so a second curve would shape it twice.
  tween.useAnimationCurve = false;
  // Has to follow the settings, because an instant tween samples the path right here.
  tween.JumpIfInstant();
  return tween;
}

engine::Vector3 TweenCurve::value() const {
  return worldSpace ? transform().position() : transform().localPosition();
}

void TweenCurve::set_value(const engine::Vector3& position) {
  if (worldSpace) {
    transform().set_position(position);
  } else {
    transform().set_localPosition(position);
  }
}

void TweenCurve::OnUpdate(float factor, bool /*isFinished*/) {
  if (points.empty()) return;
  set_value(WQX_Curve::Spline::Interp(points, factor, easingType));
}
