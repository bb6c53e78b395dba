#include "player/PlayerFriendData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/SocialMessages.h"
#include "player/PlayerAdRewardData.h"
#include "player/PlayerContentPorts.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

// Records each text in order, so a test can tell a refusal that shows an error from a silent one.
struct Toasts : PlayerUiPort {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
};

// MinValue as the withdrawal time stands for an account that is not withdrawing. The removed mark
// makes the entry a deletion when the answer is applied.
CS_Friend Friend(int64_t idx, KVL::DateTime withdrawal = KVL::DateTime::MinValue(),
                 bool removed = false) {
  CS_Friend f;
  f.friend_idx = idx;
  f.withdrawal_process_time = withdrawal;
  f.removed = removed;
  return f;
}

CS_PvPBlockUser Blocked(int64_t idx, int minutes_ago) {
  CS_PvPBlockUser user;
  user.account_idx = idx;
  user.block_time = PlayerTestKit::kNow.AddMinutes(-minutes_ago);
  return user;
}

// The kit is declared first and so is built before the constructor body runs the login.
class PlayerFriendDataTest : public ::testing::Test {
 protected:
  PlayerFriendDataTest() {
    auto port = std::make_unique<Toasts>();
    // The raw pointer is taken before the move, because PlayerUiPort owns the port afterwards. It
    // must not be used once Reset has run.
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    G2C_AccountLoginAck login;
    login.friend_config.ingame_friend_max = 3;
    login.friend_config.daily_delete_max = 3;
    login.friend_config.friend_support_timeout_minutes = 60;
    login.friend_config.enable_ad_left_minutes = 20;
    // The login only tells that requests are waiting. The list itself comes in a later answer.
    login.has_flags = eLOGIN_HAS_FLAG::FriendWaitAccept;
    friends.SetupFromLogin(login);
  }
  ~PlayerFriendDataTest() override {
    PlayerUiPort::Reset();
    // A capture may hold references to a test's local variables, so it must not outlive that test.
    PlayerNetwork::Capture = nullptr;
    PlayerContentPorts::Reset();
  }
  // Applies a list answer without a configuration, leaving the one from the login in force.
  void InGame(std::vector<CS_Friend> list) {
    G2C_FriendInGameListGetAck ack;
    ack.updated_friend_list = std::move(list);
    friends.Apply(ack);
  }

  PlayerTestKit kit;
  Toasts* ui = nullptr;
  PlayerFriendData& friends = PlayerFriendData::Instance();
};

TEST_F(PlayerFriendDataTest, TheListAnswerIsADeltaAndWithdrawnFriendsDropOut) {
  friends.AddRequestFriend(2);
  InGame({Friend(1), Friend(2), Friend(3, PlayerTestKit::kNow.AddMinutes(5))});
  EXPECT_TRUE(friends.InGameListGetted);
  EXPECT_FALSE(friends.IsExistRequestFriend(2));  // accepted meanwhile
  // The answer names friend 1 alone, yet friends 2 and 3 stay: entries that are not mentioned are
  // kept.
  InGame({Friend(1, KVL::DateTime::MinValue(), true)});
  EXPECT_FALSE(friends.IsExistFriend(1));
  EXPECT_EQ(friends.InGameList().size(), 2u);
  kit.Advance(5 * 60);  // friend 3's withdrawal takes effect
  EXPECT_EQ(friends.InGameList().size(), 1u);

  G2C_FriendInGameListGetAck keep;
  keep.friend_config = friends.FriendConfig();
  // With this flag a withdrawn friend stays listed. Friend 4 is already past its withdrawal time
  // and still counts, giving friends 2 and 4. Friend 3 does not return, since the earlier read
  // removed it for good.
  keep.friend_config->flags = eFriendFlag::IgnoreWithdrawalFriendsDelete;
  keep.updated_friend_list = std::vector<CS_Friend>{Friend(4, PlayerTestKit::kNow)};
  friends.Apply(keep);
  EXPECT_EQ(friends.InGameList().size(), 2u);
}

