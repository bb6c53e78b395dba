#pragma once
// PlatformNetKit: a sandbox game server with the client's game connection up, for the platform
// tests that send requests. The engine's frames pump the network; Until waits on real time for
// the loopback. Use it in a fixture derived from dispatchtest::DispatchFixture, which resets the
// network's singletons and ports.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/testing/Harness.h"
#include "kvl/testing/PollUntil.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkTestKit_test.h"

namespace platformtest {

// The scenario of one world whose game server answers the given requests (the members of
// "requests", as JSON text).
inline std::string GameScenario(const std::string& requests) {
  return std::string("{") + dispatchtest::kWorlds + R"(, "game": {"requests": {)" + requests + "}}}";
}

class GameRun {
 public:
  GameRun(engine::testing::Harness& h, const std::string& requests)
      : h_(h), run_(Scenario::Parse(GameScenario(requests), ".")) {
    hook_ = h_.engine().AddPhaseHook(engine::Phase::Update, [this] { run_.Frame(); });
    Network::Instance().ConnectToGameServer("127.0.0.1", run_.sandbox->Port(SandboxRole::Game), dispatchtest::kWorldKey);
    connected_ = Until([] { return Network::Instance().is_Connected(); });
  }
  ~GameRun() { h_.engine().RemovePhaseHook(hook_); }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool connected() const { return connected_; }
  // Frames until done; false after the limit.
  bool Until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    return KVL::testing::PollQuietlyUntil([this] { h_.Frames(1); }, done, limit, std::chrono::microseconds(200));
  }
  // Frames for a while, for what must not happen.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      h_.Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  // What the game server received of a class, oldest first.
  std::vector<Json> Received(std::string_view className) const {
    return run_.sandbox->Record().Of("game", className);
  }
  dispatchtest::NetworkRun& run() { return run_; }

 private:
  engine::testing::Harness& h_;
  dispatchtest::NetworkRun run_;
  engine::Engine::HookId hook_ = 0;
  bool connected_ = false;
};

}  // namespace platformtest
