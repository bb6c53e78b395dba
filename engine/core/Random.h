#pragma once
// engine::Random: the engine's shared random generator (effects, shakes). Unseeded it starts from a
// fixed seed; tests and the harness seed it. Not the game's KVL::Random, whose exact sequence is
// part of the battle rules.
#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // [0, 1], both ends possible.
  static float value();
  // [min, max], both ends possible (the order of the bounds does not matter).
  static float Range(float min, float max);
  // [min, max): the upper end is excluded; min when the range is empty.
  static int Range(int min, int max);
  // A uniformly distributed point inside the unit sphere or circle.
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();

 private:
  static uint32_t Next();
  static uint32_t state_[4];
};

}  // namespace engine
