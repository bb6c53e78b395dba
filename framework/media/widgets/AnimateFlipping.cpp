#include "framework/media/widgets/AnimateFlipping.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "framework/media/widgets/AnimParams.h"

using engine::Vector3;

bool AnimateFlipping::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  bFlip = false;
  front = params.targetSubject;
  back = params.targetSubject2;
  main = params.targetSubject3 ? params.targetSubject3 : engine::Ref<engine::GameObject>(target);
  if (back) SetRenderers(*back, false);
  Start(*target, params.mode, params.vec, params.vec2, GetInterpolator(params.easing),
        params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void AnimateFlipping::Start(engine::GameObject& target, ANIM_MODE mode, const Vector3& begin,
                            const Vector3& destination, Interpolator ease, float newDuration,
                            float delay, CompletionDelegate onStart,
                            CompletionDelegate onComplete) {
  subject = &target;
  Configure(mode, begin, destination, ease, newDuration, delay, std::move(onStart),
            std::move(onComplete));
  Register();
  if (mode == ANIM_MODE::FromTo) {
    StartInitial();
    DoAnim();
  }
}

AnimateFlipping* AnimateFlipping::Do(engine::GameObject& target, ANIM_MODE mode,
                                     const Vector3& begin, const Vector3& destination,
                                     Interpolator ease, float newDuration, float delay,
                                     CompletionDelegate onStart, CompletionDelegate onComplete) {
  auto* anim = static_cast<AnimateFlipping*>(JQAnimator::GetAnimation(ANIM_TYPE::Flipping));
  anim->bFlip = false;
  anim->front = nullptr;
  anim->back = nullptr;
  anim->main = &target;
  anim->Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart),
              std::move(onComplete));
  return anim;
}

AnimateFlipping* AnimateFlipping::Do(engine::GameObject& target, ANIM_MODE mode,
                                     const Vector3& destination, Interpolator ease,
                                     float newDuration, float delay, CompletionDelegate onStart,
                                     CompletionDelegate onComplete) {
  return Do(target, mode, target.transform().localEulerAngles(), destination, ease, newDuration,
            delay, std::move(onStart), std::move(onComplete));
}

void AnimateFlipping::SetRenderers(engine::GameObject& object, bool enabled) {
  if (auto* renderer = object.GetComponent<engine::Renderer>()) renderer->set_enabled(enabled);
  for (int i = 0; i < object.childCount(); ++i) SetRenderers(object.GetChild(i), enabled);
}

Vector3 AnimateFlipping::Read() const {
  return subject->transform().localEulerAngles();
}

void AnimateFlipping::Write(const Vector3& value) {
  main->transform().set_localEulerAngles(value);
}

void AnimateFlipping::StartInitial() {
  JQAnimation::StartInitial();
  if (subject) subject->transform().set_localEulerAngles(start);
}

void AnimateFlipping::DoAnim() {
  if (!main) {
    _stop();
    return;
  }
  temp = Eased();
  if (!bFlip) {
    float progress = Ease(0.0f, 1.0f);
    if (progress > 0.5f) {
      if (front) front->SetActive(false);
      if (back) SetRenderers(*back, true);
      bFlip = true;
    }
  }
  if (bFlip) temp += delta;
  Write(temp);
}

void AnimateFlipping::_end() {
  if (main) Write(start);
  _stop();
}
