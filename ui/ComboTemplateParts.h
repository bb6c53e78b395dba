#pragma once
// Template parts for the order choosers of the lists: a drop-down combo box.
#include <string>

#include "engine/assets/TemplateBuilder.h"
#include "ui/TemplateParts.h"
#include "ui/UIComboBox.h"
#include "ui/UIComboBoxItem.h"

namespace template_parts {

// The backing of a drop-down's open choices: a picture hung from the top item's lower edge, beside
// and under the items, that the box shows only while open and sizes to the choices shown. Call it
// once the top item is set.
inline UISprite& ComboBacking(UIComboBox& box) {
  UIComboBoxItem& top = *box.m_TopItem;
  const UIWidget* face = top.GetComponent<UIWidget>();
  const int width = face != nullptr ? face->width() : 160;
  const int height = face != nullptr ? face->height() : 40;
  const int depth = face != nullptr ? face->depth() - 1 : 0;
  engine::Transform* parent = top.transform().parent();
  engine::TemplateNode node = Child(engine::TemplateNode(parent->gameObject()), "Bg");
  UISprite& backing = Widget<UISprite>(node, width + 8, height, depth);
  backing.set_spriteName("img_combobox_bg");
  backing.set_type(UISprite::Type::Sliced);
  backing.set_pivot(UIWidget::Pivot::Top);  // before placing it: a new pivot keeps the rectangle
  const engine::Vector3 at = top.transform().localPosition();
  node.Position({at.x, at.y - static_cast<float>(height) * 0.5f, at.z});
  box.m_WidgetsWhenShow.emplace_back(&backing);
  box.m_WidgetStretch = true;
  box.m_WidgetWidthPlus = 8;
  return backing;
}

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
    UISprite& face = Widget<UISprite>(node, 160, 40, 20);
    face.set_spriteName("btn_combobox_item");
    Collider(face);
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
  ComboBacking(box);
  return box;
}

}  // namespace template_parts
