#pragma once
// engine::Scene: the running scene. It owns the root objects, keeps the per-frame lists (start,
// update, late update) and the destroy queue, and runs one phase when the frame loop asks
// (engine/app/Engine.h holds the phase order). One scene is active at a time: the most recently
// made one that still exists.
//
// Destroy is deferred to FlushDestroyed while the scene is playing or a hook is running, and takes
// effect at once otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Component;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The active scene; a fatal error when there is none.
  static Scene& Active();
  static Scene* TryActive() { return active_; }

  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject& GetRoot(int index) const { return *roots_[index]; }

  bool playing() const { return playing_; }
  void set_playing(bool playing) { playing_ = playing; }

  // Frame phases.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // What loading another scene does to this one: every root not kept across loads is destroyed.
  void UnloadObjects();
  // Destroys every object now, with OnDisable and OnDestroy.
  void DestroyAllNow();

  // Counts every change of any object's parent (in every scene), so that a per-frame watch of
  // parents can skip its walk while nothing has moved.
  static uint64_t parentingGeneration() { return parentingGeneration_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend void Destroy(Object* object);

  // A per-frame list of components that share one hook, in (execution order, creation order).
  // Additions wait in `pending` until the list's next run. A component that stops being live has
  // its slot in `items` cleared at once, so a run only skips empty slots; compaction comes later.
  struct HookList {
    HookList(uint8_t bit, ComponentType::Hook hook, int slot) : bit(bit), hook(hook), slot(slot) {}
    uint8_t bit;
    ComponentType::Hook hook;
    int slot;  // index into Component::slots_, -1 for the start list
    std::vector<Component*> items;
    std::vector<Component*> pending;
    std::vector<Component*> scratch;
    bool dirty = false;
  };

  // Held by every operation that can run hooks. Destroy requests made meanwhile wait; when the
  // outermost operation ends outside play, they take effect.
  struct Busy {
    explicit Busy(Scene& scene) : scene(scene) { ++scene.busy_; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    Scene& scene;
  };

  // Calls one hook; an exception is logged and goes no further.
  template <class Call>
  void CallHook(Component& component, const char* hookName, Call&& call);
  static void ReportHookException(Component& component, const char* hookName);
  void SendToAll(GameObject& object, bool pause, bool paused);

  static inline uint64_t parentingGeneration_ = 0;

  GameObject& NewObject(std::string name, Transform* parent);
  std::unique_ptr<GameObject> TakeOut(GameObject& object);
  void PutUnder(std::unique_ptr<GameObject> object, GameObject* parent, int index = -1);

  // Activation.
  void Refresh(GameObject& object);  // recomputes activeInHierarchy and runs the hooks it implies
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void Wake(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void JoinFrameLists(Component& component);

  void Add(HookList& list, Component& component);
  void Leave(HookList& list, Component& component);
  static void Renumber(HookList& list);
  void MergePending(HookList& list);
  void Compact(HookList& list);
  template <class Call>
  void Run(HookList& list, const char* hookName, Call&& call);

  // Destruction.
  void RequestDestroy(GameObject& object);
  void RequestDestroy(Component& component);
  bool Deferring() const { return playing_ || busy_ > 0 || flushing_; }
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RunDestroyHooks(GameObject& object);
  void EndComponent(Component& component);

  static Scene* active_;
  Scene* previous_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  HookList start_{1, ComponentType::kStart, -1};
  HookList update_{2, ComponentType::kUpdate, 0};
  HookList late_{4, ComponentType::kLateUpdate, 1};

  std::vector<Object*> destroyQueue_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  uint64_t nextSeq_ = 1;
  int busy_ = 0;
  bool playing_ = false;
  bool flushing_ = false;
};

template <class Call>
void Scene::CallHook(Component& component, const char* hookName, Call&& call) {
  try {
    call(component);
  } catch (...) {
    ReportHookException(component, hookName);
  }
}

// Scene-wide look-up by type, over objects active in the hierarchy unless includeInactive.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Scene& scene = Scene::Active();
  for (int i = 0; i < scene.rootCount(); ++i) {
    if (T* found = scene.GetRoot(i).GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  Scene& scene = Scene::Active();
  std::vector<T*> all, part;
  for (int i = 0; i < scene.rootCount(); ++i) {
    scene.GetRoot(i).GetComponentsInChildren<T>(part, includeInactive);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

}  // namespace engine
