/*
 * Takes one login through the membership model and checks what it then reports. The fixture logs
 * in with a Silver membership and a configuration whose one buff is granted by Gold alone. The
 * test's steps build on each other through the shared singleton: reading, switching off by a
 * package answer, switching on by a configuration, then passing the expiry.
 */
#include "player/PlayerMembershipData.h"

#include <gtest/gtest.h>

#include "net/messages/AccountMessages.h"
#include "net/messages/ShopMessages.h"
#include "player/PlayerTestKit_test.h"

namespace {

class PlayerMembershipDataTest : public ::testing::Test {
 protected:
  PlayerMembershipDataTest() {
    G2C_AccountLoginPostNotify post;
    CS_MembershipConfig& config = post.membership_config.emplace();
    CS_MembershipBuffInfo buff;
    buff.buff_type = eMembershipBuffType::SoulTowerQuickClear;
    CS_MembershipBuffData gold;
    gold.membership_type = eMembershipType::Gold;
    gold.buff_value = 1;
    buff.membership_data_list = {gold};
    config.membership_buff_list = {buff};
    CS_MembershipData silver;
    silver.membership_group = eMembershipGroup::Membership;
    silver.membership_type = eMembershipType::Silver;
    silver.expire_time = PlayerTestKit::kNow.AddDays(1);
    post.membership_player_data.emplace().data_list = {silver};
    membership.SetupFromLoginPost(post);
  }
  // Declared before the reference, so the kit is constructed before Instance() is called, and both
  // exist when the constructor body runs.
  PlayerTestKit kit;
  PlayerMembershipData& membership = PlayerMembershipData::Instance();
};

TEST_F(PlayerMembershipDataTest, TheCurrentMembershipAndTheBuffsItGrants) {
  EXPECT_EQ(membership.GetCurrentMembershipType(eMembershipGroup::Membership),
            eMembershipType::Silver);
  // Starts as Gold so that the None expected below shows AvailableBuff overwrites it even when it
  // returns false.
  eMembershipType granting = eMembershipType::Gold;
  int flags = 0;
  EXPECT_FALSE(membership.AvailableBuff(eMembershipBuffType::SoulTowerQuickClear, granting,
                                        flags));  // Gold only
  EXPECT_EQ(granting, eMembershipType::None);
  // The flags tell which types offer the buff, not what the account holds: Gold's 2 is set
  // although only Silver is current.
  EXPECT_EQ(flags, PlayerMembershipData::Type2Flag(eMembershipType::Gold));
  EXPECT_EQ(membership.GetMembershipBuff(eMembershipBuffType::CardExpUp), nullptr);
  EXPECT_TRUE(PlayerMembershipData::GetMembershipBuffNeedMessage(
      membership.GetMembershipBuff(eMembershipBuffType::SoulTowerQuickClear)));
  EXPECT_FALSE(PlayerMembershipData::GetMembershipBuffNeedMessage(nullptr));

  G2C_MembershipPackageInfoGetAck disabled;
  disabled.flags = eMembershipPackageFlag::Disabled;
  membership.UpdateMembershipPackageInfo(disabled);
  EXPECT_FALSE(membership.IsEnabled());
  EXPECT_EQ(membership.GetCurrentMembership(eMembershipGroup::Membership), nullptr);
  EXPECT_EQ(membership.GetMembershipBuff(eMembershipBuffType::SoulTowerQuickClear), nullptr);
  // The configuration outlived the disabling, so handing the held one back is enough.
  membership.UpdateMembershipConfig(membership.mMembershipConfig());  // switches it on again
  EXPECT_TRUE(membership.IsEnabled());

  // Past its expiry a membership stays until the server has checked it.
  kit.Advance(2 * 24 * 3600);
  EXPECT_NE(membership.GetCurrentMembership(eMembershipGroup::Membership), nullptr);
  EXPECT_EQ(PlayerMembershipData::Type2Flag(eMembershipType::None), 0);
}

}  // namespace
