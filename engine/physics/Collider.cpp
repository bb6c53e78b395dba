/*
 * Keeps dead pointers out of the physics scene's list: destruction leaves it too, which does
 * nothing after an earlier disable.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace engine {

Transform* RaycastHit::transform() const {
  return collider != nullptr ? &collider->transform() : nullptr;
}

Collider::~Collider() {
  Physics::Leave(*this);
}

void Collider::OnEnable() {
  Physics::Join(*this);
}

void Collider::OnDisable() {
  Physics::Leave(*this);
}

}  // namespace engine
