/*
 * Keeps a component's calls and flags in step with the object and scene that hold it. Name,
 * messages and activity go through owner_, which is null until GameObject::Attach sets it; some
 * methods handle that case, the others need an attached component. Changes to the enabled state or
 * to the wish for updates are stored first and reach the scene only if the component's present
 * state calls for it.
 */
#include "engine/core/Component.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
  return owner_->transform();
}

const std::string& Component::name() const {
  return owner_ != nullptr ? owner_->name() : Object::name();
}

void Component::set_name(std::string name) {
  if (owner_ != nullptr) {
    owner_->set_name(std::move(name));
  } else {
    Object::set_name(std::move(name));
  }
}

bool Component::isActiveAndEnabled() const {
  return owner_ != nullptr && enabled_ && !dead_ && owner_->activeInHierarchy();
}

bool Component::SendMessage(std::string_view method, const MessageArg& arg,
                            MessageOptions options) const {
  return owner_->SendMessage(method, arg, options);
}

// The base hooks only run for classes that do not override them: the engine stops calling them.
void Component::Start() {
  type_->MarkAbsent(ComponentType::kStart);
}

// Runs when a class has no Update of its own. The absence is recorded on the shared type, so one
// call settles it for every instance of the class.
void Component::Update() {
  type_->MarkAbsent(ComponentType::kUpdate);
  owner_->scene_->update_.dirty = true;
}

void Component::SetUpdateWanted(bool wanted) {
  // updateOff_ is the inverse of the argument, so unequal values mean that nothing changes.
  if (updateOff_ != wanted) return;
  updateOff_ = !wanted;
  if (owner_ == nullptr) return;  // not attached yet: the lists are joined later
  Scene& scene = *owner_->scene_;
  if (!wanted) {
    scene.Leave(scene.update_, *this);
  } else if (live_ && started_ && !dead_ && !type_->Lacks(ComponentType::kUpdate)) {
    scene.Add(scene.update_, *this);
  }
}

void Component::LateUpdate() {
  type_->MarkAbsent(ComponentType::kLateUpdate);
  owner_->scene_->late_.dirty = true;
}

void Behaviour::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Without an owner only the flag is kept; Attach reads it later to decide whether to enable the
  // component.
  if (owner_ == nullptr || dead_) return;
  Scene& scene = owner_->scene();
  Scene::Busy busy(scene);
  if (!awake_ || !owner_->activeInHierarchy()) return;
  if (value && !live_) {
    scene.Enable(*this);
  } else if (!value && live_) {
    scene.Disable(*this);
  }
}

void Destroy(Object* object) {
  if (object == nullptr) return;
  if (auto* sceneObject = dynamic_cast<GameObject*>(object)) {
    sceneObject->scene().RequestDestroy(*sceneObject);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (component->owner_ != nullptr) component->owner_->scene().RequestDestroy(*component);
  } else {
    object->MarkDestroyed();
  }
}

}  // namespace engine
