/*
 * Checks how friend, chat connection, certification and profile answers change the player models
 * and which calls they cause. HoldFriends builds a small fixed set of friends, waiting players,
 * requests and one recommendation before each friend row, and Friends prints the whole of it as
 * one line, so a row also shows what must stay unchanged. The second test swaps in a recording
 * chat for the connection answer, then probes the login flag and the profile model. Calls from
 * listeners, ports and the chat land in one shared record, which lets the rows check their order.
 */
#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerProfileData.h"

namespace {

using namespace handlertest;

// Writes the connection details into the test's record in place of opening a connection, so the
// test can see that the chat received the answer's fields unchanged.
class ConnectingChat : public RecordingChat {
 public:
  // Keeps a reference to the record, not a copy, so the record must outlive this object.
  explicit ConnectingChat(Calls& calls) : RecordingChat(calls), calls_(calls) {}
  void ConnectServer(const G2C_ChatConnectionInfoAck& ack) override {
    calls_.Add(KVL::Format("ChattingManager::ConnectServer {0}:{1} key {2} channel {3}",
                           ack.chat_host_name, ack.port, ack.connectionKey, ack.channel));
  }

 private:
  Calls& calls_;
};

template <class T>
T Entry(int64_t idx) {
  T entry;
  entry.friend_idx = idx;
  // The field is tested for at compile time, so the same helper also builds entry types that lack
  // it; for those the assignment is dropped.
  if constexpr (requires { entry.withdrawal_process_time; })
    entry.withdrawal_process_time = KVL::DateTime::MinValue();
  return entry;
}

class FriendHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    ListenAll<G2C_ChatConnectionInfoAck, G2C_FriendInGameListGetAck, G2C_FriendWaitAcceptListGetAck,
              G2C_FriendRequestAck, G2C_FriendRejectAck, G2C_FriendAcceptAck, G2C_FriendDeleteAck,
              G2C_FriendSendBPAck, G2C_FriendRejectAllAck, G2C_RealNameCertCheckAck,
              G2C_ProfileInfoGetAck>();
  }
  // The friend model refreshes the icon alarms itself, so the player UI port must record too. It
  // is installed after the base's ports so that it is the one left in place.
  void InstallPorts() override {
    HandlersFixture::InstallPorts();
    PlayerUiPort::Install(std::make_unique<AlarmingPlayerUi>(calls));
  }
};

// Friend 1; players 2 and 3 wait for an answer; 4 is recommended; requests went to 5 and 2.
void HoldFriends() {
  // Player 2 is on purpose both waiting and requested, so one answer about 2 shows whether both
  // marks go. Player 5 is only requested and 3 only waiting, which tells the two lists apart.
  PlayerFriendData& friends = PlayerFriendData::Instance();
  G2C_FriendInGameListGetAck in_game;
  in_game.updated_friend_list = std::vector{Entry<CS_Friend>(1)};
  friends.UpdateList_InGame(in_game);
  G2C_FriendWaitAcceptListGetAck waiting;
  waiting.wait_accept_list =
      std::vector{Entry<CS_FriendWaitAccept>(2), Entry<CS_FriendWaitAccept>(3)};
  friends.UpdateList_WaitAccept(waiting);
  G2C_FriendRecommendListGetAck recommended;
  CS_FriendRecommend four = Entry<CS_FriendRecommend>(4);
  // Requests must start out allowed, or a refusal that turns this off could not be seen.
  four.enable_request = true;
  recommended.recommend_list = std::vector{four};
  friends.UpdateList_Recommend(recommended);
  friends.AddRequestFriend(5);
  friends.AddRequestFriend(2);
}

// Indices are printed in the order the model holds them, so the expected texts check order as
// well: 5 was requested before 2 and reads "requested 5 2".
std::string Friends() {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  std::string out = "friends";
  for (const CS_Friend& f : friends.InGameList()) out += " " + std::to_string(f.friend_idx);
  out += " | waiting";
  for (const CS_FriendWaitAccept& w : friends.GetWaitAcceptList())
    out += " " + std::to_string(w.friend_idx);
  out += " | requested";
  for (const int64_t idx : friends.RequestFriendList()) out += " " + std::to_string(idx);
  for (const CS_FriendRecommend& r : friends.RecommendList()) {
    // The 4 is fixed text and not read from the entry; it fits because HoldFriends recommends
    // player 4 alone.
    out += KVL::Format(" | 4 requestable {0}", r.enable_request);
  }
  return out + KVL::Format(" | deleted today {0}", friends.InGameTodayDeleteCount());
}

