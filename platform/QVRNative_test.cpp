#include "platform/QVRNative.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/InAppReview.h"
#include "engine/sdk/LineSdk.h"
#include "engine/sdk/PlayGamesSdk.h"
#include "engine/sdk/PushSdk.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "net/dispatch/ChattingManager.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/PlatformMessages.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/PlatformNetKit_test.h"
#include "platform/PlatformServices.h"
#include "platform/QVRIronSrcManager.h"

namespace {

using engine::sdk::AdMediationSdk;
using engine::sdk::AttributionSdk;
using engine::sdk::PushSdk;

// The elements of the app property that switch the services on. The Init test finds their values
// again in the SDKs, for example "4711" as the push sender number and "line-1" as the channel id.
constexpr const char* kAllServices =
    "<Adjust AppToken=\"adj123\"/><OneSignal AppID=\"os-app\" GoogleProjectNumber=\"4711\"/>"
    "<Facebook AppID=\"fb-app\"/><IronSrc AppKey=\"ad-key\"/><Line ChannelID=\"line-1\"/>";

// The game server takes every report; none of them has an answer.
constexpr const char* kQuietServer = "";

// Holds the harness, the account and, once Serve is called, a running game connection. The
// platform is a constructor argument because the harness needs it when it is built, before SetUp
// runs.
class QVRNativeTest : public dispatchtest::DispatchFixture {
 protected:
  explicit QVRNativeTest(engine::RuntimePlatform platform = engine::RuntimePlatform::Android)
      : h(NativeTestKit::Options(platform)) {}
  void SetUp() override {
    DispatchFixture::SetUp();
    // The device save has push off.
    SaveData::Instance().set_NotificationFlag(static_cast<eSettingNotificationFlag>(0));
    GlobalData::Reset();
    QVRNative::ClearInstance();
    QVRIronSrcManager::ClearInstance();
  }
  void TearDown() override {
    // The connection goes first, while the singletons and the harness it was built on still exist.
    game.reset();
    QVRNative::ClearInstance();
    QVRIronSrcManager::ClearInstance();
    GlobalData::Reset();
    NativeTestKit::ResetDevice();
    // The input lock is a static flag. A review test that stops halfway would otherwise leave it
    // set for the tests that follow.
    UICamera::LockInputNotify = false;
    DispatchFixture::TearDown();
  }
  // Asks for the instance at every call. Tests clear the singleton in the middle of their run, and
  // a stored reference would then point to the old object.
  QVRNative& native() { return QVRNative::Instance(); }
  // Starts the connection on demand, so a test can first do things while disconnected. The
  // reference is valid until TearDown or another Serve replaces the run.
  platformtest::GameRun& Serve() {
    game = std::make_unique<platformtest::GameRun>(h, kQuietServer);
    EXPECT_TRUE(game->connected());
    return *game;
  }

  engine::testing::Harness h;
  PlatformAccountKit account;
  std::unique_ptr<platformtest::GameRun> game;
};

TEST_F(QVRNativeTest, InitCallsBackOnceBeforeItReturnsWhateverIsConfigured) {
  // The empty configuration comes first and the full one last, because the checks after the loop
  // read the state which the last run left behind. Each run resets the device and both singletons,
  // so that Init starts from nothing.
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
    // No frame has run since Init, so a count of 1 shows that the callback came from within the
    // call. The count is checked again after two frames to catch a second one.
    EXPECT_EQ(calls, 1) << services;
    EXPECT_TRUE(native().IronSourceInit);
    EXPECT_EQ(native().Location, "US");
    EXPECT_EQ(native().DevicePackageName, "com.tolvane.qvr");
    EXPECT_EQ(native().Notification_CHANNEL_ID, "qvr");
    // The advertising id needs frames to arrive, so code called back from Init cannot count on it
    // yet.
    h.Frames(2);
    EXPECT_EQ(native().AdvertisingId, "38400000-8cf0-11bd-b23e-10b96e40000d") << "it comes later";
    EXPECT_EQ(calls, 1);
  }
  // The last run had every service.
  EXPECT_TRUE(PushSdk::Instance().started());
  EXPECT_EQ(PushSdk::Instance().options().appId, "os-app");
  EXPECT_EQ(PushSdk::Instance().options().senderNumber, "4711");
  // Exactly one subscription call with false is expected, which follows from the notification flag
  // that SetUp wrote to the save.
  EXPECT_EQ(PushSdk::Instance().subscriptions(), std::vector<bool>{false})
      << "the device save has push off";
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
  // Init accepts an empty callback. The ad SDK is still started without settings, but as
  // unsupported and with an empty key.
  native().Init(nullptr);
  EXPECT_TRUE(AdMediationSdk::Instance().unsupported());
  EXPECT_EQ(AdMediationSdk::Instance().appKey(), "");
  EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, "no ad-mediation settings"));
  EXPECT_FALSE(native().IsOnesignalInit);
}

