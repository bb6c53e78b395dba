// The soul tower's templates: the page (background, effect panels, the tower's place, tower 1's
// records, entries and deck, tower 2's floor panel and achievement), the two tower widgets with
// their floor rows, and the floor ranking popup.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "screens/card_deck/UICardDeckCardItem.h"
#include "screens/modes/Dialogue_SoulTower.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/ModesTemplates.h"
#include "screens/modes/PAGE_SoulTower.h"
#include "screens/modes/POPUP_SoulTowerFloorRank.h"
#include "screens/modes/UISoulTower2Achievement.h"
#include "screens/modes/UISoulTower2DefeatBuffContent.h"
#include "screens/modes/UISoulTower2FloorItem.h"
#include "screens/modes/UISoulTower2Limit.h"
#include "screens/modes/UISoulTowerDeck.h"
#include "screens/modes/UISoulTowerFloorItem.h"
#include "screens/modes/UI_SoulTower.h"
#include "ui/RewardTemplateParts.h"

namespace {

using namespace modes_parts;
using template_parts::Collider;

// A button with its label: text shown by the widget that owns it.
engine::TemplateNode Button(const engine::TemplateNode& parent, const char* name,
                            const engine::Vector3& at, int width, int height, int depth,
                            engine::Component& target, const char* method) {
  // The handler travels as a plain string, so renaming a click method on its class also means
  // changing the text here; the compiler can't match the two.
  return ClickButton(parent, name, at, width, height, depth, target, method);
}

// An entry button: the button itself, its text and the cost table beside it.
template <class Btn>
Btn& EnterButton(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
                 engine::Component& target, const char* method) {
  // Btn can be any class with the root, guide, table, text and cost fields set below.
  // EnterBtnBase, EnterBtnWithTimeGauge and SweepEnterCost all pass through here, and the returned
  // reference lets the caller hang its own extra parts on the result.
  engine::TemplateNode root = Child(parent, name, at);
  Btn& btn = root.Add<Btn>();
  // Callers use this object, or the table's, to get back to the built nodes: BuildPage wraps
  // m_Root in a node again to add the reset bar.
  btn.m_Root = &root.object();
  engine::TemplateNode press = Button(root, "Btn_Enter", {}, 475, 90, 6, target, method);
  btn.m_GuideEnterBtn = press.Get<UISprite>();
  // The table sits under the pressed sprite, and its children are given no position of their own
  // because the table lines them up. The number prefixes continue in BuildTower2Panel, which adds
  // 2_ and 3_ to this same table for the sweep button.
  engine::TemplateNode table = Child(press, "Table");
  btn.m_TableEntier = &Table(table, 0);
  btn.m_Text = &Label(table, "0_Text", {}, 260, 36, 8);
  // Icon and count get a nested table, so the outer one moves the cost as a single entry.
  engine::TemplateNode cost = Child(table, "1_Cost");
  btn.m_CostTable = &Table(cost, 0);
  btn.m_CostIcon = &Icon(cost, "0_Icon", {}, 36, 8);
  btn.m_CostText = &Label(cost, "1_Count", {}, 100, 32, 8);
  return btn;
}

// Builds both record blocks, the plain one and the season one, whichever is to be shown. They
// overlap, at heights 250 and 230, and each has its own m_InfoRoot. The page keeps a pointer to
// each.
void BuildRecords(const engine::TemplateNode& info, PAGE_SoulTower& page) {
  engine::TemplateNode plain = Child(info, "Record", {0, 250, 0});
  TowerInfoBase& base = plain.Add<TowerInfoBase>();
  base.m_InfoRoot = &Widget<UIWidget>(plain, 500, 120, 3);
  KeyLabel(plain, "Title", {0, 40, 0}, 300, 30, 4, "PAGE_SoulTower_BestRecord");
  base.m_BestRecordValueText = &Label(plain, "Floor", {-100, 0, 0}, 200, 32, 4);
  base.m_BestRecordTimeText = &Label(plain, "Time", {120, 0, 0}, 200, 32, 4);
  page.m_TowerInfoBase = &base;

  // The bar and the remaining-time text share one position; the text has depth 6 against the bar's
  // 4, so it is drawn over it.
  engine::TemplateNode season = Child(info, "SeasonRecord", {0, 230, 0});
  TowerSeasonRankInfo& rank = season.Add<TowerSeasonRankInfo>();
  rank.m_InfoRoot = &Widget<UIWidget>(season, 500, 200, 3);
  rank.m_RankingText = &Label(season, "Ranking", {0, 80, 0}, 460, 32, 4);
  rank.m_SeasonRemainProgress = &Bar(season, "RemainBar", {0, 40, 0}, 400, 16, 4);
  rank.m_SeasonRemainText = &Label(season, "RemainText", {0, 40, 0}, 400, 26, 6);
  rank.m_BestRecordTitle = &Label(season, "BestRecordTitle", {-120, 0, 0}, 200, 28, 4);
  rank.m_BestRecordTimeTitle = &Label(season, "BestRecordTimeTitle", {120, 0, 0}, 200, 28, 4);
  rank.m_BestRecordValueText = &Label(season, "Floor", {-120, -36, 0}, 200, 32, 4);
  rank.m_BestRecordTimeText = &Label(season, "Time", {120, -36, 0}, 200, 32, 4);
  // These buttons call the page, not the rank widget they sit on. The deck's arrows in BuildDeck
  // do the opposite and call the deck itself.
  Button(season, "Btn_RecordLeft", {-260, -20, 0}, 50, 60, 5, page, "OnBestRecordLeftClicked");
  Button(season, "Btn_RecordRight", {260, -20, 0}, 50, 60, 5, page, "OnBestRecordRightClicked");
  Button(season, "Btn_RankReward", {230, 80, 0}, 60, 60, 5, page, "OnRankRewardOpenClicked");
  page.m_TowerRankInfo = &rank;
}

// The deck is a horizontal list whose single row, built here, is the pattern for its card slots.
// The card itself is not part of the template: each slot only has an empty Card node as its parent
// and a frame for the empty state.
void BuildDeck(const engine::TemplateNode& info, PAGE_SoulTower& page) {
  engine::TemplateNode node = Child(info, "Deck", {0, -40, 0});
  UISoulTowerDeck& deck = node.Add<UISoulTowerDeck>();
  deck.m_DeckNameText = &Label(node, "DeckName", {0, 100, 0}, 300, 32, 4);
  deck.m_FightingPower = &Label(node, "FightingPower", {200, 100, 0}, 160, 28, 4);
  engine::TemplateNode slots = Child(node, "Slots");
  UIDraggablePanel2* list = nullptr;
  // The helper returns the row to decorate and hands back the list through the last argument, so
  // list is null until this call and may be stored only after it.
  engine::TemplateNode row = HorizontalList(slots, -18, 480, 140, 120, list);
  Collider(Widget<UIWidget>(row, 110, 140, 5));
  UICardDeckCardItem& slot = row.Add<UICardDeckCardItem>();
  slot.m_UseCardSmall = true;
  // One more than the depth of 5 used by the slot's collider widget and its empty frame.
  slot.m_AddWidgetDepth = 6;
  slot.interactable = false;
  slot.m_CardParent = &Child(row, "Card").object();
  slot.m_EmptyFrame = &Sprite(row, "EmptyFrame", {}, 100, 130, 5);
  deck.m_ScrollView = list;
  Button(node, "Btn_PrevDeck", {-270, 0, 0}, 50, 80, 5, deck, "OnPrevDeckClicked");
  Button(node, "Btn_NextDeck", {270, 0, 0}, 50, 80, 5, deck, "OnNextDeckClicked");
  page.m_CardDeck = &deck;
}

// The tower 2 code of the page uses fields such as m_Tower2_Title and m_Tower2_SweepRoot without a
// null check, so a field dropped here breaks the floor panel there. Several parts are pairs lying
// on the same spot, of which Tower2_InfoUpdateFloor or SetupTower2Limits shows one at a time.
void BuildTower2Panel(const engine::TemplateNode& info, PAGE_SoulTower& page) {
  page.m_Tower2_Title = &Label(info, "Title", {0, 320, 0}, 460, 40, 3);
  engine::TemplateNode limits = Child(info, "Limits", {0, 250, 0});
  page.m_Tower2_LimitRoot = &limits.object();
  engine::TemplateNode grid = Child(limits, "Grid");
  // The cell width of 108 is just a starting value. SetupTower2Limits overwrites it with one of
  // the two widths in m_Tower2_LimitGridCellWidth whenever a floor has limits.
  page.m_Tower2_LimitGrid = &Grid(grid, 108, 108, true);
  page.m_Tower2_LimitGrid->maxPerLine = 6;
  // The pattern for the limit cells. PostInitTower2 switches it off, and SetupTower2Limits clones
  // it into this same grid, so the collider, the click handler and the field links made here are
  // what each clone starts from.
  engine::TemplateNode limit = Child(grid, "LimitTemplate");
  UISoulTower2Limit& lim = limit.Add<UISoulTower2Limit>();
  lim.m_Root = &Widget<UIWidget>(limit, 100, 100, 4);
  Collider(*lim.m_Root);
  EventDelegate::Add(limit.Add<UIButton>().onClick, EventDelegate(&lim, "OnIconClicked"));
  // The icon hangs under a node of its own, so a scale put on that node changes the icon but not
  // the root widget with its collider.
  engine::TemplateNode scaler = Child(limit, "Scaler");
  lim.m_Scaler = &scaler.transform();
  lim.m_Icon = &Icon(scaler, "Icon", {}, 90, 5);
  page.m_Tower2_LimitTemplate = &lim;
  // Lies where the limit grid starts. SetupTower2Limits turns on either this text or the grid,
  // never both.
  page.m_Tower2_NoLimit =
      &KeyLabel(info, "NoLimit", {0, 250, 0}, 400, 30, 4, "PAGE_SoulTower_Tower2_NoLimit")
           .gameObject();
  engine::TemplateNode first = Child(info, "FirstReward", {-150, 140, 0});
  page.m_Tower2_FirstReward = &Reward(first, 90, 4);
  // Covers the reward exactly, at 90 by 90, and is drawn above it with depth 8 against 4.
  // Tower2_InfoUpdateFloor switches it on for a floor already cleared.
  page.m_Tower2_FirstCleared = &Sprite(first, "Cleared", {}, 90, 90, 8).gameObject();
  page.m_Tower2_RepeatReward = &Reward(Child(info, "RepeatReward", {150, 140, 0}), 90, 4);
  page.m_Tower2_DefeatBuffTitle = &Label(info, "DefeatBuffTitle", {0, 70, 0}, 460, 30, 4);
  engine::TemplateNode buffs = Child(info, "DefeatBuffs", {0, -20, 0});
  UIDraggablePanel2* list = nullptr;
  // This row is the pattern for the defeat buff lines. The list gets its callbacks and its first
  // count of zero in PostInitTower2, and its real count with every floor chosen.
  engine::TemplateNode row = List(buffs, -18, 460, 140, 44, list);
  Widget<UIWidget>(row, 460, 40, 5);
  UISoulTower2DefeatBuffContent& buff = row.Add<UISoulTower2DefeatBuffContent>();
  buff.m_Icon = &Icon(row, "Icon", {-200, 0, 0}, 36, 6);
  buff.m_FunctionName = &Label(row, "Name", {-20, 0, 0}, 300, 30, 6);
  buff.m_FunctionValue = &Label(row, "Value", {180, 0, 0}, 100, 30, 6);
  buff.m_NameLinks = &buff.m_FunctionName->gameObject().AddComponent<UIUrlClick>();
  page.m_Tower2_DefeatBuffList = list;
  page.m_Tower2_NoDefeatBuff =
      &KeyLabel(info, "NoDefeatBuff", {0, -20, 0}, 400, 30, 4, "PAGE_SoulTower_Tower2_NoDefeatBuff")
           .gameObject();
  // EnterSingle and EnterTwo share one position. Tower2_InfoUpdateFloor shows the single button
  // while the floor has too few stars to sweep, and the pair once it has enough. Each group needs
  // an enter button of its own because hiding a group hides its children; both call the same
  // handler.
  engine::TemplateNode single = Child(info, "EnterSingle", {0, -200, 0});
  page.m_Tower2_EnterRoot = &single.object();
  page.m_Tower2_EnterBtn =
      &EnterButton<EnterBtnBase>(single, "Enter", {}, page, "OnTower2_EnterClicked");
  engine::TemplateNode two = Child(info, "EnterTwo", {0, -200, 0});
  page.m_Tower2_SweepRoot = &two.object();
  page.m_Tower2_EnterBtn2 =
      &EnterButton<EnterBtnBase>(two, "Enter", {-130, 0, 0}, page, "OnTower2_EnterClicked");
  SweepEnterCost& sweep =
      EnterButton<SweepEnterCost>(two, "Sweep", {130, 0, 0}, page, "OnTower2_SweepEnterClicked");
  // EnterButton returns only the component, so the table's object is wrapped in a node again to
  // append the sweep price after the normal cost.
  const engine::TemplateNode sweepTable(sweep.m_TableEntier->gameObject());
  sweep.m_SweepIcon = &Icon(sweepTable, "2_SweepIcon", {}, 32, 8);
  sweep.m_SweepText = &Label(sweepTable, "3_SweepCount", {}, 80, 30, 8);
  // Outside the button and its table, 70 below the button's centre, so a change in the cost texts
  // doesn't move it.
  engine::TemplateNode have = Child(two, "SweepHave", {130, -70, 0});
  sweep.m_SweepHaveIcon = &Icon(have, "Icon", {-60, 0, 0}, 30, 6);
  sweep.m_SweepHaveText = &Label(have, "Count", {20, 0, 0}, 140, 28, 6);
  page.m_Tower2_SweepBtn = &sweep;
  engine::TemplateNode ranking =
      Button(info, "Btn_Ranking", {200, 320, 0}, 70, 60, 5, page, "OnTower2_RankingClicked");
  page.m_Guide_Tower2_Rank = &ranking.object();
  engine::TemplateNode help =
      Button(info, "Btn_Help", {-220, 320, 0}, 50, 50, 5, page, "OnTower2_HelpTooltipClicked");
  // Kept as the target to which OnTower2_HelpTooltipClicked attaches its tooltip. The defeat buff
  // help has no such field and uses the title label instead.
  page.m_Tower2_HelpTooltipTarget = help.Get<UISprite>();
  Button(info, "Btn_HelpDefeatBuff", {220, 70, 0}, 40, 40, 5, page,
         "OnTower2_HelpTooltipBonusFunctionClicked");

  // The position is relative to the info panel, which stands at x 330, so the widget's centre
  // lands at 330 - 560 = -230 on the page. As a child of the panel it is hidden together with it.
  engine::TemplateNode achievement = Child(info, "Achievement", {-560, -260, 0});
  UISoulTower2Achievement& widget = achievement.Add<UISoulTower2Achievement>();
  widget.m_Root = &Widget<UIWidget>(achievement, 300, 160, 6);
  widget.m_Title = &Label(achievement, "Title", {0, 60, 0}, 280, 28, 7);
  engine::TemplateNode stars = Child(achievement, "Stars", {0, 30, 0});
  widget.m_StarTable = &Table(stars, 0);
  Sprite(stars, "0_Star", {}, 24, 24, 7);
  widget.m_StarCountText = &Label(stars, "1_Count", {}, 120, 26, 7);
  widget.m_ScrollBar = &Bar(achievement, "ScrollBar", {0, -70, 0}, 280, 8, 7);
  engine::TemplateNode steps = Child(achievement, "Steps", {0, -20, 0});
  UIDraggablePanel2* stepList = nullptr;
  engine::TemplateNode step = HorizontalList(steps, -17, 280, 80, 90, stepList);
  UISoulTowerAchievementContent& content = step.Add<UISoulTowerAchievementContent>();
  // The depths in a step build on each other: the take glow at 7 lies behind this root at 8, the
  // icon is at 9, value and stars at 10, the Disable cover at 11 and the Received mark at 12. The
  // cover thus lies over the reward, and the mark stays visible on top of the cover.
  content.m_RewardRoot = &Widget<UIWidget>(step, 80, 80, 8);
  Collider(*content.m_RewardRoot);
  // The touch's own OnClick reaches the step; a button calling it as well would take the reward
  // twice.
  step.Add<UIDragScrollView>();
  content.m_RewardParent = &Child(step, "Parent").object();
  content.m_RewardIcon = &Icon(step, "Icon", {}, 64, 9);
  template_parts::RewardBadgeIcon(content);
  content.m_RewardValue = &Label(step, "Value", {0, -30, 0}, 80, 22, 10);
  engine::TemplateNode starRow = Child(step, "Star", {0, 32, 0});
  content.m_StarTable = &Table(starRow, 0);
  Sprite(starRow, "0_Icon", {}, 18, 18, 10);
  content.m_StarText = &Label(starRow, "1_Text", {}, 50, 20, 10);
  // The tween sits on the step's own node, so the whole cell swells by a tenth and shrinks back,
  // with texts and icon included.
  content.m_TweenScale = &step.Add<TweenScale>();
  content.m_TweenScale->from = {1, 1, 1};
  content.m_TweenScale->to = {1.1f, 1.1f, 1};
  content.m_TweenScale->style = UITweener::Style::PingPong;
  content.m_Disable = &Sprite(step, "Disable", {}, 80, 80, 11);
  content.m_ReceivedIcon = &Sprite(step, "Received", {}, 50, 50, 12);
  engine::TemplateNode take = Child(step, "Take");
  content.m_EanbleTake = &Widget<UISprite>(take, 90, 90, 7);
  TweenRotation& spin = take.Add<TweenRotation>();
  // A full turn ends in the pose it started from, so the loop repeats without a visible jump. Only
  // the end is set; the start keeps its default.
  spin.to = {0, 0, -360};
  spin.style = UITweener::Style::Loop;
  content.m_TweenRotations.emplace_back(&spin);
  widget.m_AchievementScrollView = stepList;
  page.m_Tower2_Achievement = &widget;
}

// Builds one page that serves both towers. Both info panels are made at the same place and left
// active; the set-up of the chosen tower hides the other one, as PostInitTower2 does. The towers
// themselves are separate templates and are loaded into TowerRoot later.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_SoulTower::kPageName).Layer(template_parts::kUILayer);
  // Pages draw below every popup: their panels keep negative depths.
  root.Add<UIPanel>().set_depth(-30);
  PAGE_SoulTower& page = root.Add<PAGE_SoulTower>();
  root.Add<Dialogue_SoulTower>();
  page.m_PageName = PAGE_SoulTower::kPageName;
  page.m_Root = &Widget<UIWidget>(root, 1280, 720, 0);
  engine::TemplateNode background = Child(root, "Background");
  UIPanel& backPanel = background.Add<UIPanel>();
  // The panel depths stack the page from back to front: page -30, background -29, background
  // effect -28, the tower's list -26, tower effect -24, info panels -20, and the lists inside
  // those at -18 and -17. A new panel has to fit into this order and stay negative.
  backPanel.set_depth(-29);
  // The image is 2250 high on a page of 720, which leaves 1530 to travel. PostInitTower2 spreads
  // that distance over the tower's own scroll length.
  page.m_BGImageLoader = &Image(background, "Image", {}, 1280, 2250, 0);
  engine::TemplateNode effects = Child(root, "BGEffect");
  // Holds no widgets. PostInitTower2 asks this panel, and the tower effect panel below, for its
  // render queue so that the effects are drawn at that level.
  page.m_BGEffectPanel = &effects.Add<UIPanel>();
  page.m_BGEffectPanel->set_depth(-28);
  engine::TemplateNode towerRoot = Child(root, "TowerRoot");
  // Left empty here; PostInitTower2 gets the UI_SoulTower2 prefab with this object as its parent.
  page.m_TowerRoot = &towerRoot.object();
  engine::TemplateNode towerEffects = Child(root, "TowerEffect");
  page.m_TowerEffectPanel = &towerEffects.Add<UIPanel>();
  page.m_TowerEffectPanel->set_depth(-24);
  engine::TemplateNode jump =
      Button(root, "Btn_TowerJump", {-560, 300, 0}, 110, 80, 20, page, "OnTowerJumpClicked");
  UISpriteMulti& jumpSprite = jump.Add<UISpriteMulti>();
  jumpSprite.m_UseWidgetDimension = true;
  // The order counts, since the page picks the picture by index: PostInitTower2 sets index 0,
  // btn_tower_1, while tower 2 is open.
  jumpSprite.m_SpriteDataList = {{"btn_tower_1"}, {"btn_tower_2"}};
  page.m_TowerJumpButton = &jumpSprite;

