#pragma once
// TweenCurve: a widget tween that moves its object along the spline through its points, eased by
// its easing type; without points it does not move.
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/ui/UITweener.h"
#include "framework/media/tween/WQX_Easing.h"

class TweenCurve : public UITweener {
  ENGINE_COMPONENT(TweenCurve, UITweener)

 public:
  // The object's curve tween (added when missing) set up and started, without the base's animation
  // curve; a duration of 0 or less samples the end at once and switches the tween off.
  static TweenCurve& Begin(engine::GameObject& object, float seconds,
                           std::vector<engine::Vector3> curvePoints, bool inWorldSpace,
                           WQX_Easing::EasingType easing);

  // The position the tween drives (world or local).
  engine::Vector3 value() const;
  void set_value(const engine::Vector3& position);

  std::vector<engine::Vector3> points;
  WQX_Easing::EasingType easingType = WQX_Easing::EasingType::Linear;
  bool worldSpace = true;

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
