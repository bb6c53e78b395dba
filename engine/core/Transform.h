#pragma once
// engine::Transform: position, rotation and scale of a scene object, local to its parent, and the
// object's place in the hierarchy (parent, child order). Every scene object has exactly one, as its
// first component. World values are computed from the parent chain and cached until a local value
// along the chain changes.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  const Vector3& localPosition() const { return localPosition_; }
  void set_localPosition(const Vector3& value);
  const Quaternion& localRotation() const { return localRotation_; }
  void set_localRotation(const Quaternion& value);
  const Vector3& localScale() const { return localScale_; }
  void set_localScale(const Vector3& value);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void set_localEulerAngles(const Vector3& value) { set_localRotation(Quaternion::Euler(value)); }

  Vector3 position() const;
  void set_position(const Vector3& value);
  Quaternion rotation() const;
  void set_rotation(const Quaternion& value);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_eulerAngles(const Vector3& value) { set_rotation(Quaternion::Euler(value)); }
  // The world scale as far as a scale can express it (exact without skew from rotated parents).
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }
  Vector3 forward() const { return rotation() * Vector3::forward; }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
  }
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
  }
  Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(const Vector3& v) const;

  // Moves along the object's own axes (Self) or the world axes (World).
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  // Euler angles in degrees, applied about the object's own axes (Self) or the world axes (World).
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);

  // Hierarchy. SetParent with worldPositionStays keeps the world position, rotation and scale;
  // without it the local values stay. A null parent makes the object a root of its scene. Parenting
  // under itself or its own descendant is refused with an error.
  Transform* parent() const;
  void set_parent(Transform* parent) { SetParent(parent, true); }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root() const;
  int childCount() const;
  // Null out of range.
  Transform* GetChild(int index) const;
  // A descendant by relative path of names ("Frame/Btn_Yes"); inactive ones included. Null if none.
  Transform* Find(std::string_view path) const;
  // True for the transform itself and for every descendant of parent.
  bool IsChildOf(const Transform& parent) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // A copy of the world values kept elsewhere (the render walk's) learns when they go stale: each
  // time this transform's world values turn stale, the listener gets the tag set here (0: none).
  // A stale transform tells nothing more until its world values are read again.
  using WorldListener = void (*)(uint32_t tag);
  static void SetWorldListener(WorldListener listener) { worldListener_ = listener; }
  uint32_t worldTag() const { return worldTag_; }
  void set_worldTag(uint32_t tag) { worldTag_ = tag; }

 private:
  friend class GameObject;
  friend class Scene;
  Transform() = default;

  // Marks this transform's world values, and those of every descendant, stale.
  void Invalidate();
  void UpdateWorld() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one;
  mutable Matrix4x4 world_;
  mutable Quaternion worldRotation_;
  mutable bool dirty_ = true;
  uint32_t worldTag_ = 0;
  static inline WorldListener worldListener_ = nullptr;
};

}  // namespace engine
