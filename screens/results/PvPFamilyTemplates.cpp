// The templates of the arena lab, duel, duel 2 and friend battle panels:
//
//   UI_BattleResult_ArenaLab/{Count/Value, WonBy, Buttons/{Btn_OK, Btn_MainLobby}}
//   UI_BattleDefeat_ArenaLab/{Icons/Icon0..2, Count/Value, DefeatedBy, Buttons/{Btn_OK,
//   Btn_MainLobby}} UI_BattleResult_Duel/{Rank/{Num, Band, Get}, Player, Bottom/Reward/Line,
//   Buttons/{Btn_OK, Btn_MainLobby}} UI_BattleDefeat_Duel/{Rank/{Num, Band}, Player, Reward/Line,
//   Buttons/{Btn_OK, Btn_MainLobby}} UI_BattleResult_Duel2 (and UI_BattleDefeat_Duel2)/{Round,
//   Deck, Description, Rewards/Grid/Reward, Buttons/...} UI_BattleResult_PvP (and
//   UI_BattleDefeat_PvP)/{Win, Defeat, Description, Record, Buttons/Btn_OK}
#include <string>

#include "data/LocalizeText.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISpriteMulti.h"
#include "engine/ui/UITable.h"
#include "screens/results/ResultTemplateParts.h"
#include "screens/results/UI_BattleResult_PvPFamily.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;
using namespace result_template_parts;

// Builds the bottom row and returns its widget for panels that keep a reference to it. Without a
// lobby handler the OK button sits at x 0. With one, the two buttons sit at -150 and 150; each is
// 260 wide, so they end at -20 and 20 with a gap of 40. The strings name click methods of the
// panel and differ in spelling between panels (OnOkClick, OnOKClick, OnOkClicked), so they must be
// copied exactly.
template <class P>
UIWidget& Buttons(const engine::TemplateNode& root, P& panel, const char* ok, const char* lobby) {
  engine::TemplateNode buttons = Child(root, "Buttons", {0, -360, 0});
  UIWidget& widget = Widget<UIWidget>(buttons, 800, 100, 10);
  ButtonCaption(ClickButton(buttons, "Btn_OK", {lobby != nullptr ? -150.0f : 0.0f, 0, 0}, 260, 80,
                            11, panel, ok),
                240, 12, "POPUP_OK");
  if (lobby != nullptr) {
    ButtonCaption(ClickButton(buttons, "Btn_MainLobby", {150, 0, 0}, 260, 80, 11, panel, lobby),
                  240, 12, "POPUP_GoMain");
  }
  return widget;
}

// Returned so that a builder can unpack both with a structured binding. The panel is a reference,
// so what a builder assigns goes to the component on the root and not to a copy.
template <class P>
struct Made {
  engine::TemplateNode root;
  P& panel;
};
// The start shared by all the panels here: the name given becomes the root's name, and UIPanel and
// the mode's own component end up on the same object.
template <class P>
Made<P> Root(engine::TemplateBuilder& b, const char* name) {
  engine::TemplateNode root = b.Root(name).Layer(kUILayer);
  result_template_parts::AbovePopupBlock(b);
  root.Add<UIPanel>();
  P& panel = root.Add<P>();
  return {root, panel};
}

// A reward line of the duel panels.
template <class P>
void RewardLine(const engine::TemplateNode& parent, P& panel) {
  // Works for any panel with these five reward members; both duel panels use it. Icon, text and
  // count keep a zero position because the table lays them out in a row.
  engine::TemplateNode reward = Child(parent, "Reward");
  panel.m_RewardParent = &Widget<UIWidget>(reward, 600, 80, 2);
  engine::TemplateNode line = Child(reward, "Line");
  panel.m_RewardTable = &Table(line);
  engine::TemplateNode icon = Child(line, "Icon");
  Widget<UISprite>(icon, 50, 50, 3);
  // Sits on the same node as the sprite created just above.
  panel.m_RewardIcon = &icon.Add<UIIcon>();
  panel.m_RewardText = &Text(line, "Text", {}, 300);
  panel.m_RewardCount = &Text(line, "Count", {}, 120);
  TipBeside(*panel.m_RewardCount, {100, 0, 0});
}

