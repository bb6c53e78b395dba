/*
 * Drives the login against a scripted login server and game server and checks both ends: the
 * progress reports the player's side hears and the packets the servers receive. A test builds
 * scenario text, starts it with Serve, begins a login, then runs engine frames until the reports
 * reach a closing line. The network moves only with those frames, because Serve hangs it on the
 * engine's update phase. Other tests sign in to the platform SDKs, or log out, without any server.
 * Much of the state sits in process-wide singletons, so fixtures and case loops clear it before
 * the next login.
 */
#include "platform/QVRLogin.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "app/ShellScene_test.h"
#include "base/GlobalData.h"
#include "data/LocalizeManager.h"
#include "data/PlayerLocalizePort.h"
#include "engine/core/Behaviour.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/LineSdk.h"
#include "engine/sdk/PlayGamesSdk.h"
#include "engine/sdk/PushSdk.h"
#include "kvl/data/Format.h"
#include "kvl/net/TcpListener.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/LoginServerMessages.h"
#include "platform/NativeTestKit_test.h"
#include "platform/PlatformAccountKit_test.h"
#include "platform/PlatformNetKit_test.h"
#include "platform/PlatformPlayerPort.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformStartPort.h"
#include "platform/QVRIAP.h"
#include "platform/QVRNative.h"
#include "player/PlayerData.h"
#include "player/SaveData.h"
#include "player/SaveMainData.h"

namespace {

using Progress = eLoginProgress;

// One line per report of the login handler: "ok Connect", "fail Connect -101".
struct Reports {
  // Oldest first. Ended looks at the last line alone, so a test that logs in a second time has to
  // empty the list first.
  std::vector<std::string> lines;
  // The returned callback holds a pointer to this object, so the Reports must outlive every login
  // it is given to.
  QVRLogin::delegateLoginProcess Handler() {
    return [this](bool ok, Progress progress, int32_t error, const std::string& message) {
      std::string line =
          std::string(ok ? "ok " : "fail ") + KVL::Format("{0}", static_cast<int>(progress));
      // The error is appended only when non-zero and the message only when non-empty, so a plain
      // step stays "ok 1" while a refusal can read "fail 5 -101 POPUP_WorldSelect_Maintenance".
      if (error != 0) line += " " + std::to_string(error);
      if (!message.empty()) line += " " + message;
      lines.push_back(line);
    };
  }
  // A login is over at the first failure of whatever step, or at success 2, 3 or 4. "ok 0" and "ok
  // 1" are steps on the way, so polling goes on after them. The success lines are compared whole,
  // so one that carried an error or a message would not count as an end.
  bool Ended() const {
    if (lines.empty()) return false;
    const std::string& last = lines.back();
    return last.rfind("fail", 0) == 0 || last == "ok 2" || last == "ok 3" || last == "ok 4";
  }
};
// Progress numbers: Connect 0, Login 1, Finished 2, FastFinished 3, AccountSelect 4, Maintenance 5.

std::string World(int idn, bool maintenance, const char* name) {
  // Doubled braces come out of the formatter as single ones. The "$game.host" and "$game.port"
  // texts pass through untouched and are left for the scenario to resolve, since the port is not
  // known when this text is built.
  return KVL::Format(
      R"({{"world_idn": {0}, "name": "{1}", "is_maintenance": {2}, "connectionKey": 730145,
                        "host_name": "$game.host", "port": "$game.port"}})",
      idn, name, maintenance ? "true" : "false");
}

