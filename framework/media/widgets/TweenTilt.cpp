#include "framework/media/widgets/TweenTilt.h"
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/UIMath.h"

TweenTilt& TweenTilt::Instance(engine::GameObject& object) {
  if (TweenTilt* tilt = object.GetComponent<TweenTilt>()) return *tilt;
  return object.AddComponent<TweenTilt>();
}

void TweenTilt::ResetPosition() {
  mLastPos = transform().position();
  mAngle = 0.0f;
  mUpright = false;  // the next update stands it upright
}

void TweenTilt::OnEnable() {
  mUpright = false;
  thisTransform = &transform();
  mLastPos = thisTransform->position();
  mOrgRotaton = thisTransform->localEulerAngles();
}

void TweenTilt::Update() {
  if (!thisTransform) return;
  engine::Vector3 position = thisTransform->position();
  float dx = position.x - mLastPos.x;
  mLastPos = position;
  // A sleeper standing still and upright has nothing to write: it turns itself off.
  if (m_SleepWhenUpright && dx == 0.0f && mAngle == 0.0f && mUpright) {
    set_enabled(false);
    return;
  }
  mAngle += dx * m_Degrees;
  mAngle = UIMath::SpringLerp(mAngle, 0.0f, 20.0f, engine::Time::deltaTime());
  if (std::fabs(mAngle) < kRestDegrees) mAngle = 0.0f;
  tmpVec3 = engine::Vector3(mOrgRotaton.x, mOrgRotaton.y, -mAngle);
  thisTransform->set_localEulerAngles(tmpVec3);
  mUpright = mAngle == 0.0f;
}

void TweenTilt::OnDisable() {
  if (thisTransform) thisTransform->set_localEulerAngles(mOrgRotaton);
}
