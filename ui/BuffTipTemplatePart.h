#pragma once
// The template part every cost with a discount shows beside it: a game-buff tip.
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/TemplateParts.h"
#include "ui/UIGameBuffTip.h"
#include "ui/UIIcon.h"

namespace template_parts {

// A game-buff tip: its root with a collider (a long press lists the buffs), its icons and label.
inline UIGameBuffTip& BuffTip(const engine::TemplateNode& tip) {
  UIGameBuffTip& buffTip = tip.Add<UIGameBuffTip>();
  UIWidget& tipRoot = Widget<UIWidget>(tip, 160, 30, 6);
  Collider(tipRoot);
  buffTip.m_Root = &tipRoot;
  engine::TemplateNode tipTable = Child(tip, "Table");
  UITable& layout = tipTable.Add<UITable>();
  layout.columns = 0;  // the icon and the number side by side
  buffTip.m_Table = &layout;
  const auto tipIcon = [&](const char* name) {
    engine::TemplateNode node = Child(tipTable, name);
    Widget<UISprite>(node, 28, 28, 7);
    return &node.Add<UIIcon>();
  };
  buffTip.m_MainIcon = tipIcon("0.Main");
  buffTip.m_Icon = tipIcon("1.Free");
  buffTip.m_Label = &Widget<UILabel>(Child(tipTable, "2.Label"), 100, 28, 7);
  return buffTip;
}

}  // namespace template_parts
