#pragma once
// AnimatePosition: moves the subject's local position. Begin, destination and end are rounded away
// from zero in x and y (whole units, whatever useRound says); useRound also rounds every step.
// Locked axes are left alone. An element's targetSubject, when set, is moved instead of the subject.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/media/widgets/JQValueAnimation.h"

class AnimatePosition : public JQValueAnimation<engine::Vector3> {
 public:
  AnimatePosition() : JQValueAnimation(ANIM_TYPE::Translate) {}

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& begin,
             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the current local position.
  void Start(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimatePosition* Do(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& begin,
                             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
                             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimatePosition* Do(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& destination,
                             Interpolator ease, float newDuration, float delay, CompletionDelegate onStart = {},
                             CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::GameObject> subject;
  engine::Ref<engine::Transform> subTrans;
  bool lockValX = false;
  bool lockValY = false;
  bool lockValZ = false;
  float perspectiveScale = 1.0f;
  bool useRound = false;

 protected:
  bool HasTarget() const override { return static_cast<bool>(subTrans); }
  engine::Vector3 Read() const override { return subTrans->localPosition(); }
  // Each unlocked axis, times the perspective scale.
  void Write(const engine::Vector3& value) override;
  void DoAnim() override;

 private:
  static AnimatePosition* Take();
};
