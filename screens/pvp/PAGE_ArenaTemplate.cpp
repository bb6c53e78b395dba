// The arena page's template: the league header, the panels, the deck, the settings, the start
// buttons and the search overlay.
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "screens/pvp/Dialogue_Arena.h"
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PvpTemplateParts.h"

namespace {

using namespace pvp_parts;

// Each builder here works in the same way: it adds the element component to a new child node,
// stores the widgets it creates in the component's fields, and at the end sets the page's
// reference. Click handlers are given as text, so renaming a handler in its class needs the same
// change here, and the compiler does not report a mismatch.
void BuildInformation(const engine::TemplateNode& root, PAGE_Arena& page) {
  engine::TemplateNode node = Child(root, "Information", {-420, 250, 0});
  UIPageArenaElementInformation& info = node.Add<UIPageArenaElementInformation>();
  info.m_Root = &Widget<UIWidget>(node, 520, 300, 2);
  engine::TemplateNode background = Child(node, "Background");
  Widget<UITexture>(background, 520, 300, 1);
  // The loader sits on the same object as the texture. The template gives it an asset path and no
  // image, so the texture has no picture of its own at this point.
  info.m_BackGround = &background.Add<WQYarrow_ImageLoader>();
  info.m_BackGroundAsset = "UI/Arena/InformationBG";
  info.m_Title = &Label(node, "Title", {0, 120, 0}, 480, 40, 4);
  info.m_History = &Label(node, "History", {0, 70, 0}, 480, 32, 4);
  info.m_RatingPoint = &Label(node, "RatingPoint", {0, 30, 0}, 480, 32, 4);
  info.m_Ranking = &Label(node, "Ranking", {0, -10, 0}, 480, 32, 4);
  engine::TemplateNode gauge = Child(node, "Gauge", {0, -70, 0});
  info.m_TimeGuage = &Bar(gauge, "Bar", {}, 400, 24, 3);
  info.m_TimeGueageLabel = &Label(gauge, "Text", {0, 0, 0}, 400, 24, 6);
  // The arrows clear the bar: it is 400 wide and so reaches from -200 to 200, while an arrow 40
  // wide at 230 covers 210 to 250, which leaves a gap of 10.
  ClickButton(gauge, "Btn_Left", {-230, 0, 0}, 40, 40, 4, info, "OnGaugeLeftClicked");
  ClickButton(gauge, "Btn_Right", {230, 0, 0}, 40, 40, 4, info, "OnGaugeRightClicked");
  engine::TemplateNode buttons = Child(node, "Buttons", {0, -120, 0});
  // This node is the common handle for the button row. Round time and round reward get no
  // reference of their own, while help and history are also stored singly.
  info.m_BtnsRoot = &buttons.object();
  info.m_RewardHelpBtn =
      &ClickButton(buttons, "Btn_Help", {-180, 0, 0}, 60, 50, 4, info, "OnHelpClicked").object();
  ClickButton(buttons, "Btn_RoundTime", {-90, 0, 0}, 60, 50, 4, info, "OnRoundTimeClicked");
  // The row is packed by hand: help covers -210 to -150, round time -120 to -60, this button -40
  // to 120 and history 130 to 250. Widening one means moving its neighbours, and the panel ends at
  // 260.
  ClickButton(buttons, "Btn_RoundReward", {40, 0, 0}, 160, 50, 4, info, "OnRoundRewardClick");
  info.m_HistoryBtn =
      &ClickButton(buttons, "Btn_History", {190, 0, 0}, 120, 50, 4, info, "OnHistoryClicked")
           .object();
  page.m_Information = &info;
}

void BuildTierInfo(const engine::TemplateNode& root, PAGE_Arena& page) {
  // The promotion panel is built at this same position with the same width, so the two cover each
  // other when both are visible.
  engine::TemplateNode node = Child(root, "TierInfo", {-420, -120, 0});
  UIPageArenaElementTierInfo& tiers = node.Add<UIPageArenaElementTierInfo>();
  tiers.m_Root = &Widget<UIWidget>(node, 520, 400, 2);
  engine::TemplateNode scroll = Child(node, "Scroll", {0, 40, 0});
  // The view is 420 wide with cells of 140, so exactly three tiers show at a time. The selection
  // frame of 136 still fits in a cell.
  ListParts list = List(scroll, 420, 110, 140, 110, true, 1, kPageListDepth);
  // The collider goes on the row's own object, where the button is added below, so that the whole
  // tile of 130 by 100 takes the click.
  Collider(Widget<UISprite>(list.row, 130, 100, 4));
  UIPageArenaElementTierInfoContent& row = list.row.Add<UIPageArenaElementTierInfoContent>();
  EventDelegate::Add(list.row.Add<UIButton>().onClick, EventDelegate(&row, "OnClicked"));
  // This fetches the sprite that was added with the collider above. It has to stay after that
  // line, because before it the object has no sprite to find.
  row.m_TierBG = list.row.object().GetComponent<UISprite>();
  // The frame is 6 larger than the tile in both directions, so a rim of 3 shows on each side of
  // it.
  row.m_SelectedFrame = &Sprite(list.row, "Selected", {}, 136, 106, 5);
  row.m_CurrentTierAndDivision = &Sprite(list.row, "Mine", {0, 45, 0}, 40, 20, 6);
  row.m_TierIcon = &Icon(list.row, "TierIcon", {0, 10, 0}, 60, 5);
  row.m_DivisionIcon = &Icon(list.row, "DivisionIcon", {25, -5, 0}, 30, 6);
  row.m_TierTitle = &Label(list.row, "Title", {0, -35, 0}, 130, 26, 6);
  tiers.m_TierScroll = &list.list;
  ClickButton(node, "Btn_Left", {-240, 40, 0}, 40, 60, 4, tiers, "OnLeftClicked");
  ClickButton(node, "Btn_Right", {240, 40, 0}, 40, 60, 4, tiers, "OnRightClicked");
  engine::TemplateNode gauge = Child(node, "Gauge", {0, -80, 0});
  tiers.m_GuageTable = &Table(gauge);
  tiers.m_Guage = &Bar(gauge, "Bar", {}, 420, 24, 3);
  tiers.m_GuageText = &Label(gauge, "Text", {}, 420, 24, 6);
  page.m_TierInfo = &tiers;
}

void BuildPromotion(const engine::TemplateNode& root, PAGE_Arena& page) {
  engine::TemplateNode node = Child(root, "PromotionProgress", {-420, -120, 0});
  UIPageArenaElementPromotionProgress& promotion = node.Add<UIPageArenaElementPromotionProgress>();
  promotion.m_Root = &Widget<UIWidget>(node, 520, 300, 2);
  // The progress manager shares the node with the promotion element, which gets a reference to it
  // below. The bar and the point template belong to the manager and not to the element.
  UIRewardProgressManager& manager = node.Add<UIRewardProgressManager>();
  // The fill is cut, not resized, and starts at the bar's left end: the points, laid out along
  // the fill from its left edge, keep their places along the whole bar whatever its value.
  engine::TemplateNode barNode = Child(node, "Bar");
  UISprite& back = Widget<UISprite>(barNode, 480, 20, 3);
  UISprite& fill = Widget<UISprite>(Child(barNode, "Fill", {-240, 0, 0}), 480, 20, 4);
  // The node's x of -240 is already the left end of a back sprite 480 wide and centred on 0. The
  // raw setter changes the pivot and leaves the node where it is, so the fill covers -240 to 240.
  // With a centred pivot it would cover -480 to 0.
  fill.set_rawPivot(UIWidget::Pivot::Left);
  fill.set_type(UIBasicSprite::Type::Filled);
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  bar.backgroundWidget = &back;
  bar.foregroundWidget = &fill;
  manager.m_Progress = &bar;
  engine::TemplateNode point = Child(node, "Point", {0, 40, 0});
  UIRewardProgressItem& item = point.Add<UIRewardProgressItem>();
  item.m_Reward = &RewardItem(Child(point, "Reward"), 60, 5);
  // The tween is on the point itself, so it scales the reward, the dot, the title and both marks
  // together.
  item.m_RewardTakeTween = &point.Add<TweenScale>();
  // The point stands 40 above the bar and the dot 40 below the point, so the dot lands on the
  // bar's centre line. Moving the point up or down means changing the dot's offset by the same
  // amount the other way.
  engine::TemplateNode dot = Child(point, "Dot", {0, -40, 0});
  Widget<UISprite>(dot, 20, 20, 5);
  UISpriteMulti& dots = dot.Add<UISpriteMulti>();
  dots.m_UseWidgetDimension = true;
  // The order sets the index: 0 is the off image and 1 the on image. Code that picks by index
  // depends on it.
  dots.m_SpriteDataList = {{"img_dot_off"}, {"img_dot_on"}};
  item.m_Dot = &dots;
  item.m_Title = &Label(point, "Title", {0, 60, 0}, 160, 60, 6);
  item.m_Disable = &Sprite(point, "Disable", {}, 60, 60, 7);
  // Both marks have the size and place of the reward. This one has the higher depth, so it is in
  // front if the two are visible together.
  item.m_Taked = &Sprite(point, "Taked", {}, 60, 60, 8);
  manager.m_PointItemTemplate = &item;
  promotion.m_RewardProgressManager = &manager;
  page.m_PromotionProgress = &promotion;
}

void BuildMission(const engine::TemplateNode& root, PAGE_Arena& page) {
  engine::TemplateNode node = Child(root, "Mission", {420, 300, 0});
  UIPageArenaElementMission& mission = node.Add<UIPageArenaElementMission>();
  mission.m_Root = &Widget<UIWidget>(node, 520, 140, 2);
  mission.m_Tag = &Sprite(node, "Tag", {-200, 40, 0}, 100, 30, 3);
  mission.m_TagName = &Label(node, "TagName", {-200, 40, 0}, 100, 30, 4);
  mission.m_MissionTitle = &Label(node, "Title", {0, 40, 0}, 280, 30, 4);
  mission.m_ProgressBar = &Bar(node, "Progress", {0, 0, 0}, 280, 20, 3);
  // The text has the same rectangle as the bar and a higher depth, so it is read on top of the
  // fill.
  mission.m_ProgressTxt = &Label(node, "ProgressText", {0, 0, 0}, 280, 20, 6);
  mission.m_Reward = &RewardItem(Child(node, "Reward", {190, 10, 0}), 70, 4);
  engine::TemplateNode take =
      ClickButton(node, "Btn_Take", {190, -50, 0}, 120, 40, 4, mission, "OnTakeClicked");
  // The disable component goes on the button's own object, which is why the node returned by the
  // helper is kept.
  mission.m_TakeBtnDisable = &take.Add<UIDisable>();
  // The block has the full size of the panel, 520 by 140, and its depth of 9 puts it in front of
  // the labels at 4 and 6.
  mission.m_Block = &Sprite(node, "Block", {}, 520, 140, 9);
  page.m_Mission = &mission;
}

void BuildRanker(const engine::TemplateNode& root, PAGE_Arena& page) {
  engine::TemplateNode node = Child(root, "RankerScroll", {420, 0, 0});
  UIPageArenaElementRankerScroll& ranker = node.Add<UIPageArenaElementRankerScroll>();
  ranker.m_Root = &Widget<UIWidget>(node, 520, 500, 2);
  ranker.m_BackGround = &Sprite(node, "Background", {}, 520, 366, 1);
  // The anchors are empty nodes that only carry a position, the two places the list can take. The
  // scroll node below starts at the small one, y -20, so a change to one of these values belongs
  // in both.
  engine::TemplateNode small = Child(node, "AnchorSmall", {0, -20, 0});
  engine::TemplateNode large = Child(node, "AnchorLarge", {0, 50, 0});
  ranker.m_ScrollPositionSmall = &small.object().transform();
  ranker.m_ScrollPositionLarge = &large.object().transform();
  engine::TemplateNode scroll = Child(node, "Scroll", {0, -20, 0});
  // The view is 220 high with cells of 44, so five full rows show. A row is 40 high, which leaves
  // 4 between neighbours.
  ListParts list = List(scroll, 500, 220, 500, 44, false, 1, kPageListDepth);
  UIArena_Ranker& row = list.row.Add<UIArena_Ranker>();
  row.m_Widget = &Widget<UIWidget>(list.row, 490, 40, 4);
  Collider(*row.m_Widget);
  row.m_Frame = &Sprite(list.row, "Frame", {}, 490, 40, 3);
  engine::TemplateNode medal = Child(list.row, "Medal", {-210, 0, 0});
  Widget<UISprite>(medal, 36, 36, 5);
  UISpriteMulti& medals = medal.Add<UISpriteMulti>();
  medals.m_UseWidgetDimension = true;
  // The images start at index 0, so a rank is its index plus one: rank 3 is index 2. There is no
  // image for rank 4 and beyond.
  medals.m_SpriteDataList = {{"icon_rank_1"}, {"icon_rank_2"}, {"icon_rank_3"}};
  row.m_Flags = &medals;
  row.m_Ranking = &Label(list.row, "Ranking", {-170, 0, 0}, 80, 30, 6);
  row.m_UserName = &Label(list.row, "Name", {0, 0, 0}, 240, 30, 6);
  row.m_Score = &Label(list.row, "Score", {190, 0, 0}, 100, 30, 6);
  ranker.m_ScrollView = &list.list;
  // The bar covers 251 to 259. That keeps it outside the list, which ends at 250, and inside the
  // panel, which ends at 260.
  ranker.m_ScrollBar = &Bar(node, "ScrollBar", {255, -20, 0}, 8, 220, 3);
  ranker.m_ArenaMessage = &Label(node, "Message", {0, -20, 0}, 480, 60, 6);
  engine::TemplateNode mine = Child(node, "MyRanking", {0, -200, 0});
  // The player's own row uses the same component as the list rows but hangs on the panel, outside
  // the scroll, so it stays in place while the list moves. A change to the row's layout has to be
  // made in both.
  UIArena_Ranker& own = mine.Add<UIArena_Ranker>();
  own.m_Widget = &Widget<UIWidget>(mine, 490, 40, 4);
  own.m_Frame = &Sprite(mine, "Frame", {}, 490, 40, 3);
  engine::TemplateNode ownMedal = Child(mine, "Medal", {-210, 0, 0});
  Widget<UISprite>(ownMedal, 36, 36, 5);
  UISpriteMulti& ownMedals = ownMedal.Add<UISpriteMulti>();
  ownMedals.m_UseWidgetDimension = true;
  // The images are taken from the list row's medal, so both rows show the same set. The row's list
  // has to be filled before this line.
  ownMedals.m_SpriteDataList = medals.m_SpriteDataList;
  own.m_Flags = &ownMedals;
  own.m_Ranking = &Label(mine, "Ranking", {-170, 0, 0}, 80, 30, 6);
  own.m_UserName = &Label(mine, "Name", {0, 0, 0}, 240, 30, 6);
  own.m_Score = &Label(mine, "Score", {190, 0, 0}, 100, 30, 6);
  ranker.m_MyRanking = &own;
  engine::TemplateNode pages = Child(node, "Pages", {0, 190, 0});
  ranker.m_Page = &Label(pages, "Page", {}, 120, 30, 6);
  ClickButton(pages, "Btn_Prev", {-100, 0, 0}, 50, 40, 4, ranker, "OnPrevClicked");
  ClickButton(pages, "Btn_Next", {100, 0, 0}, 50, 40, 4, ranker, "OnNextClicked");
  ClickButton(pages, "Btn_Refresh", {200, 0, 0}, 50, 40, 4, ranker, "OnRefreshClicked");
  ranker.m_LastUpdate = &Label(node, "LastUpdate", {0, 225, 0}, 480, 24, 6);
  page.m_RankerScroll = &ranker;
}

void BuildDeck(const engine::TemplateNode& root, PAGE_Arena& page) {
  engine::TemplateNode node = Child(root, "Deck", {0, -300, 0});
  UIPageArenaElementDeck& element = node.Add<UIPageArenaElementDeck>();
  element.m_Root = &Widget<UIWidget>(node, 700, 240, 2);
  // Two components share this node: the deck, which owns the card list, the name and the
  // indicators, and the element, which refers to the deck.
  UIArena_Deck& deck = node.Add<UIArena_Deck>();
  deck.m_DeckNameText = &Label(node, "DeckName", {0, 100, 0}, 300, 32, 5);
  engine::TemplateNode cards = Child(node, "Cards", {0, 0, 0});
  // Cells are 190 wide in a view of 600, so three cards fit whole and 30 of the next cell shows.
  // Cards of 170 leave 20 between them.
  ListParts list = List(cards, 600, 170, 190, 170, true, 1, kPageListDepth);
  CardSlot(list.row, 170, 170, 4);
  deck.m_scrollView = &list.list;
  engine::TemplateNode numbers = Child(node, "Numbers", {0, -100, 0});
  ListParts indicators = List(numbers, 400, 40, 44, 40, true, 1, kPageListDepth);
  UIArena_DeckIndicator& indicator = indicators.row.Add<UIArena_DeckIndicator>();
  Widget<UISprite>(indicators.row, 36, 36, 4);
  UISpriteMulti& states = indicators.row.Add<UISpriteMulti>();
  states.m_UseWidgetDimension = true;
  states.m_SpriteDataList = {{"img_deck_off"}, {"img_deck_on"}};
  indicator.m_Background = &states;
  indicator.m_Number = &Label(indicators.row, "Number", {}, 36, 30, 5);
  deck.m_indicatorView = &indicators.list;
  ClickButton(node, "Btn_PrevDeck", {-330, 0, 0}, 50, 80, 4, deck, "OnPrevDeckClicked");
  ClickButton(node, "Btn_NextDeck", {330, 0, 0}, 50, 80, 4, deck, "OnNextDeckClicked");
  // The targets differ here: the arrows above call the deck, while key card and clear call the
  // element. Both sit on the same node, so a mix-up shows only in the handler's name.
  ClickButton(node, "Btn_KeyCard", {-260, 100, 0}, 140, 44, 4, element, "OnChangeKeyCardClicked");
  ClickButton(node, "Btn_ClearDeck", {260, 100, 0}, 140, 44, 4, element, "OnClearDeckClicked");
  element.m_ArenaDeck = &deck;
  page.m_Deck = &element;
}

void BuildSetting(const engine::TemplateNode& root, PAGE_Arena& page) {
  engine::TemplateNode node = Child(root, "Setting");
  UIPageArenaSetting& setting = node.Add<UIPageArenaSetting>();
  UIPanel& panel = node.Add<UIPanel>();
  // The overlay has a panel of its own, so the widget depths below count within it and start again
  // at 1. The panel's depth places it against the page and the other overlays; the card popup uses
  // 3 and so lies in front of this one.
  panel.set_depth(PageOverlayDepth(2));
  setting.m_Root = &panel;
  engine::TemplateNode background = Child(node, "Background");
  // The background is as large as the page and has a collider, so a click beside the options
  // arrives here and calls the handler instead of reaching the page's buttons.
  Collider(Widget<UISprite>(background, 1440, 960, 1));
  EventDelegate::Add(background.Add<UIButton>().onClick,
                     EventDelegate(&setting, "OnBackgroundClicked"));
  // The frame grows downward from its top by a row per offered option; the title keeps to the
  // frame's top edge and the rows start under it.
  UISprite& frame = Sprite(node, "Frame", {0, 70, 0}, 500, 120, 2);
  // With the pivot at the top, y 70 is the frame's upper edge, and a height of 120 ends it at -50.
  // A greater height moves only the lower edge.
  frame.set_rawPivot(UIWidget::Pivot::Top);
  setting.m_Frame = &frame;
  UILabel& title = Label(node, "Title", {0, 32, 0}, 400, 36, 4);
  // The anchors hold the title 20 to 56 below the frame's top. With the top at 70 that is 50 down
  // to 14, a height of 36 centred on 32, which matches the position given above.
  title.topAnchor.Set(&frame.transform(), 1.0f, -20);
  title.bottomAnchor.Set(&frame.transform(), 1.0f, -56);
  setting.m_Title = &title;
  engine::TemplateNode grid = Child(node, "Grid", {0, -20, 0});
  UIGrid& layout = grid.Add<UIGrid>();
  layout.arrangement = UIGrid::Arrangement::Vertical;
  // The first row is centred on the grid's y of -20 and covers 7 to -47, so a frame of 120 holds
  // the title and one row. Each further row needs 60 more, the row's 54 and a gap of 6.
  layout.cellHeight = 60;
  layout.cellWidth = 460;
  setting.m_Grid = &layout;
  engine::TemplateNode row = Child(grid, "Template");
  UIPageArenaSettingContent& content = row.Add<UIPageArenaSettingContent>();
  Collider(Widget<UISprite>(row, 460, 54, 3));
  EventDelegate::Add(row.Add<UIButton>().onClick, EventDelegate(&content, "OnClicked"));
  content.m_Text = &Label(row, "Text", {30, 0, 0}, 380, 40, 4);
  content.m_Check = &Sprite(row, "Check", {-200, 0, 0}, 36, 36, 4);
  setting.m_Template = &content;
  page.m_Setting = &setting;
}

void BuildOtherUser(const engine::TemplateNode& root, PAGE_Arena& page) {
  engine::TemplateNode node = Child(root, "OtherUserInfo");
  UIArena_OtherUserCardsInfo& other = node.Add<UIArena_OtherUserCardsInfo>();
  UIPanel& panel = node.Add<UIPanel>();
  panel.set_depth(PageOverlayDepth(3));
  other.m_Panel = &panel;
  engine::TemplateNode background = Child(node, "Background");
  Collider(Widget<UISprite>(background, 1440, 960, 1));
  EventDelegate::Add(background.Add<UIButton>().onClick,
                     EventDelegate(&other, "OnBackgroundClicked"));
  engine::TemplateNode frame = Child(node, "Frame");
  other.m_Frame = &Widget<UISprite>(frame, 560, 200, 2);
  engine::TemplateNode names = Child(frame, "Names", {0, 70, 0});
  other.m_NameTable = &Table(names);
  // The digits in the names give the same order by name as by creation, level first and then name.
  // Keep that when adding an entry to the table.
  other.m_LevelText = &Label(names, "1_Level", {}, 100, 30, 4);
  other.m_Name = &Label(names, "2_Name", {}, 300, 30, 4);
  engine::TemplateNode cards = Child(frame, "Cards", {0, -20, 0});
  UIGrid& grid = cards.Add<UIGrid>();
  grid.cellWidth = 100;
  grid.cellHeight = 100;
  other.m_Grid = &grid;
  page.m_OtherUserInfo = &other;
}

// Returns the references by value; the caller stores them in the page's own member. The method
// name has to be one of those the page lists in ENGINE_METHODS.
PAGE_Arena::StartBattleButton StartButton(const engine::TemplateNode& root, const char* name,
                                          const engine::Vector3& at, int width, PAGE_Arena& page,
                                          const char* method) {
  PAGE_Arena::StartBattleButton button;
  engine::TemplateNode node = Child(root, name, at);
  // The root is a widget because SetShow works on its alpha, which carries over to the button, the
  // AP line and the text beneath it.
  button.m_Root = &Widget<UIWidget>(node, width, 90, 3);
  engine::TemplateNode clickable = ClickButton(node, "Btn", {}, width, 90, 4, page, method);
  button.m_StarBattleButton = &clickable.object();
  engine::TemplateNode tries = Child(node, "Tries", {0, -30, 0});
  button.m_BattleTryTable = &Table(tries);
  Sprite(tries, "1_Icon", {}, 30, 30, 5, "icon_point_AP");
  button.m_BattleTryCount = &Label(tries, "2_Count", {}, 120, 28, 6);
  // The text is 20 narrower than the button, 10 on each side: 340 for the button of 360.
  Label(node, "Text", {0, 10, 0}, width - 20, 36, 6);
  return button;
}

void BuildArena(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_Arena::kPageName).Layer(kUILayer);
  root.Add<UIPanel>().set_depth(kPageDepth);
  // The page component has to exist before the builders run, since each of them writes its element
  // into it.
  PAGE_Arena& page = root.Add<PAGE_Arena>();
  page.m_PageName = PAGE_Arena::kPageName;
  page.m_RootWidget = &Widget<UIWidget>(root, 1440, 960, 0);
  engine::TemplateNode league = Child(root, "League", {0, 400, 0});
  // Both ribbons have the same place, size and depth, so showing one means hiding the other.
  page.m_LegueRibbonRookie = &Sprite(league, "RibbonRookie", {}, 600, 80, 2, "img_ribbon_rookie");
  page.m_LegueRibbonMaster = &Sprite(league, "RibbonMaster", {}, 600, 80, 2, "img_ribbon_master");
  engine::TemplateNode tierTable = Child(league, "Tier");
  page.m_LeagueTierTable = &Table(tierTable);
  page.m_LeagueIcon = &Icon(tierTable, "1_LeagueIcon", {}, 64, 3);
  page.m_DivisionIcon = &Icon(tierTable, "2_DivisionIcon", {}, 40, 4);
  page.m_CurrentLeagueText = &Label(tierTable, "3_Text", {}, 260, 40, 4);
  // The guide nodes are bare objects without a widget, there to mark a spot; the rank one stands
  // at the position of the ranking panel.
  page.m_Guide_League = &Child(league, "Guide_League").object();
  page.m_Guide_Rank = &Child(root, "Guide_Rank", {420, 0, 0}).object();
  BuildInformation(root, page);
  BuildTierInfo(root, page);
  BuildPromotion(root, page);
  BuildMission(root, page);
  BuildRanker(root, page);
  BuildDeck(root, page);
  page.m_SettingBtn =
      &ClickButton(root, "Btn_Setting", {620, -250, 0}, 80, 80, 4, page, "OnArenaSettingClick")
           .object();
  engine::TemplateNode batching = Child(root, "BatchingTag", {420, -250, 0});
  page.m_BatchingTag = &Widget<UISprite>(batching, 200, 40, 5);
  Label(batching, "Text", {}, 190, 30, 6);
  // The big button covers 300 to 660 and overlaps the other two. The small one covers 260 to 500
  // and the promotion one 520 to 720, so these two stand side by side with a gap of 20. Big and
  // small call the same method.
  page.m_BigStartBattleBtn =
      StartButton(root, "BigStart", {480, -360, 0}, 360, page, "OnStartBattleClick");
  page.m_SmallStartBattleBtn =
      StartButton(root, "SmallStart", {380, -360, 0}, 240, page, "OnStartBattleClick");
  page.m_StartPromotionBtn =
      StartButton(root, "PromotionStart", {620, -360, 0}, 200, page, "OnStartPromotionBattleClick");
  BuildSetting(root, page);
  BuildOtherUser(root, page);
  SearchOverlay(root, page);
  Dialogue_Arena& dialogue = root.Add<Dialogue_Arena>();
  // The link goes both ways: the dialogue knows its page, and the page keeps a reference to the
  // dialogue.
  dialogue.set_Page(&page);
  page.m_Dialogue = &dialogue;
}

}  // namespace

void RegisterPAGE_ArenaTemplate() {
  // BuildArena is passed as a function and not called here. The path is made from the same
  // constant as the root's name and m_PageName, so the three cannot drift apart.
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_Arena::kPageName), BuildArena);
}
