#pragma once
// NetworkContent: the three content-server connections (chat, raid, arena), built once from the
// network configuration's "ContentConnector" node, connected on demand with the host, port and
// key the game server hands out, and pumped every frame after the game connection.
//
//   NetworkContent::Instance().ConnectContent(eContentServerFlags::Raid, host, port, key);
//   NetworkContent::Instance().SendRaidAwaited<C2CS_RaidRoomReady, CS2C_RaidRoomReadyAck>(
//       request, [this](const CS2C_RaidRoomReadyAck& ack) { ... });
//
// A content flag selects a connection only when it is exactly Chat, Raid or Arena. The answers go
// through the handlers of NetworkContentHandlers.cpp and NetworkContentRaidHandlers.cpp to
// NetworkHandler's content-server listeners.
// A later replacement of the network configuration (Network::Load) leaves these connections as
// they are. Sections: set-up; connecting and closing; state and pumping; sending.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/tasks/Task.h"
#include "kvl/data/Log.h"
#include "kvl/data/Singleton.h"
#include "kvl/data/TimeSpan.h"
#include "net/dispatch/ContentServer.h"
#include "net/dispatch/NetworkHandler.h"
#include "player/ContentServerCallbacks.h"

enum class eBattleMode : std::uint8_t;
struct CS2C_ChatEnterAck;
struct CS2C_ChatMessageReceive;
struct CS2C_BattleTimeSyncNotify;
struct CS2C_BattleWaitingCommandNotify;
struct CS2C_BattleActionNotify;
struct CS2C_BattleCommandSelectAck;
struct CS2C_BattleAutoBattleChangedNotify;
struct CS2C_BattleChatNotify;
struct CS2C_BattlePlayerExitNotify;
struct CS2C_ArenaEnterAck;
struct CS2C_ArenaBattleFinishedNotify;
struct CS2C_RaidRoomEnterAck;
struct CS2C_RaidRoomTypeChangeAck;
struct CS2C_RaidRoomCardChangeAck;
struct CS2C_RaidRoomFriendInviteCancelAck;
struct CS2C_RaidRoomReadyAck;
struct CS2C_RaidRoomJoinPendingNotify;
struct CS2C_RaidRoomEnterNotify;
struct CS2C_RaidRoomTypeChangeNotify;
struct CS2C_RaidRoomExitNotify;
struct CS2C_RaidRoomLeaderChangeNotify;
struct CS2C_RaidRoomCardChangeNotify;
struct CS2C_RaidRoomReadyNotify;
struct CS2C_RaidRoomInviteRejectNotify;
struct CS2C_RaidBattlePrepareNotify;
struct CS2C_RaidBattleEnterAck;
struct CS2C_RaidBattleFinishedNotify;
struct CS2C_RaidBattleRewardSelectAck;
struct CS2C_RaidBattleRewardTimeNotify;
struct CS2C_RaidBattleRewardSelectNotify;
struct CS2C_RaidBattleRewardResultNotify;
struct CS2C_RaidRoomInviteNotify;
struct CS2C_BattleReconnentAck;
struct CS2C_BattlePlayerConnectNotify;
struct CS2C_RaidroomTitleChangeNotify;
struct CS2C_ContentReconnectAck;
struct CS2C_RaidBattleBonusRewardStartNotify;
struct CS2C_RaidBattleBonusRewardSelectAck;
struct CS2C_RaidBattleBonusRewardSelectNotify;
struct CS2C_RaidBattleResultSelectNotify;
struct CS2C_RaidBattleReturnAck;
struct CS2C_BattleContinueAck;
struct CS2C_RaidGuildCrackBossBattleEnterAck;
struct CS2C_RaidGuildCrackBossPlayerNotify;
struct CS2C_RaidGuildCrackBossBattleActionNotify;
struct CS2C_RaidGuildCrackBossCardSyncAck;
struct CS2C_RaidGuildCrackBossCardSyncNotify;
struct CS2C_BattlePlayerAppPausedNotify;
struct CS2C_PvPEnterAck;
struct CS2C_PvPBattleFinishedNotify;
struct CS2C_ArenaLabEnterAck;
struct CS2C_ArenaLabBattleFinishedNotify;

