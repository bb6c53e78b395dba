#pragma once
// The small steps the result panels' template builders share: labels, labels that show a text key,
// tables that keep their children's order, and a reward entry under a grid.
#include "data/LocalizeText.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UITable.h"
#include "screens/results/UIPWDR_RewardResult.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace result_template_parts {

// A panel whose popup adds no depth to it (every defeat panel, and the result panels of the PvP
// modes) carries its own depths above the popup's block, as the popup templates do.
inline void AbovePopupBlock(engine::TemplateBuilder& b) { b.Finally(&PopupBase::RaiseTemplatePanels); }

inline UILabel& Text(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at, int width,
                     int depth = 3) {
  return template_parts::Widget<UILabel>(template_parts::Child(parent, name, at), width, 36, depth);
}

inline LocalizeText& Localized(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at) {
  engine::TemplateNode node = template_parts::Child(parent, name, at);
  template_parts::Widget<UILabel>(node, 500, 36, 3);
  return node.Add<LocalizeText>();
}

// Up to four in a row, in their child order.
inline UITable& Table(const engine::TemplateNode& node) {
  UITable& table = node.Add<UITable>();
  table.columns = 4;
  table.sorting = UITable::Sorting::None;
  return table;
}

// The reward entry template of a reward row: root, icon and count.
inline UIPWDR_RewardResult& RewardEntry(const engine::TemplateNode& grid) {
  using namespace template_parts;
  engine::TemplateNode entry = Child(grid, "Reward");
  UIPWDR_RewardResult& reward = entry.Add<UIPWDR_RewardResult>();
  reward.m_RewardRoot = &Widget<UIWidget>(entry, 130, 170, 4);
  reward.m_RewardParent = &Child(entry, "Parent").object();
  reward.m_AddWidgetDepth = 5;
  engine::TemplateNode icon = Child(entry, "Icon");
  Widget<UISprite>(icon, 100, 100, 5);
  reward.m_RewardIcon = &icon.Add<UIIcon>();
  reward.m_RewardValue = &Widget<UILabel>(Child(entry, "Value", {0, -70, 0}), 130, 30, 6);
  UISprite& mark = Widget<UISprite>(Child(entry, "BattleEvent", {45, 60, 0}), 30, 30, 7);
  mark.set_alpha(0);
  reward.m_BattleEventIcon = &mark;
  return reward;
}

}  // namespace result_template_parts
