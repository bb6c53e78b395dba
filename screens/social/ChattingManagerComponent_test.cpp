/*
 * Checks how the chat client connects, enters a channel, stores lines and waits before it
 * reconnects. The live tests run against a sandbox game server and chat server scripted by the
 * scenario, so requests and answers travel over real connections. The reconnect tests only keep
 * the requests that are sent and play the chat server themselves, by calling OnConnected,
 * ChatEnterAck and OnDisconnected on the manager. Both kinds share an order: start the scene,
 * choose live servers or kept requests, log in, then hand over the login post, which sends the
 * first request for a chat server.
 */
#include "screens/social/ChattingManagerComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvl/net/DisconnectErrorCode.h"
#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "screens/social/SocialScene_test.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;
using social_testing::SocialScene;

// Channel 0 gets channel 3, a full channel 7 gets no server, any other channel itself; the chat
// server holds three broadcasts, saved out of order.
constexpr const char* kScenario = R"({
  "worlds": [],
  "game": {"requests": {"C2G_ChatConnectionInfo": {
    "cases": [
      {"when": {"channel": 0}, "answer": [{"message": "G2C_ChatConnectionInfoAck", "fields": {
        "selected_channel": 0, "channel": 3, "is_channel_usermax": false, "connectionKey": 77,
        "chat_host_name": "$chat.host", "port": "$chat.port"}}]},
      {"when": {"channel": 7}, "answer": [{"message": "G2C_ChatConnectionInfoAck", "fields": {
        "selected_channel": 7, "channel": 7, "is_channel_usermax": true, "connectionKey": 0}}]}],
    "answer": [{"message": "G2C_ChatConnectionInfoAck", "fields": {
      "selected_channel": "$request.channel", "channel": "$request.channel", "is_channel_usermax": false,
      "connectionKey": 77, "chat_host_name": "$chat.host", "port": "$chat.port"}}]}}},
  "chat": {"room": {"broadcasts": [
    {"message_type": "SBroadcast", "message_txt": "b21", "index_container": {"idx_group": 2, "message_idx": 1}},
    {"message_type": "SBroadcast", "message_txt": "b15", "index_container": {"idx_group": 1, "message_idx": 5}},
    {"message_type": "SBroadcast", "message_txt": "b12", "index_container": {"idx_group": 1, "message_idx": 2}}]}}
})";

CS_ChattingMessageTypeInfo Entry(T type) {
  CS_ChattingMessageTypeInfo entry;
  entry.filter_type = type;
  entry.show_flag = static_cast<eChattingMessageTypeShowFlag>(3);
  return entry;
}

// The argument becomes the configured reconnect time in whole seconds. With 4, the tests expect a
// 4 s wait after a kick or a timed-out connect, while the quick retry of 0.1 s comes from the
// manager's own constant.
G2C_AccountLoginPostNotify LoginPost(int reconnect_seconds = 4) {
  G2C_AccountLoginPostNotify post;
  CS_ChattingConfig& config = post.chatting_config;
  config.server_reconnect_time = reconnect_seconds;
  config.input_delay_time = 0;
  config.max_input_character = 30;
  config.max_save_message = 50;
  config.max_channel = 10;
  config.broadcasting_type = T::SBroadcast;
  config.block_user_max = 2;
  config.invite_expire_sec = 60;
  // The first live test reads these sixteen set bits back from the filter of the enter request.
  config.option_flags = static_cast<eCHATTING_OPTION_TYPE>(0xFFFF);
  config.filter_list = {Entry(T::General), Entry(T::Whisper), Entry(T::Guild), Entry(T::Battle)};
  return post;
}

class ChattingLiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    ASSERT_TRUE(s_.Live(kScenario));
    SocialScene::Login();
    ChattingManagerComponent::onChannelEntered = [this](int channel) {
      entered_.push_back(channel);
    };
  }
  // The channels requested from the game server, in order. A refused channel is listed too, so
  // this can be longer than entered_.
  std::vector<int> Asked() {
    std::vector<int> channels;
    for (const C2G_ChatConnectionInfo& r : s_.live->Received<C2G_ChatConnectionInfo>("game"))
      channels.push_back(r.channel);
    return channels;
  }

  // The scene is built on the harness, so the harness must be declared first; it is then also
  // destroyed last.
  engine::testing::Harness h_;
  SocialScene s_{h_};
  std::vector<int> entered_;
};

