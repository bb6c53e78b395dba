/*
 * Moves its transform after the frame's updates towards a target or a fixed position, but only
 * while enabled. Setting a position or target switches it on; Awake and Clear switch it off. Awake
 * must run first, as it records the position that resetting and clearing return to.
 */
#include "framework/media/image/WQ_CameraMove.h"

#include <limits>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

void WQ_CameraMove::Awake() {
  mOriginalPosition = transform().position();
  set_enabled(false);
}

void WQ_CameraMove::SetPosition(const engine::Vector3& position, float smooth_time) {
  m_SmoothTime = smooth_time;
  m_Position = position;
  set_enabled(true);
}

void WQ_CameraMove::ResetPosition(float smooth_time) {
  SetPosition(mOriginalPosition, smooth_time);
}

void WQ_CameraMove::SetTarget(engine::Transform* target) {
  m_Target = target;
  set_enabled(true);
}

void WQ_CameraMove::Clear() {
  m_Target = nullptr;
  m_Position = engine::Vector3::zero;
  set_enabled(false);
  transform().set_position(mOriginalPosition);
}

void WQ_CameraMove::LateUpdate() {
  // Without a target there is nothing to follow, so the object jumps back to its start and
  // updating stops.
  if (m_UseTarget && !m_Target) {
    Clear();
    return;
  }
  thisPos = transform().position();
  // Starting from the current position lets locked axes keep their value in deltaPos.
  deltaPos = thisPos;
  targetPos = m_UseTarget ? m_Target->position() : m_Position;
  const bool locked[3] = {m_LockX, m_LockY, m_LockZ};
  for (int axis = 0; axis < 3; ++axis) {
    if (locked[axis]) continue;
    deltaPos[axis] = m_UseSmoothing
                         ? engine::Mathf::SmoothDamp(
                               thisPos[axis], targetPos[axis], mVelocity[axis], m_SmoothTime,
                               std::numeric_limits<float>::infinity(), engine::Time::deltaTime())
                         : targetPos[axis];
  }
  // The blend factor is the time since the start of the run: only the first second is blended.
  const float t = engine::Mathf::Clamp01(m_IgnoreTimeScale ? engine::Time::unscaledTime()
                                                           : engine::Time::time());
  transform().set_position(engine::Vector3::Slerp(thisPos, deltaPos, t));
}
