#pragma once
// JQTransformAnimation<Derived, Type, Get, Set>: a JQValueAnimation of one transform vector of its
// subject, read with Get and written with Set (members of engine::Transform). It gives the starts
// from a transition element, from a begin value or from the current value, and the Do shortcuts
// that take an animation from the pool Type. A concrete class may declare its own Start(params),
// direct Start (the others go through it) and static Take() (the pool's animation, made ready for a
// direct start).
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQValueAnimation.h"

template <class Derived, JQAnimation::ANIM_TYPE Type, auto Get, auto Set>
class JQTransformAnimation : public JQValueAnimation<engine::Vector3> {
 public:
  using JQValueAnimation::Start;
  bool Start(engine::GameObject* target, AnimParams& params) override {
    if (target == nullptr) return false;
    CompletionDelegate onComplete = FromElement(params);
    Interpolator ease = GetInterpolator(params.easing);
    if (params.mode == ANIM_MODE::FromTo) {
      Self().Start(*target, params.mode, params.vec, params.vec2, ease, params.duration,
                   params.delay, {}, std::move(onComplete));
    } else {
      Start(*target, params.mode, params.vec, ease, params.duration, params.delay, {},
            std::move(onComplete));
    }
    return true;
  }
  void Start(engine::GameObject& target, ANIM_MODE mode, const engine::Vector3& begin,
             const engine::Vector3& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    subject = &target;
    subTrans = &target.transform();
    Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart),
              std::move(onComplete));
    Register();
    if (mode == ANIM_MODE::FromTo && subTrans) Write(start);
  }
  // From the current value.
  void Start(engine::GameObject& target, ANIM_MODE mode, const engine::Vector3& destination,
             Interpolator ease, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {}) {
    Self().Start(target, mode, (target.transform().*Get)(), destination, ease, newDuration, delay,
                 std::move(onStart), std::move(onComplete));
  }
  static Derived* Do(engine::GameObject& target, ANIM_MODE mode, const engine::Vector3& begin,
                     const engine::Vector3& destination, Interpolator ease, float newDuration,
                     float delay, CompletionDelegate onStart = {},
                     CompletionDelegate onComplete = {}) {
    Derived* anim = Derived::Take();
    anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }
  static Derived* Do(engine::GameObject& target, ANIM_MODE mode, const engine::Vector3& destination,
                     Interpolator ease, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    Derived* anim = Derived::Take();
    anim->Start(target, mode, destination, ease, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::GameObject> subject;
  engine::Ref<engine::Transform> subTrans;

 protected:
  JQTransformAnimation() : JQValueAnimation(Type) {}

  static Derived* Take() { return static_cast<Derived*>(JQAnimator::GetAnimation(Type)); }

  bool HasTarget() const override { return static_cast<bool>(subTrans); }
  engine::Vector3 Read() const override { return ((*subTrans).*Get)(); }
  void Write(const engine::Vector3& value) override { ((*subTrans).*Set)(value); }

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
};
