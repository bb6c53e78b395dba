#pragma once
// ContentEntry: the one way into a battle that a content server runs, once the game server has
// handed out its host, port and key (the arena's search, the arena lab's search, an accepted
// friend battle; the raid's connection goes the same way):
//
//   1. Connect keeps the key as the content's battle key (arena), arms the content model's
//      one-shot connect and disconnect handlers, locks input and connects;
//   2. once the server verified the connection, C2CS_ContentReconnect goes out with the
//      connection's previous socket user index (input locked until its answer);
//   3. the answer hands over to the mode's `reconnected` step, which sends its own enter request
//      with Enter (input locked until its answer);
//   4. the mode builds its battle from the enter answer (BattleData::SetupBattleArena, ...) and
//      EnterBattle puts the server's seed, sync interval and pause allowance into it and loads
//      "PAGE_Battle".
//
// A failed connect clears the battle key and calls `connectFailed`; a connection lost before the
// entry ended calls `disconnected` with the server's code (0 when it closed without one). Each
// report unlocks input first. Finish (EnterBattle calls it) and Cancel disarm the handlers, so a
// screen that is left hears nothing more.
//
//   ContentEntry::Connect(ContentEntry::Content::Arena, ack.arena_host_name, ack.arena_port,
//   ack.arena_key,
//                         {.reconnected = [] { ContentEntry::Enter<C2CS_ArenaEnter,
//                         CS2C_ArenaEnterAck>(...); },
//                          .connectFailed = [] { ... },
//                          .disconnected = [](int32_t code, const std::string& text) { ... }});
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "player/PlayerContentNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerUiPort.h"

class ContentEntry {
 public:
  using Content = PlayerNetworkPort::Content;
  struct Steps {
    std::function<void()> reconnected;
    std::function<void()> connectFailed;
    std::function<void(int32_t code, const std::string& text)> disconnected;
  };

  // The protocol's 16-bit port fields carry ports above 32767 as negative numbers.
  static int32_t WirePort(int16_t wire) { return static_cast<uint16_t>(wire); }
  // Content Raid or Arena; any other reports a failed connect at once.
  static void Connect(Content content, const std::string& host, int32_t port, int64_t key,
                      Steps steps);
  // The mode's enter request on the content connection; its answer unlocks input and reaches the
  // handler. It is awaited (an answer that never comes closes the connection within its bound).
  // False (input unlocked) when nothing could be sent.
  template <class T, class U>
  static bool Enter(Content content, const T& request, std::function<void(const U&)> handler) {
    PlayerUiPort::Get().LockInput();
    const bool sent = PlayerContentNetwork::SendAwaited<T, U>(
        request, content, [handler = std::move(handler)](const U& ack) {
          PlayerUiPort::Get().UnlockInput();
          if (handler) handler(ack);
        });
    if (!sent) PlayerUiPort::Get().UnlockInput();
    return sent;
  }
  // The battle BattleData has just built for this entry gets the server's seed, sync interval and
  // pause allowance (seconds) and the content's battle key; then the battle page loads. Disarms
  // the handlers. False (nothing loaded) without a battle.
  static bool EnterBattle(Content content, int64_t random_seed, float sync_time_per_seconds,
                          float pause_timeout_sec);
  // The same without loading the page, for a screen whose opener loads it (the friend battle).
  static bool PrepareBattle(Content content, int64_t random_seed, float sync_time_per_seconds,
                            float pause_timeout_sec);
  // The entry ended, or its screen goes away: the content model's handlers are disarmed (the
  // connection itself stays as it is).
  static void Finish(Content content);

  // The C2CS_ContentReconnect step alone: false (input unlocked) when nothing could be sent.
  static bool SendReconnect(Content content, std::function<void()> answered);
};
