// The frame pump of the client's connections against the connectors' own pumps, in the same run:
// the game connection and the chat, raid and arena connections, connected to the sandbox's
// servers, verified and idle. Pump__Frame runs both UpdateNetwork calls of a frame;
// Pump__Reference calls KVL::Connector::Update on the same four connections.
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "bench/common/Ratio.h"
#include "engine/core/Log.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "sandbox/Sandbox.h"

namespace {

constexpr const char* kScenario =
    R"({"worlds": [{"world_idn": 1, "name": "Bench", "connectionKey": 5,
                                                 "host_name": "$game.host", "port": "$game.port"}]})";

// The same connector node serves the login, game and content sections. The constructor below hands
// this text to the sandbox as well as to both client networks, so the two ends agree on settings
// such as UseEncrypt and UseProtocolVersion.
std::string Config() {
  const std::string node =
      "<Log Local=\"None\" CheckEmptyHandler=\"Manual\"/><BufferSize Send=\"65536\" "
      "Receive=\"65536\"/>"
      "<Connector UseAsyncConnect=\"True\" Timeout=\"5\" PingTime=\"600\" PingCheckTime=\"0\"/>"
      "<Packet UseEncrypt=\"False\" ConvertDatetime=\"True\" UseProtocolVersion=\"True\"/>";
  return "<Configs><LoginConnector>" + node + "</LoginConnector><GameConnector>" + node +
         "</GameConnector><ContentConnector>" + node + "</ContentConnector></Configs>";
}

// The sandbox and the four connections, verified.
class Connections {
 public:
  Connections() {
    Sandbox::Options options;
    options.networkConfig = Config();
    // The sandbox has to exist before the connect calls, because the ports they use are read from
    // it.
    sandbox_ = std::make_unique<Sandbox>(Scenario::Parse(kScenario, "."), options);
    Network::Instance().Load(Config(), 0);
    NetworkContent::Instance().Load(Config(), 0);
    Network::Instance().ConnectToGameServer("127.0.0.1", sandbox_->Port(SandboxRole::Game), 5);
    NetworkContent& content = NetworkContent::Instance();
    content.ConnectContent(eContentServerFlags::Chat, "127.0.0.1",
                           sandbox_->Port(SandboxRole::Chat), 1);
    content.ConnectContent(eContentServerFlags::Raid, "127.0.0.1",
                           sandbox_->Port(SandboxRole::Raid), 2);
    content.ConnectContent(eContentServerFlags::Arena, "127.0.0.1",
                           sandbox_->Port(SandboxRole::Arena), 3);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Both ends run on this thread, so each pass updates the sandbox and then the client's two
    // networks; without either side the verification could not advance. On a timeout the
    // constructor still returns normally, which is why the benchmarks test AllVerified before they
    // measure.
    while (!AllVerified() && std::chrono::steady_clock::now() < deadline) {
      sandbox_->Update();
      Network::Instance().UpdateNetwork();
      content.UpdateNetwork();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // The clients disconnect and their singletons are cleared while the sandbox still runs, since
  // members are destroyed only after this body. The next benchmark run builds its own Connections.
  ~Connections() {
    Network::Instance().DisconnectAll(-102, "");
    Network::ClearInstance();
    NetworkContent::ClearInstance();
  }

  // Index 0 is the game connection and 1 to 3 pick a content server, so i = 2 reads flags[1],
  // Arena. Values outside 0 to 3 are not checked. The order differs from the connect calls, which
  // does no harm because the look-up goes by flag.
  KVL::Connector* connection(int i) const {
    if (i == 0) return Network::Instance().GetGameServer();
    const eContentServerFlags flags[] = {eContentServerFlags::Chat, eContentServerFlags::Arena,
                                         eContentServerFlags::Raid};
    return NetworkContent::Instance().GetServer(flags[i - 1]);
  }
  bool AllVerified() const {
    for (int i = 0; i < 4; ++i) {
      if (!connection(i)->Connected() || !connection(i)->Verified()) return false;
    }
    return true;
  }

 private:
  // The connections' log lines stay out of the report.
  engine::Log::Listener quiet_ =
      engine::Log::Listen([](const std::string&, const std::string&, engine::LogType) {});
  // Declared after quiet_, so it is destroyed first and the listener still swallows the lines
  // logged during its shutdown.
  std::unique_ptr<Sandbox> sandbox_;
};

void Pump__Frame(benchmark::State& state) {
  Connections connections;
  if (!connections.AllVerified()) return state.SkipWithError("the connections did not come up");
  int64_t gameMissed = 0;
  for (auto _ : state) {
    // A false result adds one, so a single missed frame leaves the sum above zero. The sandbox is
    // not updated inside the loop, which keeps server work out of the timing.
    gameMissed += !Network::Instance().UpdateNetwork();
    NetworkContent::Instance().UpdateNetwork();
  }
  // The content networks' results are not counted above; their connections are covered by this
  // last AllVerified, run after the timed loop.
  if (gameMissed != 0 || !connections.AllVerified())
    state.SkipWithError("a connection was not pumped");
}

void Pump__Reference(benchmark::State& state) {
  Connections connections;
  if (!connections.AllVerified()) return state.SkipWithError("the connections did not come up");
  KVL::Connector* pumped[4];
  // The pointers are fetched before timing so that the look-ups are not measured. They must stay
  // valid for the whole loop.
  for (int i = 0; i < 4; ++i) pumped[i] = connections.connection(i);
  for (auto _ : state) {
    for (KVL::Connector* connection : pumped) connection->Update();
  }
  if (!connections.AllVerified()) state.SkipWithError("a connection was lost");
}

BENCHMARK(Pump__Frame);
BENCHMARK(Pump__Reference);

}  // namespace
