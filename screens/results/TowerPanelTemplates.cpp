// The templates of the soul tower and training centre panels:
//
//   UI_BattleResult_TrainingCenter/{SubTitle,BossName}
//   UI_BattleResult_TrainingCenter/Damage/{Title,Value}
//   UI_BattleResult_TrainingCenter/Ranking/{Left,Arrow,Right}
//   UI_BattleResult_TrainingCenter/Buttons/{Btn_OK,Btn_MainLobby}
//   UI_BattleResult_SoulTower/{Floor,Time}, Rewards/Grid/Reward, Buttons/{Btn_OK,Btn_MainLobby}
//   UI_BattleResult_SoulTower2/Stars/Star0..2, Floor/Text, Note, Rewards/Grid/Reward,
//   Buttons/Btn_OK UI_BattleDefeat_SoulTower2/Floor/Text, Help, Buttons/Btn_OK
//   UI_BattleResult_StackDamageRaid/{Icon,SubTitle,BossName,BossState,Damage}, Rewards/Grid/Reward,
//                                   Buttons/{Btn_OK,Btn_MainLobby}
//   UI_BattleResult_GuildCrackBoss: the same without Icon and SubTitle
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "screens/results/ResultTemplateParts.h"
#include "screens/results/ResultTemplates.h"
#include "screens/results/UI_BattleResult_RaidBoss.h"
#include "screens/results/UI_BattleResult_SoulTower.h"
#include "screens/results/UI_BattleResult_TrainingCenter.h"
#include "ui/TemplateParts.h"