TEST_F(PlayerFriendDataTest, RequestChecksShowTheServersErrorTexts) {
  InGame({Friend(1)});
  G2C_FriendWaitAcceptListGetAck waiting;
  CS_FriendWaitAccept from9;
  from9.friend_idx = 9;
  waiting.wait_accept_list = std::vector<CS_FriendWaitAccept>{from9};
  // No list has been applied yet, so the alarm comes from the login flag alone.
  EXPECT_TRUE(friends.IsWaitAcceptAlarm());
  friends.Apply(waiting);
  friends.AddRequestFriend(7);
  struct Case {
    int64_t idx;
    bool allowed;
    const char* shown;
  };
  // An existing friend gives code 6. A request already sent (7) and one waiting from that player
  // (9) share code 5. Player 8 passes and nothing is shown.
  const Case cases[] = {{1, false, "FRIEND_ERROR_Code_6"},
                        {7, false, "FRIEND_ERROR_Code_5"},
                        {9, false, "FRIEND_ERROR_Code_5"},
                        {8, true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idx);
    ui->shown.clear();
    EXPECT_EQ(friends.CheckRequestFriend(c.idx, "Nick"), c.allowed);
    EXPECT_EQ(ui->shown.empty() ? "" : ui->shown.back(), c.shown);
  }
  // Friends 2 and 3 join friend 1 and reach the maximum of three, so player 8, allowed a moment
  // ago, is now refused with code 2.
  InGame({Friend(2), Friend(3)});
  EXPECT_FALSE(friends.CheckRequestFriend(8, "Nick"));
  EXPECT_EQ(ui->shown.back(), "FRIEND_ERROR_Code_2");

  G2C_FriendRejectAllAck reject_all;
  friends.Apply(reject_all);
  // The alarm goes out only if both the login flag and the held list are cleared.
  EXPECT_FALSE(friends.IsWaitAcceptAlarm());
}

TEST_F(PlayerFriendDataTest, DailyDeletionsResetWithTheServerDay) {
  InGame({Friend(1), Friend(2)});
  G2C_FriendDeleteAck deleted;
  deleted.friend_idx = 1;
  // The count is the server's total for the day, not a step to add: 3 meets the maximum of three
  // at once.
  deleted.today_delete_count = 3;
  deleted.last_deleted_time = PlayerTestKit::kNow;
  friends.Apply(deleted);
  EXPECT_FALSE(friends.IsExistFriend(1));
  EXPECT_FALSE(friends.IsAllowDeleteToday());
  EXPECT_EQ(friends.InGameTodayDeleteCount(), 3);

  G2C_FriendDeleteAck refused = deleted;  // refused by the maximum: only the count and time
  refused.friend_idx = 2;
  refused.is_error_by_max = true;
  friends.Apply(refused);
  EXPECT_TRUE(friends.IsExistFriend(2));

  // No answer arrives in between. The count falls to zero because the last deletion now lies on an
  // earlier server day.
  kit.Advance(12 * 3600);  // midnight
  EXPECT_TRUE(friends.IsAllowDeleteToday());
  EXPECT_EQ(friends.InGameTodayDeleteCount(), 0);
}

TEST_F(PlayerFriendDataTest, SupportCardWaitsAndTheAdvertShortcut) {
  CS_SupportFriendCardData card;
  card.friend_idx = 5;
  card.last_supported_time = KVL::DateTime(2026, 3, 10, 10, 0, 0);
  // The wait is 60 - 10 = 50 minutes, so a card used at 10:00:00 is ready from 10:50:00 on, that
  // second included.
  card.decrease_minutes_supported_time = 10;
  friends.UpdateSupportCardList(std::vector<CS_SupportFriendCardData>{card}, std::nullopt);
  // This refers into the held list, so it is valid only as long as the list is not rebuilt.
  const CS_SupportFriendCardData& held = friends.FriendSupportCardList().front();
  EXPECT_FALSE(friends.IsSupportEnable(held, KVL::DateTime(2026, 3, 10, 10, 49, 59)));
  EXPECT_TRUE(friends.IsSupportEnable(held, KVL::DateTime(2026, 3, 10, 10, 50, 0)));
  // Without an advertisement ready the shortcut is never offered.
  EXPECT_FALSE(friends.IsSupportADEnable(held, KVL::DateTime(2026, 3, 10, 10, 45, 0)));

  // An advertisement's reward reaches the card.
  CS_AdRewardActionData action;
  action.action_type = eAdRewardActionType::FriendSupportTimeDecrease;
  action.supporter_data = CS_AdRewardSupporterData{};
  action.supporter_data->supporter_type = eSUPPORTER_TYPE::Friend;
  action.supporter_data->supporter_idx = 5;
  // With 30 minutes taken off the 60 the card is ready at 10:30, when the earlier reduction of 10
  // would still have refused it.
  action.supporter_data->update_decrease_minutes_supported_time = 30;
  PlayerAdRewardData::Instance().DoAction(std::vector<CS_AdRewardActionData>{action});
  EXPECT_TRUE(friends.IsSupportEnable(friends.FriendSupportCardList().front(),
                                      KVL::DateTime(2026, 3, 10, 10, 30, 0)));
  // Deleting a friend takes the support card with it, even though no friend list was applied in
  // this test.
  friends.DeleteInGame(5);
  EXPECT_TRUE(friends.FriendSupportCardList().empty());
}

