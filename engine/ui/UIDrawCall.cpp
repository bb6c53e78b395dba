/*
 * Each draw call settles on one material, either the widgets' own or one built from shader and
 * texture, and passes it to their render callbacks. UpdateDynamicMaterial has to run before a
 * batch without a material is drawn, or drawMaterial returns null.
 */
#include "engine/ui/UIDrawCall.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

UIDrawCall::UIDrawCall() = default;
UIDrawCall::~UIDrawCall() = default;

engine::Material* UIDrawCall::drawMaterial() const {
  return material != nullptr ? material : dynamicMaterial_.get();
}

void UIDrawCall::UpdateDynamicMaterial() {
  if (material != nullptr || shader == nullptr) {
    dynamicMaterial_.reset();
    return;
  }
  if (!dynamicMaterial_) dynamicMaterial_ = std::make_unique<engine::Material>(shader);
  dynamicMaterial_->set_shader(shader);
  dynamicMaterial_->set_mainTexture(mainTexture);
}

void UIDrawCall::Render() const {
  // The count must match the widgets that have callbacks, as zero skips them all.
  if (hookedWidgets == 0) return;
  engine::Material* m = drawMaterial();
  for (UIWidget* w : widgets) {
    if (w->onRender()) w->onRender()(m);
  }
}

namespace {

void Gather(std::vector<UIDrawCall*>& all) {
  all.clear();
  for (UIPanel* p : UIPanel::list()) {
    for (const auto& dc : p->drawCalls()) all.push_back(dc.get());
  }
  // Stability keeps ties in panel order: queues 3001, 3000, 3000 come out as second, third, first.
  std::stable_sort(all.begin(), all.end(), [](const UIDrawCall* a, const UIDrawCall* b) {
    return a->renderQueue < b->renderQueue;
  });
}

}  // namespace

std::vector<UIDrawCall*> UIDrawCall::ActiveInQueueOrder() {
  std::vector<UIDrawCall*> all;
  Gather(all);
  return all;
}

void UIDrawCall::RenderAll() {
  static std::vector<UIDrawCall*> order;  // reused: rendering allocates nothing in steady state
  Gather(order);
  for (UIDrawCall* dc : order) dc->Render();
}
