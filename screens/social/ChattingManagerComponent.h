#pragma once
// ChattingManagerComponent: the chat client, the scene component behind ChattingManager. It owns
// the chat window (UI_Chatting), the chat configuration, the chat server connection's state, the
// store of received lines, the blocked nicknames and the other screens' listeners.
//
//   ChattingManagerComponent* chat = ChattingManagerComponent::Instance();
//   chat->Open(true, false, 0);
//   chat->StartToWisper("Aster");
//   int listening = chat->AddMessageCallback([](const CS_Chatting& line) { ... });
//
// The connection, step by step: TryConnectChattingServer asks the game server for a chat server
// (C2G_ChatConnectionInfo); ConnectServer connects to the one answered (or re-enters on the same
// connection: a channel change); OnConnected sends the enter request; ChatEnterAck says whether
// the channel was entered. A connect has 30 seconds; after a failure the reconnect wait runs on
// unscaled frame time while the account is logged in and the game connection is up.
//
// Sections: life and set-up; connecting; the store; blocking and options; the window; helpers.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "kvl/data/DateTime.h"
#include "net/dispatch/ChattingManager.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/CS_ChattingConfig.h"
#include "net/messages/Enums.h"
#include "screens/social/UI_Chatting.h"

// One stored line.
struct Chatting_Message_Data {
  int IDX = 0;
  bool IsMine = false;
  CS_Chatting Chatting;
  KVL::DateTime ReceivedTime;
  std::string OriginalMessage;  // as received, before the word filter
};
using ChatLines = std::deque<Chatting_Message_Data>;

class ChattingManagerComponent final : public engine::Behaviour, public ChattingManager {
  ENGINE_COMPONENT(ChattingManagerComponent, engine::Behaviour)

 public:
  static constexpr float TIME_OUT_OF_GETTING_CHATTING_SERVER_INFO = 30.0f;
  // Reconnect waits after failures in a row: the first quick retry, doubled per failure up to the
  // cap; a channel held for the cap's time starts the row again.
  static constexpr float kQuickReconnectWait = 0.1f;
  static constexpr float kReconnectWaitCap = 30.0f;
  static constexpr char CHATTING_COLOR_SPLIT_CHAR = '@';
  static constexpr const char* kWindowPath = "Prefabs/COMMON/UI_Chatting";

  using EnterCallback =
      std::function<void(int channel, bool success, bool channelFull, const std::string& error)>;
  using MessageListener = std::function<void(const CS_Chatting& message)>;
  using OpenListener = std::function<void(bool shown)>;

  ChattingManagerComponent() = default;
  ChattingManagerComponent(const ChattingManagerComponent&) = delete;
  ChattingManagerComponent& operator=(const ChattingManagerComponent&) = delete;

  ENGINE_OPTIONAL_REFS(mUIChatting)

  // The scene's manager, looked up once and kept; a failed look-up warns "ChattingManager
  // instancing failed!".
  static ChattingManagerComponent* Instance();
  // A route or the developer build hears each channel entered ("chat: channel N").
  static inline std::function<void(int channel)> onChannelEntered;

  // ---- life and set-up
  // Once per run: the built-in configuration and the chat window under the shell's common root.
  void Init();
  bool IsInit() const { return mIsInit; }
  UI_Chatting* UIChatting() const { return mUIChatting.get(); }
  const CS_ChattingConfig& Config() const { return mChattingConfig; }
  const CS_ChattingConfig* ChattingConfig() const override { return &mChattingConfig; }
  void SetupFromLogin(const G2C_AccountLoginAck&) override {}
  void SetupFromFastLogin(const G2C_AccountFastLoginAck&) override {}
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;

  // ---- connecting
  bool IsConnected() const { return mIsConnectedChattingServer; }
  bool IsConnecting() const { return mIsConnectingChattingServer; }
  float ReconnectWait() const { return mWaitingReconnectTimeChattingServer; }
  // Asks the game server for a chat server for the channel (0: the server's choice); nothing while
  // a connect is pending or without the game connection.
  void TryConnectChattingServer(int channel);
  void ConnectServer(const G2C_ChatConnectionInfoAck& ack) override;
  void OnConnected(ContentServer& connection, bool connected) override;
  void OnDisconnected(ContentServer& connection, int32_t error_code) override;
  void ChatEnterAck(const CS2C_ChatEnterAck& ack) override;
  // The one listener of the next channel connect or enter.
  EnterCallback ChattingEnterCallback;

