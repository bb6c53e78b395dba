#pragma once
// ChattingManager: the chat client as the network dispatch sees it: the login set-ups, the chat
// connection's reports and the chat server's messages. The chat component implements it and
// registers itself with SetInstance; until then Instance answers null and the dispatch skips
// the chat (a first miss logs a warning).
#include <cstdint>
#include <string>

enum class eCHATTING_MESSAGE_TYPE : std::int32_t;
enum class eChatBlockUserResult : std::uint8_t;
enum class eChatBlockUserCommand : std::uint8_t;
struct CS_ChattingConfig;
struct G2C_AccountLoginAck;
struct G2C_AccountFastLoginAck;
struct G2C_AccountLoginPostNotify;
struct G2C_ChatConnectionInfoAck;
struct CS2C_ChatEnterAck;
struct CS_Chatting;
class ContentServer;

class ChattingManager {
 public:
  virtual ~ChattingManager() = default;

  // The registered chat manager, or null.
  static ChattingManager* Instance();
  static void SetInstance(ChattingManager* manager);

  virtual void SetupFromLogin(const G2C_AccountLoginAck& ack) = 0;
  virtual void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) = 0;
  virtual void SetupFromFastLogin(const G2C_AccountFastLoginAck& ack) = 0;
  virtual void OnConnected(ContentServer& connection, bool success) = 0;
  virtual void OnDisconnected(ContentServer& connection, int32_t error_code) = 0;
  virtual void ChatEnterAck(const CS2C_ChatEnterAck& ack) = 0;
  virtual void PushMessage(const CS_Chatting& message, bool is_mine, bool notification) = 0;
  // Empties the chat and broadcast message lists (a login to another world).
  virtual void Clear() {}
  // Connects to the chat server that the answer names.
  virtual void ConnectServer(const G2C_ChatConnectionInfoAck& /*ack*/) {}
  // The game server's answer to a block, unblock or clear of the chat's blocked names.
  virtual void UpdateBlockUser(eChatBlockUserResult /*result*/, eChatBlockUserCommand /*command*/,
                               const std::string& /*nickname*/, bool /*is_setup*/) {}
  // A local system line, shown under the display filter.
  virtual void PushMessageSystem(const std::string& /*text*/, bool /*notification*/,
                                 eCHATTING_MESSAGE_TYPE /*specific_filter*/) {}
  // The chat configuration of the login post; null before it (the defaults hold).
  virtual const CS_ChattingConfig* ChattingConfig() const { return nullptr; }

  // The battle channel joined (true) or left (false): a system line under the battle filter, with
  // the device's local time unless the configuration turns that off. The battle page's begin and
  // end and the raid room call it.
  virtual void EnterBattleChannel(bool enter);
};