TEST_F(PlayerFriendDataTest, PvPOptionsAreSentOnlyWhenChanged) {
  std::vector<std::pair<bool, bool>> sent;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    // The cast is unchecked and relies on the option update being the one request sent while this
    // capture is set.
    const auto* update = static_cast<const C2G_PvPOptionUpdate*>(request.packet);
    sent.emplace_back(update->pvp_auto_reject, update->pvp_reject_timeout_disable);
    return true;
  };
  G2C_AccountLoginPostNotify post;
  // The login sets both the applied and the edited value, so the first check finds no difference.
  post.game_option_flags = eGameOptionFlag::PvPRejectTimeoutDisable;
  friends.SetupFromLoginPost(post);
  friends.PvPOptionChangedCheck();
  EXPECT_TRUE(sent.empty());
  friends.set_PvPAutoRejectChecked(true);
  friends.PvPOptionChangedCheck();
  friends.PvPOptionChangedCheck();
  // One edit sends both options together. The second check sends nothing, as the first has already
  // made the edited values the applied ones.
  EXPECT_EQ(sent, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_TRUE(friends.PvPAutoReject());
}

TEST_F(PlayerFriendDataTest, BlockListPagesAndUnblocking) {
  G2C_PvPBlockUserGetAck page;
  page.total_count = 21;
  page.count_per_page = 10;
  std::vector<CS_PvPBlockUser> users;
  for (int i = 0; i < 21; ++i) users.push_back(Blocked(100 + i, i));
  // The answer arrives oldest first, so the front entry checked below proves that the list is
  // sorted when applied.
  std::reverse(users.begin(), users.end());
  page.block_user_list = users;
  friends.Apply(page);
  // 21 entries at 10 a page make three pages, the last with one entry. Pages count from 1, and one
  // past the end gives no value.
  EXPECT_EQ(friends.PvPBlockTotalPage(), 3);
  ASSERT_TRUE(friends.GetPvPBlockUserPage(3).has_value());
  EXPECT_EQ(friends.GetPvPBlockUserPage(3)->size(), 1u);
  EXPECT_FALSE(friends.GetPvPBlockUserPage(4).has_value());
  EXPECT_EQ(friends.PvPBlockUserList().front().account_idx, 100);  // newest first
  // The last block time is that of the oldest held entry, i = 20, and not of the newest.
  EXPECT_EQ(friends.GetPvPBlockUserLastBlockTime(), PlayerTestKit::kNow.AddMinutes(-20));

  // The total drops by the entries really removed: a repeat and an unknown idx count for nothing.
  G2C_PvPBlockUserUnblockAck unblock;
  unblock.is_success = true;
  unblock.unblock_account_idx_list = std::vector<int64_t>{100, 100, 999};
  friends.Apply(unblock);
  EXPECT_EQ(friends.PvPBlockTotalCount, 20);
  EXPECT_EQ(friends.PvPBlockUserList().size(), 20u);
  // The idx list is still filled, but is_all takes precedence and empties everything. An empty
  // list reports MaxValue as its last block time.
  unblock.is_all = true;
  friends.Apply(unblock);
  EXPECT_EQ(friends.PvPBlockTotalCount, 0);
  EXPECT_EQ(friends.GetPvPBlockUserLastBlockTime(), KVL::DateTime::MaxValue());
}

TEST_F(PlayerFriendDataTest, LogoutForgetsTheSentRequestsAndTheDeleteCount) {
  friends.AddRequestFriend(7);
  // Idx 0 matches no friend. The call only sets the count to 3 and its time, which would forbid
  // deletions if they survived the logout.
  friends.DeleteInGame(0, 3, PlayerTestKit::kNow);
  PlayerDataBaseManager::ClearFromLogout();
  G2C_AccountLoginAck next;
  // The maximum is given again so that the result below depends on the count alone.
  next.friend_config.daily_delete_max = 3;
  friends.SetupFromLogin(next);
  EXPECT_FALSE(friends.IsExistRequestFriend(7));
  EXPECT_TRUE(friends.IsAllowDeleteToday());
  EXPECT_EQ(friends.InGameTodayDeleteCount(), 0);
}

}  // namespace