TEST_F(ChattingLiveTest, TheLoginPostConnectsAndEntersWithTheSavedBroadcastsInOrder) {
  s_.chat()->SetupFromLoginPost(LoginPost());
  ASSERT_TRUE(s_.RunUntil([&] { return !entered_.empty(); }, "a channel entered"));
  EXPECT_EQ(entered_, std::vector<int>{3});
  const std::vector<C2CS_ChatEnter> enters = s_.live->Received<C2CS_ChatEnter>("chat", 1);
  EXPECT_EQ(enters[0].nickname, "Aster");
  EXPECT_EQ(enters[0].channel, 3);
  EXPECT_EQ(static_cast<int32_t>(enters[0].filter), 0xFFFF);
  std::vector<std::string> broadcasts;
  for (const Chatting_Message_Data& line : s_.chat()->GetBroadcastingMessage())
    broadcasts.push_back(line.Chatting.message_txt);
  // Sorted by group, then by message: 2/1, 1/5, 1/2 in the scenario become 1/2, 1/5, 2/1.
  EXPECT_EQ(broadcasts, (std::vector<std::string>{"b12", "b15", "b21"}));
  EXPECT_EQ(s_.chat()->BroadcastLastGroupIdx(), 2);
  // The message index belongs to the last group. It is 1, from b21, although group 1 had reached
  // 5.
  EXPECT_EQ(s_.chat()->BroadcastLastMessageIdx(), 1);
  EXPECT_EQ(s_.Lines().back(), "UI_Chatting_ConnectChannel");
  // What is saved is the channel entered; a reconnect asks for this one again.
  EXPECT_EQ(SaveData::Instance().LastConnectedChannel(), 3);

  // A channel on the same server is entered on the same connection.
  s_.chat()->TryConnectChattingServer(5);
  ASSERT_TRUE(s_.RunUntil([&] { return entered_.size() == 2; }, "the second channel entered"));
  EXPECT_EQ(entered_.back(), 5);
  // Still one version check after two enters: a second connection would have added its own.
  EXPECT_EQ(s_.live->Records("chat", "KVL.ContentsVersionKeyPacketVerify").size(), 1u);
  // The second enter reports the last broadcast group already held.
  EXPECT_EQ(s_.live->Received<C2CS_ChatEnter>("chat", 2).back().broadcast_last_group_idx, 2);
}

// Saved channel 7 is answered as full and without a host, so the manager asks again with 0 and is
// given 3. The notice about the full channel is searched for among all lines, because entering
// channel 3 adds a later one.
TEST_F(ChattingLiveTest, AFullChannelWithTheManagersOwnListenerTriesAnyChannel) {
  SaveData::Instance().set_LastConnectedChannel(7);
  s_.chat()->SetupFromLoginPost(LoginPost());
  ASSERT_TRUE(s_.RunUntil([&] { return !entered_.empty(); }, "a channel entered"));
  EXPECT_EQ(Asked(), (std::vector<int>{7, 0}));
  EXPECT_EQ(entered_, std::vector<int>{3});
  const std::vector<std::string> lines = s_.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "UI_Chatting_AllChannelUserMax"), lines.end());
}

TEST_F(ChattingLiveTest, AWhisperIsStoredOnceThoughTheServerEchoesIt) {
  s_.chat()->SetupFromLoginPost(LoginPost());
  ASSERT_TRUE(s_.RunUntil([&] { return !entered_.empty(); }, "a channel entered"));
  ASSERT_TRUE(s_.chat()->UIChatting()->SendChatMessage(T::Whisper, "Bob", "psst"));
  ASSERT_EQ(s_.live->Received<C2CS_ChatMessageSend>("chat", 1).size(), 1u);
  h_.Frames(30);
  // Server and client are stepped in turn so that the echo has time to arrive. Counting right
  // after the send would pass even if the echo were stored a second time.
  for (int i = 0; i < 30; ++i) {
    s_.live->sandbox().Update();
    h_.Frames(1);
  }
  int whispers = 0;
  for (const Chatting_Message_Data& line : s_.chat()->GetAllMessage()) {
    if (line.Chatting.message_type == T::Whisper) {
      ++whispers;
      EXPECT_TRUE(line.IsMine);
      EXPECT_EQ(line.Chatting.receiver, "Bob");
    }
  }
  EXPECT_EQ(whispers, 1);
}