class NetworkContent : public KVL::Singleton<NetworkContent> {
 public:
  using delContentsServerConnected = ContentServerCallbacks::Connected;
  using delContentsServerDisconnected = ContentServerCallbacks::Disconnected;

  NetworkContent();
  ~NetworkContent();

  // ---- Set-up. Builds the chat, arena and raid connections and registers every content-server
  // handler on each; throws std::runtime_error for a configuration the connectors cannot read or
  // a message without a handler, leaving nothing built. The version is not used.
  void Load(std::string_view config, int version);
  bool IsInit() const { return mIsInit; }

  // ---- Connecting and closing (content: Chat, Raid or Arena).
  // Drops the requests the connection held for a reconnect, then connects with the account's
  // player index, the content flag and the player's saved language.
  void ConnectContent(eContentServerFlags content, const std::string& host, int32_t port,
                      int64_t connection_key);
  // Waits (a frame at a time) until the game connection is connected, then installs the callback
  // as the raid or arena model's one-shot connect callback and reconnects fast.
  engine::Task ProcessNetworkReconnect(ContentServer& connection,
                                       delContentsServerConnected callback);
  // When the connection is connected, closes it with a mark so that this disconnect is reported
  // to nobody but the chat; else does nothing.
  void Disconnect(eContentServerFlags content, int32_t error_code, const std::string& error_text);
  // Chat without the mark; arena and raid, when connected, with it.
  void DisconnectAll(int32_t error_code, const std::string& error_text);
  void ClearSendWaitPackets();

  // ---- State and pumping.
  ContentServer* GetServer(eContentServerFlags content) const;
  bool IsConnected(eContentServerFlags content) const;
  bool IsInBattleChannel() const;
  // Chat, arena and raid, each when connected or connecting.
  void UpdateNetwork();
  // Switches each connected connection whose ping check differs, telling its server.
  void SetPingCheckEnable(bool enable, float disable_timeout);
  // One line per connection, for the developer options: "Raid: connected 127.0.0.1:40004"
  // (connected, connecting or not connected, with the address it last used).
  std::string DebugInfo() const;

