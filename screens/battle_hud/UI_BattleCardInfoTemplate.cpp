// The card info window's object template: the side window with its HP block, attack and defence,
// the skill and buff lists with their row templates, the slide-in stat panel and the next,
// previous, detail and back buttons.
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "framework/media/tween/FlitterMiniData.h"
#include "screens/battle_hud/UIBattleCardDetail.h"
#include "screens/battle_hud/UIBattleCardInfoBuff.h"
#include "screens/battle_hud/UIBattleCardInfoEquip.h"
#include "screens/battle_hud/UIBattleCardInfoSkill.h"
#include "screens/battle_hud/UIBattleCardInfoStatus.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"
#include "ui/TemplateParts.h"
#include "ui/TooltipMessage.h"
#include "ui/TweenTemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

constexpr int kWidth = 460;
constexpr int kHeight = 900;

// The progress bar drives the sprite on its own object as its foreground, so the given width and
// height are those of the full gauge. The sprite is added first because the bar needs its address.
UIProgressBar& Bar(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
                   int width, int height, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& sprite = Widget<UISprite>(node, width, height, depth);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.foregroundWidget = &sprite;
  return bar;
}

UILabel& Text(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
              int width, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, 28, depth);
}

// Puts the sprite and the UIIcon on one object. Callers rely on that: they get the UIIcon back and
// reach the sprite through GetComponent<UISprite> when they need it for a collider.
UIIcon& Icon(const engine::TemplateNode& parent, const char* name, int size, int depth) {
  engine::TemplateNode node = Child(parent, name);
  Widget<UISprite>(node, size, size, depth);
  return node.Add<UIIcon>();
}

// A skill row: frame, icon, gauge and time text; holding it shows the skill's tooltip.
UIBattleCardInfoSkillContent& SkillRow(const engine::TemplateNode& parent, const std::string& name,
                                       const engine::Vector3& at) {
  engine::TemplateNode row = Child(parent, name, at);
  UIBattleCardInfoSkillContent& content = row.Add<UIBattleCardInfoSkillContent>();
  // The depths climb from 12 to 15, so the icon lies over the frame, the gauge over the icon and
  // the time text over all three.
  content.m_SkillFrame = &Icon(row, "Frame", 70, 12);
  // The result of GetComponent is dereferenced without a check, which holds because Icon has just
  // put a UISprite on this object.
  Collider(*content.m_SkillFrame->gameObject().GetComponent<UISprite>());
  // The tooltip component sits on the frame, where the collider is, but its target is the row
  // object, which carries the skill content.
  content.m_SkillFrame->gameObject().AddComponent<TooltipMessage>().m_TooltipObjectTarget =
      &row.object();
  content.m_SkillIcon = &Icon(row, "Icon", 62, 13);
  content.m_Gauge = &Icon(row, "Gauge", 62, 14);
  content.m_TimeText = &Text(row, "Time", {}, 62, 15);
  return content;
}

// Needs BuildSkills to have run, because each socket copies the info.m_Skill pointer that
// BuildSkills sets. Called earlier, the sockets would keep whatever m_Skill held before.
void BuildEquips(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Equips");
  Widget<UIWidget>(node, 420, 100, 11);
  UIGrid& grid = node.Add<UIGrid>();
  // Three cells of 140 fill the 420 wide block exactly, so another socket or a wider cell means
  // changing the widget too.
  grid.cellWidth = 140;
  info.m_EquipGrid = &grid;
  // Cleared first, so that the list ends up with just the three sockets built below, in grid
  // order.
  info.m_Equips.clear();
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode socket = Child(node, "Equip_" + std::to_string(i));
    UIBattleCardInfoEquip& equip = socket.Add<UIBattleCardInfoEquip>();
    equip.m_CardInfoSKill = info.m_Skill;
    engine::TemplateNode empty = Child(socket, "Empty", {-35, 0, 0});
    Widget<UISprite>(empty, 60, 60, 12);
    UISpriteMulti& icons = empty.Add<UISpriteMulti>();
    // A UISpriteMulti picks its sprite by position in the list, so this order fixes the indices: 0
    // is the weapon socket, 1 the armour socket, 2 the accessory socket.
    for (const char* sprite : {"socket_weapon", "socket_armor", "socket_accessary"}) {
      icons.m_SpriteDataList.push_back({sprite, false, 60, 60});
    }
    equip.m_SocketEmptyIcon = &icons;
    // A bare object at the same spot as the empty icon, so whatever is put under it lands where
    // the icon shows.
    equip.m_EquipParent = &Child(socket, "EquipParent", {-35, 0, 0}).object();
    engine::TemplateNode skills = Child(socket, "Skills", {35, 0, 0});
    equip.m_Table = &skills.Add<UITable>();
    equip.m_Skill_1 = &SkillRow(skills, "Skill_1", {0, 20, 0});
    equip.m_Skill_2 = &SkillRow(skills, "Skill_2", {0, -20, 0});
    info.m_Equips.emplace_back(&equip);
  }
}

