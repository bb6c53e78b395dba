/*
 * Supplies small by-value 2-D arithmetic, inline so that it can be used from any source file.
 * Lengths, distances and stepping build on sqrMagnitude() and magnitude(), and the compound
 * operators build on the binary ones. Very short vectors are treated as having no direction, so
 * normalizing yields zero instead of dividing by almost nothing.
 */
#pragma once
// engine::Vector2: a 2-D float vector. Equality is approximate, as the engine defines it: two
// vectors are equal when they lie closer than 1e-5 to each other.
#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  // Only declared here, because the type is incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Vector2 zero, one, up, down, left, right;

  // There is no range check: an index other than 0 gives y.
  float operator[](int i) const { return i == 0 ? x : y; }
  float& operator[](int i) { return i == 0 ? x : y; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A length of 1e-5 or less gives the zero vector, so callers cannot count on a unit result.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Returns the target itself once it is within reach, so repeated steps end on it without
  // overshooting. From (0, 0) toward (3, 4) with maxDelta 2, the distance is 5 and the result
  // (1.2, 1.6). The zero test guards the division when maxDelta is negative.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d(target.x - current.x, target.y - current.y);
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta};
  }
  // The unsigned angle between two vectors in degrees.
  static float Angle(Vector2 from, Vector2 to);

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }
  // Compares squared lengths, so the limit is about 1e-5 squared and no root is needed. The
  // relation is not transitive: 0 equals 0.8e-5 and that equals 1.6e-5, but 0 does not equal
  // 1.6e-5.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

inline float Vector2::Angle(Vector2 from, Vector2 to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  // A vector of almost no length has no direction, so the angle is reported as 0.
  if (denominator < 1e-15f) return 0.0f;
  float cosine = Dot(from, to) / denominator;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
  return std::acos(cosine) * 57.29578f;
}

}  // namespace engine
