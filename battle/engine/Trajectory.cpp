#include "battle/engine/Trajectory.h"

namespace {
const engine::Vector3 kUp{0, 1, 0};
}

engine::Vector3 Trajectory::GetTrajectoryVelocity(const engine::Vector3& from,
                                                  const engine::Vector3& to, float arc) {
  const float d = engine::Vector3::Distance(from, to);
  return (to - from) + kUp * (4.0f * arc * d);
}

// Thrown from `from` with the start velocity, falling back by the arc's own pull: at t = 1 the
// point is `to`, at t = 0.5 it stands arc x distance above the straight line.
engine::Vector3 Trajectory::GetTrajectoryPoint(const engine::Vector3& from,
                                               const engine::Vector3& to, float arc, float t) {
  const float d = engine::Vector3::Distance(from, to);
  return from + GetTrajectoryVelocity(from, to, arc) * t - kUp * (4.0f * arc * d * t * t);
}
