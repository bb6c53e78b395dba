#pragma once
// UI_Chatting: the chat window the chat manager makes once and keeps above every page, and the
// rules by which a typed line is checked, routed and sent.
//
// Sending a line: SendChatMessage looks up the type's entry of the chat configuration, checks the
// line (CheckSendMessage: price, level, input delay, guild, battle connection, disallowed text,
// each refusal a system line), cleans the text, checks a GM colour or a whisper target (toasts),
// and hands the line to Send2Server, which sends it on the chat connection (a battle line on the
// raid or arena connection of the room or battle shown) and stores its copy as the player's own.
// A line that could not be sent is answered by "UI_Chatting_CannotSendMessage" and a reconnect.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "kvl/data/DateTime.h"
#include "net/messages/Enums.h"

class ChattingManagerComponent;
struct Chatting_Message_Data;
struct CS_Chatting;
struct CS_ChattingMessageTypeInfo;

class UI_Chatting : public engine::Behaviour {
  ENGINE_COMPONENT(UI_Chatting, engine::Behaviour)

 public:
  ENGINE_OPTIONAL_REFS(mManager)

  // ---- what the manager calls
  void Init(ChattingManagerComponent& manager);
  void SetupAfterLogin();
  void ChatOpen(bool is_open, bool is_instant, int depth);
  bool IsChattingShow() const { return mIsChattingShow; }
  bool IsPlayingAni() const { return mIsPlayingAni; }
  void ChannelEnter(bool success);
  void SetWhisper(const std::string& nickname);
  // A stored line into the chat area (or the broadcast area), updating what shows.
  void AddMessage(const Chatting_Message_Data& line, bool broadcast);
  // The one-line notice of a line that arrived while the window is closed.
  void ShowNotification(const Chatting_Message_Data& line);
  void SetNotificationPosition(const engine::Vector3& world);

  // ---- sending
  bool SendChatMessage(eCHATTING_MESSAGE_TYPE message_type, const std::string& target_name, const std::string& text);
  // True when every rule passes; a refusal is posted as a system line.
  bool CheckSendMessage(const CS_ChattingMessageTypeInfo* type_info, const std::string& text);
  void Send2Server(const CS_Chatting& record, bool notification);
  KVL::DateTime LastInputTime() const { return mLastInputTime; }

 private:
  ChattingManagerComponent* Manager() const;
  void PostRefusal(const std::string& text, eCHATTING_MESSAGE_TYPE specific_filter);

  engine::Ref<ChattingManagerComponent> mManager;
  bool mIsChattingShow = false;
  bool mIsPlayingAni = false;
  KVL::DateTime mLastInputTime = KVL::DateTime::MinValue();
};

void RegisterUI_ChattingTemplate();
