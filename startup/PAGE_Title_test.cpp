#include "startup/PAGE_Title.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "startup/StartScene_test.h"

namespace {

using shell_testing::Contains;
using start_testing::StartScene;
using Action = PAGE_Title::eLoginFailureAction;
using Code = KVL::DisconnectErrorCode;

TEST(TitleLoginFailureTest, FailureReportsAreDecidedInTableOrder) {
  struct Case {
    int32_t error;
    eLoginProgress progress;
    int retriesLeft;
    bool onlyLogin;
    Action expected;
  };
  const int32_t connectFail = static_cast<int32_t>(Code::ConnectFail);
  const int32_t maintenance = static_cast<int32_t>(Code::ServerMaintenance);
  const Case cases[] = {
      {4000, eLoginProgress::Connect, 1, false, Action::PlatformKickout},
      {3999, eLoginProgress::Connect, 1, false, Action::ShellDisconnect},
      {connectFail, eLoginProgress::Connect, 1, false, Action::RetryConnect},
      {connectFail, eLoginProgress::Login, 0, false, Action::ConnectFailed},
      {connectFail, eLoginProgress::GameServerMaintenance, 1, false, Action::ConnectFailed},
      {static_cast<int32_t>(Code::LoginIncorrectPlatformKey), eLoginProgress::Login, 1, false, Action::ToastAndButtons},
      {static_cast<int32_t>(Code::LoginRegistFailed), eLoginProgress::Login, 1, true, Action::ToastAndButtons},
      {maintenance, eLoginProgress::Login, 1, false, Action::MaintenanceCheck},
      {maintenance, eLoginProgress::Login, 1, true, Action::ShellDisconnect},
      {static_cast<int32_t>(Code::Normal), eLoginProgress::Login, 1, false, Action::ShellDisconnect},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PAGE_Title::DecideLoginFailure(c.error, c.progress, c.retriesLeft, c.onlyLogin), c.expected)
        << "error " << c.error << ", progress " << static_cast<int>(c.progress) << ", retries " << c.retriesLeft
        << ", OnlyLogin " << c.onlyLogin;
  }
}

class TitleTest : public ::testing::Test {
 protected:
  PAGE_Title* Title() {
    auto titles = engine::FindObjectsOfType<PAGE_Title>();
    return titles.empty() ? nullptr : titles.front();
  }
  // Guest, then Yes in the box that asks.
  void LoginAsGuest() {
    h.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    s.shell.Answer(2, 1);
  }
  engine::testing::Harness h;
  StartScene s{h, true};
};

TEST(TitleFlowTest, AGuestLoginLeadsToTheGameOrThePrologueByTheAccountsNewFlag) {
  for (bool isNew : {false, true}) {
    SCOPED_TRACE(isNew ? "a new account" : "a returning account");
    engine::testing::Harness harness;
    StartScene scene(harness, true);
    if (isNew) scene.account->flags.insert(eLOGIN_HAS_FLAG::IsNew);
    ASSERT_TRUE(scene.OpenTitleToButtons());
    EXPECT_TRUE(Contains(scene.shell.actions, "POF:POPUP_Download"));
    EXPECT_TRUE(scene.login->calls.empty()) << "the first start logged in by itself";

    harness.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(scene.shell.RunUntilPopup());
    harness.Frames(30);
    scene.shell.Answer(2, 1);
    EXPECT_EQ(scene.login->calls, (std::vector<std::string>{"PlatformLogin:3"}));
    auto* title = engine::FindObjectsOfType<PAGE_Title>().front();
    ASSERT_TRUE(harness.RunUntil([&] { return title->TouchToStartShown(); }, 60, "touch to start"));
    EXPECT_FALSE(title->LoginButtonsShown());

    harness.Tap("**/PAGE_Title/BackgroundCollider");
    EXPECT_TRUE(scene.shell.RunUntilPage(isNew ? "PAGE_Prolog" : "PAGE_Main"));
    EXPECT_FALSE(scene.account->flags.contains(eLOGIN_HAS_FLAG::IsNew));
  }
}

TEST_F(TitleTest, AConnectFailureIsRetriedOnceHalfASecondLaterThenTheButtonsReturn) {
  s.login->answer = [](const StartLoginPort::delegateLoginProcess& handler) {
    handler(false, eLoginProgress::Connect, static_cast<int32_t>(Code::ConnectFail), "no server");
  };
  ASSERT_TRUE(s.OpenTitleToButtons());
  LoginAsGuest();
  ASSERT_TRUE(h.RunUntil([&] { return Title()->LoginButtonsShown(); }, 120, "the buttons again"));
  ASSERT_EQ(s.login->calls, (std::vector<std::string>{"PlatformLogin:3", "Hack"}));
  EXPECT_GE(s.login->callTimes[1] - s.login->callTimes[0], PAGE_Title::kConnectRetryDelay - 0.02f);
  auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "COMMON_ServerConnectFailed");
  EXPECT_FALSE(Title()->TouchToStartShown());
}

TEST_F(TitleTest, ATouchBeforeTouchToStartShowsDoesNothing) {
  ASSERT_TRUE(s.OpenTitleToButtons());
  Title()->OnTouchToStart();
  h.Frames(10);
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Main"));
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Prolog"));
}

}  // namespace
