#pragma once
// PlayerNetworkPort: the connections as the player models reach them (PlayerNetwork,
// PlayerContentNetwork and the raid and arena connections). A request travels with the code that
// writes it into its connection's session, so the connections need not know the models' message
// classes. The network dispatch installs the implementation; this base sends nothing (every send
// answers false), connects nowhere and knows no earlier socket.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "framework/core/ServicePort.h"
#include "kvl/net/Session.h"

namespace KVL {
struct ValueInfo;
}

class PlayerNetworkPort : public ServicePort<PlayerNetworkPort> {
 public:
  using Write = void (*)(KVL::Session& session, const void* packet);
  // A request of some message class: its name, the message and how it goes into a session.
  struct Request {
    const char* name = "";
    const void* packet = nullptr;
    Write write = nullptr;
  };
  // An answer listener: the answer's class and what it calls with one (empty: no listener).
  // `awaited`: a screen waits on the answer (the game connection's awaited requests).
  struct Listener {
    const KVL::ValueInfo* answer = nullptr;
    std::function<void(const void* packet)> call;
    bool awaited = false;
  };
  enum class Content { Chat, Raid, Arena };

  template <class T>
  static Request RequestOf(const T& packet) {
    return Request{T::kName, &packet, [](KVL::Session& session, const void* p) {
                     session.SendPacket(T(*static_cast<const T*>(p)));
                   }};
  }

  // The game server; false when nothing was handed to its session.
  virtual bool SendGame(const Request& /*request*/) { return false; }
  virtual bool SendGame(const Request& /*request*/, Listener /*listener*/) { return false; }
  // A content server (chat or raid).
  virtual bool SendContent(Content /*content*/, const Request& /*request*/) { return false; }
  virtual bool SendContent(Content /*content*/, const Request& /*request*/, Listener /*listener*/) {
    return false;
  }

  // A raid or arena connection: the socket index of its last session, a connect with the key the
  // game server handed out, and a close that only the chat hears about.
  virtual int32_t PrevSocketUserIndex(Content /*content*/) { return 0; }
  virtual void Connect(Content /*content*/, const std::string& /*host*/, int32_t /*port*/,
                       int64_t /*key*/) {}
  virtual void Disconnect(Content /*content*/) {}
  int32_t RaidPrevSocketUserIndex() { return PrevSocketUserIndex(Content::Raid); }
  void ConnectRaid(const std::string& host, int32_t port, int64_t key) {
    Connect(Content::Raid, host, port, key);
  }
  void DisconnectRaid() { Disconnect(Content::Raid); }
};
