/*
 * Component-wise arithmetic, length, dot product and interpolation on four floats. The operators
 * return new values; writing in place goes through the public fields or the mutable index
 * operator. Implicit conversions to and from Vector3 let both types mix in one expression, at the
 * cost of w.
 */
#pragma once
// engine::Vector4: a 4-D float vector (matrix columns, shader parameters). Equality is
// approximate: closer than 1e-5.
#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  // Widening sets w to 0 and the conversion below drops w, so (1, 2, 3, 4) comes back from a trip
  // through Vector3 as (1, 2, 3, 0).
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT
  constexpr operator Vector3() const { return {x, y, z}; }                  // NOLINT

  static const Vector4 zero, one;

  // An index other than 0, 1 or 2 gives w.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector4 normalized() const {
    float m = magnitude();
    // Lengths up to 1e-5 give the zero vector instead of dividing by almost nothing; (0, 0, 3, 4)
    // has length 5 and gives (0, 0, 0.6, 0.8).
    return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
  }

  static float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
  }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return a * d; }
  friend constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
  }
  friend bool operator==(const Vector4& a, const Vector4& b) {
    // The limit is 1e-5 squared, which spares the square root. Closeness does not chain: a == b
    // and b == c can hold while a == c does not.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
  }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace engine