// One side's deck with its name, result text and card entry template.
UIBattleResultUserDeck& Deck(const engine::TemplateNode& parent, const char* name,
                             const engine::Vector3& at) {
  // The friend battle uses this twice, the duel 2 panels once. Name and result text stand above
  // the cards at heights 160 and 200.
  engine::TemplateNode node = Child(parent, name, at);
  UIBattleResultUserDeck& deck = node.Add<UIBattleResultUserDeck>();
  deck.m_UserName = &Text(node, "Name", {0, 160, 0}, 300);
  engine::TemplateNode result = Child(node, "Result", {0, 200, 0});
  deck.m_ReusltIconTable = &Table(result);
  deck.m_ResultText = &Text(result, "Text", {}, 200);
  engine::TemplateNode grid = Child(node, "Grid", {-200, 0, 0});
  UIGrid& cards = grid.Add<UIGrid>();
  // The grid starts at x -200 with cells 200 wide, so three cards stand at -200, 0 and 200,
  // centred on the deck.
  cards.cellWidth = 200.0f;
  deck.m_DeckGrid = &cards;
  // The one entry under the grid is the pattern for the cards, handed to the deck as m_Template
  // below.
  engine::TemplateNode entry = Child(grid, "Card");
  UIBattleResultUserCard& card = entry.Add<UIBattleResultUserCard>();
  card.m_Parent = &Child(entry, "Parent").object();
  engine::TemplateNode hp = Child(entry, "HPBar", {0, -120, 0});
  UIProgressBar& bar = hp.Add<UIProgressBar>();
  bar.backgroundWidget = &Widget<UISprite>(hp, 160, 14, 3);
  UISprite& fill = Widget<UISprite>(Child(hp, "Fill"), 160, 14, 4);
  // A filled sprite lets the bar cut the fill off horizontally instead of squeezing it. Its depth
  // of 4 puts it over the background's 3.
  fill.set_type(UIBasicSprite::Type::Filled);
  fill.set_fillDirection(UIBasicSprite::FillDirection::Horizontal);
  bar.foregroundWidget = &fill;
  card.m_HP = &bar;
  card.m_HPText = &Text(entry, "HP", {0, -140, 0}, 120);
  deck.m_Template = &card;
  return deck;
}

void ArenaLabResult(engine::TemplateBuilder& b) {
  auto [root, panel] = Root<UI_BattleResult_ArenaLab>(b, UI_BattleResult_ArenaLab::kTemplateName);
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  engine::TemplateNode count = Child(root, "Count", {0, 120, 0});
  panel.m_WinCountTable = &Table(count);
  panel.m_WinCount = &Text(count, "Value", {}, 120);
  panel.WonBuyText = &Localized(root, "WonBy", {0, 40, 0});
  panel.m_BottomWidget = &Buttons(root, panel, "OnOkClick", "OnMainLobbyClick");
}

void ArenaLabDefeat(engine::TemplateBuilder& b) {
  auto [root, panel] = Root<UI_BattleDefeat_ArenaLab>(b, UI_BattleDefeat_ArenaLab::kTemplateName);
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  engine::TemplateNode icons = Child(root, "Icons", {0, 200, 0});
  // Three icons at x -80, 0 and 80.
  for (int i = 0; i < 3; ++i) {
    engine::TemplateNode icon =
        Child(icons, "Icon" + std::to_string(i), {-80.0f + 80.0f * i, 0, 0});
    Widget<UISprite>(icon, 60, 60, 3);
    UISpriteMulti& multi = icon.Add<UISpriteMulti>();
    // The order is the meaning: index 0 is the "off" picture, index 1 the "on" picture.
    multi.m_SpriteDataList = {{"icon_defeat_off", false, 60, 60},
                              {"icon_defeat_on", false, 60, 60}};
    // Added from left to right, so an index in this list is also the icon's place on screen.
    panel.m_DefeatIcons.emplace_back(&multi);
  }
  engine::TemplateNode count = Child(root, "Count", {0, 120, 0});
  panel.m_DefeatCountTable = &Table(count);
  panel.m_DefeatCountText = &Text(count, "Value", {}, 120);
  panel.m_DefeatByText = &Localized(root, "DefeatedBy", {0, 40, 0});
  // The OK handler is spelled with a capital K here, unlike in the win panel above.
  panel.m_ButtonWidget = &Buttons(root, panel, "OnOKClick", "OnMainLobbyClick");
}

