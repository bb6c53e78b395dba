#pragma once
// engine::TemplateBuilder: what a template's builder function gets. It makes the template's root
// under the registry's inactive store, so nothing built ever wakes; everything else is the ordinary
// scene API (GameObject::Create, AddComponent, fields set directly). TemplateNode is a small fluent
// wrapper for the common steps.
//
//   registry.Register("Prefabs/POPUP/POPUP_Message", [](engine::TemplateBuilder& b) {
//     engine::TemplateNode root = b.Root("POPUP_Message").Layer(5);
//     auto& popup = root.Add<POPUP_Message>();
//     popup.m_Frame = &root.Child("Frame").Position({0, 40, 0}).object();
//   });
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

class TemplateNode {
 public:
  explicit TemplateNode(GameObject& object) : object_(&object) {}

  GameObject& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  // A new child object.
  TemplateNode Child(std::string name) const {
    return TemplateNode(GameObject::Create(std::move(name), &transform()));
  }
  template <class T, class... Args>
  T& Add(Args&&... args) const {
    return object_->AddComponent<T>(std::forward<Args>(args)...);
  }
  template <class T>
  T* Get() const {
    return object_->GetComponent<T>();
  }
  const TemplateNode& Layer(int layer) const {
    object_->set_layer(layer);
    return *this;
  }
  const TemplateNode& Active(bool active) const {
    object_->SetActive(active);
    return *this;
  }
  const TemplateNode& Position(const Vector3& local) const {
    transform().set_localPosition(local);
    return *this;
  }
  const TemplateNode& Scale(const Vector3& local) const {
    transform().set_localScale(local);
    return *this;
  }
  const TemplateNode& Rotation(const Vector3& localEuler) const {
    transform().set_localEulerAngles(localEuler);
    return *this;
  }

 private:
  GameObject* object_;
};

class TemplateBuilder {
 public:
  const std::string& path() const { return path_; }
  // The template's root; a builder makes exactly one.
  TemplateNode Root(std::string name);
  // A copy of another registered template under parent (a nested template). Null, with an error,
  // when that path has no template.
  GameObject* Instance(std::string_view path, Transform& parent);

  GameObject* root() const { return root_; }
  // A step run on the root once the builder has returned, for a template part that must see the
  // whole tree (steps run in the order given; none runs when the builder failed).
  void Finally(std::function<void(GameObject& root)> step) { finally_.push_back(std::move(step)); }

 private:
  friend class TemplateRegistry;
  TemplateBuilder(std::string path, Transform& store) : path_(std::move(path)), store_(&store) {}

  std::string path_;
  Transform* store_;
  GameObject* root_ = nullptr;
  std::vector<std::function<void(GameObject&)>> finally_;
};

}  // namespace engine