  // ---- Sending (T a C2CS request, U its CS2C answer).
  // False when the connection does not exist or is neither connected nor connecting.
  template <class T>
  bool SendPacket(T packet, eContentServerFlags content) {
    static_assert(T::kDirection == MessageDirection::C2CS, "not a content-server request");
    ContentServer* server = GetServer(content);
    if (server == nullptr || !(server->Connected() || server->Connecting())) return false;
    server->SendPacket(std::move(packet));
    server->Update();
    return true;
  }
  // Whatever the connection's state (the session holds the request while it is down); with a
  // listener, the busy indicator shows until an answer arrives. False, and nothing sent, without
  // such a connection or for an answer that never reaches listeners.
  template <class T, class U>
  bool SendPacket(T packet, eContentServerFlags content,
                  NetworkHandler::delegateOnReceivedPacket<U> listener) {
    static_assert(T::kDirection == MessageDirection::C2CS, "not a content-server request");
    static_assert(U::kDirection == MessageDirection::CS2C, "not a content-server answer");
    ContentServer* server = BeginRequest(content, T::kName, U::kvlValueInfo, std::move(listener));
    if (server == nullptr) return false;
    server->SendPacket(std::move(packet));
    server->Update();
    return true;
  }
  // SendPacket for a sender that does not name the message class (PlayerNetworkPort): `write`
  // puts the request into the connection's session.
  using WriteRequest = void (*)(KVL::Session& session, const void* packet);
  bool SendUntyped(eContentServerFlags content, const char* request, WriteRequest write,
                   const void* packet);
  bool SendUntyped(eContentServerFlags content, const char* request, const KVL::ValueInfo& answer,
                   NetworkHandler::PacketDelegate listener, WriteRequest write, const void* packet);
  // An answer a screen waits on: when it has not come within the connection's ping-check time
  // (kAwaitedAnswerSeconds without one), a connection still up is closed as the ping check closes
  // a silent one (PingCheckError, naming the request), so that its model's disconnect handling
  // ends the wait; a server that answers pings but not the request is ended too. A new connect
  // of that content (not a fast reconnect, which sends the held requests) forgets its waits.
  static constexpr double kAwaitedAnswerSeconds = 30.0;
  bool SendAwaited(eContentServerFlags content, const char* request, const KVL::ValueInfo& answer,
                   std::function<void(const void*)> listener, WriteRequest write,
                   const void* packet);
  template <class T, class U>
  bool SendAwaitedPacket(T packet, eContentServerFlags content,
                         std::function<void(const U&)> listener) {
    static_assert(T::kDirection == MessageDirection::C2CS, "not a content-server request");
    static_assert(U::kDirection == MessageDirection::CS2C, "not a content-server answer");
    std::function<void(const void*)> call = [listener = std::move(listener)](const void* ack) {
      if (listener) listener(*static_cast<const U*>(ack));
    };
    return SendAwaited(
        content, T::kName, U::kvlValueInfo, std::move(call),
        [](KVL::Session& session, const void* p) {
          session.SendPacket(T(*static_cast<const T*>(p)));
        },
        &packet);
  }
  // The requests of the content still waiting for their answers.
  size_t AwaitedCount(eContentServerFlags content) const;
  template <class T>
  bool SendChatPacket(T packet) {
    return SendPacket(std::move(packet), eContentServerFlags::Chat);
  }
  template <class T>
  bool SendRaidPacket(T packet) {
    return SendPacket(std::move(packet), eContentServerFlags::Raid);
  }
  template <class T, class U>
  bool SendRaidPacket(T packet, NetworkHandler::delegateOnReceivedPacket<U> listener) {
    return SendPacket<T, U>(std::move(packet), eContentServerFlags::Raid, std::move(listener));
  }
  // A raid request a screen waits on with input locked: bounded as SendAwaitedPacket is.
  template <class T, class U>
  bool SendRaidAwaited(T packet, std::function<void(const U&)> listener) {
    return SendAwaitedPacket<T, U>(std::move(packet), eContentServerFlags::Raid,
                                   std::move(listener));
  }
  // Arena, PvP and arena-lab battles go to the arena connection, raid and guild crack-boss
  // battles to the raid connection, other modes nowhere (false, no listener registered).
  template <class T>
  bool SendBattlePacket(T packet, eBattleMode mode) {
    return SendPacket(std::move(packet), BattleContent(mode));
  }
  template <class T, class U>
  bool SendBattlePacket(T packet, eBattleMode mode,
                        NetworkHandler::delegateOnReceivedPacket<U> listener) {
    return SendPacket<T, U>(std::move(packet), BattleContent(mode), std::move(listener));
  }
  // On chat, arena and raid, each only when connected.
  template <class T>
  void SendPacketAll(const T& packet) {
    static_assert(T::kDirection == MessageDirection::C2CS, "not a content-server request");
    for (ContentServer* server : {mChatServer.get(), mArenaServer.get(), mRaidServer.get()}) {
      if (server == nullptr || !server->Connected()) continue;
      server->SendPacket(packet);
      server->Update();
    }
  }

  static eContentServerFlags BattleContent(eBattleMode mode);
  // Whether listeners hear the answer with this id (some content answers go only to the chat).
  bool IsForwarded(int16_t id) const;

 private:
  std::unique_ptr<ContentServer> MakeServer(const pugi::xml_document& doc,
                                            eContentServerFlags content);
  void AddHandlers(ContentServer& connection);
  void AddRaidHandlers(ContentServer& connection);
  template <class PT>
  void AddContentHandler(ContentServer& connection,
                         void (NetworkContent::*handler)(ContentServer&, PT&));

