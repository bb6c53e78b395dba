/*
 * Animates the colour of one target by supplying the reading, writing and target check that
 * JQValueAnimation works through. The transition Start looks the target up on a game object and
 * passes on to the typed starts, which set the target, configure the base and then register the
 * animation. The Do shortcuts run the same starts on an animation taken from the pool.
 */
#pragma once
// JQColorAnimation<Derived, Type, T>: a JQValueAnimation of the colour of a target T (anything with
// color() and set_color()), with the starts and the Do shortcuts that take an animation from the
// pool Type. The concrete class holds the target (Target()) and finds it on a transition element's
// subject (static Find, null when there is none).
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQValueAnimation.h"

// Type must be the number for which the driver makes a Derived, because Do casts the pooled
// animation to Derived without a check.
template <class Derived, JQAnimation::ANIM_TYPE Type, class T>
class JQColorAnimation : public JQValueAnimation<engine::Color> {
 public:
  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override {
    if (subject == nullptr) return false;
    T* found = Derived::Find(*subject);
    // On false nothing has been configured or registered, and the driver can return the animation
    // to its pool.
    if (found == nullptr) return false;
    CompletionDelegate onComplete = FromElement(params);
    Interpolator ease = GetInterpolator(params.easing);
    // FromTo uses color as the beginning and color2 as the destination. In other modes color is
    // the destination and the beginning is read from the target.
    if (params.mode == ANIM_MODE::FromTo) {
      Start(*found, params.mode, params.color, params.color2, ease, params.duration, params.delay,
            {}, std::move(onComplete));
    } else {
      Start(*found, params.mode, params.color, ease, params.duration, params.delay, {},
            std::move(onComplete));
    }
    return true;
  }
  void Start(T& target, ANIM_MODE mode, const engine::Color& begin,
             const engine::Color& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    Self().Target() = &target;
    Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart),
              std::move(onComplete));
    Register();
    // The begin colour is shown at once even when there is a delay, unlike JQAudioSourceAnimation,
    // which writes it early only without one.
    if (mode == ANIM_MODE::FromTo && HasTarget()) Write(start);
  }
  // From the current value.
  void Start(T& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease,
             float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {}) {
    // The target must be set before Read, which takes the current colour through it; the Start
    // called next sets it again.
    Self().Target() = &target;
    Start(target, mode, Read(), destination, ease, newDuration, delay, std::move(onStart),
          std::move(onComplete));
  }
  static Derived* Do(T& target, ANIM_MODE mode, const engine::Color& begin,
                     const engine::Color& destination, Interpolator ease, float newDuration,
                     float delay, CompletionDelegate onStart = {},
                     CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    // The driver owns the result and may reuse it for another caller once it has finished, so the
    // pointer should not be kept beyond that.
    return anim;
  }
  static Derived* Do(T& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease,
                     float newDuration, float delay, CompletionDelegate onStart = {},
                     CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, mode, destination, ease, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }
  // JQAnimator::Stop compares against this, so it has to be given the T itself and not its game
  // object.
  engine::Object* GetSubject() const override { return Self().Target().get(); }

 protected:
  JQColorAnimation() : JQValueAnimation(Type) {}

  bool HasTarget() const override { return static_cast<bool>(Self().Target()); }
  // Read and Write use the target unchecked, so HasTarget must hold before either is called.
  engine::Color Read() const override { return Self().Target()->color(); }
  void Write(const engine::Color& value) override { Self().Target()->set_color(value); }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};