// A login server with these worlds and a game server that logs the account in.
std::string LoginScenario(const std::string& worlds,
                          const std::string& loginAnswer = R"("loginv2_list": "$worlds")",
                          const std::string& gameAnswer = "") {
  // An empty gameAnswer selects the ordinary login: the acknowledgement followed by two pushed
  // packets. A caller that passes its own text replaces the whole entry, so it must repeat the
  // pushes if its login needs them.
  const std::string game = gameAnswer.empty() ? R"(
      "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck", "fields": {
          "fast_login_idx": 7, "gameserver_guid": 4101, "socket_userindex": 3, "nick_name": "Aster",
          "server_time": "$server_time"}}],
        "push": [{"message": "G2C_AccountLogin2Ack"}, {"message": "G2C_AccountLoginPostNotify"}]})"
                                              : gameAnswer;
  // The worlds go in as comma-separated objects without brackets of their own. loginAnswer is
  // spliced in after a comma, so it must hold at least one field; an empty text would leave
  // invalid JSON.
  return R"({"worlds": [)" + worlds + R"(],
    "login": {"requests": {"C2L_LoginV2": {"answer": [{"message": "L2C_LoginV2Ack", "fields": {
        "refresh_timeout": 30, "server_time": "$server_time", )" +
         loginAnswer + R"(}}]}}},
    "game": {"requests": {)" +
         game + "}}}";
}

// A port nothing listens on.
uint16_t ClosedPort() {
  // Binding to port 0 lets the system pick a free port. The number is read before the listener is
  // destroyed at the end of the function, which closes the port again, so a connect to it is
  // refused.
  KVL::TcpListener listener(KVL::SocketAddress::Loopback(0));
  return listener.Port();
}

// Runs a task the test hands it, as a page would.
struct TaskHost : engine::Behaviour {
  ENGINE_COMPONENT(TaskHost, engine::Behaviour)
};

// Stands in for the world popup. It answers inside the call that opens it, so a test sets button
// and world before it starts the login.
class ScriptedWorldSelect : public PlatformStartPort {
 public:
  // In the cases below 1 confirms the chosen world and 0 leaves the popup.
  int button = 0;
  // Empty when no world was chosen, as when the popup is left.
  std::optional<int32_t> world;
  // Counts openings over the whole life of the object; a test that checks single logins sets it
  // back to 0 itself.
  int opened = 0;
  void OpenWorldSelect(WorldSelectAnswer answer) override {
    ++opened;
    answer(button, world);
  }
};

// Base of the tests that log in over the network. It owns the engine harness, the scripted popup
// and the current server run, and gives each test a newly built QVRLogin.
class QVRLoginTest : public dispatchtest::DispatchFixture {
 protected:
  // The platform is fixed when the harness is built, before SetUp runs, which is why it is a
  // constructor argument that the phone fixture can change.
  explicit QVRLoginTest(engine::RuntimePlatform platform = engine::RuntimePlatform::WindowsPlayer)
      : h(NativeTestKit::Options(platform)) {}
  void InstallPorts() override {
    DispatchFixture::InstallPorts();
    PlatformPort::Install(std::make_unique<PlatformDispatchPort>());
  }
  void SetUp() override {
    DispatchFixture::SetUp();
    auto select = std::make_unique<ScriptedWorldSelect>();
    // The pointer is taken before ownership moves to the port, so tests can script and inspect the
    // popup afterwards. It is valid until TearDown resets that port.
    worldSelect = select.get();
    PlatformStartPort::Install(std::move(select));
    // The singleton outlives a single test, so it is dropped and built again; otherwise the world
    // list and game server of the previous login would carry over.
    QVRLogin::ClearInstance();
    QVRLogin::Instance().Init(false);
  }
  void TearDown() override {
    run.reset();
    QVRLogin::ClearInstance();
    PlatformStartPort::Reset();
    NativeTestKit::ResetDevice();
    DispatchFixture::TearDown();
  }
  // A sandbox with the scenario; the network pumps with the engine's frames.
  void Serve(const std::string& scenario) {
    // A hook id of 0 means none is installed yet. The old hook must go before the next is added:
    // both would reach the same run member, so the new network would be pumped twice per frame.
    if (hook != 0) h.engine().RemovePhaseHook(hook);
    // The reset ends the old sandbox before the new one is built. Assigning alone would construct
    // the second while the first still existed.
    run.reset();
    run = std::make_unique<dispatchtest::NetworkRun>(Scenario::Parse(scenario, "."));
    // The hook reads run anew at each frame, so run must not be null whenever a frame is pumped.
    hook = h.engine().AddPhaseHook(engine::Phase::Update, [this] { run->Frame(); });
  }
  // Each poll runs one engine frame, which also pumps the network through the hook, so waiting is
  // what makes the login advance. The 200 microseconds are the pause given to the poller between
  // attempts.
  bool Until(const std::function<bool()>& done) {
    return KVL::testing::PollQuietlyUntil([this] { h.Frames(1); }, done, KVL::testing::kPollLimit,
                                          std::chrono::microseconds(200));
  }
  // Returns at once if the last line already closes a login. A second login in the same test
  // therefore needs reports.lines cleared, or the wait would end on the first login's result.
  bool LoginEnded() {
    return Until([&] { return reports.Ended(); });
  }
  void GuestLogin() {
    // The device id fills all three text arguments, which is why the tests expect that one value
    // again as platform id, device key and saved login id.
    const std::string& id = engine::Application::deviceUniqueIdentifier();
    QVRLogin::Instance().PlatformLogin(id, id, id, eLoginTypeFlag::Normal, LoginPlatform::Guest,
                                       reports.Handler());
  }
  std::vector<Json> Received(const char* server, const char* cls) const {
    // Reads the record of the current run only. After a second Serve index 0 is the first packet
    // of the new run, not of the earlier one. Asking for at(0) when nothing arrived throws, which
    // fails the test.
    return run->sandbox->Record().Of(server, cls);
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::testing::Harness h;
  PlatformAccountKit account;
  ScriptedWorldSelect* worldSelect = nullptr;
  std::unique_ptr<dispatchtest::NetworkRun> run;
  engine::Engine::HookId hook = 0;
  Reports reports;
};

// Follows the normal path in order: login server reached, world found, game server entered. With a
// single open world no choice is needed, and the login reports 0, 1 and 2.
TEST_F(QVRLoginTest, AGuestLoginGoesThroughTheOnlyWorldToTheGameServer) {
  Serve(LoginScenario(World(1, false, "Emberfall")));
  GuestLogin();
  ASSERT_TRUE(LoginEnded());
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"ok 0", "ok 1", "ok 2"}));

  // On a first login the client knows neither a world nor a game server, so both fields go out as
  // 0. The fast relogin test shows the same fields filled.
  const Json login = Received("login", "C2L_LoginV2").at(0)["fields"];
  EXPECT_EQ(login["world_idn"], 0);
  EXPECT_EQ(login["gameserver_guid"], 0);
  const Json account = Received("game", "C2G_AccountLogin").at(0)["fields"];
  EXPECT_EQ(account["login_platform"], "Guest");
  EXPECT_EQ(account["platform_id"], engine::Application::deviceUniqueIdentifier());
  EXPECT_EQ(account["platform_key"], "(redacted)") << "the sandbox's record never shows the key";
  EXPECT_EQ(account["device_key"], engine::Application::deviceUniqueIdentifier());
  EXPECT_EQ(account["is_fast_login"], 0);
  EXPECT_EQ(account["login_type_flag"], "Normal");

  // The finished login is remembered in three places: the session's globals, the main save that is
  // shared between accounts, and the identity of the account save that is now loaded.
  EXPECT_EQ(GlobalData::g_LoginPlatform(), LoginPlatform::Guest);
  EXPECT_EQ(SaveMainData::Instance().LastLoginID(), engine::Application::deviceUniqueIdentifier());
  EXPECT_EQ(SaveMainData::Instance().LastLoginPlatform(), LoginPlatform::Guest);
  EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 1);
  EXPECT_EQ(SaveData::ThisLoginID(), engine::Application::deviceUniqueIdentifier());
  EXPECT_EQ(SaveData::ThisLoginPlatform(), LoginPlatform::Guest);
  EXPECT_EQ(SaveData::ThisWorldIDN(), 1);
  EXPECT_EQ(SaveData::Instance().AutoSelectedWorldIDN(), 1)
      << "the only world becomes the account's automatic one";
  // The number comes from the game server's acknowledgement, and a fast relogin sends it back.
  EXPECT_EQ(QVRLogin::Instance().GameServerGUID(), 4101);
  EXPECT_EQ(QVRLogin::Instance().GetWorldName(), "Emberfall");
  EXPECT_EQ(QVRLogin::Instance().LoginV2DataList().size(), 1u);
  EXPECT_EQ(QVRLogin::Instance().LoginV2RefreshTimeout(), 30);
}

TEST_F(QVRLoginTest, TheLoginLoadsTheAccountsPendingPurchases) {
  PlayerPlatformPort::Install(std::make_unique<PlatformPlayerPort>());
  const std::string& id = engine::Application::deviceUniqueIdentifier();
  // A purchase of an earlier run that the server never granted, in the account's own file.
  QVRIAP::ClearInstance();
  // Account, platform and world must be the ones the login below arrives at, here the device id,
  // Guest and world 1, because the purchases are kept per account.
  QVRIAP::Instance().LoadSavedData(QVRIAP::Account{id, LoginPlatform::Guest, 1});
  QVRIAP::Instance().AddSavedData("gem_100", "T1", "P1", "{\"orderId\":\"T1\"}", "", "", "R", false,
                                  false);
  // Dropping the instance loses the purchase from memory, so the check after the login can succeed
  // only by reading the saved data again.
  QVRIAP::ClearInstance();
  // Proves the new instance starts without purchases; without this the later check would say
  // nothing about the login.
  ASSERT_FALSE(QVRIAP::Instance().HasRestore());

  Serve(LoginScenario(World(1, false, "Emberfall")));
  GuestLogin();
  ASSERT_TRUE(LoginEnded());
  EXPECT_TRUE(QVRIAP::Instance().HasRestore()) << "the login did not read the account's file";
  ASSERT_EQ(QVRIAP::Instance().SavedIAPList().size(), 1u);
  EXPECT_EQ(QVRIAP::Instance().SavedIAPList()[0].transaction_id, "T1");
  QVRIAP::ClearInstance();
  // This test installed the port itself, and the fixture's TearDown does not reset it.
  PlayerPlatformPort::Reset();
}

// Needs a full login first, since that supplies the world 1, the server number 4101 and the index
// 7 which the relogin sends back. The second scenario then answers with a direct route and a fast
// acknowledgement, without pushes, and the login closes with 3 instead of 2.
TEST_F(QVRLoginTest, AFastReloginSendsTheWorldAndGameServerBackAndEndsFast) {
  Serve(LoginScenario(World(1, false, "Emberfall")));
  GuestLogin();
  ASSERT_TRUE(LoginEnded());

  // A login server that routes the account straight back to its game server.
  Serve(LoginScenario(
      World(1, false, "Emberfall"),
      R"("fast_login_data": {"connectionKey": 730145, "host_name": "$game.host", "port": "$game.port"})",
      R"("C2G_AccountLogin": {"answer": [{"message": "G2C_AccountFastLoginAck", "fields": {
                          "gameserver_guid": 4102, "socket_userindex": 4, "server_time": "$server_time"}}]})"));
  // The first login left "ok 2" as the last line, which would end the next wait before the relogin
  // had begun.
  reports.lines.clear();
  engine::Task relogin = QVRLogin::Instance().LoginWithNetworkCheck(reports.Handler(), true);
  // LoginWithNetworkCheck gives back a task that needs a component to run it. The frames pumped
  // while waiting then carry it forward.
  engine::GameObject::Create("host").AddComponent<TaskHost>().StartTask(std::move(relogin));
  ASSERT_TRUE(LoginEnded());
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"ok 0", "ok 1", "ok 3"}));
  const Json login = Received("login", "C2L_LoginV2").at(0)["fields"];
  EXPECT_EQ(login["world_idn"], 1);
  EXPECT_EQ(login["gameserver_guid"], 4101);
  // The 7 is the fast_login_idx from the first login's acknowledgement; an ordinary login sends 0
  // here.
  EXPECT_EQ(Received("game", "C2G_AccountLogin").at(0)["fields"]["is_fast_login"], 7);
  // The fast acknowledgement carries its own number, so 4102 replaces the 4101 that was just sent.
  EXPECT_EQ(QVRLogin::Instance().GameServerGUID(), 4102);
  EXPECT_TRUE(QVRLogin::Instance().IsFastLogin());
}

