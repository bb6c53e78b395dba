#pragma once
// engine::Mathf: the float helpers game code relies on. Every float-to-int conversion in the client
// goes through ToInt / RoundToInt / FloorToInt / CeilToInt, which saturate instead of overflowing
// (a plain cast of NaN or of a value outside the int range is undefined behaviour in C++).
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;

  // Truncation toward zero, saturated to the int range; NaN gives 0.
  static int ToInt(double value);
  static int64_t ToInt64(double value);
  // Rounding to the nearest integer, halves to even, saturated like ToInt.
  static int RoundToInt(float value) { return ToInt(Round(value)); }
  static int FloorToInt(float value) { return ToInt(std::floor(value)); }
  static int CeilToInt(float value) { return ToInt(std::ceil(value)); }
  static float Round(float value) { return std::nearbyint(value); }

  static float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
  }
  static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
  static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b);

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
  static float InverseLerp(float a, float b, float value);
  static float MoveTowards(float current, float target, float maxDelta);

  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  // The shortest signed difference between two angles in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // One step of a critically damped spring toward target; velocity carries over between calls.
  // maxSpeed limits the speed (Infinity for none); deltaTime is the step's length in seconds.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float maxSpeed, float deltaTime);
};

}  // namespace engine
