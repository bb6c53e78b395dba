/*
 * Tests how the game's local notifications are planned and then scheduled. The planning tests fill
 * a Models value by hand and pass it with a fixed time to PlanLocalNotifications, so the expected
 * delays in seconds do not depend on the device clock. The schedule tests go through the QVRNative
 * singleton to the notification service, with points set up from login messages, and check
 * cancelling, a failing notification and the fire time. Strings, region, singletons and clock are
 * shared by the whole process, so the fixtures and tests put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/sdk/LocalNotificationService.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/QVRNative.h"

namespace {

using KVL::DateTime;
using Models = QVRNative::NotificationModels;
using Planned = QVRNative::PlannedNotification;
using F = eSettingNotificationFlag;

const DateTime kNow(2025, 3, 1, 12, 0, 0);

int All() {
  return static_cast<int>(F::_ALL_);
}

// The last charge is set to kNow, so no part of a step has passed yet and the expected delay is a
// whole number of steps times charge_seconds. AP at 1 of 5 with 600 s and 1 per step needs 4
// steps, which gives 2400 s.
Models::Point Point(ePOINT_TYPE type, int current, int max, int charge_seconds, int charge_count) {
  Models::Point p;
  p.type = type;
  p.current = current;
  p.max = max;
  p.last_charge_time = kNow;
  p.auto_charge_time = charge_seconds;
  p.auto_charge_count = charge_count;
  return p;
}

// Joins text and delay, as in "SP full@600", so that one vector comparison checks the texts, the
// delays and the order of the plan together.
std::vector<std::string> Texts(const std::vector<Planned>& list) {
  std::vector<std::string> texts;
  for (const Planned& p : list) texts.push_back(p.text + "@" + std::to_string(p.seconds));
  return texts;
}

// Gives the planning tests a known string table and a reset GlobalData. Both outlive a test, so
// TearDown clears them again, and a test that depends on the region sets it in its own body.
class QVRNativeNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalData::Reset();
    // The RP text carries its own icons after the bars, while the SP text has none and takes the
    // two LocalPushIcon entries. The {0} of the free draw text is filled with the draw's name,
    // giving "free Starlight".
    LoadStringTable({{"PUSH_Notification_Title", "Tolvane"},
                     {"PUSH_Notification_LocalPushIconSmall", "icon_s"},
                     {"PUSH_Notification_LocalPushIconBig", "icon_l"},
                     {"PUSH_Notification_FullSP", "SP full"},
                     {"PUSH_Notification_FullRP", "RP full|icon_rp_s|icon_rp_l"},
                     {"PUSH_Notification_FullRP2", "RP2 full"},
                     {"PUSH_Notification_FullRP3", "RP3 full"},
                     {"PUSH_Notification_FullTP", "TP full"},
                     {"PUSH_Notification_FullAP", "AP full"},
                     {"PUSH_Notification_EnabledCardPieceExtraction", "pieces"},
                     {"PUSH_Notification_NewShop_TownShop", "town shop"},
                     {"PUSH_Notification_NewShop_Peddler", "peddler"},
                     {"PUSH_Notification_EnabledShopCommon", "new goods in the shops"},
                     {"PUSH_Notification_EnabledFreeGacha", "free {0}"},
                     {"PUSH_Notification_ArenaLabDailyOpen", "arena lab"},
                     {"PUSH_Notification_RaidCrackBossNextBegin", "crack boss"},
                     {"PUSH_Notification_DispatchComplete", "dispatch"}});
  }
  void TearDown() override {
    KVL::ClientStringData::ClearInstance();
    GlobalData::Reset();
  }

  // One model for each kind the tests know, with the shops, the draw and the content events at
  // different hours, so a wrong order or a mixed-up time shows in the result. It plans 13
  // notifications, and the counts in the later tests start from that number.
  Models Everything() const {
    Models m;
    m.offered_flags = m.chosen_flags = All();
    // AP stands first here but comes sixth in the expected plan, after TP, so the order cannot
    // simply be that of this list.
    m.points = {Point(ePOINT_TYPE::AP, 1, 5, 600, 1),   Point(ePOINT_TYPE::SP, 48, 60, 300, 5),
                Point(ePOINT_TYPE::RP, 3, 5, 1800, 1),  Point(ePOINT_TYPE::RP2, 0, 3, 3600, 1),
                Point(ePOINT_TYPE::RP3, 0, 3, 3600, 1), Point(ePOINT_TYPE::TP, 2, 3, 1200, 1)};
    // The refresh time plus the maintain hours gives the moment for the pieces: kNow plus 2 hours
    // is the expected 7200 s.
    m.card_piece_refresh_time = kNow;
    m.cpextraction_maintain_hour = 2;
    m.shops = {{eITEM_SHOP_TYPE::TownShop, kNow.AddHours(5), kNow.AddHours(3)},
               {eITEM_SHOP_TYPE::Peddler, kNow.AddHours(5), kNow.AddHours(4)}};
    m.gachas = {{"Starlight", true, false, kNow.AddHours(6)}};
    m.arena_lab_next_open = kNow.AddHours(7);
    m.guild_idx = 12;
    m.crack_boss_next_begin = kNow.AddHours(8);
    m.dispatch_first_complete = kNow.AddHours(9);
    return m;
  }
};

TEST_F(QVRNativeNotificationsTest, EveryKindInTheTablesOrder) {
  // The region has to be set before planning. Under WL the free draw is sorted in after the shops
  // by time, while the _NOT_USED_KR case further down puts it ahead of them.
  GlobalData::set_g_GlobalType(eGlobalType::WL);
  const std::vector<Planned> plan = QVRNative::PlanLocalNotifications(Everything(), kNow);
  EXPECT_EQ(Texts(plan),
            (std::vector<std::string>{
                "SP full@600",   // (60-48)/5 = 2.4 + 0.5 cut to 2 steps of 300 s
                "RP full@3600",  // 2 steps of 1800 s
                "RP2 full@10800",
                "RP3 full@10800",
                "TP full@1200",
                "AP full@2400",
                "pieces@7200",
                "arena lab@25200",
                "crack boss@28800",
                "dispatch@32400",
                // then the grouped shops and (in the WL region) free draws, earliest first
                "town shop@10800",
                "peddler@14400",
                "free Starlight@21600",
            }));
  EXPECT_EQ(plan[0].title, "Tolvane");
  EXPECT_EQ(plan[0].small_icon, "icon_s");
  // The RP string is cut at its bars: the first piece is the text, the second the small icon and
  // the third the large one. The SP entry planned before it still has the icon of the table.
  EXPECT_EQ(plan[1].small_icon, "icon_rp_s") << "the RP text's second piece";
  EXPECT_EQ(plan[1].large_icon, "icon_rp_l");
  EXPECT_EQ(plan[2].small_icon, "icon_rp_s") << "and every later one of the pass";
}

TEST_F(QVRNativeNotificationsTest, ShopsClosingTogetherBecomeOneUnlessEachIsItsOwn) {
  Models m;
  m.offered_flags = m.chosen_flags = static_cast<int>(F::ShopListReset);
  // The first two shops share the time of 3 hours, 10800 s, and so fall together under the common
  // text. The third has its end at 1 hour and its closing at 2, and appears in neither plan.
  m.shops = {
      {eITEM_SHOP_TYPE::TownShop, kNow.AddHours(5), kNow.AddHours(3)},
      {eITEM_SHOP_TYPE::Peddler, kNow.AddHours(5), kNow.AddHours(3)},
      {eITEM_SHOP_TYPE::Peddler, kNow.AddHours(1), kNow.AddHours(2)}};  // ends before it closes
  EXPECT_EQ(Texts(QVRNative::PlanLocalNotifications(m, kNow)),
            std::vector<std::string>{"new goods in the shops@10800"});
  // The same shops now keep their own texts although their times are equal, and the town shop
  // stays ahead of the peddler.
  m.shop_individual = true;
  EXPECT_EQ(Texts(QVRNative::PlanLocalNotifications(m, kNow)),
            (std::vector<std::string>{"town shop@10800", "peddler@10800"}));
}

TEST_F(QVRNativeNotificationsTest, FreeDrawsJoinTheShopsInTheWLAndCNRegions) {
  Models m;
  m.offered_flags = m.chosen_flags =
      static_cast<int>(F::ShopListReset) | static_cast<int>(F::FreeGacha);
  m.shops = {{eITEM_SHOP_TYPE::TownShop, kNow.AddHours(5), kNow.AddHours(3)}};
  // Just the first draw can be announced: it has free draws, none open now and a next time. The
  // other three each break one of these conditions, so a plan that names one of them points to the
  // check that failed.
  m.gachas = {{"Starlight", true, false, kNow.AddHours(3)},
              {"Free now", true, true, kNow.AddHours(1)},
              {"No free draws", false, false, kNow.AddHours(1)},
              {"No next draw", true, false, DateTime::MinValue()}};
  GlobalData::set_g_GlobalType(eGlobalType::WL);
  EXPECT_EQ(Texts(QVRNative::PlanLocalNotifications(m, kNow)),
            std::vector<std::string>{"new goods in the shops@10800"});
  // Outside the joined regions the draw keeps its own text and precedes the shop, although both
  // are due at 10800 s.
  GlobalData::set_g_GlobalType(eGlobalType::_NOT_USED_KR);
  EXPECT_EQ(Texts(QVRNative::PlanLocalNotifications(m, kNow)),
            (std::vector<std::string>{"free Starlight@10800", "town shop@10800"}));
}

TEST_F(QVRNativeNotificationsTest, PointsThatWillNotFillInTimeAreLeftOut) {
  struct Case {
    const char* name;
    Models::Point point;
    bool scheduled;
  };
  Models::Point limited = Point(ePOINT_TYPE::SP, 50, 60, 300, 5);
  // SP at 50 of 60 needs two steps of 5, so it is full after 600 s, the very second of the limit.
  // The case expects no notification, so a point has to fill before its limit and not on it.
  limited.display_limit = kNow.AddSeconds(600);  // full exactly at the limit
  Models::Point outside = Point(ePOINT_TYPE::SP, 50, 60, 300, 5);
  outside.display_limit = DateTime::MinValue();  // now lies outside its window
  const Case cases[] = {
      {"charging", Point(ePOINT_TYPE::SP, 50, 60, 300, 5), true},
      {"at its maximum", Point(ePOINT_TYPE::SP, 60, 60, 300, 5), false},
      {"no maximum", Point(ePOINT_TYPE::SP, 50, -1, 300, 5), false},
      {"no charge time", Point(ePOINT_TYPE::SP, 50, 60, 0, 5), false},
      {"no charge count", Point(ePOINT_TYPE::SP, 50, 60, 300, 0), false},
      {"full at its display limit", limited, false},
      {"outside its display window", outside, false},
  };
  for (const Case& c : cases) {
    // A fresh model for every case, with just the SP kind switched on, so the plan's size is
    // either 1 or 0 and depends on that one point.
    Models m;
    m.offered_flags = m.chosen_flags = static_cast<int>(F::SPCharge);
    m.points = {c.point};
    EXPECT_EQ(QVRNative::PlanLocalNotifications(m, kNow).size(), c.scheduled ? 1u : 0u) << c.name;
  }
}

TEST_F(QVRNativeNotificationsTest, AKindNeedsTheServersOfferAndThePlayersChoice) {
  Models m = Everything();
  // Each mask lacks a different kind: SP is chosen but not offered, dispatch is offered but not
  // chosen. Both must go, which leaves 11 of the 13.
  m.offered_flags = All() & ~static_cast<int>(F::SPCharge);
  m.chosen_flags = All() & ~static_cast<int>(F::DispatchComplete);
  const std::vector<std::string> texts = Texts(QVRNative::PlanLocalNotifications(m, kNow));
  // The texts end in "@" and a delay, so the search compares the beginning and not the whole
  // string.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.rfind("SP full", 0) == 0; }),
            0);
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.rfind("dispatch", 0) == 0; }),
            0);
  EXPECT_EQ(texts.size(), 11u);

  // The flags are all on here and the content itself is missing: no guild takes away the crack
  // boss, a completion one second ago the dispatch, and MinValue the arena lab. That leaves 10 of
  // 13.
  Models content = Everything();
  content.guild_idx = 0;                                  // no guild
  content.dispatch_first_complete = kNow.AddSeconds(-1);  // already done
  content.arena_lab_next_open = DateTime::MinValue();
  const std::vector<std::string> rest = Texts(QVRNative::PlanLocalNotifications(content, kNow));
  EXPECT_EQ(rest.size(), 10u);
}

// Adds the engine harness, an account and a registered channel for the tests that really schedule.
// The QVRNative singleton is dropped on both sides of a test, so no state of an earlier pass
// reaches the next one.
class QVRNativeScheduleTest : public QVRNativeNotificationsTest {
 protected:
  QVRNativeScheduleTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void SetUp() override {
    QVRNativeNotificationsTest::SetUp();
    QVRNative::ClearInstance();
    engine::sdk::LocalNotificationService::Instance().RegisterChannel({"DC", "dc", "dc", 3});
  }
  void TearDown() override {
    QVRNative::ClearInstance();
    NativeTestKit::ResetDevice();
    QVRNativeNotificationsTest::TearDown();
  }
  engine::testing::Harness h;
  PlatformAccountKit account;
};

TEST_F(QVRNativeScheduleTest, APauseCancelsTheLastPassAndAFailureSkipsOnlyItsNotification) {
  // The account's SP and RP charge to their maximum; every notification is offered and chosen.
  TolvTime::set_SERVER_TIME(kNow);
  G2C_AccountLoginAck login;
  // SP at 48 of 60 and RP at 3 of 5 are both still charging, so both are due in the plan. SP comes
  // first there, which makes it the right one to fail.
  login.point_data.sp = 48;
  login.point_data.sp_max = 60;
  login.point_data.sp_last_charge_time = kNow;
  login.point_data.rp = 3;
  login.point_data.rp_max = 5;
  login.point_data.rp_last_charge_time = kNow;
  CS_PointChargeConfig sp;
  sp.point_type = ePOINT_TYPE::SP;
  sp.auto_charge_time = 300;
  sp.auto_charge_count = 5;
  // Starts as a copy of the SP entry, so the point type, time and count must all be replaced.
  CS_PointChargeConfig rp = sp;
  rp.point_type = ePOINT_TYPE::RP;
  rp.auto_charge_time = 1800;
  rp.auto_charge_count = 1;
  login.point_charge_config_list = {sp, rp};
  PlayerData::Instance();
  PlayerDataBaseManager::SetupFromLogin(login);
  G2C_AccountLoginPostNotify post;
  post.setting_notification_flags = F::_ALL_;
  PlayerDataBaseManager::SetupFromLoginPost(post);
  auto& service = engine::sdk::LocalNotificationService::Instance();
  service.set_failing("SP full");

  QVRNative::Instance().CreateLocalNotification();
  // Taken as a copy, because the second pass replaces what the service holds and the size is
  // compared afterwards.
  const auto first = service.scheduled();
  EXPECT_EQ(service.cancels(), 1);
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "notification service failed"));
  ASSERT_FALSE(first.empty());
  for (const auto& s : first) {
    EXPECT_EQ(s.channel, "DC");
    EXPECT_GT(s.id, 0);
  }
  // The content-progress models are empty: none of their notifications.
  for (const auto& s : first) {
    EXPECT_NE(s.notification.text, "arena lab");
    EXPECT_NE(s.notification.text, "SP full");
  }
  EXPECT_EQ(first.front().notification.text, "RP full")
      << "the ones after the failure are still scheduled";

  QVRNative::Instance().CreateLocalNotification();
  EXPECT_EQ(service.cancels(), 2);
  // Without the cancel at the start of a pass the second one would add to the first and the number
  // would double.
  EXPECT_EQ(service.scheduled().size(), first.size()) << "the first pass was cancelled first";
  QVRNative::Instance().DeleteLocalNotification();
  EXPECT_TRUE(service.scheduled().empty());
}

TEST_F(QVRNativeScheduleTest, FireTimesFollowTheDeviceClock) {
  // Nine hours ahead of UTC, the clock's 03:00 is 12:00 on the device. A delay of 90 s then gives
  // the local fire time 12:01:30.
  KVL::DateTime::SetLocalOffset(KVL::TimeSpan::FromHours(9));
  KVL::DateTime::SetClock(
      [] { return DateTime(2025, 3, 1, 3, 0, 0, 0, KVL::DateTimeKind::Utc).Ticks(); });
  QVRNative::Instance().NotificationSchedule("t", "x", "s", "l", 90);
  // With the clock at the start of 1970 in UTC, a delay of -3600 s falls an hour before it. This
  // call must leave no entry, so one notification remains.
  KVL::DateTime::SetClock(
      [] { return DateTime(1970, 1, 1, 0, 0, 0, 0, KVL::DateTimeKind::Utc).Ticks(); });
  QVRNative::Instance().NotificationSchedule("t", "too early", "s", "l", -3600);
  // Clock and offset go back before the assertions, since a failed ASSERT leaves the test at once
  // and would otherwise hand the fixed time to later tests.
  KVL::DateTime::SetClock(nullptr);
  KVL::DateTime::SetLocalOffset(std::nullopt);
  const auto& scheduled = engine::sdk::LocalNotificationService::Instance().scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].notification.fireTime.ToString("yyyy-MM-dd HH:mm:ss"),
            "2025-03-01 12:01:30");
}

}  // namespace