// The localisation's saves, recorded.
class RecordedLanguage : public PlayerLocalizePort {
 public:
  std::string AccountLocalize() const override { return SaveData::Instance().Localize(); }
  // Writes to the real save as well as to the list, so a later AccountLocalize returns the new
  // language just as it would in the game.
  void SetAccountLocalize(const std::string& localize) override {
    SaveData::Instance().set_Localize(localize);
    loads.push_back(localize);
  }
  // Recorded apart from the loads, and not written to the save, so a test can tell the two calls
  // from each other.
  void SetLastLoadedLocalizeIsFirstCheck(const std::string& localize) override {
    firstCheck = localize;
  }
  std::vector<std::string> loads;
  std::string firstCheck;
};

// The offered languages arrive in the app_config of the game server's acknowledgement. A saved
// language missing from the list is replaced by the first entry, Japanese in the first case. One
// found anywhere in the list stays, and an empty list changes nothing.
TEST_F(QVRLoginTest, AnAccountWhoseLanguageIsNoLongerOfferedTakesTheFirstOfferedOne) {
  // The account's save, read at the world's connect, holds the build's default language.
  const std::string saved = GlobalData::g_DefaultLocalize();
  // loads holds the languages set during the login and firstCheck the one marked for a first
  // check; both stay empty where the saved language is kept.
  const struct {
    const char* name;
    std::string offered;
    std::vector<std::string> loads;
    const char* firstCheck;
  } cases[] = {
      {"not offered",
       R"([{"localize": "Japanese", "font_asset_name": "Gothic"}, {"localize": "ChineseTW"}])",
       {"Japanese"},
       "Japanese"},
      {"offered", R"([{"localize": "ChineseTW"}, {"localize": ")" + saved + R"("}])", {}, ""},
      {"no list", "[]", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto port = std::make_unique<RecordedLanguage>();
    // The reference is taken before the port is moved away, so the recording stays readable after
    // the install.
    RecordedLanguage& language = *port;
    PlayerLocalizePort::Install(std::move(port));
    LocalizeManager& localize =
        engine::GameObject::Create("Localize").AddComponent<LocalizeManager>();
    localize.Init();
    // Cleared after Init, so that a language set while starting up is not counted as the login's
    // doing.
    language.loads.clear();
    Serve(LoginScenario(World(1, false, "Emberfall"), R"("loginv2_list": "$worlds")",
                        R"("C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck",
                  "fields": {"server_time": "$server_time", "app_config": {"support_localize": )" +
                            c.offered + R"(}}}],
        "push": [{"message": "G2C_AccountLogin2Ack"}, {"message": "G2C_AccountLoginPostNotify"}]})"));
    GuestLogin();
    ASSERT_TRUE(LoginEnded());
    EXPECT_EQ(language.loads, c.loads);
    EXPECT_EQ(language.firstCheck, c.firstCheck);
    // The next case must begin as a first login, without the world, server or reports of this one.
    QVRLogin::ClearInstance();
    QVRLogin::Instance().Init(false);
    reports.lines.clear();
    // Each case creates its own LocalizeManager, so the old one is destroyed and a frame is run
    // before the next case starts.
    engine::Destroy(localize.gameObject());
    h.Frames(1);
  }
}

// Logging out goes back to the language in the save, even with no server running and no platform
// to sign out of.
TEST_F(QVRLoginTest, LogoutReloadsTheAccountsSavedLanguage) {
  auto port = std::make_unique<RecordedLanguage>();
  RecordedLanguage& language = *port;
  PlayerLocalizePort::Install(std::move(port));
  LocalizeManager& localize =
      engine::GameObject::Create("Localize").AddComponent<LocalizeManager>();
  localize.Init();
  SaveData::Instance().set_Localize("Korean");
  // Emptied after the language is set, so the one expected entry can come only from the logout.
  language.loads.clear();
  localize.HasFastUpdated = true;  // texts the server pushed to the last account
  QVRLogin::Instance().Logout(LoginPlatform::None, eLoginTypeFlag::Normal);
  EXPECT_EQ(language.loads, std::vector<std::string>{"Korean"});
  EXPECT_FALSE(localize.HasFastUpdated) << "the pushed texts are gone with the reload";
}

// A single world would be taken without a popup, but a closed one stops the login before the game
// server is contacted. The step is reported as a failure with progress 5, and the message is a
// text key rather than finished text.
TEST_F(QVRLoginTest, TheOnlyWorldInMaintenanceEndsTheLogin) {
  Serve(LoginScenario(World(1, true, "Emberfall")));
  GuestLogin();
  ASSERT_TRUE(LoginEnded());
  EXPECT_EQ(reports.lines,
            (std::vector<std::string>{"ok 0", "fail 5 -101 POPUP_WorldSelect_Maintenance"}));
  EXPECT_TRUE(Received("game", "C2G_AccountLogin").empty());
  EXPECT_FALSE(Network::Instance().IsLoginConnected()) << "every connection closed";
}

// With more than one world the popup decides. Leaving it, choosing world 3, which is in
// maintenance, or naming world 9, which is not in the list, all end the same way: progress 4 and
// no world remembered.
TEST_F(QVRLoginTest, SeveralWorldsAreChosenInThePopup) {
  struct Case {
    const char* name;
    int button;
    std::optional<int32_t> world;
    std::vector<std::string> reports;
    // The world expected in the main save afterwards; 0 means that no world was entered.
    int world_reached;
  };
  const Case cases[] = {
      {"the second world", 1, 2, {"ok 0", "ok 1", "ok 2"}, 2},
      {"left", 0, std::nullopt, {"ok 0", "ok 4"}, 0},
      {"a world in maintenance", 1, 3, {"ok 0", "ok 4"}, 0},
      {"a world not in the list", 1, 9, {"ok 0", "ok 4"}, 0},
  };
  for (const Case& c : cases) {
    Serve(LoginScenario(World(1, false, "Emberfall") + "," + World(2, false, "Frostvale") + "," +
                        World(3, true, "Ashgrove")));
    reports.lines.clear();
    // Set before the login starts, because the popup answers as soon as it is opened.
    worldSelect->button = c.button;
    worldSelect->world = c.world;
    QVRLogin::ClearInstance();
    QVRLogin::Instance().Init(false);
    // The first case leaves world 2 remembered. Without the reset, later cases could take it again
    // instead of opening the popup.
    SaveMainData::Instance().set_LastSelectedWorldIDN(0);
    GuestLogin();
    ASSERT_TRUE(LoginEnded()) << c.name;
    EXPECT_EQ(reports.lines, c.reports) << c.name;
    EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), c.world_reached) << c.name;
  }
  // The counter is not reset between the cases, so 4 means one opening for each of the four.
  EXPECT_EQ(worldSelect->opened, 4);
}

