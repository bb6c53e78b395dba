#pragma once
// SandboxChatRoom: what the sandbox's chat server does beyond the scenario's answers: its members
// (one per verified connection), their channels, guilds and wanted line types, and the delivery
// of the lines they send.
//
//   enter          C2CS_ChatEnter sets the member's nickname, channel, filter and guild and is
//                  answered with CS2C_ChatEnterAck: the saved broadcasts newer than the position
//                  the client has seen, or a refusal for a channel the scenario refuses; a later
//                  enter on the same connection is a channel change
//   delivery       C2CS_ChatMessageSend goes, as CS2C_ChatMessageReceive with the sender set to
//                  the member's own nickname, to the other members who want its type: General
//                  to the same channel, Guild and a guild's Invite to the same guild, Shouting
//                  and a public Invite to everyone, a Whisper to its receiver and back to its
//                  sender; GMChat, GMNotice and SBroadcast only from the scenario's GM accounts
//                  (a broadcast is numbered and saved for later enters); other types go nowhere
//   changes        C2CS_ChatFilterChange, C2CS_ChatGuildChange, C2CS_ChatNickNameChanged
//
// The room never trusts the line's own sender field, and a member that has not entered receives
// nothing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/messages/CS_Chatting.h"
#include "sandbox/Scenario.h"

class SandboxChatRoom {
 public:
  struct Delivery {
    int member = 0;
    Scenario::Message message;
  };

  explicit SandboxChatRoom(const Scenario::ChatRoom& config);

  void Join(int member, int64_t account_idx);
  void Leave(int member);
  // Handles a request of the room; false for one it does not take (the scenario answers it).
  // What goes to whom is appended to `out`; `log` notes what was dropped and why.
  bool Handle(int member, const MessageInfo& request, const void* packet,
              std::vector<Delivery>& out, std::vector<std::string>& log);

 private:
  struct Member {
    int64_t account = 0;
    bool entered = false;
    std::string nickname;
    int32_t channel = 0;
    int32_t filter = 0xFFFF;
    int64_t guild = 0;
  };
  void Deliver(int from, const CS_Chatting& line, std::vector<Delivery>& out,
               std::vector<std::string>& log);
  static Scenario::Message Receive(const CS_Chatting& line);

  const Scenario::ChatRoom& config_;
  std::map<int, Member> members_;
  std::vector<CS_Chatting> broadcasts_;
  int32_t nextBroadcast_ = 0;
};
