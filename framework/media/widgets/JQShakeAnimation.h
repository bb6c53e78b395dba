#pragma once
// JQShakeAnimation<Derived, Type, C>: swings one transform value (channel C) around `start` by
// magnitude x sin(oscillations x progress x 2 pi), without decay. It gives the starts and the Do
// shortcuts that take an animation from the pool Type; a concrete class says how the swing is laid
// on the axes (Offset) and may draw negative settings at random (DrawNegatives).
#include <cmath>
#include <utility>

#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQOffsetAnimation.h"

template <class Derived, JQAnimation::ANIM_TYPE Type, JQOffsetAnimation::Channel C>
class JQShakeAnimation : public JQOffsetAnimation {
 public:
  using JQAnimation::Start;
  bool Start(engine::GameObject* target, AnimParams& params) override {
    if (target == nullptr) return false;
    CompletionDelegate onComplete = FromElement(params);
    subTrans = &target->transform();
    Start(*target, Current(), params.vec, params.floatVal, params.duration, params.delay, {},
          std::move(onComplete));
    return true;
  }
  void Start(engine::GameObject& target, const engine::Vector3& begin,
             const engine::Vector3& swingMagnitude, float swingOscillations, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
    magnitude = swingMagnitude;
    oscillations = swingOscillations;
    DrawNegatives();
    Register();
  }
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& swingMagnitude,
             float swingOscillations, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    subTrans = &target.transform();
    Start(target, Current(), swingMagnitude, swingOscillations, newDuration, delay,
          std::move(onStart), std::move(onComplete));
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& begin,
                     const engine::Vector3& swingMagnitude, float swingOscillations,
                     float newDuration, float delay, CompletionDelegate onStart = {},
                     CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, begin, swingMagnitude, swingOscillations, newDuration, delay,
                std::move(onStart), std::move(onComplete));
    return anim;
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& swingMagnitude,
                     float swingOscillations, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }

  static constexpr float PIx2 = 6.2831855f;

  float oscillations = 0.0f;

 protected:
  JQShakeAnimation() : JQOffsetAnimation(Type, C) { pingPong = false; }

  // Called once per run with the settings of the start.
  virtual void DrawNegatives() {}
  // sin(oscillations x progress x 2 pi), kept in `factor`.
  float Swing() {
    factor = static_cast<float>(std::sin(static_cast<double>(oscillations * Progress() * PIx2)));
    return factor;
  }
};