// The popup is skipped only if three things hold: the last world is still listed, it is open, and
// its account save names it as the automatic world. With last 2 and saved 2 the login goes
// straight on; with last 2 and saved 1 the player is asked.
TEST_F(QVRLoginTest, TheLastWorldIsTakenAgainOnlyWhenItsSaveNamesIt) {
  const std::string id = engine::Application::deviceUniqueIdentifier();
  struct Case {
    const char* name;
    int32_t last;
    int32_t savedAuto;  // the account save of the last world names this world
    bool maintenance;
    bool popup;
  };
  const Case cases[] = {
      {"taken again", 2, 2, false, false},
      {"the save names another world", 2, 1, false, true},
      {"in maintenance", 2, 2, true, true},
      {"left the list", 7, 7, false, true},
  };
  for (const Case& c : cases) {
    Serve(LoginScenario(World(1, false, "Emberfall") + "," + World(2, c.maintenance, "Frostvale")));
    reports.lines.clear();
    QVRLogin::ClearInstance();
    QVRLogin::Instance().Init(false);
    worldSelect->opened = 0;
    // Button 0 leaves the popup, so a login that does open it still ends, with progress 4, and the
    // wait does not run to its limit.
    worldSelect->button = 0;
    SaveMainData::Instance().set_LastSelectedWorldIDN(c.last);
    // The save is loaded for the last world, not for a new one, since that is the save whose
    // automatic world the login compares.
    SaveData::LoadUserData(id, LoginPlatform::Guest, c.last, true);
    SaveData::Instance().set_AutoSelectedWorldIDN(c.savedAuto);
    SaveData::Reset();  // the login finds the save in its file
    GuestLogin();
    ASSERT_TRUE(LoginEnded()) << c.name;
    EXPECT_EQ(worldSelect->opened, c.popup ? 1 : 0) << c.name;
    // Only a login that skipped the popup reaches the game server; the others were left at the
    // popup and have no "ok 2".
    if (!c.popup) {
      EXPECT_EQ(reports.lines.back(), "ok 2") << c.name;
    }
  }
}

