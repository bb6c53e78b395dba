// NetworkContent's handlers of the content servers' messages, registered on each of the three
// connections. Each applies the message and then forwards it to the content-server listeners,
// except the chat messages, which go to the chat manager alone. The raid's handlers are in
// NetworkContentRaidHandlers.cpp.
#include "battle/engine/BattleData.h"
#include "engine/app/Application.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkShellPort.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"

namespace {

using PlayerState = eNetworkBattlePlayerState;

// The forwarding handlers here call this as their last step, so a listener that reads BattleData
// or PlayerArenaData finds them already changed by the message.
NetworkHandler& Listeners() {
  return NetworkHandler::Instance();
}
// An answer that no listener hears leaves no request waiting for it.
void ReleaseIndicator() {
  NetworkShellPort::Get().ShowIndicator(false);
}
// Records the state by account index. A player not yet in the network player list gets an entry:
// with BattleData cleared, an exit of player 7 leaves a list that holds 7 as Offline.
void SetPlayerState(int64_t player_idx, PlayerState state) {
  BattleData::Instance().SetInNetworkPlayerState(player_idx, state);
}

}  // namespace

// ---- Registration.

void NetworkContent::AddHandlers(ContentServer& connection) {
  if (engine::Application::isEditor()) connection.SetSessionLogType(KVL::SessionLogType::Detail);
  AddContentHandler(connection, &NetworkContent::CS2C_ChatEnterAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_ChatMessageReceiveHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleTimeSyncNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleWaitingCommandNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleActionNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleCommandSelectAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleAutoBattleChangedNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleChatNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattlePlayerExitNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_ArenaEnterAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_ArenaBattleFinishedNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleReconnentAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattlePlayerConnectNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_ContentReconnectAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattleContinueAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_BattlePlayerAppPausedNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_PvPEnterAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_PvPBattleFinishedNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_ArenaLabEnterAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_ArenaLabBattleFinishedNotifyHandler);
  AddRaidHandlers(connection);
  // Comes after both groups of registrations, the raid's included: a handler added below this line
  // would not be in place yet when the connection is asked to deal with empty handlers.
  connection.HandlerManager().CheckEmptyHandler(KVL::CheckEmptyHandlerType::Exception);
}

// Has to agree with the handlers below: an id belongs in the false group when its handler does not
// call Listeners(). SendPacket refuses a request that waits for such an answer, since its callback
// would not be reached. An id not named here counts as forwarded.
bool NetworkContent::IsForwarded(int16_t id) const {
  switch (static_cast<PID_CS2C>(id)) {
    case PID_CS2C::ChatEnterAck:
    case PID_CS2C::ChatMessageReceive:
    case PID_CS2C::BattleChatNotify:
      return false;
    default:
      return true;
  }
}

// ---- Chat: to the chat manager alone.

void NetworkContent::CS2C_ChatEnterAckHandler(ContentServer&, CS2C_ChatEnterAck& packet) {
  // Done before the null check, so the indicator goes off even when no chat manager exists and the
  // answer is dropped.
  ReleaseIndicator();
  if (ChattingManager* chat = ChattingManager::Instance()) chat->ChatEnterAck(packet);
}

// The push and the board check are independent: without a chat manager the push is skipped, but
// the guild's board flag is still raised.
void NetworkContent::CS2C_ChatMessageReceiveHandler(ContentServer&,
                                                    CS2C_ChatMessageReceive& packet) {
  ReleaseIndicator();
  const CS_Chatting& message = packet.chat_message;
  // A whisper of the player's own comes back from the server.
  const bool is_mine = message.message_type == eCHATTING_MESSAGE_TYPE::Whisper &&
                       message.sender == PlayerData::Instance().AccountNickName();
  // The last argument asks for a new-message notice. A General message sent by the player still
  // goes in with is_mine false, because that mark is kept for whispers.
  if (ChattingManager* chat = ChattingManager::Instance())
    chat->PushMessage(message, is_mine, true);
  if (message.message_type == eCHATTING_MESSAGE_TYPE::Guild && message.receiver == "_BBS_") {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    // Or-ing keeps the flags already held: a value of 1 becomes 1 | HasBBSUpdated, and a second
    // post changes nothing more.
    guild.GuildHasFlag =
        static_cast<eGuildHasFlag>(static_cast<int32_t>(guild.GuildHasFlag) |
                                   static_cast<int32_t>(eGuildHasFlag::HasBBSUpdated));
    // Has to follow the flag change, so that the new bit is already set when the alarms are
    // updated.
    NetworkShellPort::Get().IconAlarmAllUpdate();
  }
}

