#include "startup/PAGE_Title.h"

#include <gtest/gtest.h>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UILabel.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformStartPort.h"
#include "platform/QVRLogin.h"
#include "platform/StartClientPorts.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerUiPort.h"
#include "startup/StartNoticePort.h"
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
      {static_cast<int32_t>(Code::LoginIncorrectPlatformKey), eLoginProgress::Login, 1, false,
       Action::ToastAndButtons},
      {static_cast<int32_t>(Code::LoginRegistFailed), eLoginProgress::Login, 1, true,
       Action::ToastAndButtons},
      {maintenance, eLoginProgress::Login, 1, false, Action::MaintenanceCheck},
      {maintenance, eLoginProgress::Login, 1, true, Action::ShellDisconnect},
      {static_cast<int32_t>(Code::Normal), eLoginProgress::Login, 1, false,
       Action::ShellDisconnect},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PAGE_Title::DecideLoginFailure(c.error, c.progress, c.retriesLeft, c.onlyLogin),
              c.expected)
        << "error " << c.error << ", progress " << static_cast<int>(c.progress) << ", retries "
        << c.retriesLeft << ", OnlyLogin " << c.onlyLogin;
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

// The brand image and title of the build's region, else of WL; a missing picture is hidden.
TEST(TitleBrandTest, TheRegionsBrandImagesShowAndAMissingOneIsHidden) {
  const auto png = [](int w, int h) {
    engine::Texture2D source(w, h, engine::TextureFormat::ARGB32, false);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) source.SetPixel(x, y, engine::Color32(10, 200, 10, 255));
    }
    return source.EncodeToPNG();
  };
  PAGE_Title::TitleGlobalData wl;
  wl.m_GlobalType = eGlobalType::WL;
  wl.m_BIImageAsset = png(8, 4);
  wl.m_BIImagePosition = {10, 20, 0};
  wl.m_BITitleAsset = png(16, 2);
  PAGE_Title::TitleGlobalData cn;
  cn.m_GlobalType = eGlobalType::CN;
  cn.m_BIImageAsset = png(4, 4);
  cn.m_BIImagePosition = {-30, 0, 0};
  struct Case {
    const char* name;
    std::vector<PAGE_Title::TitleGlobalData> list;
    eGlobalType region;
    int imageWidth;  // 0: hidden
    float imageX;
    int titleWidth;
  };
  const std::vector<Case> cases = {
      {"the region's own", {wl, cn}, eGlobalType::CN, 4, -30, 0},
      {"the fallback's own", {wl, cn}, eGlobalType::WL, 8, 10, 16},
      {"the fallback for a region without one", {wl}, eGlobalType::CN, 8, 10, 16},
      {"none at all", {}, eGlobalType::WL, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    StartScene s(h, true);
    engine::GameObject* source = engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Title");
    ASSERT_NE(source, nullptr);
    source->GetComponent<PAGE_Title>()->m_GlobalBIList = c.list;
    s.shell.main->m_EditorGlobalType =
        c.region;  // the shell's start sets the editor build's region
    ASSERT_TRUE(s.shell.Boot());
    // The brand is placed during the page's set-up, which ends with the version text.
    PAGE_Title* title = nullptr;
    ASSERT_TRUE(h.RunUntil(
        [&] {
          auto titles = engine::FindObjectsOfType<PAGE_Title>();
          title = titles.empty() ? nullptr : titles.front();
          return title != nullptr && !title->m_VersionText->text().empty();
        },
        120, "the title's set-up"));
    h.Frames(30);  // the loaders fade a picture in
    for (auto [loader, width] : {std::pair{title->m_BIImage.get(), c.imageWidth},
                                 std::pair{title->m_BITitle.get(), c.titleWidth}}) {
      ASSERT_NE(loader, nullptr);
      if (width == 0) {
        EXPECT_FLOAT_EQ(loader->UITexture()->alpha(), 0.0f);
      } else {
        ASSERT_NE(loader->GetTexture(), nullptr);
        EXPECT_EQ(loader->GetTexture()->width(), width);
        EXPECT_FLOAT_EQ(loader->UITexture()->alpha(), 1.0f);
      }
    }
    if (c.imageWidth != 0) {
      EXPECT_FLOAT_EQ(title->m_BIImage->transform().localPosition().x, c.imageX);
    }
    GlobalData::set_g_GlobalType(eGlobalType::WL);
  }
}

