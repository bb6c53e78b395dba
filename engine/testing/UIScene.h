#pragma once
// engine::testing::UIScene: the smallest scene widgets can be tapped in: a UI root, an orthographic
// UI camera under it (one unit is one pixel at the default screen) and one panel, all on kLayer.
//
//   engine::testing::Harness h;
//   engine::testing::UIScene ui;
//   UIWidget& ok = ui.Box("Ok", {100, 0}, 120, 60);      // a widget with a collider
//   h.Tap("UIRoot/Panel/Ok");
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine::testing {

class UIScene {
 public:
  static constexpr int kLayer = 5;

  UIScene();

  GameObject& root() const { return *root_; }
  UIRoot& uiRoot() const { return *uiRoot_; }
  Camera& camera() const { return *camera_; }
  UICamera& uiCamera() const { return *uiCamera_; }
  UIPanel& panel() const { return *panel_; }

  // An empty object on kLayer (under the panel by default).
  GameObject& Object(const std::string& name, Transform* parent = nullptr);
  // A panel of that depth (under the root by default).
  UIPanel& Panel(const std::string& name, int depth, Transform* parent = nullptr);
  // A widget at a local position with a box collider that follows its size.
  UIWidget& Box(const std::string& name, Vector2 position, int width, int height, int depth = 0,
                Transform* parent = nullptr);
  template <class T>
  T& Widget(const std::string& name, Vector2 position, int width, int height, int depth = 0,
            Transform* parent = nullptr) {
    GameObject& o = Object(name, parent);
    o.transform().set_localPosition(position);
    T& w = o.AddComponent<T>();
    w.SetDimensions(width, height);
    w.set_depth(depth);
    return w;
  }

 private:
  GameObject* root_;
  UIRoot* uiRoot_;
  Camera* camera_;
  UICamera* uiCamera_;
  UIPanel* panel_;
};

}  // namespace engine::testing
