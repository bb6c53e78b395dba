#include "app/LoginRoad.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/testing/Harness.h"
#include "kvl/data/Format.h"
#include "kvl/net/TcpListener.h"
#include "kvl/testing/PollUntil.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

using namespace sandboxtest;
using namespace std::chrono_literals;

const std::filesystem::path kScenarios =
    std::filesystem::path(QVR_SOURCE_DIR) / "sandbox/scenarios";

// What the road runs as a task of.
class RoadHost : public engine::Behaviour {
  ENGINE_COMPONENT(RoadHost, engine::Behaviour)
};

// Runs a road as a task on the harness's frames, with the sandbox (if any) pumped at the start of
// each frame and a millisecond of real time between frames for the loopback traffic. The road's
// time-out counts frames of the harness clock, never real time.
bool RunRoad(engine::testing::Harness& h, LoginRoad& road, float timeoutSeconds, Sandbox* sandbox) {
  const engine::Engine::HookId pump =
      h.engine().AddPhaseHook(engine::Phase::MainThreadQueue, [sandbox] {
        if (sandbox != nullptr) sandbox->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      });
  RoadHost& host = engine::GameObject::Create("Road").AddComponent<RoadHost>();
  host.StartTask(road.Run(timeoutSeconds), "LoginRoad");
  const int frames = static_cast<int>(timeoutSeconds / h.dt()) + 10;
  h.RunUntil([&] { return road.Finished(); }, frames, "the road ended");
  h.engine().RemovePhaseHook(pump);
  return road.Succeeded();
}

// A sandbox and a road to it, both pumped on this thread.
struct RoadRun {
  RoadRun(Scenario scenario, bool encrypt, std::optional<bool> clientEncrypts = std::nullopt,
          decltype(LoginRoad::Settings::worldPicker) picker = {}) {
    sandbox = std::make_unique<Sandbox>(std::move(scenario), Options(NetworkConfig(encrypt), &log));
    config.load_string(NetworkConfig(clientEncrypts.value_or(encrypt)).c_str());
    LoginRoad::Settings settings;
    settings.config = config;
    settings.loginHost = "127.0.0.1";
    settings.loginPort = sandbox->Port(SandboxRole::Login);
    settings.worldPicker = std::move(picker);
    road = std::make_unique<LoginRoad>(settings);
  }
  bool Go(float timeoutSeconds = 30.0f) {
    const bool ok = RunRoad(h, *road, timeoutSeconds, sandbox.get());
    // The sandbox takes in what the client sent last.
    KVL::testing::PollQuietlyUntil(
        [&] { sandbox->Update(); },
        [&] { return sandbox->Server(SandboxRole::Game).ConnectionCount() == 0; }, 1s);
    return ok;
  }
  engine::testing::Harness h;
  std::vector<std::string> log;
  std::unique_ptr<Sandbox> sandbox;
  pugi::xml_document config;
  std::unique_ptr<LoginRoad> road;
};

TEST(LoginRoadTest, LogsInThroughTheLoginAndGameServersPlainAndEnciphered) {
  for (bool encrypt : {false, true}) {
    RoadRun run(Scenario::Load(kScenarios / "default.json"), encrypt);
    ASSERT_TRUE(run.Go()) << run.road->Error();
    const LoginRoad::Account& account = run.road->GetAccount();
    EXPECT_EQ(account.nickname, "Aster");
    EXPECT_EQ(account.level, 12);
    EXPECT_EQ(account.points.gold, 15200);
    EXPECT_EQ(LoginRoad::PointsText(account.points),
              "SP 48/60, gold 15200, gem 340, blue gem 25, BP 20, RP 3/5, AP 5/5, TP 2/3, "
              "ether 120, honor 80");
    ASSERT_TRUE(run.road->World());
    EXPECT_EQ(run.road->World()->connectionKey, 730145);
    EXPECT_EQ(run.road->World()->port, run.sandbox->Port(SandboxRole::Game));
  }
}

TEST(LoginRoadTest, WithSeveralWorldsThePickerChoosesOrGivesUp) {
  for (int32_t choice : {2, 0}) {
    SCOPED_TRACE(choice);
    std::vector<int32_t> offered;
    RoadRun run(Scenario::Load(kScenarios / "default.json"), true, std::nullopt,
                [&](const std::vector<P_LoginV2Data>& worlds, std::function<void(int32_t)> choose) {
                  for (const P_LoginV2Data& world : worlds) offered.push_back(world.world_idn);
                  choose(choice);
                });
    EXPECT_EQ(run.Go(), choice != 0) << run.road->Error();
    EXPECT_EQ(offered, (std::vector<int32_t>{1, 2}));
    if (choice == 0) {
      EXPECT_EQ(run.road->Error(), "no world was chosen");
    } else {
      ASSERT_TRUE(run.road->World());
      EXPECT_EQ(run.road->World()->connectionKey, 730146);
    }
  }
}

TEST(LoginRoadTest, ACipherSettingThatDiffersFromTheServersFailsTheHandshake) {
  for (bool encrypt : {false, true}) {
    RoadRun run(Scenario::Load(kScenarios / "default.json"), encrypt, !encrypt);
    EXPECT_FALSE(run.Go(2.0f));
    EXPECT_EQ(run.road->GetState(), LoginRoad::State::Failed);
    EXPECT_TRUE(run.sandbox->Record().Of("login", "C2L_LoginV2").empty());
  }
}