TEST_F(ChattingLiveTest, AConnectGivenUpAfterThirtySecondsIsClosedAndEntersNothingLate) {
  s_.chat()->SetupFromLoginPost(LoginPost(4));
  ContentServer* server = NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
  ASSERT_NE(server, nullptr);
  // The connection is on its way; the chat server then stops answering.
  ASSERT_TRUE(s_.RunUntil([&] { return server->Connecting() || server->Connected(); },
                          "the chat connect started"));
  // Just short of the 30 s limit, the connect must still be pending.
  h_.Seconds(29.5f);
  EXPECT_TRUE(s_.chat()->IsConnecting());
  ASSERT_TRUE(h_.RunUntil([&] { return !s_.chat()->IsConnecting(); }, 60, "the connect given up"));
  // Giving up uses the configured 4 s, not the quick retry. The tolerance allows for a frame that
  // has already taken its share of the wait.
  EXPECT_NEAR(s_.chat()->ReconnectWait(), 4.0f, 0.02f);
  // The server wakes: nothing it sends may bring the abandoned connect in.
  for (int i = 0; i < 20; ++i) {
    // Both ends are pumped by hand and no frame is run, so the 4 s wait cannot run out and start a
    // new connect that would hide the result.
    s_.live->sandbox().Update();
    NetworkContent::Instance().UpdateNetwork();
  }
  EXPECT_FALSE(s_.chat()->IsConnected());
  EXPECT_TRUE(entered_.empty());
  EXPECT_TRUE(s_.live->Records("chat", "C2CS_ChatEnter").empty());
}

