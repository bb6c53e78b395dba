#include "framework/media/widgets/TweenTilt.h"

#include "engine/time/Time.h"
#include "engine/ui/UIMath.h"

TweenTilt& TweenTilt::Instance(engine::GameObject& object) {
  if (TweenTilt* tilt = object.GetComponent<TweenTilt>()) return *tilt;
  return object.AddComponent<TweenTilt>();
}

void TweenTilt::ResetPosition() {
  mLastPos = transform().position();
  mAngle = 0.0f;
}

void TweenTilt::OnEnable() {
  thisTransform = &transform();
  mLastPos = thisTransform->position();
  mOrgRotaton = thisTransform->localEulerAngles();
}

void TweenTilt::Update() {
  if (!thisTransform) return;
  engine::Vector3 position = thisTransform->position();
  float dx = position.x - mLastPos.x;
  mLastPos = position;
  mAngle += dx * m_Degrees;
  mAngle = UIMath::SpringLerp(mAngle, 0.0f, 20.0f, engine::Time::deltaTime());
  tmpVec3 = engine::Vector3(mOrgRotaton.x, mOrgRotaton.y, -mAngle);
  thisTransform->set_localEulerAngles(tmpVec3);
}

void TweenTilt::OnDisable() {
  if (thisTransform) thisTransform->set_localEulerAngles(mOrgRotaton);
}
