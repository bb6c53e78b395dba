#pragma once
// ShellNetworkPort: what the application shell asks of the network dispatch (Network,
// NetworkContent and NetworkHandler). The dispatch installs its implementation at start-up; this
// base is a client without connections: nothing is pumped or sent, nothing is connected, and every
// operation is safe before Init.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/ServicePort.h"
#include "kvl/net/DisconnectErrorCode.h"

struct C2G_ApplicationPause;
struct C2G_PvPResponse;
struct C2G_SystemDebug;
struct C2CS_BattleGameServerFastLogin;

class ShellNetworkPort : public ServicePort<ShellNetworkPort> {
 public:
  // (server, code, message): a connection ended.
  using delegateServerDisconnected =
      std::function<void(KVL::ServerType server, int32_t error, const std::string& message)>;

  // Reads the network configuration and builds every connection.
  virtual void Init() {}
  // The frame pump of the login and game connections, then of the content connections.
  virtual void UpdateNetwork() {}
  virtual void ContentUpdateNetwork() {}
  // The game connection carries a session.
  virtual bool is_Connected() { return false; }
  virtual void DisconnectAll(int32_t /*code*/, const std::string& /*message*/) {}
  virtual void ContentDisconnectAll(int32_t /*code*/, const std::string& /*message*/) {}
  virtual void SetPingCheckEnable(bool /*enable*/, float /*disableTimeout*/) {}
  // An empty host goes back to the configured login server.
  virtual void SetCustomLoginHost(const std::string& /*host*/, int32_t /*port*/) {}
  // Drops every one-shot answer listener.
  virtual void OnceHandlerClear() {}
  // The handler of every connection's disconnect.
  virtual void SetServerDisconnectedHandler(delegateServerDisconnected /*handler*/) {}
  // Requests of the game server; false when nothing went out.
  virtual bool SendPacket(const C2G_ApplicationPause& /*packet*/) { return false; }
  virtual bool SendPacket(const C2G_PvPResponse& /*packet*/) { return false; }
  virtual bool SendPacket(const C2G_SystemDebug& /*packet*/) { return false; }
  // A request of the raid content server.
  virtual bool SendRaidPacket(const C2CS_BattleGameServerFastLogin& /*packet*/) { return false; }
  // The content connections' state, for the developer options.
  virtual std::string ContentDebugInfo() { return {}; }
};
