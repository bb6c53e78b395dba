/*
 * Runs the home page in a test scene and checks its button lists, icons, sliding groups and
 * new-package ticker. A test fills the player models directly, loads PAGE_Main or calls one of its
 * update methods, and then reads the widgets. Taps and keys go through the harness, while
 * ListsNetwork stands in for the server and either answers at once or holds the answer until the
 * test releases it. The models and the page's memory are shared by the whole process, so the
 * fixture sets what it depends on before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/ShellPlatformPort.h"
#include "base/TolvTime.h"
#include "engine/app/KeyCode.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/messages/CS_EventBannerShortcutData.h"
#include "net/messages/CS_ItemShopMainData.h"
#include "net/messages/CS_MembershipBuffData.h"
#include "net/messages/CS_MembershipBuffInfo.h"
#include "net/messages/CS_MembershipConfig.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerRewardEventNameData.h"
#include "net/messages/CS_PlayerUEventNameData.h"
#include "net/messages/CS_TimeBeginEnd.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDayMissionInfoDetail.h"
#include "net/messages/CS_UEventDayMissionInfoTime.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/_P_EventBannerShortcutContainer.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerMembershipData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerShopData.h"
#include "screens/home/HomeModels_test.h"
#include "screens/home/HomeRequests_test.h"
#include "screens/home/HomeScene_test.h"
#include "screens/home/PAGE_Main.h"
#include "screens/home/UIMainCustomIconBtn.h"
#include "screens/home/UIMainGroupButton.h"
#include "screens/home/UIMainPageFolderableIcon.h"
#include "screens/home/UIPageMainNewPackageNotice.h"
#include "screens/home/UIPageMainPackageGroup.h"
#include "ui/UIIcon.h"

namespace {

using home_testing::Contains;

// Far in the future: the page asks the server nothing, so the lists change only when a test asks.
void NoServerCheck() {
  PlayerData::Instance().NextCheckUpdateTime = KVL::DateTime::MaxValue();
}

// The membership configuration with the buffs, and the account's current membership.
void Membership(eMembershipType current, std::vector<CS_MembershipBuffInfo> buffs) {
  PlayerMembershipData& memberships = PlayerMembershipData::Instance();
  CS_MembershipConfig config;
  config.membership_buff_list = std::move(buffs);
  memberships.UpdateMembershipConfig(config);
  CS_MembershipPlayerData account;
  // The list exists even when there is no membership, so None means an account with an empty list
  // rather than an account without one.
  account.data_list.emplace();
  if (current != eMembershipType::None) {
    CS_MembershipData data;
    data.membership_group = eMembershipGroup::Membership;
    data.membership_type = current;
    // Thirty days ahead keeps the membership in force for the whole test.
    data.expire_time = TolvTime::REAL_TIME().AddDays(30);
    account.data_list->push_back(data);
  }
  memberships.set_mPlayerData(account);
}

// The shop's home-page record in force now; none for no record.
void ShopMain(const std::optional<CS_ItemShopMainData>& record) {
  std::optional<std::vector<CS_ItemShopMainData>> list;
  if (record) {
    CS_ItemShopMainData now = *record;
    // The window runs from yesterday to tomorrow whatever times the caller's record held, so the
    // record is in force when the page looks.
    now.begin_time = TolvTime::REAL_TIME().AddDays(-1);
    now.end_time = TolvTime::REAL_TIME().AddDays(1);
    list.emplace(1, now);
  }
  PlayerShopData::Instance().UpdateShopMainData(list, true);
}

// The card model's deck guides of the login.
void DeckGuides(bool any) {
  G2C_AccountLoginAck login;
  // One default-made guide is enough, since the page asks only whether the list is empty.
  if (any) login.card_deckguide_config_list.emplace_back();
  home_testing::AccountModels::Login<PlayerCardData>(login);
}

// The package model's shortcut-jump names.
void PackageNames(bool any) {
  // One default-made name or none: the tests that use this depend on whether there are shortcut
  // names, not on what they say.
  PlayerPackageData::Instance().UpdatePackageNameList(
      std::vector<CS_IAPPackageNameData>(any ? 1 : 0));
}

PlayerEventData& Events() {
  return PlayerEventData::Instance();
}
void SetDayMissions(const std::vector<CS_UEventDayMissionInfo>& missions) {
  Events().UpdateUEventDayMissionInfo(missions, true);
}
void SetUEvents(const std::vector<CS_PlayerUEventNameData>& events) {
  Events().UpdateUEventName(events);
}
// The event model's banner shortcuts: just this one.
void SetShortcut(const CS_EventBannerShortcutData& shortcut) {
  _P_EventBannerShortcutContainer container;
  container.event_banner_shortcut_list = std::vector{shortcut};
  Events().UpdateEventBannerShortcut(container);
}

// Each request is recorded, and the two answers that matter for timing are kept in members. A test
// can then check the page while it waits, change the models as the server's handler would, and
// call the stored answer itself.
class ListsNetwork : public home_testing::HomeRequests {
 public:
  int eventGets = 0;
  std::vector<int32_t> dayMissionGets;
  UEventDayMissionAnswer dayMissionAnswer;
  std::vector<C2G_UEventRewardTake> takes;
  UEventRewardTakeAnswer takeAnswer;

  // False reports the request as not sent, so no update check gets an answer in these tests.
  bool Send(const C2G_CheckUpdateData&, CheckUpdateAnswer) override { return false; }
  bool Send(const C2G_PlayerEventGet&, PlayerEventAnswer answer) override {
    ++eventGets;
    // The answer runs before Send returns, which is the tightest order the page has to cope with:
    // its lock and its fetch time must already be in place.
    answer(G2C_PlayerEventGetAck{});
    return true;
  }
  bool Send(const C2G_UEventDayMissionInfoDetailGet& request,
            UEventDayMissionAnswer answer) override {
    dayMissionGets.push_back(request.uevent_idn);
    // Kept instead of called, so the test can put the mission's plan into the model first.
    dayMissionAnswer = std::move(answer);
    return true;
  }
  bool Send(const C2G_UEventRewardTake& request, UEventRewardTakeAnswer answer) override {
    takes.push_back(request);
    // A new take replaces the stored answer, so a test answers one take before tapping for the
    // next.
    takeAnswer = std::move(answer);
    return true;
  }
};

// There is no time data, and a mission like this stays listed; a test that wants one to end adds a
// close time in the past.
CS_UEventDayMissionInfo Mission(int idn) {
  CS_UEventDayMissionInfo mission;
  mission.uevent_idn = idn;
  mission.icon_name = "day" + std::to_string(idn);
  return mission;
}

CS_PlayerRewardEventNameData RewardEvent(int idn) {
  CS_PlayerRewardEventNameData event;
  event.event_idn = idn;
  event.event_title = "reward " + std::to_string(idn);
  event.icon_id = std::to_string(idn);
  return event;
}

// The object index is ten times the idn, so a request that mixed up the two fields would be
// noticed: event 8 must be sent with object 80.
CS_PlayerUEventNameData UEvent(int idn, bool takeEnable) {
  CS_PlayerUEventNameData event;
  event.event_idn = idn;
  event.object_idx = idn * 10;
  event.event_title = "event " + std::to_string(idn);
  event.icon_id = std::to_string(idn);
  event.is_take_enable = takeEnable;
  return event;
}

// Holds the scene, the recorded requests and shortcuts to the page's lists. Page() asks for the
// current page at each use, so nothing here keeps a pointer to an earlier one.
class PAGE_MainIconListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto network = std::make_unique<ListsNetwork>();
    // The raw pointer is taken before ownership moves to Install; it serves the test until
    // TearDown resets the requests.
    network_ = network.get();
    home_testing::HomeRequests::Install(std::move(network));
    // The package page's records are asked for before that page opens.
    PlayerNetwork::Capture =
        [this, others = PlayerNetwork::Capture](const PlayerNetwork::Request& request) {
          // Other requests go on to the capture that was in place before, which the lambda copied
          // when it was created, ahead of the assignment.
          if (request.type != std::type_index(typeid(C2G_InAppPackagePageInfoListGet)))
            return others(request);
          // Reported as sent but never answered, so a tap that leads to the package page is
          // counted while PAGE_Main stays on screen.
          ++packagePageRequests_;
          return true;
        };
    ASSERT_TRUE(s_.Start());
    G2C_AccountLoginPostNotify post;
    // With every icon flag set, the deck-guide icon and the others depend on their remaining
    // conditions alone.
    post.main_ui_etc_flags = eMainUI_EtcIconFlag::_ALL_;
    home_testing::AccountModels::LoginPost(post);
    NoServerCheck();
    Membership(eMembershipType::None, {});
    PackageNames(true);
    // The player closed the recommended packages earlier in the run: the refresh leaves them shut
    // and the page's icons in reach.
    PAGE_Main::PAGEMainMemory().OpenShortCutRecommandPackage = false;
  }
  // Counts the recorded calls that open a reward popup, whatever follows the prefix.
  long RewardPopups() const {
    return std::count_if(s_.calls.begin(), s_.calls.end(), [](const std::string& call) {
      return call.starts_with("ui.RewardPopup:");
    });
  }
  void TearDown() override {
    home_testing::HomeRequests::Reset();
    // The page's memory outlives the fixture, so the value changed in SetUp is put back for
    // whatever runs next.
    PAGE_Main::PAGEMainMemory().OpenShortCutRecommandPackage = true;
  }

  PAGE_Main* Page() const { return PAGE_Main::Current(); }
  // The names of the buttons in use, in slot order.
  static std::vector<std::string> Names(const std::vector<engine::Ref<UIMainGroupButton>>& list,
                                        size_t count) {
    // Stops at the shorter of count and list, so a list with too few buttons fails the comparison
    // instead of reading past its end.
    std::vector<std::string> names;
    for (size_t i = 0; i < count && i < list.size(); ++i) names.push_back(list[i]->name());
    return names;
  }
  size_t FolderableCount() const { return Page()->UEventRightFolderableList().size(); }
  std::string Toast() const {
    Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
    // An empty string stands for no alarm on screen, which lets a failed search for a message
    // print something readable.
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }

  // The harness is declared before the scene because the scene is built on it; members are created
  // in this order and destroyed in reverse.
  engine::testing::Harness h_;
  home_testing::HomeScene s_{h_};
  int packagePageRequests_ = 0;
  // Not owned: the installed requests hold the object.
  ListsNetwork* network_ = nullptr;
};

// Day missions are padded to three digits and group buttons to at least two, so 5 becomes
// "05.groupbtn" while 101 stays as it is.
TEST(PAGE_MainButtonNamesTest, TheListsNameTheirButtonsSoThatTheirTablesOrderThem) {
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {PAGE_Main::DayMissionButtonName(0), "000"},
      {PAGE_Main::DayMissionButtonName(7), "007"},
      {PAGE_Main::DayMissionButtonName(12), "012"},
      {PAGE_Main::DayMissionButtonName(123), "123"},
      {UIMainGroupButton::ObjectName(5), "05.groupbtn"},
      {UIMainGroupButton::ObjectName(101), "101.groupbtn"},
      {UIMainGroupButton::ObjectName(PAGE_Main::ATTENDANCE_BEGIN_IDX), "200.groupbtn"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
}

// Starts with missions 11, 12 and 13 in slots 0 to 2, then ends the middle one. Slot 0 is left
// alone, slot 1 changes from 12 to 13, and slot 2 must be emptied and hidden.
TEST_F(PAGE_MainIconListsTest, DayMissionsFillTheColumnAndAnExpiredOneIsClearedAndHidden) {
  std::vector<CS_UEventDayMissionInfo> missions = {Mission(11), Mission(12), Mission(13)};
  SetDayMissions(missions);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  std::vector<std::string> names;
  for (int idn : {11, 12, 13}) {
    UIMainCustomIconBtn* button = Page()->GetCustomBtnFromIDN(idn);
    ASSERT_NE(button, nullptr) << idn;
    EXPECT_TRUE(button->gameObject().activeSelf());
    names.push_back(button->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"000", "001", "002"}));
  EXPECT_TRUE(Page()->m_Grid_DayMission->gameObject().activeSelf());
  EXPECT_EQ(Page()->GetCustomBtnFromIDN(60001), nullptr);

  // The pointer is taken while 13 is still in the last slot. After the refresh a search for 13
  // finds another button, so this is how the retired one stays in reach.
  UIMainCustomIconBtn* third = Page()->GetCustomBtnFromIDN(13);
  CS_UEventDayMissionInfoTime over;
  // A close time one minute back makes the mission expired at the next refresh, without any
  // waiting.
  over.close_time = TolvTime::REAL_TIME().AddMinutes(-1);
  missions[1].time_data = over;
  SetDayMissions(missions);
  Page()->UpdateMainUILeftWidget();
  ASSERT_EQ(Events().UEventDayMissionInfoList().size(), 2u)
      << "the expired mission leaves the model's list";
  EXPECT_EQ(Page()->GetCustomBtnFromIDN(13)->name(), "001") << "mission 13 moved up";
  EXPECT_EQ(third->IDN(), 0);
  EXPECT_FALSE(third->gameObject().activeSelf());

  SetDayMissions({});
  Page()->UpdateMainUILeftWidget();
  EXPECT_FALSE(Page()->m_Grid_DayMission->gameObject().activeSelf());
}

// The event model asks for the mission's plan and, with the answer, opens the event page on it.
TEST_F(PAGE_MainIconListsTest, TappingADayMissionOpensIt) {
  // A recording page takes the place of the real event page, so the test can read the parameters
  // it was opened with.
  shell_testing::RegisterRecordingPage("PAGE_UEvent");
  home_testing::ShellModelUi ui;
  SetDayMissions({Mission(60001)});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_NE(Page()->GetCustomBtnFromIDN(60001), nullptr);
  // A single mission sits on the template, whose name is "000".
  h_.Tap("**/PAGE_Main/Grid_DayMission/000");
  ASSERT_EQ(network_->dayMissionGets, std::vector<int32_t>{60001});
  // What the answer's handler leaves in the model before the listener runs.
  CS_UEventDayMissionInfoDetail plan;
  plan.uevent_idn = 60001;
  CS_UEventDetailData detail;
  detail.event_idn = 60001;
  Events().UpdateUEventDayMissionDetail(60001, plan, detail);
  G2C_UEventDayMissionInfoDetailGetAck ack;
  ack.uevent_idn = 60001;
  network_->dayMissionAnswer(ack);
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_UEvent"));
  const ValueArray& params = s_.shell.main->CurrentPage()->Params();
  ASSERT_EQ(params.size(), 4u);
  ASSERT_NE(params[0].As<int32_t>(), nullptr);
  EXPECT_EQ(*params[0].As<int32_t>(), 1) << "the day-event page";
  ASSERT_NE(params[1].As<CS_UEventDayMissionInfo>(), nullptr);
  EXPECT_EQ(params[1].As<CS_UEventDayMissionInfo>()->uevent_idn, 60001);
}

