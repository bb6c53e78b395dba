/*
 * Runs the life cycle of scene objects: activation, per-frame hooks and destruction. Refresh
 * compares an object's wanted state with its cached one and walks the subtree; Enable queues a
 * component for Start or, once started, for the update lists, which Run and RunStart walk.
 * Destruction goes through destroyQueue_, and FlushDestroyed runs the hooks, takes dead items out
 * of the tree and lists, then frees them. Hooks may change the tree, so walks go by index or over
 * a copied list and test the flags again. Busy makes Destroy requests wait while such a walk runs.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

Scene* Scene::active_ = nullptr;

namespace {

// Lower execution order first, then lower sequence number: order -10 with sequence 9 comes before
// order 0 with sequence 2. Sorting and merging must share this rule, since the merge needs both
// halves already in it.
bool RunsBefore(const Component* a, const Component* b, uint64_t seqA, uint64_t seqB) {
  int orderA = a->type().executionOrder();
  int orderB = b->type().executionOrder();
  return orderA != orderB ? orderA < orderB : seqA < seqB;
}

}  // namespace

// The count drops first, so a nested Busy does nothing further and the outermost one flushes.
// During play the queue is left for whoever calls FlushDestroyed.
Scene::Busy::~Busy() {
  if (--scene.busy_ == 0 && !scene.playing_ && !scene.flushing_ && !scene.destroyQueue_.empty()) {
    scene.FlushDestroyed();
  }
}

Scene::Scene() : previous_(active_) {
  active_ = this;
}

Scene::~Scene() {
  // Runs before active_ changes, so hooks that ask for the active scene still get one.
  DestroyAllNow();
  if (active_ == this) active_ = previous_;
}

Scene& Scene::Active() {
  if (active_ == nullptr) {
    std::fprintf(stderr,
                 "engine: no active scene (make an engine::Engine or engine::Scene first)\n");
    std::abort();
  }
  return *active_;
}

// ---- hooks ----

void Scene::ReportHookException(Component& component, const char* hookName) {
  std::string where = component.type().name() + "." + hookName;
  try {
    // Rethrows the exception being handled to find its type, so this must be called from inside a
    // catch block; elsewhere it would end the program.
    throw;
  } catch (const std::exception& e) {
    Log::Exception(e.what(), where);
  } catch (...) {
    Log::Exception("unknown exception", where);
  }
}

template <class Call>
void Scene::Run(HookList& list, const char* hookName, Call&& call) {
  Busy busy(*this);
  // Components added since the last run join here, before the count is taken; one added by a hook
  // below waits for the next run.
  MergePending(list);
  // Additions made by the hooks wait in `pending` and removals only clear slots, so `items` stays
  // put during the walk.
  const size_t count = list.items.size();
  Component* const* items = list.items.data();
  for (size_t i = 0; i < count; ++i) {
    Component* component = items[i];
    if (component == nullptr) continue;
    try {
      call(*component);
    } catch (...) {
      ReportHookException(*component, hookName);
    }
  }
  if (list.dirty) Compact(list);
}

// ---- per-frame lists ----

void Scene::Add(HookList& list, Component& component) {
  // The bit covers both items and pending. A component that left while pending keeps it, so
  // joining again before the merge reuses the old entry instead of adding a second.
  if ((component.lists_ & list.bit) != 0) return;
  component.lists_ |= list.bit;
  if (list.slot >= 0) component.slots_[list.slot] = Component::kNoSlot;
  list.pending.push_back(&component);
}

void Scene::Leave(HookList& list, Component& component) {
  if ((component.lists_ & list.bit) == 0) return;
  // Needs a list with a slot index, as the start list's -1 cannot index slots_. The bit set
  // without a slot means the component is still in pending.
  uint32_t slot = component.slots_[list.slot];
  if (slot == Component::kNoSlot) {
    list.dirty = true;  // still pending: the merge drops it unless it is live again by then
    return;
  }
  // Clearing rather than erasing keeps the positions of a walk in progress and the slots of the
  // other components valid.
  list.items[slot] = nullptr;
  component.slots_[list.slot] = Component::kNoSlot;
  component.lists_ &= static_cast<uint8_t>(~list.bit);
  list.dirty = true;
}

void Scene::Renumber(HookList& list) {
  if (list.slot < 0) return;
  for (size_t i = 0; i < list.items.size(); ++i)
    list.items[i]->slots_[list.slot] = static_cast<uint32_t>(i);
}

void Scene::MergePending(HookList& list) {
  if (list.pending.empty()) return;
  auto& pending = list.pending;
  pending.erase(std::remove_if(pending.begin(), pending.end(),
                               [&](Component* c) {
                                 bool stays =
                                     c->live_ && !c->dead_ && !(&list == &update_ && c->updateOff_);
                                 if (!stays) c->lists_ &= static_cast<uint8_t>(~list.bit);
                                 return !stays;
                               }),
                pending.end());
  std::sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
    return RunsBefore(a, b, a->seq_, b->seq_);
  });
  // For example, items with orders 0, empty, 10 and a pending 5 become 0, 10, 5 in scratch, and
  // the merge turns that into 0, 5, 10.
  list.scratch.clear();
  list.scratch.reserve(list.items.size() + pending.size());
  for (Component* c : list.items) {
    if (c != nullptr) list.scratch.push_back(c);
  }
  size_t kept = list.scratch.size();
  list.scratch.insert(list.scratch.end(), pending.begin(), pending.end());
  std::inplace_merge(list.scratch.begin(), list.scratch.begin() + static_cast<std::ptrdiff_t>(kept),
                     list.scratch.end(), [](const Component* a, const Component* b) {
                       return RunsBefore(a, b, a->seq_, b->seq_);
                     });
  list.items.swap(list.scratch);
  pending.clear();
  Renumber(list);
}

void Scene::Compact(HookList& list) {
  auto drop = [&](Component* c) {
    if (c == nullptr) return true;
    // The start list keeps components that are switched off: their bit is still set, so enabling
    // them again relies on this entry. The other lists also drop types that lack the hook.
    bool stays = !c->dead_ && (&list == &start_ || (c->live_ && !c->type().Lacks(list.hook) &&
                                                    !(&list == &update_ && c->updateOff_)));
    if (!stays) {
      c->lists_ &= static_cast<uint8_t>(~list.bit);
      if (list.slot >= 0) c->slots_[list.slot] = Component::kNoSlot;
    }
    return !stays;
  };
  auto& items = list.items;
  items.erase(std::remove_if(items.begin(), items.end(), drop), items.end());
  auto& pending = list.pending;
  pending.erase(std::remove_if(pending.begin(), pending.end(), drop), pending.end());
  Renumber(list);
  list.dirty = false;
}

// Must be called only once started_ is set, or Update could run before Start.
void Scene::JoinFrameLists(Component& component) {
  if (!component.type().Lacks(ComponentType::kUpdate) && !component.updateOff_)
    Add(update_, component);
  if (!component.type().Lacks(ComponentType::kLateUpdate)) Add(late_, component);
}

// ---- phases ----

void Scene::RunStart() {
  if (start_.pending.empty()) return;
  Busy busy(*this);
  auto& list = start_.pending;
  std::stable_sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
    return RunsBefore(a, b, a->seq_, b->seq_);
  });
  // Components that become ready during this phase start in it too (the list grows while walked).
  for (size_t i = 0; i < list.size(); ++i) {
    Component* component = list[i];
    // Cleared even for a component skipped below, so that enabling it later can queue it again.
    component->lists_ &= static_cast<uint8_t>(~start_.bit);
    if (component->dead_ || !component->live_ || component->started_) continue;
    // Set before the call, so a Start that switches its component off and on does not queue a
    // second Start, and one that throws is not retried.
    component->started_ = true;
    CallHook(*component, "Start", [](Component& c) { c.Start(); });
    if (component->live_ && !component->dead_) JoinFrameLists(*component);
  }
  list.clear();
}

void Scene::RunUpdate() {
  Run(update_, "Update", [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  Run(late_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

// Parents come before children. Disabled components are told too, as long as they have had Awake;
// paused is read only when pause is true.
void Scene::SendToAll(GameObject& object, bool pause, bool paused) {
  if (!object.activeInHierarchy_ || object.dead_) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.dead_ || !c.awake_) continue;
    if (pause) {
      CallHook(c, "OnApplicationPause", [paused](Component& x) { x.OnApplicationPause(paused); });
    } else {
      CallHook(c, "OnApplicationQuit", [](Component& x) { x.OnApplicationQuit(); });
    }
  }
  std::vector<GameObject*> children;
  for (auto& child : object.children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (child->parent_ == &object) SendToAll(*child, pause, paused);
  }
}

void Scene::SendApplicationPause(bool paused) {
  Busy busy(*this);
  std::vector<GameObject*> roots;
  for (auto& root : roots_) roots.push_back(root.get());
  for (GameObject* root : roots) {
    if (root->parent_ == nullptr && !root->dead_) SendToAll(*root, true, paused);
  }
}

void Scene::SendApplicationQuit() {
  Busy busy(*this);
  std::vector<GameObject*> roots;
  for (auto& root : roots_) roots.push_back(root.get());
  for (GameObject* root : roots) {
    if (root->parent_ == nullptr && !root->dead_) SendToAll(*root, false, false);
  }
}

// ---- objects and hierarchy ----

GameObject& Scene::NewObject(std::string name, Transform* parent) {
  Busy busy(*this);
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject& object = *owned;
  GameObject* parentObject = parent != nullptr ? &parent->gameObject() : nullptr;
  // Under a dead parent the object would be freed along with it, so it becomes a root instead.
  if (parentObject != nullptr && parentObject->dead_) parentObject = nullptr;
  PutUnder(std::move(owned), parentObject);
  Refresh(object);
  return object;
}

// The object must still be in the tree, in its parent's children or in roots_. Ownership passes to
// the caller, and dropping the result frees the object.
std::unique_ptr<GameObject> Scene::TakeOut(GameObject& object) {
  auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &object; });
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  object.parent_ = nullptr;
  ++parentingGeneration_;
  return owned;
}

// Activation hooks are left to the caller's Refresh. A negative or too large index appends: with
// three siblings, -1 and 5 both become 3.
void Scene::PutUnder(std::unique_ptr<GameObject> object, GameObject* parent, int index) {
  object->parent_ = parent;
  ++parentingGeneration_;
  auto& siblings = parent != nullptr ? parent->children_ : roots_;
  if (index < 0 || index > static_cast<int>(siblings.size()))
    index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, std::move(object));
}

// ---- activation ----

void Scene::Refresh(GameObject& object) {
  // An object switched on under an inactive parent stays inactive, and hooks run only when the
  // combined state changes.
  bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
  bool active = parentActive && object.activeSelf_ && !object.dead_;
  if (active == object.activeInHierarchy_) return;
  if (active) {
    Activate(object);
  } else {
    Deactivate(object);
  }
}

void Scene::Activate(GameObject& object) {
  object.activeInHierarchy_ = true;
  // Hooks may add components (appended, reached by this walk), deactivate the object or reparent
  // children; every step checks again.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy_ || object.dead_) return;
    Component& component = *object.components_[i];
    if (component.dead_) continue;
    // Awake runs even for a disabled component, once, and may disable or destroy it, hence the
    // full test that follows.
    if (!component.awake_) Wake(component);
    if (component.enabled_ && !component.live_ && !component.dead_ && object.activeInHierarchy_) {
      Enable(component);
    }
  }
  if (object.children_.empty()) return;
  std::vector<GameObject*> children;
  children.reserve(object.children_.size());
  for (auto& child : object.children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (!object.activeInHierarchy_) return;
    if (child->parent_ != &object || child->dead_) continue;
    if (child->activeSelf_ && !child->activeInHierarchy_) Activate(*child);
  }
}

void Scene::Deactivate(GameObject& object) {
  // Set before the hooks, so that a hook which activates the object again is noticed by the checks
  // below.
  object.activeInHierarchy_ = false;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    if (object.activeInHierarchy_) return;  // a hook activated it again
    Component& component = *object.components_[i];
    if (component.dead_) continue;
    if (component.live_) Disable(component);
    if (component.tasks_) component.tasks_->StopTasks();
  }
  if (object.children_.empty()) return;
  std::vector<GameObject*> children;
  children.reserve(object.children_.size());
  for (auto& child : object.children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (object.activeInHierarchy_) return;
    if (child->parent_ == &object && child->activeInHierarchy_) Deactivate(*child);
  }
}

void Scene::Wake(Component& component) {
  // Set before the hook, so activation from inside Awake does not call it again.
  component.awake_ = true;
  CallHook(component, "Awake", [](Component& c) { c.Awake(); });
}

void Scene::Enable(Component& component) {
  component.live_ = true;
  CallHook(component, "OnEnable", [](Component& c) { c.OnEnable(); });
  if (!component.live_ || component.dead_) return;  // switched off again by its own OnEnable
  // First time on, the component waits in the start list; later it goes straight to the frame
  // lists. A type without Start skips the wait.
  if (component.started_) {
    JoinFrameLists(component);
  } else if (component.type().Lacks(ComponentType::kStart)) {
    component.started_ = true;
    JoinFrameLists(component);
  } else {
    Add(start_, component);
  }
}

// Leaves the lists before OnDisable, so if that hook enables the component again, the new entries
// survive. A waiting start entry stays, and RunStart skips it while the component is off.
void Scene::Disable(Component& component) {
  component.live_ = false;
  Leave(update_, component);
  Leave(late_, component);
  CallHook(component, "OnDisable", [](Component& c) { c.OnDisable(); });
}

// ---- destruction ----

void Scene::RequestDestroy(GameObject& object) {
  if (object.destroying_ || object.dead_) return;
  object.destroying_ = true;
  destroyQueue_.push_back(&object);
  if (!Deferring()) FlushDestroyed();
}

void Scene::RequestDestroy(Component& component) {
  if (dynamic_cast<Transform*>(&component) != nullptr) {
    Log::Error("A transform cannot be destroyed on its own; destroy its scene object instead.");
    return;
  }
  if (component.destroying_ || component.dead_) return;
  component.destroying_ = true;
  destroyQueue_.push_back(&component);
  if (!Deferring()) FlushDestroyed();
}

void Scene::FlushDestroyed() {
  // A nested call returns at once; the outer walk reaches whatever was queued meanwhile.
  if (flushing_ || destroyQueue_.empty()) return;
  flushing_ = true;
  // OnDestroy hooks may destroy more: the queue grows while it is walked. Nothing is freed before
  // the walk ends, so every queued pointer stays valid.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* target = destroyQueue_[i];
    if (auto* object = dynamic_cast<GameObject*>(target)) {
      if (!object->dead_) DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
      if (!component->dead_) DestroyComponentNow(*component);
    }
  }
  destroyQueue_.clear();
  // The lists hold raw pointers, so dead components must leave them before the memory goes.
  Compact(start_);
  Compact(update_);
  Compact(late_);
  // Freeing runs destructors, which may ask for more destruction: that waits for the next flush.
  auto objects = std::move(deadObjects_);
  auto components = std::move(deadComponents_);
  deadObjects_.clear();
  deadComponents_.clear();
  components.clear();
  objects.clear();
  flushing_ = false;
}

// OnDestroy runs only after an Awake, and before dead_ is set. After both Leave calls a remaining
// bit means a pending or start-list entry, which compaction must remove.
void Scene::EndComponent(Component& component) {
  if (component.awake_) CallHook(component, "OnDestroy", [](Component& c) { c.OnDestroy(); });
  component.dead_ = true;
  component.live_ = false;
  Leave(update_, component);
  Leave(late_, component);
  if (component.tasks_) component.tasks_->OwnerDestroyed();
  if (component.lists_ != 0) {
    start_.dirty = update_.dirty = late_.dirty = true;
  }
}

void Scene::RunDestroyHooks(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (!component.dead_) EndComponent(component);
  }
  std::vector<GameObject*> children;
  for (auto& child : object.children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (child->parent_ == &object) RunDestroyHooks(*child);
  }
}

namespace {
// Only collects the object and its descendants, parents first; the caller sets the dead_ flags.
void MarkDead(GameObject& object, std::vector<GameObject*>& all) {
  all.push_back(&object);
  for (int i = 0; i < object.childCount(); ++i) MarkDead(object.GetChild(i), all);
}
}  // namespace

void Scene::DestroyObjectNow(GameObject& object) {
  // OnDisable for what was enabled, then OnDestroy for what was awake; then out of the tree.
  std::vector<GameObject*> subtree;
  MarkDead(object, subtree);
  for (GameObject* o : subtree) o->dead_ = true;  // no hook can activate them again
  if (object.activeInHierarchy_) Deactivate(object);
  RunDestroyHooks(object);
  // Holding ownership here keeps queued pointers into this subtree valid until the flush ends.
  deadObjects_.push_back(TakeOut(object));
}

void Scene::DestroyComponentNow(Component& component) {
  if (component.live_) Disable(component);
  EndComponent(component);
  GameObject& owner = *component.owner_;
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& p) { return p.get() == &component; });
  if (it != owner.components_.end()) {
    deadComponents_.push_back(std::move(*it));
    owner.components_.erase(it);
    ++owner.componentsVersion_;
  }
}

void Scene::UnloadObjects() {
  // With Busy held the requests only queue up; outside play they are carried out together when it
  // is released.
  Busy busy(*this);
  std::vector<GameObject*> roots;
  for (auto& root : roots_) {
    if (!root->kept_) roots.push_back(root.get());
  }
  for (GameObject* root : roots) RequestDestroy(*root);
}

void Scene::DestroyAllNow() {
  bool wasPlaying = playing_;
  // Hooks run from here see playing() as false; the old value comes back at the end.
  playing_ = false;
  // OnDestroy hooks may make new objects; give them a few rounds, then free the rest without hooks.
  for (int round = 0; round < 8 && !roots_.empty(); ++round) {
    for (auto& root : roots_) {
      if (!root->destroying_ && !root->dead_) {
        root->destroying_ = true;
        destroyQueue_.push_back(root.get());
      }
    }
    FlushDestroyed();
  }
  // These raw pointers must go before roots_ frees what they point to.
  destroyQueue_.clear();
  start_.items.clear();
  start_.pending.clear();
  update_.items.clear();
  update_.pending.clear();
  late_.items.clear();
  late_.pending.clear();
  roots_.clear();
  playing_ = wasPlaying;
}

}  // namespace engine
