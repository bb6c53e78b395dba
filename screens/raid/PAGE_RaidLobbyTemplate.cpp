// The raid lobby page's template: the raid and difficulty lists, the buffs, the rooms, the
// information panel, the room members' cards, the ranking and the buttons.
#include <string>
#include <tuple>
#include <utility>

#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "framework/media/image/WQYarrow_ImageLoader.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "screens/modes/ModesTemplateParts.h"
#include "screens/modes/UIGameRankingList.h"
#include "screens/raid/Dialogue_RaidLobby.h"
#include "screens/raid/PAGE_RaidLobby.h"
#include "screens/raid/UIRaidBuffContent.h"
#include "screens/raid/UIRaid_OtherUserCardsInfo.h"
#include "ui/TemplateListParts.h"
#include "ui/TemplateParts.h"
#include "ui/TweenTemplateParts.h"

namespace {

using namespace template_parts;

// Builds the raid lobby page as a tree of nodes in code and hands the builder to the template
// registry under the page's prefab path. The page component is added to the root first, because
// the buttons, the dialogue and the lists created after it either call it or are stored in its
// fields. Those fields are how the page reaches its widgets at run time. The scrolling lists built
// here have one row node that serves as the model for their entries, and a row's buttons call the
// row item, not the page. The state shown later, such as which list, text or button group is
// visible, is left to the page.
UILabel& Label(const engine::TemplateNode& parent, const char* name, const engine::Vector3& at,
               int width, int height, int depth) {
  return Widget<UILabel>(Child(parent, name, at), width, height, depth);
}

// Node names are part of the contract, not decoration: the tests find widgets by paths such as
// TwoButtons/Btn_FastEnter/Text, and the raid tutorial points at Btn_FastEnter. Renaming or
// reparenting a node therefore needs the same change at those places.
void BuildRaidLobby(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root(PAGE_RaidLobby::kPageName).Layer(kUILayer);
  // The page's own panel lies at -100 and the members' cards get a panel at 30, so the cards are
  // drawn over the page's lists when a room is tapped.
  root.Add<UIPanel>().set_depth(-100);
  PAGE_RaidLobby& page = root.Add<PAGE_RaidLobby>();
  page.m_PageName = PAGE_RaidLobby::kPageName;
  engine::TemplateNode background = Child(root, "Background");
  Widget<UITexture>(background, 1280, 720, 0);
  page.m_BG = &background.Add<WQYarrow_ImageLoader>();
  Dialogue_RaidLobby& dialogue = root.Add<Dialogue_RaidLobby>();
  // The link goes both ways: the dialogue needs the page to select a raid during the tutorial, and
  // the page holds the dialogue so that it can be reached from there.
  dialogue.set_Page(&page);
  page.m_Dialogue = &dialogue;

  // The raid list on the left.
  page.m_DungeonListTitle = &Label(root, "DungeonTitle", {-480, 400, 0}, 400, 40, 5);
  engine::TemplateNode dungeons = Child(root, "Dungeons", {-480, 20, 0});
  UIDraggablePanel2& dungeonScroll =
      ClippedList(dungeons, -97, 420, 700, UIScrollView::Movement::Vertical, 420, 150, 1);
  engine::TemplateNode raidRow = Child(dungeons, "Row");
  // The row built below is the model the scroll copies, so it has to be complete with its item
  // component and fields. The copies get their own names, such as Raid_1, when the page fills the
  // list.
  dungeonScroll.TemplatePrefab = &raidRow.object();
  UIRaidDungeonListItem& raidItem = raidRow.Add<UIRaidDungeonListItem>();
  Collider(Widget<UISprite>(raidRow, 410, 140, 3));
  // The handler is bound by its name as a string, so the compiler does not notice when OnClicked
  // is renamed on the item. The same holds for the ClickButton calls below.
  EventDelegate::Add(raidRow.Add<UIButton>().onClick, EventDelegate(&raidItem, "OnClicked"));
  raidItem.m_Blocker = &raidRow.Add<UIDisable>();
  engine::TemplateNode image = Child(raidRow, "Image");
  Widget<UITexture>(image, 410, 140, 2);
  raidItem.m_ListImage = &image.Add<WQYarrow_ImageLoader>();
  raidItem.m_CardParent = &Child(raidRow, "Card", {-140, 0, 0}).object();
  raidItem.m_BossNick = &Label(raidRow, "BossNick", {60, 30, 0}, 378, 30, 5);
  raidItem.m_BossName = &Label(raidRow, "BossName", {60, -5, 0}, 378, 34, 5);
  raidItem.m_Description = &Label(raidRow, "Description", {60, -45, 0}, 378, 28, 5);
  UISprite& raidFrame = Widget<UISprite>(Child(raidRow, "Selected"), 416, 146, 4);
  // The frame is hidden through its alpha and its node stays active, unlike the parts switched off
  // after the row is built.
  raidFrame.set_alpha(0.0f);
  raidItem.m_SelectedFrame = &raidFrame;
  // What the content type tells of the raid.
  engine::TemplateNode gauge = Child(raidRow, "Gauge", {60, -20, 0});
  raidItem.m_GaugeRoot = &gauge.object();
  raidItem.m_GaugeTitle = &Label(gauge, "Title", {-100, 0, 0}, 140, 24, 6);
  engine::TemplateNode barNode = Child(gauge, "Bar", {60, 0, 0});
  UIProgressBar& bar = barNode.Add<UIProgressBar>();
  // Background and fill have the same 180 by 18 size, with the fill one depth higher. A value of
  // 2/3 thus covers two thirds of the background from above, and the text at depth 7 stays
  // readable over both.
  bar.backgroundWidget = &Widget<UISprite>(barNode, 180, 18, 5);
  bar.foregroundWidget = &Widget<UISprite>(Child(barNode, "Fill"), 180, 18, 6);
  raidItem.m_Gauge = &bar;
  raidItem.m_GaugeText = &Label(barNode, "Text", {}, 180, 22, 7);
  engine::TemplateNode time = Child(raidRow, "Time", {60, -55, 0});
  raidItem.m_TimeRoot = &time.object();
  raidItem.m_TimeText = &Label(time, "Text", {}, 300, 24, 6);
  raidItem.m_FinishedText = &Label(raidRow, "Finished", {60, -55, 0}, 300, 24, 7);
  engine::TemplateNode dead = Child(raidRow, "DeadBlock");
  // The block has the size of the whole row and depth 8, so it covers the picture, the names at 5
  // and the gauge at 5 to 7.
  Widget<UISprite>(dead, 410, 140, 8);
  raidItem.m_DeadBlock = &dead.object();
  engine::TemplateNode lock = Child(raidRow, "Lock", {180, 45, 0});
  Widget<UISprite>(lock, 36, 36, 8).set_spriteName("icon_lock");
  raidItem.m_LockIcon = &lock.object();
  engine::TemplateNode paid = Child(raidRow, "Paid", {150, 45, 0});
  Widget<UISprite>(paid, 100, 30, 6);
  raidItem.m_PaidBadge = &paid.object();
  raidItem.m_PaidText = &Label(paid, "Text", {}, 96, 24, 7);
  engine::TemplateNode reward = Child(raidRow, "Reward", {160, 0, 0});
  raidItem.m_RewardRoot = &reward.object();
  engine::TemplateNode rewardIcon = Child(reward, "Icon");
  Widget<UISprite>(rewardIcon, 70, 70, 7);
  raidItem.m_RewardIcon = &rewardIcon.Add<UIIcon>();
  // This button is a child of the reward root and disappears with it. The reward list button that
  // follows hangs on the row itself and stays visible when the reward area is off.
  raidItem.m_RewardButton =
      &ClickButton(reward, "Btn_Reward", {}, 76, 76, 8, raidItem, "OnRewardClicked").object();
  raidItem.m_RewardListButton = &ClickButton(raidRow, "Btn_RewardList", {185, -50, 0}, 40, 40, 8,
                                             raidItem, "OnRewardListClicked")
                                     .object();
  // The details show as the row's content asks.
  for (engine::GameObject* part :
       {raidItem.m_GaugeRoot.get(), raidItem.m_TimeRoot.get(),
        &raidItem.m_FinishedText->gameObject(), raidItem.m_DeadBlock.get(),
        raidItem.m_LockIcon.get(), raidItem.m_PaidBadge.get(), raidItem.m_RewardRoot.get()}) {
    // A copied row thus starts with these parts hidden, and a content type that does not use one
    // need not touch it. A new part that should stay hidden until it is filled belongs in this
    // list too.
    part->SetActive(false);
  }
  page.m_DungeonScroll = &dungeonScroll;

  // The difficulties above the rooms.
  const auto difficulties = [&](const char* name, const engine::Vector3& at, int width) {
    // One builder makes both lists, so their rows cannot drift apart; name, place and width
    // differ. The long list spans x -200 to 500. The short one, centred on 20 with width 440,
    // spans -200 to 240 and leaves room for the buffs, which start at 280.
    engine::TemplateNode diffs = Child(root, name, at);
    UIDraggablePanel2& diffScroll =
        ClippedList(diffs, -97, width, 100, UIScrollView::Movement::Horizontal, 170, 90, 1);
    engine::TemplateNode diffRow = Child(diffs, "Row");
    diffScroll.TemplatePrefab = &diffRow.object();
    UIRaidDungeonDiffListItem& diffItem = diffRow.Add<UIRaidDungeonDiffListItem>();
    diffItem.m_Background = &Widget<UISprite>(diffRow, 160, 84, 3);
    UISpriteMulti& looks = diffRow.Add<UISpriteMulti>();
    looks.m_UseWidgetDimension = true;
    // The position in this list is the index the row switches to: 0 for not selected, 1 for
    // selected, 2 for the multi look. Reordering the entries changes what the rows show.
    looks.m_SpriteDataList = {{"btn_diff_off"}, {"btn_diff_on"}, {"btn_diff_on_multi"}};
    diffItem.m_BackgroundState = &looks;
    Collider(*diffItem.m_Background);
    EventDelegate::Add(diffRow.Add<UIButton>().onClick, EventDelegate(&diffItem, "OnClicked"));
    diffItem.m_Title = &Label(diffRow, "Title", {0, 15, 0}, 150, 30, 5);
    diffItem.m_Text = &Label(diffRow, "Text", {0, -20, 0}, 150, 26, 5);
    diffItem.m_Lock = &Widget<UISprite>(Child(diffRow, "Lock", {60, 25, 0}), 30, 30, 6);
    diffItem.m_Lock->set_spriteName("icon_lock");
    // The icon lies exactly where the second text line is, one depth above it, for difficulties
    // that ask for a raid icon.
    engine::TemplateNode reqIcon = Child(diffRow, "ReqIcon", {0, -20, 0});
    Widget<UISprite>(reqIcon, 40, 40, 6);
    diffItem.m_ReqIcon = &reqIcon.Add<UIIcon>();
    return std::pair<engine::GameObject*, UIDraggablePanel2*>(&diffs.object(), &diffScroll);
  };
  // The pair is written straight into two page fields, so its order matters: first the node the
  // page switches on or off, then the scroll panel it fills.
  std::tie(page.m_DifficultyScrollRoot, page.m_DifficultyScroll) =
      difficulties("Difficulties", {150, 330, 0}, 700);
  std::tie(page.m_DifficultyScrollSmallRoot, page.m_DifficultyScroll_Small) =
      difficulties("DifficultiesSmall", {20, 330, 0}, 440);
  // The buffs in force beside the short difficulty list, and the guild buff popup's button.
  engine::TemplateNode buffs = Child(root, "Buffs", {380, 330, 0});
  UIDraggablePanel2& buffScroll =
      ClippedList(buffs, -96, 200, 100, UIScrollView::Movement::Horizontal, 64, 64, 1);
  engine::TemplateNode buffRow = Child(buffs, "Row");
  buffScroll.TemplatePrefab = &buffRow.object();
  UIRaidBuffContent& buffItem = buffRow.Add<UIRaidBuffContent>();
  buffItem.m_SkillRoot = &Widget<UISprite>(buffRow, 60, 60, 4);
  Collider(*buffItem.m_SkillRoot);
  EventDelegate::Add(buffRow.Add<UIButton>().onClick, EventDelegate(&buffItem, "OnClicked"));
  page.m_BuffScroll = &buffScroll;
  page.m_BuffButton =
      &ClickButton(root, "Btn_Buff", {540, 330, 0}, 90, 90, 5, page, "OnBuffClicked").object();
  // Two description areas exist because the ranking raids show a single line and the room raids
  // two. The page switches one parent on and writes to the label under it.
  engine::TemplateNode twoLines = Child(root, "Description", {150, 250, 0});
  page.m_TwoLineDescParent = &twoLines.object();
  page.m_ListDescription = &Label(twoLines, "Text", {}, 700, 60, 5);
  engine::TemplateNode oneLine = Child(root, "DescriptionOneLine", {150, 280, 0});
  page.m_OneLineDescParent = &oneLine.object();
  page.m_ListDescriptionOneLine = &Label(oneLine, "Text", {}, 700, 30, 5);
  // The watching eyes over the raid list, open for the prison boss 2.
  for (int i = 0; i < 2; ++i) {
    // With i 0 and 1 the eyes land at x -560 and -400, evenly to both sides of the raid list's
    // centre at -480.
    engine::TemplateNode eye =
        Child(root, "Eye_" + std::to_string(i), {-560.0f + 160.0f * static_cast<float>(i), 460, 0});
    Widget<UISprite>(eye, 60, 30, 6);
    UISpriteMulti& looks = eye.Add<UISpriteMulti>();
    looks.m_UseWidgetDimension = true;
    // Index 0 is the closed eye and index 1 the open one; the page picks by index, so the order
    // must stay.
    looks.m_SpriteDataList = {{"img_eye_close"}, {"img_eye_open"}};
    page.m_EyeSprites.emplace_back(&looks);
  }
  page.m_Help =
      &ClickButton(root, "Btn_Help", {560, 400, 0}, 60, 60, 5, page, "OnHelpTooltipClicked")
           .object();

  // The rooms.
  engine::TemplateNode rooms = Child(root, "Rooms", {150, -40, 0});
  // Title, list and loading text share this parent, so a ranking raid hides the rooms with a
  // single switch.
  page.m_ForRaidRoomParent = &rooms.object();
  page.m_RoomTitle = &Label(rooms, "Title", {0, 230, 0}, 600, 36, 5);
  engine::TemplateNode roomList = Child(rooms, "List");
  UIDraggablePanel2& roomScroll =
      ClippedList(roomList, -96, 700, 420, UIScrollView::Movement::Vertical, 700, 80, 1);
  engine::TemplateNode roomRow = Child(roomList, "Row");
  roomScroll.TemplatePrefab = &roomRow.object();
  UIRaidLobbyRoomListItem& roomItem = roomRow.Add<UIRaidLobbyRoomListItem>();
  Collider(Widget<UISprite>(roomRow, 690, 74, 3));
  EventDelegate::Add(roomRow.Add<UIButton>().onClick, EventDelegate(&roomItem, "OnClicked"));
  // The enter button lies inside the row, from x 260 to 340, at a higher depth than the row's
  // sprite. A tap there enters the room, while a tap elsewhere on the row shows its members'
  // cards.
  ClickButton(roomRow, "Btn_Enter", {300, 0, 0}, 80, 60, 6, roomItem, "OnEnterClicked");
  roomItem.m_Disabler = &roomRow.Add<UIDisable>();
  engine::TemplateNode leader = Child(roomRow, "Leader", {-310, 0, 0});
  Widget<UITexture>(leader, 64, 64, 5);
  roomItem.m_LeaderImage = &leader.Add<WQYarrow_ImageLoader>();
  roomItem.m_Title = &Label(roomRow, "Title", {-150, 12, 0}, 360, 30, 5);
  roomItem.m_Count = &Label(roomRow, "Count", {150, 12, 0}, 120, 30, 5);
  roomItem.m_State = &Label(roomRow, "State", {-150, -20, 0}, 360, 26, 5);
  roomItem.m_Select = &Label(roomRow, "Select", {250, -20, 0}, 160, 26, 5);
  page.m_RoomScroll = &roomScroll;
  engine::TemplateNode loading = Child(rooms, "Loading");
  page.m_LoadingParent = &loading.object();
  page.m_LoadingText = &Label(loading, "Text", {0, -40, 0}, 600, 36, 6);
  engine::TemplateNode spinner = Child(loading, "Icon", {0, 30, 0});
  page.m_LoadingIcon = &Widget<UISprite>(spinner, 60, 60, 6);
  page.m_LoadingIcon->set_spriteName("img_loading");
  FlitterMiniContainer& spin = spinner.Add<FlitterMiniContainer>();
  FlitterMiniData turn = Tween(FlitterMiniData::eRegistType::RotateTo, 1.0f);
  turn.use_from_to = true;
  // One turn goes from 0 to -360 degrees in a second and then repeats. Both ends look alike, so
  // the loop has no visible jump.
  turn.vector3FromValue = {0, 0, 0};
  turn.vector3Value = {0, 0, -360};
  turn.looptype = FlitterMini::LoopType::loop;
  spin.m_TweenAnimDataList = {Sequence("Spin", {turn})};
  page.m_LoadingTween = &spin;

  // The information panel: the entry cost and the guild boss's runes or open costs.
  engine::TemplateNode info = Child(root, "Info", {150, -320, 0});
  page.m_InfoRoot = &info.object();
  page.m_InfoTitle = &Label(info, "Title", {-250, 0, 0}, 200, 30, 5);
  engine::TemplateNode slots = Child(info, "Slots", {40, 0, 0});
  page.m_InfoTable = &slots.Add<UITable>();
  for (int i = 0; i < PAGE_RaidLobby::kInfoSlots; ++i) {
    // The index leads the name, so a table sorted by name keeps the slots in order. The icons and
    // texts are appended in the same pass, which makes index i mean the same slot in both lists.
    engine::TemplateNode slot = Child(slots, std::to_string(i) + "_Slot");
    engine::TemplateNode icon = Child(slot, "Icon", {-40, 0, 0});
    Widget<UISprite>(icon, 40, 40, 5);
    page.m_InfoIcons.emplace_back(&icon.Add<UIIcon>());
    page.m_InfoTexts.emplace_back(&Label(slot, "Text", {30, 0, 0}, 120, 30, 5));
  }

  // The room members' cards beside a tapped room.
  engine::TemplateNode others = Child(root, "OtherUserCards");
  UIRaid_OtherUserCardsInfo& cards = others.Add<UIRaid_OtherUserCardsInfo>();
  page.m_OtherUserCardsInfo = &cards;
  cards.m_Panel = &others.Add<UIPanel>();
  cards.m_Panel->set_depth(30);
  engine::TemplateNode othersFrame = Child(others, "Frame");
  cards.m_Frame = &Widget<UISprite>(othersFrame, 520, 220, 1);
  cards.m_UserName = &Label(othersFrame, "Title", {0, 85, 0}, 480, 30, 3);
  engine::TemplateNode limit = Child(othersFrame, "CardLimit", {220, 85, 0});
  Widget<UISprite>(limit, 30, 30, 3);
  cards.m_CardLimit = &limit.Add<UIDisable>();
  for (int i = 0; i < 4; ++i) {
    // The four slots land at x -180, -60, 60 and 180. Card parent and nickname of a member share
    // one index, and the 110 wide names fit the 120 spacing.
    engine::TemplateNode slot = Child(othersFrame, "Member_" + std::to_string(i),
                                      {-180.0f + 120.0f * static_cast<float>(i), 0, 0});
    cards.m_CardParents.emplace_back(&Child(slot, "Card").object());
    cards.m_NickNames.emplace_back(&Label(slot, "Name", {0, -80, 0}, 110, 26, 3));
  }
  ClickButton(othersFrame, "Btn_Close", {240, 95, 0}, 40, 40, 4, cards, "OnCloseClicked");

  // The ranking of the ranking raids, where the rooms of the others are.
  engine::TemplateNode ranking = Child(root, "Ranking", {150, -40, 0});
  page.m_RankingTitle = &Label(ranking, "Title", {0, 230, 0}, 600, 36, 5);
  page.m_RankingRewardBtn =
      &ClickButton(ranking, "Btn_Reward", {300, 230, 0}, 90, 60, 6, page, "OnRankingRewardClicked")
           .object();
  engine::TemplateNode rankList = Child(ranking, "List");
  page.m_GuildCrackBossRankingList = &modes_parts::RankingList(rankList, 10, 700, 420, 80, true);

  // The buttons of the room raids, and the one button of the ranking raids.
  engine::TemplateNode two = Child(root, "TwoButtons", {150, -400, 0});
  // The two button groups overlap at the same position. They are widgets so that the page can hide
  // a group by its alpha, which fades its children along with it.
  page.m_TwoButtons = &Widget<UIWidget>(two, 700, 90, 4);
  page.m_RefreshBtnDisabler =
      &ClickButton(two, "Btn_Refresh", {-240, 0, 0}, 200, 80, 5, page, "OnRefreshClicked")
           .Add<UIDisable>();
  page.m_CreateBtnDisabler =
      &ClickButton(two, "Btn_Create", {0, 0, 0}, 200, 80, 5, page, "OnCreateClicked")
           .Add<UIDisable>();
  engine::TemplateNode fast =
      ClickButton(two, "Btn_FastEnter", {240, 0, 0}, 200, 80, 5, page, "OnFastEnterClicked");
  page.m_FastEnterBtnDisabler = &fast.Add<UIDisable>();
  page.m_FastEnterBtnText = &Label(fast, "Text", {}, 190, 34, 6);
  page.m_Guide_FastEnter = &fast.object();
  engine::TemplateNode one = Child(root, "OneButton", {150, -400, 0});
  page.m_OneButton = &Widget<UIWidget>(one, 300, 90, 4);
  // This button calls the same handler as quick entry, so OnFastEnterClicked has to tell the
  // ranking raids from the room raids by the content type.
  engine::TemplateNode enter =
      ClickButton(one, "Btn_Enter", {}, 300, 80, 5, page, "OnFastEnterClicked");
  engine::TemplateNode oneTable = Child(enter, "Table");
  page.m_OneBtnTable = &oneTable.Add<UITable>();
  page.m_OneBtnText = &Label(oneTable, "0_Text", {}, 280, 34, 6);
  engine::TemplateNode costIcon = Child(oneTable, "1_CostIcon");
  Widget<UISprite>(costIcon, 36, 36, 6);
  page.m_OneBtnCostIcon = &costIcon.Add<UIIcon>();
  page.m_OneBtnCostText = &Label(oneTable, "2_CostText", {}, 80, 30, 6);
}

}  // namespace

// The page cannot be loaded by name before this has run. The path uses the same constant as the
// root node and the page's own name, so the three cannot disagree.
void RegisterPAGE_RaidLobbyTemplate() {
  engine::TemplateRegistry::Register(engine::PrefabPath("PAGE", PAGE_RaidLobby::kPageName),
                                     BuildRaidLobby);
}
