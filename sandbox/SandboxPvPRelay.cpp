/*
 * Pairs two clients for a friend battle: Handle turns a member's request into messages addressed
 * to one or both of them and appends them to out, leaving the sending to the caller. Named must
 * have told the relay who a member is before its challenges can succeed, and Leave takes that
 * member out of everything kept about it. A challenge is kept from request to answer, an arena
 * entry by pvp_key until a second one joins it.
 */
#include "sandbox/SandboxPvPRelay.h"

#include <algorithm>

#include "kvl/data/Format.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"

namespace {

// Turns a typed message into the scenario's form, whose JSON fields a caller can still add to or
// replace. The catalogue must list M for its direction, as info stays null otherwise.
template <class M>
Scenario::Message MessageOf(const M& message) {
  const MessageInfo* info = nullptr;
  for (const MessageInfo& entry : MessageCatalogue::Messages(M::kDirection)) {
    if (entry.name == M::kName) info = &entry;
  }
  return {info, MessageJson::ToJson(M::kvlValueInfo, &message)};
}

}  // namespace

SandboxPvPRelay::SandboxPvPRelay(const Scenario::PvP& config) : config_(config) {}

void SandboxPvPRelay::Named(int member, int64_t account_idx, const std::string& nickname) {
  members_[member] = {account_idx, nickname};
}

void SandboxPvPRelay::Leave(int member) {
  members_.erase(member);
  // Challenges made and challenges received both go, so that no later answer is addressed to a
  // member that is gone.
  std::erase_if(challenges_,
                [member](const Challenge& c) { return c.from == member || c.to == member; });
  for (auto& [key, entered] : entries_) {
    std::erase_if(entered, [member](const Entry& e) { return e.member == member; });
  }
}

