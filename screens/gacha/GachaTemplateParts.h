#pragma once
// The pieces the gacha templates share, and the widgets other shops build from them: the goods row
// (the item shop's gacha tiles reuse it), the mileage gauge and a label that shows a text key.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateBuilder.h"
#include "ui/TemplateParts.h"

class UIPageGachaShopGoodsContent;
class UIPageGachaShopMileagePoint;

namespace gacha_parts {

using namespace template_parts;

// A label that shows the text of a key.
inline UILabel& KeyLabel(const engine::TemplateNode& parent, const char* name,
                         const engine::Vector3& at, int width, int height, int depth,
                         std::string key) {
  engine::TemplateNode node = Child(parent, name, at);
  UILabel& label = Widget<UILabel>(node, width, height, depth);
  node.Add<LocalizeText>().m_Key = std::move(key);
  return label;
}

// A sprite switched among named entries.
UISpriteMulti& MultiSprite(const engine::TemplateNode& node,
                           std::initializer_list<const char*> names);

// The goods row on a node of width x height: the row tap purchases, the detail button sits on its
// right. Widget depths start at depth.
UIPageGachaShopGoodsContent& BuildGoodsRow(const engine::TemplateNode& row, int width, int height,
                                           int depth);

// A mileage gauge (hidden) with its product marker template, on a node.
UIPageGachaShopMileagePoint& BuildMileageGauge(const engine::TemplateNode& node, int width);

}  // namespace gacha_parts
