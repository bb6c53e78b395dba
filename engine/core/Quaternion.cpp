/*
 * Makes rotations from angles, axes and directions, and interpolates, measures and applies them.
 * Angles are degrees at the interface and halved radians inside, because a quaternion holds the
 * sine and cosine of half its angle. Slerp and RotateTowards both reduce to SlerpUnclamped, while
 * LookRotation falls back on FromToRotation, which uses AngleAxis for opposite directions. A zero
 * axis, a zero forward vector or a near-zero quaternion yields identity.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// fmod keeps the sign of its input, so -10 stays -10 and then becomes 350, while 370 becomes 10.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative value can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  float hx = x * Mathf::Deg2Rad * 0.5f;
  float hy = y * Mathf::Deg2Rad * 0.5f;
  float hz = z * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
  Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
  Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
  // eulerAngles() inverts exactly this order, so the two must change together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity;
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Vector3 Quaternion::eulerAngles() const {
  // Entries of the rotation matrix R = Ry * Rx * Rz: m12 = -sin(x), (m10, m11) = cos(x) (sin z, cos
  // z), (m02, m22) = cos(x) (sin y, cos y). atan2 keeps x exact near +-90 degrees, where asin would
  // not.
  float m12 = 2.0f * (y * z - w * x);
  float m10 = 2.0f * (x * y + w * z);
  float m11 = 1.0f - 2.0f * (x * x + z * z);
  float cosX = std::sqrt(m10 * m10 + m11 * m11);
  float ex = std::atan2(-m12, cosX);
  float ey, ez;
  // Below this, x is within about 0.006 degrees of straight up or down, and the atan2 arguments
  // for y and z are too close to 0 to give separate angles.
  if (cosX > 1e-4f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: z folds into y.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    // With x at 90 degrees only the difference y - z can be recovered: (90, 30, 20) comes back as
    // (90, 10, 0), the same rotation.
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
          WrapDegrees(ez * Mathf::Rad2Deg)};
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
  // v' = v + 2w(u x v) + 2(u x (u x v)), u the vector part.
  Vector3 u(q.x, q.y, q.z);
  // Holds 2(u x v), used in both remaining terms. q must have unit length for v to keep its
  // length.
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float m = std::sqrt(Dot(q, q));
  if (m < 1e-15f) return identity;
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from pushing
  // acos out of its domain.
  float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
  // The cut-off makes rotations less than about 0.16 degrees apart read as exactly 0, which
  // RotateTowards tests for.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float cosine = Dot(a, b);
  Quaternion end = b;
  if (cosine < 0.0f) {  // the short way round
    cosine = -cosine;
    end = {-b.x, -b.y, -b.z, -b.w};
  }
  float wa, wb;
  // For nearly equal rotations the sine approaches 0 and would spoil the division, so the weights
  // become linear; Normalize then restores unit length.
  if (cosine > 0.9995f) {
    wa = 1.0f - t;
    wb = t;
  } else {
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    wa = std::sin((1.0f - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  return Normalize(
      {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // Negating b when the dot product is negative takes the short way round, as in SlerpUnclamped.
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Normalize({a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                    a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap at 1 prevents overshooting. A
  // negative maxDegrees turns away from the target.
  return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0.0f)
    return FromToRotation(Vector3::forward, f);  // up parallel to forward
  Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix; convert it to a quaternion.
  float trace = r.x + u.y + f.z;
  Quaternion q;
  // The trace is 4w² - 1, so here w exceeds 0.5 and is large enough to divide by; otherwise the
  // largest diagonal entry selects x, y or z instead. An identity matrix has trace 3, giving s = 4
  // and w = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity;
  if (d < -0.999999f) {
    // Opposite directions have a zero cross product and so no unique axis. A perpendicular one
    // serves: right x a, or up x a when a lies along right.
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(t) and 1 + d is 1 + cos(t); their ratio is tan(t / 2), so
  // normalising gives the half-angle form without trigonometric calls.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

}  // namespace engine