// Like BuildEquips, this copies info.m_Skill and so has to follow BuildSkills. It builds a single
// set row and hands it over as m_EquipSetSource; the cell height of 90 matches the block's height,
// so one row fills it.
void BuildSets(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Sets");
  info.m_EquipSetRoot = &Widget<UIWidget>(node, 420, 90, 11);
  engine::TemplateNode gridNode = Child(node, "Grid");
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Vertical;
  grid.cellHeight = 90;
  info.m_EquipSetGrid = &grid;
  engine::TemplateNode row = Child(gridNode, "Set");
  UIBattleCardInfoEquipSet& set = row.Add<UIBattleCardInfoEquipSet>();
  set.m_CardInfoSKill = info.m_Skill;
  set.m_SetParent = &Child(row, "SetParent", {-160, 0, 0}).object();
  set.m_Skills.clear();
  // The three skills stand at x -60, 30 and 120, to the right of the set parent at -160. The 90
  // step leaves 20 between the 70 wide frames.
  for (int i = 0; i < 3; ++i) {
    set.m_Skills.emplace_back(
        &SkillRow(row, "Skill_" + std::to_string(i), {-60.0f + 90.0f * i, 0, 0}));
  }
  info.m_EquipSetSource = &set;
}

// Builds the skill block with one row as its template, and publishes the block in info.m_Skill.
// BuildEquips and BuildSets read that field, so this has to be the first of the four list
// builders.
void BuildSkills(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Skills");
  Widget<UIWidget>(node, 420, 100, 11);
  UIBattleCardInfoSkill& skills = node.Add<UIBattleCardInfoSkill>();
  engine::TemplateNode gridNode = Child(node, "Grid");
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.cellWidth = 100;
  skills.m_Grid = &grid;
  engine::TemplateNode row = Child(gridNode, "Row");
  // The row has the same parts as one from SkillRow, but with a 90 frame and 80 wide contents.
  // SkillRow has its sizes fixed at 70 and 62, so a change to the common structure has to be made
  // in both places.
  UIBattleCardInfoSkillContent& content = row.Add<UIBattleCardInfoSkillContent>();
  content.m_SkillFrame = &Icon(row, "Frame", 90, 12);
  // Holding a row shows the skill's tooltip.
  UIWidget& frame = *content.m_SkillFrame->gameObject().GetComponent<UISprite>();
  Collider(frame);
  content.m_SkillFrame->gameObject().AddComponent<TooltipMessage>().m_TooltipObjectTarget =
      &row.object();
  content.m_SkillIcon = &Icon(row, "Icon", 80, 13);
  content.m_Gauge = &Icon(row, "Gauge", 80, 14);
  content.m_TimeText = &Text(row, "Time", {}, 80, 15);
  skills.m_SkillTemplate = &content;
  info.m_Skill = &skills;
}

