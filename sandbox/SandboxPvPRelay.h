#pragma once
// SandboxPvPRelay: what the sandbox's game and arena servers do for a friend battle between two of
// their clients, beyond the scenario's answers (the "pvp" of those sections, Scenario.h). A game
// member is the account its login answer named (the G2C_AccountLoginAck the server sent it).
//
//   game   C2G_PvPRequest from A for B's nickname (or account): A gets G2C_PvPRequestAck
//          (Success with the wait, or Offline when B is no member) and B G2C_PvPRequestNotify
//          naming A; C2G_PvPRequestCancel from A ends A's challenge (A: Cancel; B: a
//          G2C_PvPResponseNotify Cancel); C2G_PvPResponse from B for A's challenge: Accept gives
//          both a G2C_PvPResponseNotify Accept naming the other, with the scenario's connection
//          info and a new pvp_key; any other answer goes to A alone, and ends the challenge.
//          A response to no challenge is dropped.
//   arena  C2CS_PvPEnter: once both entries of one pvp_key came, each gets CS2C_PvPEnterAck from
//          the scenario's fields with its own battle index (0 for the first to enter) and the
//          other's battle user as its enemy.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/messages/MessageCatalogue.h"
#include "sandbox/MessageJson.h"
#include "sandbox/Scenario.h"

class SandboxPvPRelay {
 public:
  struct Delivery {
    int member = 0;
    Scenario::Message message;
  };

  explicit SandboxPvPRelay(const Scenario::PvP& config);

  // The account the member's login answer named.
  void Named(int member, int64_t account_idx, const std::string& nickname);
  void Leave(int member);
  // Handles a request of the relay (its fields as the record shows them); false for one it does
  // not take (the scenario answers it). What goes to whom is appended to `out`; `log` notes what
  // was dropped and why.
  bool Handle(int member, const MessageInfo& request, const void* packet, const Json& fields,
              std::vector<Delivery>& out, std::vector<std::string>& log);

 private:
  struct Account {
    int64_t account = 0;
    std::string nickname;
  };
  struct Challenge {
    int from = 0;
    int to = 0;
    uint8_t pvp_type = 0;
  };
  struct Entry {
    int member = 0;
    Json user;
  };

  const Scenario::PvP& config_;
  std::map<int, Account> members_;
  std::vector<Challenge> challenges_;
  std::map<int64_t, std::vector<Entry>> entries_;  // by pvp_key
  int64_t nextKey_ = 0x7100;
};
