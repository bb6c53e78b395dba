#pragma once
// engine::GameObject: a named scene object with a transform, components and children. Its scene
// owns it (roots) or its parent does; game code keeps Ref<GameObject>, never an owning pointer.
//
// Activity: activeSelf is the object's own flag; activeInHierarchy also needs every ancestor
// active. Becoming active in the hierarchy wakes components (Awake, then OnEnable if enabled);
// becoming inactive runs OnDisable and ends the tasks of the object's components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  // A new active object in the active scene, a root or under parent (with identity local values).
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject& GetChild(int index) const { return *children_[index]; }

  int layer() const { return layer_; }
  // Layers are 0 to 31; other values are refused with an error.
  void set_layer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // Keeps a root object alive when another scene is loaded (Scene::UnloadObjects).
  void DontDestroyOnLoad();
  bool keptAcrossLoads() const { return kept_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() const;
  // A copy of another component's settings (its class's copy constructor) on this object, woken
  // like an added one. Null, with an error, for a transform or a class that cannot be copied.
  Component* AddComponentCopy(const Component& source);
  int componentCount() const { return static_cast<int>(components_.size()); }
  // Changes whenever a component is added or taken off, for caches of what an object holds.
  uint32_t componentsVersion() const { return componentsVersion_; }
  Component& GetComponentAt(int index) const { return *components_[index]; }

  // Calls the named method (registered with ENGINE_METHODS) on every component of this object that
  // has it, passing the argument. Nothing is sent to an object inactive in the hierarchy. Returns
  // whether a receiver was found; with RequireReceiver a missing one is logged as an error.
  bool SendMessage(std::string_view method, const MessageArg& arg = {},
                   MessageOptions options = MessageOptions::DontRequireReceiver);
  // The same on this object and every active descendant, depth first.
  void BroadcastMessage(std::string_view method, const MessageArg& arg = {},
                        MessageOptions options = MessageOptions::DontRequireReceiver);

  // The first active object with that name, or the object at a path from a root ("Root/Child").
  static GameObject* Find(std::string_view nameOrPath);

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(Scene& scene, std::string name);

  void Attach(std::unique_ptr<Component> component, const ComponentType& type);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Scene* scene_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t componentsVersion_ = 0;
  std::vector<std::unique_ptr<GameObject>> children_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool kept_ = false;
  bool destroying_ = false;
  bool dead_ = false;
};

// ---- templates ----

template <class T>
const ComponentType& ComponentType::Of() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  static const ComponentType* type = [] {
    auto* t = new ComponentType;  // one per class, for the life of the program
    t->name_ = detail::TypeName<T>();
    if constexpr (requires { T::kExecutionOrder; }) t->executionOrder_ = T::kExecutionOrder;
    if constexpr (std::is_copy_constructible_v<T>) {
      t->clone_ = [](const Component& source) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(source));
      };
    }
    T::RegisterMethods(t->methods_);
    return t;
  }();
  return *type;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& result = *component;
  Attach(std::move(component), ComponentType::Of<T>());
  return result;
}

namespace detail {
// A Component pointer to a T by static_cast when Component is a plain (non-virtual, unambiguous)
// base of T; any other T (an interface beside Component) is found by dynamic_cast alone.
template <class T>
concept StaticFromComponent = requires(Component* c) {
  static_cast<T*>(c);
};
}  // namespace detail

// A component as a T, or none: a dynamic_cast whose answer is kept per component class, so a
// look-up pays no cast (and no type-name compare) for classes it has met before.
template <class T>
T* AsComponent(Component* component) {
  if constexpr (detail::StaticFromComponent<T>) {
    const ComponentType& type = component->type();
    switch (type.KnownIsA(&detail::TypeKey<T>)) {
      case 0:
        return nullptr;
      case 1:
        return static_cast<T*>(component);
      default: {
        T* typed = dynamic_cast<T*>(component);
        type.RememberIsA(&detail::TypeKey<T>, typed != nullptr);
        return typed;
      }
    }
  } else {
    return dynamic_cast<T*>(component);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (component->dead_) continue;
    if (T* typed = AsComponent<T>(component.get())) return typed;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  out.clear();
  for (const auto& component : components_) {
    if (component->dead_) continue;
    if (T* typed = AsComponent<T>(component.get())) out.push_back(typed);
  }
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& component : components_) {
    if (component->dead_) continue;
    if (T* typed = AsComponent<T>(component.get())) {
      out.push_back(typed);
      if (firstOnly) return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  CollectInChildren(out, includeInactive, false);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* object = this; object != nullptr; object = object->parent_) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
