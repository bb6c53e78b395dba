#pragma once
// TweenTilt: tilts its object around the view axis as it moves sideways (m_Degrees per unit of
// horizontal movement in a frame) and springs back upright; the rotation it had when enabled
// returns when it is disabled.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class TweenTilt : public engine::Behaviour {
  ENGINE_COMPONENT(TweenTilt, engine::Behaviour)

 public:
  // The object's tilt, added when missing.
  static TweenTilt& Instance(engine::GameObject& object);
  // Takes the current position as the resting one and stands upright.
  void ResetPosition();

  float m_Degrees = 30.0f;
  // Once upright and still it turns itself off (an owner that sees it move turns it on again), so
  // a resting object costs no frame work.
  bool m_SleepWhenUpright = false;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Transform> thisTransform;
  static constexpr float kRestDegrees = 0.001f;
  float mAngle = 0.0f;
  bool mUpright = false;  // upright as last written
  engine::Vector3 mLastPos;
  engine::Vector3 mOrgRotaton;
  engine::Vector3 tmpVec3;
};
