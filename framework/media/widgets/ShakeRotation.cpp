/*
 * Swings Euler angles around a centre, with the same sine factor on the three axes. Do fetches an
 * instance from JQAnimator and starts it; the Start variants meet in the one that takes begin,
 * which sets the swing and registers the run. The centre is the begin value at first and is taken
 * again from the target in WaitDone.
 */
#include "framework/media/widgets/ShakeRotation.h"

#include <cmath>

#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

namespace {
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
}  // namespace

// Returns false for a null target before params is read; otherwise vec gives the swing in degrees
// and floatVal the number of oscillations.
bool ShakeRotation::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  // The argument Current() needs the transform before Begin has run.
  subTrans = &target->transform();
  Start(*target, Current(), params.vec, params.floatVal, params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void ShakeRotation::Start(engine::GameObject& target, const Vector3& begin, const Vector3& swingMagnitude,
                 float swingOscillations, float newDuration, float delay, CompletionDelegate onStart,
                 CompletionDelegate onComplete) {
  Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
  magnitude = swingMagnitude;
  // Negative values are stored as given here: a negative magnitude or count makes the first swing
  // go the other way, and with both negative the signs cancel.
  oscillations = swingOscillations;

  Register();
}

void ShakeRotation::Start(engine::GameObject& target, const Vector3& swingMagnitude, float swingOscillations,
                 float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  subTrans = &target.transform();
  Start(target, Current(), swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
        std::move(onComplete));
}

ShakeRotation* ShakeRotation::Do(engine::GameObject& target, const Vector3& begin, const Vector3& swingMagnitude,
               float swingOscillations, float newDuration, float delay, CompletionDelegate onStart,
               CompletionDelegate onComplete) {
  auto* anim = static_cast<ShakeRotation*>(JQAnimator::GetAnimation(ANIM_TYPE::ShakeRotation));
  anim->Start(target, begin, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  return anim;
}

// Leaves the begin value to Start, which reads the target's present angles.
ShakeRotation* ShakeRotation::Do(engine::GameObject& target, const Vector3& swingMagnitude, float swingOscillations,
               float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<ShakeRotation*>(JQAnimator::GetAnimation(ANIM_TYPE::ShakeRotation));
  anim->Start(target, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  return anim;
}

// With 1 oscillation, progress 0.25 gives start + magnitude, 0.5 gives start again and 0.75 gives
// start - magnitude.
Vector3 ShakeRotation::Offset() {
  factor = Sin(oscillations * Progress() * PIx2);
  return start + magnitude * factor;
}

// Drops the begin value in favour of the present angles; without a transform, start keeps its old
// value.
void ShakeRotation::WaitDone() {
  if (subTrans) start = Current();
}
