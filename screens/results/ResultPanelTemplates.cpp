// The templates of the world dungeon panels and their entries:
//
//   UI_BattleResult_WorldDungeon/Stars/Star0..2
//   UI_BattleResult_WorldDungeon/Player/{Name,Level,PlusExp,ExpPercent,ExpBar}
//   UI_BattleResult_WorldDungeon/Cards/List/Row/Cell0..2/{Exp,Gauge}  the list's row template
//   UI_BattleResult_WorldDungeon/Rewards/Grid/Reward          the entry template, cloned per reward
//   UI_BattleResult_WorldDungeon/Buttons/{Btn_WorldMap,Btn_MainLobby,Btn_Retry,Btn_NextStage}
//   UI_BattleResult_WorldDungeonSweep/Cards/{List/Row (a row a deck),Btn_Left,Btn_Right},
//   Buttons/Btn_OK UI_BattleDefeat_WorldDungeon/Tip/{Image,Title,Description}
//   UI_BattleDefeat_WorldDungeon/Buttons/{Btn_WorldMap,Btn_MainLobby,Btn_Retry,Btn_PrevStage}
//   UI_BattleResult_EventDungeon: Player, Cards/Row, Rewards/Grid as above;
//                                 Buttons/{Btn_Retry,Btn_EventDungeon,Btn_MainLobby}
//   UI_BattleResult_EventDungeonSweep: the same with Buttons/Btn_OK
//   UI_BattleDefeat_EventDungeon/Tip/{Image,Title,Description}, Buttons as the result's
#include "screens/results/ResultTemplateParts.h"
#include "screens/results/ResultTemplates.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "screens/results/UI_BattleDefeat_EventDungeon.h"
#include "screens/results/UI_BattleDefeat_WorldDungeon.h"
#include "screens/results/UI_BattleResult_EventDungeon.h"
#include "screens/results/UI_BattleResult_WorldDungeon.h"
#include "screens/results/UI_BattleResult_WorldDungeonSweep.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIDisable.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;
using namespace result_template_parts;

// Puts the background sprite on the node itself and the fill on a "Fill" child one depth higher,
// so the fill draws over it. A bar therefore takes two depths: one made at depth 3 uses 3 and 4.
// The fill is of the Filled type, so the bar's value decides how much of it is drawn from the
// side, and it starts at 0, empty until the panel sets a value.
UIProgressBar& Bar(const engine::TemplateNode& node, int width, int depth) {
  UIProgressBar& bar = node.Add<UIProgressBar>();
  UISprite& back = Widget<UISprite>(node, width, 20, depth);
  back.set_spriteName("img_result_gauge_bg");
  bar.backgroundWidget = &back;
  UISprite& fill = Widget<UISprite>(Child(node, "Fill"), width, 20, depth + 1);
  fill.set_spriteName("img_result_gauge_fill");
  fill.set_type(UIBasicSprite::Type::Filled);
  fill.set_fillDirection(UIBasicSprite::FillDirection::Horizontal);
  bar.foregroundWidget = &fill;
  bar.set_value(0.0f);
  return bar;
}

// The buttons in one row, in their child order, closing up when one is hidden.
UITable& ButtonRow(const engine::TemplateNode& buttons) {
  // Four columns match the four buttons that both callers add; a fifth would start a second row.
  // With sorting off, the order in which the buttons are created is the order on screen, so moving
  // a ClickButton call moves its button.
  UITable& table = buttons.Add<UITable>();
  table.columns = 4;
  table.sorting = UITable::Sorting::None;
  return table;
}

// Makes a child with its own UIPanel and hands back both: the node as the result, for adding
// children, and the panel through out, which is written unchecked and must not be null. The depth
// here orders panels against each other, not the widgets inside them.
engine::TemplateNode PanelNode(const engine::TemplateNode& parent, const char* name,
                               const engine::Vector3& at, int depth, UIPanel** out) {
  engine::TemplateNode node = Child(parent, name, at);
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(depth);
  *out = &panel;
  return node;
}

