#pragma once
// Network: the login connection (world list) and the game connection (nearly all play), built
// from the network configuration; the per-frame pump; requests to the game server; and one
// handler per login-server and game-server message, which applies the message to the player
// model and then forwards it to NetworkHandler's listeners.
//
//   Network::Instance().Init();                         // once the native services are up
//   Network::Instance().ConnectToLoginServer();
//   Network::Instance().UpdateNetwork();                // every frame, before NetworkContent's
//   Network::Instance().SendPacket<C2G_MissionGet, G2C_MissionGetAck>(request, listener);
//
// Rules:
// - UpdateNetwork pumps exactly one connection per call: the game connection when connected,
//   else the login connection while it connects or is connected, else a game connection that
//   is connecting. Every send pumps at once.
// - A connect closes the other connection first: a login connect closes a connected game
//   connection with BackToLogin (12), a game connect closes the login connection (Normal).
// - Events go to NetworkHandler: connected, verified, and disconnected for every code but
//   Normal (0), and on the game connection also but ClientQuit (-102); a failed connect is a
//   disconnect with ConnectFail (-101). A game disconnect of any code marks the account logged
//   out. Failed connects and game disconnects also hide the busy indicator.
// - A second Load (a replacement configuration from the patcher) closes live connections with
//   Normal before it replaces them; a Load that fails changes nothing.
// - A listener-form send whose answer never reaches listeners is refused.
// - An awaited request (SendAwaited: an answer a screen waits on, input locked) has the shell show
//   its network-wait overlay while the answer has not come (after the overlay's 2 s), and one whose
//   answer has not come within the game connection's ping-check time (kAwaitedAnswerSeconds
//   without one) closes the connection as the ping check closes a silent one (PingCheckError): a
//   server that answers pings but not the request gets the shell's disconnect handling too.
// - A game-server request with a listener is refused while the game connection is down, and
//   fails when the pump that sends it finds the connection lost: no answer would come, so its
//   caller is not left waiting (the disconnect handling has begun in that pump).
//
// Sections: set-up; the login address; connecting and closing; pump and state; sending; handlers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "kvl/data/Log.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/TimeSpan.h"
#include "kvl/net/Multicast.h"
#include "net/dispatch/GameHandlerRow.h"
#include "net/dispatch/GameServer.h"
#include "net/dispatch/LoginServer.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/dispatch/NetworkShellPort.h"

struct L2C_TestAck;
struct L2C_LoginV2Ack;
struct L2C_GetServerListAck;
struct G2C_AccountLoginAck;
struct G2C_AccountLogin2Ack;
struct G2C_AccountFastLoginAck;
struct G2C_AccountLoginPostNotify;
struct G2C_TBLDataUpdateNotify;
struct G2C_TimeSyncAck;
struct G2C_CheckUpdateDataAck;
struct G2C_NicknameCreateAck;
struct G2C_ForcedDialogueCompleteStepAck;
struct G2C_ForceDialogueCustomSettingAck;
struct G2C_AccountPlatformMigrationAck;
struct G2C_AccountPlatformConnectAck;
struct G2C_CustomerServiceConfigGetAck;
struct G2C_AddictionCheckAck;
struct G2C_AccountWithdrawalAck;

class Network : public KVL::Singleton<Network> {
 public:
  Network();
  virtual ~Network();

  // ---- Set-up.
  // Reads the configuration resource ("NetworkConfig" and the build's suffix, or a QA or publisher
  // variant) and runs Load and NetworkContent::Load on it, then clears the custom login host.
  // False, with the reason logged, when the resource is missing or does not load.
  bool Init();
  // The resource name for an application identifier and region suffix.
  static std::string ConfigResourceName(int16_t application_identifier, const std::string& suffix);
  // Builds both connections and registers every handler; throws std::runtime_error naming the
  // fault (a document that does not parse, a node the connectors cannot read, an id without a
  // handler), leaving everything as it was.
  void Load(std::string_view config, int version);
  bool IsInit() const { return mIsInit; }
  int GetVersion() const { return mVersion; }
  bool IsLoaded(int version) const { return mVersion >= version; }
  void set_ForPacketTest(bool value) { mForPacketTest = value; }
  bool ForPacketTest() const { return mForPacketTest; }

  // ---- The login address.
  void SetCustomLoginHost(std::string host, int32_t port);
  // "host:port", or empty when the host is empty or the port is 0 or less.
  std::string GetCustomLoginHost() const;
  int32_t GetLoginServerPort() const;

  // ---- Connecting and closing.
  // To the custom host when it is set with a port, else to the configured one.
  bool ConnectToLoginServer();
  bool ConnectToLoginServer(const std::string& host, int32_t port);
  bool ConnectToGameServer(const std::string& host, int32_t port, int64_t connection_key);
  void DisconnectServer(KVL::ServerType server, int32_t code, const std::string& message);
  void DisconnectAll(int32_t code, const std::string& message);
  void ClearSendWaitPackets();

