#include <gtest/gtest.h>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerDropGuideData.h"
#include "player/PlayerHallOfFameData.h"

namespace {

using namespace handlertest;

// The server time at the start of each test. Expected notice times are stated as seconds after it.
const KVL::DateTime kNow(2026, 3, 10, 12, 0, 0);

// Puts engine time on a clock the test controls, so that online time and notice times come out as
// exact numbers, and listens for the three forwarded messages whose delivery the tests expect to
// see.
class AccountWideHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    // Comes before the base set-up, so anything that reads the time there already gets the manual
    // clock.
    engine::Time::Start(clock);
    HandlersFixture::SetUp();
    TolvTime::set_SERVER_TIME(kNow);
    ListenAll<G2C_GoogleLeaderBoardNotify, G2C_RewardApplyNotify, G2C_SkillGroupListGetAck>();
  }
  void TearDown() override {
    HandlersFixture::TearDown();
    // Static because it has to outlive the fixture: the manual clock is a member and is destroyed
    // after TearDown, while engine time goes on being used by later tests.
    static const engine::SteadyClock steady;
    engine::Time::Start(steady);
  }
  engine::ManualClock clock;
};

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check must come first: for a text shorter than the ending, the unsigned subtraction
  // would wrap to a huge position and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Covers each route an address can take through the pre-download handler: joined, already whole,
// refused, repeated under another type, and of an unlisted type.
TEST_F(AccountWideHandlersTest,
       APreDownloadJoinsItsAddressesFetchesOnlyWebOnesAndNoListenerHearsIt) {
  G2C_PreDownloadWebNotify push;
  push.base_url = "https://cdn.example";
  CS_PreDownloadWebURL packages;
  packages.web_type = ePreDownloadWebType::IAPackage;
  packages.url_list = {{}, {}};
  packages.url_list[0].location = "/pkg/";
  packages.url_list[0].name_list = {"a.png", "http://other.example/b.png", "file:///etc/passwd",
                                    "httpfile:///etc/c.png"};
  // No leading slash here, unlike "/pkg/", so the handler has to add the one after the base.
  packages.url_list[1].location = "img/";
  packages.url_list[1].name_list = {"d.png"};
  CS_PreDownloadWebURL events;
  events.web_type = ePreDownloadWebType::UEvent;
  events.url_list = {{}};
  events.url_list[0].location = "/pkg/";
  // "a.png" under the same location gives the same address as in the packages list. This entry
  // comes later in the push, so its folder is the one expected.
  events.url_list[0].name_list = {"a.png", "https://up.example/e.png"};
  CS_PreDownloadWebURL other;
  // A value the handler has no folder for; its file is still expected among the downloads.
  other.web_type = static_cast<ePreDownloadWebType>(7);
  other.url_list = {{}};
  other.url_list[0].location = "x/";
  other.url_list[0].name_list = {"f.png"};
  push.url_list = {packages, events, other};
  G2C_PreDownloadWebNotify hostile;
  // The name is relative, so the joined address inherits this scheme and is refused, which shows
  // that the check runs on the result and not on the name.
  hostile.base_url = "file:///data/local";
  hostile.url_list = {other};

  std::vector<std::string> warnings;
  KVL::Log::_LogWarning = [&](const std::string& text) { warnings.push_back(text); };
  Deliver(game(), push);
  // A repeated address takes the later folder. The file is named by the address's digest and its
  // last part.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"https://up.example/e.png", "webimage/uevent/_e.png"},
      {"http://other.example/b.png", "webimage/iappackage/_b.png"},
      {"https://cdn.example/img/d.png", "webimage/iappackage/_d.png"},
      {"https://cdn.example/pkg/a.png", "webimage/uevent/_a.png"},
      {"https://cdn.example/x/f.png", "webimage//_f.png"},
      // Only the last part of an address names the file.
      {"https://cdn.example/pkg/file:///etc/passwd", "webimage/iappackage/_passwd"},
  };
  // The push holds 4 + 1 + 2 + 1 = 8 names. One is refused and one repeats an address, which
  // leaves 6.
  ASSERT_EQ(shell->preDownloads.size(), expected.size());
  for (const auto& [address, file] : expected) {
    SCOPED_TRACE(address);
    ASSERT_TRUE(shell->preDownloads.contains(address));
    const std::string& path = shell->preDownloads[address];
    const size_t slash = path.rfind('/');
    ASSERT_NE(slash, std::string::npos) << path;
    // The folder is compared by its ending only, since the save path starts with a root that this
    // test does not fix.
    EXPECT_TRUE(EndsWith(path.substr(0, slash + 1), file.substr(0, file.rfind('/') + 1))) << path;
    // Skips the 16 characters of digest before the underscore, so the test pins the readable part
    // of the name and not the digest's value.
    EXPECT_EQ(path.substr(slash + 1 + 16), file.substr(file.rfind('/') + 1)) << path;
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("httpfile:///etc/c.png"), std::string::npos);

  Deliver(game(), hostile);
  // The shell is still called when no address is left, with an empty map that takes the place of
  // the earlier one; the recorded counts 6 and 0 below show both calls.
  EXPECT_TRUE(shell->preDownloads.empty());
  EXPECT_EQ(WithoutIndicator(), (std::vector<std::string>{"URLData::PreDownloadWebData(6)",
                                                          "URLData::PreDownloadWebData(0)"}));
  EXPECT_FALSE(
      network().IsForwarded(G2C_PreDownloadWebNotify::kvlPacketAttribute.GetPacketIdRaw()));
}

