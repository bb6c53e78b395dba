#pragma once
// UIDrawCall: one batch of a panel's widgets as data: consecutive widgets (by depth) that draw with
// the same material, texture and shader. Panels own their draw calls and remake them when their
// widgets change; a renderer walks them in render-queue order.
#include <memory>
#include <vector>

#include "engine/ui/UIRender.h"

class UIPanel;
class UIWidget;

class UIDrawCall {
 public:
  UIPanel* panel = nullptr;
  engine::Material* material = nullptr;
  engine::Texture* mainTexture = nullptr;
  engine::Shader* shader = nullptr;
  int renderQueue = 0;
  int depthStart = 0;
  int depthEnd = 0;
  // The widgets in drawing order.
  std::vector<UIWidget*> widgets;
  // Set when a widget's drawing changed since the renderer last took the geometry.
  bool isDirty = true;
  // How many of the widgets have a render callback: most batches have none, and rendering them
  // need not visit every widget each frame.
  int hookedWidgets = 0;

  UIDrawCall();
  ~UIDrawCall();
  UIDrawCall(const UIDrawCall&) = delete;
  UIDrawCall& operator=(const UIDrawCall&) = delete;

  // The material the batch draws with: the widgets' material, or for widgets that name only a
  // shader and a texture, a material the draw call makes from them.
  engine::Material* drawMaterial() const;
  // Calls the render callback of every widget in the batch with the draw material, in drawing
  // order.
  void Render() const;

  // Every draw call of every enabled panel, in render-queue order (ties in panel order).
  static std::vector<UIDrawCall*> ActiveInQueueOrder();
  // Renders them all (the render phase does this once per frame).
  static void RenderAll();

 private:
  friend class UIPanel;
  void UpdateDynamicMaterial();
  std::unique_ptr<engine::Material> dynamicMaterial_;
};
