/*
 * Blends an object toward a colour by driving a shader group whose callback reads this animation's
 * members. Start stores the colour and begins the run, StartInitial applies the group, and DoAnim
 * then just updates the amount that the callback passes to the material. The group is taken off
 * again by _end, or by the destructor if the run was stopped before that.
 */
#include "framework/media/widgets/AnimateWhiteOut.h"

#include "engine/render/Material.h"
#include "engine/ui/YarrowShader.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimator.h"

AnimateWhiteOut::~AnimateWhiteOut() {
  RemoveGroup();
}

bool AnimateWhiteOut::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  if (params.targetSubject) target = params.targetSubject.get();
  CompletionDelegate onComplete = FromElement(params);
  // Here floatVal is the begin amount and floatVal2 the destination in every mode; the current
  // amount is not used as a begin.
  Start(*target, params.mode, params.color, params.floatVal, params.floatVal2,
        GetInterpolator(params.easing), params.duration, params.delay, {}, std::move(onComplete));
  return true;
}

void AnimateWhiteOut::Start(engine::GameObject& target, ANIM_MODE mode,
                            const engine::Color& blendColor, float begin, float destination,
                            Interpolator ease, float newDuration, float delay,
                            CompletionDelegate onStart, CompletionDelegate onComplete) {
  color = blendColor;
  Begin(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart),
        std::move(onComplete));
}

AnimateWhiteOut* AnimateWhiteOut::Do(engine::GameObject& target, ANIM_MODE mode,
                                     const engine::Color& blendColor, float begin,
                                     float destination, Interpolator ease, float newDuration,
                                     float delay, CompletionDelegate onStart,
                                     CompletionDelegate onComplete) {
  auto* anim = static_cast<AnimateWhiteOut*>(JQAnimator::GetAnimation(ANIM_TYPE::WhiteOut));
  anim->Start(target, mode, blendColor, begin, destination, ease, newDuration, delay,
              std::move(onStart), std::move(onComplete));
  return anim;
}

void AnimateWhiteOut::StartInitial() {
  JQAnimation::StartInitial();
  // The animation object lives as long as the driver, which removes the group before it goes.
  mGroupID = YarrowShader::SetShaderObject(
      subject.get(), kShaderName,
      [this](engine::Material* material) {
        if (material == nullptr) return;
        material->SetColor("_Color", color);
        material->SetFloat("_Amount", mAmount);
      },
      true);
  mAmount = start;
}

void AnimateWhiteOut::DoAnim() {
  // No material is touched here; the new amount reaches it through the callback.
  temp = mAmount = Ease(start, delta);
}

void AnimateWhiteOut::_end() {
  mAmount = end;
  RemoveGroup();
  _stop();
}

void AnimateWhiteOut::RemoveGroup() {
  // An id of -1 means no group is applied. It is reset even if the subject is gone, so a second
  // call, such as the destructor's after _end, does nothing.
  if (mGroupID != -1 && subject) YarrowShader::UnsetShaderObject(mGroupID, subject.get());
  mGroupID = -1;
}
