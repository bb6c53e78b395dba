/*
 * Supplies the 3-D arithmetic that positions, scales and directions are computed with. Short
 * operations are inline here, while those with more cases are defined in the source file. Values
 * convert implicitly to and from Vector2, so 2-D and 3-D code can exchange them without casts.
 * Like Vector2, it normalizes very short vectors to zero and compares with a tolerance.
 */
#pragma once
// engine::Vector3: a 3-D float vector in the engine's left-handed frame (x right, y up, z forward).
// Equality is approximate, as the engine defines it: closer than 1e-5.
#include <cmath>

#include "engine/core/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // z defaults to 0, so {x, y} also builds a vector in the z = 0 plane.
  constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit, as in the engine
  // Drops z silently: a Vector3 passed where a Vector2 is expected is measured or compared in x
  // and y alone, and converting back gives z = 0.
  constexpr operator Vector2() const { return {x, y}; }      // NOLINT

  // Declared here and defined after the struct, since a constexpr object needs the complete type.
  static const Vector3 zero, one, up, down, left, right, forward, back;

  // There is no range check: an index other than 0 or 1 gives z. Loops over the axes, such as the
  // scale step in Transform::SetParent, run from 0 to 2.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // The threshold keeps tiny lengths from blowing rounding noise up into a direction; at 1e-5 or
  // below the result is zero, not a unit vector.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: right x up is (0, 0, 1), which is forward, while up
  // x right is back. The result is zero for parallel inputs, which Slerp tests for when it picks
  // an axis.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Works per axis, so the result may equal neither input: (1, 5, 0) and (2, 3, 0) give (1, 3, 0).
  // When one component is NaN, fmin returns the other.
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  // t may lie outside 0..1 and then extrapolates: from 0 to 10 on an axis, t = 1.5 gives 15.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // The unsigned angle between two vectors in degrees.
  static float Angle(const Vector3& from, const Vector3& to);
  // Spherical interpolation of vectors: the direction turns from a toward b while the length goes
  // linearly from |a| to |b|; t is clamped to 0..1.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  // Per-axis critically damped spring (see Mathf::SmoothDamp).
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime);

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
  }
  friend constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
  }
  // The divisor is not checked; zero yields infinities or NaN, so callers such as MoveTowards test
  // the length first.
  friend constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
  }
  Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
  Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
  Vector3& operator*=(float d) { return *this = *this * d; }
  Vector3& operator/=(float d) { return *this = *this / d; }
  // Tests the squared distance against roughly 1e-5 squared, strictly below. Since near-equality
  // does not carry over from pair to pair, it does not suit hashing or use as an exact key. A NaN
  // component makes the result false, even against itself.
  friend bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
  }
};

// inline lets each source file that includes this header share one definition, and constexpr makes
// the values ready before dynamic initialisation runs.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

}  // namespace engine