TEST_F(QVRNativeTest, APushTokenWaitsForTheLoginAndGoesOutAtOnceAfterIt) {
  NativeTestKit::LoadAppProperty(kAllServices);
  // Logged out on purpose: the token delivered next may go to the save but has no account to be
  // sent for yet.
  PlayerDataBaseManager::set_mIsLogin(false);
  native().Init(nullptr);
  PushSdk::Instance().DeliverIds("user1", "device1");
  h.Frames(1);
  // The two ids are joined with "[_]" into one token, and this joined form is both saved and sent.
  EXPECT_EQ(SaveData::Instance().mPushToken(), "user1[_]device1") << "stored in the save at once";

  platformtest::GameRun& server = Serve();
  PlayerDataBaseManager::set_mIsLogin(true);
  native().SetupFromLogin();
  ASSERT_TRUE(server.Until([&] { return !server.Received("C2G_UpdatePushToken").empty(); }));
  EXPECT_EQ(server.Received("C2G_UpdatePushToken")[0]["fields"]["push_token"], "user1[_]device1");
  // A second login setup has nothing left to send, since the kept token went out with the first.
  // The new token is sent without waiting because the player is logged in, and the empty one is
  // dropped.
  native().SetupFromLogin();
  native().SendPushToken("user1[_]device2");
  EXPECT_EQ(SaveData::Instance().mPushToken(), "user1[_]device2") << "stored before it is sent";
  native().SendPushToken("");
  ASSERT_TRUE(server.Until([&] { return server.Received("C2G_UpdatePushToken").size() == 2; }));
  // Ten more frames after the second message, so that a wrong third one would have time to arrive
  // before the count is checked.
  server.Frames(10);
  EXPECT_EQ(server.Received("C2G_UpdatePushToken").size(), 2u)
      << "the kept token once, the new one at once";
  EXPECT_EQ(SaveData::Instance().mPushToken(), "user1[_]device2") << "an empty token is not kept";
}

TEST_F(QVRNativeTest, PushesInTheGameBecomeChatLines) {
  NativeTestKit::LoadAppProperty(kAllServices);
  // Records each system line with its notification flag and message type added to the text, so the
  // single expected string checks all three arguments.
  struct Chat : dispatchtest::RecordingChat {
    using RecordingChat::RecordingChat;
    std::vector<std::string> lines;
    void PushMessageSystem(const std::string& t, bool notification,
                           eCHATTING_MESSAGE_TYPE type) override {
      lines.push_back(t + (notification ? " notified" : "") +
                      (type == eCHATTING_MESSAGE_TYPE::None ? " none" : ""));
    }
  } chat(calls);
  // The chat lives on this test's stack, so the instance has to be set back to null before the
  // test ends.
  ChattingManager::SetInstance(&chat);
  native().Init(nullptr);
  PushSdk::Instance().ReceiveInGame("a gift waits");
  h.Frames(1);
  ChattingManager::SetInstance(nullptr);
  // The line shows the title key and not the pushed text "a gift waits".
  EXPECT_EQ(chat.lines, std::vector<std::string>{"UI_Chatting_PushAlarmTitle notified none"});
}

