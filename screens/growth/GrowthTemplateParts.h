#pragma once
// The pieces the growth screens' templates share: a sort box of fixed entries and a recycling list.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UILabel.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "ui/ComboTemplateParts.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UIComboBox.h"
#include "ui/UIDraggablePanel2.h"

namespace growth_parts {

using namespace template_parts;

// The bonus marker's pulse on a piece row: "FadeAnim", an endless fade of the arrow between full
// and dim while a bonus applies.
inline FlitterMiniContainer& BonusPulse(const engine::TemplateNode& arrow) {
  FlitterMiniContainer& anims = arrow.Add<FlitterMiniContainer>();
  FlitterMiniData fade = FadeFromTo(1.0f, 0.35f, 0.6f);
  fade.looptype = FlitterMiniLoopType::pingPong;
  anims.m_TweenAnimDataList = {Sequence("FadeAnim", {fade})};
  return anims;
}

inline UIComboBox& SortBox(const engine::TemplateNode& parent, const engine::Vector3& at,
                           int entries) {
  engine::TemplateNode node = Child(parent, "SortBox", at);
  UIComboBox& box = node.Add<UIComboBox>();
  const auto item = [](const engine::TemplateNode& n, int depth) -> UIComboBoxItem& {
    Collider(Widget<UISprite>(n, 200, 44, depth));
    UIComboBoxItem& it = n.Add<UIComboBoxItem>();
    it.m_Label = &Widget<UILabel>(Child(n, "Title"), 180, 36, depth + 1);
    return it;
  };
  box.m_TopItem = &item(Child(node, "Top"), 30);
  template_parts::ComboBacking(box);
  for (int i = 0; i < entries; ++i) {
    box.m_Items.emplace_back(
        &item(Child(node, "Item_" + std::to_string(i), {0, -50.0f * (i + 1), 0}), 26));
  }
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(node, "Catcher"), 10, 10, 25);
  return box;
}

// A clipped vertical list of cells; the row template is its child "Row".
struct ScrollParts {
  UIDraggablePanel2& drag;
  engine::TemplateNode row;
};
inline ScrollParts ScrollList(const engine::TemplateNode& parent, const engine::Vector3& at,
                              int width, int height, float cellWidth, float cellHeight,
                              int lineCount) {
  engine::TemplateNode scroll = Child(parent, "Scroll", at);
  UIPanel& panel = scroll.Add<UIPanel>();
  panel.set_depth(2);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion({0, 0, static_cast<float>(width), static_cast<float>(height)});
  panel.set_clipSoftness({0, 0});
  UIDraggablePanel2& drag = scroll.Add<UIDraggablePanel2>();
  drag.movement = UIScrollView::Movement::Vertical;
  drag.CellWidth = cellWidth;
  drag.CellHeight = cellHeight;
  drag.LineCount = lineCount;
  engine::TemplateNode row = Child(scroll, "Row");
  drag.TemplatePrefab = &row.object();
  return {drag, row};
}

}  // namespace growth_parts
