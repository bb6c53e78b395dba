#include "screens/battle_hud/BattleModePanels.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "screens/battle_hud/UIBattle_UIDuelMode.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/battle_hud/UIBattle_UITrainingCenterMode.h"
#include "screens/battle_hud/UIBattle_VSUser.h"
#include "screens/battle_hud/UI_BattleCardInfo.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;

engine::TemplateNode PanelRoot(engine::TemplateBuilder& b, const char* name) {
  engine::TemplateNode root = b.Root(name);
  root.Layer(kUILayer);
  root.Add<UIPanel>();
  return root;
}

UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at, int width) {
  return Widget<UILabel>(Child(parent, name, at), width, 30, 5);
}

UIBattle_VSUser& VSUser(const engine::TemplateNode& parent, const char* name, float x) {
  engine::TemplateNode node = Child(parent, name, {x, 400, 0});
  UIBattle_VSUser& user = node.Add<UIBattle_VSUser>();
  user.m_Nickname = &Label(node, "Nickname", {0, 0, 0}, 300);
  user.m_HPGauge = &Widget<UISprite>(Child(node, "HPGauge", {0, -30, 0}), 300, 16, 4);
  user.m_ChatBalloon = &Widget<UISprite>(Child(node, "ChatBalloon", {0, -120, 0}), 300, 140, 6);
  user.m_ChatText = &Widget<UILabel>(Child(node, "ChatText", {0, -120, 0}), 280, 120, 7);
  return user;
}

void BuildRaid(engine::TemplateBuilder& b) {
  engine::TemplateNode root = PanelRoot(b, kRaidModePanel);
  UIBattle_UIRaidMode& raid = root.Add<UIBattle_UIRaidMode>();
  raid.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  raid.m_StepText = &Label(root, "StepText", {0, 440, 0}, 200);
  raid.m_UserTimeText = &Label(root, "UserTimeText", {500, 440, 0}, 200);
  raid.m_BattlePlayerCountText = &Label(root, "PlayerCount", {-500, 440, 0}, 200);
  engine::TemplateNode history = Child(root, "History", {0, 300, 0});
  UIBattle_UIRaidModeHistory& line = history.Add<UIBattle_UIRaidModeHistory>();
  line.m_Frame = &Widget<UISprite>(history, 700, 40, 4);
  line.m_HistoryText = &Widget<UILabel>(Child(history, "Text"), 680, 30, 5);
  raid.m_HistoryComp = &line;
}

void BuildArena(engine::TemplateBuilder& b) {
  engine::TemplateNode root = PanelRoot(b, kArenaModePanel);
  UIBattle_UIArenaMode& arena = root.Add<UIBattle_UIArenaMode>();
  arena.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  arena.m_VSUsers = {&VSUser(root, "VSUser_Left", -400), &VSUser(root, "VSUser_Right", 400)};
  arena.m_TurnInfoText = {&Label(root, "TurnInfo_Left", {-400, 340, 0}, 200),
                          &Label(root, "TurnInfo_Right", {400, 340, 0}, 200)};
  arena.m_guide_playertime = &Child(root, "Guide_PlayerTime", {-400, 340, 0}).object();
  arena.m_guide_timegauge = &Child(root, "Guide_TimeGauge", {0, 380, 0}).object();
}

void BuildDuel(engine::TemplateBuilder& b) {
  engine::TemplateNode root = PanelRoot(b, kDuelModePanel);
  UIBattle_UIDuelMode& duel = root.Add<UIBattle_UIDuelMode>();
  duel.m_VSRoot = &Widget<UIWidget>(root, 1440, 960, 1);
  duel.m_VSUsers = {&VSUser(root, "VSUser_Left", -400), &VSUser(root, "VSUser_Right", 400)};
}

void BuildTrainingCenter(engine::TemplateBuilder& b) {
  engine::TemplateNode root = PanelRoot(b, kTrainingCenterModePanel);
  UIBattle_UITrainingCenterMode& training = root.Add<UIBattle_UITrainingCenterMode>();
  Widget<UIWidget>(root, 1440, 960, 1);
  training.lblSeasonBest = &Label(root, "SeasonBest", {-400, 440, 0}, 240);
  training.m_CurrentDamageText = &Label(root, "CurrentDamage", {0, 440, 0}, 240);
  training.lblTimeOut = &Label(root, "TimeOut", {400, 440, 0}, 240);
}

}  // namespace

void RegisterBattleModePanelTemplates() {
  const std::string ui = "Prefabs/UI/";
  engine::TemplateRegistry::Register(ui + kRaidModePanel, BuildRaid);
  engine::TemplateRegistry::Register(ui + kArenaModePanel, BuildArena);
  engine::TemplateRegistry::Register(ui + kDuelModePanel, BuildDuel);
  engine::TemplateRegistry::Register(ui + kTrainingCenterModePanel, BuildTrainingCenter);
  RegisterBattleCardInfoTemplate();
}