  engine::TemplateNode info1 = Child(root, "Tower1Info", {330, 0, 0});
  UIPanel& panel1 = info1.Add<UIPanel>();
  panel1.set_depth(-20);
  page.m_Tower1Info = &info1.object();
  BuildRecords(info1, page);
  // This button and the timed one below lie on the same spot and call the same handler, so only
  // one of them should be visible at a time. The timed one adds a reset bar and the quick clear
  // button.
  page.m_EnterBtnBase =
      &EnterButton<EnterBtnBase>(info1, "Enter", {0, -250, 0}, page, "OnEnterClicked");
  EnterBtnWithTimeGauge& timed =
      EnterButton<EnterBtnWithTimeGauge>(info1, "EnterTime", {0, -250, 0}, page, "OnEnterClicked");
  const engine::TemplateNode timedNode(*timed.m_Root.get());
  timed.m_Progress = &Bar(timedNode, "ResetBar", {0, -70, 0}, 400, 14, 6);
  timed.m_ProgressText = &Label(timedNode, "ResetText", {0, -70, 0}, 400, 24, 8);
  engine::TemplateNode quick = Child(timedNode, "QuickClear", {250, 0, 0});
  // Quick clear has a root of its own, so it can be hidden while the timed enter button stays.
  timed.m_QuickClearRoot = &quick.object();
  Button(quick, "Btn_QuickClear", {}, 170, 90, 6, page, "OnQuickClearClick");
  KeyLabel(quick, "Text", {}, 160, 30, 8, "PAGE_SoulTower_QuickClear");
  page.m_EnterBtnWithTime = &timed;
  BuildDeck(info1, page);
  Button(info1, "Btn_KeyCard", {-230, -160, 0}, 70, 60, 5, page, "OnClickedChangeKeyCard");
  Button(info1, "Btn_UseItem", {230, -160, 0}, 70, 60, 5, page, "OnClickedChangeUseItem");

