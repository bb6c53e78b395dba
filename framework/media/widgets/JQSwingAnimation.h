#pragma once
// JQSwingAnimation<Derived, Type, C, Osc>: the starts and the Do shortcuts of the animations that
// swing one transform value (channel C) around `start` with a number of oscillations: one for all
// axes (Osc = float) or one per axis (Osc = engine::Vector3). A transition element gives the
// magnitude in vec and the oscillations in floatVal or vec2. The Do shortcuts take an animation
// from the pool Type. A concrete class says how the swing is laid on the axes (Offset), where it is
// centred when the delay ends (WaitDone) and which settings it draws at random (DrawNegatives).
#include <cmath>
#include <type_traits>
#include <utility>

#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQOffsetAnimation.h"

template <class Derived, JQAnimation::ANIM_TYPE Type, JQOffsetAnimation::Channel C, class Osc>
class JQSwingAnimation : public JQOffsetAnimation {
  static_assert(std::is_same_v<Osc, float> || std::is_same_v<Osc, engine::Vector3>);
  using OscArg = std::conditional_t<std::is_same_v<Osc, float>, float, const Osc&>;

 public:
  using JQAnimation::Start;
  bool Start(engine::GameObject* target, AnimParams& params) override {
    if (target == nullptr) return false;
    CompletionDelegate onComplete = FromElement(params);
    subTrans = &target->transform();
    Start(*target, Current(), params.vec, ElementOscillations(params), params.duration,
          params.delay, {}, std::move(onComplete));
    return true;
  }
  void Start(engine::GameObject& target, const engine::Vector3& begin,
             const engine::Vector3& swingMagnitude, OscArg swingOscillations, float newDuration,
             float delay, CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
    magnitude = swingMagnitude;
    oscillations = swingOscillations;
    DrawNegatives();
    Register();
  }
  // Around the current value.
  void Start(engine::GameObject& target, const engine::Vector3& swingMagnitude,
             OscArg swingOscillations, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    subTrans = &target.transform();
    Start(target, Current(), swingMagnitude, swingOscillations, newDuration, delay,
          std::move(onStart), std::move(onComplete));
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& begin,
                     const engine::Vector3& swingMagnitude, OscArg swingOscillations,
                     float newDuration, float delay, CompletionDelegate onStart = {},
                     CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, begin, swingMagnitude, swingOscillations, newDuration, delay,
                std::move(onStart), std::move(onComplete));
    return anim;
  }
  static Derived* Do(engine::GameObject& target, const engine::Vector3& swingMagnitude,
                     OscArg swingOscillations, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }

  static constexpr float PIx2 = 6.2831855f;

  Osc oscillations{};

 protected:
  JQSwingAnimation() : JQOffsetAnimation(Type, C) { pingPong = false; }

  // Called once per run, after the start has set magnitude and oscillations.
  virtual void DrawNegatives() {}
  static float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }

 private:
  static Osc ElementOscillations(const AnimParams& params) {
    if constexpr (std::is_same_v<Osc, float>) {
      return params.floatVal;
    } else {
      return params.vec2;
    }
  }
};
