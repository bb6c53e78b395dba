// The event dungeon page's template: the dungeon list with its rows, the title and description,
// the difficulties, the monsters, rewards and paid items, the cost, the dungeon's information and
// the enter button.
#include "screens/dungeons/PAGE_EventDungeon.h"

#include <algorithm>
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "screens/dialogue/Dialogue_EventDungeon.h"
#include "screens/dungeons/DungeonTemplateParts.h"
#include "ui/BuffTipTemplatePart.h"
#include "ui/RewardTemplateParts.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

// Builds the page as a tree of nodes and fills the components' references while doing so. Each
// component is added and then its fields are pointed at nodes and widgets created just before, so
// a block cannot move above the nodes it refers to. The page object collects the finished parts.
// The node names serve as lookup paths, for example Btn_Ready and Difficulties/Difficulty_1, so a
// renamed node breaks whatever searches for it.
void BuildEventDungeon(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_EventDungeon::kPageName).Layer(kUILayer);
  root.Add<UIPanel>();
  PAGE_EventDungeon& page = root.Add<PAGE_EventDungeon>();
  page.m_PageName = PAGE_EventDungeon::kPageName;
  engine::TemplateNode list = Child(root, "DungeonList", {-450, 0, 0});
  // Starts null and is handed to ScrollList together with the sizes. The list component needs it
  // further down, so ScrollList has to run before dungeonList is wired. With a view 800 high and a
  // step of 130 from row to row, about six rows (800 / 130 = 6.15) are in sight.
  UIDraggablePanel2* drag = nullptr;
  engine::TemplateNode row = ScrollList(list, 460, 800, 460, 130, drag);
  Collider(Widget<UISprite>(row, 440, 120, 3));
  UIED_ListContents& content = row.Add<UIED_ListContents>();
  // The handler is named by a string, so the compiler does not check it. If the row's OnClicked is
  // renamed, this text has to follow.
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnClicked"));
  engine::TemplateNode frame = Child(row, "Frame");
  content.m_Frame = &Widget<UISprite>(frame, 440, 120, 3);
  content.m_Frame->set_spriteName("Frame_EventDungeon");
  UIDisable& disabler = row.Add<UIDisable>();
  // A closed dungeon is greyed and can still be looked at.
  disabler.m_IncludeCollider = false;
  disabler.m_IncludeChildCollider = false;
  content.m_FrameDisabler = &disabler;
  // Title and battle event mark share this table so that the mark follows the title instead of
  // standing at a fixed place.
  engine::TemplateNode titleTable = Child(row, "TitleTable", {-200, 15, 0});
  UITable& titleLayout = titleTable.Add<UITable>();
  // Zero sets no limit of columns, which keeps title and mark side by side on one line.
  titleLayout.columns = 0;
  content.m_TitleTable = &titleLayout;
  UILabel& title = Widget<UILabel>(Child(titleTable, "0_Title"), 340, 36, 4);
  // The label's width follows its text, so the mark beside it comes right after a short title as
  // well as a long one.
  title.set_overflowMethod(UILabel::Overflow::ResizeFreely);
  content.m_Title = &title;
  content.m_DescText = &Widget<UILabel>(Child(row, "Description", {0, -15, 0}), 400, 28, 4);
  content.m_SelectedFrame = &Widget<UISprite>(Child(row, "Selected"), 450, 128, 5);
  content.m_Background = &Widget<UISprite>(Child(row, "Background"), 440, 120, 2);
  // A texture filled by the image loader, separate from the Background sprite above, which is
  // given an image by sprite name. Both have the row's full 440 by 120 and depth 2, under the
  // frame at 3 and the texts at 4.
  engine::TemplateNode picture = Child(row, "BGImage");
  Widget<UITexture>(picture, 440, 120, 2);
  content.m_BGImageLoader = &picture.Add<WQYarrow_ImageLoader>();
  engine::TemplateNode remainCount = Child(row, "RemainCount", {0, -40, 0});
  content.m_RemainCount = &Widget<UILabel>(remainCount, 400, 30, 4);
  // The tip is a child of the count label but an object of its own, so it can be switched off
  // while the label goes on showing a text such as the unlimited one.
  BuffTip(Child(remainCount, "BuffTip", {150, 0, 0}));
  content.m_RemainTime = &Widget<UILabel>(Child(row, "RemainTime", {0, 40, 0}), 400, 30, 4);
  // Its parent is the title table and not the row; the prefixes 0_ and 1_ keep the title ahead of
  // the mark in name order.
  content.m_BattleEventIcon = &Widget<UISprite>(Child(titleTable, "1_BattleEvent"), 40, 40, 5);
  UIED_DungeonList& dungeonList = list.Add<UIED_DungeonList>();
  dungeonList.m_EventDungeonList = drag;
  page.m_DungeonList = &dungeonList;
  page.m_DungeonTitle = &Widget<UILabel>(Child(root, "DungeonTitle", {250, 350, 0}), 700, 40, 3);
  page.m_DungeonDescription =
      &Widget<UILabel>(Child(root, "Description", {250, 100, 0}), 700, 300, 3);
  engine::TemplateNode loading = Child(root, "Loading", {250, 0, 0});
  page.m_LoadingRoot = &loading.object();
  UITable& loadingTable = loading.Add<UITable>();
  loadingTable.columns = 0;
  page.m_LoadingTable = &loadingTable;
  engine::TemplateNode loadingIcon = Child(loading, "1_Icon");
  Widget<UISprite>(loadingIcon, 64, 64, 6).set_spriteName("Loading");
  TweenRotation& spin = loadingIcon.Add<TweenRotation>();
  // A full turn ends at the angle where it began, so the loop starts over without a visible jump.
  // At a duration of one second the icon makes one turn a second.
  spin.to = {0, 0, -360};
  spin.duration = 1.0f;
  spin.style = UITweener::Style::Loop;
  page.m_LoadingIconAni = &spin;
  Widget<UILabel>(Child(loading, "2_Text"), 200, 30, 6);
  engine::TemplateNode grid = Child(root, "Difficulties", {250, 250, 0});
  // Buttons stand 130 apart in a view 650 wide, so five fit (650 / 130) and a later one has to be
  // scrolled into sight.
  UIDraggablePanel2& gridList =
      ClippedList(grid, 3, 650.0f, 80.0f, UIScrollView::Movement::Horizontal, 130.0f, 80.0f, 1);
  UIED_DifficultyList& difficulties = grid.Add<UIED_DifficultyList>();
  difficulties.m_Root = &grid.object();
  difficulties.m_DifficultyList = &gridList;
  engine::TemplateNode button = Child(grid, "DifficultyTemplate");
  // The list makes its buttons from this one node, so whatever is set on it below holds for each
  // difficulty's button.
  gridList.TemplatePrefab = &button.object();
  UIED_DifficultyButton& difficulty = button.Add<UIED_DifficultyButton>();
  difficulty.m_Sprite = &Widget<UISprite>(button, 120, 60, 4);
  UISpriteMulti& states = button.Add<UISpriteMulti>();
  states.m_UseWidgetDimension = true;
  // The order is the meaning: index 0 is the picture of a button not chosen, index 1 that of the
  // chosen one. Swapping the two entries would mark the wrong buttons.
  states.m_SpriteDataList = {{"Btn_Difficulty_Off"}, {"Btn_Difficulty_On"}};
  difficulty.m_MultiSprite = &states;
  Collider(*difficulty.m_Sprite);
  EventDelegate::Add(button.Add<UIButton>().onClick, EventDelegate(&difficulty, "OnClicked"));
  difficulty.m_Label = &Widget<UILabel>(Child(button, "Label"), 110, 40, 5);
  page.m_DifficultyList = &difficulties;

  // The detail view: a scroll view whose table lays out the server's texts and the panels.
  engine::TemplateNode infoNode = Child(root, "DungeonInfo", {250, 0, 0});
  UIED_DungeonInfo& info = infoNode.Add<UIED_DungeonInfo>();
  engine::TemplateNode scroll = Child(infoNode, "Scroll", {0, 40, 0});
  UIPanel& clip = scroll.Add<UIPanel>();
  clip.set_depth(2);
  clip.set_clipping(UIPanel::Clipping::SoftClip);
  // The region is centred on the scroll node, so its upper edge lies at 230 (460 / 2). The table
  // below starts at 220, which leaves ten units of margin above the first text.
  clip.set_baseClipRegion({0, 0, 760, 460});
  UIScrollView& scrollView = scroll.Add<UIScrollView>();
  scrollView.movement = UIScrollView::Movement::Vertical;
  info.m_ScrollView = &scroll.object();
  // Catches drags in the gaps between texts and panels. It has depth 1, below the texts and item
  // rows at depth 4, so a touch on a monster or reward reaches that row first. The size given here
  // is a starting size; the widget is later made to span the shown contents.
  engine::TemplateNode detailWidget = Child(scroll, "DetailWidget");
  Collider(Widget<UIWidget>(detailWidget, 740, 440, 1));
  detailWidget.Add<UIDragScrollView>();
  info.m_DetailWidget = detailWidget.object().GetComponent<UIWidget>();
  engine::TemplateNode detail = Child(scroll, "Table", {0, 220, 0});
  UITable& detailTable = detail.Add<UITable>();
  // Without sorting, the children stand in the order in which they are created here: Info,
  // Monsters, WinText, EnterText, Rewards, PaidItems, BattleEvent. Moving one of these blocks in
  // this function moves it on the screen.
  detailTable.sorting = UITable::Sorting::None;
  detailTable.padding = {0, 6};
  info.m_DetailTable = &detailTable;
  // Makes one text section and hands back two references through its parameters: the outer node,
  // which is switched on and off as a whole, and the label inside it, which takes the text. The
  // label keeps its width of 700 and grows downwards with the number of lines.
  const auto infoText = [&](const char* name, engine::Ref<engine::GameObject>& object,
                            engine::Ref<UILabel>& label) {
    engine::TemplateNode node = Child(detail, name);
    object = &node.object();
    UILabel& text = Widget<UILabel>(Child(node, "Text"), 700, 40, 4);
    text.set_overflowMethod(UILabel::Overflow::ResizeHeight);
    label = &text;
  };
  infoText("Info", info.m_InfoObj, info.m_Info);

  engine::TemplateNode monsters = Child(detail, "Monsters");
  UIED_Monsters& monster = monsters.Add<UIED_Monsters>();
  engine::TemplateNode monsterTable = Child(monsters, "Table");
  monster.m_MosterTable = &monsterTable.Add<UITable>();
  // This row is the template for the monster rows. Its plain widget draws nothing and gives the
  // collider its 90 by 90 area.
  engine::TemplateNode monsterRow = Child(monsterTable, "Monster");
  Collider(Widget<UIWidget>(monsterRow, 90, 90, 4));
  UIED_MonsterContents& monsterItem = monsterRow.Add<UIED_MonsterContents>();
  // The button gives the touch its states; the tap's own OnClick reaches the component.
  monsterRow.Add<UIButton>();
  monster.m_Template = &monsterItem;
  page.m_Monster = &monster;
  infoText("WinText", info.m_WinConditionObj, info.m_WinCondition);
  infoText("EnterText", info.m_EnterConditionObj, info.m_EnterCondition);
  engine::TemplateNode rewards = Child(detail, "Rewards");
  UIED_Rewards& reward = rewards.Add<UIED_Rewards>();
  engine::TemplateNode rewardTable = Child(rewards, "Table");
  reward.m_RewardTable = &rewardTable.Add<UITable>();
  engine::TemplateNode rewardRow = Child(rewardTable, "Reward");
  UIED_RewardContents& rewardItem = rewardRow.Add<UIED_RewardContents>();
  // The depths rise from 4 for this root through 5 for the icon and 6 for the value to 7 for the
  // event mark, so the value and the mark are drawn over the icon. The root's alpha covers the
  // whole row.
  rewardItem.m_RewardRoot = &Widget<UIWidget>(rewardRow, 100, 100, 4);
  Collider(*rewardItem.m_RewardRoot);
  rewardItem.m_RewardParent = &Child(rewardRow, "Parent").object();
  engine::TemplateNode rewardIcon = Child(rewardRow, "Icon");
  Widget<UISprite>(rewardIcon, 80, 80, 5);
  rewardItem.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  RewardBadgeIcon(rewardItem);
  rewardItem.m_RewardValue = &Widget<UILabel>(Child(rewardRow, "Value", {0, -40, 0}), 100, 24, 6);
  rewardItem.m_EventIcon = &Widget<UISprite>(Child(rewardRow, "EventIcon", {35, 35, 0}), 24, 24, 7);
  reward.m_Template = &rewardItem;
  page.m_Reward = &reward;
  engine::TemplateNode paid = Child(detail, "PaidItems");
  UIED_PaidGameItem& paidItems = paid.Add<UIED_PaidGameItem>();
  engine::TemplateNode itemTable = Child(paid, "Table");
  paidItems.m_ItemTable = &itemTable.Add<UITable>();
  engine::TemplateNode itemRow = Child(itemTable, "Item");
  UIRewardListItem& item = itemRow.Add<UIRewardListItem>();
  item.m_RewardRoot = &Widget<UIWidget>(itemRow, 80, 80, 4);
  item.m_RewardParent = &Child(itemRow, "Parent").object();
  engine::TemplateNode itemIcon = Child(itemRow, "Icon");
  Widget<UISprite>(itemIcon, 64, 64, 5);
  item.m_RewardIcon = &itemIcon.Add<UIIcon>();
  RewardBadgeIcon(item);
  item.m_RewardValue = &Widget<UILabel>(Child(itemRow, "Value", {0, -36, 0}), 80, 24, 6);
  paidItems.m_Template = &item;
  page.m_PaidGameItem = &paidItems;
  infoText("BattleEvent", info.m_BattleEventObj, info.m_BattleEventDescription);
  // The condition panels, one text each, left of the detail.
  const auto text = [&](const char* name, float y) -> std::pair<engine::TemplateNode, UILabel*> {
    engine::TemplateNode node = Child(root, name, {-150, y, 0});
    return {node, &Widget<UILabel>(Child(node, "Text"), 360, 90, 4)};
  };
  auto [enterNode, enterText] = text("EnterCondition", -60);
  UIED_EnterCondition& enter = enterNode.Add<UIED_EnterCondition>();
  enter.m_EnterDescText = enterText;
  page.m_EnterCondition = &enter;
  auto [timeNode, timeText] = text("EntranceTime", -170);
  UIED_EntranceTime& entrance = timeNode.Add<UIED_EntranceTime>();
  entrance.m_Description = timeText;
  page.m_EntranceTime = &entrance;
  auto [winNode, winText] = text("WinCondition", -280);
  UIED_WinCondition& win = winNode.Add<UIED_WinCondition>();
  win.m_WinDescText = winText;
  page.m_WinCondition = &win;

  // The entry cost beside the ready button.
  engine::TemplateNode costNode = Child(root, "Cost", {250, -330, 0});
  UIPageEventDungeonCost& cost = costNode.Add<UIPageEventDungeonCost>();
  engine::TemplateNode costName = Child(costNode, "Name", {-200, 0, 0});
  Widget<UILabel>(costName, 160, 30, 4);
  cost.m_CostName = &costName.Add<LocalizeText>();
  engine::TemplateNode costTable = Child(costNode, "Table");
  UITable& table = costTable.Add<UITable>();
  table.columns = 0;
  cost.m_Table = &table;
  // The template item stands beside the table, not in it, so the table does not lay it out among
  // the items shown.
  cost.m_CostItem = &RewardItemRow(Child(costNode, "Item"), 50, 4);
  cost.m_CostText = &Widget<UILabel>(Child(costNode, "Points", {200, 0, 0}), 100, 30, 4);
  page.m_EventDungeonCost = &cost;
  // OnReadyClicked is looked up on the page by this name. The same node is passed to the
  // introduction's script below, which points its guide at it.
  engine::TemplateNode ready =
      ClickButton(root, "Btn_Ready", {250, -380, 0}, 320, 90, 4, page, "OnReadyClicked");
  ButtonCaption(ready, 300, 5, "PAGE_EventDungeon_Ready");
  root.Add<Dialogue_EventDungeon>().m_EnterDungeonBtn = &ready.object();

  // The detail view's title, background, panels and cost.
  info.m_DungeonName = page.m_DungeonTitle;
  engine::TemplateNode infoBackground = Child(infoNode, "Background");
  Widget<UITexture>(infoBackground, 760, 820, 1);
  info.m_BGLoader = &infoBackground.Add<WQYarrow_ImageLoader>();
  info.m_BGAsset = "UI/EventDungeon/DetailBG";
  // The detail view refers to the same panel objects as the page and owns no copies. These
  // assignments stand at the end because the panels are built after the view itself.
  info.m_Monster = &monster;
  info.m_Reward = &reward;
  info.m_PaidGameItem = &paidItems;
  info.m_EventDungeonCost = &cost;
  // A child of the info node and not of the scroll view, so the countdown stays in place while the
  // detail is scrolled.
  engine::TemplateNode reset = Child(infoNode, "ResetTime", {0, 300, 0});
  info.m_TimeDescriptionParent = &reset.object();
  info.m_TimeProgressText = &Widget<UILabel>(Child(reset, "Text"), 400, 30, 4);
  engine::TemplateNode bar = Child(reset, "Progress", {0, -24, 0});
  UISprite& fill = Widget<UISprite>(bar, 400, 12, 4);
  UIProgressBar& progress = bar.Add<UIProgressBar>();
  progress.foregroundWidget = &fill;
  info.m_TimeProgress = &progress;
  page.m_DungeonInfo = &info;

  // The entry button's point and sweep data.
  engine::TemplateNode enterBtnNode = Child(root, "EnterBtn", {600, -380, 0});
  UIED_EnterBtn& enterBtn = enterBtnNode.Add<UIED_EnterBtn>();
  enterBtn.m_Root = &enterBtnNode.object();
  engine::TemplateNode pointIcon = Child(enterBtnNode, "PointIcon", {-60, 0, 0});
  Widget<UISprite>(pointIcon, 40, 40, 5);
  enterBtn.m_PointTypeIcon = &pointIcon.Add<UIIcon>();
  enterBtn.m_PointText = &Widget<UILabel>(Child(enterBtnNode, "Point"), 100, 30, 5);
  enterBtn.m_SweepData.m_SweepEnable = true;
  enterBtn.m_SweepData.m_SweepTicketCountText =
      &Widget<UILabel>(Child(enterBtnNode, "SweepTickets", {0, 40, 0}), 100, 30, 5);
  enterBtn.m_SweepData.m_MultipleSweepText =
      &Widget<UILabel>(Child(enterBtnNode, "MultipleSweep", {0, 80, 0}), 200, 30, 5);
  page.m_EnterBtn = &enterBtn;
}

}  // namespace

// Files the builder under the path made from the page's name. The root node and m_PageName use the
// same constant, so the three agree. This has to run before the page is loaded for the first time.
void RegisterPAGE_EventDungeonTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_EventDungeon::kPageName),
                                     BuildEventDungeon);
}
