/*
 * Turns an object between two Euler triples, by blending either the angles or the rotations they
 * make.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/Transform.h"

engine::Quaternion TweenRotation::value() const {
  return transform().localRotation();
}

void TweenRotation::set_value(const engine::Quaternion& v) {
  transform().set_localRotation(v);
}

void TweenRotation::OnUpdate(float factor, bool) {
  if (quaternionLerp) {
    set_value(engine::Quaternion::Slerp(engine::Quaternion::Euler(from),
                                        engine::Quaternion::Euler(to), factor));
  } else {
    // Each angle is blended by itself: 0 to 270 at factor 0.5 passes 135, so the object may turn
    // the long way round.
    set_value(engine::Quaternion::Euler(engine::Vector3::LerpUnclamped(from, to, factor)));
  }
}

TweenRotation& TweenRotation::Begin(engine::GameObject& object, float duration,
                                    const engine::Quaternion& rotation) {
  TweenRotation& t = Prepare<TweenRotation>(object, duration);
  t.from = t.value().eulerAngles();
  t.to = rotation.eulerAngles();
  t.JumpIfInstant();
  return t;
}