TEST_F(TitleTest, ATouchBeforeTouchToStartShowsDoesNothing) {
  ASSERT_TRUE(s.OpenTitleToButtons());
  Title()->OnTouchToStart();
  h.Frames(10);
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Main"));
  EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Prolog"));
}

// The notice board stands open until the test closes it.
class HeldNoticeBoard : public StartNoticePort {
 public:
  int opened = 0;
  delegatePopupCallback close;
  void OpenUNotice(delegatePopupCallback callback) override {
    ++opened;
    close = std::move(callback);
  }
};

// After the login, and after a restored withdrawal, the notice board opens; the touch area takes
// no touch until it closes.
TEST(TitleNoticeTest, TheTouchAreaWaitsForTheNoticeBoardAfterTheLoginAndAfterARestoredWithdrawal) {
  for (bool withdrawing : {false, true}) {
    SCOPED_TRACE(withdrawing ? "a withdrawal restored" : "a plain login");
    engine::testing::Harness h;
    StartScene s(h, true);
    auto held = std::make_unique<HeldNoticeBoard>();
    HeldNoticeBoard* board = held.get();
    StartNoticePort::Install(std::move(held));
    ASSERT_TRUE(s.OpenTitleToButtons());
    std::unique_ptr<start_testing::GameServer> game;
    if (withdrawing) {
      s.account->SetAccountWithdrawalProgressTime(TolvTime::REAL_TIME().AddSeconds(3600));
      game = std::make_unique<start_testing::GameServer>(
          h,
          R"("C2G_AccountWithdrawal": {"answer": [{"message": "G2C_AccountWithdrawalAck", "fields": {"success": true}}]})");
    }
    h.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    s.shell.Answer(2, 1);
    auto* title = engine::FindObjectsOfType<PAGE_Title>().front();
    ASSERT_TRUE(h.RunUntil([&] { return title->TouchToStartShown(); }, 60, "touch to start"));
    if (withdrawing) {
      ASSERT_TRUE(s.shell.RunUntilPopup());
      EXPECT_EQ(board->opened, 0) << "the board opened before the restore was answered";
      h.Frames(30);
      s.shell.Answer(2, 1);
      ASSERT_TRUE(game->Until([&] { return board->opened > 0; }, "the board after the restore"));
      ASSERT_EQ(game->Received("C2G_AccountWithdrawal").size(), 1u);
      EXPECT_EQ(game->Received("C2G_AccountWithdrawal")[0]["set_withdrawal"], false);
      EXPECT_EQ(s.account->AccountWithdrawalProgressTime(), KVL::DateTime::MinValue());
    }
    ASSERT_EQ(board->opened, 1);
    EXPECT_FALSE(h.TryTap("**/PAGE_Title/BackgroundCollider"))
        << "a touch went through under the board";
    h.Frames(10);
    EXPECT_FALSE(Contains(s.shell.actions, "PL:PAGE_Main"));
    std::exchange(board->close, nullptr)(0, {});
    h.Tap("**/PAGE_Title/BackgroundCollider");
    EXPECT_TRUE(s.shell.RunUntilPage("PAGE_Main"));
    EXPECT_EQ(board->opened, 1);
    game.reset();
    StartNoticePort::Reset();
  }
}

