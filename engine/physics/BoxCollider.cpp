#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider::bounds() const {
  const Matrix4x4& m = transform().localToWorldMatrix();
  Vector3 half = size_ * 0.5f;
  Bounds box(m.MultiplyPoint3x4(center_), Vector3::zero);
  for (int i = 0; i < 8; ++i) {
    Vector3 corner(center_.x + ((i & 1) ? half.x : -half.x),
                   center_.y + ((i & 2) ? half.y : -half.y),
                   center_.z + ((i & 4) ? half.z : -half.z));
    box.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return box;
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (ray.direction.sqrMagnitude() == 0.0f) return false;
  const Matrix4x4& toWorld = transform().localToWorldMatrix();
  if (toWorld.determinant() == 0.0f) return false;  // squashed flat along some axis: no surface
  Matrix4x4 toLocal = toWorld.inverse();
  Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
  Vector3 direction = toLocal.MultiplyVector(ray.direction);

  // Slab test in local space; t is in units of the local direction, which maps to world distance
  // through the world-space point, so distances are measured there.
  Vector3 lo = center_ - size_ * 0.5f;
  Vector3 hi = center_ + size_ * 0.5f;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    float o = origin[axis], d = direction[axis];
    float a = std::fmin(lo[axis], hi[axis]), b = std::fmax(lo[axis], hi[axis]);
    if (d == 0.0f) {
      if (o < a || o > b) return false;
      continue;
    }
    float t1 = (a - o) / d, t2 = (b - o) / d;
    float sign = -1.0f;  // entering through the low face: its normal points down the axis
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1.0f;
    }
    if (t1 > enter) {
      enter = t1;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::fmin(exit, t2);
    if (enter > exit) return false;
  }
  if (exit < 0.0f) return false;
  Vector3 localNormal;
  float t = enter;
  if (t < 0.0f || enterAxis < 0) {
    // The ray starts inside the box: it hits where it starts, facing back along the ray.
    t = 0.0f;
    enterAxis = -1;
  } else {
    localNormal[enterAxis] = enterSign;
  }
  Vector3 point = toWorld.MultiplyPoint3x4(origin + direction * t);
  float distance = Vector3::Distance(ray.origin, point);
  if (distance > maxDistance) return false;
  hit.point = point;
  hit.distance = distance;
  if (enterAxis < 0) {
    hit.normal = -ray.direction;
  } else {
    // Normals map with the inverse transpose of the local-to-world matrix.
    Vector3 n(toLocal(0, 0) * localNormal.x + toLocal(1, 0) * localNormal.y +
                  toLocal(2, 0) * localNormal.z,
              toLocal(0, 1) * localNormal.x + toLocal(1, 1) * localNormal.y +
                  toLocal(2, 1) * localNormal.z,
              toLocal(0, 2) * localNormal.x + toLocal(1, 2) * localNormal.y +
                  toLocal(2, 2) * localNormal.z);
    hit.normal = n.normalized();
  }
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

}  // namespace engine
