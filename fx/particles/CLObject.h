#pragma once
// CLObject: the base of every particle-engine component. The particle objects form a tree of their
// own over the scene tree (system → layers, anchors, emitters → child emitters and parameters);
// each object caches its system, its particle parent and its sorted children, and a cached link
// whose object was destroyed is looked up again.
//
// CLUtility holds the component look-ups that build these links; CLAnchor is a plain grouping node.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

class CLParticleSystem;

// Run-time state that a copy of a component does not take over: a copy starts with T's defaults.
template <class T>
struct CLFresh {
  T value{};
  CLFresh() = default;
  CLFresh(const CLFresh&) {}
  CLFresh& operator=(const CLFresh&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
};

class CLObject : public engine::Behaviour {
  ENGINE_COMPONENT(CLObject, engine::Behaviour)

  bool Muted = false;
  engine::Vector3 Scale;

  CLObject() = default;
  CLObject(const CLObject&) = default;

  engine::Transform& Transform() const { return transform(); }
  // The nearest particle object above (cached).
  virtual CLObject* Parent();
  virtual void set_Parent(CLObject* parent) { links_->parent = parent; }
  virtual CLParticleSystem* ParticleSystem();
  // The sorted child objects (cached on first use).
  const std::vector<engine::Ref<CLObject>>& Children();
  int Count() { return static_cast<int>(Children().size()); }
  CLObject* Item(int index);
  CLObject* Item(std::string_view name);
  // Position in the local space of the particle system's transform.
  engine::Vector3 Position();
  void set_Position(const engine::Vector3& local);

  // Tree order: layers first, then anchors, then the rest, each by name.
  virtual int CompareTo(const CLObject* other) const;
  // Moves this object under another particle object; refused (logged) for parameter rules.
  virtual bool SetParent(CLObject* parent);
  virtual void Reset() {}
  virtual void Purge();
  virtual void clReloadHierarchy();

  const std::string& ClassName() const { return type().name(); }
  // Whether this object is one of the classes or derives from one; false for none.
  template <class... Types>
  bool Matches() const {
    return ((dynamic_cast<const Types*>(this) != nullptr) || ...);
  }

 protected:
  void ForgetSystem() { links_->system = nullptr; }
  void ForgetChildren() { links_->children.reset(); }
  static bool Refuse(const CLObject& object, const CLObject* parent);

 private:
  struct Links {
    engine::Ref<CLParticleSystem> system;
    engine::Ref<CLObject> parent;
    std::optional<std::vector<engine::Ref<CLObject>>> children;
  };
  CLFresh<Links> links_;
};

class CLEmitter;

class CLAnchor : public CLObject {
  ENGINE_COMPONENT(CLAnchor, CLObject)

  // A new emitter, or a copy of `source`, under this anchor (none outside a system).
  CLEmitter* AddEmitter();
  CLEmitter* AddEmitter(CLEmitter* source);
};

class CLUtility {
 public:
  // Names in the order of a culture-aware comparison: letters compare without case first
  // (punctuation before digits before letters), a shorter prefix first, then lower case before
  // upper case at the first difference. Below 0, 0 or above 0.
  static int CompareNames(std::string_view a, std::string_view b);
  // The first T on the object or one of its ancestors.
  template <class T>
  static T* Get(engine::Transform* transform) {
    for (engine::Transform* at = transform; at != nullptr; at = at->parent()) {
      if (T* found = at->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  static T* GetParent(engine::Transform* transform) {
    return transform != nullptr ? Get<T>(transform->parent()) : nullptr;
  }
  // The T components of the direct children in child order; with smartSearch a child without a T
  // is searched the same way in its place; with onlyEnabled inactive children are skipped.
  template <class T>
  static void GetChildren(engine::Transform& transform, bool smartSearch, bool onlyEnabled,
                          std::vector<T*>& out) {
    for (int i = 0; i < transform.childCount(); ++i) {
      engine::Transform* child = transform.GetChild(i);
      if (onlyEnabled && !child->gameObject().activeSelf()) continue;
      if (T* found = child->gameObject().GetComponent<T>()) {
        out.push_back(found);
      } else if (smartSearch) {
        GetChildren<T>(*child, smartSearch, onlyEnabled, out);
      }
    }
  }
  template <class T>
  static std::vector<T*> GetChildren(engine::Transform& transform, bool smartSearch,
                                     bool onlyEnabled) {
    std::vector<T*> out;
    GetChildren<T>(transform, smartSearch, onlyEnabled, out);
    return out;
  }
  // The entries that are T, in order.
  template <class T>
  static std::vector<T*> GetAll(const std::vector<engine::Object*>& objects) {
    std::vector<T*> out;
    for (engine::Object* object : objects) {
      if (T* found = dynamic_cast<T*>(object)) out.push_back(found);
    }
    return out;
  }
  // Every loaded T, active or not, in the scene's order.
  template <class T>
  static std::vector<T*> GetAllFromScene() {
    return engine::FindObjectsOfType<T>(true);
  }
  // -1 or +1 with equal chance.
  static float RandomSign();
};
