// The skill grid in the guild page's skills tab and in the information page's skill tab: one row
// per level with four cells (a skill group each), the buff labels, and on the own guild's tab the
// switch that shows the skills to others.
#include "data/LocalizeText.h"
#include "engine/ui/UIGrid.h"
#include "screens/guild/GuildTemplateParts.h"
#include "screens/guild/UIPageGuildSkill.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

// Cell centres fall at -260, -80, 100 and 280, so with 110 wide cells the outer edges are -315 and
// 335, inside the row's -450 to 450. The space left of -315 is for the level label.
constexpr float kRowWidth = 900.0f;
// A 110 high cell leaves a gap of 20 to the next row, which the link sprites bridge. Changing this
// height means moving the links too.
constexpr float kRowHeight = 130.0f;

void Cell(const engine::TemplateNode& row, int i, UIPageGuildSkillListContent& content) {
  // The tests look cells up by these names, and i is used as an unchecked index, so it must stay
  // within 0 to 3.
  static const char* kNames[] = {"0_GetExp", "1_GetGold", "2_EquipRate", "3_CPRate"};
  engine::TemplateNode node =
      Child(row, kNames[i], {-260.0f + 180.0f * static_cast<float>(i), 0, 0});
  auto& cell = node.Add<UIPageGuildSkillListContentSkill>();
  UISprite& back = Widget<UISprite>(node, 110, 110, 4);
  // The touch's own OnClick reaches the cell; a button calling it too would click twice.
  Collider(back);
  cell.m_BackGround = &back;
  // Centred on the border between two rows, 65 being half of the row height. Its 30 units cover
  // the gap of 20 and reach 5 into the cell on either side.
  cell.m_NextSkillLink = &Widget<UISprite>(Child(node, "Link", {0, -65, 0}), 8, 30, 3);
  // Lies on the same spot as the plain link and is shown together with it, not in its place.
  cell.m_NextSkillLinkActive = &Widget<UISprite>(Child(node, "LinkActive", {0, -65, 0}), 8, 30, 3);
  engine::TemplateNode icon = Child(node, "Icon");
  Widget<UISprite>(icon, 80, 80, 5);
  cell.m_SkillIcon = &icon.Add<UIIcon>();
  engine::TemplateNode level = Child(node, "Level", {35, -35, 0});
  Widget<UISprite>(level, 36, 36, 6);
  cell.m_SkillLevel = &level.Add<UIIcon>();
  cell.m_Lock = &Widget<UISprite>(Child(node, "Lock"), 50, 50, 7);
  cell.m_SkillActive = &Widget<UISprite>(Child(node, "Active"), 110, 110, 6);
  // Appending makes the order of the calls the order of the groups in m_Skills.
  content.m_Skills.emplace_back(&cell);
}

UIDraggablePanel2& Grid(const engine::TemplateNode& parent) {
  engine::TemplateNode list = Child(parent, "Grid", {-120, -30, 0});
  // The visible height of 520 holds exactly four rows of 130, so a fifth level has to be scrolled
  // to.
  UIDraggablePanel2& scroll = ClippedList(list, 2, kRowWidth, 520, UIScrollView::Movement::Vertical,
                                          kRowWidth, kRowHeight, 1);
  engine::TemplateNode row = Child(list, "Row");
  // This single row is the pattern for all levels. The scroll panel points at the object itself,
  // so the label and cells added below still become part of the pattern.
  scroll.TemplatePrefab = &row.object();
  auto& content = row.Add<UIPageGuildSkillListContent>();
  content.m_SkillLevel = &Widget<UILabel>(Child(row, "RowLevel", {-400, 0, 0}), 100, 32, 5);
  for (int i = 0; i < 4; ++i) Cell(row, i, content);
  return scroll;
}

UIGrid& Buffs(const engine::TemplateNode& parent) {
  engine::TemplateNode node = Child(parent, "Buffs", {460, 200, 0});
  UIGrid& grid = node.Add<UIGrid>();
  grid.cellHeight = 40;
  grid.arrangement = UIGrid::Arrangement::Vertical;
  // One label for each of the four groups, which is enough even when every group has a learned
  // step.
  for (int i = 0; i < 4; ++i) {
    engine::TemplateNode label = Child(node, "Buff_" + std::to_string(i));
    Widget<UILabel>(label, 260, 32, 5);
    label.Add<LocalizeText>();
  }
  return grid;
}

}  // namespace

UIPageGuildSkill& guild_parts::SkillTab(const engine::TemplateNode& bodies) {
  engine::TemplateNode node = Child(bodies, "Skill");
  auto& body = node.Add<UIPageGuildSkill>();
  body.m_Tab = eGuildUITab::Skill;
  body.m_Root = &Widget<UIWidget>(node, 1200, 700, 1);
  body.m_SkillScroll = &Grid(node);
  body.m_GuildSkillBuffGrid = &Buffs(node);
  // The handler is bound by its name as text, so renaming the method means changing this string
  // and the ENGINE_METHODS list as well.
  engine::TemplateNode open = ClickButton(node, "Btn_OpenSkillInfo", {460, -250, 0}, 60, 60, 4,
                                          body, "OnOpenSkillInfoClicked");
  body.m_OpenSkillInfoDisable = &open.Add<UIDisable>();
  body.m_OpenSkillInfoCheck = &Widget<UISprite>(Child(open, "Check"), 40, 40, 5);
  ClickButton(node, "Btn_Help", {-560, 300, 0}, 50, 50, 4, body, "OnHelpTooltipClicked");
  return body;
}

// Fills only the grid and the buff labels of a view that already exists. m_Root is not set here
// and stays the caller's task, and there is no switch or help button.
void guild_parts::SkillView(const engine::TemplateNode& node, UIPageGuildInformationSkill& view) {
  view.m_SkillScroll = &Grid(node);
  view.m_GuildSkillBuffGrid = &Buffs(node);
}