  // ---- Pump and state.
  // True while the game connection carries the session.
  bool UpdateNetwork();
  bool is_Connected() const;
  bool IsGameConnected() const;   // connected or connecting
  bool IsLoginConnected() const;  // connected or connecting
  // The second argument is not used: every timeout passed on is 0.
  void SetPingCheckEnable(bool enable, float disable_timeout);
  LoginServer* GetLoginServer() const { return m_LoginServer.get(); }
  GameServer* GetGameServer() const { return m_GameServer.get(); }
  // Hears every disconnect that goes to NetworkHandler, with whether this client ended the
  // connection (its ping check, a frame it could not read) rather than the server or a failed
  // connect; for observers beside whoever handles it (the client's exit line).
  KVL::Multicast<KVL::ServerType, int32_t, const std::string&, bool> OnDisconnectObserved;

  // ---- Sending. False when nothing was handed to a session. A request without a listener is
  // held by the session while the connection is down and goes out once it is back (the resumed
  // login sends it). One with a listener, whose caller waits for its answer, fails at once while
  // the game connection is down, and fails too when the pump that sends it finds the connection
  // lost (the disconnect handling begins in that pump), its listener taken back.
  template <class T>
  bool SendPacket(T packet) {
    static_assert(T::kDirection == MessageDirection::C2G, "not a game-server request");
    if (!CanSend(m_GameServer.get(), T::kName)) return false;
    m_GameServer->SendPacket(std::move(packet));
    UpdateNetwork();
    return true;
  }
  // With a listener: the busy indicator shows and the listener waits, after any earlier ones,
  // for the next answer of class U.
  template <class T, class U>
  bool SendPacket(T packet, NetworkHandler::delegateOnReceivedPacket<U> listener) {
    static_assert(T::kDirection == MessageDirection::C2G, "not a game-server request");
    static_assert(U::kDirection == MessageDirection::G2C, "not a game-server answer");
    const NetworkHandler::PacketDelegate waiting = listener;
    if (!BeginRequest(T::kName, U::kvlValueInfo, std::move(listener))) return false;
    m_GameServer->SendPacket(std::move(packet));
    return PumpRequest(T::kName, U::kvlValueInfo, waiting);
  }
  template <class T>
  bool SendLoginPacket(T packet) {
    static_assert(T::kDirection == MessageDirection::C2L, "not a login-server request");
    if (!CanSend(m_LoginServer.get(), T::kName)) return false;
    m_LoginServer->SendPacket(std::move(packet));
    UpdateNetwork();
    return true;
  }
  // SendPacket for a sender that does not name the message class (the player models, through
  // PlayerNetworkPort): `write` puts the request into the game connection's session.
  using WriteRequest = void (*)(KVL::Session& session, const void* packet);
  bool SendUntyped(const char* request, WriteRequest write, const void* packet);
  bool SendUntyped(const char* request, const KVL::ValueInfo& answer,
                   NetworkHandler::PacketDelegate listener, WriteRequest write, const void* packet);
  // The listener form for an answer a screen waits on (the rules above).
  static constexpr double kAwaitedAnswerSeconds = 30.0;
  bool SendAwaited(const char* request, const KVL::ValueInfo& answer,
                   std::function<void(const void*)> listener, WriteRequest write,
                   const void* packet);
  // SendAwaited for a sender that names the message classes.
  template <class T, class U>
  bool SendAwaitedPacket(const T& packet, std::function<void(const U&)> listener) {
    static_assert(T::kDirection == MessageDirection::C2G, "not a game-server request");
    static_assert(U::kDirection == MessageDirection::G2C, "not a game-server answer");
    std::function<void(const void*)> answer;
    if (listener)
      answer = [listener = std::move(listener)](const void* ack) {
        listener(*static_cast<const U*>(ack));
      };
    return SendAwaited(
        T::kName, U::kvlValueInfo, std::move(answer),
        [](KVL::Session& session, const void* p) {
          session.SendPacket(T(*static_cast<const T*>(p)));
        },
        &packet);
  }
  // Whether listeners hear the game-server answer with this id.
  bool IsForwarded(int16_t id) const;

 protected:
  // Whether Load registers a handler for the id (every id; a test leaves one out).
  virtual bool RegistersHandler(MessageDirection /*direction*/, int16_t /*id*/) const {
    return true;
  }

 private:
  enum class Forwarding : uint8_t { Always, Never };

  bool CanSend(const KVL::Connector* connection, const char* request) const;
  // CanSend, and the game connection is up (connected, or connecting: it holds the request).
  bool CanSendGame(const char* request) const;
  // The pump that sends a request with a listener just handed to the game session; false when
  // it found the connection lost, with the listener (if it still waits) taken back.
  bool PumpRequest(const char* request, const KVL::ValueInfo& answer,
                   const NetworkHandler::PacketDelegate& listener);
  // The listener form's checks and registration, once for every message class: CanSend, then
  // the listener (if any) waits for `answer`. False when the request must not go.
  bool BeginRequest(const char* request, const KVL::ValueInfo& answer,
                    NetworkHandler::PacketDelegate listener);
  void RegisterHandlers(LoginServer& login, GameServer& game);
  template <class PT>
  void AddGameHandler(GameServer& server, void (Network::*handler)(GameServer&, PT&),
                      Forwarding forwarding = Forwarding::Always);
  void SetCallbacks(LoginServer& login, GameServer& game);
  void InstallTimeSyncConnection();

