#pragma once
// engine::RaycastHit: where a ray met a collider.
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point;   // world position of the hit
  Vector3 normal;  // world-space unit normal of the surface that was hit, facing the ray
  float distance = 0.0f;
  Collider* collider = nullptr;

  Transform* transform() const;
};

}  // namespace engine
