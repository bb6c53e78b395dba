#pragma once
// engine::Ray: a half-line from an origin along a unit direction.
#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised; a zero direction stays zero (such a ray hits nothing).
  Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
