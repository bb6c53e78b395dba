// PAGE_Main's template: the lobby background with its effect anchor and the buttons, each named
// after what it opens and bound to its handler.
#include <optional>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "screens/home/HomeScreensPort.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIGatchaAlarm.h"
#include "screens/home/UIMainContentsIconItem.h"
#include "screens/home/UIMainCustomIconBtn.h"
#include "screens/home/UIMainGroupButton.h"
#include "screens/home/UIMainPageFolderableIcon.h"
#include "screens/home/UIMainUnlock.h"
#include "screens/home/UIMainUnlockTemplate.h"
#include "screens/home/UIPageMainPackageGroup.h"
#include "screens/home/UIPageMainSlidingMenu.h"
#include "screens/home/UIPageMainSlidingTemplate.h"
#include "screens/home/UISimpleIconAlarm.h"
#include "ui/TemplateParts.h"
#include "ui/UIIcon.h"

namespace {

using namespace template_parts;

struct PageButton {
  const char* name;
  const char* method;
};

// The buttons in rows of six across the page.
constexpr PageButton kButtons[] = {
    {"Btn_Gacha", "OnClickedGachaPage"},
    {"Btn_Friend", "OnFriendClicked"},
    {"Btn_Attendance", "OnAttendanceClick"},
    {"Btn_CardManagement", "OnClickCardManagement"},
    {"Btn_EquipmentManagement", "OnClickEquipmentManagement"},
    {"Btn_CardPieceManagement", "OnClickCardPieceManagement"},
    {"Btn_Achievement", "OnClickAchievement"},
    {"Btn_Quest", "OnClickQuest"},
    {"Btn_Mission", "OnClickMission"},
    {"Btn_Shop", "OnClickShop"},
    {"Btn_Cafe", "OnCafeClicked"},
    {"Btn_Event", "OnEventClicked"},
    {"Btn_Package", "OnPackageBtnClicked"},
    {"Btn_RecommandPackage", "OnRecommandPackageClicked"},
    {"Btn_KeyCardSet", "OnKeyCardSetClicked"},
    {"Btn_Guild", "OnGuildClicked"},
    {"Btn_GooglePlay", "OnGooglePlayClicked"},
    {"Btn_Notice", "OnNoticeClicked"},
    {"Btn_CS", "OnCSIconClicked"},
    {"Btn_GameGuide", "OnGameGuideClicked"},
    {"Btn_CardBook", "OnCardBookClicked"},
    {"Btn_Collection", "OnCollectionClicked"},
    {"Btn_Questionnaire", "OnQuestionnaireClicked"},
    {"Btn_ContentStats", "OnContentStatsClicked"},
    {"Btn_DeckGuide", "OnDeckGuideClicked"},
    {"Btn_Membership", "OnMembershipClick"},
    {"Btn_EventShortcut", "OnEventShortcutClicked"},
    {"Content_WorldDungeon", "OnWorldDungeonClicked"},
    {"Content_EventDungeon", "OnEventDungeonClicked"},
    {"Content_Raid", "OnRaidClicked"},
    {"Content_Duel", "OnDuelClicked"},
    {"Content_Arena", "OnArenaClicked"},
    {"Content_SoulTower", "OnSoulTowerClicked"},
    {"Content_HallOfFame", "OnHallOfFameClicked"},
    {"Btn_UEventGroup", "OnUEventGroupClicked"},
    {"Btn_EventMenu", "OnEventMenuClicked"},
};

// The mark of each button that has one: the key of its condition (empty: the free-draw mark).
constexpr PageButton kMarks[] = {
    {"Btn_Gacha", ""},
    {"Btn_Friend", "main_friend"},
    {"Btn_Attendance", "main_attendance"},
    {"Btn_CardManagement", "main_card"},
    {"Btn_EquipmentManagement", "main_item"},
    {"Btn_CardPieceManagement", "main_cardpiece"},
    {"Btn_Achievement", "main_achievement"},
    {"Btn_Quest", "main_quest"},
    {"Btn_Mission", "main_mission"},
    {"Btn_Shop", "main_itemshop"},
    {"Btn_Event", "main_uevent"},
    {"Btn_Package", "main_packagegroup"},
    {"Btn_RecommandPackage", "main_recommendpackage"},
    {"Btn_KeyCardSet", "main_KeyCardSet"},
    {"Btn_Guild", "main_guild"},
    {"Btn_Notice", "main_notice"},
    {"Btn_CardBook", "main_cardbook"},
    {"Btn_Collection", "main_collection"},
    {"Btn_Questionnaire", "main_questionnaire"},
    {"Btn_UEventGroup", "main_uevent"},
    {"Btn_EventMenu", "main_eventgroup"},
};

// A red dot at a button's corner, shown while its key's condition holds.
template <class Alarm = UISimpleIconAlarm>
Alarm& Mark(const engine::TemplateNode& button, std::string_view name, std::string_view key,
            engine::Vector3 at, int depth) {
  engine::TemplateNode node = Child(button, std::string(name), at);
  Alarm& mark = node.Add<Alarm>();
  UISprite& dot = Widget<UISprite>(node, 24, 24, depth);
  dot.set_alpha(0.0f);
  mark.m_Icon = &dot;
  mark.m_AlarmTypeText = std::string(key);
  return mark;
}

// A button's own mark; the shop's speaks a shop's line in a frame beside it, and the card-piece
// button has a second one for its extraction list.
void ButtonMark(const engine::TemplateNode& node, std::string_view button, int depth) {
  for (const PageButton& entry : kMarks) {
    if (button != entry.name) continue;
    const std::string_view key = entry.method;
    if (key.empty()) {
      Mark<UIGatchaAlarm>(node, "Alarm", key, {90, 35, 0}, depth + 3);
      return;
    }
    UISimpleIconAlarm& mark = Mark(node, "Alarm", key, {90, 35, 0}, depth + 3);
    if (key == "main_itemshop") {
      engine::TemplateNode frame = Child(node, "TalkFrame", {0, 80, 0});
      mark.m_AdditionalFrame = &Widget<UISprite>(frame, 220, 50, depth + 3);
      mark.m_AdditionalFrame->set_alpha(0.0f);
      mark.m_AdditionalText = &Widget<UILabel>(Child(frame, "Text"), 200, 40, depth + 4);
    }
    if (key == "main_cardpiece")
      Mark(node, "ExtractionAlarm", "main_cardpiece_extraction", {-90, 35, 0}, depth + 3);
    return;
  }
}

// A fold arrow with its dot, bound to the page's handler.
void FoldArrow(const engine::TemplateNode& node, PAGE_Main& page, const char* handler,
               const char* key, engine::Ref<UISprite>& arrow,
               engine::Ref<UISimpleIconAlarm>& alarm) {
  arrow = &Widget<UISprite>(node, 80, 60, 5);
  Collider(*arrow);
  EventDelegate::Add(node.Add<UIButton>().onClick, EventDelegate(&page, handler));
  alarm = &Mark(node, "Alarm", key, {35, 25, 0}, 6);
}

// A content entrance: its name in a frame below it, its alarm dot and two unlock dots.
void ContentIcon(const engine::TemplateNode& node, UISprite& sprite, PAGE_Main& page) {
  UIMainContentsIconItem& item = node.Add<UIMainContentsIconItem>();
  item.m_IconSprite = &sprite;
  engine::TemplateNode frame = Child(node, "TextFrame", {0, -60, 0});
  item.m_TextFrame = &Widget<UISprite>(frame, 160, 30, 6);
  item.m_Text = &Widget<UILabel>(Child(frame, "Text"), 140, 26, 7);
  item.m_SimpleIcon = &Child(node, "Alarm", {90, 40, 0}).Add<UISimpleIconAlarm>();
  for (size_t i = 0; i < item.m_UnlockIcon.size(); ++i) {
    engine::TemplateNode dot =
        Child(node, "Unlock" + std::to_string(i), {-90, 40.0f - 30.0f * i, 0});
    item.m_UnlockIcon[i] = &dot.Add<UISimpleIconAlarm>();
  }
  page.mContentItemList.emplace_back(&item);
}

void BuildPageMain(engine::TemplateBuilder& b) {
  engine::TemplateNode root = b.Root("PAGE_Main").Layer(kUILayer);
  UIPanel& panel = root.Add<UIPanel>();
  PAGE_Main& page = root.Add<PAGE_Main>();
  page.m_Panel = &panel;
  page.m_Root = &Widget<UIWidget>(Child(root, "Root"), 1440, 960, 0);

  // The background drags sideways in its own scroll view, under everything else.
  engine::TemplateNode scroll = Child(root, "BackgroundScroll");
  scroll.Add<UIPanel>().set_depth(-1);
  UIScrollView& backgroundScroll = scroll.Add<UIScrollView>();
  backgroundScroll.movement = UIScrollView::Movement::Horizontal;
  page.m_BackgroundScroll = &backgroundScroll;
  // The art starts at the screen's left edge; the lobby effect sits on it (moved to its centre once
  // the image's screen-fit size is known) and drags with it.
  engine::TemplateNode background = Child(scroll, "Background", {-720, 0, 0});
  UITexture& art = Widget<UITexture>(background, 1440, 960, 1);
  art.set_pivot(UIWidget::Pivot::Left);
  Collider(art);
  background.Add<UIDragScrollView>().scrollView = &backgroundScroll;
  page.m_BackgroundImage = &background.Add<WQYarrow_ImageLoader>();
  page.m_EffectParent = &Child(background, "EffectParent", {720, 0, 0}).object();
  page.m_UIEffectPanel = &Child(root, "ShopEffectPanel").Add<UIPanel>();
  page.m_PackageRecommandNextRestTimeText =
      &Widget<UILabel>(Child(root, "PackageRestTime", {560, -300, 0}), 200, 30, 6);

  engine::TemplateNode icons = Child(root, "Icons");
  page.m_IconParent = &Widget<UIWidget>(icons, 1440, 960, 0);
  // The content icons' parent takes their place among the buttons (made with the first of them):
  // where the buttons overlap them, the touch goes as it went when they stood among the buttons.
  std::optional<engine::TemplateNode> lobbyItems;
  int index = 0;
  for (const PageButton& entry : kButtons) {
    const float x = -600.0f + 220.0f * static_cast<float>(index % 6);
    const float y = 300.0f - 110.0f * static_cast<float>(index / 6);
    const bool content = std::string_view(entry.name).starts_with("Content_");
    if (content && !lobbyItems) {
      lobbyItems = Child(icons, "LobbyItems");
      page.m_LobbyItemParent = &lobbyItems->object().transform();
    }
    engine::TemplateNode node = Child(content ? *lobbyItems : icons, entry.name, {x, y, 0});
    // The buttons of the sliding groups stay above the blocker behind an open group.
    const std::string_view name(entry.name);
    const bool opensGroup = name == "Btn_GooglePlay" || name == "Btn_Package" ||
                            name == "Btn_RecommandPackage" || name == "Btn_UEventGroup" ||
                            name == "Btn_EventMenu";
    UISprite& sprite = Widget<UISprite>(node, 200, 90, opensGroup ? 12 : 5);
    Collider(sprite);
    UIButton& button = node.Add<UIButton>();
    EventDelegate::Add(button.onClick, EventDelegate(&page, entry.method));
    if (std::string_view(entry.name).starts_with("Content_")) ContentIcon(node, sprite, page);
    ButtonMark(node, entry.name, sprite.depth());
    if (std::string_view(entry.name) == "Btn_Membership") {
      page.m_Membership = &sprite;
      page.m_MembershipButton = &button;
      page.m_MembershipButtonText = &Widget<UILabel>(Child(node, "Text", {0, -30, 0}), 180, 30, 6);
    }
    if (std::string_view(entry.name) == "Btn_Shop") {
      // The default icon, and the shop record's own icon over it (hidden until it names one).
      page.m_ShopBtn = &node.object();
      page.m_ShopDefaultIcon = &Widget<UISprite>(Child(node, "DefaultIcon"), 60, 60, 6);
      engine::TemplateNode custom = Child(node, "CustomIcon");
      Widget<UISprite>(custom, 60, 60, 6).set_alpha(0.0f);
      page.m_ShopCustomIcon = &custom.Add<UIIcon>();
    }
    if (std::string_view(entry.name) == "Btn_EventShortcut") {
      page.m_EventShortcutParent = &node.object();
      engine::TemplateNode icon = Child(node, "Icon", {-60, 0, 0});
      Widget<UISprite>(icon, 60, 60, 6);
      page.m_EventShortcutIcon = &icon.Add<UIIcon>();
      page.m_EventShortcutText = &Widget<UILabel>(Child(node, "Text", {30, 0, 0}), 130, 80, 6);
    }
    ++index;
  }

  // The blocker behind an open sliding group, and the groups: the Google Play menu with its two
  // entries, and the recommended packages, whose buttons the package screens fill.
  engine::TemplateNode block = Child(root, "SubViewBlock");
  page.m_SubViewBlock = &Widget<UIWidget>(block, 1440, 960, 10);
  Collider(*page.m_SubViewBlock);
  EventDelegate::Add(block.Add<UIButton>().onClick, EventDelegate(&page, "OnSubMenuBlockClicked"));
  block.object().SetActive(false);
  page.m_GooglePlay =
      &SlidingGroup<UIPageMainSlidingMenu>(Child(root, "GooglePlayMenu", {-100, 80, 0}));
  const struct {
    const char* name;
    const char* handler;
  } googlePlayEntries[] = {{"0.Achievement", "OnGooglePlayAchievementClicked"},
                           {"1.Leaderboard", "OnGooglePlayLeaderboardClicked"}};
  for (const auto& entry : googlePlayEntries) {
    engine::TemplateNode item =
        Child(engine::TemplateNode(page.m_GooglePlay->m_IconGrid->gameObject()), entry.name);
    Collider(Widget<UISprite>(item, 100, 80, 14));
    EventDelegate::Add(item.Add<UIButton>().onClick, EventDelegate(&page, entry.handler));
    item.object().SetActive(false);
    page.m_GooglePlay->m_Objects.emplace_back(&item.object());
  }
  engine::TemplateNode packages = Child(root, "PackageGroup", {-100, -30, 0});
  UIPageMainPackageGroup& packageGroup = SlidingGroup<UIPageMainPackageGroup>(packages);
  packageGroup.m_IconName = &Widget<UILabel>(Child(packages, "IconName", {0, -50, 0}), 120, 24, 14);
  engine::TemplateNode packagePage = Child(packages, "Btn_PackagePage", {-60, 0, 0});
  Collider(Widget<UISprite>(packagePage, 80, 80, 13));
  EventDelegate::Add(packagePage.Add<UIButton>().onClick,
                     EventDelegate(&packageGroup, "OnClickGoToRecommandPackagePage"));
  packageGroup.m_PackagePageButton = &packagePage.object();
  packagePage.object().SetActive(false);
  page.m_RecommandPackegeGroup = &packageGroup;
  // The event icon group and the event menu belong to the event screens; the page finds them by
  // name.
  HomeScreensPort::Get().BuildEventGroup(Child(root, "UEventGroup", {-100, -140, 0}));
  HomeScreensPort::Get().BuildEventMenu(Child(root, "EventMenu", {-100, -250, 0}));

  // The new-package ticker below the chat panel.
  engine::TemplateNode ticker = Child(root, "NewPackageNotice", {-420, -300, 0});
  UIPageMainNewPackageNotice& notice = ticker.Add<UIPageMainNewPackageNotice>();
  notice.m_RootPanel = &ticker.Add<UIPanel>();
  engine::TemplateNode tickerBack = Child(ticker, "BackGround");
  notice.m_Background = &Widget<UISprite>(tickerBack, 520, 50, 1);
  notice.m_Notice = &Widget<UILabel>(Child(tickerBack, "Text"), 500, 36, 2);
  page.m_NewPackageNotice = &notice;

  // The lock hints of the content icons: one entry per content, its hint above the icon.
  engine::TemplateNode unlock = Child(root, "Unlock");
  UIMainUnlock& hints = unlock.Add<UIMainUnlock>();
  engine::TemplateNode hint = Child(unlock, "Hint");
  Widget<UILabel>(hint, 200, 30, 8);
  hints.m_UnlockTemplate = &hint.Add<LocalizeText>();
  hint.Add<UIMainUnlockTemplate>().m_Text = hints.m_UnlockTemplate.get();
  for (eMainContentsType type :
       {eMainContentsType::WorldDungeon, eMainContentsType::EventDungeon, eMainContentsType::Raid,
        eMainContentsType::Duel, eMainContentsType::Arena, eMainContentsType::SoulTower}) {
    UIMainUnlock::UnlockInfo entry;
    entry.contentsType = type;
    entry.unlockName = UIMainContentsIconItem::NamesOf(type).content;
    entry.addPosition = {0, 60, 0};
    hints.m_UnlockList.push_back(std::move(entry));
  }
  page.m_Unlock = &hints;

  // The event list's arrow, beside the list.
  FoldArrow(Child(root, "Btn_UEventFolder", {0, -420, 0}), page, "OnUEventFolderableClicked",
            "main_folderbutton", page.m_UEventFolderableArrow, page.m_UEventFolderAlarm);

  // The card-book list and its arrow; the icons that fold with it are the list's own.
  page.m_Table_CardBook = &Child(root, "Table_CardBook", {-100, -370, 0}).Add<UITable>();
  FoldArrow(Child(root, "Btn_CardBookFolder", {-100, -440, 0}), page, "OnCardBookFolderableClicked",
            "card_folderbutton", page.m_CardBookFolderableArrow, page.mCardBookFolderAlarm);

  // The day missions' column: its first button is the template of the others.
  // Both lists run along the bottom edge, below the buttons and clear of the menu bar's.
  engine::TemplateNode left = Child(root, "Grid_DayMission", {-480, -380, 0});
  UIGrid& leftGrid = left.Add<UIGrid>();
  leftGrid.sorting = UIGrid::Sorting::Alphabetic;
  leftGrid.cellWidth = 110.0f;
  page.m_Grid_DayMission = &leftGrid;
  engine::TemplateNode mission = Child(left, "000");
  UISprite& missionSprite = Widget<UISprite>(mission, 100, 100, 7);
  Collider(missionSprite);
  UIMainCustomIconBtn& missionButton = mission.Add<UIMainCustomIconBtn>();
  missionButton.m_Icon = &mission.Add<UIIcon>();
  missionButton.m_button = &mission.Add<UIButton>();
  EventDelegate::Add(missionButton.m_button->onClick,
                     EventDelegate(&missionButton, "OnButtonClick"));
  missionButton.m_Label = &Widget<UILabel>(Child(mission, "Label", {0, -40, 0}), 100, 24, 8);
  missionButton.m_TalkBallonWidget =
      &Widget<UIWidget>(Child(mission, "TalkBallon", {60, 40, 0}), 120, 40, 8);
  // Its mark follows the day mission the button is set up with.
  missionButton.m_Alarm = &Mark(mission, "Alarm", "uevent_day_mission", {40, 40, 0}, 9);
  page.m_UEventDayMission = &missionButton;

  // The foldable event list: its buttons are copies of the hidden template, ordered by name.
  engine::TemplateNode table = Child(root, "Table_UEvent", {80, -370, 0});
  UITable& eventTable = table.Add<UITable>();
  eventTable.columns = 6;
  page.m_Table_UEvent = &eventTable;
  engine::TemplateNode group = Child(table, "GroupBtnDefault");
  Collider(Widget<UISprite>(group, 100, 100, 7));
  UIMainGroupButton& groupButton = group.Add<UIMainGroupButton>();
  groupButton.m_Folderable = &group.Add<UIMainPageFolderableIcon>();
  engine::TemplateNode groupIcon = Child(group, "Icon");
  Widget<UISprite>(groupIcon, 80, 80, 8);
  groupButton.m_Icon = &groupIcon.Add<UIIcon>();
  groupButton.m_Label = &Widget<UILabel>(Child(group, "Label", {0, -40, 0}), 100, 24, 9);
  groupButton.m_Alarm = &Widget<UISprite>(Child(group, "Alarm", {40, 40, 0}), 20, 20, 9);
  UIButton& groupClick = group.Add<UIButton>();
  EventDelegate::Add(groupClick.onClick, EventDelegate(&groupButton, "OnBtnClicked"));
  page.m_GroupBtnDefault = &groupButton;
}

}  // namespace

void RegisterPAGE_MainTemplate() {
  engine::TemplateRegistry::Register("Prefabs/PAGE/PAGE_Main", BuildPageMain);
}
