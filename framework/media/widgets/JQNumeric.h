#pragma once
// JQNumeric: a 32-bit count-up that runs linearly from a begin value to an end value over a
// duration of scaled game time, polled once per frame by its owner (gold, reward and point
// counters). Steps are truncated toward zero, so the end value shows only when the time is up; a
// duration of 0 or less shows the end value once any start delay is over. JQNumericLong is the
// same for 64-bit values.
#include <cstdint>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

namespace jq_detail {

// Progress 0..1 of a count that has run for `progress` seconds of `duration`.
inline float CountProgress(float progress, float duration) {
  if (duration <= 0.0f) return progress >= 0.0f ? 1.0f : 0.0f;
  return engine::Mathf::Clamp01(progress / duration);
}

template <class T>
class IntegralCountUp {
 public:
  IntegralCountUp(T beginValue, T endValue, float seconds, float startDelay = 0.0f)
      : duration(seconds),
        startTime(engine::Time::time() + startDelay),
        begin(beginValue),
        end(endValue),
        value(beginValue),
        interValue(beginValue) {}

  // Advances to the current time; true once the end value is shown.
  bool Update() {
    progressTime = engine::Time::time() - startTime;
    float p = CountProgress(progressTime, duration);
    if (p >= 1.0f) {
      value = end;  // exactly, however large the difference
    } else {
      // The step in single precision, truncated toward zero, within the range of the count.
      float product = p * static_cast<float>(static_cast<double>(end) - static_cast<double>(begin));
      __int128 next = static_cast<__int128>(begin) + engine::Mathf::ToInt64(product);
      __int128 low = begin < end ? begin : end;
      __int128 high = begin < end ? end : begin;
      value = static_cast<T>(next < low ? low : (next > high ? high : next));
    }
    return value == end;
  }
  T Value() const { return value; }
  T ValueBegin() const { return begin; }
  T ValueEnd() const { return end; }
  float ProgressTime() const { return progressTime; }
  // The change since the previous call.
  T DeltaValue() {
    T delta = static_cast<T>(static_cast<__int128>(value) - interValue);
    interValue = value;
    return delta;
  }
  bool IsEnd() const { return value == end; }

 protected:
  float duration;
  float startTime;
  float progressTime = 0.0f;
  T begin;
  T end;
  T value;
  T interValue;
};

}  // namespace jq_detail

class JQNumeric : public jq_detail::IntegralCountUp<int32_t> {
 public:
  using IntegralCountUp::IntegralCountUp;
};
