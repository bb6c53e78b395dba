// The platform tests' game server run, compiled once for them.
#include "platform/PlatformNetKit_test.h"

#include <thread>

#include "kvl/testing/PollUntil.h"

namespace platformtest {

std::string GameScenario(const std::string& requests) {
  return std::string("{") + dispatchtest::kWorlds + R"(, "game": {"requests": {)" + requests +
         "}}}";
}

GameRun::GameRun(engine::testing::Harness& h, const std::string& requests)
    : h_(h), run_(Scenario::Parse(GameScenario(requests), ".")) {
  // The hook has to exist before the wait below: Until only steps engine frames, and run_.Frame()
  // is what pumps the network inside them. It captures this, so the destructor must remove it.
  hook_ = h_.engine().AddPhaseHook(engine::Phase::Update, [this] { run_.Frame(); });
  Network::Instance().ConnectToGameServer("127.0.0.1", run_.sandbox->Port(SandboxRole::Game),
                                          dispatchtest::kWorldKey);
  // A timeout does not throw; it only leaves connected_ false, so a test has to check connected()
  // before it relies on the server.
  connected_ = Until([] { return Network::Instance().is_Connected(); });
}

GameRun::~GameRun() {
  h_.engine().RemovePhaseHook(hook_);
}

bool GameRun::Until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  return KVL::testing::PollQuietlyUntil([this] { h_.Frames(1); }, done, limit,
                                        std::chrono::microseconds(200));
}

void GameRun::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    h_.Frames(1);
    // Real time has to pass for the loopback: Frames(50) spans at least 10 ms.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

std::vector<Json> GameRun::Received(std::string_view className) const {
  return run_.sandbox->Record().Of("game", className);
}

}  // namespace platformtest