// The reconnect after a disconnect, by its code, on the manual clock.
TEST(ChattingReconnectTest, TheDisconnectCodeDecidesTheReconnectWait) {
  struct Case {
    const char* name;
    KVL::DisconnectErrorCode code;
    float wait;  // 0: none
  };
  using C = KVL::DisconnectErrorCode;
  // The three error codes retry after the quick 0.1 s, a kick waits for the configured 4 s, and a
  // normal close sets no wait at all.
  const Case cases[] = {
      {"heartbeat", C::HeartbeatError, 0.1f},  {"unknown", C::UnknownError, 0.1f},
      {"ping check", C::PingCheckError, 0.1f}, {"normal close", C::Normal, 0.0f},
      {"a kick", C::KickUser, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case keeps the row of failures at its start; a carried-over failure
    // would double the next quick wait to 0.2 s.
    engine::testing::Harness h;
    SocialScene s(h);
    ASSERT_TRUE(s.Start());
    s.KeepRequests();
    SocialScene::Login();
    ChattingManagerComponent* chat = s.chat();
    chat->SetupFromLoginPost(LoginPost(4));
    ASSERT_EQ(s.Sent("C2G_ChatConnectionInfo").size(), 1u);
    ContentServer& server = *NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
    chat->OnConnected(server, true);
    chat->OnDisconnected(server, static_cast<int32_t>(c.code));
    EXPECT_FLOAT_EQ(chat->ReconnectWait(), c.wait);
    if (c.wait == 0.0f) {
      // Ten seconds is longer than both possible waits, so a hidden retry would show up as a
      // second request.
      h.Seconds(10.0f);
      EXPECT_EQ(s.Sent("C2G_ChatConnectionInfo").size(), 1u);
      continue;
    }
    // Brackets the moment of the retry: for a kick, nothing yet at 3.95 s and the second request
    // by 4.05 s.
    h.Seconds(c.wait - 0.05f);
    EXPECT_EQ(s.Sent("C2G_ChatConnectionInfo").size(), 1u);
    h.Seconds(0.1f);
    ASSERT_EQ(s.Sent("C2G_ChatConnectionInfo").size(), 2u);
    EXPECT_EQ(s.Sent("C2G_ChatConnectionInfo").back()->As<C2G_ChatConnectionInfo>().channel,
              SaveData::Instance().LastConnectedChannel());
  }
}

// A chat server that closes every connection as soon as it is made.
TEST(ChattingReconnectTest, AServerThatClosesEveryConnectionIsAskedLessAndLessOften) {
  engine::testing::Harness h;
  SocialScene s(h);
  ASSERT_TRUE(s.Start());
  s.KeepRequests();
  SocialScene::Login();
  ChattingManagerComponent* chat = s.chat();
  chat->SetupFromLoginPost(LoginPost(4));
  ContentServer& server = *NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
  const auto unknown = static_cast<int32_t>(KVL::DisconnectErrorCode::UnknownError);
  std::vector<float> waits;
  size_t asked = 0;
  // Waits of 0.1, 0.2, 0.4 and so on put the ninth request at about 25.5 s and the tenth past 51
  // s, so about nine fit into 45 s.
  const int frames = static_cast<int>(45.0f / h.dt());
  for (int i = 0; i < frames; ++i) {
    const size_t now = s.Sent("C2G_ChatConnectionInfo").size();
    if (now > asked) {
      asked = now;
      // Each request is met by a connection that drops at once. Being connected does not end the
      // row of failures; only a channel held long enough does.
      chat->OnConnected(server, true);
      chat->OnDisconnected(server, unknown);
      waits.push_back(chat->ReconnectWait());
    }
    h.Frames(1);
  }
  // 0.1 s doubled per failure: a handful of asks in 45 s, not hundreds.
  EXPECT_LE(asked, 10u);
  ASSERT_GE(waits.size(), 6u);
  EXPECT_FLOAT_EQ(waits[0], 0.1f);
  for (size_t i = 1; i < waits.size(); ++i) EXPECT_GT(waits[i], waits[i - 1]) << "failure " << i;

  // The wait stops growing at the cap.
  for (int i = 0; i < 10; ++i) chat->OnDisconnected(server, unknown);
  // Further doubling from 25.6 s would pass 30 s at once, so the wait stays exactly at the cap.
  EXPECT_FLOAT_EQ(chat->ReconnectWait(), ChattingManagerComponent::kReconnectWaitCap);
}

TEST(ChattingReconnectTest, AChannelHeldLongEnoughStartsTheWaitsAgain) {
  const auto unknown = static_cast<int32_t>(KVL::DisconnectErrorCode::UnknownError);
  struct Case {
    const char* name;
    float held;
    bool quick;  // the next failure retries at the first wait again
  };
  const Case cases[] = {
      {"held for the cap", ChattingManagerComponent::kReconnectWaitCap + 1.0f, true},
      {"dropped soon after the enter", 5.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    SocialScene s(h);
    ASSERT_TRUE(s.Start());
    s.KeepRequests();
    SocialScene::Login();
    ChattingManagerComponent* chat = s.chat();
    chat->SetupFromLoginPost(LoginPost(4));
    ContentServer& server = *NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
    // Five failures give 0.1, 0.2, 0.4, 0.8 and 1.6 s. The wait must have grown clearly past 0.1
    // s, or the two cases below could not be told apart.
    for (int i = 0; i < 5; ++i) chat->OnDisconnected(server, unknown);
    const float grown = chat->ReconnectWait();
    ASSERT_GT(grown, 1.0f);
    // The next try starts; its connection is made and the channel entered.
    h.Seconds(grown + 0.1f);
    ASSERT_TRUE(chat->IsConnecting());
    chat->OnConnected(server, true);
    ASSERT_TRUE(chat->IsConnected());
    CS2C_ChatEnterAck entered;
    entered.is_success = true;
    entered.channel = 3;
    // The time a channel is held counts from this answer, not from the connection. After 31 s the
    // next failure waits 0.1 s again; after 5 s it is the sixth in the row and waits 3.2 s.
    chat->ChatEnterAck(entered);
    h.Seconds(c.held);
    chat->OnDisconnected(server, unknown);
    if (c.quick) {
      EXPECT_FLOAT_EQ(chat->ReconnectWait(), 0.1f);
    } else {
      EXPECT_GT(chat->ReconnectWait(), grown);
    }
  }
}

}  // namespace
