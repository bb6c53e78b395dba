#pragma once
// SandboxServer: one stand-in server (login, game, or a chat, raid or arena content server) on
// a loopback port: the server side of the session protocol for each client, and the scenario's
// answers once the client is verified.
//
// A connection, in order:
//   1. accept: the first heartbeat goes out (the send cipher runs from accept when the
//      connection's configuration enciphers);
//   2. the client's verify record: it must be the one of the role's connector, carry "QVR." and
//      the client's send enumeration, and, on the game server, a connection key of the
//      scenario's worlds; the record fixes the protocol version (the smaller of the client's and
//      the scenario's);
//   3. the answer to the first heartbeat: it must be the cipher generator's next value of the key;
//   4. verified: the verified record, the scenario's pushes after verify, then the messages that
//      the client sent since its verify record;
//   5. each message is recorded; on the chat server the room takes its own requests
//      (SandboxChatRoom.h), on the game and arena servers the friend battles' relay its own
//      (SandboxPvPRelay.h); every other message is answered as the scenario says (by its fields and
//      by how many of its kind came before, counted over the server's life); one it does not know
//      is logged and answered with nothing. A reply may start a pushed sequence, stepped by time
//      and by the client's acknowledgements, or end in a fault on cue (Scenario.h). A fault waits
//      until what was sent before it is on the wire, and is recorded as {"class": "Fault",
//      "fields":
//      {"fault": "close", "after": "C2CS_BattleBegin"}} (with "code" and "text" for a disconnect).
// Anything out of this order, or malformed, ends the connection with a disconnect record and a
// code (VerifyError, HeartbeatFirstError, HeartbeatError, InvalidConnectionKey, PacketInputError,
// PacketHandleError), and is logged. Keep-alives and the silence check follow the configuration.
// Client input never escapes as an exception.
#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kvl/net/ServerSession.h"
#include "kvl/net/TcpListener.h"
#include "sandbox/SandboxChatRoom.h"
#include "sandbox/SandboxPvPRelay.h"
#include "sandbox/SandboxRecord.h"
#include "sandbox/SandboxRole.h"
#include "sandbox/Scenario.h"

class SandboxServer {
 public:
  // The settings of the role's connections, from the client's network configuration node.
  struct ConnectionSettings {
    KVL::ServerSession::Settings session;
    bool useProtocolVersion = true;

    // Reads "Configs/{node}" as the client's connector reads it (same keys, same checks); throws
    // std::exception with the connector's text for a bad node.
    static ConnectionSettings FromConfig(pugi::xml_node doc, const std::string& node,
                                         std::string_view serviceType);
  };

  // What the servers share: the scenario, the record, the log, the placeholders that are no
  // connection's own, and the source of heartbeat keys.
  struct Context {
    const Scenario* scenario = nullptr;
    SandboxRecord* record = nullptr;
    std::function<void(const std::string&)> log;
    MessageJson::Resolver placeholders;  // "$server_time", "$worlds", "$game.port", ...
    std::function<int64_t()> heartbeatKey;
  };

  SandboxServer(SandboxRole role, ConnectionSettings settings, Context context);
  ~SandboxServer();
  SandboxServer(const SandboxServer&) = delete;
  SandboxServer& operator=(const SandboxServer&) = delete;

  // Listens on the loopback port (0: a free one). Throws KVL::SocketException.
  void Listen(uint16_t port);
  uint16_t Port() const { return listener_ ? listener_->Port() : 0; }
  SandboxRole Role() const { return role_; }

  // Takes a connected socket as a newly accepted client.
  void Adopt(std::unique_ptr<KVL::Socket> socket);
  // Accepts waiting clients and pumps every connection once; drops the ended ones.
  void Update();
  size_t ConnectionCount() const { return connections_.size(); }
  // Ends every connection with the code and text.
  void DisconnectAll(int32_t code, const std::string& text);

 private:
  struct Connection;

  void OnVerify(Connection& c, int16_t id, std::span<const uint8_t> frame);
  void OnHeartbeatAck(Connection& c, bool expected);
  void OnMessage(Connection& c, const MessageInfo& info, const KVL::PacketContainer& packet);
  void OnLost(Connection& c, int32_t code, const std::string& text);
  void TryVerified(Connection& c);
  void Answer(Connection& c, const MessageInfo& info, const KVL::PacketContainer& packet);
  void Send(Connection& c, const Scenario::Message& message, const Json* request);
  // Sends the steps of the connection's sequences that are due.
  void Advance(Connection& c);
  // Takes a client's message as the acknowledgement of the push it waits for; false when no
  // push waits for this one.
  bool Acknowledge(Connection& c, const MessageInfo& info);
  void StartFault(Connection& c, const Scenario::Fault& fault, std::string after);
  // The fault, once what was sent before it is on the wire.
  void RunFault(Connection& c);
  // A silent connection: what comes is read and dropped, until the client closes.
  void DrainSilent(Connection& c);
  // Ends the connection after its pump; the first reason given stands.
  void Refuse(Connection& c, int32_t code, const std::string& text);
  void Log(const Connection& c, const std::string& text) const;
  void Record(const std::string& className, Json fields, const char* by = nullptr) const;
  // The chat room's handling of the request; false when the room does not take it.
  bool Chat(Connection& c, const MessageInfo& info, const KVL::PacketContainer& packet);
  // The friend battles' relay's handling of the request; false when the relay does not take it.
  bool Relay(Connection& c, const MessageInfo& info, const KVL::PacketContainer& packet,
             const Json& fields);
  void DropLost();

  SandboxRole role_;
  ConnectionSettings settings_;
  Context context_;
  std::unique_ptr<KVL::TcpListener> listener_;
  std::vector<std::unique_ptr<Connection>> connections_;
  int nextConnectionId_ = 1;
  std::unique_ptr<SandboxChatRoom> room_;  // the chat server's
  std::unique_ptr<SandboxPvPRelay> pvp_;   // the game's and the arena's, with the scenario's "pvp"
  // By request class: how many requests each of its cases matched so far.
  std::map<std::string, std::vector<int>, std::less<>> occurrences_;
};
