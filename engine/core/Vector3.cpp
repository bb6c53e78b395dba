/*
 * Holds the longer Vector3 operations: limited steps, projection, angles and two kinds of
 * interpolation. Each one handles near-zero lengths or angles before it divides by them, or leaves
 * the work to Mathf.
 */
#include "engine/core/Vector3.h"

#include "engine/core/Mathf.h"

namespace engine {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = d.magnitude();
  // Snapping to the target prevents overshoot; the zero test keeps a negative maxDelta from
  // dividing by zero.
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  // Comparing squares avoids a root for vectors already short enough. (3, 4, 0) with limit 2 has
  // 25 > 4 and becomes (1.2, 1.6, 0).
  if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
  return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sqr = Dot(onNormal, onNormal);
  if (sqr < 1e-15f) return zero;
  // Dividing by the squared length lets onNormal have other lengths than 1: (2, 3, 0) on (0, 2, 0)
  // gives 6 / 4 = 1.5, hence (0, 3, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float lengthA = a.magnitude();
  float lengthB = b.magnitude();
  // Without a direction at one end there is no arc to follow, so the blend is linear.
  if (lengthA < 1e-5f || lengthB < 1e-5f) return LerpUnclamped(a, b, t);
  Vector3 from = a / lengthA;
  Vector3 to = b / lengthB;
  float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
  float angle = std::acos(cosine);
  float length = lengthA + (lengthB - lengthA) * t;
  Vector3 direction;
  // Near 0 and near PI the sine below approaches zero, so both cases avoid dividing by it.
  if (angle < 1e-5f) {
    direction = LerpUnclamped(from, to, t).normalized();
  } else if (angle > Mathf::PI - 1e-5f) {
    // Opposite directions: turn through any axis perpendicular to the start.
    Vector3 axis = Cross(from, Vector3::right);
    // A start along the x axis makes the first cross product vanish; up is then perpendicular to
    // it.
    if (axis.sqrMagnitude() < 1e-6f) axis = Cross(from, Vector3::up);
    axis.Normalize();
    Vector3 side = Cross(axis, from);
    float turned = angle * t;
    direction = from * std::cos(turned) + side * std::sin(turned);
  } else {
    float sine = std::sin(angle);
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5 both weights are about 0.707 and the length is 2,
    // giving about (1.41, 1.41, 0).
    direction = from * (std::sin((1.0f - t) * angle) / sine) + to * (std::sin(t * angle) / sine);
  }
  return direction * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
  // Axes are damped independently, each updating its own component of velocity, and each receives
  // the full maxSpeed.
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

}  // namespace engine
