// The templates of the arena result and defeat panels:
//
//   UI_BattleResult_Arena/{Tier, Grade, Rank, Player, Score/{Value, Up}, Reward/{Line, EXP},
//   Buttons/{Btn_OK, Btn_MainLobby}} UI_BattleDefeat_Arena/{Tier, Grade, Rank, Player,
//   Score/{Value, Down}, Reward/Line, Buttons/{Btn_OK, Btn_MainLobby}}
#include "screens/results/ResultTemplates.h"

#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UITable.h"
#include "screens/results/POPUP_ArenaLeagueUpdate.h"
#include "screens/results/ResultTemplateParts.h"
#include "screens/results/UI_BattleResult_Arena.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;
using namespace result_template_parts;

// The sprite and the UIIcon go on the same node, and size serves as both width and height, so the
// icon is square.
UIIcon& Icon(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
             int size) {
  engine::TemplateNode node = Child(parent, name, at);
  Widget<UISprite>(node, size, size, 3);
  return node.Add<UIIcon>();
}

// The reward line of both panels; P has the reward fields.
template <class P>
engine::TemplateNode RewardLine(const engine::TemplateNode& reward, P& panel) {
  // Icon, Text and Count are all created at the zero offset under a table, so their spacing is not
  // set here.
  engine::TemplateNode line = Child(reward, "Line");
  panel.m_RewardTable = &Table(line);
  panel.m_RewardIcon = &Icon(line, "Icon", {}, 50);
  panel.m_RewardText = &Text(line, "Text", {}, 300, 3);
  panel.m_RewardCount = &Text(line, "Count", {}, 120, 3);
  TipBeside(*panel.m_RewardCount, {100, 0, 0});
  return line;
}

// Builds the five nodes that both panels have at the same places. Tier, division and grade have
// the same field names in both panel classes and are set through P. The rank and player fields are
// named differently, so those two go back through the reference parameters for the caller to
// store.
template <class P>
void Header(const engine::TemplateNode& root, P& panel, LocalizeText*& rank,
            LocalizeText*& player) {
  panel.m_Tier = &Icon(root, "Tier", {0, 320, 0}, 120);
  panel.m_Division = &Icon(root, "Division", {70, 290, 0}, 40);
  panel.m_gradeText = &Text(root, "Grade", {0, 230, 0}, 500, 3);
  rank = &Localized(root, "Rank", {0, 180, 0});
  player = &Localized(root, "Player", {0, 130, 0});
}

// Works from the root down: each node is created, gets its component, and the component's address
// goes into a field of the panel. The panel component is added before the children because the
// opening animation and both buttons take it as an argument.
void BuildArenaResult(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleResult_Arena::kTemplateName).Layer(kUILayer);
  result_template_parts::AbovePopupBlock(b);
  root.Add<UIPanel>();
  UI_BattleResult_Arena& panel = root.Add<UI_BattleResult_Arena>();
  // The last argument grows from here to the buttons: 1 for the root, 2 for the reward block, 3
  // for icons and texts, then 10, 11 and 12 for the button row, a button and its caption.
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  // Header fills both pointers through its reference parameters, so they can be stored only after
  // that call.
  LocalizeText* rank = nullptr;
  LocalizeText* player = nullptr;
  Header(root, panel, rank, player);
  panel.m_RankText = rank;
  panel.m_ArenaPlayer = player;
  engine::TemplateNode score = Child(root, "Score", {-150, 60, 0});
  panel.m_ScoreTable = &Table(score);
  panel.m_Score = &Text(score, "Value", {}, 200, 3);
  panel.m_ScoreUp = &Text(score, "Up", {}, 200, 3);
  TipBeside(*panel.m_ScoreUp, {140, 0, 0});
  engine::TemplateNode reward = Child(root, "Reward", {-250, -60, 0});
  panel.m_RewardParent = &Widget<UIWidget>(reward, 600, 140, 2);
  UITable& block = reward.Add<UITable>();
  // With sorting off the table follows the order of the children, so Line, created first, comes
  // before EXP. Building EXP first would swap the two rows.
  block.sorting = UITable::Sorting::None;
  panel.m_RewardParentTable = &block;
  RewardLine(reward, panel);
  engine::TemplateNode exp = Child(reward, "EXP");
  panel.m_EXPTable = &Table(exp);
  panel.m_EXPCount = &Text(exp, "Count", {}, 200, 3);
  TipBeside(*panel.m_EXPCount, {140, 0, 0});
  engine::TemplateNode buttons = Child(root, "Buttons", {0, -360, 0});
  panel.m_BottomWidget = &Widget<UIWidget>(buttons, 800, 100, 10);
  // The handler is passed by name as a string, not as a method pointer. This panel spells it
  // OnOkClick and the defeat panel OnOKClick, so the call can't be copied from one builder to the
  // other unchanged.
  ButtonCaption(ClickButton(buttons, "Btn_OK", {-150, 0, 0}, 260, 80, 11, panel, "OnOkClick"), 240,
                12, "POPUP_OK");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {150, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
}

// Follows the steps of the result panel with its own field names. The score has a Down text with
// no tip beside it, and there is no EXP row.
void BuildArenaDefeat(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleDefeat_Arena::kTemplateName).Layer(kUILayer);
  result_template_parts::AbovePopupBlock(b);
  root.Add<UIPanel>();
  UI_BattleDefeat_Arena& panel = root.Add<UI_BattleDefeat_Arena>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  LocalizeText* rank = nullptr;
  LocalizeText* player = nullptr;
  Header(root, panel, rank, player);
  panel.m_LeagueRankText = rank;
  panel.m_arenaUser = player;
  engine::TemplateNode score = Child(root, "Score", {-150, 60, 0});
  panel.m_ScoreTable = &Table(score);
  panel.m_scoreNum = &Text(score, "Value", {}, 200, 3);
  panel.m_downScoreNum = &Text(score, "Down", {}, 200, 3);
  engine::TemplateNode reward = Child(root, "Reward", {-250, -60, 0});
  // Just one line hangs under this parent, so it gets a widget but no table of its own, unlike the
  // result panel's.
  panel.m_RewardParent = &Widget<UIWidget>(reward, 600, 140, 2);
  RewardLine(reward, panel);
  engine::TemplateNode buttons = Child(root, "Buttons", {0, -360, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 800, 100, 10);
  ButtonCaption(ClickButton(buttons, "Btn_OK", {-150, 0, 0}, 260, 80, 11, panel, "OnOKClick"), 240,
                12, "POPUP_OK");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {150, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
}

}  // namespace

// Each path is made from the same kTemplateName that the builder gives its root node, so the
// registered path and the root's name change together.
void RegisterArenaPanelTemplates() {
  engine::TemplateRegistry::Register(engine::PrefabPath("UI", UI_BattleResult_Arena::kTemplateName),
                                     BuildArenaResult);
  engine::TemplateRegistry::Register(engine::PrefabPath("UI", UI_BattleDefeat_Arena::kTemplateName),
                                     BuildArenaDefeat);
  RegisterPOPUP_ArenaLeagueUpdateTemplate();
}
