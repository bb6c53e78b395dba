#include "engine/ui/UIDrawCall.h"

#include <algorithm>

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

void UIDrawCall::Render() const {
  for (UIWidget* w : widgets) {
    if (w->onRender()) w->onRender()(material);
  }
}

namespace {

void Gather(std::vector<UIDrawCall*>& all) {
  all.clear();
  for (UIPanel* p : UIPanel::list()) {
    for (const auto& dc : p->drawCalls()) all.push_back(dc.get());
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const UIDrawCall* a, const UIDrawCall* b) { return a->renderQueue < b->renderQueue; });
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
