#include "app/GameMain.h"

#include <gtest/gtest.h>

#include <thread>

#include "app/AlarmManager.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "data/LocalizeManager.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UICamera.h"
#include "kvl/data/DataListManager.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerRaidData.h"
#include "player/SaveMainData.h"
#include "sandbox/SandboxTestKit_test.h"
#include "ui/POPUP_Message.h"
#include "ui/TooltipManager.h"

namespace {

using shell_testing::Contains;

class GameMainTest : public ::testing::Test {
 protected:
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(GameMainTest, BootsToTheSplashPageWithEachStepInItsFrame) {
  s_.WatchAddictionCheck();
  ASSERT_TRUE(s_.Boot());
  // Frame 1 is the first frame: GameStart loads the splash page; the rest follow frame by frame.
  EXPECT_EQ(s_.pages, (shell_testing::Calls{
                          "PAGE_Splash.CheckValidParam@2", "PAGE_Splash.PostInit@2",
                          "PAGE_Splash.EndInit@3", "PAGE_Splash.ShowPage@4", "PAGE_Splash.Begin@4",
                          "PAGE_Splash.CheckMenu@5", "PAGE_Splash.BeginFinished@6"}));
  EXPECT_EQ(s_.actions, (shell_testing::Calls{"PL:PAGE_Splash", "PLF:PAGE_Splash"}));
  EXPECT_EQ(s_.main->CurrentPageName(), "PAGE_Splash");
  EXPECT_FALSE(s_.main->PageLoadProgress());
  EXPECT_FALSE(UICamera::LockInputNotify);
  EXPECT_FALSE(UICamera::LockOnKey);
  EXPECT_EQ(s_.main->CurrentPage()->transform().parent(), &s_.main->m_PageRoot->transform());
  // The load pauses the account's play-time check and its end resumes it.
  s_.calls.Settle();
  EXPECT_TRUE(Contains(s_.calls, "player.StopAddictionCheck"));
  EXPECT_TRUE(Contains(s_.calls, "player.RunAddictionCheck"));
  // Nothing is pumped before the game is initialised (the connections' pump:
  // BootingPumpsNoConnection).
  EXPECT_FALSE(Contains(s_.calls, "native.Update"));
  // The test's content folder has no built-in tables; that is the only thing the boot warns of.
  EXPECT_EQ(h_.log().Texts(engine::LogType::Warning),
            std::vector<std::string>{"-- Config Resource Not found!"});
  EXPECT_EQ(h_.log().Texts(engine::LogType::Error), std::vector<std::string>{});
}

// A connection closed by its server stays up on the client's side until a pump reads the close.
TEST_F(GameMainTest, BootingPumpsNoConnection) {
  shell_testing::LiveGame live;
  live.sandbox().Server(SandboxRole::Game).DisconnectAll(12, "");
  live.ServerUntil([n = 0]() mutable { return ++n > 50; }, "the close on its way");
  ASSERT_TRUE(s_.Boot());
  EXPECT_TRUE(Network::Instance().is_Connected());
}

TEST_F(GameMainTest, StartUpRunsItsStepsInOrderBeforeTheFirstUpdate) {
  // A device save from an earlier run: its load shows in what the save holds again.
  SaveMainData::Instance().set_LastSelectedWorldIDN(42);
  SaveMainData::ClearInstance();
  s_.calls.WatchFor("save.LoadData",
                    [] { return SaveMainData::Instance().LastSelectedWorldIDN() == 42; });
  h_.Frames(1);
  const shell_testing::Calls expected = {"native.SystemInit", "save.LoadData",
                                         "native.DeleteLocalNotification", "native.PreInit"};
  shell_testing::Calls seen;
  for (const std::string& call : s_.calls) {
    if (std::find(expected.begin(), expected.end(), call) != expected.end()) seen.push_back(call);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
  EXPECT_FALSE(UIButtonScale::g_HoverEnable);
  // Without build information the build is the local one: the editor's service type and region.
  EXPECT_EQ(GlobalData::g_ServiceType(), eServiceType::Local);
  EXPECT_EQ(GlobalData::g_StoreType(), eAppStoreType::Develop);
  EXPECT_EQ(GlobalData::g_GlobalType(), eGlobalType::WL);
  EXPECT_EQ(GameMain::GetAttribute("PAGE_RaidRoom").m_Flags, static_cast<ePAGE_FLAGS>(110));
  // The built-in tables were registered (the app-property table) and loaded; the language is in.
  EXPECT_EQ(KVL::DataListManager::Instance().GetDataList(),
            std::vector<std::string>{"TBC_AppProperty"});
  EXPECT_EQ(s_.objects.localize->GetLocalize(), "English");
  EXPECT_NE(s_.main->GetRoot(), nullptr);
  EXPECT_NE(s_.main->GetUICamera(), nullptr);
}

TEST(GameMainEditorTest, TheEditorNeverConnectsToLiveAndBeginsWhereItIsTold) {
  const struct {
    eServiceType editorService;
    bool beginSplash;
    eServiceType service;
    const char* firstPage;
  } cases[] = {
      {eServiceType::Dev, true, eServiceType::Dev, "PAGE_Splash"},
      {eServiceType::Release, false, eServiceType::Test, "PAGE_Title"},
  };
  for (const auto& c : cases) {
    engine::testing::Harness h({.platform = engine::RuntimePlatform::WindowsEditor});
    shell_testing::ShellScene s(h);
    shell_testing::RegisterRecordingPage("PAGE_Title");
    // A scene of its own, whose GameMain takes the editor settings before it starts.
    s.main->gameObject().SetActive(false);
    GameMain& main = engine::GameObject::Create("EditorMain").AddComponent<GameMain>();
    main.m_EditorServiceType = c.editorService;
    main.m_EditorBeginSplash = c.beginSplash;
    h.Frames(1);
    EXPECT_EQ(GlobalData::g_ServiceType(), c.service);
    EXPECT_EQ(h.log().Contains(engine::LogType::Warning, "Do Not Connect LIVE on Editor!"),
              c.editorService == eServiceType::Release);
    EXPECT_TRUE(h.RunUntil([&] { return main.CurrentPageName() == c.firstPage; }, 30, c.firstPage));
  }
}

// The ports nobody else filled are the real ones: the shell's pump drives the dispatch's
// connections, and the dispatch asks the shell for the page on screen.
TEST(GameMainWiringTest, TheShellPumpsTheConnectionsAndTheDispatchAsksTheShell) {
  using namespace std::chrono_literals;
  std::vector<std::string> sandboxLog;
  const std::string config = sandboxtest::NetworkConfig(true);
  Sandbox sandbox(Scenario::Parse(R"({"worlds": []})", "."),
                  sandboxtest::Options(config, &sandboxLog));
  engine::testing::Harness h;
  shell_testing::ShellScene s(h);
  s.main->gameObject().SetActive(false);
  engine::Resources::Add("NetworkConfig-WL",
                         std::make_unique<engine::TextAsset>("NetworkConfig-WL", config));
  GameMain& main = engine::GameObject::Create("WiredMain").AddComponent<GameMain>();
  ASSERT_TRUE(
      h.RunUntil([&] { return main.CurrentPageName() == "PAGE_Splash"; }, 30, "the splash page"));
  EXPECT_EQ(NetworkShellPort::Get().CurrentPageName(), "PAGE_Splash");

  main.StartTask(main.GameInit(nullptr, false), "GameInit");
  ASSERT_TRUE(h.RunUntil([&] { return main.IsGameInit(); }, 30, "game initialised"));
  ASSERT_TRUE(Network::Instance().IsInit());
  bool verified = false;
  const uint64_t token =
      NetworkHandler::Instance().OnServerVerifiedHandler.Add([&](KVL::ServerType server) {
        verified = verified || server == KVL::ServerType::LoginServer;
      });
  ASSERT_TRUE(
      Network::Instance().ConnectToLoginServer("127.0.0.1", sandbox.Port(SandboxRole::Login)));
  // Nothing but frames: GameMain's pump connects and verifies the login connection.
  EXPECT_TRUE(h.RunUntil(
      [&] {
        sandbox.Update();
        std::this_thread::sleep_for(1ms);
        return verified;
      },
      3000, "the login connection verified"));
  NetworkHandler::Instance().OnServerVerifiedHandler.Remove(token);
  Network::Instance().DisconnectAll(0, "");
  engine::Resources::Remove("NetworkConfig-WL");
}

TEST_F(GameMainTest, GameInitReportsItsProgressAndThePumpStartsAfterTheNativeSide) {
  // The network's configuration, for its initialisation; the connections go to the sandbox.
  engine::Resources::Add(
      "NetworkConfig-WL",
      std::make_unique<engine::TextAsset>("NetworkConfig-WL", sandboxtest::NetworkConfig(false)));
  struct Unload {
    ~Unload() { engine::Resources::Remove("NetworkConfig-WL"); }
  } unload;
  ASSERT_TRUE(s_.Boot());
  s_.platform->nativeAnswersAtOnce = false;
  std::vector<int> progress;
  s_.main->StartTask(s_.main->GameInit([&](int p) { progress.push_back(p); }, true), "GameInit");
  EXPECT_EQ(progress, std::vector<int>{10});
  // One table per frame, from 10 to 90, then the native side is asked and the task waits for it.
  // The watchdog allows a frame per registered table and some.
  for (int frame = 0; frame < 40 && progress.back() < 90; ++frame) {
    const size_t before = progress.size();
    h_.Frames(1);
    EXPECT_LE(progress.size(), before + 1);
  }
  ASSERT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 90);
  h_.Frames(1);
  ASSERT_TRUE(static_cast<bool>(s_.platform->nativeDone));
  EXPECT_FALSE(Network::Instance().IsInit())
      << "the network is set up only once the native side is";
  {
    // Nothing is pumped meanwhile: a connection closed by its server stays up, its close unread.
    shell_testing::LiveGame pending;
    pending.sandbox().Server(SandboxRole::Game).DisconnectAll(12, "");
    pending.ServerUntil([n = 0]() mutable { return ++n > 50; }, "the close on its way");
    h_.Frames(3);
    EXPECT_FALSE(s_.main->IsGameInit());
    EXPECT_TRUE(Network::Instance().is_Connected());
  }

  EXPECT_FALSE(s_.objects.tooltips->IsInit());

  s_.calls.clear();
  s_.calls.WatchFor("net.Init", [] {
    return Network::Instance().IsInit() && NetworkContent::Instance().IsInit();
  });
  // Models nothing has made yet, and marks that the models' set-up clears: one of the account's
  // models and one of the contents'.
  ASSERT_FALSE(PlayerAchieveData::Exists());
  ASSERT_FALSE(PlayerProfileData::Exists());
  PlayerData::Instance().LastLoadingImage["Default"] = 3;
  PlayerDungeonData::Instance().IsRelogin = true;
  s_.platform->nativeDone(true);
  EXPECT_TRUE(s_.main->IsGameInit());
  // The services come up in their order, then every player model in its own.
  EXPECT_EQ(s_.calls,
            (shell_testing::Calls{"net.Init", "login.Init", "chat.Init", "user.Init", "iap.Init"}));
  // The tooltip layers come up between the login service and chat.
  EXPECT_FALSE(s_.platform->tooltipsUpAtLoginInit);
  EXPECT_TRUE(s_.chat->tooltipsUpAtInit);
  EXPECT_TRUE(s_.objects.tooltips->IsInit());
  EXPECT_TRUE(PlayerAchieveData::Exists());
  EXPECT_TRUE(PlayerProfileData::Exists());
  EXPECT_TRUE(PlayerData::Instance().LastLoadingImage.empty());
  EXPECT_FALSE(PlayerDungeonData::Instance().IsRelogin);
  EXPECT_TRUE(s_.objects.alarms->IsInit());
  EXPECT_EQ(progress.back(), 90);

  // Both connections up, then closed by their servers: each close is read by the pump of its
  // connection, which says when each pump ran.
  shell_testing::LiveGame live;
  ASSERT_TRUE(live.ConnectRaid());
  live.sandbox().Server(SandboxRole::Game).DisconnectAll(12, "");
  live.sandbox().Server(SandboxRole::Raid).DisconnectAll(12, "");
  live.ServerUntil([n = 0]() mutable { return ++n > 50; }, "the closes on their way");
  EXPECT_TRUE(Network::Instance().is_Connected());
  const uint64_t token = Network::Instance().OnDisconnectObserved.Add(
      [&](KVL::ServerType, int32_t, const std::string&, bool) {
        s_.calls.push_back("net.UpdateNetwork");
      });
  PlayerRaidData::set_OnServerDisconnectedCallback(
      [&](ContentServer&, int32_t, const std::string&) {
        s_.calls.push_back("net.ContentUpdateNetwork");
        return true;
      });
  // A pump reads a close and the next reports it.
  h_.Frames(1);
  s_.calls.clear();
  h_.Frames(1);
  Network::Instance().OnDisconnectObserved.Remove(token);
  PlayerRaidData::set_OnServerDisconnectedCallback(nullptr);
  EXPECT_EQ(progress.back(), 100);
  // Every frame now pumps the network, the content network and the native services, in order.
  EXPECT_EQ(s_.calls, (shell_testing::Calls{"net.UpdateNetwork", "net.ContentUpdateNetwork",
                                            "native.Update"}));

  // A second initialisation ends at once without a word.
  progress.clear();
  s_.main->StartTask(s_.main->GameInit([&](int p) { progress.push_back(p); }, false), "GameInit");
  h_.Frames(2);
  EXPECT_EQ(progress, std::vector<int>{});
}

TEST_F(GameMainTest, ASynchronousReloadEndsWithinOneFrame) {
  std::vector<std::pair<int, int>> progress;  // (value, frame)
  s_.main->StartTask(
      s_.main->GameInit([&](int p) { progress.emplace_back(p, engine::Time::frameCount()); },
                        false),
      "GameInit");
  h_.Frames(3);
  ASSERT_GE(progress.size(), 4u);
  // Every table step in one frame.
  EXPECT_EQ(progress[1].second, progress[progress.size() - 2].second);
  EXPECT_EQ(progress.back().first, 100);
}

TEST_F(GameMainTest, TheClockTicksWithThePumpOnceTheGameIsInitialised) {
  int ticks = 0;
  TolvTime::AddOneSecondsTimer([&] { ++ticks; }, false);
  h_.Seconds(2.0f);
  EXPECT_EQ(ticks, 0);
  ASSERT_TRUE(s_.InitGame());
  h_.Seconds(2.1f);
  EXPECT_EQ(ticks, 2);
}

TEST_F(GameMainTest, PauseAndResume) {
  shell_testing::LiveGame live;
  ASSERT_TRUE(s_.Boot());
  const struct {
    bool connected;
    bool login;
    size_t packets;
  } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 2}};
  for (const auto& c : cases) {
    if (c.connected && !Network::Instance().is_Connected()) {
      ASSERT_TRUE(live.Connect());
    }
    if (!c.connected) Network::Instance().DisconnectAll(0, "");
    shell_testing::SetLoggedIn(c.login);
    const size_t before = live.Received<C2G_ApplicationPause>("game").size();
    s_.calls.clear();
    h_.Pause(true);
    EXPECT_TRUE(s_.main->ApplicationPaused());
    EXPECT_TRUE(Contains(s_.calls, "chat.Open:0:force"));
    EXPECT_TRUE(Contains(s_.calls, "native.CreateLocalNotification"));
    h_.Seconds(3.5f);
    h_.Pause(false);
    EXPECT_EQ(PlayerData::Instance().AddictionRuntimeOfflineTime, 3);
    EXPECT_TRUE(Contains(s_.calls, "native.DeleteLocalNotification"));
    live.Settle();
    const std::vector<C2G_ApplicationPause> all =
        live.Received<C2G_ApplicationPause>("game", before + c.packets);
    const std::vector<C2G_ApplicationPause> pauses(all.begin() + static_cast<long>(before),
                                                   all.end());
    ASSERT_EQ(pauses.size(), c.packets);
    if (c.packets == 2) {
      EXPECT_TRUE(pauses[0].is_paused);
      EXPECT_FALSE(pauses[1].is_paused);
    }
  }
  const std::deque<std::string>& log = s_.main->GameActionQueue();
  EXPECT_TRUE(log.back().starts_with("[AP][") && log.back().ends_with("]:False")) << log.back();
}

