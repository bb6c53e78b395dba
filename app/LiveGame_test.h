#pragma once
// LiveGame: the client's own connections (Network, NetworkContent) against an in-process sandbox,
// for the shell's tests that need the game connection up or read what went out on it. The sandbox
// runs on this thread: Until pumps it with the client's connections, while the harness's frames
// pump only the client (through GameMain, once the game is initialised). Compiled once in the
// shell's test kit (ShellScene_test.cpp).
//
//   shell_testing::LiveGame live;      // loaded (unless already) and the game connection verified
//   ... the shell sends ...
//   const auto pauses = live.Received<C2G_ApplicationPause>("game", 2);
//
// It closes every connection when it goes and clears the dispatch's singletons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kvl/net/ControlPackets.h"
#include "sandbox/MessageJson.h"

class Sandbox;

namespace shell_testing {

class LiveGame {
 public:
  // The scenario's JSON text; the default answers no request.
  explicit LiveGame(std::string_view scenario = R"({"worlds": []})");
  ~LiveGame();
  LiveGame(const LiveGame&) = delete;
  LiveGame& operator=(const LiveGame&) = delete;

  // (Re)connects the game connection and waits for its verify; false, with a test failure, when
  // it does not come.
  bool Connect();
  // Connects the login connection (which closes the game connection) and waits for its verify.
  bool ConnectLogin();
  // Connects the raid connection and waits until it is up.
  bool ConnectRaid();
  // Pumps the sandbox and the client's connections until `done`, with a watchdog; false (and a
  // test failure naming `what`) when it never holds.
  bool Until(const std::function<bool()>& done, std::string_view what,
             std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The same pumping only on the sandbox's side, for what the client must take in by itself.
  bool ServerUntil(const std::function<bool()>& done, std::string_view what,
                   std::chrono::milliseconds limit = std::chrono::seconds(5));
  // Pumps both sides for a while, for what must not arrive.
  void Settle(int rounds = 20);

  // What the server received of a class, as the sandbox recorded it; waits (pumping) until there
  // are at least `count` (a test failure when they do not come).
  std::vector<Json> Records(std::string_view server, std::string_view className, size_t count = 0);
  template <class T>
  std::vector<T> Received(std::string_view server, size_t count = 0) {
    std::vector<T> packets;
    for (const Json& record : Records(server, T::kvlValueInfo.FullName(), count)) {
      T& packet = packets.emplace_back();
      MessageJson::FromJson(T::kvlValueInfo, &packet, record["fields"], NoPlaceholders,
                            std::string(T::kvlValueInfo.FullName()));
    }
    return packets;
  }
  // The disconnect records the client sent to a server, oldest first.
  std::vector<KVL::PacketDisconnect> ClientDisconnects(std::string_view server, size_t count = 0);

  Sandbox& sandbox() { return *sandbox_; }
  std::vector<std::string> log;

 private:
  static Json NoPlaceholders(std::string_view name);

  std::unique_ptr<Sandbox> sandbox_;
};

}  // namespace shell_testing
