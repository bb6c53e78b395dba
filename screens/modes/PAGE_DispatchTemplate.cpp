// The dispatch page's template: the grade and reset bars and the buttons on top, the mission board,
// and the five in-page popups (mission start with its card picker, quick setting, grade, slot
// unlock, mission cancel), each a panel above the page's and below the popup layer's.
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "screens/modes/Dialogue_Dispatch.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/PAGE_Dispatch.h"
#include "screens/modes/UIDispatchMissionWidgets.h"
#include "screens/modes/UIPageDispatchPopups.h"

namespace {

using namespace modes_parts;
using template_parts::Collider;

// Items per side: a condition strip has a left and a right table, so 2 x 4 = 8 items in all.
constexpr int kConditionItems = 4;
// Places built for each deck, and so the number of cards for which there is a background and a
// parent.
constexpr int kDeckPlaces = 5;
constexpr int kFilterButtons = 8;

// Builds the mission type banner from two halves, 100 wide at x -50 and 50, that meet in the
// middle under the text.
UIDispatchMissionType& TypeBanner(const engine::TemplateNode& parent, const engine::Vector3& at,
                                  int depth) {
  engine::TemplateNode node = Child(parent, "Type", at);
  UIDispatchMissionType& type = node.Add<UIDispatchMissionType>();
  engine::TemplateNode banner = Child(node, "Banner");
  // The root is the Banner child and not the node with the component, so hiding the banner leaves
  // the component's own object active.
  type.m_Root = &banner.object();
  type.m_sprBG_L = &Sprite(banner, "Left", {-50, 0, 0}, 100, 36, depth);
  type.m_sprBG_R = &Sprite(banner, "Right", {50, 0, 0}, 100, 36, depth);
  type.m_lblText = &Label(banner, "Text", {}, 180, 28, depth + 1);
  return type;
}

// Appends four items to the given vector, which belongs to the strip, so the vector's order is the
// order in the table.
void ConditionItems(const engine::TemplateNode& table,
                    std::vector<engine::Ref<UIDispatchMissionConditionItem>>& items, int depth) {
  for (int i = 0; i < kConditionItems; ++i) {
    // The index leads the name, so sorting the children by name gives the same order as the
    // vector.
    engine::TemplateNode node = Child(table, std::to_string(i) + "_Item");
    UIDispatchMissionConditionItem& item = node.Add<UIDispatchMissionConditionItem>();
    item.m_objRoot = &node.object();
    // The button lies at the lowest depth of the item, with the icon and digits one above, the
    // arrow two and the check mark three, so the marks aren't covered by the icon.
    engine::TemplateNode tip =
        ClickButton(node, "Tooltip", {}, 56, 56, depth, item, "OnClickTooltip");
    item.m_widgetTooltip = tip.Get<UISprite>();
    item.m_sprCondition = &Sprite(node, "Condition", {}, 48, 48, depth + 1);
    item.m_sprArrowUp = &Sprite(node, "ArrowUp", {18, 18, 0}, 18, 18, depth + 2);
    engine::TemplateNode level = Child(node, "Level");
    item.m_levelRoot = &level.object();
    // Two digits of ten states each, side by side at x -10 and 10, leave room for levels up to 99.
    item.m_sprLevel_ten = &Multi(level, "Ten", {-10, 0, 0}, 20, 30, depth + 1, 10);
    item.m_sprLevel_one = &Multi(level, "One", {10, 0, 0}, 20, 30, depth + 1, 10);
    item.m_sprCheck = &Sprite(node, "Check", {18, -18, 0}, 22, 22, depth + 3);
    items.emplace_back(&item);
  }
}

// Builds a strip of conditions in two tables, starting at x -250 and 20. The items start one depth
// above the strip's own widget.
UIDispatchMissionCondition& Conditions(const engine::TemplateNode& parent,
                                       const engine::Vector3& at, int depth) {
  engine::TemplateNode node = Child(parent, "Conditions", at);
  UIDispatchMissionCondition& strip = node.Add<UIDispatchMissionCondition>();
  strip.m_widget = &Widget<UIWidget>(node, 520, 64, depth);
  engine::TemplateNode left = Child(node, "Left", {-250, 0, 0});
  strip.m_tableLeft = &Table(left, 0);
  ConditionItems(left, strip.m_itemList_L, depth + 1);
  engine::TemplateNode right = Child(node, "Right", {20, 0, 0});
  strip.m_tableRight = &Table(right, 0);
  ConditionItems(right, strip.m_itemList_R, depth + 1);
  return strip;
}

// Builds a deck with empty places; the cards are put under the place objects later.
UIDispatchMissionDeck& Deck(const engine::TemplateNode& parent, const engine::Vector3& at,
                            int depth) {
  engine::TemplateNode node = Child(parent, "Deck", at);
  UIDispatchMissionDeck& deck = node.Add<UIDispatchMissionDeck>();
  deck.m_widget = &Widget<UIWidget>(node, 560, 130, depth);
  engine::TemplateNode table = Child(node, "Places", {-270, 0, 0});
  deck.m_table = &Table(table, 0);
  for (int i = 0; i < kDeckPlaces; ++i) {
    engine::TemplateNode place = Child(table, std::to_string(i) + "_Place");
    // Background and parent are added in the same pass, so index i means the same place in both
    // lists. Adding to one alone would shift the pairs.
    deck.m_CardConditionBg.emplace_back(&Sprite(place, "Bg", {}, 100, 120, depth));
    deck.m_CardParentList.emplace_back(&place.object());
  }
  return deck;
}

// The outer node carries the panel, the popup component and the backdrop; the frame holds what the
// popup shows.
struct PopupNodes {
  engine::TemplateNode node;
  engine::TemplateNode frame;
};

// Makes the common shell of a popup and hands its UIPanel back through the panel parameter, which
// the callers then store as the popup's m_root. The popup depth of -12 lies above the page's -30
// and the board list's -20, while the lists inside popups use -10 or -8 to lie above their own
// popup.
PopupNodes Panel(const engine::TemplateNode& root, const char* name, int depth, UIPanel*& panel,
                 int width, int height) {
  engine::TemplateNode node = Child(root, name);
  panel = &node.Add<UIPanel>();
  panel->set_depth(depth);
  // Touches behind the popup stop at its backdrop.
  Collider(Widget<UIWidget>(Child(node, "Block"), 1600, 1000, 0));
  // The frame's sprite has depth 1 against the backdrop's 0, and the buttons in it start at 2, so
  // touches meant for the popup reach it before the backdrop.
  engine::TemplateNode frame = Child(node, "Frame");
  Widget<UISprite>(frame, width, height, 1);
  return {node, frame};
}

// Builds the pattern row of the board with its three frames, Mission, Lock and Disable, as
// siblings at the same spot. All three are made here, and UIDispatchMissionInfo::Setup decides
// which one is active.
void BuildRow(const engine::TemplateNode& row, PAGE_Dispatch& page) {
  (void)page;
  UIDispatchMissionInfo& info = row.Add<UIDispatchMissionInfo>();
  Widget<UIWidget>(row, 1300, 140, 1);
  engine::TemplateNode mission = Child(row, "Mission");
  info.m_Mission = &mission.object();
  Sprite(mission, "Frame", {}, 1300, 140, 1);
  info.m_lblMissionGrade = &Label(mission, "Grade", {-600, 40, 0}, 80, 30, 3);
  info.m_missionType = &TypeBanner(mission, {-460, 40, 0}, 3);
  info.m_lblName = &Label(mission, "Name", {-300, 40, 0}, 240, 30, 3);
  // Conditions and deck get the same position on purpose: a row shows the conditions before the
  // start and the cards while the mission runs, never both.
  info.m_missionCondition = &Conditions(mission, {-340, -20, 0}, 2);
  info.m_missionDeck = &Deck(mission, {-340, -20, 0}, 2);
  info.m_gaugeTime = &Bar(mission, "TimeBar", {150, -40, 0}, 260, 16, 3);
  info.m_lblTime = &Label(mission, "Time", {150, -10, 0}, 260, 30, 4);
  engine::TemplateNode reward = Child(mission, "Reward", {360, 0, 0});
  info.m_rewardListItem = &Reward(reward, 100, 3);
  // The one button for starting, cancelling and collecting; the row picks the action from its
  // state.
  engine::TemplateNode take =
      ClickButton(mission, "Btn_Take", {550, 0, 0}, 160, 90, 3, info, "OnClickMissionStart");
  info.m_objTakeBtn = &take.object();
  // Three states each for button and icon, matching None, Progress and Complete, since the row
  // uses the state's value as the index.
  info.m_sprMultiRewardBtn = &Multi(take, "State", {}, 150, 80, 4, 3);
  info.m_sprMultiRewardIcon = &Multi(take, "Icon", {0, 10, 0}, 40, 40, 5, 3);
  engine::TemplateNode lock = Child(row, "Lock");
  info.m_Lock = &lock.object();
  // As large as the whole row, 1300 by 140, so a tap anywhere on a row that can be unlocked opens
  // the popup.
  engine::TemplateNode unlock =
      ClickButton(lock, "Btn_Unlock", {}, 1300, 140, 2, info, "OnClickUnlock");
  info.m_objLockBtn = &unlock.object();
  KeyLabel(unlock, "Label", {}, 600, 34, 3, "PAGE_Dispatch_MissionUnlock");
  // Has a frame and a text but no button, so a tap on a slot that can't be unlocked yet starts
  // nothing.
  engine::TemplateNode disable = Child(row, "Disable");
  info.m_Disable = &disable.object();
  Sprite(disable, "Frame", {}, 1300, 140, 2);
  info.m_lblDisable = &Label(disable, "Text", {}, 800, 34, 3);
}

// Builds the top bar and the board and links them to the page. Buttons that open a popup directly,
// grade and quick setting, call the page; help, rewards and mission change call the main view. The
// handlers are given as strings, so renaming a method means changing its string here as well.
void BuildMain(const engine::TemplateNode& root, PAGE_Dispatch& page, Dialogue_Dispatch& script) {
  engine::TemplateNode node = Child(root, "Main");
  UIPageDispatchMain& main = node.Add<UIPageDispatchMain>();
  engine::TemplateNode grade =
      ClickButton(node, "Btn_Grade", {-560, 380, 0}, 120, 80, 2, page, "OnClickPopupGrade");
  main.m_lblGrade = &Label(grade, "Grade", {}, 100, 40, 3);
  main.m_progressGradeExp = &Bar(node, "GradeExp", {-360, 380, 0}, 240, 18, 2);
  // Same position as the bar but depth 4 against 2, so the percentage is readable on top of it.
  main.m_lblGradeExp = &Label(node, "GradeExpText", {-360, 380, 0}, 240, 28, 4);
  main.m_progressRemainTime = &Bar(node, "ResetBar", {60, 380, 0}, 360, 18, 2);
  main.m_lblRemainTime = &Label(node, "ResetText", {60, 380, 0}, 360, 28, 4);
  engine::TemplateNode help =
      ClickButton(node, "Btn_Help", {300, 380, 0}, 50, 50, 2, main, "OnClickHelp");
  // The help button's own sprite is the widget the tooltip is set up with.
  main.widgetHelpTooltip = help.Get<UISprite>();
  ClickButton(node, "Btn_RewardAll", {450, 380, 0}, 180, 70, 2, main, "OnClickRewardAll");
  engine::TemplateNode change = ClickButton(node, "Btn_MissionChange", {640, 380, 0}, 180, 70, 2,
                                            main, "OnClickMissionChange");
  main.m_iconMissionChange = &Icon(change, "Cost", {-60, 0, 0}, 36, 3);

  engine::TemplateNode board = Child(node, "Board", {0, -40, 0});
  UIPageDispatchElementMission& mission = board.Add<UIPageDispatchElementMission>();
  // The board's SetShow fades this widget, so it belongs on the node that holds the whole board.
  mission.m_Root = &Widget<UIWidget>(board, 1320, 700, 1);
  engine::TemplateNode quick = ClickButton(board, "Btn_QuickSettingAll", {560, -380, 0}, 200, 60, 2,
                                           page, "OnClickPopupQuickSetting");
  // Two states, for a grade that is too low (0) and one that is sufficient (1).
  mission.m_btnQuickSettingAll = &Multi(quick, "State", {}, 190, 56, 3, 2);
  mission.m_lblQuickSettingAll =
      &KeyLabel(quick, "Label", {}, 180, 30, 4, "PAGE_Dispatch_QuickSettingAll");
  // List sets this pointer and returns the pattern row, which BuildRow then fills. A row is 140
  // high and the step is 150, so 10 stay free between rows, and a height of 680 shows about four
  // and a half of them.
  UIDraggablePanel2* list = nullptr;
  engine::TemplateNode row = List(Child(board, "List"), -20, 1320, 680, 150, list);
  BuildRow(row, page);
  mission.m_scrollView = list;
  // Placed on the board beside the list and not in a row, so it can be seen when the list has no
  // rows.
  mission.m_errorText = &KeyLabel(board, "Error", {}, 800, 40, 3, "PAGE_Dispatch_NoSlot");
  main.m_Mission = &mission;
  page.m_dispatchMain = &main;
  // The dialogue script gets the same list as the board, so both work on one scroll view.
  script.m_ScrollIMission = list;
}

// Builds the popup for starting a mission from three parts: the mission's details on top, the deck
// below them and the card picker at the bottom. Details and picker are components of their own,
// which the popup reaches through mMissionInfo and mCardInfo.
void BuildMissionPopup(const engine::TemplateNode& root, PAGE_Dispatch& page,
                       Dialogue_Dispatch& script) {
  UIPanel* panel = nullptr;
  PopupNodes nodes = Panel(root, "PopupMission", -12, panel, 1300, 860);
  engine::TemplateNode frame = nodes.frame;
  UIPageDispatchPopupMission& popup = nodes.node.Add<UIPageDispatchPopupMission>();
  popup.m_root = panel;
  engine::TemplateNode infoNode = Child(frame, "Info", {0, 330, 0});
  UIPageDispatchPopupMissionInfo& info = infoNode.Add<UIPageDispatchPopupMissionInfo>();
  info.m_lblMissionGrade = &Label(infoNode, "Grade", {-580, 40, 0}, 80, 30, 3);
  info.m_missionType = &TypeBanner(infoNode, {-440, 40, 0}, 3);
  info.m_lblName = &Label(infoNode, "Name", {-260, 40, 0}, 240, 30, 3);
  info.m_lblTime = &Label(infoNode, "Time", {0, 40, 0}, 200, 30, 3);
  info.m_missionCondition = &Conditions(infoNode, {-300, -30, 0}, 2);
  engine::TemplateNode reward = Child(infoNode, "Reward", {500, 0, 0});
  info.m_rewardListItem = &Reward(reward, 100, 3);
  popup.mMissionInfo = &info;
  popup.mDeck = &Deck(frame, {0, 180, 0}, 2);

  engine::TemplateNode cardsNode = Child(frame, "Cards", {0, -120, 0});
  UIPageDispatchPopupCardInfo& cards = cardsNode.Add<UIPageDispatchPopupCardInfo>();
  engine::TemplateNode quick = ClickButton(cardsNode, "Btn_QuickSetting", {520, 200, 0}, 200, 60, 2,
                                           cards, "OnClickQuickSetting");
  cards.m_btnQuickSetting = &Multi(quick, "State", {}, 190, 56, 3, 2);
  cards.m_lblQuickSetting = &KeyLabel(quick, "Label", {}, 180, 30, 4, "PAGE_Dispatch_QuickSetting");
  engine::TemplateNode filters = Child(cardsNode, "Filters", {-600, 200, 0});
  cards.m_tableFilter = &Table(filters, 0);
  // The filter component sits on the outer node, while sprite and button are both taken from its
  // Button child, so the look and the click belong to the same object.
  for (int i = 0; i < kFilterButtons; ++i) {
    engine::TemplateNode node = Child(filters, std::to_string(i) + "_Filter");
    UIPageDispatchPopupCardFilter& filter = node.Add<UIPageDispatchPopupCardFilter>();
    engine::TemplateNode button =
        ClickButton(node, "Button", {}, 64, 64, 3, filter, "OnClickFilter");
    filter.m_sprite = button.Get<UISprite>();
    filter.m_button = button.Get<UIButton>();
    cards.m_cardFilterList.emplace_back(&filter);
  }
  engine::TemplateNode listNode = Child(cardsNode, "List", {0, -60, 0});
  // A grid of ten cards per line: 10 x 124 = 1240 fills the list's width exactly. Cards measure
  // 110 by 140 in cells of 124 by 150, which leaves gaps of 14 and 10. Changing the cell width or
  // the count alone would break the fit.
  UIDraggablePanel2& list = template_parts::ClippedList(
      listNode, -10, 1240, 400, UIScrollView::Movement::Vertical, 124, 150, 10);
  engine::TemplateNode row = Child(listNode, "Row");
  // The row is built by hand here, so it has to be given to the list as its pattern; the board
  // gets its row from List instead.
  list.TemplatePrefab = &row.object();
  UIPageDispatchPopupCardInfoItem& item = row.Add<UIPageDispatchPopupCardInfoItem>();
  Widget<UIWidget>(row, 110, 140, 1);
  ClickButton(row, "Click", {}, 110, 140, 1, item, "OnClickCard");
  // An empty parent for the card. The marks below start at depth 20, which keeps them above card
  // widgets with a depth of up to 19.
  item.m_cardParent = &Child(row, "Card").object();
  item.m_selectCard = &Sprite(row, "Selected", {}, 116, 146, 20);
  item.m_dim = &Sprite(row, "Dim", {}, 110, 140, 21);
  item.m_sprProgress = &Sprite(row, "OnMission", {0, -50, 0}, 100, 30, 22);
  cards.m_scrollView = &list;
  popup.mCardInfo = &cards;

  engine::TemplateNode start =
      ClickButton(frame, "Btn_Start", {450, -390, 0}, 240, 70, 2, popup, "OnClickMissionStart");
  KeyLabel(start, "Label", {}, 220, 34, 3, "PAGE_Dispatch_MissionStart");
  ClickButton(frame, "Btn_Close", {620, 400, 0}, 60, 60, 2, popup, "OnClickPopupClose");
  page.m_popupMission = &popup;
  // The script receives objects of this popup to point at: the reward, the condition strip and the
  // card list.
  script.m_objGuideReward = &reward.object();
  script.m_objGuideCondition = &info.m_missionCondition->gameObject();
  script.m_objGuideCardList = &listNode.object();
}

// Builds the popup that starts several missions at once, with one list row per mission and one
// start button for the whole list.
void BuildQuickSettingPopup(const engine::TemplateNode& root, PAGE_Dispatch& page) {
  UIPanel* panel = nullptr;
  PopupNodes nodes = Panel(root, "PopupQuickSetting", -12, panel, 1300, 860);
  engine::TemplateNode frame = nodes.frame;
  UIPageDispatchPopupQuickSetting& popup = nodes.node.Add<UIPageDispatchPopupQuickSetting>();
  popup.m_root = panel;
  UIDraggablePanel2* list = nullptr;
  engine::TemplateNode row = List(Child(frame, "List", {0, 20, 0}), -10, 1260, 680, 160, list);
  UIPageDispatchPopupQuickSettingMissionInfo& info =
      row.Add<UIPageDispatchPopupQuickSettingMissionInfo>();
  Widget<UIWidget>(row, 1260, 150, 1);
  info.m_lblMissionGrade = &Label(row, "Grade", {-580, 40, 0}, 80, 30, 3);
  // Conditions at y 30 and deck at y -30: unlike a board row, this one has separate places for the
  // two, so both can be seen together.
  info.m_missionCondition = &Conditions(row, {-300, 30, 0}, 2);
  info.m_missionDeck = &Deck(row, {-300, -30, 0}, 2);
  info.m_lblTime = &Label(row, "Time", {200, 0, 0}, 200, 30, 3);
  engine::TemplateNode reward = Child(row, "Reward", {380, 0, 0});
  info.m_rewardListItem = &Reward(reward, 100, 3);
  engine::TemplateNode check =
      ClickButton(row, "Btn_Check", {560, 0, 0}, 70, 70, 3, info, "OnClickMissionCheck");
  info.m_sprCheck = &Sprite(check, "Check", {}, 50, 50, 4);
  // Covers the whole row at depth 30, well above the row's own widgets, the highest of which is
  // the conditions' check mark at 2 + 1 + 3 = 6.
  info.m_sprDisable = &Sprite(row, "Disable", {}, 1260, 150, 30);
  popup.m_scrollView = list;
  popup.m_errorText = &KeyLabel(frame, "Error", {}, 800, 40, 3, "PAGE_Dispatch_QuickSettingEmpty");
  engine::TemplateNode start =
      ClickButton(frame, "Btn_Start", {450, -390, 0}, 240, 70, 2, popup, "OnClickMissionStart");
  KeyLabel(start, "Label", {}, 220, 34, 3, "PAGE_Dispatch_MissionStart");
  ClickButton(frame, "Btn_Close", {620, 400, 0}, 60, 60, 2, popup, "OnClickPopupClose");
  page.m_popupQuickSetting = &popup;
}

// Builds one column of the grade popup: the grade on top and a list of text lines below. It is
// used twice, so the current and the next grade always have the same layout.
UIPageDispatchPopupGradeInfo& GradeInfo(const engine::TemplateNode& table, const char* name) {
  engine::TemplateNode node = Child(table, name);
  UIPageDispatchPopupGradeInfo& info = node.Add<UIPageDispatchPopupGradeInfo>();
  info.m_root = &Widget<UIWidget>(node, 400, 420, 1);
  info.m_lblGrade = &Label(node, "Grade", {0, 180, 0}, 200, 40, 3);
  UIDraggablePanel2* list = nullptr;
  engine::TemplateNode row = List(Child(node, "List", {0, -30, 0}), -8, 380, 340, 44, list);
  // The pattern row is a bare label without a component of its own; at 32 high and a step of 44
  // there are 12 between lines.
  Widget<UILabel>(row, 360, 32, 2);
  info.m_scrollView = list;
  return info;
}

void BuildGradePopup(const engine::TemplateNode& root, PAGE_Dispatch& page) {
  UIPanel* panel = nullptr;
  PopupNodes nodes = Panel(root, "PopupGrade", -12, panel, 900, 700);
  engine::TemplateNode frame = nodes.frame;
  UIPageDispatchPopupGrade& popup = nodes.node.Add<UIPageDispatchPopupGrade>();
  popup.m_root = panel;
  engine::TemplateNode table = Child(frame, "Grades", {-420, 260, 0});
  popup.m_table = &Table(table, 0);
  // The digits in front of the names keep the current grade ahead of the next one when the table's
  // children are sorted by name.
  popup.m_popupGradeInfoCurrent = &GradeInfo(table, "0_Current");
  popup.m_popupGradeInfoNext = &GradeInfo(table, "1_Next");
  popup.m_localizeTextGradeUp = &Label(frame, "GradeUp", {0, -230, 0}, 800, 34, 3);
  popup.m_progressGradeExp = &Bar(frame, "Exp", {0, -280, 0}, 600, 20, 2);
  popup.m_lblGradeExp = &Label(frame, "ExpText", {0, -280, 0}, 600, 28, 4);
  engine::TemplateNode help =
      ClickButton(frame, "Btn_Help", {380, 300, 0}, 50, 50, 2, popup, "OnClickHelp");
  popup.widgetHelpTooltip = help.Get<UISprite>();
  ClickButton(frame, "Btn_Close", {420, 320, 0}, 60, 60, 2, popup, "OnClickPopupClose");
  page.m_popupGrade = &popup;
}

// Builds the question before a slot is unlocked, with the cost as icon, type and amount between
// the title and the two buttons.
void BuildUnlockPopup(const engine::TemplateNode& root, PAGE_Dispatch& page,
                      Dialogue_Dispatch& script) {
  UIPanel* panel = nullptr;
  PopupNodes nodes = Panel(root, "PopupUnlock", -12, panel, 700, 420);
  engine::TemplateNode frame = nodes.frame;
  UIPageDispatchPopupUnlock& popup = nodes.node.Add<UIPageDispatchPopupUnlock>();
  popup.m_root = panel;
  KeyLabel(frame, "Title", {0, 150, 0}, 600, 40, 3, "PAGE_Dispatch_MissionUnlock");
  popup.m_iconReward = &Icon(frame, "CostIcon", {-120, 30, 0}, 60, 3);
  popup.m_lblRewardType = &Label(frame, "CostType", {60, 50, 0}, 300, 30, 3);
  popup.m_lblRewardCount = &Label(frame, "CostCount", {60, 10, 0}, 300, 30, 3);
  engine::TemplateNode yes =
      ClickButton(frame, "Btn_Yes", {150, -140, 0}, 200, 70, 2, popup, "OnClickYes");
  KeyLabel(yes, "Label", {}, 180, 34, 3, "POPUP_YES");
  engine::TemplateNode no =
      ClickButton(frame, "Btn_Close", {-150, -140, 0}, 200, 70, 2, popup, "OnClickPopupClose");
  KeyLabel(no, "Label", {}, 180, 34, 3, "POPUP_NO");
  page.m_popupUnLock = &popup;
  // Gives the dialogue script the Yes button, the one that confirms the unlock.
  script.m_objPopupUnlockBtn = &yes.object();
}

// Builds the question before a running mission is cancelled. It repeats the mission's details,
// with conditions at y 140 and deck at y 20 both in view, and has a gauge for the time.
void BuildCancelPopup(const engine::TemplateNode& root, PAGE_Dispatch& page) {
  UIPanel* panel = nullptr;
  PopupNodes nodes = Panel(root, "PopupCancel", -12, panel, 1000, 560);
  engine::TemplateNode frame = nodes.frame;
  UIPageDispatchPopupMissionCancel& popup = nodes.node.Add<UIPageDispatchPopupMissionCancel>();
  popup.m_root = panel;
  popup.m_lblMissionGrade = &Label(frame, "Grade", {-420, 220, 0}, 80, 30, 3);
  popup.m_missionType = &TypeBanner(frame, {-280, 220, 0}, 3);
  popup.m_lblName = &Label(frame, "Name", {-80, 220, 0}, 240, 30, 3);
  popup.m_missionCondition = &Conditions(frame, {-200, 140, 0}, 2);
  popup.mDeck = &Deck(frame, {-200, 20, 0}, 2);
  popup.m_gaugeTime = &Bar(frame, "TimeBar", {0, -90, 0}, 600, 18, 2);
  popup.m_lblTime = &Label(frame, "Time", {0, -90, 0}, 300, 30, 4);
  engine::TemplateNode reward = Child(frame, "Reward", {380, 100, 0});
  popup.m_rewardListItem = &Reward(reward, 100, 3);
  KeyLabel(frame, "Question", {0, -150, 0}, 800, 34, 3, "PAGE_Dispatch_MissionCancelConfirm");
  // The handler is called OnClickPopupYes here but OnClickYes in the unlock popup; the strings
  // can't be swapped when copying a button.
  engine::TemplateNode yes =
      ClickButton(frame, "Btn_Yes", {150, -220, 0}, 200, 70, 2, popup, "OnClickPopupYes");
  KeyLabel(yes, "Label", {}, 180, 34, 3, "POPUP_YES");
  engine::TemplateNode no =
      ClickButton(frame, "Btn_Close", {-150, -220, 0}, 200, 70, 2, popup, "OnClickPopupClose");
  KeyLabel(no, "Label", {}, 180, 34, 3, "POPUP_NO");
  page.m_popupMissionCancel = &popup;
}

// Puts page and dialogue script on the root first, because the build functions store their results
// in both. PAGE_Dispatch::PostInit calls Init on the main view and all five popups without testing
// them, so none of the build calls may be left out.
void BuildPage(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Dispatch::kPageName).Layer(template_parts::kUILayer);
  // The lowest panel depth used in this template, so the lists and popups lie above the page's own
  // widgets.
  root.Add<UIPanel>().set_depth(-30);
  PAGE_Dispatch& page = root.Add<PAGE_Dispatch>();
  Dialogue_Dispatch& script = root.Add<Dialogue_Dispatch>();
  page.m_PageName = PAGE_Dispatch::kPageName;
  BuildMain(root, page, script);
  BuildMissionPopup(root, page, script);
  BuildQuickSettingPopup(root, page);
  BuildGradePopup(root, page);
  BuildUnlockPopup(root, page, script);
  BuildCancelPopup(root, page);
}

}  // namespace

// Only stores BuildPage under the page's prefab path. The path is made from kPageName, the same
// constant that names the root.
void RegisterPAGE_DispatchTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Dispatch::kPageName),
                                     BuildPage);
}