// The first refresh fills four slots, the general button and events 5 to 7. The second has no flag
// and one event, so event 9 must take over slot 0 with its name 200, and the other three buttons
// are kept but hidden.
TEST_F(PAGE_MainIconListsTest, RewardEventButtonsTakeTheirSlotsAndALaterRefreshReusesThem) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  PlayerData::Instance().CheckUpdateDataFlag = eCheckUpdateDataFlag::HasEventPlayerRewardTake;
  Events().UpdateEventNameList(std::vector{RewardEvent(5), RewardEvent(6), RewardEvent(7)});
  Page()->UpdateFolderableAttendenceIcon();
  // A reference to the page's own list, so after the second refresh it shows the same buttons and
  // any new ones.
  const auto& buttons = Page()->AttendanceButtons();
  EXPECT_EQ(Names(buttons, 4), (std::vector<std::string>{"200.groupbtn", "201.groupbtn",
                                                         "202.groupbtn", "203.groupbtn"}));
  EXPECT_EQ(buttons[0]->IDN(), -1) << "the general reward button comes first";
  EXPECT_EQ(buttons[3]->IDN(), 7);
  EXPECT_EQ(FolderableCount(), 4u);

  PlayerData::Instance().CheckUpdateDataFlag = eCheckUpdateDataFlag{};
  Events().UpdateEventNameList(std::vector{RewardEvent(9)});
  Page()->UpdateFolderableAttendenceIcon();
  ASSERT_EQ(buttons.size(), 4u) << "no new buttons";
  EXPECT_EQ(buttons[0]->name(), "200.groupbtn");
  EXPECT_EQ(buttons[0]->IDN(), 9);
  for (size_t slot = 1; slot < 4; ++slot) {
    EXPECT_FALSE(buttons[slot]->gameObject().activeSelf()) << slot;
    // Being marked unwanted matters as much as being hidden, because unfolding the list shows
    // whatever is still wanted.
    EXPECT_FALSE(buttons[slot]->m_Folderable->DefaultSetActive()) << slot;
  }
  EXPECT_EQ(FolderableCount(), 1u);
}