TEST_F(FriendHandlersTest, FriendAnswersChangeTheListsAndRequestMarksAsTheirFieldsSay) {
  // Both outcomes end the chance to request player 4 again; only error 0 also adds 4 to the
  // requested list, giving "requested 5 2 4".
  const auto request = [](int32_t error) {
    return [error](GameServer& g) {
      G2C_FriendRequestAck ack;
      ack.friend_idx = 4;
      ack.error_code = error;
      Deliver(g, ack);
    };
  };
  // The new friend and the index to remove differ, so their effects can be told apart: 3 leaves
  // the waiting list and 5 the requested list. With error 7 both still leave, but 3 does not
  // become a friend.
  const auto accept = [](int32_t error) {
    return [error](GameServer& g) {
      G2C_FriendAcceptAck ack;
      ack.error_code = error;
      ack.new_friend_data = Entry<CS_Friend>(3);
      ack.remove_friend_idx = 5;
      Deliver(g, ack);
    };
  };
  // Over the maximum, friend 1 stays, yet the day's count of 2 is still taken from the answer.
  const auto remove = [](bool by_max) {
    return [by_max](GameServer& g) {
      G2C_FriendDeleteAck ack;
      ack.friend_idx = 1;
      ack.is_error_by_max = by_max;
      ack.today_delete_count = 2;
      ack.last_deleted_time = TolvTime::REAL_TIME();
      Deliver(g, ack);
    };
  };
  // The answer doubles as news that the friend left: with is_removed set, friend 1 disappears from
  // the list.
  const auto points = [](bool removed) {
    return [removed](GameServer& g) {
      G2C_FriendSendBPAck ack;
      ack.friend_idx = 1;
      ack.is_removed = removed;
      Deliver(g, ack);
    };
  };
  const std::string alarm = "IconAlarmManager::AllUpdate";
  // The untouched starting state, expected where an answer must change nothing.
  const std::string held =
      "friends 1 | waiting 2 3 | requested 5 2 | 4 requestable True | deleted today 0";
  RunRows(
      {
          {"request sent",
           request(0),
           {"listener G2C_FriendRequestAck"},
           Friends,
           "friends 1 | waiting 2 3 | requested 5 2 4 | 4 requestable False | deleted today 0"},
          {"request refused: no longer requestable, not requested",
           request(3),
           {"listener G2C_FriendRequestAck"},
           Friends,
           "friends 1 | waiting 2 3 | requested 5 2 | 4 requestable False | deleted today 0"},
          {"rejected",
           [](GameServer& g) {
             // Rejecting player 2 clears the request sent to 2 as well, so only 5 stays requested.
             G2C_FriendRejectAck ack;
             ack.friend_idx = 2;
             Deliver(g, ack);
           },
           {alarm, "listener G2C_FriendRejectAck"},
           Friends,
           "friends 1 | waiting 3 | requested 5 | 4 requestable True | deleted today 0"},
          {"accepted",
           accept(0),
           {alarm, "listener G2C_FriendAcceptAck"},
           Friends,
           "friends 1 3 | waiting 2 | requested 2 | 4 requestable True | deleted today 0"},
          {"accept failed: marks cleared, no friend",
           accept(7),
           {alarm, "listener G2C_FriendAcceptAck"},
           Friends,
           "friends 1 | waiting 2 | requested 2 | 4 requestable True | deleted today 0"},
          {"deleted",
           remove(false),
           {"listener G2C_FriendDeleteAck"},
           Friends,
           "friends | waiting 2 3 | requested 5 2 | 4 requestable True | deleted today 2"},
          {"delete over the day's maximum: the count only",
           remove(true),
           {"listener G2C_FriendDeleteAck"},
           Friends,
           "friends 1 | waiting 2 3 | requested 5 2 | 4 requestable True | deleted today 2"},
          {"points to a friend who left",
           points(true),
           {"listener G2C_FriendSendBPAck"},
           Friends,
           "friends | waiting 2 3 | requested 5 2 | 4 requestable True | deleted today 0"},
          {"points without a record or a leave: nothing",
           points(false),
           {"listener G2C_FriendSendBPAck"},
           Friends,
           held},
          {"the waiting list no longer counts as requested",
           [](GameServer& g) {
             // The answer adds to the waiting list and does not replace it: 2 and 3 stay and 5
             // joins them. As 5 now waits for the player's answer, it no longer counts as
             // requested.
             G2C_FriendWaitAcceptListGetAck ack;
             ack.wait_accept_list = std::vector{Entry<CS_FriendWaitAccept>(5)};
             Deliver(g, ack);
           },
           {alarm, "listener G2C_FriendWaitAcceptListGetAck"},
           Friends,
           "friends 1 | waiting 2 3 5 | requested 2 | 4 requestable True | deleted today 0"},
          {"all rejected",
           [](GameServer& g) { Deliver(g, G2C_FriendRejectAllAck{}); },
           {alarm, "listener G2C_FriendRejectAllAck"},
           Friends,
           "friends 1 | waiting | requested 5 | 4 requestable True | deleted today 0"},
          {"a requested player is now a friend",
           [](GameServer& g) {
             // One answer both adds and removes: 5 becomes a friend and loses its request mark,
             // while 1, marked as removed, is dropped.
             G2C_FriendInGameListGetAck ack;
             CS_Friend gone = Entry<CS_Friend>(1);
             gone.removed = true;
             ack.updated_friend_list = std::vector{Entry<CS_Friend>(5), gone};
             Deliver(g, ack);
           },
           {"listener G2C_FriendInGameListGetAck"},
           Friends,
           "friends 5 | waiting 2 3 | requested 2 | 4 requestable True | deleted today 0"},
      },
      HoldFriends);
}

