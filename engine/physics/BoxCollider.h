#pragma once
// engine::BoxCollider: a box in the object's local space (centre and size, scaled, rotated and
// moved by the transform). A size of 0 along an axis is a flat rectangle: widgets use boxes of
// depth 0, which rays along the view direction still hit.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)

 public:
  BoxCollider() = default;

  const Vector3& center() const { return center_; }
  void set_center(const Vector3& value) { center_ = value; }
  const Vector3& size() const { return size_; }
  void set_size(const Vector3& value) { size_ = value; }

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one;
};

}  // namespace engine