TEST_F(PAGE_MainIconListsTest, UserEventButtonsAreNamedInReverseAndAllEmptiedWhenTheListIs) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  // Four events with a reward on the second alone: the names run from 104 down to 101, and just
  // the button in slot 1 may light its dot.
  SetUEvents({UEvent(1, false), UEvent(2, true), UEvent(3, false), UEvent(4, false)});
  Page()->UpdateFolderableUEventIcon();
  const auto& buttons = Page()->UEventButtons();
  EXPECT_EQ(Names(buttons, 4), (std::vector<std::string>{"104.groupbtn", "103.groupbtn",
                                                         "102.groupbtn", "101.groupbtn"}));
  EXPECT_FLOAT_EQ(buttons[1]->m_Alarm->alpha(), 1.0f) << "a reward to take lights the dot";
  EXPECT_FLOAT_EQ(buttons[0]->m_Alarm->alpha(), 0.0f);
  EXPECT_EQ(FolderableCount(), 4u);
  EXPECT_FALSE(buttons[0]->gameObject().activeSelf()) << "the list starts folded";

  SetUEvents({});
  Page()->UpdateFolderableUEventIcon();
  ASSERT_EQ(buttons.size(), 4u);
  for (const auto& button : buttons) EXPECT_FALSE(button->gameObject().activeSelf());
  EXPECT_EQ(FolderableCount(), 0u);
}

