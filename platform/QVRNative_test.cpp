#include "platform/QVRNative.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/GlobalData.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/PlatformMessages.h"
#include "platform/FakeNeighbours_testing.h"
#include "platform/NativeTestKit_testing.h"
#include "platform/QVRIronSrcManager.h"

namespace {

using engine::sdk::AdMediationSdk;
using engine::sdk::AttributionSdk;
using engine::sdk::PushSdk;

constexpr const char* kAllServices =
    "<Adjust AppToken=\"adj123\"/><OneSignal AppID=\"os-app\" GoogleProjectNumber=\"4711\"/>"
    "<Facebook AppID=\"fb-app\"/><IronSrc AppKey=\"ad-key\"/><Line ChannelID=\"line-1\"/>";

class QVRNativeTest : public ::testing::Test {
 protected:
  explicit QVRNativeTest(engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
      : h(NativeTestKit::Options(platform)) {}
  void SetUp() override {
    neighbours = &FakeNeighbours::Install();
    GlobalData::Reset();
    QVRNative::ClearInstance();
    QVRIronSrcManager::ClearInstance();
  }
  void TearDown() override {
    QVRNative::ClearInstance();
    QVRIronSrcManager::ClearInstance();
    PlatformNeighbours::Reset();
    GlobalData::Reset();
    NativeTestKit::ResetDevice();
  }
  QVRNative& native() { return QVRNative::Instance(); }

  engine::testing::Harness h;
  FakeNeighbours* neighbours = nullptr;
};

TEST_F(QVRNativeTest, InitCallsBackOnceBeforeItReturnsWhateverIsConfigured) {
  for (const char* services : {"", kAllServices}) {
    NativeTestKit::ResetDevice();
    NativeTestKit::LoadAppProperty(services, "NotificationChannelID=\"qvr\"");
    QVRNative::ClearInstance();
    QVRIronSrcManager::ClearInstance();
    int calls = 0;
    native().Init([&](bool ok) {
      EXPECT_TRUE(ok);
      ++calls;
    });
    EXPECT_EQ(calls, 1) << services;
    EXPECT_TRUE(native().IronSourceInit);
    EXPECT_EQ(native().Location, "US");
    EXPECT_EQ(native().DevicePackageName, "com.tolvane.qvr");
    EXPECT_EQ(native().Notification_CHANNEL_ID, "qvr");
    h.Frames(2);
    EXPECT_EQ(native().AdvertisingId, "38400000-8cf0-11bd-b23e-10b96e40000d") << "it comes later";
    EXPECT_EQ(calls, 1);
  }
  // The last run had every service.
  EXPECT_TRUE(PushSdk::Instance().started());
  EXPECT_EQ(PushSdk::Instance().options().appId, "os-app");
  EXPECT_EQ(PushSdk::Instance().options().senderNumber, "4711");
  EXPECT_EQ(PushSdk::Instance().subscriptions(), std::vector<bool>{false}) << "the device save has push off";
  ASSERT_EQ(PushSdk::Instance().tagSends().size(), 1u);
  EXPECT_EQ(PushSdk::Instance().tagSends()[0].count("bundle_id"), 1u);
  EXPECT_EQ(AdMediationSdk::Instance().appKey(), "ad-key");
  EXPECT_FALSE(AdMediationSdk::Instance().unsupported());
  EXPECT_EQ(AdMediationSdk::Instance().subscriptions(), 1u);
  EXPECT_EQ(engine::sdk::LineSdk::Instance().channelId(), "line-1");
  EXPECT_EQ(engine::sdk::FacebookSdk::Instance().activations(), 1);
}

TEST_F(QVRNativeTest, WithoutAdSettingsTheAdSdkStartsUnsupportedWithAWarning) {
  NativeTestKit::LoadAppProperty("");
  native().Init(nullptr);
  EXPECT_TRUE(AdMediationSdk::Instance().unsupported());
  EXPECT_EQ(AdMediationSdk::Instance().appKey(), "");
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "no ad-mediation settings"));
  EXPECT_FALSE(native().IsOnesignalInit);
}

TEST_F(QVRNativeTest, APushTokenWaitsForTheLoginAndGoesOutAtOnceAfterIt) {
  NativeTestKit::LoadAppProperty(kAllServices);
  std::vector<std::string> saved;
  struct Saving : FakeNeighbours {
    std::vector<std::string>* saved;
    void SetSavePushToken(const std::string& t) override { saved->push_back(t); }
  };
  auto fake = std::make_unique<Saving>();
  fake->saved = &saved;
  fake->login = false;
  Saving& port = *fake;
  PlatformNeighbours::Install(std::move(fake));

  native().Init(nullptr);
  PushSdk::Instance().DeliverIds("user1", "device1");
  h.Frames(1);
  EXPECT_EQ(saved, std::vector<std::string>{"user1[_]device1"}) << "stored in the save at once";
  EXPECT_TRUE(port.Sent<C2G_UpdatePushToken>().empty());

  port.login = true;
  native().SetupFromLogin();
  ASSERT_EQ(port.Sent<C2G_UpdatePushToken>().size(), 1u);
  EXPECT_EQ(port.Sent<C2G_UpdatePushToken>()[0].push_token, "user1[_]device1");
  native().SetupFromLogin();
  EXPECT_EQ(port.Sent<C2G_UpdatePushToken>().size(), 1u) << "sent once";

  native().SendPushToken("user1[_]device2");
  EXPECT_EQ(port.Sent<C2G_UpdatePushToken>().size(), 2u) << "after the login at once";
  native().SendPushToken("");
  EXPECT_EQ(saved, (std::vector<std::string>{"user1[_]device1", "user1[_]device1", "user1[_]device2"}));
}