// Takes as parameters just the values the handler branches on. The rest is fixed: step 2 is what
// makes the expected icon "icon_addiction_2".
G2C_AddictionProtectNextAlarmAck Alarm(int32_t alarm_second, int32_t repeat_second, bool reset) {
  G2C_AddictionProtectNextAlarmAck ack;
  ack.is_reset = reset;
  ack.alarm_data = CS_AddictionAlarmData{};
  ack.alarm_data->idx = 3;
  ack.alarm_data->step = 2;
  ack.alarm_data->keep_second = 5;
  ack.alarm_data->alarm_second = alarm_second;
  ack.alarm_data->repeat_second = repeat_second;
  ack.alarm_data->repeat_count = 4;
  ack.alarm_data->alaram_text = "rest";
  return ack;
}

// Runs the handler through its cases: alarm ahead, passed and repeating, passed for good, each of
// the last kind with and without a reset, and no alarm at all; then once more without a menu bar.
TEST_F(AccountWideHandlersTest, ThePlayTimeNoticeReplacesTheQueuedOneWhenDueAndOnlyOnTheMenuBar) {
  // 100 seconds online at the clock's time.
  const auto online = [] {
    // Run before every row, so each starts from 100 s online and a queued notice with id 9,
    // whatever id the row before it left. The last update is at the clock's own time, so no
    // further seconds are added.
    CS_AddictionUpdateData data;
    data.online_second = 100;
    data.last_update_time = kNow;
    PlayerData::Instance().UpdateAddictionUpdateData(data, false);
    PlayerData::Instance().AddictionAlarmGlobalNotifyID = 9;
  };
  const auto deliver = [](G2C_AddictionProtectNextAlarmAck ack) {
    // Captures the message by value: the row runs later, when the argument it was built from is
    // gone.
    return [ack](GameServer& g) { Deliver(g, ack); };
  };
  // "last" reads the newest notice the shell has ever been given, and notices pile up across rows.
  // A row that adds none therefore repeats the 60 s of the row before; its unchanged id 9 is what
  // shows that nothing was added.
  const auto notified = [this] {
    return KVL::Format(
        "id {0} last {1}", PlayerData::Instance().AddictionAlarmGlobalNotifyID,
        shell->notices.empty()
            ? std::string("none")
            : KVL::Format("{0}s", (shell->notices.back().notify_time - kNow).TotalSeconds()));
  };
  shell->menuBar = true;
  const std::vector<std::string> replaced = {"UI_Menu::RemoveGlobalNotify(9)",
                                             "UI_Menu::AddGlobalNotify(icon_addiction_2)"};
  // The first row expects 400 - 100 = 300 s. In the second, 50 s is already behind the 100 s
  // online, so the repeat of 60 s counts from now. Ids 41 and 42 are those the test shell hands
  // out.
  RunRows(
      {
          {"ahead", deliver(Alarm(400, 0, false)), replaced, notified, "id 41 last 300s"},
          {"passed and repeating", deliver(Alarm(50, 60, false)), replaced, notified,
           "id 42 last 60s"},
          {"passed, not repeating", deliver(Alarm(50, 0, false)), {}, notified, "id 9 last 60s"},
          {"passed, not repeating, reset",
           deliver(Alarm(50, 0, true)),
           {"UI_Menu::RemoveGlobalNotify(9)"},
           notified,
           "id 9 last 60s"},
          {"no alarm, reset",
           [](GameServer& g) {
             G2C_AddictionProtectNextAlarmAck ack;
             ack.is_reset = true;
             Deliver(g, ack);
           },
           {"UI_Menu::RemoveGlobalNotify(9)"},
           notified,
           "id 9 last 60s"},
      },
      online);
  // Only the first two of the five rows had a due notice.
  ASSERT_EQ(shell->notices.size(), 2u);
  EXPECT_EQ(shell->notices[0].message, "rest");
  EXPECT_EQ(shell->notices[0].repeat_count, 4);

  shell->menuBar = false;
  // Called by hand, as this delivery is not a row and would otherwise start from whatever the last
  // row left.
  online();
  calls.list.clear();
  // Has both a due alarm and the reset flag, so either would cause a shell call if the menu bar
  // were there.
  Deliver(game(), Alarm(400, 0, true));
  EXPECT_EQ(WithoutIndicator(), std::vector<std::string>{});
  EXPECT_EQ(PlayerData::Instance().AddictionAlarmGlobalNotifyID, 9);
}

