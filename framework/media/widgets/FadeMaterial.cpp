#include "framework/media/widgets/FadeMaterial.h"

#include "framework/media/widgets/AnimParams.h"

bool FadeMaterial::Start(engine::GameObject* subject, AnimParams& params) {
  if (subject == nullptr) return false;
  auto* renderer = subject->GetComponent<engine::Renderer>();
  engine::Material* found = renderer != nullptr ? renderer->material() : nullptr;
  if (found == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Interpolator ease = GetInterpolator(params.easing);
  if (params.mode == ANIM_MODE::FromTo) {
    Start(*found, params.mode, params.color, params.color2, ease, params.duration, params.delay, {}, std::move(onComplete));
  } else {
    Start(*found, params.mode, params.color, ease, params.duration, params.delay, {}, std::move(onComplete));
  }
  return true;
}

void FadeMaterial::Start(engine::Material& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
                 float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  mat = &target;
  Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  Register();
  if (mode == ANIM_MODE::FromTo && mat) Write(start);
}

void FadeMaterial::Start(engine::Material& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
                 float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  mat = &target;
  Start(target, mode, Read(), destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
}

FadeMaterial* FadeMaterial::Do(engine::Material& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
               float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<FadeMaterial*>(JQAnimator::GetAnimation(ANIM_TYPE::FadeMaterial));
  anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

FadeMaterial* FadeMaterial::Do(engine::Material& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
               float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<FadeMaterial*>(JQAnimator::GetAnimation(ANIM_TYPE::FadeMaterial));
  anim->Start(target, mode, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}
