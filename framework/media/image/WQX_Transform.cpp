/*
 * Stateless helpers that write straight to the transform they are given. The interpolated moves
 * compute a position from begin, end and time alone, so a caller can run them in steps, skip or
 * repeat a step, and get the same result for the same time. They set the local position, while the
 * placing helpers let the caller choose local or world space.
 */
#include "framework/media/image/WQX_Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"

void WQX_Transform::SetUniformParent(engine::Transform& child, engine::Transform& parent) {
  child.SetParent(&parent, false);
  child.set_localPosition(engine::Vector3::zero);
  child.set_localScale(engine::Vector3::one);
  child.set_localRotation(engine::Quaternion::identity);
  child.gameObject().set_layer(parent.gameObject().layer());
}

void WQX_Transform::SetPosition(engine::Transform& transform, engine::Vector3 target, bool is_local,
                                bool ignore_z) {
  // The kept z is read from the same space that is written below; mixing the two would shift the
  // object under a moved parent. target is a copy, so the caller's vector is unchanged.
  if (ignore_z) target.z = is_local ? transform.localPosition().z : transform.position().z;
  if (is_local) {
    transform.set_localPosition(target);
  } else {
    transform.set_position(target);
  }
}

void WQX_Transform::SetPosition(engine::Transform& transform, engine::Vector2 target, bool is_local,
                                bool ignore_z) {
  // The zero z counts only when ignore_z is false, and then puts the object at z 0.
  SetPosition(transform, engine::Vector3(target.x, target.y, 0.0f), is_local, ignore_z);
}

void WQX_Transform::AddPosition(engine::Transform& transform, const engine::Vector3& value,
                                bool is_local) {
  if (is_local) {
    transform.set_localPosition(transform.localPosition() + value);
  } else {
    transform.set_position(transform.position() + value);
  }
}

void WQX_Transform::Linear(const engine::Vector3& begin, const engine::Vector3& end, float time,
                           engine::Transform& transform) {
  // From 0 to 10, time 0.25 gives 2.5 and time 1.5 stops at 10.
  transform.set_localPosition(begin + (end - begin) * engine::Mathf::Clamp01(time));
}

void WQX_Transform::SinWaveX(const engine::Vector3& begin, const engine::Vector3& end, float time,
                             engine::Transform& transform, int32_t waveCount, float waveSize) {
  time = engine::Mathf::Clamp01(time);
  // One half wave peaks at waveSize at time 0.5 and is back at about zero at time 1. So x ends
  // near begin.x, and end.x is not used.
  const float wave = std::sin(static_cast<float>(waveCount) * time * engine::Mathf::PI) * waveSize;
  transform.set_localPosition({begin.x + wave, begin.y + (end.y - begin.y) * time, begin.z});
}

void WQX_Transform::SinWaveY(const engine::Vector3& begin, const engine::Vector3& end, float time,
                             engine::Transform& transform, int32_t waveCount, float waveSize) {
  time = engine::Mathf::Clamp01(time);
  const float wave = std::sin(static_cast<float>(waveCount) * time * engine::Mathf::PI) * waveSize;
  // Here end.y is the unused one, and z stays at begin's.
  transform.set_localPosition({begin.x + (end.x - begin.x) * time, begin.y + wave, begin.z});
}

void WQX_Transform::Move2D(const engine::Vector3& begin, const engine::Vector3& end, float time,
                           engine::Transform& transform, EASING_TYPE easing) {
  if (easing != EASING_TYPE::ExponentialOut) {
    transform.set_localPosition(begin);
    return;
  }
  // Fast at first, then slowing: time 0.1 covers 1 - 2^-1 = 0.5 of the way, time 0.2 covers 0.75.
  const float eased = 1.0f - std::pow(2.0f, -10.0f * time);
  transform.set_localPosition(
      {begin.x + (end.x - begin.x) * eased, begin.y + (end.y - begin.y) * eased, begin.z});
}
