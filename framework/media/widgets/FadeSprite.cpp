/*
 * Fades a sprite's colour between two given colours or from the one it has now. The element form
 * of Start finds the sprite on the object and chooses the colours by mode, while the Do functions
 * take the sprite directly and fetch an animation object from JQAnimator. Either way the full
 * Start binds the sprite, configures the run and registers it.
 */
#include "framework/media/widgets/FadeSprite.h"

#include "framework/media/widgets/AnimParams.h"

bool FadeSprite::Start(engine::GameObject* subject, AnimParams& params) {
  if (subject == nullptr) return false;
  UISprite* found = subject->GetComponent<UISprite>();
  // Both failures return before FromElement, so the animation keeps its earlier settings when
  // there is no sprite to fade.
  if (found == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  Interpolator ease = GetInterpolator(params.easing);
  // In FromTo color is the begin and color2 the destination; in the other modes color is the
  // destination and color2 is not used.
  if (params.mode == ANIM_MODE::FromTo) {
    Start(*found, params.mode, params.color, params.color2, ease, params.duration, params.delay, {}, std::move(onComplete));
  } else {
    Start(*found, params.mode, params.color, ease, params.duration, params.delay, {}, std::move(onComplete));
  }
  return true;
}

void FadeSprite::Start(UISprite& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
                 float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  sprite = &target;
  Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  Register();
  // The begin colour shows at once, even with a delay, so the sprite does not keep its old colour
  // until the fade plays.
  if (mode == ANIM_MODE::FromTo && sprite) Write(start);
}

void FadeSprite::Start(UISprite& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
                 float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  // Bound ahead of the call below because Read gets the current colour from the bound sprite;
  // before this line it could still be the sprite of an earlier run.
  sprite = &target;
  Start(target, mode, Read(), destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
}

FadeSprite* FadeSprite::Do(UISprite& target, ANIM_MODE mode, const engine::Color& begin, const engine::Color& destination, Interpolator ease,
               float newDuration, float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<FadeSprite*>(JQAnimator::GetAnimation(ANIM_TYPE::FadeSprite));
  anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}

FadeSprite* FadeSprite::Do(UISprite& target, ANIM_MODE mode, const engine::Color& destination, Interpolator ease, float newDuration,
               float delay, CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<FadeSprite*>(JQAnimator::GetAnimation(ANIM_TYPE::FadeSprite));
  anim->Start(target, mode, destination, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  return anim;
}
