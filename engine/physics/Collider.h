#pragma once
// engine::Collider: the shape of a scene object for ray casts. Only enabled colliders on objects
// active in the hierarchy take part (they join the physics scene on enable and leave on disable).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider : public Behaviour {
  ENGINE_COMPONENT(Collider, Behaviour)

 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool value) { isTrigger_ = value; }

  // The world-space box around the shape.
  virtual Bounds bounds() const = 0;
  // The nearest hit of the ray within maxDistance, if any.
  virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

  // Order in which the collider joined the physics scene: breaks ties between equal distances.
  uint64_t joinOrder() const { return joinOrder_; }

 protected:
  Collider() = default;
  Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  bool isTrigger_ = false;
  uint64_t joinOrder_ = 0;
  int slot_ = -1;  // place in the physics scene's list, -1 when not in it
};

}  // namespace engine
