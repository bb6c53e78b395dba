/*
 * Stores a scene object's local values and derives its world values on demand. A setter writes a
 * local value and marks the subtree stale; the next world read climbs the parent chain, recomputes
 * what is stale and caches it. World setters first convert into the parent's space, so the local
 * values remain the source of truth. Parent links and child order belong to GameObject and Scene,
 * which the hierarchy methods query or ask to move the object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Relies on a clean transform having clean ancestors, which holds because UpdateWorld cleans the
// parent before the child. The listener gets this transform's tag before the tags of its
// descendants.
void Transform::Invalidate() {
  if (dirty_) return;  // a stale transform's descendants are stale already
  dirty_ = true;
  if (worldTag_ != 0 && worldListener_ != nullptr) worldListener_(worldTag_);
  GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i) self.GetChild(i).transform().Invalidate();
}

// Recurses upward through the parent's localToWorldMatrix(), so one read cleans the whole chain
// above. The caches are mutable to let const getters refresh them.
void Transform::UpdateWorld() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (const Transform* p = parent()) {
    world_ = p->localToWorldMatrix() * local;
    worldRotation_ = p->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::set_localPosition(const Vector3& value) {
  localPosition_ = value;
  Invalidate();
}

void Transform::set_localRotation(const Quaternion& value) {
  localRotation_ = value;
  Invalidate();
}

void Transform::set_localScale(const Vector3& value) {
  localScale_ = value;
  Invalidate();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}

Vector3 Transform::position() const {
  UpdateWorld();
  return {world_(0, 3), world_(1, 3), world_(2, 3)};
}

// Under a parent at (0, 5, 0) turned 90 degrees about y with scale 2, the world point (0, 0, 0) is
// stored as local (0, -2.5, 0).
void Transform::set_position(const Vector3& value) {
  const Transform* p = parent();
  localPosition_ = p != nullptr ? p->InverseTransformPoint(value) : value;
  Invalidate();
}

Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}

void Transform::set_rotation(const Quaternion& value) {
  const Transform* p = parent();
  // World rotation is parent * local, so multiplying by the parent's inverse on the left leaves
  // the local part.
  localRotation_ = p != nullptr ? Quaternion::Inverse(p->rotation()) * value : value;
  Invalidate();
}

Vector3 Transform::lossyScale() const {
  UpdateWorld();
  // Undoing the world rotation leaves the scale on the diagonal; skew from rotated, unevenly
  // scaled parents lands in the other cells and is dropped.
  Matrix4x4 unrotated = Matrix4x4::Rotate(Quaternion::Inverse(worldRotation_)) * world_;
  return {unrotated(0, 0), unrotated(1, 1), unrotated(2, 2)};
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  set_position(position);
  set_rotation(rotation);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return worldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
  if (relativeTo == Space::World) {
    set_position(position() + translation);
  } else {
    // Uses a direction, not a vector, so scale does not change the distance: (0, 0, 1) moves one
    // world unit even under a parent of scale 2.
    set_position(position() + TransformDirection(translation));
  }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    set_localRotation(localRotation_ * turn);
  } else {
    Quaternion world = rotation();
    // With world = parent * local, the new world rotation becomes parent * local * inverse(world)
    // * turn * world, which reduces to turn * world. The parent's rotation is therefore not needed
    // separately.
    set_localRotation(localRotation_ * Quaternion::Inverse(world) * turn * world);
  }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  if (relativeTo == Space::Self) {
    set_localRotation(localRotation_ * turn);
  } else {
    Quaternion world = rotation();
    set_localRotation(localRotation_ * Quaternion::Inverse(world) * turn * world);
  }
}

// ---- hierarchy ----

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p != nullptr ? &p->transform() : nullptr;
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform&>(*t);
}

int Transform::childCount() const {
  return gameObject().childCount();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &gameObject().GetChild(index).transform();
}

// Descends one name per pass. Empty segments are skipped, so "A//B" equals "A/B" and an empty path
// returns this transform. Among children of the same name the first in child order is taken, and
// later ones are not tried if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) continue;
    const Transform* next = nullptr;
    for (int i = 0; i < at->childCount(); ++i) {
      Transform* child = at->GetChild(i);
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

// Walks up from this transform, so the cost grows with depth, not with the number of descendants.
// SetParent uses it to keep the hierarchy free of cycles.
bool Transform::IsChildOf(const Transform& parent) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == &parent) return true;
  }
  return false;
}

int Transform::GetSiblingIndex() const {
  GameObject& self = gameObject();
  if (GameObject* p = self.parent()) {
    for (int i = 0; i < p->childCount(); ++i) {
      if (&p->GetChild(i) == &self) return i;
    }
  } else {
    Scene& scene = self.scene();
    for (int i = 0; i < scene.rootCount(); ++i) {
      if (&scene.GetRoot(i) == &self) return i;
    }
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& self = gameObject();
  Scene& scene = self.scene();
  GameObject* p = self.parent();
  int count = p != nullptr ? p->childCount() : scene.rootCount();
  // The count is taken while the object is still in the list, so count - 1 is the last slot once
  // it is put back: with three siblings, 99 becomes 2.
  index = std::clamp(index, 0, count - 1);
  auto owned = scene.TakeOut(self);
  scene.PutUnder(std::move(owned), p, index);
}

void Transform::SetAsLastSibling() {
  GameObject* p = gameObject().parent();
  SetSiblingIndex(p != nullptr ? p->childCount() - 1 : gameObject().scene().rootCount() - 1);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  GameObject* target = newParent != nullptr ? &newParent->gameObject() : nullptr;
  if (target == self.parent()) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Log::Error("An object cannot become a child of itself or of its own descendant.");
    return;
  }
  if (self.dead_ || (target != nullptr && target->dead_)) return;
  Scene& scene = self.scene();
  Scene::Busy busy(scene);

  // World values must be read before TakeOut, while the old parent chain still defines them.
  Vector3 worldPosition = worldPositionStays ? position() : Vector3();
  Quaternion worldRotation = worldPositionStays ? rotation() : Quaternion();
  Vector3 worldScale = worldPositionStays ? lossyScale() : Vector3();
  auto owned = scene.TakeOut(self);
  scene.PutUnder(std::move(owned), target);
  if (worldPositionStays) {
    if (newParent != nullptr) {
      // The fields are written directly instead of through the setters, so a single Invalidate
      // below covers all three.
      localPosition_ = newParent->InverseTransformPoint(worldPosition);
      localRotation_ = Quaternion::Inverse(newParent->rotation()) * worldRotation;
      Vector3 parentScale = newParent->lossyScale();
      for (int axis = 0; axis < 3; ++axis) {
        // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
        // parent's scale is 0 no local value could restore the world scale, so the old one stays.
        if (parentScale[axis] != 0.0f) localScale_[axis] = worldScale[axis] / parentScale[axis];
      }
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  dirty_ = false;  // force the walk: this transform may be clean while its new parent is not
  Invalidate();
  scene.Refresh(self);
}

}  // namespace engine
