#pragma once
// UI_ChattingWindow: one text area of the chat window (the chat area or the broadcast area): which
// stored lines it shows, the marked-up text of each, and what a touch on a link inside a line does
// (switch the input mode, a player's tooltip, an equipment tooltip, a card's book page, or joining
// a raid room from an invitation).
//
// A link is "[url=" kind "@" value "]" text "[/url]" with the kinds Filter, Nickname and
// RaidInvite, and the "equip" and "card" links that server texts may carry.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITextList.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/Enums.h"
#include "ui/POPUP_Progress.h"

class UI_Chatting;
struct Chatting_Message_Data;
// The chat's stored lines, oldest first (a full store drops from the front).
using ChatLines = std::deque<Chatting_Message_Data>;
struct G2C_RaidRoomEnterAck;

class UI_ChattingWindow : public engine::Behaviour {
  ENGINE_COMPONENT(UI_ChattingWindow, engine::Behaviour)

 public:
  enum class eMESSAGE_HEADER_TYPE : int32_t { Filter = 0, Nickname = 1, RaidInvite = 2 };

  engine::Ref<UITextList> m_TextList;
  ENGINE_REFS(m_TextList)
  ENGINE_METHODS(OnLocalizeUpdate)
  ENGINE_OPTIONAL_REFS(mUIChatting, mInviteConnectionPopup)

  void Init(UI_Chatting& owner);
  void SetMaxLines(int paragraphs);
  // The types the window shows and those it never shows.
  eCHATTING_MESSAGE_TYPE mChattingMessageType = static_cast<eCHATTING_MESSAGE_TYPE>(0xFFFF);
  eCHATTING_MESSAGE_TYPE mForceIgnoreMessageType = eCHATTING_MESSAGE_TYPE::None;

  // Whether the window shows the line (its type, its specific filter, an invitation's guild).
  bool Shows(const CS_Chatting& line) const;
  // Adds the line when the window shows it; false when it is skipped.
  bool PushMessageToChattingWindow(const Chatting_Message_Data& line, bool update_visible);
  // Every line again under the filter, scrolled to the newest.
  void Refresh(eCHATTING_MESSAGE_TYPE filter, const ChatLines& lines);
  // The line's markup; none for an invitation without a title.
  static std::optional<std::string> BuildLine(const Chatting_Message_Data& line);
  // The language changed: the kept type colours and headers are made again.
  void OnLocalizeUpdate();
  void OnClickedCallback(UILabel& label, const std::string& url, const engine::Vector3& position);
  void SetFontSize(int size);

 private:
  bool ShowsType(eCHATTING_MESSAGE_TYPE type) const;
  void OnRaidInviteClicked(int idx);
  // Joining a raid room from an invitation.
  void JoinRaid(const std::string& title, const CS_ChattingRaidInvite& invite);
  void OnJoinProgressCreated(POPUP_Progress& popup);
  void EnterRoom();
  void OnRoomEnterAck(const G2C_RaidRoomEnterAck& ack);
  void OnJoinClosed(int code);
  void FailJoin(bool toast);

  engine::Ref<UI_Chatting> mUIChatting;
  engine::Ref<POPUP_Progress> mInviteConnectionPopup;
  std::string mInviteRaidRoomName;
  std::optional<CS_ChattingRaidInvite> mInviteRaidData;
};