void DuelResult(engine::TemplateBuilder& b) {
  auto [root, panel] = Root<UI_BattleResult_Duel>(b, UI_BattleResult_Duel::kTemplateName);
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  engine::TemplateNode rank = Child(root, "Rank", {-200, 200, 0});
  // Number, band and the "Get" label share a table, so they have no offsets of their own and move
  // along when the number gets wider.
  panel.m_RankTable = &Table(rank);
  panel.m_RankNum = &Text(rank, "Num", {}, 200);
  panel.m_RankText = &Localized(rank, "Band", {});
  panel.m_RankGet = &Localized(rank, "Get", {});
  panel.m_DuelLostPlayerName = &Localized(root, "Player", {0, 120, 0});
  engine::TemplateNode bottom = Child(root, "Bottom", {-200, 0, 0});
  panel.m_BottomWidget = &Widget<UIWidget>(bottom, 800, 100, 2);
  // Hung under Bottom, so the reward line follows whatever is done to m_BottomWidget.
  RewardLine(bottom, panel);
  panel.m_ButtonWidget = &Buttons(root, panel, "OnOkClick", "OnMainLobbyClick");
}

// Differs from the win panel in more than texts: the main widget goes to m_Widget, there is no
// opening animation, and the button row's widget is not kept.
void DuelDefeat(engine::TemplateBuilder& b) {
  auto [root, panel] = Root<UI_BattleDefeat_Duel>(b, UI_BattleDefeat_Duel::kTemplateName);
  panel.m_Widget = &Widget<UIWidget>(root, 1440, 960, 1);
  engine::TemplateNode rank = Child(root, "Rank", {-200, 200, 0});
  panel.m_RankNum = &Text(rank, "Num", {}, 200);
  // No table here, so the band needs its own offset of 40 below the number.
  panel.m_RankText = &Localized(rank, "Band", {0, -40, 0});
  panel.m_DuelWinName = &Localized(root, "Player", {0, 120, 0});
  RewardLine(root, panel);
  Buttons(root, panel, "OnOKClick", "OnMainLobbyClick");
}

// One builder for the win and the defeat panel, so both classes must have the same member and
// handler names; a member renamed in only one of them stops this from compiling.
template <class P>
void Duel2(engine::TemplateBuilder& b, const char* name) {
  auto [root, panel] = Root<P>(b, name);
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  panel.m_TitleRound = &Localized(root, "Round", {0, 380, 0});
  panel.m_BattleDeck = &Deck(root, "Deck", {0, 100, 0});
  panel.m_Description = &Localized(root, "Description", {0, -120, 0});
  engine::TemplateNode rewards = Child(root, "Rewards", {0, -230, 0});
  UIPanel& clip = rewards.Add<UIPanel>();
  // The reward list has a clipping panel of its own, and the depth puts it in front of the root's
  // content.
  clip.set_depth(2);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // Centre and size: 350 wide, so the visible strip runs from -175 to 175. The grid starts at -105
  // with cells 140 wide, so the first cell covers -175 to -35, flush with the left edge. Two and a
  // half cells fit, which leaves the third cut in half as a hint that the list scrolls.
  clip.set_baseClipRegion({0, 0, 350, 180});
  UIScrollView& scroll = rewards.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Horizontal;
  panel.m_RewardScroll = &scroll;
  engine::TemplateNode grid = Child(rewards, "Grid", {-105, 0, 0});
  UIGrid& cells = grid.Add<UIGrid>();
  cells.cellWidth = 140.0f;
  panel.m_RewardGrid = &cells;
  panel.m_RewardTemplate = &RewardEntry(grid);
  Buttons(root, panel, "OnOkClicked", "OnMainLobbyClicked");
}