// Goes through the real taps: unfold the list, take, be refused, then take again with success.
TEST_F(PAGE_MainIconListsTest, ATakeThroughTheUnfoldedListReportsAFailureAndKeepsTheButtons) {
  SetUEvents({UEvent(8, true)});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  Page()->UpdateFolderableUEventIcon();
  // The list starts folded and its buttons are inactive, so the arrow has to be tapped before the
  // button can be.
  h_.Tap("**/PAGE_Main/Btn_UEventFolder");
  ASSERT_TRUE(Page()->UEventButtons()[0]->gameObject().activeSelf()) << "unfolded";
  // With one event the name is the start index plus 1, hence 101.
  h_.Tap("**/PAGE_Main/Table_UEvent/101.groupbtn");
  ASSERT_EQ(network_->takes.size(), 1u);
  EXPECT_EQ(network_->takes[0].event_idn, 8);
  EXPECT_EQ(network_->takes[0].object_idx, 80);
  EXPECT_FALSE(network_->takes[0].is_dcpass_reward);

  G2C_UEventRewardTakeAck refused;
  refused.result = eUEventResult::Expired;
  network_->takeAnswer(refused);
  h_.Frames(2);
  EXPECT_NE(Toast().find("PAGE_UEvent_TakeFail_Expired"), std::string::npos) << Toast();
  EXPECT_EQ(RewardPopups(), 0);
  EXPECT_EQ(Page()->UEventButtons()[0]->IDN(), 8);

  // The second tap also shows that the refusal released the input lock; otherwise no second
  // request would arrive.
  h_.Tap("**/PAGE_Main/Table_UEvent/101.groupbtn");
  ASSERT_EQ(network_->takes.size(), 2u);
  // The model changes before the answer is delivered, because the page rebuilds its buttons from
  // the model and not from the answer.
  SetUEvents({UEvent(8, false)});
  G2C_UEventRewardTakeAck taken;
  // One default-made reward is enough to bring up the popup.
  taken.real_reward_list.emplace(1);
  network_->takeAnswer(taken);
  h_.Frames(2);
  EXPECT_EQ(RewardPopups(), 1);
  EXPECT_FLOAT_EQ(Page()->UEventButtons()[0]->m_Alarm->alpha(), 0.0f) << "refreshed after the take";
}

// The network answers the fetch at once, so the first click already ends with the popup open.
// Closing it and clicking again must open a second popup while the fetch count stays at 1.
TEST_F(PAGE_MainIconListsTest, ASecondRewardEventClickWithinADayOpensThePopupWithoutAsking) {
  CS_PlayerEventData weekly;
  weekly.event_idn = 5;
  weekly.event_type = ePlayerEventType::WeeklyRewardTake;
  // The weekly type is what leads to the attendance popup; the model must hold the event, since an
  // unknown idn opens nothing.
  Events().UpdatePlayerEventData(false, std::vector{weekly});
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  Page()->OnAttendanceRewardClickCallback(5);
  EXPECT_EQ(network_->eventGets, 1);
  ASSERT_EQ(home_testing::Count(s_.calls, "screens.WeekAttendance"), 1);
  s_.screens->Close("WeekAttendance", 0);
  Page()->OnAttendanceRewardClickCallback(5);
  EXPECT_EQ(network_->eventGets, 1) << "the data of the first click is used";
  EXPECT_EQ(home_testing::Count(s_.calls, "screens.WeekAttendance"), 2);
}

TEST_F(PAGE_MainIconListsTest, TheMembershipButtonFollowsTheCurrentMembership) {
  // The plain icon appears with more than one buff of which one spans two grades. The third case
  // has the two grades but a single buff, and the fourth has two buffs of one grade each; both
  // fall back to silver.
  CS_MembershipBuffInfo twoGrades;
  twoGrades.membership_data_list.emplace(2);
  CS_MembershipBuffInfo oneGrade;
  oneGrade.membership_data_list.emplace(1);
  struct Case {
    const char* name;
    eMembershipType current;
    std::vector<CS_MembershipBuffInfo> buffs;
    const char* sprite;
    const char* caption;
  };
  const Case cases[] = {
      {"a current grade",
       eMembershipType::Gold,
       {},
       "icon_membership_gold",
       "COMMON_Membership_Gold"},
      {"none, buffs over grades",
       eMembershipType::None,
       {oneGrade, twoGrades},
       "icon_membership",
       "Main_Membership"},
      {"none, one buff",
       eMembershipType::None,
       {twoGrades},
       "icon_membership_silver",
       "Main_Membership"},
      {"none, one grade each",
       eMembershipType::None,
       {oneGrade, oneGrade},
       "icon_membership_silver",
       "Main_Membership"},
  };
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Membership(c.current, c.buffs);
    Page()->UpdateMembershipIcon();
    EXPECT_EQ(Page()->m_Membership->spriteName(), c.sprite);
    EXPECT_NE(Page()->m_MembershipButtonText->text().find(c.caption), std::string::npos)
        << Page()->m_MembershipButtonText->text();
  }
}

