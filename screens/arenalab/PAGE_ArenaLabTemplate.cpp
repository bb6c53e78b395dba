// The arena lab page's template: the title, the three step panels under one parent, their
// countdowns and buttons, and the search overlay.
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "screens/arenalab/ArenaLabSteps.h"
#include "screens/arenalab/ArenaLabTabBodies.h"
#include "screens/arenalab/Dialogue_ArenaLab.h"
#include "screens/arenalab/PAGE_ArenaLab.h"
#include "screens/arenalab/UIPageArenaLabCard.h"
#include "screens/arenalab/UIPageArenaLabElementDeck.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/pvp/PvpTemplateParts.h"
#include "ui/SpriteStates.h"
#include "ui/UITabButton.h"

namespace {

using namespace pvp_parts;

// Builds the arena lab page as a tree of nodes and components, and registers that builder under
// the page's prefab path. Each part adds its component to a node, fills the component's references
// with the widgets it has just made, and hands the component to the page or to the step that owns
// it. The reward, mission and ranking bodies are built first, because the tab buttons of all three
// steps copy pointers to them out of the page. The steps come next under one parent, and the
// dialogue's targets are looked up by path once the tree stands, so node names are part of the
// contract.
UIPageArenaLabElementBigTabButtons& BuildBigTabs(const engine::TemplateNode& parent,
                                                 PAGE_ArenaLab& page);

// A countdown: its bar, its label, and the previous/next buttons that walk the step's list.
template <class Owner>
void Countdown(const engine::TemplateNode& parent, const engine::Vector3& at, Owner& owner,
               PAGE_ArenaLab& page) {
  // The bar and label go into the owner's fields, while both buttons call the page. Every
  // countdown on the page therefore drives the same two handlers, whichever panel shows the time.
  engine::TemplateNode node = Child(parent, "RoundTime", at);
  owner.m_RoundTimeBar = &Bar(node, "Bar", {}, 420, 24, 3);
  owner.m_RoundTimeBarText = &Label(node, "Text", {}, 420, 24, 6);
  ClickButton(node, "Btn_Prev", {-240, 0, 0}, 40, 40, 4, page, "OnClickedPrevTimeInfoType");
  ClickButton(node, "Btn_Next", {240, 0, 0}, 40, 40, 4, page, "OnClickedNextTimeInfoType");
}

// Builds the entry step: the big picture with its tabs on the left and the information column on
// the right. It needs the tab bodies to be on the page already, because the tab table below reads
// them by value.
void BuildEnterStep(const engine::TemplateNode& parent, PAGE_ArenaLab& page) {
  engine::TemplateNode node = Child(parent, "StepEnter");
  UIPageArenaLabStepEnter& step = node.Add<UIPageArenaLabStepEnter>();
  step.m_Root = &Widget<UIWidget>(node, 1440, 960, 1);
  engine::TemplateNode pictureNode = Child(node, "BigPicture", {-300, 0, 0});
  UIPageArenaLabElementBigPicture& picture = pictureNode.Add<UIPageArenaLabElementBigPicture>();
  picture.m_Root = &Widget<UIWidget>(pictureNode, 760, 700, 2);
  // The texture sits on its own child with the loader beside it on the same object, and the
  // texture is added before the loader.
  engine::TemplateNode image = Child(pictureNode, "Picture");
  Widget<UITexture>(image, 740, 680, 3);
  picture.m_Picture = &image.Add<WQYarrow_ImageLoader>();
  // Depth 20 puts the block over the picture at 3 and over the tab widgets at 4 to 6.
  picture.m_BlockPicture = &Sprite(pictureNode, "Block", {}, 740, 680, 20);
  engine::TemplateNode tabsNode = Child(pictureNode, "Tabs", {0, 320, 0});
  UITabManager& tabs = tabsNode.Add<UITabManager>();
  // The managers whose tabs open a body set this flag and mark no tab as selected by default. The
  // deck group tabs and the reward tabs do the reverse.
  tabs.m_EnableOnOff = true;
  // The body is a plain pointer read now, so a body built later would not reach its button. The
  // cover is the address of a field, which the loop fills once the sprite exists.
  const struct {
    const char* name;
    float x;
    UITabButtonBodyBase* body;
    engine::Ref<UIWidget>* cover;
  } kTabs[] = {{"Tab_Reward", -220, page.m_ScrollReward.get(), &picture.m_RewardDisable},
               {"Tab_Mission", 0, page.m_ScrollMission.get(), &picture.m_MissionDisable},
               {"Tab_Ranking", 220, page.m_ScrollRanking2.get(), &picture.m_RankingDisable}};
  for (const auto& entry : kTabs) {
    engine::TemplateNode tab = Child(tabsNode, entry.name, {entry.x, 0, 0});
    // The collider is sized from a widget, so the sprite is made first and passed straight in.
    Collider(Widget<UISprite>(tab, 200, 56, 4));
    UITabButton& button = tab.Add<UITabButton>();
    // The off sprite comes before the on sprite, an order shared by every tab on this page.
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
    button.m_TabName = &Label(tab, "Name", {}, 190, 36, 5);
    // The body is shared, not owned by this tab: the big tabs of the two round steps point at the
    // same three objects. A change made to a body here shows in all the steps.
    button.m_Body = entry.body;
    *entry.cover = &Widget<UISprite>(Child(tab, "Disable"), 200, 56, 6);
    // The push order gives the tab its index: reward 0, mission 1, ranking 2. BuildBigTabs uses
    // the same order, so an index means the same body in either manager.
    tabs.m_TabButtons.emplace_back(&button);
  }
  picture.m_TabManager = &tabs;
  step.m_BigPcitrue = &picture;
  engine::TemplateNode infoNode = Child(node, "EnterInformation", {380, 0, 0});
  UIPageArenaLabElementEnterInformation& info =
      infoNode.Add<UIPageArenaLabElementEnterInformation>();
  info.m_Root = &Widget<UIWidget>(infoNode, 560, 700, 2);
  info.m_InfoTxt = &Label(infoNode, "Info", {0, 300, 0}, 520, 34, 4);
  engine::TemplateNode points = Child(infoNode, "Points", {0, 220, 0});
  info.m_TablePointsWidget = &Widget<UIWidget>(points, 520, 120, 3);
  info.m_TablePoints = &Table(points, 1);
  // A single grade row is built, and the panel keeps it as the template for its rows. The row has
  // a table of its own inside the column's table.
  engine::TemplateNode row = Child(points, "GradePoint");
  UIPageArenaLabGradePoint& grade = row.Add<UIPageArenaLabGradePoint>();
  grade.m_Table = &Table(row);
  grade.m_Grade = &Label(row, "Grade", {}, 480, 30, 5);
  info.m_TemplateGradePoint = &grade;
  engine::TemplateNode description = Child(infoNode, "Description", {0, 40, 0});
  info.m_Description = &Widget<UIWidget>(description, 520, 202, 3);
  // A touch on the theme text opens the tooltip of the link under it.
  engine::TemplateNode text = Child(description, "Text");
  // The label and the button share one node, so the collider, taken from the label, covers the 500
  // by 190 text area and the click arrives on the object that holds the text.
  info.m_DescriptionText = &Widget<UILabel>(text, 500, 190, 4);
  Collider(*info.m_DescriptionText);
  EventDelegate::Add(text.Add<UIButton>().onClick,
                     EventDelegate(&info, "OnThemeDescriptionClicked"));
  Countdown(infoNode, {0, -120, 0}, info, page);
  // Handlers are bound by their name as text, so this spelling has to match the method's exactly;
  // renaming the method means changing the string too.
  ClickButton(infoNode, "Btn_VoteBan", {-180, -200, 0}, 120, 60, 4, info, "OnClicekdVoteBanCard");
  engine::TemplateNode playNote = ClickButton(infoNode, "Btn_PlayNote", {180, -200, 0}, 120, 60, 4,
                                              info, "OnArenaLabPlayNoteClick");
  // Same size as the button and at depth 6 against its 4, so when shown it covers the whole face.
  info.m_DisablePlayNoteButton = &Sprite(playNote, "Disabled", {}, 120, 60, 6);
  engine::TemplateNode enter =
      ClickButton(infoNode, "Btn_Enter", {0, -290, 0}, 360, 90, 4, info, "OnClickedEnter");
  // The enter button carries two sets of labels: one big text across the face, and a table with a
  // smaller text, the cost's icon and its count. Both are built here, and the component holds
  // references to each part so that it can choose between them.
  info.m_EnterBtnBase.m_BigEnterTxt = &Label(enter, "BigText", {}, 340, 40, 6);
  engine::TemplateNode table = Child(enter, "Cost", {0, -10, 0});
  info.m_EnterBtnBase.m_EnterTable = &Table(table);
  // The leading digits in the names keep text, cost and count in reading order under a sort by
  // name.
  info.m_EnterBtnBase.m_SmallEnterTxt = &Label(table, "1_Text", {}, 160, 32, 6);
  info.m_EnterBtnBase.m_EnterCostReward = &RewardItem(Child(table, "2_Cost"), 40, 6);
  info.m_EnterBtnBase.m_EnterCostText = &Label(table, "3_Count", {}, 100, 32, 6);
  step.m_EnterInformation = &info;
  page.m_StepEnter = &step;
}

// One deck row: five card slots, each its card above its three equipment sockets.
void DeckRow(const engine::TemplateNode& row, float slot_gap) {
  // Used for the rows of both the large and the small deck list, so a change here alters the two
  // together.
  UIPageArenaLabElementDeckContent& content = row.Add<UIPageArenaLabElementDeckContent>();
  content.m_Grid = &row.object();
  // The row's ground takes the drags (a swipe) beside the slots' buttons.
  Collider(Widget<UISprite>(row, 750, 230, 2));
  for (int i = 0; i < 5; ++i) {
    // The slots are centred on the row. With a gap of 150 they stand at -300, -150, 0, 150 and
    // 300; cards 140 wide leave 10 between neighbours and end at 370 on each side, inside the
    // row's 375.
    engine::TemplateNode slotNode =
        Child(row, "Slot" + std::to_string(i), {-2 * slot_gap + slot_gap * i, 0, 0});
    UIPageArenaLabCard& slot = slotNode.Add<UIPageArenaLabCard>();
    // Each socket is its own button over its equipment widget.
    engine::TemplateNode card =
        ClickButton(slotNode, "Card", {0, 30, 0}, 140, 150, 4, slot, "OnClickedCard");
    // The button's own object is the parent for the card, so whatever is placed under it moves
    // with the button.
    slot.m_ParentCard = &card.object();
    // Depths 60 and 61 lie far above the button's 4, which leaves the range between free for the
    // card's own widgets; the block is the higher of the two and covers the add icon.
    slot.m_AddIcon = &Sprite(card, "Add", {}, 60, 60, 60, "icon_plus");
    slot.m_Blocks.emplace_back(&Sprite(card, "Block", {}, 140, 150, 61));
    // Builds one socket and writes through the two references into the slot's fields. It captures
    // the slot and its node by reference, which is sound because it is called just below, within
    // the same pass of the loop.
    const auto socket = [&](const char* name, float x, const char* handler,
                            engine::Ref<engine::GameObject>& parent,
                            engine::Ref<UISprite>& change) {
      engine::TemplateNode node =
          ClickButton(slotNode, name, {x, -80, 0}, 44, 44, 4, slot, handler);
      parent = &node.object();
      change = &Sprite(node, "Change", {14, 14, 0}, 16, 16, 60, "icon_change");
    };
    // Sockets 44 wide at -46, 0 and 46 leave 2 between them and reach 68 to each side, just within
    // the card's 70.
    socket("Weapon", -46, "OnClickedWeapon", slot.m_ParentWeapon, slot.m_ChangeIconWeapon);
    socket("Armor", 0, "OnClickedArmor", slot.m_ParentArmor, slot.m_ChangeIconArmor);
    socket("Accessory", 46, "OnClickedAccessory", slot.m_ParentAccessory,
           slot.m_ChangeIconAccessory);
  }
}

// The deck: the background halves, the large list of one deck row, the small swipe list of the two
// deck groups with their tabs, and the deck buttons (the save of the Ready step).
UIPageArenaLabElementDeck& BuildDeck(const engine::TemplateNode& parent, bool save) {
  engine::TemplateNode node = Child(parent, "Deck", {-300, 0, 0});
  UIPageArenaLabElementDeck& deck = node.Add<UIPageArenaLabElementDeck>();
  deck.m_Root = &Widget<UIWidget>(node, 760, 520, 2);
  // Both tuples must have the same type for the list to be deduced, hence the float suffix on both
  // offsets. The loader is the address of a deck field, filled in the loop.
  for (const auto& [name, x, loader] :
       {std::tuple{"BackGroundLeft", -190.0f, &deck.m_BackGroundLeft},
        std::tuple{"BackGroundRight", 190.0f, &deck.m_BackGroundRight}}) {
    // Each half is 380 wide and centred at 190 to its side, so they meet at 0 and together fill
    // the deck's 760.
    engine::TemplateNode half = Child(node, name, {x, 0, 0});
    Widget<UITexture>(half, 380, 520, 1);
    *loader = &half.Add<WQYarrow_ImageLoader>();
  }
  // The lists' panels stay under the page's overlays (the search above all).
  ListParts large =
      List(Child(node, "DeckLarge", {0, 20, 0}), 760, 240, 760, 240, false, 1, kPageDepth + 5);
  // View and cell have the same size, 760 by 240, so one deck row fills the list.
  DeckRow(large.row, 150);
  deck.m_DeckScrollLarge = &large.list;
  ListParts small =
      List(Child(node, "DeckSmall", {0, 20, 0}), 760, 240, 760, 240, true, 1, kPageDepth + 5);
  // Swiping is set on this list alone, and its ends are closed: the two deck groups do not wrap
  // round.
  small.list.Swipe = true;
  small.list.Infinity = false;
  DeckRow(small.row, 150);
  deck.m_DeckScrollSmall = &small.list;
  engine::TemplateNode tabsNode = Child(node, "GroupTabs", {0, 180, 0});
  deck.m_TabButtonRoot = &tabsNode.object();
  UITabManager& tabs = tabsNode.Add<UITabManager>();
  // Groups count from 1, matching the node names Tab_Group1 and Tab_Group2, while their places in
  // the manager count from 0.
  for (int group = 1; group <= 2; ++group) {
    engine::TemplateNode tab =
        Child(tabsNode, "Tab_Group" + std::to_string(group), {group == 1 ? -90.0f : 90.0f, 0, 0});
    Collider(Widget<UISprite>(tab, 170, 50, 5));
    UITabButton& button = tab.Add<UITabButton>();
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
    button.m_TabName = &Label(tab, "Name", {}, 160, 34, 6);
    // The first group is the one open at the start; exactly one of the two tabs may carry this
    // mark.
    button.m_IsDefaultSelected = group == 1;
    (group == 1 ? deck.m_DeckGroupButton_1 : deck.m_DeckGroupButton_2) = &button;
    tabs.m_TabButtons.emplace_back(&button);
  }
  deck.m_TabButtonManager = &tabs;
  // Without the flag neither button is built and m_DeckSaveBtn stays unset, so code that works
  // with a deck of either step has to check it before use. The dialogue's path to Btn_VoteBan
  // relies on this branch having run for the Ready step.
  if (save) {
    deck.m_DeckSaveBtn =
        &ClickButton(node, "Btn_Save", {280, -260, 0}, 180, 60, 4, deck, "OnClickedSaveDeck")
             .object();
    ClickButton(node, "Btn_VoteBan", {60, -260, 0}, 180, 60, 4, deck, "OnClickedVoteBanCard");
  }
  deck.m_DeckChangeBtn = &ClickButton(node, "Btn_DeckChange", {-320, -260, 0}, 100, 60, 4, deck,
                                      "OnDeckGroupIDXChangeClick")
                              .object();
  deck.m_ThemeIconRoot =
      &Sprite(node, "ThemeIcon", {-320, 240, 0}, 60, 60, 4, "icon_theme").gameObject();
  deck.m_ThemeButtonRoot =
      &ClickButton(node, "Btn_Theme", {-240, 240, 0}, 60, 60, 4, deck, "OnClickedTheme").object();
  deck.m_PlayNoteButtonRoot =
      &ClickButton(node, "Btn_PlayNote", {-160, 240, 0}, 60, 60, 4, deck, "OnPlayNoteClick")
           .object();
  deck.m_BattleHistoryButtonRoot = &ClickButton(node, "Btn_BattleHistory", {-80, -260, 0}, 160, 60,
                                                4, deck, "OnBattleHistoryClick")
                                        .object();
  return deck;
}

// Builds the layout shared by the Ready and InBattle steps: start button, deck and big tabs, then
// the panels of the one type asked for. The branches are compile-time ones because each touches
// fields that belong to its own step type; an ordinary if would have to compile both for each
// type.
template <class Step>
Step& BuildRoundStep(const engine::TemplateNode& parent, const char* name, PAGE_ArenaLab& page) {
  engine::TemplateNode node = Child(parent, name);
  Step& step = node.Add<Step>();
  step.m_Root = &Widget<UIWidget>(node, 1440, 960, 1);
  // In both steps the start button calls the page, not the step or its panel.
  engine::TemplateNode start =
      ClickButton(node, "Btn_Start", {380, -350, 0}, 360, 90, 4, page, "OnClickedStartBattle");
  // Kept as a local so that the panels below can all refer to this one label.
  UILabel& startText = Label(start, "Text", {}, 340, 40, 6);
  step.m_Deck = &BuildDeck(node, std::is_same_v<Step, UIPageArenaLabStepReady>);
  step.m_TabButtons = &BuildBigTabs(node, page);
  if constexpr (std::is_same_v<Step, UIPageArenaLabStepReady>) {
    // The point panel and the copies panel stand at the same place, 380 by 100, as alternatives
    // for one spot.
    engine::TemplateNode points = Child(node, "PointCard", {380, 100, 0});
    UIPageArenaLabElementPointCard& panel = points.Add<UIPageArenaLabElementPointCard>();
    panel.m_Root = &Widget<UIWidget>(points, 420, 120, 2);
    panel.m_LeftPoitTable = &Table(points);
    panel.m_LeftPointText = &Label(points, "LeftPoint", {}, 400, 40, 4);
    engine::TemplateNode gradeTable = Child(points, "GradePoints", {0, 110, 0});
    panel.m_PointTable = &Table(gradeTable, 1);
    engine::TemplateNode gradeRow = Child(gradeTable, "GradePoint");
    UIPageArenaLabGradePoint& grade = gradeRow.Add<UIPageArenaLabGradePoint>();
    grade.m_Table = &Table(gradeRow);
    grade.m_Grade = &Label(gradeRow, "Grade", {}, 400, 30, 5);
    panel.m_TemplateGradePoint = &grade;
    step.m_PointCard = &panel;
    engine::TemplateNode copies = Child(node, "DupCard", {380, 100, 0});
    UIPageArenaLabElementDupCard& dup = copies.Add<UIPageArenaLabElementDupCard>();
    dup.m_Root = &Widget<UIWidget>(copies, 420, 160, 2);
    dup.m_InfoText = &Label(copies, "Info", {0, 40, 0}, 400, 40, 4);
    dup.m_DupCardDescription = &Label(copies, "Description", {0, -30, 0}, 400, 80, 4);
    step.m_DupCard = &dup;
    // The step's one countdown and start text, told by whichever mode panel the season has.
    Countdown(node, {380, -250, 0}, panel, page);
    panel.m_StartBtnText = &startText;
    // These copies must come after the countdown has filled the point panel's fields; taken
    // earlier they would still be unset. Afterwards both panels refer to the same bar, label and
    // start text, so a write through one is seen through the other.
    dup.m_RoundTimeBar = panel.m_RoundTimeBar;
    dup.m_RoundTimeBarText = panel.m_RoundTimeBarText;
    dup.m_StartBtnText = &startText;
  }
  if constexpr (std::is_same_v<Step, UIPageArenaLabStepInBattle>) {
    // The run panel: its shine behind the run; its countdown, start text, marks and stop button
    // stand in the step where the other steps have theirs.
    engine::TemplateNode runNode = Child(node, "InBattle", {380, 0, 0});
    UIPageArenaLabElementInBattle& run = runNode.Add<UIPageArenaLabElementInBattle>();
    // This root spans just the shine below it. The countdown, marks and buttons are children of
    // the step, so hiding this node leaves them in place.
    run.m_Root = &Widget<UIWidget>(runNode, 420, 200, 2);
    run.m_BackShining = &Sprite(runNode, "BackShining", {0, -150, 0}, 420, 200, 3, "img_shining");
    Countdown(node, {380, -250, 0}, run, page);
    run.m_StartBtnText = &startText;
    engine::TemplateNode defeats = Child(node, "Defeats", {380, -150, 0});
    // The win count label is a child of this object too and is built before the marks, so code
    // that walks the children cannot take each one for a mark.
    run.m_GridDefeats = &defeats.object();
    run.m_WinCount = &Label(defeats, "WinCount", {0, 30, 0}, 360, 40, 6);
    // Three marks, named Defeat_1 to Defeat_3, at -60, 0 and 60. Their number is fixed here, so a
    // run with more defeats to show needs more marks.
    for (int i = 0; i < 3; ++i) {
      engine::TemplateNode mark =
          Child(defeats, "Defeat_" + std::to_string(i + 1), {-60.0f + 60.0f * i, -20, 0});
      Widget<UISprite>(mark, 40, 40, 5);
      UISpriteMulti& states = mark.Add<UISpriteMulti>();
      states.m_UseWidgetDimension = true;
      // State 0 is the mark still off, state 1 the defeat taken.
      states.m_SpriteDataList = {{"img_defeat_off"}, {"img_defeat_on"}};
    }
    // The node's name is used again in the dialogue's lookup by path, so the two have to change
    // together.
    ClickButton(node, "Btn_StopBattle", {380, 150, 0}, 240, 60, 4, run, "OnClickedStopBattle");
    // The run's reward, shown beside the marks; the reward comes with the end of the run.
    Sprite(
        ClickButton(node, "Btn_TakeReward", {300, 70, 0}, 140, 60, 4, run, "OnClickedTakeReward"),
        "Icon", {}, 40, 40, 5, "icon_reward");
    Sprite(ClickButton(node, "Btn_RightRewardBox", {470, 70, 0}, 80, 80, 4, run,
                       "OnClickedRightRewardBox"),
           "Box", {}, 70, 70, 5, "img_reward_box");
    step.m_InBattle = &run;
  }
  return step;
}

// A body's vertical scroll bar beside its list.
// The tab bodies' lists lie over the steps' lists but under the search overlay, which must take
// every touch while a search runs, and under every popup.
constexpr int kTabBodyListDepth = PageOverlayDepth(1) + 1;

// The body's list must be set before this call, because the last line writes through it. Lists are
// 600 wide and end at 300; a bar 8 wide centred at 306 runs from 302 to 310, which is the edge of
// the 620 wide root. The height passed in is the list's view height.
void ScrollBar(const engine::TemplateNode& body, UIPageArenaLabTabBodyScroll& scroll, int height) {
  UIProgressBar& bar = Bar(body, "ScrollBar", {306, 0, 0}, 8, height, 32);
  scroll.m_ScrollBar = &bar;
  // The link goes both ways: the body holds the bar, and the list moves it as it scrolls.
  scroll.m_List->verticalScrollBar = &bar;
}

// The reward body: the round and season tabs over a list of reward rows (rank or win count, the
// rewards' icons, the highlight of the win count reached).
void BuildRewardBody(const engine::TemplateNode& node, PAGE_ArenaLab& page) {
  engine::TemplateNode at = Child(node, "Reward");
  UIPageArenaLabTabBodyScrollReward& reward = at.Add<UIPageArenaLabTabBodyScrollReward>();
  // The bodies' own widgets start at depth 30, above the entry step's block at 20, since a body is
  // laid over the step that opens it.
  reward.m_RootPanel = &Widget<UIWidget>(at, 620, 560, 30);
  // A body is shown either big or small, so both sets of places are stored as data. The tabs are
  // built at the big place; a move to the small layout brings them down from 250 to 200.
  reward.m_TabPositionBig = {0, 250, 0};
  reward.m_TabPositionSmall = {0, 200, 0};
  reward.m_ListPositionBig = {0, -20, 0};
  reward.m_ListPositionSmall = {0, 0, 0};
  engine::TemplateNode tabsNode = Child(at, "Tabs", reward.m_TabPositionBig);
  reward.m_TabBackground = &Sprite(tabsNode, "Background", {}, 600, 60, 31);
  UITabManager& tabs = tabsNode.Add<UITabManager>();
  // Buttons and covers are given as addresses of the body's fields, so the loop can fill them; the
  // last column marks the round tab as the one selected at first.
  const struct {
    const char* name;
    float x;
    engine::Ref<UITabButton>* button;
    engine::Ref<UIWidget>* cover;
    bool first;
  } kTabs[] = {
      {"Tab_Round", -120, &reward.m_TabRoundReward, &reward.m_RoundRewardDisable, true},
      {"Tab_Season", 120, &reward.m_TabSeasonReward, &reward.m_SeasonRewardDisable, false}};
  for (const auto& entry : kTabs) {
    engine::TemplateNode tab = Child(tabsNode, entry.name, {entry.x, 0, 0});
    Collider(Widget<UISprite>(tab, 220, 52, 32));
    UITabButton& button = tab.Add<UITabButton>();
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
    button.m_TabName = &Label(tab, "Name", {}, 210, 34, 33);
    button.m_IsDefaultSelected = entry.first;
    *entry.cover = &Widget<UISprite>(Child(tab, "Disable"), 220, 52, 34);
    *entry.button = &button;
    tabs.m_TabButtons.emplace_back(&button);
  }
  reward.m_TabManager = &tabs;
  // A view of 444 over rows of 110 shows four whole rows, 440, with 4 to spare.
  ListParts parts = List(Child(at, "List"), 600, 444, 600, 110, false, 1, kTabBodyListDepth);
  reward.m_List = &parts.list;
  ScrollBar(at, reward, 444);
  UIPageArenaLabRewardContent& row = parts.row.Add<UIPageArenaLabRewardContent>();
  // The shared helper fills the row's common fields; the highlight is this page's own addition,
  // drawn 2 inside the 600 by 110 cell on every side.
  modes_parts::SimpleRankingRewardList(parts.row, row, 3, 4);
  row.m_Highlight = &Widget<UISprite>(Child(parts.row, "Highlight"), 596, 106, 4);
  // From here on the tab builders can read the body from the page.
  page.m_ScrollReward = &reward;
}

// The shared message label, the two layout anchors and the reward, mission and ranking bodies.
void BuildTabBodies(const engine::TemplateNode& root, PAGE_ArenaLab& page) {
  engine::TemplateNode node = Child(root, "TabBodies");
  // The anchors are bare transforms with no widget. The big one shares its x of -300 with the
  // entry step's picture, the small one its x of 380 with the right column of the round steps.
  page.m_BigScrollWidgetPosition = &Child(node, "BigAnchor", {-300, -40, 0}).object().transform();
  page.m_SmalScrollWidgetPosition = &Child(node, "SmallAnchor", {380, 60, 0}).object().transform();
  // One label serves all the bodies; depth 40 keeps it above their widgets, which go up to 34.
  page.m_ScrollMessagetext = &Label(node, "Message", {}, 500, 40, 40);
  BuildRewardBody(node, page);
  {
    engine::TemplateNode at = Child(node, "Mission");
    UIPageArenaLabTabBodyScrollMission& mission = at.Add<UIPageArenaLabTabBodyScrollMission>();
    mission.m_RootPanel = &Widget<UIWidget>(at, 620, 560, 30);
    ListParts parts = List(Child(at, "List"), 600, 524, 600, 100, false, 1, kTabBodyListDepth);
    // The collider spans nearly the whole row, so a drag can begin anywhere on it and not just on
    // the button.
    Collider(Widget<UISprite>(parts.row, 590, 92, 3));
    // Set before the scroll bar is built, which reads it.
    mission.m_List = &parts.list;
    ScrollBar(at, mission, 524);
    UIPageArenaLabMissionContent& row = parts.row.Add<UIPageArenaLabMissionContent>();
    engine::TemplateNode tag = Child(parts.row, "Tag", {-250, 20, 0});
    Widget<UISprite>(tag, 80, 30, 4);
    UISpriteMulti& tags = tag.Add<UISpriteMulti>();
    tags.m_UseWidgetDimension = true;
    // The sprite is chosen by its index, so daily, round and season have to stay at 0, 1 and 2, in
    // step with the code that picks the tag.
    tags.m_SpriteDataList = {{"tag_daily"}, {"tag_round"}, {"tag_season"}};
    row.m_Tag = &tags;
    row.m_TagText = &Label(parts.row, "TagText", {-250, 20, 0}, 80, 26, 5);
    row.m_Title = &Label(parts.row, "Title", {-60, 20, 0}, 300, 30, 5);
    row.m_ProgressBar = &Bar(parts.row, "Progress", {-60, -20, 0}, 300, 20, 5);
    // Same place and size as the bar but one depth higher, so the figures are readable over the
    // fill.
    row.m_ProgressText = &Label(parts.row, "ProgressText", {-60, -20, 0}, 300, 20, 6);
    row.m_Reward = &RewardItem(Child(parts.row, "Reward", {140, 0, 0}), 60, 5);
    engine::TemplateNode take =
        ClickButton(parts.row, "Btn_Take", {240, 0, 0}, 100, 60, 5, row, "OnClickedTakeReward");
    UISpriteMulti& takes = take.Add<UISpriteMulti>();
    takes.m_UseWidgetDimension = true;
    // The button and its icon are two separate multi-state sprites with the same order, 0 for go
    // and 1 for take. Both must be switched to the same index, or the face and the icon disagree.
    takes.m_SpriteDataList = {{"btn_go"}, {"btn_take"}};
    row.m_TakeButton = &takes;
    engine::TemplateNode takeIcon = Child(take, "Icon");
    Widget<UISprite>(takeIcon, 40, 40, 6);
    UISpriteMulti& icons = takeIcon.Add<UISpriteMulti>();
    icons.m_UseWidgetDimension = true;
    icons.m_SpriteDataList = {{"icon_go"}, {"icon_take"}};
    row.m_TakeIcon = &icons;
    // The covers rise in steps: this one at 7 hides the button and its icon at 6, and the row's
    // block at 8 lies over the whole row, button included.
    row.m_TakeDisable = &Widget<UISprite>(Child(take, "Disable"), 100, 60, 7);
    row.m_Block = &Sprite(parts.row, "Block", {}, 590, 92, 8);
    page.m_ScrollMission = &mission;
  }
  {
    engine::TemplateNode at = Child(node, "Ranking");
    UIPageArenaLabTabBodyScrollRanking& ranking = at.Add<UIPageArenaLabTabBodyScrollRanking>();
    ranking.m_RootPanel = &Widget<UIWidget>(at, 620, 560, 30);
    // This list is the shortest of the three, 335 high, to leave room for the information line
    // above and the own row below.
    ListParts parts = List(Child(at, "List"), 600, 335, 600, 70, false, 1, kTabBodyListDepth);
    Collider(Widget<UISprite>(parts.row, 590, 64, 3));
    ranking.m_List = &parts.list;
    ScrollBar(at, ranking, 335);
    // Makes the contents of a ranking row, used for the list's row and for the player's own row,
    // so both have the same fields and look. The return type is spelled out because a deduced one
    // would drop the reference and return a copy.
    const auto rankingRow =
        [](const engine::TemplateNode& rowNode) -> UIPageArenaLabRankingContent& {
      UIPageArenaLabRankingContent& row = rowNode.Add<UIPageArenaLabRankingContent>();
      engine::TemplateNode back = Child(rowNode, "Background");
      Widget<UISprite>(back, 590, 64, 2);
      UISpriteMulti& backs = back.Add<UISpriteMulti>();
      backs.m_UseWidgetDimension = true;
      // State 0 is the ordinary background, state 1 the one for first place.
      backs.m_SpriteDataList = {{"bg_rank"}, {"bg_rank_first"}};
      row.m_Background = &backs;
      row.m_Rank = &Label(rowNode, "Rank", {-250, 0, 0}, 60, 30, 5);
      row.m_Nickname = &Label(rowNode, "Nickname", {-100, 10, 0}, 200, 28, 5);
      row.m_GuildName = &Label(rowNode, "GuildName", {-100, -16, 0}, 200, 24, 5);
      // An empty object that only marks where the emblem goes; it carries no widget of its own.
      row.m_EmblemParent = &Child(rowNode, "Emblem", {60, 0, 0}).object();
      row.m_WinCount = &Label(rowNode, "WinCount", {220, 0, 0}, 100, 30, 5);
      return row;
    };
    rankingRow(parts.row);
    // The small layout draws the list, the own row and the information closer together.
    ranking.m_ListPosition = {{0, 20, 0}, {0, 30, 0}};
    ranking.m_MyRankingPosition = {{0, -230, 0}, {0, -180, 0}};
    // The message takes the own row's places, so it stands in that row's stead in either layout.
    // This is a copy, so the assignment has to follow the one above.
    ranking.m_NoRankingPosition = ranking.m_MyRankingPosition;
    ranking.m_DividerPosition = {{0, -192, 0}, {0, -150, 0}};
    ranking.m_InformationPosition = {{0, 250, 0}, {0, 200, 0}};
    // Everything outside the list starts at its big place; the own row, for example, stands at
    // -230 and goes up to -180 in the small layout.
    engine::TemplateNode mine = Child(at, "MyRanking", ranking.m_MyRankingPosition.big);
    // The own row has a plain widget and no collider, unlike the list's row: it stays fixed below
    // the list and does not scroll.
    Widget<UIWidget>(mine, 590, 64, 32);
    ranking.m_MyRanking = &rankingRow(mine);
    ranking.m_NoRankingMessage =
        &Label(at, "NoRanking", ranking.m_NoRankingPosition.big, 500, 30, 33);
    ranking.m_Divider =
        &Sprite(at, "Divider", ranking.m_DividerPosition.big, 590, 2, 33, "img_divider");
    engine::TemplateNode info = Child(at, "Information", ranking.m_InformationPosition.big);
    ranking.m_Information = &info.object();
    ranking.m_PageLabel = &Label(info, "Page", {}, 120, 30, 33);
    ranking.m_LastUpdate = &Label(info, "LastUpdate", {150, 0, 0}, 300, 26, 33);
    // Page turning and refreshing belong to the ranking body itself, so they work the same from
    // whichever step opened it.
    ClickButton(info, "Btn_Prev", {-100, 0, 0}, 50, 40, 33, ranking, "OnClickedPrevOnRanking");
    ClickButton(info, "Btn_Next", {100, 0, 0}, 50, 40, 33, ranking, "OnClickedNextOnRanking");
    ClickButton(info, "Btn_Update", {260, 0, 0}, 50, 40, 33, ranking, "OnClickedUpdateRanking");
    page.m_ScrollRanking2 = &ranking;
  }
}

// The tab buttons that open the reward, mission and ranking bodies small.
UIPageArenaLabElementBigTabButtons& BuildBigTabs(const engine::TemplateNode& parent,
                                                 PAGE_ArenaLab& page) {
  // Called once for each round step, so each has its own buttons and manager over the same shared
  // bodies. Buttons 130 wide at -140, 0 and 140 leave 10 between them and stay within the 420 wide
  // root.
  engine::TemplateNode node = Child(parent, "BigTabs", {380, 360, 0});
  UIPageArenaLabElementBigTabButtons& tabs = node.Add<UIPageArenaLabElementBigTabButtons>();
  tabs.m_Root = &Widget<UIWidget>(node, 420, 70, 2);
  engine::TemplateNode managerNode = Child(node, "Tabs");
  UITabManager& manager = managerNode.Add<UITabManager>();
  manager.m_EnableOnOff = true;
  const struct {
    const char* name;
    float x;
    // There is no cover column here, unlike the entry step's table: these tabs have no disabled
    // state to show.
    UITabButtonBodyBase* body;
  } kTabs[] = {{"Tab_Reward", -140, page.m_ScrollReward.get()},
               {"Tab_Mission", 0, page.m_ScrollMission.get()},
               {"Tab_Ranking", 140, page.m_ScrollRanking2.get()}};
  for (const auto& entry : kTabs) {
    engine::TemplateNode tab = Child(managerNode, entry.name, {entry.x, 0, 0});
    Collider(Widget<UISprite>(tab, 130, 56, 4));
    UITabButton& button = tab.Add<UITabButton>();
    button.m_OnOffFrames.emplace_back(
        &template_parts::SpriteStates(tab, {"btn_tab_off", "btn_tab_on"}));
    button.m_TabName = &Label(tab, "Name", {}, 120, 36, 5);
    button.m_Body = entry.body;
    manager.m_TabButtons.emplace_back(&button);
  }
  tabs.m_TabManager = &manager;
  return tabs;
}

// Puts the whole page together. The order matters in two places: the tab bodies come before any
// step, and the dialogue's lookups come after every node they name.
void BuildArenaLab(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_ArenaLab::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(kPageDepth);
  PAGE_ArenaLab& page = root.Add<PAGE_ArenaLab>();
  page.m_PageName = PAGE_ArenaLab::kPageName;
  page.m_RootWidget = &Widget<UIWidget>(root, 1440, 960, 0);
  page.m_Title = &Label(root, "Title", {0, 420, 0}, 800, 48, 4);
  // The bodies hang under the root and not under the steps' parent, so they stay available when a
  // step is hidden or changed.
  BuildTabBodies(root, page);
  engine::TemplateNode elements = Child(root, "Elements");
  // The page keeps the common parent as well as each step, so it can hide all the steps at once.
  page.m_ParentElements = &elements.object();
  BuildEnterStep(elements, page);
  page.m_StepReady = &BuildRoundStep<UIPageArenaLabStepReady>(elements, "StepReady", page);
  page.m_StepInBattle = &BuildRoundStep<UIPageArenaLabStepInBattle>(elements, "StepInBattle", page);
  // The help and opening-time buttons stand above every step.
  ClickButton(root, "Btn_Help", {660, 420, 0}, 60, 60, 4, page, "OnClickedHelpTooltip");
  ClickButton(root, "Btn_OpenTime", {580, 420, 0}, 60, 60, 4, page,
              "OnClickedShowOpenTimeInformation");
  SearchOverlay(root, page);
  // The dialogue shares the root's object with the page and gets its targets last, when the nodes
  // exist.
  Dialogue_ArenaLab& dialogue = root.Add<Dialogue_ArenaLab>();
  // Paths start below the page's own node. A name that matches nothing gives null with no other
  // sign, so after renaming a node on one of these paths, the string here needs the same change.
  const auto find = [&](const char* path) -> engine::GameObject* {
    engine::Transform* at = page.transform().Find(path);
    return at != nullptr ? &at->gameObject() : nullptr;
  };
  dialogue.m_BattleRuleOnEnterStep = find("Elements/StepEnter/EnterInformation/Info");
  dialogue.m_EnterBattleBtnOnEnterStep = find("Elements/StepEnter/EnterInformation/Btn_Enter");
  // This exists just in the Ready step, whose deck is built with its save buttons.
  dialogue.m_VoteBanCardBtnOnReadyStep = find("Elements/StepReady/Deck/Btn_VoteBan");
  dialogue.m_DefeatCountInfoOnInBattleStep = find("Elements/StepInBattle/Defeats");
  dialogue.m_StopBattleBtnOnInBattleStep = find("Elements/StepInBattle/Btn_StopBattle");
}

}  // namespace

void RegisterPAGE_ArenaLabTemplate() {
  // The same constant names the prefab path, the root node and the page, so a lookup by page name
  // finds this template.
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_ArenaLab::kPageName),
                                     BuildArenaLab);
}
