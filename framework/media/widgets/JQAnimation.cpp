/*
 * Keeps the clock of one animation and decides each frame whether a pass goes on, repeats or ends.
 * A starter fills the fields, with FromElement and SetTiming among others, StartCommon resets the
 * run state, and Step is then called until it returns false. Step moves timeElapsed and calls
 * DoAnim; Ease turns that time into a value. An animation that runs out goes through _end to
 * _stop, which reports to completedDelegate.
 */
#include "framework/media/widgets/JQAnimation.h"

#include <cmath>

#include "engine/core/Vector3.h"
#include "framework/media/tween/EasingFormulas.h"
#include "framework/media/widgets/AnimParams.h"
#include "framework/media/widgets/JQAnimator.h"
#include "framework/media/widgets/JQEasing.h"
#include "framework/media/widgets/JQTransition.h"

void JQAnimation::StartInitial() {
  m_isStartInitial = true;
}

bool JQAnimation::Step(float dt) {
  if (m_paused) return true;
  if (m_transition != nullptr && m_transition->useSequentialAnimation &&
      m_transition->sequentialCurrentIndex != m_seqIndex && !m_seqStart) {
    return true;  // not this element's turn yet
  }
  // Stays set until _stop, so an element that has begun runs on when the transition's index moves
  // past it.
  m_seqStart = true;

  if (wait > 0.0f) {
    wait -= dt;
    // A delay that runs out exactly at a frame's end is over too, so that its start report and
    // WaitDone are not lost.
    if (wait > 0.0f) return true;
    if (startDelegate) startDelegate(*this);
    WaitDone();
    // The frame that ends a delay plays nothing: with 0.25 s frames a delay of 0.5 s takes two
    // frames, and the first step of the pass comes in the third.
    return true;
  }
  if (!m_isStartInitial) StartInitial();

  timeElapsed += direction * dt;
  bool passOver =
      (direction > 0.0f && timeElapsed >= interval) || (direction < 0.0f && timeElapsed < 0.0f);
  if (!passOver) {
    DoAnim();
    return true;
  }
  if (duration >= 0.0f) {
    _end();
    return false;
  }

  // A loop: count the pass, then turn round or start the next one.
  if (repeatCount >= 1) {
    // m_repeatCount holds the passes still to follow. With repeatCount 2 it starts at 1, drops to
    // 0 after the first pass and ends the loop after the second.
    if (m_repeatCount <= 0) {
      _end();
      return false;
    }
    --m_repeatCount;
  }
  if (pingPong) {
    if (timeElapsed >= interval) {
      // The time is not clamped: with interval 1 and 0.25 s frames it turns back at 1.0, and
      // forward again only at -0.25.
      direction = -1.0f;
    } else {
      if (repeatDelay > 0.0f) {
        wait = repeatDelay;
      } else if (startDelegate) {
        startDelegate(*this);
      }
      direction = 1.0f;
    }
    DoAnim();
    return true;
  }
  if (repeatDelay > 0.0f) {
    wait = repeatDelay;
  } else if (startDelegate) {
    startDelegate(*this);
  }
  LoopReset();
  if (restartOnRepeat) {
    // Keeps the overshoot: with interval 1, a time of 1.1 shows 0.1 in this frame. The other
    // branch shows 1.1 first and carries 0.1 into the next frame.
    timeElapsed -= interval;
    DoAnim();
  } else {
    DoAnim();
    timeElapsed -= interval;
  }
  return true;
}

void JQAnimation::Stop() {
  JQAnimator::StopAnimation(*this, false);
}

void JQAnimation::End() {
  JQAnimator::StopAnimation(*this, true);
}

void JQAnimation::_end() {
  _stop();
}

void JQAnimation::_stop() {
  m_isStartInitial = false;
  m_seqStart = false;
  // The pool keeps fields, so a count left here would pass to a later starter that does not set
  // it.
  repeatCount = 0;
  m_repeatCount = 0;
  running = false;
  m_paused = false;
  if (completedDelegate) completedDelegate(*this);
}

void JQAnimation::StartCommon() {
  // m_wait keeps the configured delay; wait is the countdown, which Step also uses for
  // repeatDelay.
  wait = m_wait;
  if (m_wait == 0.0f && startDelegate) startDelegate(*this);
  m_paused = false;
  interval = std::fabs(duration);
  direction = 1.0f;
  timeElapsed = 0.0f;
  m_repeatCount = repeatCount - 1;
}

void JQAnimation::set_Paused(bool paused) {
  if (running) m_paused = paused;
}

void JQAnimation::SetSequentialAnim(JQTransition* transition, int index) {
  m_transition = transition;
  m_seqIndex = index;
}

void JQAnimation::SetTiming(float newDuration, float delay, CompletionDelegate onStart,
                            CompletionDelegate onComplete) {
  duration = newDuration;
  m_wait = delay;
  startDelegate = std::move(onStart);
  completedDelegate = std::move(onComplete);
}

JQAnimation::CompletionDelegate JQAnimation::FromElement(const AnimParams& params) {
  pingPong = params.pingPong;
  restartOnRepeat = params.restartOnRepeat;
  repeatDelay = params.repeatDelay;
  repeatCount = params.repeatCount;
  return ReportTo(params);
}

JQAnimation::CompletionDelegate JQAnimation::ReportTo(const AnimParams& params) {
  JQTransition* transition = params.m_transition;
  if (transition == nullptr) return nullptr;
  // Holds a bare pointer, so the transition must outlive the run or stop it first.
  return [transition](JQAnimation& anim) { transition->OnAnimEnd(anim); };
}

float JQAnimation::Ease(float from, float delta) const {
  if (interval > 0.0f)
    return (interpolator != nullptr ? interpolator : JQEasing::Linear)(timeElapsed, from, delta,
                                                                       interval);
  return timeElapsed > 0.0f ? from + delta : from;
}

JQAnimation::Interpolator JQAnimation::GetInterpolator(EASING_TYPE easing) {
  int number = static_cast<int>(easing);
  if (number < 0 || number >= JQEasing::kCount) return JQEasing::Linear;
  return JQEasing::kByNumber[number];
}

float JQAnimation::punch(float amplitude, float value) {
  return tween_detail::Punch(amplitude, value);
}

engine::Vector3 JQAnimation::punch(const engine::Vector3& amplitude, float value) {
  // At value 1 the formula would leave about 0.0008 of the amplitude, so the ends are set to rest
  // exactly.
  if (value == 0.0f || value == 1.0f) return {0.0f, 0.0f, 0.0f};
  const float decay = tween_detail::Pow(2.0f, -10.0f * value);
  const float swing = tween_detail::Sin(value * tween_detail::kTwoPi / 0.3f);
  // In Punch's order, (amplitude x decay) x swing, so that each component is what it gives.
  return {amplitude.x * decay * swing, amplitude.y * decay * swing, amplitude.z * decay * swing};
}
