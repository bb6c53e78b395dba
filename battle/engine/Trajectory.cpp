#include "battle/engine/Trajectory.h"

namespace {
const engine::Vector3 kUp{0, 1, 0};
}

engine::Vector3 Trajectory::GetTrajectoryVelocity(const engine::Vector3& from,
                                                  const engine::Vector3& to, float arc) {
  const float d = engine::Vector3::Distance(from, to);
  return (to - from) + kUp * (4.0f * arc * d);
}

engine::Vector3 Trajectory::GetTrajectoryPoint(const engine::Vector3& from,
                                               const engine::Vector3& to, float arc, float t) {
  const float d = engine::Vector3::Distance(from, to);
  return from + (to - from) * t + kUp * (4.0f * arc * d * t * (1.0f - t));
}