TEST_F(QVRNativeTest, PushesInTheGameBecomeChatLines) {
  NativeTestKit::LoadAppProperty(kAllServices);
  struct Chat : FakeNeighbours {
    std::vector<std::string> lines;
    void PushChatSystemMessage(const std::string& t) override { lines.push_back(t); }
  };
  auto fake = std::make_unique<Chat>();
  Chat& port = *fake;
  PlatformNeighbours::Install(std::move(fake));
  native().Init(nullptr);
  PushSdk::Instance().ReceiveInGame("a gift waits");
  h.Frames(1);
  EXPECT_EQ(port.lines, std::vector<std::string>{"UI_Chatting_PushAlarmTitle"}) << "the key's text, formatted";
}

TEST_F(QVRNativeTest, TrackingEventsRaisedWhileDisconnectedGoOutWithTheNextLogin) {
  NativeTestKit::LoadAppProperty(kAllServices);
  native().PreInit();
  struct Flags : FakeNeighbours {
    bool HasAppConfigFlag(eAppConfigFlag f) override { return f == eAppConfigFlag::TrackingToServerLog; }
  };
  auto fake = std::make_unique<Flags>();
  Flags& port = *fake;
  port.connected = false;
  PlatformNeighbours::Install(std::move(fake));

  native().TrackingEvent("abc123", {{"event", "tutorial"}, {"user_id", "100027"}});
  native().TrackingEvent("def456", {});
  EXPECT_TRUE(port.Sent<C2G_AppTrackingEvent>().empty());
  EXPECT_EQ(native().TrackingEventSaveList().size(), 2u);
  ASSERT_EQ(AttributionSdk::Instance().events().size(), 2u) << "the attribution SDK hears them at once";
  EXPECT_EQ(AttributionSdk::Instance().events()[0].callbackParameters.size(), 2u);

  port.connected = true;
  native().TrackingEventDoSend();
  const auto sent = port.Sent<C2G_AppTrackingEvent>();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].data_list.size(), 2u);
  EXPECT_EQ(sent[0].data_list[0].event_token, "abc123");
  EXPECT_EQ(sent[0].data_list[0].param_json, R"({"event":"tutorial","user_id":"100027"})");
  EXPECT_EQ(sent[0].data_list[1].param_json, "");
  EXPECT_TRUE(native().TrackingEventSaveList().empty());
}

TEST_F(QVRNativeTest, AttributionRunsOnlyWithItsTokenAndComponent) {
  EXPECT_EQ(native().Adjust_CheckAppTracking(), -1);
  NativeTestKit::LoadAppProperty(kAllServices);
  AttributionSdk::Instance().set_componentPresent(false);
  native().PreInit();
  EXPECT_EQ(native().Adjust_CheckAppTracking(), -1);
  AttributionSdk::Instance().set_componentPresent(true);
  native().PreInit();
  EXPECT_EQ(AttributionSdk::Instance().environment(), AttributionSdk::Environment::Sandbox);
  EXPECT_EQ(native().Adjust_CheckAppTracking(), QVRNative::ADJUST_AppTrackingTransparency_NotDetermined);
  native().Adjust_RequestAppTracking();
  h.Frames(1);
  EXPECT_EQ(native().Adjust_AppTrackingTransparencyResult, QVRNative::ADJUST_AppTrackingTransparency_Authorized);
  native().Adjust_SendRevenue("rev001", 4.99, "USD", {{"k", "v"}});
  ASSERT_EQ(AttributionSdk::Instance().events().size(), 1u);
  EXPECT_DOUBLE_EQ(AttributionSdk::Instance().events()[0].revenue->amount, 4.99);
}

