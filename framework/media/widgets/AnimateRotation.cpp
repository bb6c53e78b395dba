/*
 * Starts rotations of an object's local Euler angles, either from given begin angles or from the
 * angles it has now. The Do functions fetch an animation object from JQAnimator and call Start on
 * it; the forms without a begin read the current angles and go on to the full Start, which binds
 * the target, configures the run and registers it.
 */
#include "framework/media/widgets/AnimateRotation.h"

#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

bool AnimateRotation::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Interpolator ease = GetInterpolator(params.easing);
  // The meaning of vec depends on the mode: in FromTo it holds the begin angles and vec2 the
  // destination, in the other modes it is the destination itself.
  if (params.mode == ANIM_MODE::FromTo) {
    Start(*target, params.mode, params.vec, params.vec2, ease, params.duration, params.delay, {}, std::move(onComplete));
  } else {
    Start(*target, params.mode, params.vec, ease, params.duration, params.delay, {}, std::move(onComplete));
  }
  return true;
}

void AnimateRotation::Start(engine::GameObject& target, ANIM_MODE mode, const Vector3& begin, const Vector3& destination,
                 Interpolator ease, float newDuration, float delay, CompletionDelegate onStart,
                 CompletionDelegate onComplete) {
  // The target is bound first, since the Write at the end needs it.
  subject = &target;
  subTrans = &target.transform();
  Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  Register();
  // FromTo puts the begin angles on the object right away, even when a delay is still to run; the
  // other modes leave it as it stands until the animation plays.
  if (mode == ANIM_MODE::FromTo && subTrans) Write(start);
}

void AnimateRotation::Start(engine::GameObject& target, ANIM_MODE mode, const Vector3& destination, Interpolator ease,
                 float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  // The current angles are passed on as plain numbers: with a current angle of 350 and a
  // destination of 10, the full Start gets 350 and 10, with no wrapping here.
  Start(target, mode, target.transform().localEulerAngles(), destination, ease, newDuration, delay, std::move(onStart),
        std::move(onComplete));
}

AnimateRotation* AnimateRotation::Do(engine::GameObject& target, ANIM_MODE mode, const Vector3& begin, const Vector3& destination,
               Interpolator ease, float newDuration, float delay, CompletionDelegate onStart,
               CompletionDelegate onComplete) {
  auto* anim = static_cast<AnimateRotation*>(JQAnimator::GetAnimation(ANIM_TYPE::Rotate));
  anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

AnimateRotation* AnimateRotation::Do(engine::GameObject& target, ANIM_MODE mode, const Vector3& destination, Interpolator ease,
               float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<AnimateRotation*>(JQAnimator::GetAnimation(ANIM_TYPE::Rotate));
  anim->Start(target, mode, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}
