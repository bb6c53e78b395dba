#include "player/ContentEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

// The entry's requests lock input until their answer: one that never comes must end in the
// content connection's bounded wait, not in a locked screen for ever.
TEST(ContentEntryTest, TheRequestsThatLockInputWaitWithinTheConnectionsBound) {
  PlayerTestKit kit;
  auto port = std::make_unique<RecordingPlayerUi>();
  const RecordingPlayerUi& ui = *port;
  PlayerUiPort::Install(std::move(port));
  std::vector<std::pair<std::string, bool>> sent;
  PlayerContentNetwork::Capture = [&sent](const PlayerContentNetwork::Packet& packet) {
    sent.emplace_back(packet.name, packet.awaited);
    return true;
  };
  EXPECT_TRUE((ContentEntry::Enter<C2CS_PvPEnter, CS2C_PvPEnterAck>(ContentEntry::Content::Arena,
                                                                    C2CS_PvPEnter{}, nullptr)));
  EXPECT_TRUE(ContentEntry::SendReconnect(ContentEntry::Content::Arena, nullptr));
  EXPECT_EQ(ui.locks, 2);
  EXPECT_EQ(ui.unlocks, 0);
  EXPECT_EQ(sent, (std::vector<std::pair<std::string, bool>>{{"C2CS_PvPEnter", true},
                                                             {"C2CS_ContentReconnect", true}}));
  PlayerContentNetwork::Capture = nullptr;
  PlayerUiPort::Reset();
}

}  // namespace