  engine::TemplateNode info2 = Child(root, "Tower2Info", {330, 0, 0});
  UIPanel& panel2 = info2.Add<UIPanel>();
  panel2.set_depth(-20);
  page.m_Tower2Info = &info2.object();
  BuildTower2Panel(info2, page);
}

// The tower widget of either tower: a list of rows between its top and bottom art.
template <class Row>
void BuildTower(engine::TemplateBuilder& b, const char* name,
                void (*row_builder)(const engine::TemplateNode&, Row&)) {
  // Row is the component for one floor, and row_builder adds the art that suits it. Everything
  // else, including the UI_SoulTower component, is the same for both towers, so a change here
  // affects both.
  engine::TemplateNode root = b.Root(name).Layer(template_parts::kUILayer);
  UI_SoulTower& tower = root.Add<UI_SoulTower>();
  engine::TemplateNode scroll = Child(root, "Tower");
  UIDraggablePanel2* list = nullptr;
  engine::TemplateNode row = List(scroll, -26, 600, 720, 160, list);
  // The widget must be added before the next line, which fetches it to size the collider. At 150
  // high in a step of 160, neighbouring rows are 10 apart.
  Widget<UIWidget>(row, 600, 150, 3);
  Collider(*row.Get<UIWidget>());
  // Lets a drag that starts on a row scroll the list; without it the row's collider would take the
  // touch.
  row.Add<UIDragScrollView>();
  row_builder(row, row.Add<Row>());
  tower.m_TowerScroll = list;
  tower.m_TowerTrans = &scroll.transform();
  tower.m_TowerTop = &Sprite(scroll, "Top", {}, 600, 120, 2);
  // The anchor is separate from the art because UpdateEffects hands it over as the place for the
  // tower effect. The art is shifted by 60, half its height of 120, which puts its upper edge on
  // the anchor.
  engine::TemplateNode anchor = Child(scroll, "BottomAnchor");
  tower.m_TowerBottomAnchor = &anchor.transform();
  tower.m_TowerBottom = &Sprite(anchor, "Bottom", {0, -60, 0}, 640, 120, 2);
}

