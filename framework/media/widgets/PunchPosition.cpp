#include "framework/media/widgets/PunchPosition.h"

#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

bool PunchPosition::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Start(*target, target->transform().localPosition(), params.vec, params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void PunchPosition::Start(engine::GameObject& target, const Vector3& begin, const Vector3& punchMagnitude, float newDuration,
                 float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  Begin(target, begin, newDuration, delay, std::move(onStart), std::move(onComplete));
  magnitude = punchMagnitude;
  RandomizeNegatives(magnitude);
  Register();
}

void PunchPosition::Start(engine::GameObject& target, const Vector3& punchMagnitude, float newDuration, float delay,
                 CompletionDelegate onStart, CompletionDelegate onComplete) {
  subTrans = &target.transform();
  Start(target, Current(), punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
}

PunchPosition* PunchPosition::Do(engine::GameObject& target, const Vector3& begin, const Vector3& punchMagnitude, float newDuration,
               float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<PunchPosition*>(JQAnimator::GetAnimation(ANIM_TYPE::PunchPosition));
  anim->Start(target, begin, punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

PunchPosition* PunchPosition::Do(engine::GameObject& target, const Vector3& punchMagnitude, float newDuration, float delay,
               CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<PunchPosition*>(JQAnimator::GetAnimation(ANIM_TYPE::PunchPosition));
  anim->Start(target, punchMagnitude, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

Vector3 PunchPosition::Offset() {
  factor = Progress();
  return {start.x + punch(magnitude.x, factor) * perspectiveScale, start.y + punch(magnitude.y, factor) * perspectiveScale,
          start.z + punch(magnitude.z, factor)};
}

void PunchPosition::WaitDone() {
  if (subTrans) start = Current();
}