namespace {

using namespace template_parts;
using namespace result_template_parts;

// Builds the training centre's node tree and stores a pointer to each widget the panel works with.
// The panel component is added to the root first, because the later steps fill its fields and bind
// the buttons to it. A field left out here is not caught by the compiler.
void BuildTrainingCenter(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleResult_TrainingCenter::kTemplateName).Layer(kUILayer);
  root.Add<UIPanel>();
  UI_BattleResult_TrainingCenter& panel = root.Add<UI_BattleResult_TrainingCenter>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  panel.m_SubTitle = &Localized(root, "SubTitle", {0, 300, 0});
  panel.m_txtBossName = &Localized(root, "BossName", {0, 220, 0});
  engine::TemplateNode damage = Child(root, "Damage", {0, 80, 0});
  // Built by hand, not with Localized, because the panel keeps this node's transform and the text
  // key is fixed here. SubTitle and BossName get no key in this builder.
  engine::TemplateNode title = Child(damage, "Title");
  Widget<UILabel>(title, 160, 36, 3);
  title.Add<LocalizeText>().m_Key = "POPUP_BattleResult_TrainingCenter_Damage";
  panel.m_damageTitle = &title.object().transform();
  panel.m_txtDamage = &Text(damage, "Value", {0, 0, 0}, 400, 3);
  engine::TemplateNode ranking = Child(root, "Ranking", {-200, -60, 0});
  panel.m_tableRanking = &Table(ranking);
  // Left, Arrow and Right are given no offset of their own, so their spacing has to come from the
  // table. The arrow is kept as a whole object, not as a sprite.
  panel.m_txtLeftRanking = &Localized(ranking, "Left", {});
  engine::TemplateNode arrow = Child(ranking, "Arrow");
  Widget<UISprite>(arrow, 60, 40, 3);
  panel.m_objArrow = &arrow.object();
  panel.m_txtRightRanking = &Localized(ranking, "Right", {});
  // The container sits at -150 and the second button 300 to its right, so the two stand at -150
  // and 150, evenly about the middle. At 260 wide each they leave a gap of 40.
  engine::TemplateNode buttons = Child(root, "Buttons", {-150, -360, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  // The handler is passed as text, so a misspelt name still compiles. The name has to match the
  // panel's own: this one uses "OnOkClick", the SoulTower2 panels "OnOKClicked".
  ButtonCaption(ClickButton(buttons, "Btn_OK", {0, 0, 0}, 260, 80, 11, panel, "OnOkClick"), 240, 12,
                "POPUP_OK");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {300, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
}

// A clipped horizontal reward row with its grid and template entry.
struct Row {
  // Plain pointers to components that live on the template's nodes; Row owns nothing and only
  // carries them to the builder, which copies them into its panel's fields.
  UIPanel* panel;
  UIScrollView* scroll;
  UIGrid* grid;
  UIPWDR_RewardResult* entry;
};
// Adds the row below `root` at `at` and hands back its parts, since each panel class has its own
// fields for them. The panel and scroll view share the Rewards node, and the grid is a child so
// that its entries fall inside the clip.
Row RewardRowAt(const engine::TemplateNode& root, const engine::Vector3& at) {
  engine::TemplateNode rewards = Child(root, "Rewards", at);
  UIPanel& panel = rewards.Add<UIPanel>();
  panel.set_depth(2);
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion({0, 0, 700, 180});
  UIScrollView& scroll = rewards.Add<UIScrollView>();
  scroll.movement = UIScrollView::Movement::Horizontal;
  // The clip is 700 wide about its centre, from -350 to 350. With cells of 140 the first, centred
  // on -280, covers -350 to -210, so five cells fill the row exactly and a sixth has to be
  // scrolled to. Change the clip width, cell width and this offset together.
  engine::TemplateNode grid = Child(rewards, "Grid", {-280, 0, 0});
  UIGrid& rewardGrid = grid.Add<UIGrid>();
  rewardGrid.cellWidth = 140.0f;
  UIPWDR_RewardResult& entry = RewardEntry(grid);
  // The bar hangs on the root, not on Rewards, so the row's clip does not cut it off. For a row at
  // y -60 the clip ends at -150 and the bar sits at -160, just below it. Its 700 matches the clip
  // width.
  RowScrollBar(root, scroll, {at.x, at.y - 100, at.z}, 700);
  return {&panel, &scroll, &rewardGrid, &entry};
}

void BuildSoulTower(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleResult_SoulTower::kTemplateName).Layer(kUILayer);
  root.Add<UIPanel>();
  UI_BattleResult_SoulTower& panel = root.Add<UI_BattleResult_SoulTower>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  panel.m_Floor = &Text(root, "Floor", {0, 250, 0}, 400);
  panel.m_Time = &Text(root, "Time", {0, 200, 0}, 400);
  const Row row = RewardRowAt(root, {0, -60, 0});
  panel.m_RewardScollPanel = row.panel;
  panel.m_RewardScoll = row.scroll;
  panel.m_RewardGrid = row.grid;
  panel.m_RewardResultSrc = row.entry;
  // The tips start at x -280, in line with the first reward cell, and at y -200 they lie between
  // the scroll bar at -160 and the buttons at -360.
  RowBuffTips(root, panel.m_GameBuffTips, {-280, -200, 0});
  engine::TemplateNode buttons = Child(root, "Buttons", {-150, -360, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  ButtonCaption(ClickButton(buttons, "Btn_OK", {0, 0, 0}, 260, 80, 11, panel, "OnOkClick"), 240, 12,
                "POPUP_OK");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {300, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
}

// Stars and effects each get a UIPanel of their own, apart from the root's, and the panel class
// keeps both. There is a single button, so its container stands at x 0 instead of the -150 used
// for a pair.
void BuildSoulTower2(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleResult_SoulTower2::kTemplateName).Layer(kUILayer);
  root.Add<UIPanel>();
  UI_BattleResult_SoulTower2& panel = root.Add<UI_BattleResult_SoulTower2>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  engine::TemplateNode effects = Child(root, "Effects");
  panel.m_EffectPanel = &effects.Add<UIPanel>();
  engine::TemplateNode stars = Child(root, "Stars", {0, 330, 0});
  panel.m_StarPanel = &stars.Add<UIPanel>();
  for (int i = 0; i < 3; ++i) {
    // The stars stand at x -120, 0 and 120; being 100 wide, they leave gaps of 20.
    engine::TemplateNode starNode =
        Child(stars, "Star" + std::to_string(i), {-120.0f + 120.0f * i, 0, 0});
    UISprite& star = Widget<UISprite>(starNode, 100, 100, 3);
    star.set_spriteName("icon_star_on");
    // Sprite and animation are appended in the same pass, so index i means the same star in both
    // lists. Skipping one of the two for a star would shift every later pair.
    panel.m_StarSprite.emplace_back(&star);
    panel.m_StarAnimaition.emplace_back(&StarAppear(starNode));
  }
  engine::TemplateNode floor = Child(root, "Floor", {0, 220, 0});
  panel.m_FloorTable = &Table(floor);
  panel.m_FloorText = &Localized(floor, "Text", {});
  panel.m_RepeatRewardText = &Localized(root, "Note", {0, 140, 0});
  const Row row = RewardRowAt(root, {0, -60, 0});
  panel.m_RewardPanel = row.panel;
  panel.m_RewardScoll = row.scroll;
  panel.m_RewardGrid = row.grid;
  panel.m_RewardResultSrc = row.entry;
  engine::TemplateNode buttons = Child(root, "Buttons", {0, -360, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  ButtonCaption(ClickButton(buttons, "Btn_OK", {0, 0, 0}, 260, 80, 11, panel, "OnOKClicked"), 240,
                12, "POPUP_OK");
}

// The defeat panel has no stars or reward row. Its button container is built like the others but
// not stored, and AbovePopupBlock is called on the builder before the root gets its UIPanel.
void BuildSoulTower2Defeat(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(UI_BattleDefeat_SoulTower2::kTemplateName).Layer(kUILayer);
  result_template_parts::AbovePopupBlock(b);
  root.Add<UIPanel>();
  UI_BattleDefeat_SoulTower2& panel = root.Add<UI_BattleDefeat_SoulTower2>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  engine::TemplateNode floor = Child(root, "Floor", {0, 220, 0});
  panel.m_FloorTable = &Table(floor);
  panel.m_FloorText = &Localized(floor, "Text", {});
  panel.m_HelpMessage = &Text(root, "Help", {0, 60, 0}, 800);
  engine::TemplateNode buttons = Child(root, "Buttons", {0, -360, 0});
  Widget<UIWidget>(buttons, 1200, 100, 10);
  ButtonCaption(ClickButton(buttons, "Btn_OK", {0, 0, 0}, 260, 80, 11, panel, "OnOKClicked"), 240,
                12, "POPUP_OK");
}

// Shared body of the two raid boss panels. P needs no common base class, only fields and handlers
// with the names used here; a missing field stops the build, a missing handler name does not. The
// returned reference is to the component on `root`, so the caller can add its own widgets
// afterwards.
template <class P>
P& RaidBossPanel(const engine::TemplateNode& root) {
  root.Add<UIPanel>();
  P& panel = root.Add<P>();
  panel.m_Root = &Widget<UIWidget>(root, 1440, 960, 1);
  PanelOpenAnimation(root, panel);
  // Node and field names differ here: BossName fills m_TextLeft and BossState m_TextRight.
  // Renaming a node does not rename the field.
  panel.m_TextLeft = &Text(root, "BossName", {-200, 200, 0}, 400);
  panel.m_TextRight = &Text(root, "BossState", {200, 200, 0}, 400);
  panel.m_DamageMeter = &Text(root, "Damage", {0, 130, 0}, 600);
  const Row row = RewardRowAt(root, {0, -60, 0});
  panel.m_RewardScollPanel = row.panel;
  panel.m_RewardScoll = row.scroll;
  panel.m_RewardGrid = row.grid;
  panel.m_RewardResultSrc = row.entry;
  RowBuffTips(root, panel.m_GameBuffTips, {-280, -200, 0});
  engine::TemplateNode buttons = Child(root, "Buttons", {-150, -360, 0});
  panel.m_ButtonWidget = &Widget<UIWidget>(buttons, 1200, 100, 10);
  ButtonCaption(ClickButton(buttons, "Btn_OK", {0, 0, 0}, 260, 80, 11, panel, "OnOkClick"), 240, 12,
                "POPUP_OK");
  ButtonCaption(
      ClickButton(buttons, "Btn_MainLobby", {300, 0, 0}, 260, 80, 11, panel, "OnMainLobbyClick"),
      240, 12, "POPUP_GoMain");
  return panel;
}

void BuildStackDamageRaid(engine::TemplateBuilder& b) {
  engine::TemplateNode root =
      b.Root(UI_BattleResult_StackDamageRaid::kTemplateName).Layer(kUILayer);
  UI_BattleResult_StackDamageRaid& panel = RaidBossPanel<UI_BattleResult_StackDamageRaid>(root);
  // The Icon node handle is a temporary, but the stored pointer is to the sprite component on the
  // node, not to the handle. Icon and SubTitle share y 320, above the boss texts at 200.
  panel.m_Icon = &Widget<UISprite>(Child(root, "Icon", {-300, 320, 0}), 80, 80, 3);
  panel.m_SubTitle = &Text(root, "SubTitle", {0, 320, 0}, 500);
}

void BuildGuildCrackBoss(engine::TemplateBuilder& b) {
  // Nothing is added to the shared layout, so the returned panel is not used.
  RaidBossPanel<UI_BattleResult_GuildCrackBoss>(
      b.Root(UI_BattleResult_GuildCrackBoss::kTemplateName).Layer(kUILayer));
}

}  // namespace

// Hands over each builder under its prefab path. The path and the root node's name come from the
// same kTemplateName, so the two cannot drift apart. The builders are local to this source, so a
// new one stays out of reach until it is registered here.
void RegisterTowerPanelTemplates() {
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_StackDamageRaid::kTemplateName),
      BuildStackDamageRaid);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_GuildCrackBoss::kTemplateName), BuildGuildCrackBoss);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_SoulTower::kTemplateName), BuildSoulTower);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_SoulTower2::kTemplateName), BuildSoulTower2);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleDefeat_SoulTower2::kTemplateName), BuildSoulTower2Defeat);
  engine::TemplateRegistry::Register(
      engine::PrefabPath("UI", UI_BattleResult_TrainingCenter::kTemplateName), BuildTrainingCenter);
}
