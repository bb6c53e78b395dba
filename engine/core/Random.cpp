/*
 * Produces random numbers and points from one shared state of four words. InitState rewrites that
 * state, Next advances it, and the value, range and point functions draw through Next, so each
 * draw shifts what later callers get. A point may take several draws.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

uint32_t Random::state_[4] = {0x9e3779b9u, 0x243f6a88u, 0xb7e15162u, 0x6a09e667u};

void Random::InitState(uint32_t seed) {
  // Spread the seed over the state with splitmix32 steps; the state is never all zero.
  for (uint32_t& word : state_) {
    seed += 0x9e3779b9u;
    uint32_t z = seed;
    z = (z ^ (z >> 16)) * 0x85ebca6bu;
    z = (z ^ (z >> 13)) * 0xc2b2ae35u;
    word = z ^ (z >> 16);
  }
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::Next() {
  // xoshiro128**
  uint32_t result = state_[1] * 5;
  result = ((result << 7) | (result >> 25)) * 9;
  // Saved before state_[1] changes below, since a later xor needs the old value.
  uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = (state_[3] << 11) | (state_[3] >> 21);
  return result;
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 come out.
  return static_cast<float>(Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The 64-bit difference cannot overflow: bounds of -2147483648 and 2147483647 give a span of
  // 4294967295, which still fits uint32_t.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 p = insideUnitSphere();
    float m = p.magnitude();
    // A point too near the centre is redrawn, as a tiny or zero length gives no usable direction.
    if (m > 1e-4f) return p / m;
  }
}

}  // namespace engine
