/*
 * Swings a position around a fixed start with one sine shared by the three axes. The Start
 * variants lead to the one with an explicit begin, which stores size and oscillations, redraws
 * negative ones and registers the run. Offset recomputes the position from start rather than from
 * the last position, so errors do not add up from step to step.
 */
#include "framework/media/widgets/Shake.h"

#include <cmath>

#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

namespace {
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
}  // namespace

bool Shake::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  // Set before the call below because Current() is evaluated as its argument, ahead of Begin.
  subTrans = &target->transform();
  Start(*target, Current(), params.vec, params.floatVal, params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void Shake::Start(engine::GameObject& target, const Vector3& begin, const Vector3& swingMagnitude,
                 float swingOscillations, float newDuration, float delay, CompletionDelegate onStart,
                 CompletionDelegate onComplete) {
  Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
  magnitude = swingMagnitude;
  oscillations = swingOscillations;
  // Magnitude (-5, 3, 0) becomes a random x in [1, 5] with y and z kept. It is drawn once per
  // call, so the size holds steady through the pass instead of jittering.
  RandomizeNegatives(magnitude);
  oscillations = RandomizeNegative(oscillations);
  // Comes last, once the fields that Offset reads are filled in.
  Register();
}

void Shake::Start(engine::GameObject& target, const Vector3& swingMagnitude, float swingOscillations,
                 float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  subTrans = &target.transform();
  Start(target, Current(), swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
        std::move(onComplete));
}

// Swings around the given begin rather than the target's present position.
Shake* Shake::Do(engine::GameObject& target, const Vector3& begin, const Vector3& swingMagnitude,
               float swingOscillations, float newDuration, float delay, CompletionDelegate onStart,
               CompletionDelegate onComplete) {
  auto* anim = static_cast<Shake*>(JQAnimator::GetAnimation(ANIM_TYPE::Shake));
  anim->Start(target, begin, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  return anim;
}

Shake* Shake::Do(engine::GameObject& target, const Vector3& swingMagnitude, float swingOscillations,
               float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<Shake*>(JQAnimator::GetAnimation(ANIM_TYPE::Shake));
  anim->Start(target, swingMagnitude, swingOscillations, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  return anim;
}

// With 2 oscillations, progress 0.125 gives sin(pi / 2) = 1, the full swing: magnitude (4, 0, 4)
// and scale 0.5 move x by 2 and z by 4. At progress 1 the sine is back at 0 only if oscillations
// is a multiple of one half; 1.25 ends at full swing.
Vector3 Shake::Offset() {
  factor = Sin(oscillations * Progress() * PIx2);
  return {start.x + magnitude.x * factor * scale, start.y + magnitude.y * factor * scale,
          start.z + magnitude.z * factor};
}

void Shake::WaitDone() {
  // The shake stays centred where it started.
}