// Covers the shortcut's three states: absent and hidden, shown with its title alone, and shown
// with a countdown under the title until the time runs out.
TEST_F(PAGE_MainIconListsTest, TheEventShortcutCountsDownAndIsRebuiltWhenItsTimeIsUp) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  EXPECT_FALSE(Page()->m_EventShortcutParent->activeSelf()) << "no shortcut";

  CS_EventBannerShortcutData shortcut;
  shortcut.main_icon_name = "summer";
  shortcut.icon_title = "Summer";
  SetShortcut(shortcut);
  Page()->CheckEventShortcutIcon();
  EXPECT_TRUE(Page()->m_EventShortcutParent->activeSelf());
  EXPECT_EQ(Page()->m_EventShortcutText->text(), "Summer") << "no countdown asked for";

  shortcut.flags = eEventBannerShortcutFlag::ShowRemainTime;
  CS_TimeBeginEnd time;
  // Two seconds leave time to see the countdown text and still let the test reach the end of it.
  time.end_time = TolvTime::REAL_TIME().AddSeconds(2);
  shortcut.progress_time = time;
  SetShortcut(shortcut);
  Page()->CheckEventShortcutIcon();
  // A prefix check: the title and a line break are fixed, while the remaining time after them
  // depends on the clock.
  EXPECT_EQ(Page()->m_EventShortcutText->text().rfind("Summer\n", 0), 0u)
      << Page()->m_EventShortcutText->text();
  // The event model drops the shortcut once its time is up.
  ASSERT_TRUE(h_.RunUntil([&] { return !Page()->m_EventShortcutParent->activeSelf(); }, 600,
                          "the ended shortcut was rebuilt and, gone, hidden"));
}

// Calls the port that message handlers use, not the page, to show that the request arrives at the
// page on screen.
TEST_F(PAGE_MainIconListsTest, TheDispatchsShortcutCheckReachesTheHomePageOnScreen) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  ASSERT_FALSE(Page()->m_EventShortcutParent->activeSelf());
  CS_EventBannerShortcutData shortcut;
  shortcut.main_icon_name = "winter";
  shortcut.icon_title = "Winter";
  SetShortcut(shortcut);
  // What a purchase answer's handler asks of the shell.
  NetworkShellPort::Get().CheckEventShortcutIcon();
  EXPECT_TRUE(Page()->m_EventShortcutParent->activeSelf());
  EXPECT_EQ(Page()->m_EventShortcutText->text(), "Winter");
}

// The server's flag is set for every case by the fixture, so the cases vary the other two
// conditions. In the first one the wanted mission is second in the list, which shows that it need
// not be in slot 0.
TEST_F(PAGE_MainIconListsTest, TheDeckGuideIconNeedsTheTutorialsDayMissionAndAGuide) {
  struct Case {
    const char* name;
    std::vector<int> missions;
    bool guides;
    bool shown;
  };
  const Case cases[] = {
      {"the mission and guides", {60002, PAGE_Main::kDeckGuideDayMission}, true, true},
      {"guides without the mission", {60002}, true, false},
      {"the mission without guides", {PAGE_Main::kDeckGuideDayMission}, false, false},
      {"nothing", {}, false, false},
  };
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<CS_UEventDayMissionInfo> missions;
    for (int idn : c.missions) missions.push_back(Mission(idn));
    SetDayMissions(missions);
    // Missions and guides must both be in the models before the update, as the icon is decided
    // during that call.
    DeckGuides(c.guides);
    Page()->UpdateMainUILeftWidget();
    auto* icon = h_.Find<UIButton>("**/PAGE_Main/Icons/Btn_DeckGuide");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->gameObject().activeSelf(), c.shown);
  }
}

