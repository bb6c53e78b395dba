/*
 * Animates the width and height of a sprite widget, carried as x and y of a vector. Start binds
 * the sprite, rounds the endpoints if asked, then configures and registers the run. During play
 * DoAnim eases the size, rounds it if asked and hands it to Write, which turns it into whole
 * units. The static Do functions go through Take, so that flags left by an element do not reach a
 * run started from code.
 */
#include "framework/media/widgets/AnimateSpriteSize.h"

#include "engine/core/Mathf.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQUtil.h"

using engine::Vector3;

bool AnimateSpriteSize::Start(engine::GameObject* target, AnimParams& params) {
  if (target == nullptr) return false;
  CompletionDelegate onComplete = FromElement(params);
  // The locks and useRound have to be set before the full Start: it reads useRound to round the
  // endpoints, and in FromTo it writes the first size through the locks.
  lockValX = params.lockValX;
  lockValY = params.lockValY;
  useRound = params.boolVal;
  Interpolator ease = GetInterpolator(params.easing);
  if (params.mode == ANIM_MODE::FromTo) {
    Start(*target, params.mode, params.vec, params.vec2, ease, params.duration, params.delay, {},
          std::move(onComplete));
  } else if (UISprite* found = target->GetComponent<UISprite>()) {
    // Outside FromTo the run begins at the widget's present size and vec is the destination; a
    // sprite is needed to know that size.
    Vector3 size(static_cast<float>(found->width()), static_cast<float>(found->height()), 0.0f);
    Start(*target, params.mode, size, params.vec, ease, params.duration, params.delay, {},
          std::move(onComplete));
  }
  return true;
}

void AnimateSpriteSize::Start(engine::GameObject& target, ANIM_MODE mode, const Vector3& begin,
                              const Vector3& destination, Interpolator ease, float newDuration,
                              float delay, CompletionDelegate onStart,
                              CompletionDelegate onComplete) {
  subject = &target;
  sprite = target.GetComponent<UISprite>();
  perspectiveScale = 1.0f;
  Vector3 b = begin;
  Vector3 d = destination;
  // With useRound a begin width of 10.4 becomes 11. Without it the fraction stays in the endpoints
  // and is cut off in Write, which gives 10.
  if (useRound) {
    b.x = JQUtil::Far(b.x);
    b.y = JQUtil::Far(b.y);
    d.x = JQUtil::Far(d.x);
    d.y = JQUtil::Far(d.y);
  }
  Configure(mode, b, d, ease, newDuration, delay, std::move(onStart), std::move(onComplete));
  // Configure takes the mode along with the endpoints, so the resulting end is rounded as well,
  // after the call.
  if (useRound) {
    end.x = JQUtil::Far(end.x);
    end.y = JQUtil::Far(end.y);
  }
  Register();
  if (mode == ANIM_MODE::FromTo && sprite) Write(start);
}

// The Start that takes explicit values does not touch the locks or useRound, so they are cleared
// here before the object is handed out.
AnimateSpriteSize& AnimateSpriteSize::Take() {
  auto& anim = *static_cast<AnimateSpriteSize*>(JQAnimator::GetAnimation(ANIM_TYPE::SpriteSize));
  // Settings only the transition elements give.
  anim.lockValX = false;
  anim.lockValY = false;
  anim.useRound = false;
  return anim;
}

AnimateSpriteSize* AnimateSpriteSize::Do(engine::GameObject& target, ANIM_MODE mode,
                                         const Vector3& begin, const Vector3& destination,
                                         Interpolator ease, float newDuration, float delay,
                                         CompletionDelegate onStart,
                                         CompletionDelegate onComplete) {
  AnimateSpriteSize& anim = Take();
  anim.Start(target, mode, begin, destination, ease, newDuration, delay, std::move(onStart),
             std::move(onComplete));
  return &anim;
}

AnimateSpriteSize* AnimateSpriteSize::Do(engine::GameObject& target, ANIM_MODE mode,
                                         const Vector3& destination, Interpolator ease,
                                         float newDuration, float delay, CompletionDelegate onStart,
                                         CompletionDelegate onComplete) {
  UISprite* found = target.GetComponent<UISprite>();
  // Without a sprite the begin size is zero, but nothing is drawn from it: Start finds no sprite
  // either, skips its first Write, and DoAnim stops the run.
  Vector3 size = found != nullptr ? Vector3(static_cast<float>(found->width()),
                                            static_cast<float>(found->height()), 0.0f)
                                  : Vector3::zero;
  return Do(target, mode, size, destination, ease, newDuration, delay, std::move(onStart),
            std::move(onComplete));
}

Vector3 AnimateSpriteSize::Read() const {
  // Reverses the scaling in Write: at a scale of 2 a width of 100 reads as 50, and writing 50
  // gives 100 again. A sprite has no depth, so z repeats the start value. The sprite must be
  // present.
  return {static_cast<float>(sprite->width()) / perspectiveScale,
          static_cast<float>(sprite->height()) / perspectiveScale, start.z};
}

void AnimateSpriteSize::Write(const Vector3& value) {
  if (!lockValX) sprite->set_width(engine::Mathf::ToInt(value.x * perspectiveScale));
  if (!lockValY) sprite->set_height(engine::Mathf::ToInt(value.y * perspectiveScale));
}

void AnimateSpriteSize::DoAnim() {
  if (!sprite) {
    _stop();
    return;
  }
  temp = Eased();
  if (useRound) {
    temp.x = JQUtil::Far(temp.x);
    temp.y = JQUtil::Far(temp.y);
  }
  Write(temp);
}
