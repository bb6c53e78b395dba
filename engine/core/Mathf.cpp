/*
 * Implements the saturating conversions and the interpolation helpers without any stored state;
 * SmoothDamp's velocity lives with the caller. The angle functions build on DeltaAngle, which in
 * turn relies on Repeat.
 */
#include "engine/core/Mathf.h"

#include <algorithm>

namespace engine {

int Mathf::ToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

int64_t Mathf::ToInt64(double value) {
  if (std::isnan(value)) return 0;
  // The largest int64_t has no exact double, so the test uses 2^63, the first value out of range.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

bool Mathf::Approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  // The tolerance grows with the operands, about 1e-6 near 1; the second term keeps it above zero
  // when both are close to 0.
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
}

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
  // For t = -1 and length = 3 the floor is -1, giving 2. The clamp catches rounding error at the
  // edges.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // For t = 4 and length = 3: 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: from 350 toward 10 it heads for 370.
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // The critically damped spring of Game Programming Gems 4 (ch. 1.10), with its exponential
  // approximated by a polynomial.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float goal = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits the distance covered by one step; an infinite maxSpeed leaves it unchanged.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the goal.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    // Leftover speed would carry the next step past the goal.
    velocity = 0.0f;
  }
  return output;
}

}  // namespace engine
