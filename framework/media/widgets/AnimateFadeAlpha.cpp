#include "framework/media/widgets/AnimateFadeAlpha.h"

#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimator.h"

bool AnimateFadeAlpha::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  if (params.targetSubject) target = params.targetSubject.get();
  CompletionDelegate onComplete = FromElement(params);
  Start(*target, params.mode, params.floatVal, params.floatVal2, params.boolVal,
        GetInterpolator(params.easing), params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void AnimateFadeAlpha::Start(engine::GameObject& target, ANIM_MODE mode, float begin,
                             float destination, bool thisObjectOnly, Interpolator ease,
                             float newDuration, float delay, CompletionDelegate onStart,
                             CompletionDelegate onComplete) {
  rootPanel = nullptr;  // a pooled animation must not fade the panel of its previous subject
  onlyThisObject = thisObjectOnly;
  Begin(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart),
        std::move(onComplete));
  if (mode == ANIM_MODE::FromTo) {
    if (!m_isStartInitial) StartInitial();
    DoAnim();
  }
}

AnimateFadeAlpha* AnimateFadeAlpha::Do(engine::GameObject& target, ANIM_MODE mode, float begin,
                                       float destination, bool thisObjectOnly, Interpolator ease,
                                       float newDuration, float delay, CompletionDelegate onStart,
                                       CompletionDelegate onComplete) {
  auto* anim = static_cast<AnimateFadeAlpha*>(JQAnimator::GetAnimation(ANIM_TYPE::FadeAlpha));
  anim->Start(target, mode, begin, destination, thisObjectOnly, ease, newDuration, delay,
              std::move(onStart), std::move(onComplete));
  return anim;
}

void AnimateFadeAlpha::StartInitial() {
  JQAnimation::StartInitial();
  rootPanel = subject ? subject->GetComponent<UIPanel>() : nullptr;
}

void AnimateFadeAlpha::DoAnim() {
  temp = Ease(start, delta);
  if (rootPanel) rootPanel->set_alpha(temp);
}

void AnimateFadeAlpha::_end() {
  if (rootPanel) rootPanel->set_alpha(end);
  _stop();
}
