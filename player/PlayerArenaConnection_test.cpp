// The arena model's connection callbacks over loopback against the sandbox's arena server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerTestKit_test.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

// Runs client and sandbox server in the same process. Nothing moves unless both are updated, which
// Until and Frames do in turn.
class PlayerArenaDataConnectionTest : public ::testing::Test {
 protected:
  PlayerArenaDataConnectionTest() {
    PlayerPorts::Install();
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
  }
  // The client disconnects first, then the sandbox gets twenty updates to notice it, and only then
  // are the ports and network singletons taken down. The sandbox may be null, since a test can
  // drop it early.
  ~PlayerArenaDataConnectionTest() override {
    NetworkContent::Instance().DisconnectAll(0, "");
    if (sandbox) {
      for (int i = 0; i < 20; ++i) sandbox->Update();
    }
    PlayerPorts::Reset();
    PlayerNetworkPort::Reset();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }
  // Starts a server playing the given scenario and loads the client's network configuration. It
  // must come before Connect, which asks the sandbox for its port.
  void Start(const char* scenario) {
    sandbox =
        std::make_unique<Sandbox>(Scenario::Parse(scenario, "."),
                                  sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
    NetworkContent::Instance().Load(sandboxtest::NetworkConfig(false), 0);
  }
  void Connect() {
    NetworkContent::Instance().ConnectContent(eContentServerFlags::Arena, "127.0.0.1",
                                              sandbox->Port(SandboxRole::Arena), 77);
  }
  // Updates both ends until the condition holds, and gives up after five seconds. Use it for
  // something that has to happen.
  bool Until(const std::function<bool()>& done) {
    return KVL::testing::PollQuietlyUntil(
        [this] {
          if (sandbox) sandbox->Update();
          NetworkContent::Instance().UpdateNetwork();
        },
        done, std::chrono::seconds(5));
  }
  // Runs a fixed number of rounds. Use it to show that something does not happen: 50 rounds sleep
  // at least 50 ms in total, time for an unwanted report to arrive.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      if (sandbox) sandbox->Update();
      NetworkContent::Instance().UpdateNetwork();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Installs both callbacks, recording into `calls`.
  void Listen() {
    PlayerArenaData::set_OnServerConnectedCallback([this](ContentServer&, bool ok, bool) {
      calls.push_back(ok ? "connected" : "connect failed");
      return true;
    });
    // The code becomes part of the recorded text, so a test can tell which shutdown was reported.
    PlayerArenaData::set_OnServerDisconnectedCallback(
        [this](ContentServer&, int32_t code, const std::string&) {
          calls.push_back("disconnected " + std::to_string(code));
          return true;
        });
  }

  PlayerTestKit kit;
  std::vector<std::string> calls;
  std::vector<std::string> log;
  std::unique_ptr<Sandbox> sandbox;
  engine::Log::Listener quiet =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
};

TEST_F(PlayerArenaDataConnectionTest, EachCallbackRunsOnceForItsEvent) {
  Start(R"({})");
  Listen();
  Connect();
  ASSERT_TRUE(Until([&] { return !calls.empty(); }));
  sandbox->Shutdown(42, "");
  ASSERT_TRUE(Until([&] { return calls.size() == 2; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"connected", "disconnected 42"}));

  // Emptied after running: a second connection reports to nobody.
  sandbox.reset();
  // Listen is not called again, so any new entry in calls could only come from the callbacks of
  // the first connection.
  Start(R"({})");
  Connect();
  ASSERT_TRUE(
      Until([] { return NetworkContent::Instance().IsConnected(eContentServerFlags::Arena); }));
  sandbox->Shutdown(43, "");
  Frames(50);
  // Still the two entries of the first connection: neither the second connect nor shutdown 43 was
  // recorded.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PlayerArenaDataConnectionTest, AClosingAskedByTheClientIsNotReported) {
  Start(R"({})");
  Listen();
  Connect();
  ASSERT_TRUE(Until([&] { return !calls.empty(); }));
  // The same event as a server shutdown from the connection's side, but asked for locally, so
  // "connected" stays the only entry.
  NetworkContent::Instance().Disconnect(eContentServerFlags::Arena, 0, "");
  Frames(50);
  EXPECT_EQ(calls, std::vector<std::string>{"connected"});
}

TEST_F(PlayerArenaDataConnectionTest, AFailedConnectIsReportedAsSuch) {
  Start(R"({})");
  // The port is read while the sandbox still exists; after the reset its server is gone and the
  // connect has to fail.
  const uint16_t port = sandbox->Port(SandboxRole::Arena);
  sandbox.reset();
  Listen();
  NetworkContent::Instance().ConnectContent(eContentServerFlags::Arena, "127.0.0.1", port, 77);
  ASSERT_TRUE(Until([&] { return !calls.empty(); }));
  EXPECT_EQ(calls.front(), "connect failed");
}

TEST_F(PlayerArenaDataConnectionTest, TheArenaServersBattleEndReachesTheModel) {
  Start(R"({"arena": {"after_verify": [{"message": "CS2C_ArenaBattleFinishedNotify",
                                        "fields": {"need_cache_reset": true}}]}})");
  // The handler only marks that the message arrived, which gives the loop something to wait for.
  bool heard = false;
  NetworkHandler::Instance().Add_CS2C_Handler<CS2C_ArenaBattleFinishedNotify>(
      [&](const CS2C_ArenaBattleFinishedNotify&) { heard = true; }, false);
  // Checks that the flag starts low, so that finding it raised below is due to the message.
  EXPECT_FALSE(PlayerArenaData::Instance().NeedServerCacheReset);
  Connect();
  ASSERT_TRUE(Until([&] { return heard; }));
  EXPECT_TRUE(PlayerArenaData::Instance().NeedServerCacheReset);
}

}  // namespace