TEST_F(QVRNativeTest, TrackingEventsRaisedWhileDisconnectedGoOutWithTheNextLogin) {
  NativeTestKit::LoadAppProperty(kAllServices);
  native().PreInit();
  // The flag makes the server want tracking events too. With no connection yet they collect in the
  // save list, while the attribution SDK gets them straight away.
  PlatformAccountKit::SignIn(eAppConfigFlag::TrackingToServerLog);

  native().TrackingEvent("abc123", {{"event", "tutorial"}, {"user_id", "100027"}});
  native().TrackingEvent("def456", {});
  EXPECT_EQ(native().TrackingEventSaveList().size(), 2u);
  ASSERT_EQ(AttributionSdk::Instance().events().size(), 2u)
      << "the attribution SDK hears them at once";
  EXPECT_EQ(AttributionSdk::Instance().events()[0].callbackParameters.size(), 2u);

  platformtest::GameRun& server = Serve();
  // Both saved events travel in one message, in the order they were raised, and the list is empty
  // afterwards. An event without parameters is sent with an empty param_json and not with "{}".
  native().TrackingEventDoSend();
  ASSERT_TRUE(server.Until([&] { return !server.Received("C2G_AppTrackingEvent").empty(); }));
  const Json list = server.Received("C2G_AppTrackingEvent")[0]["fields"]["data_list"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["event_token"], "abc123");
  EXPECT_EQ(list[0]["param_json"], R"({"event":"tutorial","user_id":"100027"})");
  EXPECT_EQ(list[1]["param_json"], "");
  EXPECT_TRUE(native().TrackingEventSaveList().empty());
}

