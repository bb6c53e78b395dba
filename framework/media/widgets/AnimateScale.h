#pragma once
// AnimateScale: scales the subject (local scale). In mode By the destination is a factor per axis:
// the scale ends at begin x destination.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/media/widgets/JQValueAnimation.h"

class AnimateScale : public JQValueAnimation<engine::Vector3> {
 public:
  AnimateScale() : JQValueAnimation(ANIM_TYPE::Scale) {}

  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override;
  void Start(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& begin,
             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  // From the current local scale.
  void Start(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimateScale* Do(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& begin,
                  const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
                  CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  static AnimateScale* Do(engine::GameObject& subject, ANIM_MODE mode, const engine::Vector3& destination, Interpolator ease,
                  float newDuration, float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {});
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::GameObject> subject;
  engine::Ref<engine::Transform> subTrans;

 protected:
  bool HasTarget() const override { return static_cast<bool>(subTrans); }
  engine::Vector3 Read() const override { return subTrans->localScale(); }
  void Write(const engine::Vector3& value) override { subTrans->set_localScale(value); }
  engine::Vector3 DeltaBy(const engine::Vector3& begin, const engine::Vector3& destination) const override {
    return engine::Vector3::Scale(begin, destination) - begin;
  }
};