TEST_F(QVRLoginTest, AConnectThatFailsReportsItsCode) {
  Serve(LoginScenario(World(1, false, "Emberfall")));
  // The sandbox keeps running. The custom host alone points the login at a port where nobody
  // answers.
  Network::Instance().SetCustomLoginHost("127.0.0.1", ClosedPort());
  GuestLogin();
  ASSERT_TRUE(LoginEnded());
  // Compares only the beginning of the line, step 0 and code -101, because the text after the code
  // is not part of what is checked.
  EXPECT_EQ(reports.lines.back().rfind("fail 0 -101", 0), 0u) << reports.lines.back();
}

// No server is started here, and the packet is handed straight to the handler. Neither the answer
// nor a direct list update may leave a trace while no login is under way: no remembered world, an
// empty list, and "Unknown" as the world's name.
TEST_F(QVRLoginTest, AWorldAnswerBeforeTheLoginServerIsReachedIsIgnored) {
  L2C_LoginV2Ack ack;
  P_LoginV2Data world;
  world.world_idn = 1;
  ack.loginv2_list = std::vector{world};
  NetworkHandler::Instance().Received_L2C_Packet(ack);
  EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 0);
  QVRLogin::Instance().UpdateWorldList(12, std::nullopt);
  EXPECT_TRUE(QVRLogin::Instance().LoginV2DataList().empty());
  EXPECT_EQ(QVRLogin::Instance().GetWorldName(), "Unknown");
}