// Builds the title and a vertical grid under it, with one buff row kept as m_BuffTemplate. Cells
// of 44 leave a gap of 4 between the 40 high frames.
void BuildBuffs(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Buffs");
  UIBattleCardInfoBuff& buffs = node.Add<UIBattleCardInfoBuff>();
  buffs.m_Title = &Text(node, "Title", {}, 400, 12);
  engine::TemplateNode gridNode = Child(node, "Grid", {0, -40, 0});
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Vertical;
  grid.cellHeight = 44;
  buffs.m_Grid = &grid;
  engine::TemplateNode row = Child(gridNode, "Row");
  UIBattleCardInfoBuffContent& content = row.Add<UIBattleCardInfoBuffContent>();
  engine::TemplateNode frame = Child(row, "Frame", {-180, 0, 0});
  Widget<UISprite>(frame, 40, 40, 12);
  UISpriteMulti& frames = frame.Add<UISpriteMulti>();
  // The position in the list is the index used to choose the frame: 0 none, 1 buff, 2 debuff, 3
  // theme. Inserting a sprite in the middle would shift the ones after it.
  for (const char* sprite : {"frame_buff_none", "frame_buff", "frame_debuff", "frame_buff_theme"}) {
    frames.m_SpriteDataList.push_back({sprite, false, 40, 40});
  }
  content.m_Frame = &frames;
  content.m_BuffIcon = &Icon(row, "Icon", 36, 13);
  content.m_BuffText = &Text(row, "Text", {0, 0, 0}, 260, 13);
  content.m_BuffTimeText = &Text(row, "Time", {160, 0, 0}, 100, 13);
  buffs.m_BuffTemplate = &content;
  info.m_Buff = &buffs;
}

// Serves both the fixed basic rows and the scrolled function row of the detail panel. Depth 32
// puts the texts in front of the panel's background at 30 and the drag area at 31.
UIBattleCardInfoStatus& StatusRow(const engine::TemplateNode& parent, const std::string& name,
                                  float y) {
  engine::TemplateNode row = Child(parent, name, {0, y, 0});
  UIBattleCardInfoStatus& status = row.Add<UIBattleCardInfoStatus>();
  status.m_StatName = &Text(row, "Name", {-100, 0, 0}, 200, 32);
  status.m_StatValue = &Text(row, "Value", {60, 0, 0}, 120, 32);
  status.m_AddedValue = &Text(row, "Added", {160, 0, 0}, 100, 32);
  return status;
}

// The detail panel slides to its place while it fades in or out.
FlitterMiniAnimData DetailSlide(const char* name, const engine::Vector3& to, float alpha) {
  FlitterMiniData move;
  move.registType = FlitterMiniData::eRegistType::MoveTo;
  // The target is in the parent's space, because the open and close positions are offsets from the
  // Detail node. Read as world positions, they would ignore where the window stands.
  move.islocal = true;
  move.vector3Value = to;
  move.time = UIBattleCardDetail::kSlideTime;
  move.easetype = FlitterMini::EaseType::easeOutQuad;
  FlitterMiniData fade;
  fade.registType = FlitterMiniData::eRegistType::FadeTo;
  fade.floatValue = alpha;
  fade.time = UIBattleCardDetail::kSlideTime;
  FlitterMiniAnimData anim;
  anim.m_AnimName = name;
  // Move and fade share kSlideTime, so the panel reaches its place and its final alpha together.
  anim.m_TweenDataList = {move, fade};
  return anim;
}

