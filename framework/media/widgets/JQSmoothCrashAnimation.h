#pragma once
// JQSmoothCrashAnimation<Derived, Type, C>: a smooth crash of one transform value (channel C): a
// sine per axis, each with its own number of oscillations, around `start`, whose amplitude falls
// linearly to 0 over the pass. Negative magnitudes and oscillations are drawn at random in
// [1, -value] per run. Derived names the animation; Type is its pool.
#include <cmath>
#include <utility>

#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQOffsetAnimation.h"

template <class Derived, JQAnimation::ANIM_TYPE Type, JQOffsetAnimation::Channel C>
class JQSmoothCrashAnimation : public JQOffsetAnimation {
 public:
  using JQAnimation::Start;
  bool Start(engine::GameObject* target, AnimParams& params) override {
    if (target == nullptr) return false;
    CompletionDelegate onComplete = FromElement(params);
    subTrans = &target->transform();
    Start(*target, Current(), params.vec, params.vec2, params.duration, params.delay, {},
          std::move(onComplete));
    return true;
  }
  void Start(engine::GameObject& target, const engine::Vector3& begin,
             const engine::Vector3& swingMagnitude, const engine::Vector3& swingOscillations,
             float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {}) {
    Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
    magnitude = swingMagnitude;
    oscillations = swingOscillations;
    RandomizeNegatives(magnitude);
    RandomizeNegatives(oscillations);
    Register();
  }
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& swingMagnitude,
             const engine::Vector3& swingOscillations, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    subTrans = &target.transform();
    Start(target, Current(), swingMagnitude, swingOscillations, newDuration, delay,
          std::move(onStart), std::move(onComplete));
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& begin,
                     const engine::Vector3& swingMagnitude,
                     const engine::Vector3& swingOscillations, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, begin, swingMagnitude, swingOscillations, newDuration, delay,
                std::move(onStart), std::move(onComplete));
    return anim;
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& swingMagnitude,
                     const engine::Vector3& swingOscillations, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }

  static constexpr float PIx2 = 6.2831855f;

  engine::Vector3 oscillations;
  float invFactor = 0.0f;

 protected:
  JQSmoothCrashAnimation() : JQOffsetAnimation(Type, C) { pingPong = false; }

  engine::Vector3 Offset() override {
    float p = Progress();
    invFactor = 1.0f - p;
    factor = p * PIx2;
    return {start.x + Sin(factor * oscillations.x) * magnitude.x * invFactor,
            start.y + Sin(factor * oscillations.y) * magnitude.y * invFactor,
            start.z + Sin(factor * oscillations.z) * magnitude.z * invFactor};
  }
  void WaitDone() override {
    if (subTrans) start = Current();
  }

 private:
  static float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
};