TEST(LoginRoadTest, TheSandboxRecordsWhatTheClientSentInOrder) {
  RoadRun run(Scenario::Load(kScenarios / "default.json"), true);
  ASSERT_TRUE(run.Go()) << run.road->Error();
  std::vector<std::string> sequence;
  for (const Json& entry : run.sandbox->Record().Entries()) {
    sequence.push_back(entry["server"].get<std::string>() + " " +
                       entry["class"].get<std::string>() +
                       (entry.contains("by") ? " by " + entry["by"].get<std::string>() : ""));
  }
  EXPECT_EQ(sequence, (std::vector<std::string>{
                          "login KVL.VersionedPacketVerify",
                          "login C2L_LoginV2",
                          "login KVL.PacketDisconnect by client",
                          "game KVL.VersionKeyPacketVerify",
                          "game C2G_AccountLogin",
                          "game KVL.PacketDisconnect by client",
                      }));
  const SandboxRecord& record = run.sandbox->Record();
  const Json verify = record.Of("login", "KVL.VersionedPacketVerify")[0]["fields"];
  EXPECT_EQ(verify["verify_string"], "QVR.PID_C2L");
  EXPECT_EQ(verify["protocol_version"], 125);
  EXPECT_EQ(verify["version"], "1.2.3.5");
  EXPECT_EQ(record.Of("login", "C2L_LoginV2")[0]["fields"]["curr_localize"], "en");
  EXPECT_EQ(
      record.Of("login", "KVL.PacketDisconnect")[0]["fields"]["error_string"],
      KVL::Format("Connect to GameServer(127.0.0.1:{0})", run.sandbox->Port(SandboxRole::Game)));
  EXPECT_EQ(record.Of("game", "KVL.VersionKeyPacketVerify")[0]["fields"]["connection_key"],
            "(redacted)");
  const Json login = record.Of("game", "C2G_AccountLogin")[0]["fields"];
  EXPECT_EQ(login["login_platform"], "DeviceKey");
  EXPECT_EQ(login["device_key"], engine::Application::deviceUniqueIdentifier());
  EXPECT_EQ(login["platform_id"], login["device_key"]);
  EXPECT_EQ(login["platform_key"], "(redacted)");
  EXPECT_EQ(record.Of("game", "KVL.PacketDisconnect")[0]["fields"]["error_code"], 0);
}

TEST(LoginRoadTest, FailuresEndTheRoadWithOneLine) {
  const auto scenario = [](const std::string& worlds, const std::string& answerList) {
    return Scenario::Parse(R"({"worlds": )" + worlds + R"(, "login": {"requests": {"C2L_LoginV2":
        {"answer": [{"message": "L2C_LoginV2Ack", "fields": {"loginv2_list": )" +
                               answerList + "}}]}}}}",
                           ".");
  };
  const auto world = [](int key, bool maintenance = false, const char* port = "\"$game.port\"") {
    return KVL::Format(R"({{"world_idn": 3, "name": "Ashen", "connectionKey": {0},
        "host_name": "$game.host", "port": {2}, "is_maintenance": {1}}})",
                       key, maintenance ? "true" : "false", port);
  };
  const struct {
    const char* name;
    Scenario scenario;
    std::string error;
  } cases[] = {
      {"handshake refused", scenario("[" + world(42) + "]", "[" + world(41) + "]"),
       "the game server ended the connection: InvalidConnectionKey (108) Invalid Connection Key"},
      {"no world", scenario("[]", "[]"), "the login server offered no world"},
      {"no world list", scenario("[]", "null"), "the login server offered no world"},
      {"maintenance", scenario("[]", "[" + world(42, true) + "]"),
       "the world Ashen (3) is in maintenance"},
      {"no answer", Scenario::Parse("{}", "."), "no answer from the login server within 1 s"},
      {"a world on no port", scenario("[]", "[" + world(42, false, "70000") + "]"),
       "cannot connect to the game server at 127.0.0.1:70000: port 70000 is out of range"},
  };
  for (const auto& c : cases) {
    RoadRun run(c.scenario, false);
    EXPECT_FALSE(run.Go(1.0f)) << c.name;
    EXPECT_EQ(run.road->GetState(), LoginRoad::State::Failed) << c.name;
    EXPECT_EQ(run.road->Error(), c.error) << c.name;
  }
}

TEST(LoginRoadTest, NoLoginServer) {
  uint16_t port = 0;
  {
    KVL::TcpListener closed(KVL::SocketAddress::Loopback(0));
    port = closed.Port();
  }
  pugi::xml_document config;
  config.load_string(NetworkConfig(false).c_str());
  LoginRoad::Settings settings;
  settings.config = config;
  settings.loginHost = "127.0.0.1";
  settings.loginPort = port;
  LoginRoad road(settings);
  engine::testing::Harness h;
  EXPECT_FALSE(RunRoad(h, road, 5.0f, nullptr));
  EXPECT_EQ(road.Error(), KVL::Format("cannot connect to the login server at 127.0.0.1:{0}", port));
}

TEST(LoginRoadTest, TheLoginServersAddressComesFromTheConfigurationUnlessGiven) {
  pugi::xml_document config;
  std::string text = NetworkConfig(false);
  text.replace(text.find("</LoginConnector>"), 0,
               R"(<ConnectInfo Local="127.0.0.1"/><PortInfo Local="70000"/>)");
  config.load_string(text.c_str());
  LoginRoad::Settings settings;
  settings.config = config;
  try {
    LoginRoad road(settings);
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(),
                 "Config Configs/LoginConnector/PortInfo@Local '70000' is not valid: a port is a "
                 "number from 1 "
                 "to 65535");
  }
  settings.loginPort = 27010;
  EXPECT_NO_THROW(LoginRoad{settings});
}

}  // namespace