void BuildDetail(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Detail");
  UIBattleCardDetail& detail = node.Add<UIBattleCardDetail>();
  // The panel is built at its open place, one window width to the right. The window's right edge
  // is at 230 and the 420 wide panel starts at 460 - 210 = 250, which leaves a gap of 20.
  engine::TemplateNode widget = Child(node, "Widget", {kWidth, 0, 0});
  detail.m_DetailWidget = &Widget<UISprite>(widget, 420, kHeight, 30);
  Collider(*detail.m_DetailWidget);
  // The handler is bound by its name as a string, so renaming the method in UIBattleCardDetail
  // means changing this text as well.
  EventDelegate::Add(widget.Add<UIButton>().onClick, EventDelegate(&detail, "OnBackgroundClicked"));
  // The closed place is the window's own centre, where the panel at depth 30 would cover the
  // window. The "Hide" sequence therefore also takes its alpha to 0.
  detail.m_ClosePosition = {0, 0, 0};
  detail.m_OpenPosition = {kWidth, 0, 0};
  FlitterMiniContainer& sequences = widget.Add<FlitterMiniContainer>();
  // Both positions have to be set before this, since DetailSlide copies them into the tweens.
  // Changing m_OpenPosition afterwards would not move the slide.
  sequences.m_TweenAnimDataList = {DetailSlide("Show", detail.m_OpenPosition, 1.0f),
                                   DetailSlide("Hide", detail.m_ClosePosition, 0.0f)};
  detail.m_AniConatainer = &sequences;
  detail.m_BasicStatus.clear();
  // The rows stand at y 400, 360, 320 and 280, which keeps them above the scroll area that begins
  // at 240.
  for (int i = 0; i < 4; ++i) {
    detail.m_BasicStatus.emplace_back(
        &StatusRow(widget, "Basic" + std::to_string(i), 400.0f - 40.0f * i));
  }
  // The function rows scroll in the panel's lower part, clipped there.
  engine::TemplateNode scroll = Child(widget, "Scroll", {0, -100, 0});
  UIPanel& scrollPanel = scroll.Add<UIPanel>();
  // One above the panel of the window's own skill scroll, so the function rows draw in front of
  // it.
  scrollPanel.set_depth(2);
  scrollPanel.set_clipping(UIPanel::Clipping::SoftClip);
  // With the scroll node at y -100, a height of 680 spans from 240 down to -440: under the last
  // basic row at 280 and just inside the panel's lower edge at -450.
  scrollPanel.set_baseClipRegion({0, 0, 400, 680});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  view.contentPivot = UIPivot::Top;
  detail.m_Scroll = &view;
  // The drag area has the size of the clip region, so a drag that starts between two rows still
  // moves the view.
  UIWidget& dragArea = Widget<UIWidget>(Child(scroll, "Collider"), 400, 680, 31);
  Collider(dragArea);
  dragArea.gameObject().AddComponent<UIDragScrollView>().scrollView = &view;
  detail.m_ScrollCollider = &dragArea;
  // The clip region's top is at 340, so a first row at 320 has 20 above its centre and its 28 high
  // text is not cut.
  engine::TemplateNode extend = Child(scroll, "Extend", {0, 320, 0});
  UIGrid& grid = extend.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Vertical;
  grid.cellHeight = 36;
  // Rows are ordered by object name, so the names given to rows under this grid decide where they
  // appear.
  grid.sorting = UIGrid::Sorting::Alphabetic;
  detail.m_ExtendGrid = &grid;
  detail.m_ExtendSrc = &StatusRow(extend, "Function", 0);
  info.m_Detail = &detail;
}