// A login on a phone whose push service was started with the device services.
class QVRLoginOnPhoneTest : public QVRLoginTest {
 protected:
  // Push is set up only on the mobile platforms, so the base fixture's desktop harness would not
  // start it.
  QVRLoginOnPhoneTest() : QVRLoginTest(engine::RuntimePlatform::Android) {}
  void SetUp() override {
    QVRLoginTest::SetUp();
    PlayerPlatformPort::Install(std::make_unique<PlatformPlayerPort>());
    // The push service starts only with a non-empty AppID in the current property, so this has to
    // be loaded before Init.
    NativeTestKit::LoadAppProperty(R"(<OneSignal AppID="os-app" GoogleProjectNumber="4711"/>)");
    QVRNative::ClearInstance();
    // The save loaded before the login (another account's) has push off.
    SaveData::Instance().set_NotificationFlag(static_cast<eSettingNotificationFlag>(0));
    // Init reads the push flag of the save that is loaded at this moment, hence the order: first
    // the flag, then Init. The null callback is allowed; Init then simply reports to nobody.
    QVRNative::Instance().Init(nullptr);
    PlayerData::Instance();  // a model hears the login only once it exists, as at start-up
  }
  // Undoes the phone's parts before the base fixture takes down its ports and device state.
  void TearDown() override {
    QVRNative::ClearInstance();
    PlayerPlatformPort::Reset();
    QVRLoginTest::TearDown();
  }
};

