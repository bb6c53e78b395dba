#pragma once
// JQPunchAnimation<Derived, Type, C>: a decaying swing (the punch curve) of one transform value
// (channel C) around `start`; negative magnitudes are drawn at random in [1, -value] per run. It
// gives the starts and the Do shortcuts that take an animation from the pool Type. A transition
// element starts from ElementBegin (by default the current value).
#include <utility>

#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQOffsetAnimation.h"

template <class Derived, JQAnimation::ANIM_TYPE Type, JQOffsetAnimation::Channel C>
class JQPunchAnimation : public JQOffsetAnimation {
 public:
  using JQAnimation::Start;
  bool Start(engine::GameObject* target, AnimParams& params) override {
    if (target == nullptr) return false;
    CompletionDelegate onComplete = FromElement(params);
    subTrans = &target->transform();
    Start(*target, ElementBegin(), params.vec, params.duration, params.delay, {},
          std::move(onComplete));
    return true;
  }
  void Start(engine::GameObject& target, const engine::Vector3& begin,
             const engine::Vector3& punchMagnitude, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
    magnitude = punchMagnitude;
    RandomizeNegatives(magnitude);
    Register();
  }
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& punchMagnitude, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    subTrans = &target.transform();
    Start(target, Current(), punchMagnitude, newDuration, delay, std::move(onStart),
          std::move(onComplete));
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& begin,
                     const engine::Vector3& punchMagnitude, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, begin, punchMagnitude, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& punchMagnitude,
                     float newDuration, float delay, CompletionDelegate onStart = {},
                     CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, punchMagnitude, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }

 protected:
  JQPunchAnimation() : JQOffsetAnimation(Type, C) {}

  // Where a transition element's punch starts; subTrans is the subject's transform.
  virtual engine::Vector3 ElementBegin() const { return Current(); }

  engine::Vector3 Offset() override {
    factor = Progress();
    const engine::Vector3 swing = punch(magnitude, factor);
    return {start.x + swing.x, start.y + swing.y, start.z + swing.z};
  }
  void WaitDone() override {
    if (subTrans) start = Current();
  }
};