// Fills one floor row of tower 1. The depths run from the frame at 3 to the Clear mark at 9, which
// shares the floor text's position and is drawn over it.
void Tower1Row(const engine::TemplateNode& row, UISoulTowerFloorItem& item) {
  item.m_FloorFrame = &Multi(row, "Frame", {}, 600, 150, 3, 2);
  item.m_FloorOpen = &Multi(row, "Open", {}, 580, 130, 4, 2);
  item.m_BossFloorOpen = &Sprite(row, "BossOpen", {}, 580, 130, 5);
  item.m_FloorText = &Label(row, "FloorText", {-150, 0, 0}, 220, 40, 6);
  engine::TemplateNode reward = Child(row, "Reward", {80, 0, 0});
  item.m_RewardFrame = &Multi(reward, "Frame", {}, 110, 110, 5, 2);
  item.m_FirstReward = &Reward(Child(reward, "Item"), 90, 6);
  item.m_Clear = &Sprite(row, "Clear", {-150, 0, 0}, 120, 80, 9);
  // A stamp effect: the mark starts at double size and shrinks to its normal size in 0.2 seconds.
  // It is disabled here so that it doesn't run as soon as the row appears; whoever shows a fresh
  // clear has to start it.
  TweenScale& clear = item.m_Clear->gameObject().AddComponent<TweenScale>();
  clear.from = {2, 2, 1};
  clear.duration = 0.2f;
  clear.set_enabled(false);
  item.m_ClearAnim = &clear;
  engine::TemplateNode users = Child(row, "Users", {220, 0, 0});
  item.m_FloorFriendRoot = &users.object();
  // This group has its own collider and button on top of the row's, so a tap here opens the
  // floor's users while the rest of the row stays a separate target.
  Collider(Widget<UIWidget>(users, 120, 120, 6));
  EventDelegate::Add(users.Add<UIButton>().onClick, EventDelegate(&item, "OnFloorUsersClicked"));
  item.m_FloorFriendsImage = &Image(users, "Top", {0, 10, 0}, 80, 80, 7);
  // Four dots, centred on the group: x is -36, -12, 12 and 36. They are stored from left to right,
  // so the index in the list is also the place on screen.
  for (int d = 0; d < 4; ++d) {
    item.m_FloorFriendsItem.emplace_back(
        &Sprite(users, "Dot_" + std::to_string(d), {-36.0f + 24 * d, -50, 0}, 14, 14, 8));
  }
}