TEST_F(QVRNativeTest, AttributionRunsOnlyWithItsTokenAndComponent) {
  // Before PreInit there is no attribution, and -1 is the answer for that. The second check has
  // the token but no component and gets -1 too, so both are needed.
  EXPECT_EQ(native().Adjust_CheckAppTracking(), -1);
  NativeTestKit::LoadAppProperty(kAllServices);
  AttributionSdk::Instance().set_componentPresent(false);
  native().PreInit();
  EXPECT_EQ(native().Adjust_CheckAppTracking(), -1);
  AttributionSdk::Instance().set_componentPresent(true);
  native().PreInit();
  EXPECT_EQ(AttributionSdk::Instance().environment(), AttributionSdk::Environment::Sandbox);
  EXPECT_EQ(native().Adjust_CheckAppTracking(),
            QVRNative::ADJUST_AppTrackingTransparency_NotDetermined);
  // The answer to the request arrives with a later frame, so the result is read after one has run.
  native().Adjust_RequestAppTracking();
  h.Frames(1);
  EXPECT_EQ(native().Adjust_AppTrackingTransparencyResult,
            QVRNative::ADJUST_AppTrackingTransparency_Authorized);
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
    size_t rated;  // C2G_AppRateUSNotifyAck sent
    const char* warning;
  };
  // Only the server's request reports a rating; the debug calls open the review without one. With
  // a timeout of 5 s the answer after 1 s launches it and the one after 6 s does not, while the
  // server request with timeout 0 still launches after 30 s. The launch error does reach the
  // launch, but it sends no rating.
  const Case cases[] = {
      {"server request", false, 0, 30.0f, 0, true, 0, 1, nullptr},
      {"debug, answered in time", true, 5, 1.0f, 0, true, 0, 0, nullptr},
      {"debug, answered late", true, 5, 6.0f, 0, true, 0, 0, "Google Review ExpireTime"},
      {"request error", false, 0, 0.0f, 7, true, 0, 0, "Google Review Request Error:7"},
      {"no review information", false, 0, 0.0f, 0, false, 0, 0, "Google Review PlayInfi is null"},
      {"launch error", false, 0, 0.0f, 0, true, 3, 0, "Google Review Launch Error:3"},
  };
  shell_testing::ShellScene scene(h);
  ASSERT_TRUE(scene.Boot());
  platformtest::GameRun& server = Serve();
  size_t ratedBefore = 0;
  for (const Case& c : cases) {
    engine::sdk::InAppReview::Instance().Reset();
    h.log().Clear();
    int64_t clock = KVL::DateTime(2025, 3, 1, 12, 0, 0, 0, KVL::DateTimeKind::Utc).Ticks();
    // The clock reads the local variable by reference, so the test can move time on while the
    // request is pending. Each case installs its own, and the last is removed after the loop.
    KVL::DateTime::SetClock([&clock] { return clock; });
    auto& review = engine::sdk::InAppReview::Instance();
    review.requestError = c.requestError;
    review.hasInfo = c.hasInfo;
    review.launchError = c.launchError;
    // Three frames until the answer keep the request open after the first frame, where the lock is
    // checked and the clock is moved.
    review.requestFrames = 3;
    native().AppReviewTimeoutSeconds = c.timeout;
    native().AppReview_Open(c.from_debug);
    h.Frames(1);
    EXPECT_TRUE(UICamera::LockInputNotify) << c.name;
    clock += static_cast<int64_t>(c.answerAfterSeconds * KVL::TimeSpan::TicksPerSecond);
    server.Frames(12);
    EXPECT_FALSE(UICamera::LockInputNotify) << c.name << ": every end frees the input";
    // The server's list grows over all cases, so each case counts what came since the one before.
    // The first case goes from 0 to 1, and the second stays at 1 and counts 0.
    EXPECT_EQ(server.Received("C2G_AppRateUSNotifyAck").size() - ratedBefore, c.rated) << c.name;
    ratedBefore = server.Received("C2G_AppRateUSNotifyAck").size();
    if (c.warning != nullptr) {
      EXPECT_TRUE(h.log().Contains(engine::LogType::Warning, c.warning)) << c.name;
    }
    // A launch is expected after a clean request with no warning, and also in the launch error
    // case, where the warning comes from the launch itself.
    const bool launched = c.requestError == 0 && c.hasInfo && c.warning == nullptr;
    EXPECT_EQ(review.launches(), (launched || c.launchError != 0) ? 1 : 0) << c.name;
  }
  KVL::DateTime::SetClock(nullptr);
}

TEST_F(QVRNativeTest, PlayGamesSignsInSilentlyThenInteractivelyAndReportsAchievements) {
  shell_testing::ShellScene scene(h);
  ASSERT_TRUE(scene.InitGame());
  ASSERT_TRUE(scene.Boot());
  platformtest::GameRun& server = Serve();
  auto& games = engine::sdk::PlayGamesSdk::Instance();
  // The silent try fails and the interactive one succeeds, so the test passes through both steps.
  // The third value says whether the answer arrives at all; a later test sets it to false to keep
  // a try pending.
  games.silentAnswer = {false, "no account", true};
  games.interactiveAnswer = {true, "", true};
  // The first and the last are reported. The others are left out for an empty id or for one of
  // their two flags.
  games.achievements = {{"CgkI_first", false, false},
                        {"", false, false},
                        {"CgkI_steps", true, false},
                        {"CgkI_hidden", false, true},
                        {"CgkI_second", false, false}};
  native().GooglePlaySilentConnect(true);
  EXPECT_TRUE(native().GooglePlaySilentConnectDoing());
  native().GooglePlaySilentConnect(true);  // under way: nothing
  ASSERT_TRUE(
      server.Until([&] { return !server.Received("C2G_PlatformAchievementCheckList").empty(); }));
  EXPECT_EQ(games.authentications(true), 1);
  EXPECT_EQ(games.authentications(false), 1);
  EXPECT_EQ(
      server.Received("C2G_PlatformAchievementCheckList")[0]["fields"]["check_achievement_list"],
      Json::array({"CgkI_first", "CgkI_second"}));

  // Gives the text of a toast only while it is showing; an alarm in state None counts as no toast.
  auto toast = [&] {
    Alarm* alarm = scene.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->State() != Alarm::eALARAM_STATE::None ? alarm->m_Text->text()
                                                                            : std::string();
  };
  // Signed out again, and now both tries fail. The same failure is quiet from the home page but
  // shows a toast from the title page.
  games.set_authenticated(false);
  games.silentAnswer = {false, "", true};
  games.interactiveAnswer = {false, "cancelled", true};
  // The home page's and the title page's connections, as the shell's port makes them.
  PlatformShellPort port;
  port.GooglePlaySilentConnect();
  h.Frames(4);
  EXPECT_EQ(toast(), "") << "silent from the home page";
  port.TitleSilentConnect();
  h.Frames(4);
  EXPECT_EQ(toast(), "Google Authenticate failed");
}