  // ---- Handlers, one per content-server message (NetworkContentHandlers.cpp, the raid's in
  // NetworkContentRaidHandlers.cpp).
  void CS2C_ChatEnterAckHandler(ContentServer& connection, CS2C_ChatEnterAck& packet);
  void CS2C_ChatMessageReceiveHandler(ContentServer& connection, CS2C_ChatMessageReceive& packet);
  void CS2C_BattleTimeSyncNotifyHandler(ContentServer& connection,
                                        CS2C_BattleTimeSyncNotify& packet);
  void CS2C_BattleWaitingCommandNotifyHandler(ContentServer& connection,
                                              CS2C_BattleWaitingCommandNotify& packet);
  void CS2C_BattleActionNotifyHandler(ContentServer& connection, CS2C_BattleActionNotify& packet);
  void CS2C_BattleCommandSelectAckHandler(ContentServer& connection,
                                          CS2C_BattleCommandSelectAck& packet);
  void CS2C_BattleAutoBattleChangedNotifyHandler(ContentServer& connection,
                                                 CS2C_BattleAutoBattleChangedNotify& packet);
  void CS2C_BattleChatNotifyHandler(ContentServer& connection, CS2C_BattleChatNotify& packet);
  void CS2C_BattlePlayerExitNotifyHandler(ContentServer& connection,
                                          CS2C_BattlePlayerExitNotify& packet);
  void CS2C_ArenaEnterAckHandler(ContentServer& connection, CS2C_ArenaEnterAck& packet);
  void CS2C_ArenaBattleFinishedNotifyHandler(ContentServer& connection,
                                             CS2C_ArenaBattleFinishedNotify& packet);
  void CS2C_RaidRoomEnterAckHandler(ContentServer& connection, CS2C_RaidRoomEnterAck& packet);
  void CS2C_RaidRoomTypeChangeAckHandler(ContentServer& connection,
                                         CS2C_RaidRoomTypeChangeAck& packet);
  void CS2C_RaidRoomCardChangeAckHandler(ContentServer& connection,
                                         CS2C_RaidRoomCardChangeAck& packet);
  void CS2C_RaidRoomFriendInviteCancelAckHandler(ContentServer& connection,
                                                 CS2C_RaidRoomFriendInviteCancelAck& packet);
  void CS2C_RaidRoomReadyAckHandler(ContentServer& connection, CS2C_RaidRoomReadyAck& packet);
  void CS2C_RaidRoomJoinPendingNotifyHandler(ContentServer& connection,
                                             CS2C_RaidRoomJoinPendingNotify& packet);
  void CS2C_RaidRoomEnterNotifyHandler(ContentServer& connection, CS2C_RaidRoomEnterNotify& packet);
  void CS2C_RaidRoomTypeChangeNotifyHandler(ContentServer& connection,
                                            CS2C_RaidRoomTypeChangeNotify& packet);
  void CS2C_RaidRoomExitNotifyHandler(ContentServer& connection, CS2C_RaidRoomExitNotify& packet);
  void CS2C_RaidRoomLeaderChangeNotifyHandler(ContentServer& connection,
                                              CS2C_RaidRoomLeaderChangeNotify& packet);
  void CS2C_RaidRoomCardChangeNotifyHandler(ContentServer& connection,
                                            CS2C_RaidRoomCardChangeNotify& packet);
  void CS2C_RaidRoomReadyNotifyHandler(ContentServer& connection, CS2C_RaidRoomReadyNotify& packet);
  void CS2C_RaidRoomInviteRejectNotifyHandler(ContentServer& connection,
                                              CS2C_RaidRoomInviteRejectNotify& packet);
  void CS2C_RaidBattlePrepareNotifyHandler(ContentServer& connection,
                                           CS2C_RaidBattlePrepareNotify& packet);
  void CS2C_RaidBattleEnterAckHandler(ContentServer& connection, CS2C_RaidBattleEnterAck& packet);
  void CS2C_RaidBattleFinishedNotifyHandler(ContentServer& connection,
                                            CS2C_RaidBattleFinishedNotify& packet);
  void CS2C_RaidBattleRewardSelectAckHandler(ContentServer& connection,
                                             CS2C_RaidBattleRewardSelectAck& packet);
  void CS2C_RaidBattleRewardTimeNotifyHandler(ContentServer& connection,
                                              CS2C_RaidBattleRewardTimeNotify& packet);
  void CS2C_RaidBattleRewardSelectNotifyHandler(ContentServer& connection,
                                                CS2C_RaidBattleRewardSelectNotify& packet);
  void CS2C_RaidBattleRewardResultNotifyHandler(ContentServer& connection,
                                                CS2C_RaidBattleRewardResultNotify& packet);
  void CS2C_RaidRoomInviteNotifyHandler(ContentServer& connection,
                                        CS2C_RaidRoomInviteNotify& packet);
  void CS2C_BattleReconnentAckHandler(ContentServer& connection, CS2C_BattleReconnentAck& packet);
  void CS2C_BattlePlayerConnectNotifyHandler(ContentServer& connection,
                                             CS2C_BattlePlayerConnectNotify& packet);
  void CS2C_RaidroomTitleChangeNotifyHandler(ContentServer& connection,
                                             CS2C_RaidroomTitleChangeNotify& packet);
  void CS2C_ContentReconnectAckHandler(ContentServer& connection, CS2C_ContentReconnectAck& packet);
  void CS2C_RaidBattleBonusRewardStartNotifyHandler(ContentServer& connection,
                                                    CS2C_RaidBattleBonusRewardStartNotify& packet);
  void CS2C_RaidBattleBonusRewardSelectAckHandler(ContentServer& connection,
                                                  CS2C_RaidBattleBonusRewardSelectAck& packet);
  void CS2C_RaidBattleBonusRewardSelectNotifyHandler(
      ContentServer& connection, CS2C_RaidBattleBonusRewardSelectNotify& packet);
  void CS2C_RaidBattleResultSelectNotifyHandler(ContentServer& connection,
                                                CS2C_RaidBattleResultSelectNotify& packet);
  void CS2C_RaidBattleReturnAckHandler(ContentServer& connection, CS2C_RaidBattleReturnAck& packet);
  void CS2C_BattleContinueAckHandler(ContentServer& connection, CS2C_BattleContinueAck& packet);
  void CS2C_RaidGuildCrackBossBattleEnterAckHandler(ContentServer& connection,
                                                    CS2C_RaidGuildCrackBossBattleEnterAck& packet);
  void CS2C_RaidGuildCrackBossPlayerNotifyHandler(ContentServer& connection,
                                                  CS2C_RaidGuildCrackBossPlayerNotify& packet);
  void CS2C_RaidGuildCrackBossBattleActionNotifyHandler(
      ContentServer& connection, CS2C_RaidGuildCrackBossBattleActionNotify& packet);
  void CS2C_RaidGuildCrackBossCardSyncAckHandler(ContentServer& connection,
                                                 CS2C_RaidGuildCrackBossCardSyncAck& packet);
  void CS2C_RaidGuildCrackBossCardSyncNotifyHandler(ContentServer& connection,
                                                    CS2C_RaidGuildCrackBossCardSyncNotify& packet);
  void CS2C_BattlePlayerAppPausedNotifyHandler(ContentServer& connection,
                                               CS2C_BattlePlayerAppPausedNotify& packet);
  void CS2C_PvPEnterAckHandler(ContentServer& connection, CS2C_PvPEnterAck& packet);
  void CS2C_PvPBattleFinishedNotifyHandler(ContentServer& connection,
                                           CS2C_PvPBattleFinishedNotify& packet);
  void CS2C_ArenaLabEnterAckHandler(ContentServer& connection, CS2C_ArenaLabEnterAck& packet);
  void CS2C_ArenaLabBattleFinishedNotifyHandler(ContentServer& connection,
                                                CS2C_ArenaLabBattleFinishedNotify& packet);
  // The listener form's checks and registration, once for every message class: the connection
  // for `content`, when there is one and the listener (if any) may wait for `answer`; else null.
  ContentServer* BeginRequest(eContentServerFlags content, const char* request,
                              const KVL::ValueInfo& answer,
                              NetworkHandler::PacketDelegate listener);

  struct AwaitedAnswer {
    uint64_t token;
    eContentServerFlags content;
    const char* request;
    KVL::TimeSpan since;
  };
  // The oldest wait of each connection past its time ends that connection's waits and closes it.
  void CheckAwaitedAnswers();
  void EndAwaited(uint64_t token);
  void ForgetAwaited(eContentServerFlags content);

  bool mIsInit = false;
  std::vector<AwaitedAnswer> mAwaited;
  uint64_t mAwaitedToken = 0;
  std::unique_ptr<pugi::xml_document> mConfigXml;
  std::unique_ptr<ContentServer> mChatServer;
  std::unique_ptr<ContentServer> mArenaServer;
  std::unique_ptr<ContentServer> mRaidServer;
};

// Instantiated only by the two handler files, each for its own messages.
template <class PT>
void NetworkContent::AddContentHandler(ContentServer& connection,
                                       void (NetworkContent::*handler)(ContentServer&, PT&)) {
  connection.AddHandler<PT>(
      [this, handler](ContentServer& c, PT& packet) { (this->*handler)(c, packet); });
}