// Walks through four states in a row: no record, a record with its own icon and effect, the same
// record without its effect, and no record again. Each step builds on the one before, so their
// order matters.
TEST_F(PAGE_MainIconListsTest,
       TheShopButtonFollowsTheShopRecordsIconAndEffectAndFallsBackToTheDefaults) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = Page();
  EXPECT_TRUE(Contains(s_.calls, "effect.Play:UI_ShineGacha")) << "the default effect at begin";
  EXPECT_FLOAT_EQ(page->m_ShopDefaultIcon->alpha(), 1.0f);

  CS_ItemShopMainData record;
  record.main_icon_name = "shop_sale";
  record.main_effect_name = "FX_Sale";
  ShopMain(record);
  // Cleared before each check, so that an effect call from an earlier step cannot satisfy a later
  // expectation.
  s_.calls.clear();
  page->CheckShopIconAndEffect(false);
  h_.Frames(30);
  EXPECT_EQ(page->ShopIconName(), "shop_sale");
  EXPECT_FLOAT_EQ(page->m_ShopDefaultIcon->alpha(), 0.0f);
  EXPECT_TRUE(Contains(s_.calls, "effect.Halt:UI_ShineGacha"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Play:FX_Sale"));

  // The same record again changes nothing.
  s_.calls.clear();
  page->CheckShopIconAndEffect(false);
  // An empty call list shows that an unchanged effect is neither stopped nor started again, which
  // would make it restart at each check.
  EXPECT_TRUE(s_.calls.empty());

  // A record that drops its effect brings the default one back.
  record.main_effect_name.clear();
  ShopMain(record);
  s_.calls.clear();
  page->CheckShopIconAndEffect(false);
  EXPECT_EQ(page->ShopEffectName(), "");
  EXPECT_TRUE(Contains(s_.calls, "effect.Destroy:FX_Sale"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Play:UI_ShineGacha"));

  // With no list at all, the name goes back to empty and the default icon returns.
  ShopMain(std::nullopt);
  page->CheckShopIconAndEffect(false);
  h_.Frames(30);
  EXPECT_EQ(page->ShopIconName(), "");
  EXPECT_FLOAT_EQ(page->m_ShopDefaultIcon->alpha(), 1.0f);
}

// Each step starts from the state the previous one left. At most one group is open, and the
// blocker must be active exactly while one is.
TEST_F(PAGE_MainIconListsTest,
       TheSlidingGroupsOpenFromTheirButtonsOneAtATimeAndTheBackKeyClosesThem) {
  shell_testing::RegisterRecordingPage("PAGE_CardBook");
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = Page();
  ASSERT_TRUE(page->m_GooglePlay->gameObject().activeSelf()) << "offered on this build";
  struct Step {
    const char* action;  // a button under Icons, or "key"
    bool googlePlay;
    bool package;
  };
  const Step steps[] = {
      {"Btn_GooglePlay", true, false},
      {"Btn_Package", false, true},  // the other group closes first
      {"key", false, false},
      {"Btn_GooglePlay", true, false},
      {"Btn_GooglePlay", false, false},
      {"Btn_RecommandPackage", false, false},  // without the shortcut jumps: the package page
      {"Btn_GooglePlay", true, false},
      {"key", false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    if (std::string_view(step.action) == "key") {
      h_.Key(engine::KeyCode::Escape);
    } else {
      h_.Tap(std::string("**/PAGE_Main/Icons/") + step.action);
    }
    // Gives a sliding group time to finish opening or closing before its state is read.
    h_.Frames(20);
    EXPECT_EQ(page->m_GooglePlay->IsShow(), step.googlePlay);
    EXPECT_EQ(page->m_RecommandPackegeGroup->IsShow(), step.package);
    EXPECT_EQ(page->m_SubViewBlock->gameObject().activeSelf(), step.googlePlay || step.package);
    EXPECT_EQ(s_.CurrentPage(), "PAGE_Main");
  }
  // One request from the whole table: the recommended-package step is the one that leads to the
  // package page.
  EXPECT_EQ(packagePageRequests_, 1);
  EXPECT_FALSE(PAGE_Main::PAGEMainMemory().OpenShortCutRecommandPackage) << "it was closed last";

  // While a group is open the page's other buttons are behind the blocker.
  h_.Tap("**/PAGE_Main/Icons/Btn_GooglePlay");
  h_.Frames(20);
  engine::Vector2 behind;
  std::string why;
  // The button's position is remembered as a bare screen point, so the same touch can be made with
  // the blocker over it and again without.
  ASSERT_TRUE(h_.ScreenPointOf("**/PAGE_Main/Icons/Btn_CardBook", behind, &why)) << why;
  h_.TapAt(behind);
  h_.Frames(60);
  EXPECT_EQ(s_.CurrentPage(), "PAGE_Main");
  // The touch on the blocker closes the open group, and with it the blocker.
  EXPECT_FALSE(page->m_GooglePlay->IsShow());
  EXPECT_FALSE(page->m_SubViewBlock->gameObject().activeSelf());

  // Without a shortcut list the package button goes to the package page instead of the group.
  h_.Tap("**/PAGE_Main/Icons/Btn_GooglePlay");
  // The names disappear while the Google Play group is open, so the next tap has to close that
  // group and go to the package page.
  PackageNames(false);
  h_.Tap("**/PAGE_Main/Icons/Btn_Package");
  h_.Frames(20);
  EXPECT_FALSE(page->m_RecommandPackegeGroup->IsShow());
  // The second request: one came from the steps above and one from this tap.
  EXPECT_EQ(packagePageRequests_, 2);
  // With both groups closed the same touch reaches the button.
  ASSERT_FALSE(page->m_SubViewBlock->gameObject().activeSelf());
  h_.TapAt(behind);
  EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_CardBook"));
}

// The Play Games service as the shell's port reaches it: signed in or not, and each call.
class RecordingPlayGames : public ShellPlatformPort {
 public:
  // Keeps a reference to the test's list, which must outlive the installed port.
  explicit RecordingPlayGames(std::vector<std::string>& calls) : calls_(calls) {}
  bool signedIn = false;
  bool GooglePlaySignedIn() override { return signedIn; }
  void ShowGooglePlayAchievements() override { calls_.emplace_back("achievements"); }
  void ShowGooglePlayLeaderboards() override { calls_.emplace_back("leaderboards"); }
  void GooglePlaySilentConnect() override { calls_.emplace_back("silent connect"); }

 private:
  std::vector<std::string>& calls_;
};

// Each entry of the open Google Play menu shows its Play Games screen while the service is signed
// in; otherwise it asks the device services to sign in silently.
TEST_F(PAGE_MainIconListsTest, TheGooglePlayMenusEntriesShowThePlayGamesScreensOrSignInSilently) {
  std::vector<std::string> calls;
  auto port = std::make_unique<RecordingPlayGames>(calls);
  // Taken before the port is moved into Install, so the test can switch the sign-in state later;
  // it is valid until Reset.
  RecordingPlayGames& games = *port;
  ShellPlatformPort::Install(std::move(port));
  // Declared after the list of calls and so destroyed before it: the port goes first, also when an
  // ASSERT leaves the test early.
  struct Uninstall {
    ~Uninstall() { ShellPlatformPort::Reset(); }
  } uninstall;
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  h_.Tap("**/PAGE_Main/Icons/Btn_GooglePlay");
  h_.Frames(20);
  ASSERT_TRUE(Page()->m_GooglePlay->IsShow());
  const struct {
    const char* entry;
    bool signedIn;
    const char* call;
  } steps[] = {
      {"0.Achievement", false, "silent connect"},
      {"1.Leaderboard", false, "silent connect"},
      {"0.Achievement", true, "achievements"},
      {"1.Leaderboard", true, "leaderboards"},
  };
  // The menu is opened once and stays open through the steps, so each entry is tapped first signed
  // out and then signed in.
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.entry) + (step.signedIn ? " signed in" : ""));
    games.signedIn = step.signedIn;
    calls.clear();
    h_.Tap(std::string("**/PAGE_Main/GooglePlayMenu/**/") + step.entry);
    h_.Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{step.call});
  }
}

