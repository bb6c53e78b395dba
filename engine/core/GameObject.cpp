/*
 * Builds scene objects, attaches components to them, delivers messages by method name and finds
 * objects by name or path. Every component, the transform included, enters through Attach, which
 * links it to its owner and type before any hook can run. Waking, enabling and activity changes
 * are handed to the scene, and code that can run hooks holds a Scene::Busy meanwhile. Since hooks
 * and message handlers can change the very objects being worked on, state is tested again after
 * such calls.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "kvl/data/Format.h"

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Scene::Active().NewObject(std::move(name), parent);
}

GameObject::GameObject(Scene& scene, std::string name) : Object(std::move(name)), scene_(&scene) {
  // A static initialiser runs once per program, so the shared Transform type is marked when the
  // first object is made and transforms need no call to the base hooks to find this out.
  static const bool transformHasNoFrameHooks = [] {
    const ComponentType& type = ComponentType::Of<Transform>();
    type.MarkAbsent(ComponentType::kStart);
    type.MarkAbsent(ComponentType::kUpdate);
    type.MarkAbsent(ComponentType::kLateUpdate);
    return true;
  }();
  (void)transformHasNoFrameHooks;
  std::unique_ptr<Transform> transform(new Transform);
  transform_ = transform.get();
  // activeInHierarchy_ is still false here, so Attach only links the transform and wakes nothing.
  Attach(std::move(transform), ComponentType::Of<Transform>());
}

GameObject::~GameObject() {
  // Children first, then components from the last added; the transform goes last.
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
  Scene::Busy busy(*scene_);
  component->owner_ = this;
  component->type_ = &type;
  component->seq_ = scene_->nextSeq_++;
  Component& added = *component;
  // The vector takes ownership, so the component is reached through the reference from here on;
  // its address stays the same even if the vector reallocates.
  components_.push_back(std::move(component));
  ++componentsVersion_;
  if (!activeInHierarchy_ || dead_) return;
  scene_->Wake(added);
  // Awake may have disabled or destroyed the component, deactivated this object or already brought
  // the component live, so each condition is read afresh to avoid a wrong or second enable.
  if (added.enabled_ && !added.live_ && !added.dead_ && activeInHierarchy_) scene_->Enable(added);
}

Component* GameObject::AddComponentCopy(const Component& source) {
  const ComponentType& type = source.type();
  // Each object gets its one transform from the constructor, so copying another is refused. The
  // cloneable() test also protects Clone from a null function pointer.
  if (dynamic_cast<const Transform*>(&source) != nullptr || !type.cloneable()) {
    Log::Error(KVL::Format("A {0} cannot be copied (on {1}).", type.name(), source.name()));
    return nullptr;
  }
  std::unique_ptr<Component> copy = type.Clone(source);
  Component* added = copy.get();
  Attach(std::move(copy), type);
  return added;
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error(KVL::Format("A layer must be between 0 and 31 (got {0} for {1}).", layer, name()));
    return;
  }
  layer_ = layer;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // On a dead object the flag still changes, but the scene is not asked to refresh it.
  if (dead_) return;
  Scene::Busy busy(*scene_);
  scene_->Refresh(*this);
}

void GameObject::DontDestroyOnLoad() {
  if (parent_ != nullptr) {
    Log::Warning(KVL::Format("Only root objects can be kept across scene loads ({0} has a parent).",
                             name()));
    return;
  }
  kept_ = true;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg,
                             MessageOptions options) {
  bool found = false;
  if (activeInHierarchy_ && !dead_) {
    Scene::Busy busy(*scene_);
    bool ignoreCase = HasOption(options, MessageOptions::IgnoreCase);
    // Indexing and rereading the size keep the loop valid when a handler adds a component, which
    // could invalidate iterators; a component added this way is visited too.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& component = *components_[i];
      if (component.dead_) continue;
      const MethodTable::Method* entry = component.type().methods().Find(method, ignoreCase);
      // Task methods are passed over and do not count as receivers.
      if (entry == nullptr || entry->isTask) continue;
      found = true;
      // Stays false when invoke rejects the argument. The component still counts as a receiver, so
      // the error below is about the argument and not about a missing method.
      bool called = false;
      scene_->CallHook(component, entry->name.c_str(),
                       [&](Component& c) { called = entry->invoke(c, arg, nullptr); });
      if (!called) {
        Log::Error(
            KVL::Format("Message {0} to {1}: the argument does not fit the method's parameter.",
                        entry->name, component.type().name()));
      }
    }
  }
  if (!found && HasOption(options, MessageOptions::RequireReceiver)) {
    Log::Error(KVL::Format("SendMessage {0} has no receiver on {1}.", method, name()));
  }
  return found;
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg,
                                  MessageOptions options) {
  if (!activeInHierarchy_ || dead_) return;
  Scene::Busy busy(*scene_);
  // Receivers are required somewhere in the subtree, not on every object of it.
  MessageOptions each = HasOption(options, MessageOptions::IgnoreCase)
                            ? MessageOptions::IgnoreCase
                            : MessageOptions::DontRequireReceiver;
  bool found = false;
  // An explicit stack replaces recursion. An object's children are pushed after its own handlers
  // have run, so children added by those handlers are reached as well.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    // Tested when popped, because an earlier handler may have deactivated the object since it was
    // pushed. Skipping it skips its whole subtree.
    if (!object->activeInHierarchy_ || object->dead_) continue;
    // The |= does not short-circuit, so sending goes on after the first receiver is found.
    found |= object->SendMessage(method, arg, each);
    // Pushed in reverse so that the first child is popped first: children A, B go on as B, A and
    // come off as A, B.
    for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  if (!found && HasOption(options, MessageOptions::RequireReceiver)) {
    Log::Error(KVL::Format("BroadcastMessage {0} has no receiver under {1}.", method, name()));
  }
}

namespace {

GameObject* FindActiveByName(GameObject& object, std::string_view name) {
  // An inactive object has no descendant active in the hierarchy, so the whole branch can be left
  // out.
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (int i = 0; i < object.childCount(); ++i) {
    if (GameObject* found = FindActiveByName(object.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  Scene* scene = Scene::TryActive();
  if (scene == nullptr || nameOrPath.empty()) return nullptr;
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (int i = 0; i < scene->rootCount(); ++i) {
      if (GameObject* found = FindActiveByName(scene->GetRoot(i), nameOrPath)) return found;
    }
    return nullptr;
  }
  // A leading slash is optional: "/Root/Child" and "Root/Child" both give rootName "Root" and rest
  // "Child". "/Root" leaves rest empty and so matches roots only, whereas plain "Root" is searched
  // for at any depth above.
  if (slash == 0) {
    nameOrPath.remove_prefix(1);
    slash = nameOrPath.find('/');
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
  for (int i = 0; i < scene->rootCount(); ++i) {
    GameObject& root = scene->GetRoot(i);
    if (root.name() != rootName) continue;
    Transform* found = rest.empty() ? &root.transform() : root.transform().Find(rest);
    // Roots may share a name, so a missing or inactive match under one root lets the search go on
    // to the next.
    if (found != nullptr && found->gameObject().activeInHierarchy()) return &found->gameObject();
  }
  return nullptr;
}

}  // namespace engine
