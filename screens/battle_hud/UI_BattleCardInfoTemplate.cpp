// The card info window's object template: the side window with its HP block, attack and defence,
// the skill and buff lists with their row templates, the slide-in stat panel and the next,
// previous, detail and back buttons.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteMulti.h"
#include "screens/battle_hud/UIBattleCardDetail.h"
#include "screens/battle_hud/UIBattleCardInfoBuff.h"
#include "screens/battle_hud/UIBattleCardInfoSkill.h"
#include "screens/battle_hud/UIBattleCardInfoStatus.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

constexpr int kWidth = 460;
constexpr int kHeight = 900;

UIProgressBar& Bar(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at, int width,
                   int height, int depth) {
  engine::TemplateNode node = Child(parent, name, at);
  UISprite& sprite = Widget<UISprite>(node, width, height, depth);
  UIProgressBar& bar = node.Add<UIProgressBar>();
  bar.foregroundWidget = &sprite;
  return bar;
}

UILabel& Text(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at, int width, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, 28, depth);
}

UIIcon& Icon(const engine::TemplateNode& parent, const char* name, int size, int depth) {
  engine::TemplateNode node = Child(parent, name);
  Widget<UISprite>(node, size, size, depth);
  return node.Add<UIIcon>();
}

void BuildSkills(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Skills", {-150, 60, 0});
  UIBattleCardInfoSkill& skills = node.Add<UIBattleCardInfoSkill>();
  engine::TemplateNode gridNode = Child(node, "Grid");
  UIGrid& grid = gridNode.Add<UIGrid>();
  grid.cellWidth = 100;
  skills.m_Grid = &grid;
  engine::TemplateNode row = Child(gridNode, "Row");
  UIBattleCardInfoSkillContent& content = row.Add<UIBattleCardInfoSkillContent>();
  content.m_SkillFrame = &Icon(row, "Frame", 90, 12);
  content.m_SkillIcon = &Icon(row, "Icon", 80, 13);
  content.m_Gauge = &Icon(row, "Gauge", 80, 14);
  content.m_TimeText = &Text(row, "Time", {}, 80, 15);
  skills.m_SkillTemplate = &content;
  info.m_Skill = &skills;
}

void BuildBuffs(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Buffs", {0, -60, 0});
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

UIBattleCardInfoStatus& StatusRow(const engine::TemplateNode& parent, const std::string& name, float y) {
  engine::TemplateNode row = Child(parent, name, {0, y, 0});
  UIBattleCardInfoStatus& status = row.Add<UIBattleCardInfoStatus>();
  status.m_StatName = &Text(row, "Name", {-100, 0, 0}, 200, 32);
  status.m_StatValue = &Text(row, "Value", {60, 0, 0}, 120, 32);
  status.m_AddedValue = &Text(row, "Added", {160, 0, 0}, 100, 32);
  return status;
}

void BuildDetail(const engine::TemplateNode& parent, UI_BattleCardInfo& info) {
  engine::TemplateNode node = Child(parent, "Detail");
  UIBattleCardDetail& detail = node.Add<UIBattleCardDetail>();
  engine::TemplateNode widget = Child(node, "Widget", {kWidth, 0, 0});
  detail.m_DetailWidget = &Widget<UISprite>(widget, 420, kHeight, 30);
  Collider(*detail.m_DetailWidget);
  EventDelegate::Add(widget.Add<UIButton>().onClick, EventDelegate(&detail, "OnBackgroundClicked"));
  detail.m_ClosePosition = {0, 0, 0};
  detail.m_OpenPosition = {kWidth, 0, 0};
  detail.m_BasicStatus.clear();
  for (int i = 0; i < 4; ++i) {
    detail.m_BasicStatus.emplace_back(&StatusRow(widget, "Basic" + std::to_string(i), 400.0f - 40.0f * i));
  }
  engine::TemplateNode extend = Child(widget, "Extend", {0, 220, 0});
  UIGrid& grid = extend.Add<UIGrid>();
  grid.arrangement = UIGrid::Arrangement::Vertical;
  grid.cellHeight = 36;
  grid.sorting = UIGrid::Sorting::Alphabetic;
  detail.m_ExtendGrid = &grid;
  detail.m_ExtendSrc = &StatusRow(extend, "Function", 0);
  info.m_Detail = &detail;
}

void Build(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(kBattleCardInfoTemplate);
  root.Layer(kUILayer);
  root.Add<UIPanel>();
  UI_BattleCardInfo& info = root.Add<UI_BattleCardInfo>();
  engine::TemplateNode main = Child(root, "MainRoot", {-(1440 - kWidth) / 2.0f, 0, 0});
  info.m_MainRoot = &Widget<UISprite>(main, kWidth, kHeight, 10);
  Collider(*info.m_MainRoot);  // the window takes the touches over the board
  info.m_NowHP = &Text(main, "NowHP", {-60, 380, 0}, 140, 12);
  info.m_MaxHP = &Text(main, "MaxHP", {80, 380, 0}, 140, 12);
  info.m_NowHPGuage = &Bar(main, "HPGauge", {0, 350, 0}, 400, 16, 11);
  info.m_ShieldGauge = &Bar(main, "ShieldGauge", {0, 335, 0}, 400, 8, 12);
  info.m_ShieldGaugeText = &Text(main, "ShieldText", {160, 335, 0}, 80, 13);
  info.m_Attack = &Text(main, "Attack", {-100, 290, 0}, 120, 12);
  info.m_Defence = &Text(main, "Defence", {100, 290, 0}, 120, 12);
  BuildSkills(main, info);
  BuildBuffs(main, info);
  BuildDetail(main, info);
  ClickButton(main, "Btn_Prev", {-180, 420, 0}, 60, 60, 20, info, "OnClickedPrev");
  ClickButton(main, "Btn_Next", {180, 420, 0}, 60, 60, 20, info, "OnClickedNext");
  ClickButton(main, "Btn_Detail", {180, 290, 0}, 60, 60, 20, info, "OnClickedDetail");
  ClickButton(main, "Btn_BackToGame", {0, -420, 0}, 300, 60, 20, info, "OnBackToBtnClicked");
}

}  // namespace

void RegisterBattleCardInfoTemplate() {
  engine::TemplateRegistry::Register(std::string("Prefabs/UI/") + kBattleCardInfoTemplate, Build);
}