// With the login's short-cut jumps the groups stay open beside each other, the recommended-package
// button toggles its group instead of going to the package page, and nothing blocks the page.
TEST_F(PAGE_MainIconListsTest, WithTheShortCutJumpsTheGroupsStayOpenTogetherAndBlockNothing) {
  // Replaces the login the fixture sent, so the icon flags have to be given again next to the
  // option.
  G2C_AccountLoginPostNotify post;
  post.main_ui_etc_flags = eMainUI_EtcIconFlag::_ALL_;
  post.game_option_flags = eGameOptionFlag::UseMainUIShortCutJump;
  home_testing::AccountModels::LoginPost(post);
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = Page();
  struct Step {
    const char* button;
    bool googlePlay;
    bool package;
  };
  // The second step tells this mode from the default one: opening the package group leaves Google
  // Play open. The next two close and reopen the package group with the same button.
  const Step steps[] = {
      {"Btn_GooglePlay", true, false},
      {"Btn_Package", true, true},  // the other group stays open
      {"Btn_RecommandPackage", true, false},
      {"Btn_RecommandPackage", true, true},
      {"Btn_GooglePlay", false, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    h_.Tap(std::string("**/PAGE_Main/Icons/") + step.button);
    h_.Frames(20);
    EXPECT_EQ(page->m_GooglePlay->IsShow(), step.googlePlay);
    EXPECT_EQ(page->m_RecommandPackegeGroup->IsShow(), step.package);
    EXPECT_FALSE(page->m_SubViewBlock->gameObject().activeSelf());
  }
  EXPECT_EQ(packagePageRequests_, 0) << "no button went to the package page";
}

// The icons fade out with the drag and back in afterwards, and the shop's effect stops and starts
// with them. The second case starts from the state the first one restored.
TEST_F(PAGE_MainIconListsTest, DraggingTheBackgroundHidesTheIconsAndTheShopEffectUntilItStops) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = Page();
  struct Case {
    const char* name;
    bool resume;  // the stop comes as a return from a pause
  };
  for (const Case c : {Case{"stopped", false}, Case{"cut short by a pause", true}}) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    page->m_BackgroundScroll->onDragStarted();
    h_.Frames(30);
    EXPECT_TRUE(page->IsUIHideByBackgroundDrag());
    EXPECT_FLOAT_EQ(page->m_IconParent->alpha(), 0.0f);
    EXPECT_TRUE(Contains(s_.calls, "effect.Halt:UI_ShineGacha"));
    if (c.resume) {
      // Coming back from a pause has to end the drag by itself, since the scroll's stop callback
      // is not called in this case.
      page->OnApplicationPause(false);
    } else {
      page->m_BackgroundScroll->onStoppedMoving();
    }
    h_.Frames(30);
    EXPECT_FALSE(page->IsUIHideByBackgroundDrag());
    EXPECT_FLOAT_EQ(page->m_IconParent->alpha(), 1.0f);
    EXPECT_TRUE(Contains(s_.calls, "effect.Play:UI_ShineGacha"));
  }
}

// Two icons go into the fold list, one wanted and one not. Folding starts on, so the first tap
// unfolds, the second folds and the third unfolds again.
TEST_F(PAGE_MainIconListsTest, TheCardBookArrowShowsOnlyTheWantedIconsWhileUnfolded) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  PAGE_Main* page = Page();
  ASSERT_TRUE(page->IsCardBookIconListFolded());
  std::vector<UIMainPageFolderableIcon*> icons;
  for (bool wanted : {true, false}) {
    engine::GameObject& object = engine::GameObject::Create(wanted ? "Wanted" : "NotWanted",
                                                            &page->m_Table_CardBook->transform());
    auto& icon = object.AddComponent<UIMainPageFolderableIcon>();
    // The first argument records whether the icon is wanted, and the second whether it shows now;
    // both start hidden because the list is folded.
    icon.Setup(wanted, false);
    page->CardBookRightFolderableList.emplace_back(&icon);
    icons.push_back(&icon);
  }
  struct Step {
    bool folded, wantedShown;
  };
  for (const Step step : {Step{false, true}, Step{true, false}, Step{false, true}}) {
    h_.Tap("**/PAGE_Main/Btn_CardBookFolder");
    EXPECT_EQ(page->IsCardBookIconListFolded(), step.folded);
    EXPECT_EQ(icons[0]->gameObject().activeSelf(), step.wantedShown);
    EXPECT_FALSE(icons[1]->gameObject().activeSelf()) << "an icon not wanted stays hidden";
  }
}

}  // namespace

namespace {

// A notice that may be shown until the given time; a time in the past makes one that has already
// ended.
CS_NewPackageNoticeData Notice(std::string text, KVL::DateTime end) {
  CS_NewPackageNoticeData notice;
  notice.notice = std::move(text);
  notice.end_notice_time = end;
  return notice;
}

// Name and icon id both derive from the idn, so 7 gives "Package 7" and an expected icon
// "icon_package_7".
CS_IAPPackageNameData PackageName(int32_t idn) {
  CS_IAPPackageNameData name;
  name.package_idn = idn;
  name.package_name = "Package " + std::to_string(idn);
  name.icon_id = std::to_string(idn);
  return name;
}

}  // namespace

// The new-package ticker: ended notices and repeated texts are left out, each notice fades in, is
// held and fades out, and no notice starts once the running time is used up.
TEST_F(PAGE_MainIconListsTest, TheNewPackageTickerBlinksEachNoticeUntilItsTimeIsUsedUp) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  ASSERT_NE(Page()->m_NewPackageNotice, nullptr);
  UIPageMainNewPackageNotice& ticker = *Page()->m_NewPackageNotice;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  CS_NewPackageNotice record;
  // A hold of 1 s plus two fades of 1/3 s makes a cycle of about 1.7 s. Within 3 s a second notice
  // still starts, at about 1.7 s, but a third would begin at about 3.4 s and does not.
  record.show_wating_sec = 1;
  record.max_show_sec = 3;
  record.notice_list = std::vector<CS_NewPackageNoticeData>{
      Notice("Ended", now.AddSeconds(-1)), Notice("Sale", now.AddDays(1)),
      Notice("", now.AddDays(1)), Notice("Sale", now.AddDays(2))};
  ticker.Setup(&record);
  ASSERT_TRUE(ticker.Notices());
  EXPECT_EQ(ticker.Notices()->size(), 2u) << "the ended one and the repeated text are left out";
  ticker.NextRunNotice();
  EXPECT_EQ(ticker.m_Notice->text(), "Sale");
  EXPECT_EQ(ticker.m_Background->alpha(), 0.0f);
  // Fades in over 1/3 s (3 per second), is held 1 s, fades out over 1/3 s: the next one starts.
  for (int i = 0; i < 17; ++i) ticker.Step(0.02f);
  EXPECT_EQ(ticker.m_Background->alpha(), 1.0f);
  for (int i = 0; i < 50; ++i) ticker.Step(0.02f);
  // 18 steps are 0.36 s, enough to finish the fade out and let the next notice begin.
  for (int i = 0; i < 18; ++i) ticker.Step(0.02f);
  EXPECT_EQ(ticker.CurrentRunIndex(), 1);
  EXPECT_EQ(ticker.m_Notice->text(), "Main_NoticeNewPackage")
      << "an empty text shows the common one";
  // Two more seconds bring the run to about 3.7 s, past both the second notice's end and the
  // limit.
  for (int i = 0; i < 100; ++i) ticker.Step(0.02f);
  EXPECT_FALSE(ticker.IsRunning()) << "3 s of running used up";
  EXPECT_EQ(ticker.m_Background->alpha(), 0.0f);

  // The same notices with a limit of 0: the list is not empty, so the limit alone keeps the ticker
  // still.
  record.max_show_sec = 0;
  ticker.Setup(&record);
  ticker.NextRunNotice();
  EXPECT_FALSE(ticker.IsRunning()) << "no running time shows nothing";
}

