#pragma once
// engine::Ray: a half-line from an origin along a direction, which is kept normalised.
#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward;

  constexpr Ray() = default;
  Ray(const Vector3& origin, const Vector3& direction)
      : origin(origin), direction(direction.normalized()) {}

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
