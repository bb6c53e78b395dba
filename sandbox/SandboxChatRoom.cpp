/*
 * Turns the requests of joined members into deliveries, each a member id with the message it
 * should get. Handle picks a request by its name: an enter is answered at once from the saved
 * broadcasts, a change updates the member, and a sent line goes on to Deliver, which tests it
 * against the other members. The member table and the saved broadcasts are the state these calls
 * share. Join must come before Handle for an id, and a member's lines are dropped until one of its
 * enters has succeeded.
 */
#include "sandbox/SandboxChatRoom.h"

#include <algorithm>

#include "kvl/data/Format.h"
#include "net/messages/ContentMessages.h"
#include "sandbox/MessageJson.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;

bool Wants(int32_t filter, T type) {
  return (filter & static_cast<int32_t>(type)) != 0;
}

// Strictly newer, with the group compared first: (2, 1) is newer than (1, 9), while (1, 3) is not
// newer than (1, 3), so a broadcast the client has seen is not sent again.
bool Newer(const CS_ChattingIndex& at, int32_t group, int32_t index) {
  return at.idx_group > group || (at.idx_group == group && at.message_idx > index);
}

template <class M>
Scenario::Message MessageOf(const M& message) {
  // Stays null when the catalogue holds no entry of that name and direction.
  const MessageInfo* info = nullptr;
  for (const MessageInfo& entry : MessageCatalogue::Messages(M::kDirection)) {
    if (entry.name == M::kName) info = &entry;
  }
  return {info, MessageJson::ToJson(M::kvlValueInfo, &message)};
}

}  // namespace

// The config is kept by reference and must outlive the room. The broadcasts are copied, so the
// list can grow without touching the scenario.
SandboxChatRoom::SandboxChatRoom(const Scenario::ChatRoom& config)
    : config_(config), broadcasts_(config.broadcasts) {
  // Numbering goes on from the highest saved index: with 3 and 7 saved, the next broadcast is 8.
  // With none saved it is 1.
  for (const CS_Chatting& saved : broadcasts_) {
    if (saved.index_container)
      nextBroadcast_ = std::max(nextBroadcast_, saved.index_container->message_idx);
  }
}

// Joining an id again replaces its member, which must then enter anew.
void SandboxChatRoom::Join(int member, int64_t account_idx) {
  Member joined;
  joined.account = account_idx;
  members_[member] = joined;
}

void SandboxChatRoom::Leave(int member) {
  members_.erase(member);
}

Scenario::Message SandboxChatRoom::Receive(const CS_Chatting& line) {
  CS2C_ChatMessageReceive receive;
  receive.chat_message = line;
  return MessageOf(receive);
}

bool SandboxChatRoom::Handle(int id, const MessageInfo& request, const void* packet,
                             std::vector<Delivery>& out, std::vector<std::string>& log) {
  // False here means the id never joined or has left; a line that is dropped further down still
  // returns true.
  const auto found = members_.find(id);
  if (found == members_.end()) return false;
  Member& member = found->second;
  const std::string_view name = request.name;
  if (name == C2CS_ChatEnter::kName) {
    // The cast is unchecked, so the packet must really be of the class the request names.
    const auto& enter = *static_cast<const C2CS_ChatEnter*>(packet);
    CS2C_ChatEnterAck ack;
    ack.channel = enter.channel;
    ack.is_success = std::find(config_.refusedChannels.begin(), config_.refusedChannels.end(),
                               enter.channel) == config_.refusedChannels.end();
    // A refused enter changes nothing in the member: one who had entered stays on the old channel.
    if (ack.is_success) {
      member.entered = true;
      member.nickname = enter.nickname;
      member.channel = enter.channel;
      member.filter = static_cast<int32_t>(enter.filter);
      member.guild = enter.guild_idx;
      std::vector<CS_Chatting> missed;
      for (const CS_Chatting& saved : broadcasts_) {
        if (saved.index_container && Newer(*saved.index_container, enter.broadcast_last_group_idx,
                                           enter.broadcast_last_idx)) {
          missed.push_back(saved);
        }
      }
      ack.broadcast_saved_list = std::move(missed);
    } else {
      log.push_back(KVL::Format("channel {0} refused to {1}", enter.channel, enter.nickname));
    }
    out.push_back({id, MessageOf(ack)});
    return true;
  }
  if (name == C2CS_ChatFilterChange::kName) {
    member.filter =
        static_cast<int32_t>(static_cast<const C2CS_ChatFilterChange*>(packet)->new_filter);
    return true;
  }
  if (name == C2CS_ChatGuildChange::kName) {
    member.guild = static_cast<const C2CS_ChatGuildChange*>(packet)->changed_guild_idx;
    return true;
  }
  if (name == C2CS_ChatNickNameChanged::kName) {
    member.nickname = static_cast<const C2CS_ChatNickNameChanged*>(packet)->new_nickname;
    return true;
  }
  if (name == C2CS_ChatMessageSend::kName) {
    if (!member.entered) {
      log.emplace_back("a line before the enter is dropped");
      return true;
    }
    Deliver(id, static_cast<const C2CS_ChatMessageSend*>(packet)->chat_message, out, log);
    return true;
  }
  return false;
}

void SandboxChatRoom::Deliver(int from, const CS_Chatting& sent, std::vector<Delivery>& out,
                              std::vector<std::string>& log) {
  const Member& sender = members_.at(from);
  CS_Chatting line = sent;
  line.sender = sender.nickname;
  const T type = line.message_type;
  const bool gm = std::find(config_.gmAccounts.begin(), config_.gmAccounts.end(), sender.account) !=
                  config_.gmAccounts.end();
  // This check comes before the numbering, so a refused broadcast uses up no number and is not
  // saved.
  if ((type == T::GMChat || type == T::GMNotice || type == T::SBroadcast) && !gm) {
    log.push_back(KVL::Format("{0} may not send type {1}: not a GM account", sender.nickname,
                              static_cast<int32_t>(type)));
    return;
  }
  // Numbered before delivery, so that receivers get the index they can report in a later enter.
  if (type == T::SBroadcast) {
    CS_ChattingIndex at;
    at.idx_group = 1;
    at.message_idx = ++nextBroadcast_;
    line.index_container = at;
    broadcasts_.push_back(line);
  }
  const auto to = [&](const Member& member) {
    if (!member.entered || !Wants(member.filter, type)) return false;
    switch (type) {
      case T::General:
        return member.channel == sender.channel;
      // Guild 0 means no guild; without the first test, members without one would hear each other.
      case T::Guild:
        return sender.guild != 0 && member.guild == sender.guild;
      case T::Invite:
        return !line.raid_invite_data || line.raid_invite_data->guild_idx == 0 ||
               member.guild == line.raid_invite_data->guild_idx;
      case T::Whisper:
        return member.nickname == line.receiver;
      case T::Shouting:
      case T::GMChat:
      case T::GMNotice:
      case T::SBroadcast:
        return true;
      default:
        return false;
    }
  };
  bool delivered = false;
  for (const auto& [id, member] : members_) {
    // The sender is skipped even when the line matches it, so a whisper to oneself arrives once,
    // as the echo below.
    if (id == from || !to(member)) continue;
    out.push_back({id, Receive(line)});
    delivered = true;
  }
  if (type == T::Whisper) {
    // The sender hears its whisper back: the server took it.
    out.push_back({from, Receive(line)});
  }
  // The echo does not count: a whisper to an unknown name is echoed and logged as well.
  if (!delivered)
    log.push_back(KVL::Format("a line of type {0} from {1} reached nobody",
                              static_cast<int32_t>(type), sender.nickname));
}
