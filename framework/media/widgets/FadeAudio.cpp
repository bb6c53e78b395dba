/*
 * Fades the volume of an audio source between two values or from its current volume. The element
 * form of Start looks up the source on the object and picks the values by mode; the Do functions
 * fetch an animation object from JQAnimator instead. Both lead to the full Start, which binds the
 * source, configures the run and registers it.
 */
#include "framework/media/widgets/FadeAudio.h"

#include "framework/media/widgets/AnimParams.h"

bool FadeAudio::Start(engine::GameObject* subject, AnimParams& params) {
  if (subject == nullptr) return false;
  auto* found = subject->GetComponent<engine::AudioSource>();
  // An object without an audio source fails here, before the animation or the params have been
  // changed.
  if (found == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Interpolator ease = GetInterpolator(params.easing);
  // In FromTo floatVal is the begin volume and floatVal2 the destination; otherwise floatVal is
  // the destination.
  if (params.mode == ANIM_MODE::FromTo) {
    Start(*found, params.mode, params.floatVal, params.floatVal2, ease, params.duration, params.delay, {}, std::move(onComplete));
  } else {
    Start(*found, params.mode, params.floatVal, ease, params.duration, params.delay, {}, std::move(onComplete));
  }
  return true;
}

void FadeAudio::Start(engine::AudioSource& target, ANIM_MODE mode, const float& begin, const float& destination, Interpolator ease,
                 float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  subject = &target;
  Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  Register();
  // With a delay of 0.5 the begin volume is not set here, so the source keeps playing at its old
  // volume while the delay runs.
  if (mode == ANIM_MODE::FromTo && delay == 0.0f && this->subject) Write(start);
}

void FadeAudio::Start(engine::AudioSource& target, ANIM_MODE mode, const float& destination, Interpolator ease, float newDuration,
                 float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  // Read takes no argument and works on the bound source, so the subject must be set before the
  // call below; the full Start then sets it once more to the same source.
  subject = &target;
  Start(target, mode, Read(), destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
}

FadeAudio* FadeAudio::Do(engine::AudioSource& target, ANIM_MODE mode, const float& begin, const float& destination, Interpolator ease,
               float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<FadeAudio*>(JQAnimator::GetAnimation(ANIM_TYPE::FadeAudio));
  anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

FadeAudio* FadeAudio::Do(engine::AudioSource& target, ANIM_MODE mode, const float& destination, Interpolator ease, float newDuration,
               float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<FadeAudio*>(JQAnimator::GetAnimation(ANIM_TYPE::FadeAudio));
  anim->Start(target, mode, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}