// One deck card's exp cell.
UIPWDR_CardResult& CardCell(const engine::TemplateNode& row, int index) {
  // The cell is named by its index and its row's grid places it, so it gets no position here. Its
  // gauge takes depths 3 and 4 over the cell's own widget at 2.
  engine::TemplateNode cell = Child(row, "Cell" + std::to_string(index));
  Widget<UIWidget>(cell, 200, 280, 2);
  UIPWDR_CardResult& result = cell.Add<UIPWDR_CardResult>();
  result.m_ExpPercentText = &Text(cell, "Exp", {0, -160, 0}, 180, 4);
  result.m_ExpProgress = &Bar(Child(cell, "Gauge", {0, -130, 0}), 180, 3);
  return result;
}

// The parts the world dungeon result and sweep panels share: the account block, the card row and
// the reward row. P is the panel with their fields.
template <class P>
void AccountBlock(const engine::TemplateNode& root, P& panel) {
  // The labels and the bar are children of Player and placed relative to it, so the block moves as
  // one. The bar, for example, is at -40 under a node at 220, which is 180 in the root.
  engine::TemplateNode player = Child(root, "Player", {0, 220, 0});
  panel.m_PlayerName = &Text(player, "Name", {-300, 0, 0}, 300, 3);
  panel.m_PlayerLevel = &Text(player, "Level", {-80, 0, 0}, 200, 3);
  // The label's own object is wrapped as a node again just below, so the buff tip becomes a child
  // of the label and moves and hides with it. Its offset counts from the label: 300 + 110 puts it
  // at 410 from Player's origin.
  panel.m_PlusExp = &Text(player, "PlusExp", {300, 0, 0}, 160, 3);
  // The account-exp buffs beside the exp gained.
  template_parts::BuffTip(
      Child(engine::TemplateNode(panel.m_PlusExp->gameObject()), "BuffTip", {110, 0, 0}));
  panel.m_ExpPercent = &Text(player, "ExpPercent", {120, 0, 0}, 160, 3);
  panel.m_ExpProgressBar = &Bar(Child(player, "ExpBar", {0, -40, 0}), 600, 3);
}

// The fixed card row of the event dungeon panels, for a single deck. There is no scroll list and
// nothing is cloned: the row built here is the one shown, and the panel reaches it directly
// through m_CardGroup.
template <class P>
engine::TemplateNode CardRow(const engine::TemplateNode& root, P& panel) {
  UIPanel* cardPanel = nullptr;
  engine::TemplateNode cards = PanelNode(root, "Cards", {0, 20, 0}, 2, &cardPanel);
  panel.m_CardPanel = cardPanel;
  engine::TemplateNode row = Child(cards, "Row");
  panel.m_CardRow = &Widget<UIWidget>(row, 700, 300, 2);
  UIPWDR_CardResultGroup& group = row.Add<UIPWDR_CardResultGroup>();
  UIGrid& cardGrid = row.Add<UIGrid>();
  // Cells are 200 wide, so a step of 220 leaves a gap of 20, and three cells fit the 700 wide row.
  cardGrid.cellWidth = 220.0f;
  group.m_Grid = &cardGrid;
  // Cells are added in index order, so entry i of m_CardResults is the object named "Cell" plus i.
  for (int i = 0; i < 3; ++i) group.m_CardResults.emplace_back(&CardCell(row, i));
  panel.m_CardGroup = &group;
  return cards;
}

