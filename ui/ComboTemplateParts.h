#pragma once
// Template parts for the order choosers of the lists: a drop-down combo box.
#include <string>

#include "engine/assets/TemplateBuilder.h"
#include "ui/TemplateParts.h"
#include "ui/UIComboBox.h"
#include "ui/UIComboBoxItem.h"

namespace template_parts {

// A drop-down of `count` items under its top item, each titled by a text key; its own panel at
// `depth` keeps the opened items above the list they drop over.
inline UIComboBox& OrderCombo(const engine::TemplateNode& parent, const std::string& name,
                              engine::Vector3 at, int count, int depth) {
  using namespace template_parts;
  engine::TemplateNode combo = Child(parent, name, at);
  combo.Add<UIPanel>().set_depth(depth);
  UIComboBox& box = combo.Add<UIComboBox>();
  const auto item = [&](const std::string& itemName) -> UIComboBoxItem& {
    engine::TemplateNode node = Child(combo, itemName);
    Collider(Widget<UISprite>(node, 160, 40, 20));
    UIComboBoxItem& made = node.Add<UIComboBoxItem>();
    made.m_Text = &Widget<UILabel>(Child(node, "Text"), 150, 34, 21);
    return made;
  };
  box.m_TopItem = &item("Top");
  for (int key = 0; key < count; ++key)
    box.m_Items.emplace_back(&item("Item_" + std::to_string(key)));
  box.m_ItemSpace = 4.0f;
  box.m_Root = &Widget<UIWidget>(Child(combo, "Root"), 1440, 960, 18);
  box.m_ColliderWidgetOnScreen = &Widget<UIWidget>(Child(combo, "Catcher"), 10, 10, 19);
  // The open list's backing, hung from the top item's lower edge and sized to the items shown.
  engine::TemplateNode backingNode = Child(combo, "Bg");
  UISprite& backing = Widget<UISprite>(backingNode, 168, 40, 19);
  backing.set_pivot(UIWidget::Pivot::Top);
  backingNode.Position({0, -20, 0});
  backing.set_spriteName("img_combobox_bg");
  backing.set_type(UISprite::Type::Sliced);
  box.m_WidgetsWhenShow.emplace_back(&backing);
  box.m_WidgetStretch = true;
  box.m_WidgetWidthPlus = 8;
  return box;
}

}  // namespace template_parts