// Builds the tree from the root down and stores pointers to its parts in the UI_BattleCardInfo
// fields. Several steps depend on earlier ones: m_Skill has to exist before the equips and sets,
// and each scroll view before its drag area.
void Build(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(kBattleCardInfoTemplate);
  root.Layer(kUILayer);
  root.Add<UIPanel>();
  UI_BattleCardInfo& info = root.Add<UI_BattleCardInfo>();
  // Puts the window at the left edge of a 1440 wide layout: x is -(1440 - 460) / 2 = -490, and
  // half the window's width further left is -720.
  engine::TemplateNode main = Child(root, "MainRoot", {-(1440 - kWidth) / 2.0f, 0, 0});
  info.m_MainRoot = &Widget<UISprite>(main, kWidth, kHeight, 10);
  Collider(*info.m_MainRoot);  // the window takes the touches over the board
  FlitterMiniContainer& slides = main.Add<FlitterMiniContainer>();
  // The window's slide in or out: its "MoveTo" tween takes the place when it plays.
  slides.m_TweenAnimDataList = {
      template_parts::TargetMoveSequence("open", UI_BattleCardInfo::kSlideTime),
      template_parts::TargetMoveSequence("close", UI_BattleCardInfo::kSlideTime)};
  info.m_MainTween = &slides;
  info.m_Background = &Widget<UISprite>(Child(main, "Background"), kHeight, kWidth, 9);
  info.m_TitleBG = &Widget<UISprite>(Child(main, "TitleBG", {0, 420, 0}), kWidth, 60, 11);
  info.m_TitleBGColors = {engine::Color(0.2f, 0.4f, 0.8f, 1), engine::Color(0.8f, 0.25f, 0.2f, 1)};
  engine::TemplateNode grade = Child(main, "Grade", {-180, 420, 0});
  Widget<UISprite>(grade, 48, 48, 12);
  UISpriteMulti& grades = grade.Add<UISpriteMulti>();
  // The grades count from 1 but the list from 0, so grade g is at index g - 1: "icon_grade_1" is
  // entry 0 and "icon_grade_7" entry 6.
  for (int g = 1; g <= 7; ++g)
    grades.m_SpriteDataList.push_back({"icon_grade_" + std::to_string(g), false, 48, 48});
  info.m_CardGradeSprite = &grades;
  info.m_CardName = &Text(main, "CardName", {20, 420, 0}, 300, 12);
  info.m_CardParent = &Child(main, "CardParent", {-130, 300, 0}).object();
  info.m_NowHP = &Text(main, "NowHP", {60, 360, 0}, 140, 12);
  info.m_MaxHP = &Text(main, "MaxHP", {170, 360, 0}, 140, 12);
  info.m_NowHPGuage = &Bar(main, "HPGauge", {100, 335, 0}, 240, 16, 11);
  // Runs under the HP bar at the same width without touching it: the HP bar covers y 327 to 343,
  // this one 316 to 324.
  info.m_ShieldGauge = &Bar(main, "ShieldGauge", {100, 320, 0}, 240, 8, 12);
  info.m_ShieldGaugeText = &Text(main, "ShieldText", {190, 320, 0}, 80, 13);
  UILabel& state = Text(main, "NowState", {20, 290, 0}, 120, 12);
  // A label shows gradient colours only with this switched on. Of the state texts, only this one
  // gets it.
  state.set_applyGradient(true);
  info.m_NowState = &state.gameObject().AddComponent<LocalizeText>();
  info.m_NowStateValue = &Text(main, "NowStateValue", {110, 290, 0}, 100, 12)
                              .gameObject()
                              .AddComponent<LocalizeText>();
  info.m_NowStateMax = &Text(main, "NowStateMax", {190, 290, 0}, 100, 12);
  info.m_ActiveTurnTextGradientColors = {engine::Color(1, 1, 1, 1),
                                         engine::Color(0.6f, 0.9f, 1, 1)};
  info.m_SkillCastingTextGradientColors = {engine::Color(1, 1, 1, 1),
                                           engine::Color(1, 0.8f, 0.4f, 1)};
  UIProgressBar& stateBar = Bar(main, "NowStateGauge", {100, 265, 0}, 240, 12, 11);
  info.m_NowStateGuage = &stateBar;
  // The bar's sprites and the highlight's sprites below use the same order, active at 0 and
  // casting at 1, so one index fits both. Keep the two lists in step.
  UISpriteMulti& barSprites = stateBar.gameObject().AddComponent<UISpriteMulti>();
  barSprites.m_SpriteDataList = {{"gauge_active", false, 240, 12},
                                 {"gauge_casting", false, 240, 12}};
  info.m_NowStateBarSprite = &barSprites;
  engine::TemplateNode light = Child(main, "NowStateLight", {100, 265, 0});
  Widget<UISprite>(light, 240, 12, 12);
  UISpriteMulti& lights = light.Add<UISpriteMulti>();
  lights.m_SpriteDataList = {{"gauge_active_light", false, 240, 12},
                             {"gauge_casting_light", false, 240, 12}};
  info.m_NowStateBarHighLightSprite = &lights;
  // Lies over the bar and its light at depth 13, and is 4 larger in each direction, so it shows a
  // rim of 2 around them.
  info.m_NowStateFullGuage =
      &Widget<UISprite>(Child(main, "NowStateFull", {100, 265, 0}), 244, 16, 13);
  info.m_Attack = &Text(main, "Attack", {20, 235, 0}, 120, 12);
  info.m_Defence = &Text(main, "Defence", {150, 235, 0}, 120, 12);

  // Skills and buffs scroll under the fixed top block.
  engine::TemplateNode scroll = Child(main, "Scroll", {0, -40, 0});
  UIPanel& scrollPanel = scroll.Add<UIPanel>();
  scrollPanel.set_depth(1);
  scrollPanel.set_clipping(UIPanel::Clipping::SoftClip);
  // Centred on the scroll node at y -40, the 440 high region is seen from 180 down to -260.
  scrollPanel.set_baseClipRegion({0, 0, static_cast<float>(kWidth - 20), 440});
  UIScrollView& view = scroll.Add<UIScrollView>();
  view.movement = UIScrollView::Movement::Vertical;
  view.contentPivot = UIPivot::Top;
  info.m_ScrollView = &view;
  engine::TemplateNode contents = Child(scroll, "Contents", {0, 210, 0});
  UITable& table = contents.Add<UITable>();
  // Without sorting, the table keeps its children in the order they were added: skills, equips,
  // sets, buffs. The calls below thus also set the order on screen.
  table.sorting = UITable::Sorting::None;
  info.m_Table = &table;
  BuildSkills(contents, info);
  BuildEquips(contents, info);
  BuildSets(contents, info);
  BuildBuffs(contents, info);
  // Depth 8 is below that of the rows, so a touch on a skill frame goes to the frame's own
  // collider and its tooltip, and the drag area takes the touches beside it.
  UIWidget& scrollCollider = Widget<UIWidget>(Child(scroll, "Collider"), kWidth - 20, 440, 8);
  Collider(scrollCollider);
  scrollCollider.gameObject().AddComponent<UIDragScrollView>().scrollView = &view;
  info.m_ScrollCollider = &scrollCollider;
  // The arrows stand 10 outside the clip region's edges, at 190 over its top of 180 and at -270
  // under its bottom of -260, so they cover no rows.
  info.m_TopArrow = &Widget<UISprite>(Child(main, "TopArrow", {0, 190, 0}), 40, 24, 20);
  info.m_BottomArrow = &Widget<UISprite>(Child(main, "BottomArrow", {0, -270, 0}), 40, 24, 20);

  // Built under main and not under the root, so the detail panel travels with the window when that
  // slides.
  BuildDetail(main, info);
  ClickButton(main, "Btn_Prev", {-210, 360, 0}, 40, 60, 20, info, "OnClickedPrev");
  ClickButton(main, "Btn_Next", {210, 360, 0}, 40, 60, 20, info, "OnClickedNext");
  ClickButton(main, "Btn_Detail", {200, 420, 0}, 50, 50, 20, info, "OnClickedDetail");
  // A full-width strip along the bottom edge, centred at -450 + 30 = -420. It gets no collider
  // here; the clicks come through the separate 300 wide button at the same place.
  info.m_BackToGameButton =
      &Widget<UIWidget>(Child(main, "BackToGame", {0, -(kHeight / 2.0f) + 30, 0}), kWidth, 60, 5);
  ClickButton(main, "Btn_BackToGame", {0, -(kHeight / 2.0f) + 30, 0}, 300, 60, 20, info,
              "OnBackToBtnClicked");
}

}  // namespace

// The registry path and the root's name both come from kBattleCardInfoTemplate, so they change
// together.
void RegisterBattleCardInfoTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("UI", kBattleCardInfoTemplate), Build);
}
