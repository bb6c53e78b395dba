#pragma once
// engine::Component: a part attached to a scene object, with the engine's life-cycle hooks.
//
// Hooks, in the order they can run (the frame's phase order is in engine/app/Engine.h):
//   Awake       once, when the component first is on an active object (at once from AddComponent)
//   OnEnable    each time it becomes enabled on an active object
//   Start       once, in the start phase of the first frame in which it is enabled
//   Update      every frame while enabled on an active object, after Start
//   LateUpdate  every frame, after all Updates and task resumptions
//   OnDisable   each time it stops being enabled or its object stops being active
//   OnDestroy   once, when its destruction takes effect (only if it was awake)
//   OnApplicationPause(bool), OnApplicationQuit   application events
//
// A hook that throws is logged as an exception and the frame goes on. The defaults of Start, Update
// and LateUpdate are private: when one runs, the engine learns that the class lacks that hook and
// never calls it again, so an override that called it would switch itself off. An override calls
// the base's only where an intermediate class defines its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ComponentType.h"
#include "engine/core/MessageArg.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Task;
class TaskHandle;

namespace detail {
// The tasks and timed invokes a component owns; kept by engine/tasks.
class TaskOwner {
 public:
  virtual ~TaskOwner() = default;
  virtual void StopTasks() = 0;       // the object was deactivated
  virtual void OwnerDestroyed() = 0;  // tasks and invokes end without running further
};
}  // namespace detail

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  // A component's name is its scene object's name.
  const std::string& name() const override;
  void set_name(std::string name) override;
  const ComponentType& type() const { return *type_; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  bool SendMessage(std::string_view method, const MessageArg& arg = {},
                   MessageOptions options = MessageOptions::DontRequireReceiver) const;

  // Frame-stepped tasks owned by this component (engine/tasks/Task.h). They end when the component
  // is destroyed or its object deactivated; disabling the component alone does not end them.
  // Starting is refused (warning, empty handle) while the object is inactive in the hierarchy. A
  // task runs up to its first wait when the task function is called, so a refused one has done
  // that much; starting by name checks first and runs nothing when refused.
  TaskHandle StartTask(Task task, std::string_view name = {});
  // Starts the task method registered under that name (ENGINE_METHODS).
  TaskHandle StartTask(std::string_view method, const MessageArg& arg = {});
  void StopTask(const TaskHandle& handle);
  // Stops every task started under that name.
  void StopTask(std::string_view name);
  void StopAllTasks();
  // Calls back after that many seconds of scaled game time (paused while the time scale is 0).
  // Pending calls end silently when the component is destroyed.
  void Invoke(float seconds, std::function<void()> callback);
  void CancelInvoke();
  bool IsInvoking() const;

  // The Ref fields the class declares: ENGINE_REFS (bound in every template) and
  // ENGINE_OPTIONAL_REFS (may stay empty). Cloning remaps both; the binding check reads the first.
  virtual void VisitRefs(RefVisitor&) {}
  virtual void VisitOptionalRefs(RefVisitor&) {}
  static void RegisterMethods(MethodTable&) {}

 protected:
  Component() = default;
  // A copy carries the settings of the class; the engine state (owner, hooks run) starts afresh.
  Component(const Component& other);
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): copies nothing
  Component& operator=(const Component&) { return *this; }

  virtual void Awake() {}
  virtual void OnEnable() {}

 private:
  // Overridable but not callable from a derived class (see the file comment). Declared in the
  // order of the hooks, like the rest.
  virtual void Start();
  virtual void Update();
  virtual void LateUpdate();

 protected:
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // An instance whose Update has nothing to do for now takes itself off the per-frame Update list
  // (false) and comes back (true) before it has work again; it keeps its place in the order.
  void SetUpdateWanted(bool wanted);

 private:
  friend class Scene;
  friend class GameObject;
  friend class Behaviour;
  friend void Destroy(Object* object);

  GameObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint64_t seq_ = 0;  // creation order
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool started_ = false;
  bool destroying_ = false;
  bool dead_ = false;
  bool updateOff_ = false;                  // SetUpdateWanted(false)
  uint8_t lists_ = 0;                       // per-frame lists that hold this component
  uint32_t slots_[2] = {kNoSlot, kNoSlot};  // its places in the update and late-update lists
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  std::unique_ptr<detail::TaskOwner> tasks_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
