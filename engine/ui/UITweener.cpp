/*
 * Steps a factor by the frame's delta over the duration, wraps, turns or ends it by style, and
 * hands it to Sample, which shapes it for the subclass's OnUpdate. Restart returns to a forward
 * Once run with a linear curve and no finished callbacks, so those are set after Begin, not
 * before.
 */
#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/time/RealTime.h"
#include "engine/time/Time.h"

namespace {

float Bounce(float v) {
  if (v < 0.363636f) return 7.5685f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.909090f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  // The last arc ends at 1: for v = 1, 0.0454546 squared times 7.5625 is about 0.015625, and
  // 0.984375 makes up the rest.
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}

}  // namespace

float UITweener::amountPerDelta() const {
  // Update does not step by the 1000 that stands in for a duration of 0 or less; it moves the
  // factor by 2 then, which is past either end.
  float rate = duration > 0.0f ? 1.0f / duration : 1000.0f;
  return forward_ ? rate : -rate;
}

void UITweener::set_tweenFactor(float value) {
  factor_ = engine::Mathf::Clamp01(value);
}

void UITweener::Restart(float newDuration) {
  started_ = false;
  duration = newDuration;
  factor_ = 0.0f;
  forward_ = true;
  style = Style::Once;
  animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  onFinished.clear();
  set_enabled(true);
}

void UITweener::JumpIfInstant() {
  if (duration > 0.0f) return;
  Sample(1.0f, true);
  set_enabled(false);
}

void UITweener::Play(bool forward) {
  forward_ = forward;
  set_enabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = forward_ ? 0.0f : 1.0f;
  Sample(factor_, false);
}

void UITweener::Sample(float factor, bool isFinished) {
  constexpr float pi = engine::Mathf::PI;
  float v = engine::Mathf::Clamp01(factor);
  switch (method) {
    case Method::EaseIn:
      v = 1.0f - std::sin(0.5f * pi * (1.0f - v));
      if (steeperCurves) v *= v;
      break;
    case Method::EaseOut:
      v = std::sin(0.5f * pi * v);
      if (steeperCurves) v = 1.0f - (1.0f - v) * (1.0f - v);
      break;
    case Method::EaseInOut: {
      v = v - std::sin(2.0f * pi * v) / (2.0f * pi);
      if (steeperCurves) {
        // Steepens both halves around the middle: 0.25 becomes -0.5, then 0.5, then 0.75, and with
        // the sign put back 0.125.
        v = v * 2.0f - 1.0f;
        float sign = v < 0.0f ? -1.0f : 1.0f;
        v = 1.0f - std::abs(v);
        v = 1.0f - v * v;
        v = sign * v * 0.5f + 0.5f;
      }
      break;
    }
    case Method::BounceIn:
      v = 1.0f - Bounce(1.0f - v);
      break;
    case Method::BounceOut:
      v = Bounce(v);
      break;
    case Method::Linear:
      break;
  }
  if (useAnimationCurve) v = animationCurve.Evaluate(v);
  OnUpdate(v, isFinished);
}

void UITweener::OnFinishedStep() {
  // Saved and put back, so a callback that finishes another tween finds its own tween in current
  // again afterwards.
  UITweener* before = current;
  current = this;
  EventDelegate::Execute(onFinished);
  current = before;
}

void UITweener::Start() {
  Sample(factor_, false);
}

void UITweener::Update() {
  float delta = ignoreTimeScale ? engine::RealTime::deltaTime() : engine::Time::deltaTime();
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= delta;
    if (delayLeft_ > 0.0f) return;
    delta = -delayLeft_;  // the rest of the frame after the delay ran out
    delayLeft_ = 0.0f;
  }
  factor_ += duration > 0.0f ? amountPerDelta() * delta : (forward_ ? 1.0f : -1.0f) * 2.0f;
  // A factor that reaches an end exactly ends (or turns) there in the same frame.
  if (style == Style::Loop) {
    if (factor_ >= 1.0f || factor_ < 0.0f) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ >= 1.0f) {
      // 1.25 folds back to 0.75, and exactly 1 stays 1, so the peak is still sampled.
      factor_ = 1.0f - (factor_ - std::floor(factor_));
      forward_ = !forward_;
    } else if (factor_ <= 0.0f && !forward_) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      forward_ = !forward_;
    }
  }
  bool ended = forward_ ? factor_ >= 1.0f : factor_ <= 0.0f;
  if (style == Style::Once && (duration <= 0.0f || ended)) {
    factor_ = engine::Mathf::Clamp01(factor_);
    Sample(factor_, true);
    // Switched off before the callbacks run, so a callback that calls Play leaves the tween on.
    set_enabled(false);
    OnFinishedStep();
  } else {
    Sample(factor_, false);
  }
}
