#include "app/ShellContentUi.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/dispatch/ChatTestKit_test.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerRaidData.h"

namespace {

// The raid model leaves the battle chat channel through the shell's port, which hands it to the
// chat manager; without one registered nothing happens.
TEST(ShellContentUi, LeavingARaidRoomLeavesTheChatsBattleChannel) {
  PlayerContentUiPort::Install(MakeShellContentUi());
  PlayerRaidData::Instance().ExitRaidRoom(false);  // no chat manager yet
  chat_testing::BattleChannelChat chat;
  PlayerRaidData::Instance().ExitRaidRoom(false);
  EXPECT_EQ(chat.entered, std::vector<bool>{false});
  PlayerContentUiPort::Reset();
}

}  // namespace