TEST_F(AccountWideHandlersTest, PlatformPushesReachThePlatformAndNoListener) {
  G2C_AdjustTrackNotify event;
  event.track_type = eAdjustTrackType::Event;
  event.event_token = "ev1";
  // The keys are given as b, a and expected as a, b, because the handler gathers them in an
  // ordered map.
  event.callback_param_list = std::vector<_P_AdjustParamData>{{}, {}};
  (*event.callback_param_list)[0].key = "b";
  (*event.callback_param_list)[0].value = "2";
  (*event.callback_param_list)[1].key = "a";
  (*event.callback_param_list)[1].value = "1";
  G2C_AdjustTrackNotify revenue = event;
  revenue.track_type = eAdjustTrackType::Revenue;
  revenue.payment_data = _P_AdjustPaymentData{};
  revenue.payment_data->price = 4.99;
  revenue.payment_data->currency = "EUR";
  // Copied from the event, not from the revenue push, so it has no payment data.
  G2C_AdjustTrackNotify revenueUnpaid = event;
  revenueUnpaid.track_type = eAdjustTrackType::Revenue;
  G2C_AdjustTrackNotify unknown = event;
  unknown.track_type = static_cast<eAdjustTrackType>(5);
  G2C_GoogleLeaderBoardNotify score;
  score.leaderboard_id = "lb";
  score.score = 1200;
  RunRows({
      {"event",
       [&](GameServer& g) { Deliver(g, event); },
       {"QVRNative::Adjust_SendEvent ev1 a=1 b=2"}},
      {"revenue",
       [&](GameServer& g) { Deliver(g, revenue); },
       {"QVRNative::Adjust_SendRevenue ev1 4.99 EUR a=1 b=2"}},
      {"revenue without payment", [&](GameServer& g) { Deliver(g, revenueUnpaid); }, {}},
      {"other type", [&](GameServer& g) { Deliver(g, unknown); }, {}},
      {"review",
       [](GameServer& g) { Deliver(g, G2C_AppRateUSNotify{}); },
       {"QVRNative::AppReview_Open(false)"}},
      {"tracking of the old services",
       [](GameServer& g) {
         // All three in one row: none may cause a platform call or any other recorded one.
         Deliver(g, G2C_MetapsTrackingNotify{});
         Deliver(g, G2C_PartytrackTrackingNotify{});
         Deliver(g, G2C_MobitrackTrackNotify{});
       },
       {}},
      {"leaderboard with Google Play",
       [&](GameServer& g) { Deliver(g, score); },
       {"PlayGames leaderboard lb=1200", "listener G2C_GoogleLeaderBoardNotify"}},
      {"leaderboard without Google Play",
       [&](GameServer& g) {
         // Switches to an application without Google Play support and back within the row, so the
         // change does not reach later tests. The empty expectation covers the listener too: the
         // row's condition stops the forwarding along with the report.
         GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_win);
         Deliver(g, score);
         GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::editor);
       },
       {}},
  });
}

