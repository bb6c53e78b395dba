#pragma once
// The template step of the home page's sliding groups, shared with the groups other screens build.
#include "engine/assets/TemplateBuilder.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "screens/home/UIMainGroupButton.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace template_parts {

// A sliding group: its background, the start of its buttons and the grid whose first button is
// the template of the others.
template <class Group>
Group& SlidingGroup(const engine::TemplateNode& node) {
  Group& group = node.Add<Group>();
  group.m_BackGround = &Widget<UISprite>(Child(node, "BackGround"), 0, 90, 11);
  group.m_ItemBeginPosition = &Child(node, "ItemBegin", {60, 0, 0}).object();
  engine::TemplateNode grid = Child(node, "Grid");
  UIGrid& icons = grid.Add<UIGrid>();
  icons.cellWidth = 110.0f;
  // Opening, the buttons glide out from the start of the row to their cells.
  icons.animateSmoothly = true;
  group.m_IconGrid = &icons;
  engine::TemplateNode button = Child(grid, "00.groupbtn");
  Widget<UISprite>(button, 100, 80, 13);
  UIMainGroupButton& groupButton = button.Add<UIMainGroupButton>();
  groupButton.m_Label = &Widget<UILabel>(Child(button, "Label", {0, -40, 0}), 100, 24, 14);
  engine::TemplateNode icon = Child(button, "Icon", {0, 8, 0});
  Widget<UISprite>(icon, 64, 64, 14);
  groupButton.m_Icon = &icon.Add<UIIcon>();
  button.object().SetActive(false);
  group.m_GroupBtnDefault = &groupButton;
  return group;
}

}  // namespace template_parts
