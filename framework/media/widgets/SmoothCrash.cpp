/*
 * Swings a position with a separate sine for x, y and z under one shared, linearly falling
 * amplitude. The Start variants gather begin, magnitudes and oscillations and end in the one that
 * registers the run; Do adds fetching the instance from JQAnimator. Offset works from start and
 * progress alone, so a position does not depend on the steps before it.
 */
#include "framework/media/widgets/SmoothCrash.h"

#include <cmath>

#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

namespace {
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
}  // namespace

// From an element, vec holds the magnitudes and vec2 the oscillations per axis. A null target is
// refused before params is read.
bool SmoothCrash::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  subTrans = &target->transform();
  Start(*target, Current(), params.vec, params.vec2, params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void SmoothCrash::Start(engine::GameObject& target, const Vector3& begin, const Vector3& swingMagnitude,
                 const engine::Vector3& swingOscillations, float newDuration, float delay, CompletionDelegate onStart,
                 CompletionDelegate onComplete) {
  Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
  magnitude = swingMagnitude;
  oscillations = swingOscillations;
  // Both vectors are redrawn per component, so oscillations (-3, 2, 2) gives x a random count in
  // [1, 3] and leaves y and z at 2.
  RandomizeNegatives(magnitude);
  RandomizeNegatives(oscillations);
  Register();
}

void SmoothCrash::Start(engine::GameObject& target, const Vector3& swingMagnitude, const engine::Vector3& swingOscillations,
                 float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  // Gives Current() its transform, as the argument is evaluated before Begin runs.
  subTrans = &target.transform();
  Start(target, Current(), swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
        std::move(onComplete));
}

SmoothCrash* SmoothCrash::Do(engine::GameObject& target, const Vector3& begin, const Vector3& swingMagnitude,
               const engine::Vector3& swingOscillations, float newDuration, float delay, CompletionDelegate onStart,
               CompletionDelegate onComplete) {
  auto* anim = static_cast<SmoothCrash*>(JQAnimator::GetAnimation(ANIM_TYPE::SmoothCrash));
  anim->Start(target, begin, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  return anim;
}

SmoothCrash* SmoothCrash::Do(engine::GameObject& target, const Vector3& swingMagnitude, const engine::Vector3& swingOscillations,
               float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<SmoothCrash*>(JQAnimator::GetAnimation(ANIM_TYPE::SmoothCrash));
  anim->Start(target, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  return anim;
}

// With magnitude.x 8 and oscillations.x 1, progress 0.25 gives 1 x 8 x 0.75 = 6 to one side, and
// progress 0.75 gives 1 x 8 x 0.25 = 2 to the other. At progress 1 the amplitude is 0, so the
// swing ends at start for fractional oscillations too.
Vector3 SmoothCrash::Offset() {
  float p = Progress();
  invFactor = 1.0f - p;
  // Here factor holds the angle of one full turn over the pass, not the progress; each axis
  // multiplies it by its own count.
  factor = p * PIx2;
  return {start.x + Sin(factor * oscillations.x) * magnitude.x * invFactor,
          start.y + Sin(factor * oscillations.y) * magnitude.y * invFactor,
          start.z + Sin(factor * oscillations.z) * magnitude.z * invFactor};
}

// Takes the position at the end of the delay as the centre, so a move made while waiting is not
// undone.
void SmoothCrash::WaitDone() {
  if (subTrans) start = Current();
}