// Both types carry the same reward and the same three drops, so the type alone decides whether the
// queue fills. The gold and the listener call are expected for both.
TEST_F(AccountWideHandlersTest, ARewardPushQueuesTheBossHitDropsOnlyForItsType) {
  for (const auto type :
       {eRewardApplyNotifyType::GuildCrackBossHitDrop, eRewardApplyNotifyType::None}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The queue belongs to a singleton and is only ever appended to by the handler, so it is
    // emptied before each type and again after the loop.
    BattleData::Instance().GuildCrackBossBattleHitDropQueue.clear();
    calls.list.clear();
    G2C_RewardApplyNotify push;
    push.notify_type = type;
    push.reward_apply_data = GoldReward(25);
    push.real_reward_list = std::vector<CS_RewardData>(3);
    Deliver(game(), push);
    EXPECT_EQ(WithoutIndicator(),
              (std::vector<std::string>{"point Gold=25", "listener G2C_RewardApplyNotify"}));
    EXPECT_EQ(BattleData::Instance().GuildCrackBossBattleHitDropQueue.size(),
              type == eRewardApplyNotifyType::None ? 0u : 3u);
  }
  BattleData::Instance().GuildCrackBossBattleHitDropQueue.clear();
}

}  // namespace

namespace {

TEST_F(AccountWideHandlersTest, AFastTextUpdateReplacesOrAddsTextsAndReachesNoListener) {
  // Loads one of the two keys only, so the push both replaces a text that exists and adds one that
  // does not.
  LoadStringTable({{"COMMON_Hello", "hello"}});
  G2C_LocalizeStringFastUpdateNotify push;
  push.update_list.resize(2);
  push.update_list[0].key = "COMMON_Hello";
  push.update_list[0].string_list = {"hi there"};
  push.update_list[1].key = "EVENT_New";
  push.update_list[1].string_list = {"brand new"};
  Deliver(game(), push);
  EXPECT_EQ(GlobalData::GetLocalizeText("COMMON_Hello"), "hi there");
  EXPECT_EQ(GlobalData::GetLocalizeText("EVENT_New"), "brand new");
  EXPECT_EQ(WithoutIndicator(), std::vector<std::string>{});
  EXPECT_FALSE(network().IsForwarded(
      G2C_LocalizeStringFastUpdateNotify::kvlPacketAttribute.GetPacketIdRaw()));
  // Drops the string table, so the replaced and added texts do not show up in later tests.
  KVL::ClientStringData::ClearInstance();
}

}  // namespace

namespace {

// The content statistics and the drop guide answers reach their models.
TEST_F(AccountWideHandlersTest, TheStatisticsAndDropGuideAnswersFillTheirModels) {
  const KVL::DateTime updated(2026, 3, 10, 6, 0, 0);
  G2C_ContentStatsInfoGetAck stats;
  stats.last_update_time = updated;
  stats.contents_stat_data.emplace();
  // The value the lookup in statsState searches for: "held True" means that an entry with 4 was
  // found.
  stats.contents_stat_data->int_value_1 = 4;
  // Has a time but no statistics, so the row expects the update time to be set while the lookup
  // finds nothing.
  G2C_ContentStatsInfoGetAck statsTimeOnly;
  statsTimeOnly.last_update_time = updated;
  G2C_DropGuideInfoGetAck guide;
  guide.drop_guide_idn = 31;
  const auto statsState = [] {
    const PlayerHallOfFameData& fame = PlayerHallOfFameData::Instance();
    return KVL::Format("updated {0} held {1}",
                       fame.ContentsStatsLastUpdateTime().ToString("yyyy-MM-dd HH:mm"),
                       fame.FindContentsStats(eContentStatsUI_TabFlag{}, 4, 0) != nullptr);
  };
  const auto guides = [] {
    std::string text;
    for (const PlayerDropGuideData::DropGuideData& held :
         PlayerDropGuideData::Instance().DropGuideDataList())
      text += KVL::Format("guide {0} ", held.drop_guide_idn);
    return text;
  };
  RunRows({
      {"statistics",
       [&](GameServer& g) { Deliver(g, stats); },
       {},
       statsState,
       "updated 2026-03-10 06:00 held True"},
      {"statistics time only",
       [&](GameServer& g) { Deliver(g, statsTimeOnly); },
       {},
       statsState,
       "updated 2026-03-10 06:00 held False"},
      {"drop guide", [&](GameServer& g) { Deliver(g, guide); }, {}, guides, "guide 31 "},
  });
}

}  // namespace
