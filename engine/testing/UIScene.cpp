#include "engine/testing/UIScene.h"

#include "engine/physics/BoxCollider.h"

namespace engine::testing {

UIScene::UIScene() {
  root_ = &GameObject::Create("UIRoot");
  root_->set_layer(kLayer);
  uiRoot_ = &root_->AddComponent<UIRoot>();
  GameObject& cameraObject = GameObject::Create("Camera", &root_->transform());
  cameraObject.set_layer(kLayer);
  camera_ = &cameraObject.AddComponent<Camera>();
  camera_->set_orthographic(true);
  camera_->set_orthographicSize(1.0f);
  camera_->set_nearClipPlane(-10.0f);
  camera_->set_farClipPlane(10.0f);
  camera_->set_cullingMask(1 << kLayer);
  camera_->set_clearFlags(CameraClearFlags::Depth);
  uiCamera_ = &cameraObject.AddComponent<UICamera>();
  uiCamera_->eventReceiverMask = 1 << kLayer;
  panel_ = &Panel("Panel", 0);
}

GameObject& UIScene::Object(const std::string& name, Transform* parent) {
  GameObject& o = GameObject::Create(name, parent != nullptr ? parent : &panel_->transform());
  o.set_layer(kLayer);
  return o;
}

UIPanel& UIScene::Panel(const std::string& name, int depth, Transform* parent) {
  GameObject& o = GameObject::Create(name, parent != nullptr ? parent : &root_->transform());
  o.set_layer(kLayer);
  UIPanel& p = o.AddComponent<UIPanel>();
  p.set_depth(depth);
  return p;
}

UIWidget& UIScene::Box(const std::string& name, Vector2 position, int width, int height, int depth,
                       Transform* parent) {
  UIWidget& w = Widget<UIWidget>(name, position, width, height, depth, parent);
  w.gameObject().AddComponent<BoxCollider>();
  w.autoResizeBoxCollider = true;
  w.ResizeCollider();
  return w;
}

}  // namespace engine::testing