// The deck list of the world dungeon panels: one row a deck (the result shows only its one deck),
// a row being a UIPWDR_CardResultGroup of three cells. A swiped list's rows take drags.
template <class P>
engine::TemplateNode DeckList(const engine::TemplateNode& root, P& panel, bool swiped) {
  UIPanel* cardPanel = nullptr;
  engine::TemplateNode cards = PanelNode(root, "Cards", {0, 20, 0}, 2, &cardPanel);
  panel.m_CardPanel = cardPanel;
  engine::TemplateNode list = Child(cards, "List");
  // Both 700 by 300 pairs equal the size of the row widget made below. Change the three together,
  // or a deck no longer fills the view exactly.
  panel.m_CardScroll =
      &ClippedList(list, 3, 700.0f, 300.0f, UIScrollView::Movement::Horizontal, 700.0f, 300.0f, 1);
  engine::TemplateNode row = Child(list, "Row");
  UIWidget& rowWidget = Widget<UIWidget>(row, 700, 300, 2);
  // A widget without a collider gets no pointer events, so a row takes part in swiping only with
  // this. The result panel passes false, since its one deck has nowhere to swipe to.
  if (swiped) Collider(rowWidget);
  UIPWDR_CardResultGroup& group = row.Add<UIPWDR_CardResultGroup>();
  UIGrid& cardGrid = row.Add<UIGrid>();
  cardGrid.cellWidth = 220.0f;
  group.m_Grid = &cardGrid;
  for (int i = 0; i < 3; ++i) group.m_CardResults.emplace_back(&CardCell(row, i));
  // The row becomes the scroll view's template. Unlike CardRow, nothing here stores the group in
  // the panel, so panel code has to find a deck's group on the list's rows.
  panel.m_CardScroll->TemplatePrefab = &row.object();
  return cards;
}

// Builds a clipped panel that scrolls sideways, with a grid holding one sample entry. The panel
// keeps that entry as m_RewardResultSrc, the source for its clones. P needs the reward fields and
// m_GameBuffTips; m_CardExpBuffTip is optional.
template <class P>
void RewardRow(const engine::TemplateNode& root, P& panel) {
  UIPanel* rewardPanel = nullptr;
  engine::TemplateNode rewards = PanelNode(root, "Rewards", {0, -230, 0}, 2, &rewardPanel);
  rewardPanel->set_clipping(UIPanel::Clipping::SoftClip);
  // The region is a centre and a size: 700 wide and 180 high around the node. With the node at
  // -230, the row is visible from -320 to -140 in the root.
  rewardPanel->set_baseClipRegion({0, 0, 700, 180});
  panel.m_RewardPanel = rewardPanel;
  UIScrollView& scroll = rewards.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Horizontal;
  panel.m_RewardScoll = &scroll;
  // The first entry sits at -280 and the rest follow 140 apart, so five entries are centred at
  // -280, -140, 0, 140 and 280. At 140 wide each they span -350 to 350, exactly the clip width; a
  // sixth has to be scrolled to.
  engine::TemplateNode grid = Child(rewards, "Grid", {-280, 0, 0});
  UIGrid& rewardGrid = grid.Add<UIGrid>();
  rewardGrid.cellWidth = 140.0f;
  panel.m_RewardGrid = &rewardGrid;
  panel.m_RewardResultSrc = &RewardEntry(grid);
  // The bar is a child of the root, not of the clipped panel, so it neither scrolls away nor gets
  // cut. At -314 it lies just inside the lower edge of the row, which is at -320.
  RowScrollBar(root, scroll, {0, -314, 0}, 700);
  // Three tips over the row for the gold, equipment-drop and card-piece-drop buffs the rewards
  // carry, and one for the card-exp buffs; each shows only when the reveal prepared it.
  RowBuffTips(root, panel.m_GameBuffTips, {-280, -140, 0});
  // Decided at compile time from P: a panel type without an m_CardExpBuffTip field simply gets no
  // such tip, and the same function still compiles for it.
  if constexpr (requires { panel.m_CardExpBuffTip; }) {
    engine::TemplateNode tip = Child(root, "CardExpBuffTip", {300, 60, 0});
    panel.m_CardExpBuffTip = &template_parts::BuffTip(tip);
  }
}

// The common start of the result and sweep panels: the root on the UI layer, the panel component
// P, the full-size widget, the opening animation and the effects panel. The component comes back
// through out, and callers need it at once, since each later part writes its widgets into the
// fields of P.
template <class P>
engine::TemplateNode PanelRoot(engine::TemplateBuilder& b, const char* name, P** out) {
  engine::TemplateNode root = b.Root(name).Layer(kUILayer);
  root.Add<UIPanel>();
  P& panel = root.Add<P>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  UIPanel* effects = nullptr;
  // Panel depth 1 keeps the effects below the star, card and reward panels, which are all made at
  // depth 2.
  PanelNode(root, "Effects", {}, 1, &effects);
  panel.m_EffectPanel = effects;
  *out = &panel;
  return root;
}