TEST_F(QVRNativeTest, TheReviewOpensWhenAnsweredInTime) {
  struct Case {
    const char* name;
    bool from_debug;
    int timeout;
    float answerAfterSeconds;  // device clock moved on before the answer
    int requestError;
    bool hasInfo;
    int launchError;
    int rated;  // C2G_AppRateUSNotifyAck sent
    const char* warning;
  };
  const Case cases[] = {
      {"server request", false, 0, 30.0f, 0, true, 0, 1, nullptr},
      {"debug, answered in time", true, 5, 1.0f, 0, true, 0, 0, nullptr},
      {"debug, answered late", true, 5, 6.0f, 0, true, 0, 0, "Google Review ExpireTime"},
      {"request error", false, 0, 0.0f, 7, true, 0, 0, "Google Review Request Error:7"},
      {"no review information", false, 0, 0.0f, 0, false, 0, 0, "Google Review PlayInfi is null"},
      {"launch error", false, 0, 0.0f, 0, true, 3, 0, "Google Review Launch Error:3"},
  };
  for (const Case& c : cases) {
    NativeTestKit::ResetDevice();
    neighbours = &FakeNeighbours::Install();
    h.log().Clear();
    int64_t clock = KVL::DateTime(2025, 3, 1, 12, 0, 0, 0, KVL::DateTimeKind::Utc).Ticks();
    KVL::DateTime::SetClock([&clock] { return clock; });
    auto& review = engine::sdk::InAppReview::Instance();
    review.requestError = c.requestError;
    review.hasInfo = c.hasInfo;
    review.launchError = c.launchError;
    review.requestFrames = 3;
    native().AppReviewTimeoutSeconds = c.timeout;
    native().AppReview_Open(c.from_debug);
    h.Frames(1);
    EXPECT_EQ(neighbours->locks, 1) << c.name;
    clock += static_cast<int64_t>(c.answerAfterSeconds * KVL::TimeSpan::TicksPerSecond);
    h.Frames(8);
    EXPECT_EQ(neighbours->locks, 0) << c.name << ": every end frees the input";
    EXPECT_EQ(static_cast<int>(neighbours->Sent<C2G_AppRateUSNotifyAck>().size()), c.rated) << c.name;
    if (c.warning != nullptr) {
      EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, c.warning)) << c.name;
    }
    const bool launched = c.requestError == 0 && c.hasInfo && c.warning == nullptr;
    EXPECT_EQ(review.launches(), (launched || c.launchError != 0) ? 1 : 0) << c.name;
  }
  KVL::DateTime::SetClock(nullptr);
}

TEST_F(QVRNativeTest, PlayGamesSignsInSilentlyThenInteractivelyAndReportsAchievements) {
  auto& games = engine::sdk::PlayGamesSdk::Instance();
  games.silentAnswer = {false, "no account", true};
  games.interactiveAnswer = {true, "", true};
  games.achievements = {{"CgkI_first", false, false}, {"", false, false}, {"CgkI_steps", true, false},
                        {"CgkI_hidden", false, true}, {"CgkI_second", false, false}};
  native().GooglePlaySilentConnect(true);
  EXPECT_TRUE(native().GooglePlaySilentConnectDoing());
  native().GooglePlaySilentConnect(true);  // under way: nothing
  h.Frames(4);
  EXPECT_EQ(games.authentications(true), 1);
  EXPECT_EQ(games.authentications(false), 1);
  const auto sent = neighbours->Sent<C2G_PlatformAchievementCheckList>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].check_achievement_list, (std::vector<std::string>{"CgkI_first", "CgkI_second"}));

  games.set_authenticated(false);
  games.silentAnswer = {false, "", true};
  games.interactiveAnswer = {false, "cancelled", true};
  native().GooglePlaySilentConnect(true);
  h.Frames(4);
  EXPECT_EQ(neighbours->toasts, std::vector<std::string>{"Google Authenticate failed"});
  native().GooglePlaySilentConnect(false);
  h.Frames(4);
  EXPECT_EQ(neighbours->toasts.size(), 1u) << "silent from the home page";
}

TEST_F(QVRNativeTest, TheNavigationBarIsHiddenOnTheUiThread) {
  native().HideAndroidNavUI();
  EXPECT_TRUE(engine::sdk::AndroidSystem::Instance().systemUiVisibilityCalls().empty());
  h.Frames(1);
  EXPECT_EQ(engine::sdk::AndroidSystem::Instance().systemUiVisibilityCalls(), std::vector<int32_t>{2});
}

class QVRNativeDesktopTest : public QVRNativeTest {
 protected:
  QVRNativeDesktopTest() : QVRNativeTest(engine::RuntimePlatform::WindowsPlayer) {}
};

TEST_F(QVRNativeDesktopTest, OffThePhonesTheReviewAnswersRatedAndNoPushStarts) {
  NativeTestKit::LoadAppProperty(kAllServices);
  native().Init(nullptr);
  EXPECT_FALSE(native().IsOnesignalInit);
  EXPECT_EQ(native().Location, "");
  native().AppReview_Open(true);
  EXPECT_TRUE(neighbours->Sent<C2G_AppRateUSNotifyAck>().empty());
  native().AppReview_Open(false);
  ASSERT_EQ(neighbours->Sent<C2G_AppRateUSNotifyAck>().size(), 1u);
  EXPECT_EQ(neighbours->Sent<C2G_AppRateUSNotifyAck>()[0].result, eAppRateUsResult::Rated);
  native().HideAndroidNavUI();
  h.Frames(1);
  EXPECT_TRUE(engine::sdk::AndroidSystem::Instance().systemUiVisibilityCalls().empty());
}

}  // namespace
