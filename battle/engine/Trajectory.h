#pragma once
// Trajectory: the arc a projectile effect flies from one card to another. With d the distance of
// the two points, the point at step t (0 to 1) is p0 + (p1 - p0) t + up · 4 · arc · d · t (1 - t),
// and the start velocity is (p1 - p0) + up · 4 · arc · d. Presentation only: nothing of the
// battle's outcome reads it.
#include "engine/core/Vector3.h"

class Trajectory {
 public:
  static engine::Vector3 GetTrajectoryVelocity(const engine::Vector3& from,
                                               const engine::Vector3& to, float arc);
  static engine::Vector3 GetTrajectoryPoint(const engine::Vector3& from, const engine::Vector3& to,
                                            float arc, float t);
};
