#include "app/ShellContentUi.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/dispatch/ChattingManager.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerRaidData.h"

namespace {

class BattleChannelChat : public ChattingManager {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck&) override {}
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
  void SetupFromFastLogin(const G2C_AccountFastLoginAck&) override {}
  void OnConnected(ContentServer&, bool) override {}
  void OnDisconnected(ContentServer&, int32_t) override {}
  void ChatEnterAck(const CS2C_ChatEnterAck&) override {}
  void PushMessage(const CS_Chatting&, bool, bool) override {}
  void EnterBattleChannel(bool enter) override { entered.push_back(enter); }
  std::vector<bool> entered;
};

// The raid model leaves the battle chat channel through the shell's port, which hands it to the
// chat manager; without one registered nothing happens.
TEST(ShellContentUi, LeavingARaidRoomLeavesTheChatsBattleChannel) {
  PlayerContentUiPort::Install(MakeShellContentUi());
  PlayerRaidData::Instance().ExitRaidRoom(false);  // no chat manager yet
  BattleChannelChat chat;
  ChattingManager::SetInstance(&chat);
  PlayerRaidData::Instance().ExitRaidRoom(false);
  EXPECT_EQ(chat.entered, std::vector<bool>{false});
  ChattingManager::SetInstance(nullptr);
  PlayerContentUiPort::Reset();
}

}  // namespace