void NetworkContent::CS2C_BattleChatNotifyHandler(ContentServer&, CS2C_BattleChatNotify& packet) {
  ReleaseIndicator();
  // No new-message notice over a raid room or a network battle, whose screens show the chat.
  const NetworkShellPort& shell = NetworkShellPort::Get();
  const std::string page = shell.CurrentPageName();
  // Stays true for pages not named below and for a battle page whose mode is not known yet.
  bool notification = true;
  if (page == "PAGE_RaidRoom") {
    notification = false;
  } else if (page == "PAGE_Battle") {
    if (const std::optional<eBattleMode> mode = shell.CurrentBattleMode()) {
      // The modes are listed one by one, so a battle mode added later raises the notice by
      // default. Raid turns it off, while RaidGuildCrackBoss and WorldDungeon keep it.
      notification = !(*mode == eBattleMode::Arena || *mode == eBattleMode::Raid ||
                       *mode == eBattleMode::PvPBattle || *mode == eBattleMode::ArenaLab);
    }
  }
  // The message goes in as not the player's own, whoever sent it: the sender is not compared here.
  if (ChattingManager* chat = ChattingManager::Instance())
    chat->PushMessage(packet.chat_message, false, notification);
}

// ---- Battles.

void NetworkContent::CS2C_BattlePlayerExitNotifyHandler(ContentServer&,
                                                        CS2C_BattlePlayerExitNotify& packet) {
  SetPlayerState(packet.exit_player_idx, PlayerState::Offline);
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_BattlePlayerConnectNotifyHandler(ContentServer&,
                                                           CS2C_BattlePlayerConnectNotify& packet) {
  SetPlayerState(packet.player_idx, PlayerState::Online);
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_BattlePlayerAppPausedNotifyHandler(
    ContentServer&, CS2C_BattlePlayerAppPausedNotify& packet) {
  // The previous state is not looked at: is_paused false gives Online even to a player recorded as
  // Offline, so the message that arrives last decides.
  SetPlayerState(packet.player_idx, packet.is_paused ? PlayerState::AppPause : PlayerState::Online);
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_BattleReconnentAckHandler(ContentServer& connection,
                                                    CS2C_BattleReconnentAck& packet) {
  // The index belongs to the connection that received the answer, not to NetworkContent as a
  // whole, so the raid and arena connections can hold different values.
  connection.SetPrevSocketUserIndex(packet.socket_userindex);
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_ContentReconnectAckHandler(ContentServer& connection,
                                                     CS2C_ContentReconnectAck& packet) {
  // Shares its slot with the battle reconnect answer, so whichever arrives later on a connection
  // overwrites the other. SetContentsType puts the slot back to 0.
  connection.SetPrevSocketUserIndex(packet.socket_userindex);
  Listeners().Received_CS2C_Packet(packet);
}

// ---- Arena.

void NetworkContent::CS2C_ArenaBattleFinishedNotifyHandler(ContentServer&,
                                                           CS2C_ArenaBattleFinishedNotify& packet) {
  // A finish that carries no arena info of the player sets the model's NeedServerCacheReset.
  PlayerArenaData::Instance().UpdateFromBattleFinished(packet);
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_ArenaLabEnterAckHandler(ContentServer&, CS2C_ArenaLabEnterAck& packet) {
  // Takes nothing from the packet: its arrival alone is what changes the last play time of the
  // round the player had entered.
  PlayerArenaData::Instance().UpdateArenaLabFromBattleEnter();
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_ArenaLabBattleFinishedNotifyHandler(
    ContentServer&, CS2C_ArenaLabBattleFinishedNotify& packet) {
  PlayerArenaData::Instance().UpdateArenaLabFromBattleFinished(packet);
  Listeners().Received_CS2C_Packet(packet);
}

// ---- The messages the listeners alone act on.

void NetworkContent::CS2C_BattleTimeSyncNotifyHandler(ContentServer&,
                                                      CS2C_BattleTimeSyncNotify& packet) {
  // No shared model changes here; what the message does depends wholly on the listeners registered
  // for its type.
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_BattleWaitingCommandNotifyHandler(
    ContentServer&, CS2C_BattleWaitingCommandNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_BattleActionNotifyHandler(ContentServer&,
                                                    CS2C_BattleActionNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_BattleCommandSelectAckHandler(ContentServer&,
                                                        CS2C_BattleCommandSelectAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_BattleAutoBattleChangedNotifyHandler(
    ContentServer&, CS2C_BattleAutoBattleChangedNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_ArenaEnterAckHandler(ContentServer&, CS2C_ArenaEnterAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_BattleContinueAckHandler(ContentServer&, CS2C_BattleContinueAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_PvPEnterAckHandler(ContentServer&, CS2C_PvPEnterAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
// The result is not written to PlayerArenaData, in contrast to the two arena finishes.
void NetworkContent::CS2C_PvPBattleFinishedNotifyHandler(ContentServer&,
                                                         CS2C_PvPBattleFinishedNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