void Tower2Row(const engine::TemplateNode& row, UISoulTower2FloorItem& item) {
  // The touch's own OnClick reaches the row; a button calling it as well would click twice.
  item.m_FloorFrame = &Multi(row, "Frame", {}, 600, 150, 3, 2);
  item.m_FloorOpen = &Multi(row, "Open", {}, 580, 130, 4, 2);
  // Ten larger than the frame both ways, so a rim of 5 shows on each side of the row.
  item.m_FloorSelected = &Sprite(row, "Selected", {}, 610, 160, 5);
  item.m_FloorTextBG = &Sprite(row, "TextBG", {-150, 0, 0}, 230, 50, 5);
  item.m_FloorText = &Label(row, "FloorText", {-150, 0, 0}, 220, 40, 6);
  engine::TemplateNode reward = Child(row, "Reward", {80, 0, 0});
  item.m_RewardFrame = &Multi(reward, "Frame", {}, 110, 110, 5, 2);
  item.m_FirstReward = &Reward(Child(reward, "Item"), 90, 6);
  // Depth 8 is above the text, the reward and the stars at 7, so the cover lies over the whole
  // content of a locked floor.
  item.m_Locked = &Sprite(row, "Locked", {}, 580, 130, 8).gameObject();
  engine::TemplateNode stars = Child(row, "Stars", {220, 0, 0});
  item.m_ClearStarBG = &stars.object();
  Sprite(stars, "BG", {}, 130, 50, 6);
  // The stars stand at x -40, 0 and 40 and are stored in that order, so lighting the first n
  // entries fills them from the left.
  for (int i = 0; i < 3; ++i) {
    item.m_ClearStart.emplace_back(
        &Multi(stars, "Star_" + std::to_string(i), {-40.0f + 40 * i, 0, 0}, 36, 36, 7, 2));
  }
}

