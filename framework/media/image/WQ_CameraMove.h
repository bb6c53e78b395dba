#pragma once
// WQ_CameraMove: moves its object (usually a camera) smoothly toward a goal position, back to where
// it started, or after a target, once per frame after the frame's updates. It switches itself off
// at wake; the set operations switch it on.
//
// With m_UseTarget on and no target, the next frame clears the mover; position moves therefore
// need m_UseTarget off where the component is placed.
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class WQ_CameraMove : public engine::Behaviour {
  ENGINE_COMPONENT(WQ_CameraMove, engine::Behaviour)
  ENGINE_OPTIONAL_REFS(m_Target)

  float m_SmoothTime = 0.3f;
  bool m_IgnoreTimeScale = false;  // unscaled time for the final blend
  bool m_LockX = false;
  bool m_LockY = false;
  bool m_LockZ = false;
  bool m_UseSmoothing = true;
  bool m_UseTarget = true;
  engine::Ref<engine::Transform> m_Target;
  engine::Vector3 m_Position;  // goal (world)

  void SetPosition(const engine::Vector3& position) { SetPosition(position, m_SmoothTime); }
  void SetPosition(const engine::Vector3& position, float smooth_time);
  void ResetPosition() { ResetPosition(m_SmoothTime); }
  void ResetPosition(float smooth_time);
  void SetTarget(engine::Transform* target);
  void SetVeloctiy(const engine::Vector3& velocity) { mVelocity = velocity; }
  // No target, goal zero, switched off, and the object back at its starting position.
  void Clear();
  const engine::Vector3& OriginalPosition() const { return mOriginalPosition; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vector3 mVelocity{0.5f, 0.5f, 0.5f};
  engine::Vector3 mOriginalPosition;
  engine::Vector3 thisPos;
  engine::Vector3 targetPos;
  engine::Vector3 deltaPos;
};
