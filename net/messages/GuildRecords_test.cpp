/*
 * Checks how combined guild user flags decide membership, and which history types raise an alarm.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_Guild_History.h"
#include "net/messages/CS_Guild_User.h"

namespace {

TEST(GuildRecordsTest, GuildMembersAndHistory) {
  CS_Guild_User user;
  user.guild_user_type = eGuildUserType::Manager | eGuildUserType::Withdraw;
  // The Manager bit does not outweigh Withdraw: the user still counts as no member.
  EXPECT_TRUE(user.IsNotMember());
  EXPECT_TRUE(user.IsUserType(eGuildUserType::Manager));
  user.guild_user_type = eGuildUserType::Master;
  EXPECT_FALSE(user.IsNotMember());
  // 0 and 4 are the ends of the alarm run, 5 and 12 lie just outside, and 13 and 14 stand alone.
  const std::pair<int, bool> histories[] = {{0, true},  {4, true},  {5, false},  {12, false},
                                            {13, true}, {14, true}, {201, false}};
  for (auto [type, alarm] : histories) {
    CS_Guild_History history;
    history.history_type = static_cast<eGuildHistoryType>(type);
    EXPECT_EQ(history.IsGuildAlarm(), alarm) << type;
  }
}

}  // namespace
