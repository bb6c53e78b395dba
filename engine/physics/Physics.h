#pragma once
// engine::Physics: ray casts against the colliders of the running scene.
//
// Layer masks have one bit per layer (bit n for layer n). Hits at equal distances keep the order in
// which their colliders joined the physics scene, so results never depend on memory layout.
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  // The layer that ray casts leave out unless asked for it by mask.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // Whether trigger colliders are hit (on by default).
  static inline bool queriesHitTriggers = true;

  // The nearest hit within maxDistance on the layers of the mask.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
      int layerMask = kDefaultRaycastLayers);
  // The same into a reused vector (cleared first); returns the number of hits.
  static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& out,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);

  // The colliders taking part now, in no particular order.
  static const std::vector<Collider*>& colliders() { return colliders_; }

 private:
  friend class Collider;
  static void Join(Collider& collider);
  static void Leave(Collider& collider);
  static bool Candidate(const Collider& collider, int layerMask);

  static inline std::vector<Collider*> colliders_;
  static inline uint64_t nextJoin_ = 1;
};

}  // namespace engine