// The home page's Play Games buttons reach the service through the shell's port: its screens over
// the game while signed in, else the device services' silent connection.
TEST_F(QVRNativeTest, TheShellsPlayGamesCallsReachTheServiceAndTheDeviceServices) {
  PlatformShellPort port;
  auto& games = engine::sdk::PlayGamesSdk::Instance();
  EXPECT_FALSE(port.GooglePlaySignedIn());
  games.set_authenticated(true);
  EXPECT_TRUE(port.GooglePlaySignedIn());
  port.ShowGooglePlayAchievements();
  port.ShowGooglePlayLeaderboards();
  port.ShowGooglePlayLeaderboards();
  EXPECT_EQ(games.achievementScreens(), 1);
  EXPECT_EQ(games.leaderboardScreens(), 2);
  games.set_authenticated(false);
  games.silentAnswer = {true, "", false};  // the answer is still to come
  port.GooglePlaySilentConnect();
  EXPECT_TRUE(native().GooglePlaySilentConnectDoing());
  EXPECT_EQ(games.authentications(true), 1);
  // The interactive try waits for the silent one to fail, so none has started while that answer is
  // open.
  EXPECT_EQ(games.authentications(false), 0);
}

TEST_F(QVRNativeTest, TheNavigationBarIsHiddenOnTheUiThread) {
  native().HideAndroidNavUI();
  // Nothing may happen inside the call itself; the change is handed on and done by the next frame.
  EXPECT_TRUE(engine::sdk::AndroidSystem::Instance().systemUiVisibilityCalls().empty());
  h.Frames(1);
  EXPECT_EQ(engine::sdk::AndroidSystem::Instance().systemUiVisibilityCalls(),
            std::vector<int32_t>{2});
}

// The same fixture on a desktop platform, for the calls that must answer or do nothing without a
// phone.
class QVRNativeDesktopTest : public QVRNativeTest {
 protected:
  QVRNativeDesktopTest() : QVRNativeTest(engine::RuntimePlatform::WindowsPlayer) {}
};

TEST_F(QVRNativeDesktopTest, OffThePhonesTheReviewAnswersRatedAndNoPushStarts) {
  NativeTestKit::LoadAppProperty(kAllServices);
  native().Init(nullptr);
  EXPECT_FALSE(native().IsOnesignalInit);
  EXPECT_EQ(native().Location, "");
  platformtest::GameRun& server = Serve();
  // The debug call sends nothing. The server's request is answered with "Rated" although no review
  // can open, so the server still gets its reply.
  native().AppReview_Open(true);
  native().AppReview_Open(false);
  ASSERT_TRUE(server.Until([&] { return !server.Received("C2G_AppRateUSNotifyAck").empty(); }));
  server.Frames(10);
  ASSERT_EQ(server.Received("C2G_AppRateUSNotifyAck").size(), 1u)
      << "only the server's request is answered";
  EXPECT_EQ(server.Received("C2G_AppRateUSNotifyAck")[0]["fields"]["result"], "Rated");
  native().HideAndroidNavUI();
  h.Frames(1);
  EXPECT_TRUE(engine::sdk::AndroidSystem::Instance().systemUiVisibilityCalls().empty());
}

}  // namespace
