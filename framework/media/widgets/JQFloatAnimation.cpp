/*
 * Registers the animation of one amount with JQAnimator, first or again, and moves its range on
 * between repeats.
 */
#include "framework/media/widgets/JQFloatAnimation.h"

#include <utility>

#include "framework/media/widgets/JQAnimator.h"

void JQFloatAnimation::Start() {
  if (!subject) return;
  // A restart waits out the delay again.
  wait = m_wait;
  direction = 1.0f;
  timeElapsed = 0.0f;
  JQAnimator::AddAnimation(*this);
}

void JQFloatAnimation::Begin(engine::GameObject& target, ANIM_MODE mode, float begin,
                             float destination, Interpolator ease, float newDuration, float delay,
                             CompletionDelegate onStart, CompletionDelegate onComplete) {
  subject = &target;
  m_mode = mode;
  start = begin;
  delta = destination - begin;
  end = destination;
  interpolator = ease;
  SetTiming(newDuration, delay, std::move(onStart), std::move(onComplete));
  StartCommon();
  JQAnimator::AddAnimation(*this);
}

void JQFloatAnimation::LoopReset() {
  // With a delta of 4, 0 to 4 is followed by 4 to 8; otherwise the same range runs again.
  if (m_mode == ANIM_MODE::By && !restartOnRepeat) {
    start = end;
    end += delta;
  }
}
