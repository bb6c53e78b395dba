/*
 * Moves an object's local position from a begin point to a destination. The element form of Start
 * picks the endpoints from the params and hands them to the full form, which rounds x and y,
 * configures the run and registers it. From then on DoAnim works out the eased value and passes it
 * to Write, which applies the axis locks and the perspective scale.
 */
#include "framework/media/widgets/AnimatePosition.h"

#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQUtil.h"

using engine::Vector3;

bool AnimatePosition::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  if (params.targetSubject) target = params.targetSubject.get();
  CompletionDelegate onComplete = FromElement(params);
  // The locks must be set before the full Start runs, because in mode FromTo it calls Write at
  // once and Write reads them.
  lockValX = params.lockValX;
  lockValY = params.lockValY;
  lockValZ = params.lockValZ;
  useRound = params.boolVal;
  Interpolator ease = GetInterpolator(params.easing);
  if (params.mode == ANIM_MODE::FromTo) {
    Start(*target, params.mode, params.vec, params.vec2, ease, params.duration, params.delay, {},
          std::move(onComplete));
  } else {
    Start(*target, params.mode, target->transform().localPosition(), params.vec, ease,
          params.duration, params.delay, {}, std::move(onComplete));
  }
  return true;
}

void AnimatePosition::Start(engine::GameObject& target, ANIM_MODE mode, const Vector3& begin,
                            const Vector3& destination, Interpolator ease, float newDuration,
                            float delay, CompletionDelegate onStart,
                            CompletionDelegate onComplete) {
  subject = &target;
  subTrans = &target.transform();
  // Far takes 2.1 to 3 and -2.1 to -3; z is passed on unrounded.
  Vector3 b(JQUtil::Far(begin.x), JQUtil::Far(begin.y), begin.z);
  Vector3 d(JQUtil::Far(destination.x), JQUtil::Far(destination.y), destination.z);
  perspectiveScale = 1.0f;
  Configure(mode, b, d, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  end.x = JQUtil::Far(end.x);
  end.y = JQUtil::Far(end.y);
  Register();
  if (mode == ANIM_MODE::FromTo && subTrans) Write(start);
}

AnimatePosition* AnimatePosition::Take() {
  AnimatePosition* anim = JQTransformAnimation::Take();
  anim->lockValX = anim->lockValY = anim->lockValZ = false;
  anim->useRound = false;
  return anim;
}

void AnimatePosition::Write(const Vector3& value) {
  Vector3 position = subTrans->localPosition();
  if (!lockValX) position.x = value.x * perspectiveScale;
  if (!lockValY) position.y = value.y * perspectiveScale;
  if (!lockValZ) position.z = value.z * perspectiveScale;
  subTrans->set_localPosition(position);
}

void AnimatePosition::DoAnim() {
  // Write uses the transform without a check, so a run that has lost it stops here instead.
  if (!subTrans) {
    _stop();
    return;
  }
  temp = Eased();
  if (useRound) temp = Vector3(JQUtil::Far(temp.x), JQUtil::Far(temp.y), JQUtil::Far(temp.z));
  Write(temp);
}