  // ---- the store
  // The network's lines (an own whisper comes back from the server: it was stored when sent).
  void PushMessage(const CS_Chatting& message, bool is_mine, bool notification) override;
  // A line the client made itself, stored as it is.
  void PushLocalMessage(const CS_Chatting& message, bool is_mine, bool notification);
  void PushMessageSystem(const std::string& text, bool notification,
                         eCHATTING_MESSAGE_TYPE specific_filter) override;
  void Clear() override;
  // The stored lines that are no broadcasts, oldest first, without the expired invitations.
  const ChatLines& GetAllMessage();
  const ChatLines& GetBroadcastingMessage() const { return mBroadcastingDataList; }
  const Chatting_Message_Data* FindMessageData(int idx) const;
  const CS_ChattingMessageTypeInfo* GetMessageTypeInfo(eCHATTING_MESSAGE_TYPE filter_type) const;
  std::string GetChannelName(int channel) const;
  static bool IsSystemMessage(eCHATTING_MESSAGE_TYPE type);
  int BroadcastLastGroupIdx() const { return mBroadcastLastGroupIdx; }
  int BroadcastLastMessageIdx() const { return mBroadcastLastMessageIdx; }
  int AddMessageCallback(MessageListener listener);
  void RemoveMessageCallback(int handle);

  // ---- blocking and options
  void SetupBlockUser(const std::vector<std::string>& nicknames);
  void UpdateBlockUser(eChatBlockUserResult result, eChatBlockUserCommand command,
                       const std::string& nickname, bool is_setup) override;
  const std::vector<std::string>& BlockUserList() const { return mBlockedUserList; }
  // Listed, with the ChatBlock option on.
  bool IsBlocked(const std::string& nickname) const;
  bool IsBlockedContain(const std::string& nickname) const;
  bool IsOnOption(eCHATTING_OPTION_TYPE option) const;
  void EnableFilter(bool enable, eCHATTING_MESSAGE_TYPE filter);

  // ---- the window
  void Open(bool is_open, bool is_force_open, int depth);
  void OpenToggle(int depth);
  bool IsChattingShow() const;
  int AddOpenCallback(OpenListener listener);
  void RemoveOpenCallback(int handle);
  void StartToWisper(const std::string& nickname);
  void SetNotificationPosition(const engine::Vector3& world);
  // The stored macro of that index as a battle line.
  void SendMacroMessage(int macro_index);
  std::string LastWhisperNickName;
  std::string LastGMChattingColor;

  // ---- helpers
  // "{content}/{boss}/{level}/{title}" or, with a requirement icon, "{content}/{boss}/{icon}/
  // {level}/{title}"; the room's title shows as it was typed. Empty without invitation or raid.
  static std::string GetInviteRaidTitle(const CS_Chatting& message);
  static std::string CombineColorWithChattingMessage(const std::string& color,
                                                     const std::string& text);
  // Splits "colour@text" at the first '@' when it is not the first character.
  static bool ChattingMessageColorParse(const std::string& text, std::string& color,
                                        std::string& line);
  // The text shown as typed: "[pre]...[/pre]" around it, its own pre tags removed.
  static std::string AsTyped(const std::string& text);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SendEnter(int channel);
  void OnOwnEnter(int channel, bool success, bool channelFull, const std::string& error);
  void StoreMessage(const CS_Chatting& message, bool is_mine, bool notification);
  bool NotificationAllowed(const CS_Chatting& message, bool& callListeners) const;
  void RemoveExpiredInvites();
  void CloseChatConnection();
  float DisconnectWait(int32_t error_code) const;
  void WaitToReconnect(float base);

  engine::Ref<UI_Chatting> mUIChatting;
  bool mIsInit = false;
  bool mIsConnectedChattingServer = false;
  int mIncrementMessageIndex = 0;
  CS_ChattingConfig mChattingConfig;
  ChatLines mChattingDataList;
  ChatLines mBroadcastingDataList;
  std::vector<std::string> mBlockedUserList;
  std::map<int, MessageListener> mMessageCallback;
  std::map<int, OpenListener> ChattingOnOpenCallBack;
  int mNextListener = 1;
  int mBroadcastLastGroupIdx = 0;
  int mBroadcastLastMessageIdx = 0;
  float mWaitingReconnectTimeChattingServer = 0.0f;
  float mTimeOutConnectingChattingServer = 0.0f;
  int mReconnectFailures = 0;
  float mEnteredSeconds = -1.0f;  // how long the entered channel has held; -1 when not counting
  bool mIsConnectingChattingServer = false;
  std::string mConnectHost;
  int mConnectPort = 0;
  // A close the manager makes itself reports to nobody: the state it changes is set by the caller.
  bool mClosingItself = false;
  int mWhisperSetupListener = 0;
};
