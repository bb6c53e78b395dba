#pragma once
// The template parts the dungeon screens share: a clipped recycling list, and the stage screens'
// ready button, ticket count and sweep buttons.
#include "screens/dungeons/DungeonStageCount.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/TemplateParts.h"
#include "ui/UIDraggablePanel2.h"
#include "ui/UIIcon.h"
#include "ui/UIRewardListItem.h"

// A vertical recycling list clipped to width x height, of cells of that size, whose rows are copies
// of the node's child "Row" (returned, for the caller to fill).
inline engine::TemplateNode ScrollList(const engine::TemplateNode& node, float width, float height,
                                       float cell_width, float cell_height,
                                       UIDraggablePanel2*& list) {
  using namespace template_parts;
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(2);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion({0, 0, width, height});
  panel.set_clipSoftness({0, 0});
  UIDraggablePanel2& drag = node.Add<UIDraggablePanel2>();
  drag.movement = UIScrollView::Movement::Vertical;
  drag.CellWidth = cell_width;
  drag.CellHeight = cell_height;
  engine::TemplateNode row = Child(node, "Row");
  drag.TemplatePrefab = &row.object();
  list = &drag;
  return row;
}

// A reward row of size x size under the node: its root, icon and value, of the given base depth.
template <class Item = UIRewardListItem>
inline Item& RewardItemRow(const engine::TemplateNode& node, float size, int depth) {
  using namespace template_parts;
  Item& item = node.Add<Item>();
  item.m_RewardRoot = &Widget<UIWidget>(node, size, size, depth);
  item.m_RewardParent = &Child(node, "Parent").object();
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, size * 0.8f, size * 0.8f, depth + 1);
  item.m_RewardIcon = &icon.Add<UIIcon>();
  item.m_RewardValue =
      &Widget<UILabel>(Child(node, "Value", {0, -size * 0.45f, 0}), size, 24, depth + 2);
  return item;
}

// The stage screens' ready button with its caption and cost, the ticket count and the two sweep
// buttons, bound to the screen's OnReadyClicked, OnSweep_1_Clicked and OnSweep_2_Clicked.

inline void BuildDungeonStageButtons(const engine::TemplateNode& frame, engine::Component& screen,
                                     DungeonStageButtons& buttons) {
  using namespace template_parts;
  engine::TemplateNode ready =
      ClickButton(frame, "Btn_Ready", {0, -220, 0}, 320, 80, 4, screen, "OnReadyClicked");
  buttons.m_ReadyBtnText = &Widget<UILabel>(Child(ready, "Text"), 300, 36, 5);
  buttons.m_ReadyCostText = &Widget<UILabel>(Child(ready, "Cost", {0, -30, 0}), 200, 30, 5);
  engine::TemplateNode costIcon = Child(ready, "CostIcon", {-60, -30, 0});
  Widget<UISprite>(costIcon, 30, 30, 5);
  buttons.m_ReadyCostIcon = &costIcon.Add<UIIcon>();
  buttons.m_SweepTicketCount =
      &Widget<UILabel>(Child(frame, "SweepTickets", {300, -120, 0}), 120, 30, 3);
  buttons.m_SweepGameBuffTip = &BuffTip(Child(frame, "SweepGameBuffTip", {300, -150, 0}));
  const auto sweep = [&](const char* name, float x, const char* method,
                         engine::Ref<UIButton>& button, engine::Ref<UILabel>& title,
                         engine::Ref<UILabel>& cost) {
    engine::TemplateNode node = ClickButton(frame, name, {x, -120, 0}, 220, 70, 4, screen, method);
    button = node.object().GetComponent<UIButton>();
    title = &Widget<UILabel>(Child(node, "Title", {0, 12, 0}), 200, 30, 5);
    cost = &Widget<UILabel>(Child(node, "Cost", {0, -18, 0}), 200, 26, 5);
  };
  sweep("Btn_SweepOnce", -250, "OnSweep_1_Clicked", buttons.m_SweepOnce, buttons.m_SweepOnceTitle,
        buttons.m_SweepTicketPerOnce);
  sweep("Btn_SweepMulti", 0, "OnSweep_2_Clicked", buttons.m_SweepMulti, buttons.m_SweepMultiTitle,
        buttons.m_SweepTickerPerMulti);
}
