#pragma once
// PlatformNetKit: a sandbox game server with the client's game connection up, for the platform
// tests that send requests. The engine's frames pump the network; Until waits on real time for
// the loopback. Use it in a fixture derived from dispatchtest::DispatchFixture, which resets the
// network's singletons and ports. Compiled once, in PlatformNetKit_test.cpp.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/testing/Harness.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkTestKit_test.h"

namespace platformtest {

// The scenario of one world whose game server answers the given requests (the members of
// "requests", as JSON text).
std::string GameScenario(const std::string& requests);

class GameRun {
 public:
  GameRun(engine::testing::Harness& h, const std::string& requests);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  bool connected() const { return connected_; }
  // Frames until done; false after the limit.
  bool Until(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Frames for a while, for what must not happen.
  void Frames(int count);
  // What the game server received of a class, oldest first.
  std::vector<Json> Received(std::string_view className) const;
  dispatchtest::NetworkRun& run() { return run_; }

 private:
  engine::testing::Harness& h_;
  dispatchtest::NetworkRun run_;
  engine::Engine::HookId hook_ = 0;
  bool connected_ = false;
};

}  // namespace platformtest
