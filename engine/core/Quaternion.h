#pragma once
// engine::Quaternion: a rotation. Euler angles are in degrees and apply in the engine's order:
// first around z, then around x, then around y (each about the fixed axes), so that Euler(x, y, z)
// == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward). eulerAngles() gives angles in
// [0, 360). Equality is approximate (dot product above 0.999999).
#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static const Quaternion identity;

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // The rotation that turns z toward forward and y toward up (up is re-orthogonalised).
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Normalize(const Quaternion& q);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  Vector3 eulerAngles() const;
  void set_eulerAngles(const Vector3& euler) { *this = Euler(euler); }
  Quaternion normalized() const { return Normalize(*this); }

  friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // The point rotated by the rotation.
  friend Vector3 operator*(const Quaternion& q, const Vector3& v);
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 0.999999f; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