// Also one builder for two panels. The decks stand at -360 and 360, with the winner on the left in
// both.
template <class P>
void PvP(engine::TemplateBuilder& b, const char* name) {
  auto [root, panel] = Root<P>(b, name);
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  UIBattleResultUserDeck& win = Deck(root, "Win", {-360, 60, 0});
  UIBattleResultUserDeck& defeat = Deck(root, "Defeat", {360, 60, 0});
  panel.m_WinDeck = &win;
  panel.m_DefeatDeck = &defeat;
  // The winner's text is the deck's own label, while the loser's is a LocalizeText added to the
  // same object as its label. The decks must therefore be built first.
  panel.m_WinText = win.m_ResultText.get();
  panel.m_DefeatText = &defeat.m_ResultText->gameObject().template AddComponent<LocalizeText>();
  for (int i = 0; i < 2; ++i) {
    // The leaves stand at x 300 and 420, either side of the losing deck's centre at 360.
    engine::TemplateNode leaf =
        Child(root, "Leaf" + std::to_string(i), {300.0f + 120.0f * i, 300, 0});
    // The loser side's leaves; a draw dresses them as the winner's.
    Widget<UISprite>(leaf, 60, 60, 3).set_spriteName("leaf_defeat");
    UISpriteMulti& multi = leaf.Add<UISpriteMulti>();
    // Index 0 is the loser's leaf, the same picture the plain sprite starts with; index 1 is the
    // winner's.
    multi.m_SpriteDataList = {{"leaf_defeat", false, 60, 60}, {"leaf_win", false, 60, 60}};
    panel.m_DefeatLeaf.emplace_back(&multi);
  }
  panel.m_Description = &Localized(root, "Description", {0, -200, 0});
  panel.m_RecordText = &Localized(root, "Record", {0, -250, 0});
  // Null for the lobby handler: this panel has a single, centred OK button.
  Buttons(root, panel, "OnClickedOk", nullptr);
}

}  // namespace

// Has to run before one of these panels is loaded by name. Only the builders are stored here; each
// runs when its template is built. The key and the root's name come from the same kTemplateName,
// so they cannot drift apart.
void RegisterPvPFamilyTemplates() {
  using engine::TemplateRegistry;
  const std::string ui = "Prefabs/UI/";
  TemplateRegistry::Register(ui + UI_BattleResult_ArenaLab::kTemplateName, ArenaLabResult);
  TemplateRegistry::Register(ui + UI_BattleDefeat_ArenaLab::kTemplateName, ArenaLabDefeat);
  TemplateRegistry::Register(ui + UI_BattleResult_Duel::kTemplateName, DuelResult);
  TemplateRegistry::Register(ui + UI_BattleDefeat_Duel::kTemplateName, DuelDefeat);
  // The duel 2 and friend battle builders take the name as a second argument, while the registry
  // calls a builder with one, so a lambda fills it in. It captures nothing because the name is a
  // static member.
  TemplateRegistry::Register(
      ui + UI_BattleResult_Duel2::kTemplateName, [](engine::TemplateBuilder& b) {
        Duel2<UI_BattleResult_Duel2>(b, UI_BattleResult_Duel2::kTemplateName);
      });
  TemplateRegistry::Register(
      ui + UI_BattleDefeat_Duel2::kTemplateName, [](engine::TemplateBuilder& b) {
        Duel2<UI_BattleDefeat_Duel2>(b, UI_BattleDefeat_Duel2::kTemplateName);
      });
  TemplateRegistry::Register(ui + UI_BattleResult_PvP::kTemplateName,
                             [](engine::TemplateBuilder& b) {
                               PvP<UI_BattleResult_PvP>(b, UI_BattleResult_PvP::kTemplateName);
                             });
  TemplateRegistry::Register(ui + UI_BattleDefeat_PvP::kTemplateName,
                             [](engine::TemplateBuilder& b) {
                               PvP<UI_BattleDefeat_PvP>(b, UI_BattleDefeat_PvP::kTemplateName);
                             });
}