TEST_F(FriendHandlersTest, TheChatConnectionGoesOnlyToTheChatAndTheAccountAnswersToTheirModels) {
  ConnectingChat chat(calls);
  // The chat is a local object, so the shared pointer to it has to be cleared before the test
  // ends.
  ChattingManager::SetInstance(&chat);
  G2C_ChatConnectionInfoAck connection;
  connection.chat_host_name = "chat.example";
  connection.port = 7001;
  connection.connectionKey = 99;
  connection.channel = 4;
  Deliver(game(), connection);
  EXPECT_EQ(WithoutIndicator(),
            std::vector<std::string>{
                "ChattingManager::ConnectServer chat.example:7001 key 99 channel 4"});
  // A listener for this message is registered, so its absence from the calls above is already a
  // real result; this checks the registration as well.
  EXPECT_FALSE(
      network().IsForwarded(G2C_ChatConnectionInfoAck::kvlPacketAttribute.GetPacketIdRaw()));
  ChattingManager::SetInstance(nullptr);

  const auto certification = [] {
    return std::string(
        PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::RealNameCert)
            ? "needed"
            : "done");
  };
  const auto check = [](bool success) {
    return [success](GameServer& g) {
      G2C_RealNameCertCheckAck ack;
      ack.cert_success = success;
      Deliver(g, ack);
    };
  };
  // Both rows send 6 pages and two badges. The index 0 matches the account's own here, so the page
  // maximum becomes 6; for player 88 the badges are taken but the maximum stays at 3.
  const auto profile = [](int64_t account) {
    return [account](GameServer& g) {
      G2C_ProfileInfoGetAck ack;
      ack.account_idx = account;
      ack.max_badge_page = 6;
      ack.badge_data_list = std::vector<CS_ProfileBadgeData>(2);
      Deliver(g, ack);
    };
  };
  const auto badges = [] {
    const PlayerProfileData& profiles = PlayerProfileData::Instance();
    return KVL::Format("badges {0} pages {1}", profiles.ProfileBadgeDataList().size(),
                       profiles.MaxBadgePage());
  };
  // Sets the certification flag through the login answer, so "done" can only come from a
  // successful check and not from a flag that was never set.
  const auto hold = [] {
    G2C_AccountLoginPostNotify post;
    post.login_post_has_flag = eLOGINPOST_HAS_FLAG::RealNameCert;
    PlayerData::Instance().SetupFromLoginPost(post);
  };
  RunRows(
      {
          {"certified", check(true), {"listener G2C_RealNameCertCheckAck"}, certification, "done"},
          {"not certified",
           check(false),
           {"listener G2C_RealNameCertCheckAck"},
           certification,
           "needed"},
      },
      hold);
  RunRows({
      {"another player's profile",
       profile(88),
       {"listener G2C_ProfileInfoGetAck"},
       badges,
       "badges 2 pages 3"},
      {"the player's own profile",
       profile(0),
       {"listener G2C_ProfileInfoGetAck"},
       badges,
       "badges 2 pages 6"},
  });
}

}  // namespace