bool SandboxPvPRelay::Handle(int member, const MessageInfo& request, const void* packet,
                             const Json& fields, std::vector<Delivery>& out,
                             std::vector<std::string>& log) {
  const std::string_view name = request.name;
  const auto self = members_.find(member);
  const Account me = self != members_.end() ? self->second : Account{};

  if (name == C2G_PvPRequest::kName) {
    const auto& ask = *static_cast<const C2G_PvPRequest*>(packet);
    G2C_PvPRequestAck ack;
    ack.pvp_type = ask.pvp_type;
    ack.res_account_idx = ask.res_account_idx;
    ack.res_nickname = ask.res_nickname;
    // An account index other than 0 decides alone; with 0 the nickname does. Asking for account 42
    // and nickname "Bo" finds account 42 whatever its name is. The asker is skipped, so it cannot
    // challenge itself.
    const auto target = std::find_if(members_.begin(), members_.end(), [&](const auto& m) {
      return m.first != member &&
             (ask.res_account_idx != 0 ? m.second.account == ask.res_account_idx
                                       : m.second.nickname == ask.res_nickname);
    });
    if (self == members_.end() || target == members_.end()) {
      ack.result = ePvPRequestResult::Offline;
      log.push_back("pvp: no member " + ask.res_nickname + " to challenge");
      out.push_back({member, MessageOf(ack)});
      return true;
    }
    // A challenger has one open challenge: a new request replaces the earlier one. The wait time
    // is only passed on to both clients; no timer here ends the challenge.
    std::erase_if(challenges_, [member](const Challenge& c) { return c.from == member; });
    challenges_.push_back({member, target->first, static_cast<uint8_t>(ask.pvp_type)});
    ack.result = ePvPRequestResult::Success;
    ack.res_account_idx = target->second.account;
    ack.wait_timeout_seconds = config_.waitTimeoutSeconds;
    out.push_back({member, MessageOf(ack)});
    G2C_PvPRequestNotify notify;
    notify.pvp_type = ask.pvp_type;
    notify.req_account_idx = me.account;
    notify.req_nickname = me.nickname;
    notify.wait_timeout_seconds = config_.waitTimeoutSeconds;
    out.push_back({target->first, MessageOf(notify)});
    return true;
  }

  if (name == C2G_PvPRequestCancel::kName) {
    G2C_PvPRequestCancelAck ack;
    ack.result = ePvPRequestResult::Cancel;
    // The cancel is acknowledged even when no challenge is open, for instance because the answer
    // came first.
    out.push_back({member, MessageOf(ack)});
    const auto found = std::find_if(challenges_.begin(), challenges_.end(),
                                    [member](const Challenge& c) { return c.from == member; });
    if (found != challenges_.end()) {
      G2C_PvPResponseNotify notify;
      notify.result = ePvPRequestResult::Cancel;
      notify.pvp_type = static_cast<ePvPType>(found->pvp_type);
      notify.target_nickname = me.nickname;
      out.push_back({found->to, MessageOf(notify)});
      challenges_.erase(found);
    }
    return true;
  }

  if (name == C2G_PvPResponse::kName) {
    const auto& answer = *static_cast<const C2G_PvPResponse*>(packet);
    // Both the answering member and the challenger's nickname must fit, since several members may
    // have challenged the same one.
    const auto found =
        std::find_if(challenges_.begin(), challenges_.end(), [&](const Challenge& c) {
          const auto from = members_.find(c.from);
          return c.to == member && from != members_.end() &&
                 from->second.nickname == answer.req_nickname;
        });
    if (found == challenges_.end()) {
      log.push_back("pvp: a response to no challenge from " + answer.req_nickname + " is dropped");
      return true;
    }
    const Challenge challenge = *found;
    challenges_.erase(found);
    G2C_PvPResponseNotify notify;
    notify.result = answer.result;
    notify.pvp_type = answer.pvp_type;
    notify.target_nickname = me.nickname;
    if (answer.result != ePvPRequestResult::Accept) {
      out.push_back({challenge.from, MessageOf(notify)});
      return true;
    }
    // Raised before use, so the first key is 0x7101.
    const int64_t key = ++nextKey_;
    // Each side is told the other's nickname. The lookup of challenge.from finds an entry, because
    // the search above required one.
    for (const auto& [to, other] : {std::pair{challenge.from, me.nickname},
                                    std::pair{member, members_[challenge.from].nickname}}) {
      notify.target_nickname = other;
      Scenario::Message message = MessageOf(notify);
      // A copy for each message, so that writing the key leaves the scenario's connection info as
      // it was.
      Json info = config_.connectionInfo;
      info["pvp_key"] = key;
      message.fields["connection_info"] = std::move(info);
      out.push_back({to, std::move(message)});
    }
    return true;
  }

  if (name == C2CS_PvPEnter::kName) {
    const auto& enter = *static_cast<const C2CS_PvPEnter*>(packet);
    std::vector<Entry>& entered = entries_[enter.pvp_key];
    // A second entry of the same member replaces its first, so that it is not paired with itself.
    // The key is taken as sent and not compared with those handed out above, since each server has
    // a relay of its own.
    std::erase_if(entered, [member](const Entry& e) { return e.member == member; });
    entered.push_back({member, fields.value("battle_user_info", Json::object())});
    if (entered.size() < 2) {
      log.push_back(KVL::Format("pvp: {0} waits for the other side of key {1}",
                                enter.battle_user_info.user_nickname, enter.pvp_key));
      return true;
    }
    for (size_t i = 0; i < 2; ++i) {
      const Entry& own = entered[i];
      const Entry& other = entered[1 - i];
      CS2C_PvPEnterAck shape;
      // The order decides who wins: the message's defaults, then the scenario's values, then the
      // index and enemy computed here. The first to enter gets self_battle_idx 0 and an enemy with
      // battle_index 1, the second the reverse.
      Scenario::Message message = MessageOf(shape);
      for (const auto& [field, value] : config_.enter.items()) message.fields[field] = value;
      message.fields["self_battle_idx"] = static_cast<int>(i);
      Json enemy = other.user;
      enemy["battle_index"] = static_cast<int>(1 - i);
      message.fields["enemy_user_info"] = std::move(enemy);
      out.push_back({own.member, std::move(message)});
    }
    // Erased only after the loop, as own and other refer into this list.
    entries_.erase(enter.pvp_key);
    return true;
  }
  return false;
}