// Init runs before the account is known, so it subscribes with the flag of the earlier save. The
// login must then correct the subscription and send a second set of tags that describes the
// account.
TEST_F(QVRLoginOnPhoneTest, TheLoginSwitchesThePushToTheAccountsChoiceAndTagsTheDevice) {
  auto& push = engine::sdk::PushSdk::Instance();
  // One entry, false, comes from the start with push switched off; the login is expected to add
  // exactly one more.
  ASSERT_EQ(push.subscriptions(), std::vector<bool>{false});
  Serve(LoginScenario(World(1, false, "Emberfall"), R"("loginv2_list": "$worlds")", R"(
      "C2G_AccountLogin": {"answer": [{"message": "G2C_AccountLoginAck", "fields": {
          "gameserver_guid": 4101, "player_idx": 100027, "nick_name": "Aster",
          "server_time": "$server_time"}}],
        "push": [{"message": "G2C_AccountLogin2Ack"}, {"message": "G2C_AccountLoginPostNotify"}]})"));
  GuestLogin();
  ASSERT_TRUE(LoginEnded());
  ASSERT_EQ(reports.lines.back(), "ok 2");

  EXPECT_EQ(push.subscriptions(), (std::vector<bool>{false, true}))
      << "the new account's save has push on";
  EXPECT_TRUE(PlayerData::Instance().EnablePushOption);
  ASSERT_EQ(push.tagSends().size(), 2u) << "the start's tags, then the account's";
  const std::string& device = engine::Application::deviceUniqueIdentifier();
  // The whole map is compared, so an extra tag fails the test as much as a wrong value. The number
  // 100027 is expected as text, since tags are pairs of strings.
  EXPECT_EQ(push.tagSends()[1], (std::map<std::string, std::string>{{"player_idx", "100027"},
                                                                    {"platform", "Guest"},
                                                                    {"platform_id", device},
                                                                    {"nickname", "Aster"}}));
}

// Covers sign-in and logout at the platform SDKs alone. There is no game network here, and the
// answers come from the SDK objects as each test arranges them.
class QVRLoginPlatformTest : public ::testing::Test {
 protected:
  QVRLoginPlatformTest() : h(NativeTestKit::Options(engine::RuntimePlatform::Android)) {}
  void SetUp() override {
    GlobalData::Reset();
    QVRLogin::ClearInstance();
  }
  void TearDown() override {
    QVRLogin::ClearInstance();
    GlobalData::Reset();
    // The Facebook sign-in sets the time scale to 0 while its screen shows, so the normal speed is
    // put back for the next test.
    TolvTime::SetTimeScale(1.0f);
    NativeTestKit::ResetDevice();
  }
  // "error|user id|token|name" of the platform's answer, after the frames it takes.
  std::string SignIn(LoginPlatform platform, int frames = 3) {
    // The callback writes to this local by reference, so the frames given to SignIn must be enough
    // for the answer to arrive. If it does not, the result reads "(no answer)".
    std::optional<std::string> answer;
    QVRLogin::Instance().CheckPlatformLogin(
        platform, [&](LoginPlatform p, const std::string& error, const std::string& id,
                      const std::string& token, const std::string& name,
                      QVRLogin::ePlatformLoginExtra extra, const std::string& added) {
          EXPECT_EQ(p, platform);
          EXPECT_EQ(extra, QVRLogin::ePlatformLoginExtra::None);
          EXPECT_EQ(added, "");
          answer = error + "|" + id + "|" + token + "|" + name;
        });
    h.Frames(frames);
    return answer.value_or("(no answer)");
  }
  engine::testing::Harness h;
  PlatformAccountKit account;
};

// The cases run in order and build on one another, since the SDK objects keep their state. LINE is
// refused after it was set up, Facebook is found signed in because the case before signed it in,
// and Play Games is tried before Initialize has run. Moving a case can change what others expect.
TEST_F(QVRLoginPlatformTest, EachPlatformAnswersAsItsServiceDoes) {
  struct Case {
    const char* name;
    LoginPlatform platform;
    // Runs just before the sign-in and changes only what differs from the state the previous case
    // left behind.
    std::function<void()> arrange;
    std::string answer;
  };
  auto& line = engine::sdk::LineSdk::Instance();
  auto& facebook = engine::sdk::FacebookSdk::Instance();
  auto& games = engine::sdk::PlayGamesSdk::Instance();
  const Case cases[] = {
      {"LINE without a channel", LoginPlatform::Line, [] { NativeTestKit::LoadAppProperty(""); },
       "Property not found|||"},
      {"LINE", LoginPlatform::Line,
       [&] {
         NativeTestKit::LoadAppProperty(R"(<Line ChannelID="line-1"/>)");
         line.SetupSDK("line-1");
       },
       "|U4f0c9e|line-token|Aster"},
      {"LINE refused", LoginPlatform::Line, [&] { line.loginSucceeds = false; },
       "The user cancelled the login(3)|||"},
      {"Facebook", LoginPlatform::Facebook, [] {}, "|fb1001|EAAB-token|"},
      {"Facebook signed in already", LoginPlatform::Facebook, [] {}, "|fb1001|EAAB-token|"},
      {"Facebook cancelled", LoginPlatform::Facebook,
       [&] {
         // The two cases before left Facebook signed in. Without the logout the sign-in would be
         // answered from that session and the cancel would not be seen.
         facebook.LogOut();
         facebook.loginAnswer = engine::sdk::FacebookSdk::LoginAnswer::Cancel;
       },
       "Facebook Login canceled|||"},
      {"Facebook failed", LoginPlatform::Facebook,
       [&] { facebook.loginAnswer = engine::sdk::FacebookSdk::LoginAnswer::Fail; },
       "Facebook Login failed:network error,{\"error\":\"network error\"}|||"},
      {"Play Games without an instance", LoginPlatform::Google, [] {},
       "Google Login failed(-1)|||"},
      {"Play Games", LoginPlatform::Google,
       [&] {
         games.Initialize();
         games.interactiveAnswer = {true, "", true};
       },
       "|g0721|4/auth-code|Aster"},
      {"Play Games signed in already", LoginPlatform::Google, [] {}, "|g0721|4/auth-code#1|Aster"},
      {"Play Games refused", LoginPlatform::Google,
       [&] {
         // Signs out first, so that the refusal of the interactive sign-in comes into play instead
         // of the existing session.
         games.set_authenticated(false);
         games.interactiveAnswer = {false, "cancelled", true};
       },
       "Google Authenticate fail:cancelled|||"},
      {"Apple Game Center", LoginPlatform::AppleGameCenter, [] {},
       "LoginPlatform SDK not found(-1)|||"},
      {"X7", LoginPlatform::X7, [] {}, "LoginPlatform SDK not found(-1)|||"},
  };
  for (const Case& c : cases) {
    // Set to a real platform before each case, so the None expected afterwards shows that the
    // check itself clears it, on success as well as on failure.
    SaveMainData::Instance().set_LastLoginPlatformSuccess(LoginPlatform::Google);
    c.arrange();
    EXPECT_EQ(SignIn(c.platform), c.answer) << c.name;
    EXPECT_EQ(SaveMainData::Instance().LastLoginPlatformSuccess(), LoginPlatform::None) << c.name;
  }
}

// Traces one sign-in over the frames: not initialised right after the call, time stopped after one
// frame, and within three more frames exactly one answer with time running again.
TEST_F(QVRLoginPlatformTest, FacebooksFirstStartStopsTheGameWhileItsScreenShows) {
  std::vector<float> scales;
  QVRLogin::Instance().CheckPlatformLogin(LoginPlatform::Facebook,
                                          [&](LoginPlatform, const std::string&, auto&&...) {
                                            // Notes the time scale at the moment of the answer,
                                            // since a check after the frames could not show which
                                            // of the two came first.
                                            scales.push_back(engine::Time::timeScale());
                                          });
  EXPECT_FALSE(engine::sdk::FacebookSdk::Instance().IsInitialized());
  h.Frames(1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "while the SDK's screen covers the game";
  h.Frames(3);
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_FLOAT_EQ(scales[0], 1.0f) << "shown again before the sign-in answers";
  EXPECT_EQ(engine::sdk::FacebookSdk::Instance().permissionRequests().at(0),
            QVRLogin::FB_PERMISSION_LIST);
}

// Two platforms are involved: the one signed out is the current global one, Google, while the
// argument, Guest, becomes the remembered platform. The remembered world goes from 3 back to 0, so
// the next login does not take it again.
TEST_F(QVRLoginPlatformTest, LogoutSignsOutOfThePlatformAndForgetsTheWorld) {
  GlobalData::set_g_LoginPlatform(LoginPlatform::Google);
  engine::sdk::PlayGamesSdk::Instance().Initialize();
  SaveMainData::Instance().set_LastSelectedWorldIDN(3);
  QVRLogin::Instance().Logout(LoginPlatform::Guest, eLoginTypeFlag::IDPWNewRegist);
  EXPECT_EQ(engine::sdk::PlayGamesSdk::Instance().signOuts(), 1);
  EXPECT_EQ(GlobalData::g_LoginPlatform(), LoginPlatform::None);
  EXPECT_EQ(GlobalData::g_LoginTypeFlag(), eLoginTypeFlag::IDPWNewRegist);
  EXPECT_EQ(SaveMainData::Instance().LastLoginPlatform(), LoginPlatform::Guest);
  EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 0);
}

// The shell's relogin after a lost heartbeat waits for the network: a toast while there is none,
// after 30 s a box; "Yes" waits again and a network that comes back ends the wait, the title
// button goes to the title.
TEST(QVRLoginNetworkCheckTest, AReloginWithoutNetworkWaitsAndAsksAfterThirtySeconds) {
  for (bool keepWaiting : {true, false}) {
    SCOPED_TRACE(keepWaiting ? "keep waiting" : "to the title");
    // Harness and shell are built anew in each pass, because the first pass answers the box and
    // the second needs a fresh wait.
    engine::testing::Harness h;
    shell_testing::ShellScene s(h);
    ASSERT_TRUE(s.Boot());
    ASSERT_TRUE(s.InitGame());
    LoadEnglishStringTable();
    ShellPlatformPort::Install(std::make_unique<PlatformShellPort>());
    QVRLogin::ClearInstance();
    // Set before the relogin starts, so its first look at the network finds none. The value is
    // static and is put back at the end of the pass.
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    int reports = 0;
    // A heartbeat error is what sends the shell into a relogin. The callback only counts, since
    // the test cares whether the login starts, not how it ends.
    s.main->CheckDisconnectedReason(
        static_cast<int32_t>(KVL::DisconnectErrorCode::HeartbeatError), "",
        [&](bool, eLoginProgress, int32_t, const std::string&) { ++reports; });
    auto* toast = h.Find<UILabel>("**/Alarm/Frame/Text");
    ASSERT_TRUE(h.RunUntil(
        [&] {
          // Searched again at each poll, as the label may not exist yet when the wait begins; the
          // pointer found last is used again further down.
          toast = h.Find<UILabel>("**/Alarm/Frame/Text");
          return toast != nullptr &&
                 toast->text() == "No network connection. Waiting for the network...";
        },
        300, "the no-network toast"));
    // 2400 frames are 40 seconds at 60 frames a second, which leaves room beyond the 30 seconds
    // after which the box appears.
    ASSERT_TRUE(h.RunUntil([&] { return s.Message() != nullptr; }, 60 * 40, "the box"));
    EXPECT_EQ(s.MessageText(), "There has been no network for 30 seconds. Keep waiting for it?");
    EXPECT_EQ(reports, 0) << "the login started without a network";
    h.Frames(30);
    if (keepWaiting) {
      // The network returns before the box is answered, so the renewed wait can end and the
      // relogin go on.
      engine::Application::set_internetReachability(
          engine::NetworkReachability::ReachableViaLocalAreaNetwork);
      s.Answer(2, 1);
      ASSERT_TRUE(h.RunUntil([&] { return toast->text() == "The network is back."; }, 120,
                             "the network toast"));
      EXPECT_TRUE(h.RunUntil([&] { return reports > 0; }, 600, "the relogin's report"))
          << "the relogin did not go on";
      EXPECT_FALSE(shell_testing::Contains(s.actions, "PL:PAGE_Title"));
    } else {
      // The network stays away in this pass, so the title must be reached by the answer alone.
      s.Answer(2, 0);
      EXPECT_TRUE(h.RunUntil([&] { return shell_testing::Contains(s.actions, "PL:PAGE_Title"); },
                             120, "the title"))
          << ::testing::PrintToString(s.actions);
    }
    engine::Application::set_internetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    QVRLogin::ClearInstance();
  }
}

}  // namespace