// The order of the calls matters little for drawing, as depths are given explicitly, but PanelRoot
// has to come first because it creates both the root and the panel whose fields the rest fills.
void BuildWorldDungeonResult(engine::TemplateBuilder& b) {
  UI_BattleResult_WorldDungeon* made = nullptr;
  engine::TemplateNode root = PanelRoot(b, UI_BattleResult_WorldDungeon::kTemplateName, &made);
  UI_BattleResult_WorldDungeon& panel = *made;
  UIPanel* starPanel = nullptr;
  engine::TemplateNode stars = PanelNode(root, "Stars", {0, 330, 0}, 2, &starPanel);
  panel.m_StarPanel = starPanel;
  // The stars stand at x -120, 0 and 120. The sprite and the animation of a star are added in the
  // same pass, so one index picks the same star in both lists.
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode starNode =
        Child(stars, "Star" + std::to_string(i), {-120.0f + 120.0f * i, 0, 0});
    UISprite& star = Widget<UISprite>(starNode, 100, 100, 3);
    star.set_spriteName("icon_star_on");
    panel.m_StarSprite.emplace_back(&star);
    panel.m_StarAnimaition.emplace_back(&StarAppear(starNode));
  }
  AccountBlock(root, panel);
  DeckList(root, panel, false);
  RewardRow(root, panel);
  engine::TemplateNode buttons = Child(root, "Buttons", {-520, -360, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  // The x positions given to the buttons below are only starting places, and the table sets the
  // final ones. Without it the first button would be at -520 - 450 = -970, outside the 1440 wide
  // root, which ends at -720.
  panel.m_ButtonTable = &ButtonRow(buttons);
  // The click handler is passed by name, here and for the other buttons. Renaming a handler in a
  // panel class means changing the string here too.
  engine::TemplateNode worldMap =
      ClickButton(buttons, "Btn_WorldMap", {-450, 0, 0}, 260, 80, 11, panel, "OnWorldMapClick");
  ButtonCaption(worldMap, 240, 12, "POPUP_BattleResult_WorldDungeon_GoWorldMap");
  panel.m_Guide_GoToWorldDungeon = &worldMap.object();
  engine::TemplateNode lobby =
      ClickButton(buttons, "Btn_MainLobby", {-150, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick");
  ButtonCaption(lobby, 240, 12, "POPUP_GoMain");
  panel.m_Guide_GoToMainLobby = &lobby.object();
  ButtonCaption(ClickButton(buttons, "Btn_Retry", {150, 0, 0}, 260, 80, 11, panel, "OnRetryClick"),
                240, 12, "POPUP_Retry");
  engine::TemplateNode next =
      ClickButton(buttons, "Btn_NextStage", {450, 0, 0}, 260, 80, 11, panel, "OnNextStageClick");
  ButtonCaption(next, 240, 12, "POPUP_BattleResult_WorldDungeon_NextStage");
  // The panel keeps this button's sprite as well as its object, so ClickButton has to have put a
  // UISprite on the button's own object.
  panel.m_NextStageButton = next.object().GetComponent<UISprite>();
  panel.m_Guide_NextDungeon = &next.object();
}

void BuildWorldDungeonSweep(engine::TemplateBuilder& b) {
  UI_BattleResult_WorldDungeonSweep* made = nullptr;
  engine::TemplateNode root = PanelRoot(b, UI_BattleResult_WorldDungeonSweep::kTemplateName, &made);
  UI_BattleResult_WorldDungeonSweep& panel = *made;
  AccountBlock(root, panel);
  // The decks: a list of one row a deck, paged a row at a time; a drag on a row swipes it.
  engine::TemplateNode cards = DeckList(root, panel, true);
  // The arrows are children of Cards, not of the list, so they stay still while the rows move. At
  // 420 and 80 wide, an arrow starts at 380, clear of the list's edge at 350.
  panel.m_LeftBtn =
      ClickButton(cards, "Btn_Left", {-420, 0, 0}, 80, 120, 12, panel, "OnLeftDeckClick")
          .object()
          .GetComponent<UISprite>();
  panel.m_LeftBtn->set_spriteName("btn_arrow_left");
  panel.m_RightBtn =
      ClickButton(cards, "Btn_Right", {420, 0, 0}, 80, 120, 12, panel, "OnRightDeckClick")
          .object()
          .GetComponent<UISprite>();
  panel.m_RightBtn->set_spriteName("btn_arrow_right");
  RewardRow(root, panel);
  // A single button needs no table: it sits at the node's origin, so the node itself is centred,
  // unlike the -520 of the four-button rows.
  engine::TemplateNode buttons = Child(root, "Buttons", {0, -400, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  engine::TemplateNode ok = ClickButton(buttons, "Btn_OK", {}, 260, 80, 11, panel, "OnOkBtnClick");
  ButtonCaption(ok, 240, 12, "POPUP_OK");
  panel.m_OkBtnDisabler = &ok.Add<UIDisable>();
}

// Builds its root by hand instead of through PanelRoot, so this panel has no opening animation, no
// effects panel and no m_Root. The two defeat panels also call AbovePopupBlock, which the result
// panels do not.
void BuildWorldDungeonDefeat(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleDefeat_WorldDungeon::kTemplateName).Layer(kUILayer);
  result_template_parts::AbovePopupBlock(b);
  root.Add<UIPanel>();
  UI_BattleDefeat_WorldDungeon& panel = root.Add<UI_BattleDefeat_WorldDungeon>();
  Widget<UIWidget>(root, 1440, 960, 1);
  engine::TemplateNode tip = Child(root, "Tip", {0, 100, 0});
  engine::TemplateNode image = Child(tip, "Image");
  // The texture is given no picture here. The panel keeps the loader on the same object instead,
  // so the tip's picture is chosen at run time.
  Widget<UITexture>(image, 600, 300, 2);
  panel.m_Imageloader = &image.Add<WQYarrow_ImageLoader>();
  panel.m_TipTitle = &Text(tip, "Title", {0, -190, 0}, 800, 3);
  panel.m_TipDescription = &Text(tip, "Description", {0, -240, 0}, 800, 3);
  engine::TemplateNode buttons = Child(root, "Buttons", {-520, -360, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  panel.m_ButtonTable = &ButtonRow(buttons);
  ButtonCaption(
      ClickButton(buttons, "Btn_WorldMap", {-450, 0, 0}, 260, 80, 11, panel, "OnWorldMapClick"),
      240, 12, "POPUP_BattleResult_WorldDungeon_GoWorldMap");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {-150, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
  ButtonCaption(ClickButton(buttons, "Btn_Retry", {150, 0, 0}, 260, 80, 11, panel, "OnRetryClick"),
                240, 12, "POPUP_Retry");
  engine::TemplateNode prev =
      ClickButton(buttons, "Btn_PrevStage", {450, 0, 0}, 260, 80, 11, panel, "OnPrevStageClick");
  ButtonCaption(prev, 240, 12, "POPUP_BattleDefeat_WorldDungeon_PrevStage");
  panel.m_PrevButton = &prev.object();
}

// The event dungeon panels' three ways on: try again, the event dungeon, the main lobby.
void EventDungeonButtons(const engine::TemplateNode& buttons, engine::Component& panel) {
  // The buttons are 300 apart with no table, so hiding one would leave a gap. Both callers put the
  // parent at -300, which centres the three at -300, 0 and 300. The panel is taken as a plain
  // Component so that unrelated panel classes can share this; each needs the three handlers named
  // here.
  ButtonCaption(ClickButton(buttons, "Btn_Retry", {0, 0, 0}, 260, 80, 11, panel, "OnRetryClick"),
                240, 12, "POPUP_Retry");
  // This button shares the handler name OnWorldMapClick with the world dungeon panels, although
  // its caption leads to the event dungeon.
  ButtonCaption(
      ClickButton(buttons, "Btn_EventDungeon", {300, 0, 0}, 260, 80, 11, panel, "OnWorldMapClick"),
      240, 12, "POPUP_BattleResult_EventDungeon_GoEventDungeon");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {600, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
}

// The result and the sweep: only the buttons differ.
template <class P>
void BuildEventDungeonResultOf(engine::TemplateBuilder& b, bool sweep) {
  P* made = nullptr;
  engine::TemplateNode root = PanelRoot(b, P::kTemplateName, &made);
  P& panel = *made;
  AccountBlock(root, panel);
  // The icon is a child of the root, not of Player, so it does not follow the account block. Its y
  // of 220 repeats Player's, and moving one means moving the other.
  panel.m_PlusExpIcon = &Widget<UISprite>(Child(root, "PlusExpIcon", {240, 220, 0}), 40, 40, 3);
  panel.m_PlusExpIcon->set_spriteName("icon_exp");
  CardRow(root, panel);
  RewardRow(root, panel);
  engine::TemplateNode buttons = Child(root, "Buttons", {-300, -400, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  if (sweep) {
    // The 300 cancels the parent's -300 and centres the single OK button. The return then skips
    // the three buttons of the result.
    ButtonCaption(ClickButton(buttons, "Btn_OK", {300, 0, 0}, 260, 80, 11, panel, "OnOkClick"), 240,
                  12, "POPUP_OK");
    return;
  }
  EventDungeonButtons(buttons, panel);
}

// The registry gets plain functions taking only the builder, so this one and the next fix the
// panel type and the sweep flag. The two must agree, because the flag picks the handler names that
// the type has to have.
void BuildEventDungeonResult(engine::TemplateBuilder& b) {
  BuildEventDungeonResultOf<UI_BattleResult_EventDungeon>(b, false);
}
void BuildEventDungeonSweep(engine::TemplateBuilder& b) {
  BuildEventDungeonResultOf<UI_BattleResult_EventDungeonSweep>(b, true);
}

// Unlike the world dungeon's defeat panel, this one sets m_Root and has the opening animation, but
// it still has no effects panel.
void BuildEventDungeonDefeat(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleDefeat_EventDungeon::kTemplateName).Layer(kUILayer);
  result_template_parts::AbovePopupBlock(b);
  root.Add<UIPanel>();
  UI_BattleDefeat_EventDungeon& panel = root.Add<UI_BattleDefeat_EventDungeon>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  engine::TemplateNode tip = Child(root, "Tip", {0, 100, 0});
  engine::TemplateNode image = Child(tip, "Image");
  Widget<UITexture>(image, 600, 300, 2);
  panel.m_Imageloader = &image.Add<WQYarrow_ImageLoader>();
  panel.m_TipTitle = &Text(tip, "Title", {0, -190, 0}, 800, 3);
  panel.m_TipDescription = &Text(tip, "Description", {0, -240, 0}, 800, 3);
  engine::TemplateNode buttons = Child(root, "Buttons", {-300, -360, 0});
  // The panel keeps no pointer to this widget, nor a table, as the buttons here have fixed places.
  Widget<UIWidget>(buttons, 1200, 100, 10);
  EventDungeonButtons(buttons, panel);
}

}  // namespace

// Only registers the build functions under their prefab paths; no template is built by the calls
// here. The path and the root's name both come from kTemplateName, so the two cannot drift apart.
void RegisterEventDungeonPanelTemplates() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_EventDungeon::kTemplateName),
      BuildEventDungeonResult);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_EventDungeonSweep::kTemplateName),
      BuildEventDungeonSweep);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleDefeat_EventDungeon::kTemplateName),
      BuildEventDungeonDefeat);
}

// Registered apart from the event dungeon panels, so both functions have to be called for all five
// templates to be found.
void RegisterWorldDungeonPanelTemplates() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_WorldDungeonSweep::kTemplateName),
      BuildWorldDungeonSweep);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_WorldDungeon::kTemplateName),
      BuildWorldDungeonResult);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleDefeat_WorldDungeon::kTemplateName),
      BuildWorldDungeonDefeat);
}
