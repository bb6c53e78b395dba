#include "screens/home/HomeProgressFromModels.h"

#include <gtest/gtest.h>

#include "player/PlayerEventData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerTestKit_test.h"

namespace {

class HomeProgressFromModelsTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  HomeProgressFromModels port;
};

// The home page's PvP switches read and set the friends model's options.
TEST_F(HomeProgressFromModelsTest, ThePvPOptionsAreTheFriendsModels) {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  friends.set_PvPAutoReject(true);
  friends.set_PvPRejectTimeoutDisable(false);
  EXPECT_TRUE(port.PvPAutoReject());
  EXPECT_FALSE(port.PvPRejectTimeoutDisable());
  friends.set_PvPAutoReject(false);
  EXPECT_FALSE(port.PvPAutoReject());
}

// Outside a guild there is no guild record; the event list's first-open mark is the model's.
TEST_F(HomeProgressFromModelsTest, NoGuildRecordOutsideAGuildAndTheFirstOpenMarkIsTheEventModels) {
  EXPECT_EQ(port.GuildData(), nullptr);
  EXPECT_NE(port.GuildConfig(), nullptr);
  port.set_IsOpenWhenFirst(true);
  EXPECT_TRUE(PlayerEventData::Instance().IsOpenWhenFirst);
  EXPECT_TRUE(port.IsOpenWhenFirst());
  PlayerEventData::Instance().IsOpenWhenFirst = false;
  EXPECT_FALSE(port.IsOpenWhenFirst());
}

}  // namespace