  // The awaited answers: the oldest one past its time closes the game connection; an answer or a
  // lost connection ends them.
  void CheckAwaitedAnswers();
  void EndAwaited(uint64_t token);
  void DropAwaited();

  void OnLoginServerConnected(bool connected);
  void OnLoginServerDisconnected(KVL::Session& session, int32_t code, const std::string& text);
  void OnLoginServerVerified();
  void OnGameServerConnected(bool connected);
  void OnGameServerDisconnected(KVL::Session& session, int32_t code, const std::string& text);
  void OnGameServerVerified();

  // ---- Handlers of the login sequence and the account (NetworkLoginHandlers.cpp).
  void L2C_TestAckHanlder(LoginServer& server, L2C_TestAck& packet);
  void L2C_LoginV2AckHandler(LoginServer& server, L2C_LoginV2Ack& packet);
  void L2C_GetServerListAckHandler(LoginServer& server, L2C_GetServerListAck& packet);
  void G2C_AccountLoginAckHandler(GameServer& server, G2C_AccountLoginAck& packet);
  void G2C_AccountLogin2AckHandler(GameServer& server, G2C_AccountLogin2Ack& packet);
  void G2C_AccountLoginPostNotifyHandler(GameServer& server, G2C_AccountLoginPostNotify& packet);
  void G2C_AccountFastLoginAckHandler(GameServer& server, G2C_AccountFastLoginAck& packet);
  void G2C_TBLDataUpdateNotifyHandler(GameServer& server, G2C_TBLDataUpdateNotify& packet);
  void G2C_TimeSyncAckHandler(GameServer& server, G2C_TimeSyncAck& packet);
  void G2C_CheckUpdateDataAckHandler(GameServer& server, G2C_CheckUpdateDataAck& packet);
  void G2C_NicknameCreateAckHandler(GameServer& server, G2C_NicknameCreateAck& packet);
  void G2C_ForcedDialogueCompleteStepAckHandler(GameServer& server,
                                                G2C_ForcedDialogueCompleteStepAck& packet);
  void G2C_ForceDialogueCustomSettingHandler(GameServer& server,
                                             G2C_ForceDialogueCustomSettingAck& packet);
  void G2C_AccountMigrationAckHandler(GameServer& server, G2C_AccountPlatformMigrationAck& packet);
  void G2C_AccountPlatformConnectAckHandler(GameServer& server,
                                            G2C_AccountPlatformConnectAck& packet);
  void G2C_CustomerServiceConfigGetAckHandler(GameServer& server,
                                              G2C_CustomerServiceConfigGetAck& packet);
  void G2C_AddictionCheckAckHandler(GameServer& server, G2C_AddictionCheckAck& packet);
  void G2C_AccountWithdrawalAckHandler(GameServer& server, G2C_AccountWithdrawalAck& packet);
  // The handlers of the common shape, one table per area (NetworkRowHandlers.h and the area's
  // Network*Handlers.cpp).
  template <class PT>
  void AddRowHandler(GameServer& server, const GameHandlerRow<PT>& row);
  void RegisterShopHandlers(GameServer& game);
  void RegisterCardHandlers(GameServer& game);
  void RegisterAccountWideHandlers(GameServer& game);
  void RegisterItemHandlers(GameServer& game);
  void RegisterEventHandlers(GameServer& game);
  void RegisterGuildHandlers(GameServer& game);
  void RegisterTowerHandlers(GameServer& game);
  void RegisterDungeonHandlers(GameServer& game);
  void RegisterDuelHandlers(GameServer& game);
  void RegisterArenaHandlers(GameServer& game);
  void RegisterFriendHandlers(GameServer& game);
  void RegisterRaidHandlers(GameServer& game);
  // The messages whose handlers belong to the other areas: forwarded as they are, except those
  // whose listeners never hear them.
  void RegisterForwarders(LoginServer& login, GameServer& game);

  std::unique_ptr<LoginServer> m_LoginServer;
  std::unique_ptr<GameServer> m_GameServer;
  bool mIsInit = false;
  int mVersion = 0;
  bool mForPacketTest = false;
  std::string mCustomLoginHost;
  int32_t mCustomLoginPort = 0;

  std::unique_ptr<pugi::xml_document> mConfig;
  std::vector<bool> mNeverForwarded;         // by G2C id
  std::vector<bool> mPendingNeverForwarded;  // filled while Load registers
  // Connection objects replaced while a pump ran: kept until the outermost pump returns.
  std::vector<std::unique_ptr<KVL::Connector>> mRetired;
  int mPumpDepth = 0;
  struct AwaitedAnswer {
    uint64_t token;
    int16_t answer;  // the answer's id, as the overlay counts it
    std::string request;
    KVL::TimeSpan since;
  };
  std::vector<AwaitedAnswer> mAwaited;  // oldest first
  uint64_t mAwaitedToken = 0;
};
