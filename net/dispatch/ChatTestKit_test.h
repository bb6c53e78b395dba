#pragma once
// Chat managers for tests: `QuietChat` answers every event with nothing, so a test overrides only
// what it watches; `BattleChannelChat`, registered while it lives, keeps the battle channel's joins
// (true) and leaves (false) in order.
#include <vector>

#include "net/dispatch/ChattingManager.h"

namespace chat_testing {

class QuietChat : public ChattingManager {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck&) override {}
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
  void SetupFromFastLogin(const G2C_AccountFastLoginAck&) override {}
  void OnConnected(ContentServer&, bool) override {}
  void OnDisconnected(ContentServer&, int32_t) override {}
  void ChatEnterAck(const CS2C_ChatEnterAck&) override {}
  void PushMessage(const CS_Chatting&, bool, bool) override {}
};

class BattleChannelChat : public QuietChat {
 public:
  BattleChannelChat() { ChattingManager::SetInstance(this); }
  ~BattleChannelChat() override { ChattingManager::SetInstance(nullptr); }
  BattleChannelChat(const BattleChannelChat&) = delete;
  BattleChannelChat& operator=(const BattleChannelChat&) = delete;

  void EnterBattleChannel(bool enter) override { entered.push_back(enter); }

  std::vector<bool> entered;
};

}  // namespace chat_testing