// The title with the client's own login sequence and account over the sandbox's login and game
// servers: one world, and an account whose login flags the case gives.
class TitleSandbox {
 public:
  TitleSandbox(engine::testing::Harness& h, StartScene& s, int loginFlags)
      : h_(h),
        run_(Scenario::Parse(std::string("{") + dispatchtest::kWorlds + R"(,
          "login": {"requests": {"C2L_LoginV2": {"answer": [{"message": "L2C_LoginV2Ack", "fields": {
              "refresh_timeout": 30, "server_time": "$server_time", "loginv2_list": "$worlds"}}]}}},
          "game": {"requests": {
            "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck", "fields": {
                "fast_login_idx": 7, "gameserver_guid": 4101, "socket_userindex": 3, "player_idx": 100027,
                "nick_name": "", "level": 1, "server_time": "$server_time", "has_flags": )" +
                                 std::to_string(loginFlags) + R"(}}],
              "push": [{"message": "G2C_AccountLogin2Ack"}, {"message": "G2C_AccountLoginPostNotify"}]}}}})",
                             ".")) {
    hook_ = h_.engine().AddPhaseHook(engine::Phase::Update, [this] { run_.Frame(); });
    StartLoginPort::Reset();
    StartAccountPort::Reset();
    s.login = nullptr;
    s.account = nullptr;
    StartClientPorts::Install();
    PlatformPort::Install(std::make_unique<PlatformDispatchPort>());
    QVRLogin::ClearInstance();
    QVRLogin::Instance().Init(false);
  }
  ~TitleSandbox() {
    QVRLogin::ClearInstance();
    h_.engine().RemovePhaseHook(hook_);
    PlatformPort::Reset();
    PlayerUiPort::Reset();
    PlatformStartPort::Reset();
    PlayerDataBaseManager::ClearFromLogout();
  }
  TitleSandbox(const TitleSandbox&) = delete;
  TitleSandbox& operator=(const TitleSandbox&) = delete;

  bool Until(const std::function<bool()>& done, const char* what) {
    return KVL::testing::PollUntil([this] { h_.Frames(1); }, done, what);
  }
  size_t Received(const char* server, const char* className) const {
    return run_.sandbox->Record().Of(server, className).size();
  }

 private:
  engine::testing::Harness& h_;
  dispatchtest::NetworkRun run_;
  engine::Engine::HookId hook_ = 0;
};

TEST(TitleSandboxTest, AGuestLoginOfANewAccountAgreesToTheTermsAndStartsThePrologue) {
  struct Case {
    const char* what;
    int loginFlags;
    bool terms;
    const char* page;
  };
  const Case cases[] = {
      {"a returning account", 0, false, "PAGE_Main"},
      {"a new account",
       static_cast<int>(eLOGIN_HAS_FLAG::IsNew) | static_cast<int>(eLOGIN_HAS_FLAG::NeedAgree),
       true, "PAGE_Prolog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    StartScene s(h, true);
    TitleSandbox servers(h, s, c.loginFlags);
    ASSERT_TRUE(s.OpenTitleToButtons());
    h.Tap("**/PAGE_Title/LoginBtnParent/LoginMulti/LoginGuest");
    ASSERT_TRUE(s.shell.RunUntilPopup());
    h.Frames(30);
    s.shell.Answer(2, 1);
    auto* title = engine::FindObjectsOfType<PAGE_Title>().front();
    const auto termsShown = [&] {
      return Contains(s.shell.actions, "POF:POPUP_TermsAndConditions");
    };
    ASSERT_TRUE(servers.Until([&] { return title->TouchToStartShown() || termsShown(); },
                              "the login's end"));
    EXPECT_EQ(servers.Received("login", "C2L_LoginV2"), 1u);
    EXPECT_EQ(servers.Received("game", "C2G_AccountLogin"), 1u);
    EXPECT_EQ(PlayerData::Instance().HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::IsNew), c.terms);
    EXPECT_EQ(termsShown(), c.terms);
    if (c.terms) {
      EXPECT_FALSE(title->TouchToStartShown()) << "the game starts only after the agreement";
      for (const char* side : {"Left", "Right"}) {
        engine::Vector2 point;
        std::string why;
        ASSERT_TRUE(h.ScreenPointOf(
            std::string("**/POPUP_TermsAndConditions/Frame/") + side + "/Check", point, &why))
            << why;
        h.TapAt(point);
        h.Frames(30);
      }
      ASSERT_TRUE(servers.Until([&] { return servers.Received("game", "C2G_AccountAgree") == 1; },
                                "the agreement"));
      ASSERT_TRUE(servers.Until([&] { return title->TouchToStartShown(); }, "touch to start"));
    }
    EXPECT_EQ(servers.Received("game", "C2G_AccountAgree"), c.terms ? 1u : 0u);
    h.Tap("**/PAGE_Title/BackgroundCollider");
    EXPECT_TRUE(s.shell.RunUntilPage(c.page));
  }
}

}  // namespace
