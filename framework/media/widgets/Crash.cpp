/*
 * Shakes an object around a centre with random offsets that shrink as the run progresses. Start
 * sets the magnitudes and registers the run, WaitDone moves the centre to where the object stands
 * by then, and Offset supplies the positions.
 */
#include "framework/media/widgets/Crash.h"

#include "engine/core/Random.h"
#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

bool Crash::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Start(*target, target->transform().localPosition(), params.vec, params.duration, params.delay, {},
        std::move(onComplete));
  return true;
}

void Crash::Start(engine::GameObject& target, const Vector3& begin, const Vector3& crashMagnitude,
                  float newDuration, float delay, CompletionDelegate onStart,
                  CompletionDelegate onComplete) {
  Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
  magnitude = crashMagnitude;
  // Negative magnitudes are replaced before the run is registered, so Offset gets positive ranges:
  // -5 becomes a value from 1 to 5.
  RandomizeNegatives(magnitude);
  Register();
}

Crash* Crash::Do(engine::GameObject& target, const Vector3& crashMagnitude, float newDuration,
                 float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<Crash*>(JQAnimator::GetAnimation(ANIM_TYPE::Crash));
  anim->Start(target, target.transform().localPosition(), crashMagnitude, newDuration, delay,
              std::move(onStart), std::move(onComplete));
  return anim;
}

Vector3 Crash::Offset() {
  factor = Progress();
  // With magnitude 8 and progress 0.25 the range is 8 x 0.75 = 6, so the axis lands within 6 of
  // start. Offsets are added to start, not to the last position, so they do not build up; at
  // progress 1 the result is start itself.
  tempMag = magnitude * (1.0f - factor);
  return {start.x + engine::Random::Range(-tempMag.x, tempMag.x),
          start.y + engine::Random::Range(-tempMag.y, tempMag.y),
          start.z + engine::Random::Range(-tempMag.z, tempMag.z)};
}

void Crash::WaitDone() {
  if (subTrans) start = subTrans->localPosition();
}