// Stops a notice while it is still rising, before the hold, and checks that it turns round at the
// next step.
TEST_F(PAGE_MainIconListsTest, StopNoticeFadesTheShownNoticeOutAtOnce) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  ASSERT_NE(Page()->m_NewPackageNotice, nullptr);
  UIPageMainNewPackageNotice& ticker = *Page()->m_NewPackageNotice;
  CS_NewPackageNotice record;
  record.show_wating_sec = 2;
  record.max_show_sec = 100;
  record.notice_list =
      std::vector<CS_NewPackageNoticeData>{Notice("Sale", TolvTime::REAL_TIME().AddDays(1))};
  ticker.Setup(&record);
  ticker.NextRunNotice();
  // Ten steps are 0.2 s, and at 3 per second the alpha stands near 0.6, below full.
  for (int i = 0; i < 10; ++i) ticker.Step(0.02f);
  const float risen = ticker.m_Background->alpha();
  ticker.StopNotice();
  ticker.Step(0.02f);
  EXPECT_LT(ticker.m_Background->alpha(), risen) << "closing, not held";
  // From about 0.6 the fade needs some ten steps, so twenty are enough for it to end and the
  // notice to start over. With one notice the index comes back to 0, and the limit of 100 s is far
  // off.
  for (int i = 0; i < 20; ++i) ticker.Step(0.02f);
  EXPECT_TRUE(ticker.IsRunning()) << "the same notice comes again while time remains";
  EXPECT_EQ(ticker.CurrentRunIndex(), 0);
}

// The package group: one icon per shortcut name, numbered from the count down; a refill with
// fewer empties the rest; no names close an open group; an icon asks for its package's popup.
TEST_F(PAGE_MainIconListsTest, ThePackageGroupFollowsTheShortcutNames) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  h_.Frames(5);
  ASSERT_NE(Page()->m_NewPackageNotice, nullptr);
  auto& group = *Page()->m_RecommandPackegeGroup;
  // Three names give the buttons 3, 2 and 1 in slot order, the same countdown the user events use.
  PlayerPackageData::Instance().UpdatePackageNameList(
      std::vector<CS_IAPPackageNameData>{PackageName(7), PackageName(8), PackageName(9)});
  group.UpdateButtons();
  ASSERT_GE(group.Buttons().size(), 3u);
  EXPECT_EQ(
      Names(group.Buttons(), 3),
      (std::vector<std::string>{UIMainGroupButton::ObjectName(3), UIMainGroupButton::ObjectName(2),
                                UIMainGroupButton::ObjectName(1)}));
  EXPECT_EQ(group.Buttons()[0]->IDN(), 7);
  EXPECT_EQ(group.Buttons()[0]->m_Label->text(), "Package 7");
  EXPECT_EQ(group.Buttons()[2]->m_Icon->IconName(), "icon_package_9");
  // Opening, the buttons glide out from the start of the row; a refresh of the open group puts
  // them in their cells at once.
  const auto places = [&group] {
    // Reads the horizontal places of the first three buttons, so two moments can be compared as
    // whole lists.
    std::vector<float> x;
    for (size_t i = 0; i < 3; ++i) x.push_back(group.Buttons()[i]->transform().localPosition().x);
    return x;
  };
  ASSERT_TRUE(group.Open());
  // Read before any frame has run, while the buttons are still at the start of their glide.
  const std::vector<float> start = places();
  h_.Frames(30);
  const std::vector<float> cells = places();
  EXPECT_NE(start, cells) << "they set out from the start of the row";
  EXPECT_NE(cells[0], cells[2]);
  // Compared without running a frame, so a refresh that began a new glide would show up here.
  group.UpdateButtons();
  EXPECT_EQ(places(), cells) << "a refresh does not glide";
  auto* opened = dynamic_cast<UIPageMainPackageGroup*>(&group);
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(opened->m_IconName->applyGradient()) << "open: gray, no gradient";
  PlayerPackageData::Instance().UpdatePackageNameList(
      std::vector<CS_IAPPackageNameData>{PackageName(8)});
  // One name is left, so the first button is reused and the other two are hidden but stay in the
  // list, where they can still be checked.
  group.UpdateButtons();
  EXPECT_TRUE(group.Buttons()[0]->gameObject().activeSelf());
  EXPECT_FALSE(group.Buttons()[1]->gameObject().activeSelf());
  EXPECT_FALSE(group.Buttons()[2]->gameObject().activeSelf());

  auto* packages = dynamic_cast<UIPageMainPackageGroup*>(&group);
  ASSERT_NE(packages, nullptr);
  // 99 is in no list and is tried first, so the count of 1 after the click on 8 belongs to that
  // click alone.
  packages->OnPackageBtnClicked(99);
  EXPECT_EQ(packagePageRequests_, 0) << "an idn not in the list does nothing";
  packages->OnPackageBtnClicked(8);
  EXPECT_EQ(packagePageRequests_, 1) << "the package's record is fetched before its popup";

  PlayerPackageData::Instance().UpdatePackageNameList(std::vector<CS_IAPPackageNameData>{});
  // The group is still open at this point, so the refresh itself has to close it; the frames let
  // the closing finish.
  group.UpdateButtons();
  h_.Frames(20);
  EXPECT_FALSE(group.IsShow());
  EXPECT_FALSE(group.Open()) << "no names, no group";
}