TEST_F(GameMainTest, ResumingWithoutARecordedPauseLeavesTheOfflineTime) {
  h_.Frames(1);
  s_.calls.clear();
  PlayerData::Instance().AddictionRuntimeOfflineTime = 77;
  h_.scene().SendApplicationPause(false);
  EXPECT_TRUE(Contains(s_.calls, "native.DeleteLocalNotification"));
  EXPECT_EQ(PlayerData::Instance().AddictionRuntimeOfflineTime, 77);
}

TEST_F(GameMainTest, QuitReleasesTheBundlesAndClosesEveryConnectionWithTheBugs) {
  shell_testing::LiveGame live;
  ASSERT_TRUE(s_.Boot());
  s_.main->AddCriticalBug("the menu has no icon");
  h_.Quit();
  EXPECT_FALSE(Network::Instance().is_Connected());
  live.Settle();
  const std::vector<KVL::PacketDisconnect> closes = live.ClientDisconnects("game", 1);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].error_code, -102);
  EXPECT_EQ(closes[0].error_string, "the menu has no icon\n");
}

TEST_F(GameMainTest, ReturningToTheStartPages) {
  shell_testing::RegisterRecordingPage("PAGE_Title");
  // Each return closes the game connection with its code; it is connected again before the next.
  shell_testing::LiveGame live;
  const auto lastClose = [&](size_t count) {
    const std::vector<KVL::PacketDisconnect> closes = live.ClientDisconnects("game", count);
    return closes.empty() ? 0 : closes.back().error_code;
  };
  ASSERT_TRUE(s_.Boot());
  // From another page the title loads, with the flag that says it was returned to.
  s_.main->GoToTitle(-103);
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Title"));
  EXPECT_EQ(lastClose(1), -103);
  EXPECT_EQ(s_.main->CurrentPage()->Params().size(), 1u);
  // On the title page it goes to the splash page.
  ASSERT_TRUE(live.Connect());
  s_.main->GoToTitle(12);
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Splash"));
  // While the title page loads it only disconnects.
  ASSERT_TRUE(live.Connect());
  s_.main->GoToTitle(-103);
  h_.Frames(1);
  const size_t loads = std::count(s_.actions.begin(), s_.actions.end(), "PL:PAGE_Title");
  ASSERT_TRUE(live.Connect());
  s_.main->GoToTitle(-103);
  h_.Frames(1);
  EXPECT_EQ(std::count(s_.actions.begin(), s_.actions.end(), "PL:PAGE_Title"),
            static_cast<long>(loads));
  live.Settle();
  EXPECT_EQ(live.ClientDisconnects("game", 4).size(), 4u);
  EXPECT_EQ(lastClose(4), -103);
  // The popup callbacks: no parameters mean ClientDisconnect, else the code they carry.
  ASSERT_TRUE(live.Connect());
  s_.main->OnGotoSplash(0, {});
  EXPECT_EQ(lastClose(5), -103);
  ASSERT_TRUE(live.Connect());
  s_.main->OnGotoSplash(0, {int32_t{110}});
  EXPECT_EQ(lastClose(6), 110);
}

TEST_F(GameMainTest, TheExitBoxQuitsOnlyOnYes) {
  ASSERT_TRUE(s_.Boot());
  for (int answer : {0, 1}) {
    s_.main->ApplicationQuit(true);
    ASSERT_TRUE(s_.RunUntilPopup());
    EXPECT_EQ(s_.MessageText(), "UI_MENU_ExitConfirm");
    s_.Answer(2, answer);
    EXPECT_EQ(engine::Application::quitRequested(), answer == 1);
  }
  EXPECT_TRUE(Contains(s_.calls, "native.CreateLocalNotification"));
  // The popup manager's entries reach GameMain's log through the shell's port.
  EXPECT_TRUE(Contains(s_.actions, "PO:POPUP_Message"));
  EXPECT_TRUE(Contains(s_.actions, "POF:POPUP_Message"));
  EXPECT_TRUE(Contains(s_.actions, "PC:POPUP_Message"));
}

}  // namespace
