#pragma once
// engine::Instantiate: a deep copy of a scene object with its children and all their components.
//
// Each component is copied with its class's copy constructor, then every declared Ref (ENGINE_REFS,
// ENGINE_OPTIONAL_REFS, including those inside event bindings) that points into the original tree
// is pointed at its counterpart in the copy; Refs to anything outside the tree stay as they are. A
// Ref to a component of the tree that could not be copied is cleared. The copy wakes (Awake, then
// OnEnable) before Instantiate returns when it is active in its new place.
//
// Placement: without a parent the copy is a root at the original's world position and rotation;
// under a parent it keeps the original's local values, or its world values with
// worldPositionStays. Names are kept as they are (no suffix), so paths into copies stay stable.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {
// Copies the tree and returns the counterpart of `want` (an object of the original tree).
Object* InstantiateTree(const GameObject& original, Transform* parent, bool worldPositionStays,
                        const Object* want);
}  // namespace detail

inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool worldPositionStays = false) {
  return *static_cast<GameObject*>(
      detail::InstantiateTree(original, parent, worldPositionStays, &original));
}

// Copies the component's whole object and returns the copy's counterpart of the component (null
// when its class cannot be copied).
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& component,
                                                        Transform* parent = nullptr,
                                                        bool worldPositionStays = false) {
  Object* copy =
      detail::InstantiateTree(component.gameObject(), parent, worldPositionStays, &component);
  return static_cast<T*>(copy);
}

}  // namespace engine
