#pragma once
// JQAudioSourceAnimation<Derived, Type, Get, Set>: a JQValueAnimation of one float setting of an
// audio source, read with Get and written with Set (members of engine::AudioSource). A transition
// element drives the first audio source of its subject. Mode FromTo sets the begin value at once
// only when there is no delay; with one the value stays as it is until the delay ends. The Do
// shortcuts take an animation from the pool Type.
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQValueAnimation.h"

template <class Derived, JQAnimation::ANIM_TYPE Type, auto Get, auto Set>
class JQAudioSourceAnimation : public JQValueAnimation<float> {
 public:
  using JQValueAnimation::Start;
  bool Start(engine::GameObject* subject, AnimParams& params) override {
    if (subject == nullptr) return false;
    auto* found = subject->GetComponent<engine::AudioSource>();
    if (found == nullptr) return false;
    CompletionDelegate onComplete = FromElement(params);
    Interpolator ease = GetInterpolator(params.easing);
    if (params.mode == ANIM_MODE::FromTo) {
      Start(*found, params.mode, params.floatVal, params.floatVal2, ease, params.duration,
            params.delay, {}, std::move(onComplete));
    } else {
      Start(*found, params.mode, params.floatVal, ease, params.duration, params.delay, {},
            std::move(onComplete));
    }
    return true;
  }
  void Start(engine::AudioSource& target, ANIM_MODE mode, const float& begin,
             const float& destination, Interpolator ease, float newDuration, float delay,
             CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    subject = &target;
    Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart),
              std::move(onComplete));
    Register();
    if (mode == ANIM_MODE::FromTo && delay == 0.0f && this->subject) Write(start);
  }
  // From the current value.
  void Start(engine::AudioSource& target, ANIM_MODE mode, const float& destination,
             Interpolator ease, float newDuration, float delay, CompletionDelegate onStart = {},
             CompletionDelegate onComplete = {}) {
    subject = &target;
    Start(target, mode, Read(), destination, ease, newDuration, delay, std::move(onStart),
          std::move(onComplete));
  }
  static Derived* Do(engine::AudioSource& target, ANIM_MODE mode, const float& begin,
                     const float& destination, Interpolator ease, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }
  static Derived* Do(engine::AudioSource& target, ANIM_MODE mode, const float& destination,
                     Interpolator ease, float newDuration, float delay,
                     CompletionDelegate onStart = {}, CompletionDelegate onComplete = {}) {
    auto* anim = static_cast<Derived*>(JQAnimator::GetAnimation(Type));
    anim->Start(target, mode, destination, ease, newDuration, delay, std::move(onStart),
                std::move(onComplete));
    return anim;
  }
  engine::Object* GetSubject() const override { return subject.get(); }

  engine::Ref<engine::AudioSource> subject;

 protected:
  JQAudioSourceAnimation() : JQValueAnimation(Type) { pingPong = false; }

  bool HasTarget() const override { return static_cast<bool>(subject); }
  float Read() const override { return ((*subject).*Get)(); }
  void Write(const float& value) override { ((*subject).*Set)(value); }
};
