#pragma once
// TweenRotation: tweens the object's local rotation between two sets of Euler angles (by the
// angles, or by spherical interpolation with quaternionLerp).
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UITweener.h"

class TweenRotation : public UITweener {
  ENGINE_COMPONENT(TweenRotation, UITweener)

 public:
  engine::Vector3 from;
  engine::Vector3 to;
  bool quaternionLerp = false;

  engine::Quaternion value() const;
  void set_value(const engine::Quaternion& v);
  static TweenRotation& Begin(engine::GameObject& object, float duration,
                              const engine::Quaternion& rotation);

 protected:
  void OnUpdate(float factor, bool isFinished) override;
};
