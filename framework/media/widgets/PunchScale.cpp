#include "framework/media/widgets/PunchScale.h"

#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

bool PunchScale::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Start(*target, Vector3::one, params.vec, params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void PunchScale::Start(engine::GameObject& target, const Vector3& begin, const Vector3& punchMagnitude, float newDuration,
                 float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
  magnitude = punchMagnitude;
  RandomizeNegatives(magnitude);
  Register();
}

void PunchScale::Start(engine::GameObject& target, const Vector3& punchMagnitude, float newDuration, float delay,
                 CompletionDelegate onStart, CompletionDelegate onComplete) {
  subTrans = &target.transform();
  Start(target, Current(), punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
}

PunchScale* PunchScale::Do(engine::GameObject& target, const Vector3& begin, const Vector3& punchMagnitude, float newDuration,
               float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<PunchScale*>(JQAnimator::GetAnimation(ANIM_TYPE::PunchScale));
  anim->Start(target, begin, punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

PunchScale* PunchScale::Do(engine::GameObject& target, const Vector3& punchMagnitude, float newDuration, float delay,
               CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<PunchScale*>(JQAnimator::GetAnimation(ANIM_TYPE::PunchScale));
  anim->Start(target, punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

Vector3 PunchScale::Offset() {
  factor = Progress();
  return {start.x + punch(magnitude.x, factor), start.y + punch(magnitude.y, factor), start.z + punch(magnitude.z, factor)};
}

void PunchScale::WaitDone() {
  if (!subTrans) {
    _stop();
    return;
  }
  start = Current();
}
