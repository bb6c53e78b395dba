#pragma once
// AnimateRotation: turns the subject through its local Euler angles (degrees), axis by axis.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/media/widgets/JQValueAnimation.h"

class AnimateRotation : public JQValueAnimation<engine::Vector3> {
 public:
  AnimateRotation() : JQValueAnimation(ANIM_TYPE::Rotate) {}

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& begin,
             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the current local Euler angles.
  void Start(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimateRotation* Do(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& begin,
                  const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
                  CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimateRotation* Do(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& destination, Interpolator ease,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::GameObject> subject;
  engine::Ref<engine::Transform> subTrans;

 protected:
  bool HasTarget() const override { return static_cast<bool>(subTrans); }
  engine::Vector3 Read() const override { return subTrans->localEulerAngles(); }
  void Write(const engine::Vector3& value) override { subTrans->set_localEulerAngles(value); }
};
