/*
 * Gathers the live effect widgets of the assigned card, or an empty list when no card is set.
 */
#include "fx/devscenes/YarrowTest_Animation.h"

std::vector<UIWidget*> YarrowTest_Animation::CollectShaderWidgets() {
  std::vector<UIWidget*> widgets;
  UI_CardMiddle* card = m_CardMiddle.get();
  if (card == nullptr) return widgets;
  for (const auto& widget : card->GetFXWidgets(true)) {
    if (widget.get() != nullptr) widgets.push_back(widget.get());
  }
  return widgets;
}
