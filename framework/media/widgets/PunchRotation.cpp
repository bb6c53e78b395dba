/*
 * Swings the three Euler angles along the punch curve, one axis at a time. Do takes an instance
 * from JQAnimator and passes its arguments on to a Start. The Start variants all end in the one
 * with an explicit begin, which fills in the run and registers it. Offset then turns progress into
 * angles, and WaitDone moves the centre they swing around.
 */
#include "framework/media/widgets/PunchRotation.h"

#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

// A null target returns before FromElement, so params stays untouched and nothing is registered.
bool PunchRotation::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Start(*target, target->transform().localEulerAngles(), params.vec, params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void PunchRotation::Start(engine::GameObject& target, const Vector3& begin, const Vector3& punchMagnitude, float newDuration,
                 float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
  // The size is set before Register, and negative components are redrawn on this copy, so the
  // caller's vector keeps its values.
  magnitude = punchMagnitude;
  RandomizeNegatives(magnitude);
  Register();
}

void PunchRotation::Start(engine::GameObject& target, const Vector3& punchMagnitude, float newDuration, float delay,
                 CompletionDelegate onStart, CompletionDelegate onComplete) {
  // Current() is evaluated before Begin receives the target, so subTrans has to point at it
  // already.
  subTrans = &target.transform();
  Start(target, Current(), punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
}

PunchRotation* PunchRotation::Do(engine::GameObject& target, const Vector3& begin, const Vector3& punchMagnitude, float newDuration,
               float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<PunchRotation*>(JQAnimator::GetAnimation(ANIM_TYPE::PunchRotation));
  anim->Start(target, begin, punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

PunchRotation* PunchRotation::Do(engine::GameObject& target, const Vector3& punchMagnitude, float newDuration, float delay,
               CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<PunchRotation*>(JQAnimator::GetAnimation(ANIM_TYPE::PunchRotation));
  anim->Start(target, punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

Vector3 PunchRotation::Offset() {
  factor = Progress();
  return {start.x + punch(magnitude.x, factor), start.y + punch(magnitude.y, factor), start.z + punch(magnitude.z, factor)};
}

// Replaces start even when begin was passed explicitly, so a turn made during the delay becomes
// the new centre.
void PunchRotation::WaitDone() {
  if (subTrans) start = Current();
}
