#pragma once
// The easing formulas shared by FlitterMini's members and WQX_Easing. Every function maps a start,
// an end and a normalised time t to a value, in single precision; powers and sines are taken in
// double precision and rounded, as the engine's float helpers do. Only linear and spring clamp t.
#include <cmath>

namespace tween_detail {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 6.2831855f;

inline float Pow(float x, float y) {
  return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}
inline float Sin(float x) {
  return static_cast<float>(std::sin(static_cast<double>(x)));
}
inline float Cos(float x) {
  return static_cast<float>(std::cos(static_cast<double>(x)));
}
inline float Sqrt(float x) {
  return static_cast<float>(std::sqrt(static_cast<double>(x)));
}
inline float Clamp01(float t) {
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

inline float Linear(float start, float end, float t) {
  return start + (end - start) * Clamp01(t);
}

inline float InQuad(float start, float end, float t) {
  return (end - start) * t * t + start;
}
inline float OutQuad(float start, float end, float t) {
  return -(end - start) * t * (t - 2.0f) + start;
}
inline float InOutQuad(float start, float end, float t) {
  float d = end - start;
  t *= 2.0f;
  if (t < 1.0f) return d * 0.5f * t * t + start;
  t -= 1.0f;
  return -d * 0.5f * (t * (t - 2.0f) - 1.0f) + start;
}

inline float InCubic(float start, float end, float t) {
  return (end - start) * t * t * t + start;
}
inline float OutCubic(float start, float end, float t) {
  t -= 1.0f;
  return (end - start) * (t * t * t + 1.0f) + start;
}
inline float InOutCubic(float start, float end, float t) {
  float d = end - start;
  t *= 2.0f;
  if (t < 1.0f) return d * 0.5f * t * t * t + start;
  t -= 2.0f;
  return d * 0.5f * (t * t * t + 2.0f) + start;
}

inline float InQuart(float start, float end, float t) {
  return (end - start) * t * t * t * t + start;
}
inline float OutQuart(float start, float end, float t) {
  t -= 1.0f;
  return -(end - start) * (t * t * t * t - 1.0f) + start;
}
inline float InOutQuart(float start, float end, float t) {
  float d = end - start;
  t *= 2.0f;
  if (t < 1.0f) return d * 0.5f * t * t * t * t + start;
  t -= 2.0f;
  return -d * 0.5f * (t * t * t * t - 2.0f) + start;
}

inline float InQuint(float start, float end, float t) {
  return (end - start) * t * t * t * t * t + start;
}
inline float OutQuint(float start, float end, float t) {
  t -= 1.0f;
  return (end - start) * (t * t * t * t * t + 1.0f) + start;
}
inline float InOutQuint(float start, float end, float t) {
  float d = end - start;
  t *= 2.0f;
  if (t < 1.0f) return d * 0.5f * t * t * t * t * t + start;
  t -= 2.0f;
  return d * 0.5f * (t * t * t * t * t + 2.0f) + start;
}

inline float InSine(float start, float end, float t) {
  float d = end - start;
  return -d * Cos(t * (kPi * 0.5f)) + d + start;
}
inline float OutSine(float start, float end, float t) {
  return (end - start) * Sin(t * (kPi * 0.5f)) + start;
}
inline float InOutSine(float start, float end, float t) {
  return -(end - start) * 0.5f * (Cos(kPi * t) - 1.0f) + start;
}

// No end-point cases: t = 0 gives start + d / 1024 and t = 1 gives end - d / 1024.
inline float InExpo(float start, float end, float t) {
  return (end - start) * Pow(2.0f, 10.0f * (t - 1.0f)) + start;
}
inline float OutExpo(float start, float end, float t) {
  return (end - start) * (-Pow(2.0f, -10.0f * t) + 1.0f) + start;
}
inline float InOutExpo(float start, float end, float t) {
  float d = end - start;
  t *= 2.0f;
  if (t < 1.0f) return d * 0.5f * Pow(2.0f, 10.0f * (t - 1.0f)) + start;
  t -= 1.0f;
  return d * 0.5f * (-Pow(2.0f, -10.0f * t) + 2.0f) + start;
}

// Outside 0..1 the roots are of negative numbers: the result is not a number.
inline float InCirc(float start, float end, float t) {
  return -(end - start) * (Sqrt(1.0f - t * t) - 1.0f) + start;
}
inline float OutCirc(float start, float end, float t) {
  t -= 1.0f;
  return (end - start) * Sqrt(1.0f - t * t) + start;
}
inline float InOutCirc(float start, float end, float t) {
  float d = end - start;
  t *= 2.0f;
  if (t < 1.0f) return -d * 0.5f * (Sqrt(1.0f - t * t) - 1.0f) + start;
  t -= 2.0f;
  return d * 0.5f * (Sqrt(1.0f - t * t) + 1.0f) + start;
}

inline float InBack(float start, float end, float t) {
  return (end - start) * t * t * (2.70158f * t - 1.70158f) + start;
}
inline float OutBack(float start, float end, float t) {
  t -= 1.0f;
  return (end - start) * (t * t * (2.70158f * t + 1.70158f) + 1.0f) + start;
}
inline float InOutBack(float start, float end, float t) {
  float d = end - start;
  t *= 2.0f;
  if (t < 1.0f) return d * 0.5f * (t * t * (3.5949094f * t - 2.5949094f)) + start;
  t -= 2.0f;
  return d * 0.5f * (t * t * (3.5949094f * t + 2.5949094f) + 2.0f) + start;
}

// Period 0.3, shift 0.075, amplitude d; exact start and end at the ends.
inline float InElastic(float start, float end, float t) {
  float d = end - start;
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  t -= 1.0f;
  return -(d * Pow(2.0f, 10.0f * t) * Sin((t - 0.075f) * kTwoPi / 0.3f)) + start;
}
inline float OutElastic(float start, float end, float t) {
  float d = end - start;
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  return d * Pow(2.0f, -10.0f * t) * Sin((t - 0.075f) * kTwoPi / 0.3f) + d + start;
}
inline float InOutElastic(float start, float end, float t) {
  float d = end - start;
  if (t == 0.0f) return start;
  t *= 2.0f;
  if (t == 2.0f) return end;
  if (t < 1.0f) {
    t -= 1.0f;
    return -0.5f * (d * Pow(2.0f, 10.0f * t) * Sin((t - 0.075f) * kTwoPi / 0.3f)) + start;
  }
  t -= 1.0f;
  return d * Pow(2.0f, -10.0f * t) * Sin((t - 0.075f) * kTwoPi / 0.3f) * 0.5f + d + start;
}

// The two bounce shapes differ only in how their constants are written.
struct BounceConstants {
  float first, second;
  double third;
  float offset1, offset2, offset3;
};
// The single-precision quotients of the published form; the last threshold compares in double.
inline constexpr BounceConstants kBounceQuotients{1.0f / 2.75f, 2.0f / 2.75f,  2.5 / 2.75,
                                                  1.5f / 2.75f, 2.25f / 2.75f, 2.625f / 2.75f};
// The same written to six places.
inline constexpr BounceConstants kBounceSixPlaces{
    0.363636f, 0.727272f, static_cast<double>(0.90909f), 0.545454f, 0.818181f, 0.9545454f};

inline float OutBounce(const BounceConstants& k, float start, float end, float t) {
  float d = end - start;
  if (t < k.first) return d * (7.5625f * t * t) + start;
  if (t < k.second) {
    t -= k.offset1;
    return d * (7.5625f * t * t + 0.75f) + start;
  }
  if (static_cast<double>(t) < k.third) {
    t -= k.offset2;
    return d * (7.5625f * t * t + 0.9375f) + start;
  }
  t -= k.offset3;
  return d * (7.5625f * t * t + 0.984375f) + start;
}
inline float InBounce(float start, float end, float t) {
  float d = end - start;
  return d - OutBounce(kBounceQuotients, 0.0f, d, 1.0f - t) + start;
}
inline float InOutBounce(float start, float end, float t) {
  float d = end - start;
  if (t < 0.5f) return InBounce(0.0f, d, t * 2.0f) * 0.5f + start;
  return OutBounce(kBounceQuotients, 0.0f, d, t * 2.0f - 1.0f) * 0.5f + d * 0.5f + start;
}

inline float Spring(float start, float end, float t) {
  t = Clamp01(t);
  t = (Sin(t * kPi * (0.2f + 2.5f * t * t * t)) * Pow(1.0f - t, 2.2f) + t) *
      (1.0f + 1.2f * (1.0f - t));
  return start + (end - start) * t;
}

inline float Punch(float amplitude, float t) {
  if (t == 0.0f || t == 1.0f) return 0.0f;
  return amplitude * Pow(2.0f, -10.0f * t) * Sin(t * kTwoPi / 0.3f);
}

// Angles in degrees, the short way round; the result is not wrapped.
inline float Clerp(float start, float end, float t) {
  float d = end - start;
  if (d < -180.0f) return start + (360.0f + d) * t;
  if (d > 180.0f) return start - (360.0f - d) * t;
  return start + d * t;
}

}  // namespace tween_detail