// Builds the popup that OnTower2_RankingClicked opens through OpenPopupTower2. It has a frame with
// title and close button, and a list whose single row is the pattern for one ranked player.
void BuildFloorRank(engine::TemplateBuilder& b) {
  auto [popup, frame] = template_parts::PopupRoot<POPUP_SoulTowerFloorRank>(
      b, POPUP_SoulTowerFloorRank::kPopupName, 760, 760);
  popup.m_Title = &Label(frame, "Title", {0, 330, 0}, 600, 40, 3);
  popup.m_CloseButton =
      Button(frame, "Btn_Close", {340, 330, 0}, 60, 60, 4, popup, "OnCloseClicked").Get<UIButton>();
  engine::TemplateNode scroll = Child(frame, "Scroll", {0, -30, 0});
  UIDraggablePanel2* list = nullptr;
  // The list has depth 2 where the page's lists are negative, because a popup is drawn above the
  // page.
  engine::TemplateNode row = List(scroll, 2, 700, 600, 110, list);
  Widget<UIWidget>(row, 680, 100, 3);
  Collider(*row.Get<UIWidget>());
  row.Add<UIDragScrollView>();
  UISoulTowerFloorRankItem& item = row.Add<UISoulTowerFloorRankItem>();
  // Here the click goes through a button, unlike in the tower rows, whose components receive the
  // touch directly.
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&item, "OnUserClicked"));
  item.m_Frame = &Multi(row, "Frame", {}, 680, 100, 3, 2);
  // Image and number share one place, with the number drawn on top, so the row can show either or
  // both.
  item.m_RankImage = &Sprite(row, "RankImage", {-290, 0, 0}, 70, 70, 4);
  item.m_RankNum = &Label(row, "RankNum", {-290, 0, 0}, 70, 36, 5);
  engine::TemplateNode face = Child(row, "Face", {-190, 0, 0});
  // Only reserves a 90 by 90 area; the face itself is put under this node later.
  Widget<UIWidget>(face, 90, 90, 4);
  item.m_FaceParent = &face.object();
  item.m_Nickname = &Label(row, "Nickname", {0, 20, 0}, 260, 32, 5);
  item.m_RankText = &Label(row, "RankText", {0, -20, 0}, 260, 28, 5);
  item.m_ClearTimeText = &Label(row, "ClearTime", {220, 0, 0}, 180, 30, 5);
  // The stars stand at x 150, 186 and 222, 30 below the clear time.
  for (int i = 0; i < 3; ++i) {
    item.m_ClearStars.emplace_back(
        &Multi(row, "Star_" + std::to_string(i), {150.0f + 36 * i, -30, 0}, 30, 30, 5, 2));
  }
  // The popup needs both links: the list to fill and the row component that serves as its pattern.
  popup.m_Scroll = list;
  popup.m_RankerTamplate = &item;
}

}  // namespace

// Pairs each prefab path with the function that builds it. Loading goes by these names, so they
// must match the callers: PostInitTower2 asks for UI_SoulTower2, and the page and popup paths come
// from their own name constants.
void RegisterPAGE_SoulTowerTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_SoulTower::kPageName),
                                     BuildPage);
  // BuildTower needs a row type, a name and a row builder, while a registered builder receives
  // only the TemplateBuilder; the lambda supplies the rest.
  engine::TemplateRegistry::Register("Prefabs/UI/UI_SoulTower1", [](engine::TemplateBuilder& b) {
    BuildTower<UISoulTowerFloorItem>(b, "UI_SoulTower1", Tower1Row);
  });
  engine::TemplateRegistry::Register("Prefabs/UI/UI_SoulTower2", [](engine::TemplateBuilder& b) {
    BuildTower<UISoulTower2FloorItem>(b, "UI_SoulTower2", Tower2Row);
  });
  engine::TemplateRegistry::Register(
      engine::PrefabPath("POPUP", POPUP_SoulTowerFloorRank::kPopupName), BuildFloorRank);
}
