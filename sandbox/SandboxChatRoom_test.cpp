/*
 * Runs a room without sockets: the fixture enters four members with different guilds, channels and
 * filters, and the tests compare the ids that receive a line with an expected list. Receivers
 * sends a line through the room and returns those ids in delivery order. Changes made by a test
 * stay in the room until it ends, so later expectations build on earlier requests.
 */
#include "sandbox/SandboxChatRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/messages/ContentMessages.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;

// Throws for an unknown name, so a misspelt message class fails the test at once.
const MessageInfo& Info(const char* name) {
  for (const MessageInfo& info : MessageCatalogue::Messages(MessageDirection::C2CS)) {
    if (info.name == name) return info;
  }
  throw std::runtime_error(name);
}

// Four members: Aster (1, GM) and Bob (2) on channel 1 in guild 7, Cyd (3) on channel 2 in guild
// 7, Dee (4) on channel 1 who wants no guild lines.
class SandboxChatRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config_.gmAccounts = {501};
    config_.refusedChannels = {13};
    room_ = std::make_unique<SandboxChatRoom>(config_);
    Enter(1, 501, "Aster", 1, 7, 0xFFFF);
    Enter(2, 502, "Bob", 1, 7, 0xFFFF);
    Enter(3, 503, "Cyd", 2, 7, 0xFFFF);
    // All bits but the guild one, and guild 0, so Dee is left out of guild lines on two grounds.
    Enter(4, 504, "Dee", 1, 0, 0xFFFF & ~static_cast<int32_t>(T::Guild));
  }
  // Joins and enters in one go; joining resets the member, so this is not the way to change a
  // channel in mid-test. The answer to the enter is discarded.
  void Enter(int id, int64_t account, const char* nickname, int channel, int64_t guild,
             int32_t filter) {
    room_->Join(id, account);
    C2CS_ChatEnter enter;
    enter.nickname = nickname;
    enter.channel = channel;
    enter.guild_idx = guild;
    enter.filter = static_cast<T>(filter);
    Handle(id, "C2CS_ChatEnter", &enter);
  }
  std::vector<SandboxChatRoom::Delivery> Handle(int id, const char* name, const void* packet) {
    std::vector<SandboxChatRoom::Delivery> out;
    std::vector<std::string> log;
    EXPECT_TRUE(room_->Handle(id, Info(name), packet, out, log));
    return out;
  }
  // Who receives a line of the type from the member, with the sender it carries.
  std::vector<int> Receivers(int from, T type, const char* receiver = "",
                             int64_t invite_guild = -1) {
    C2CS_ChatMessageSend send;
    send.chat_message.message_type = type;
    send.chat_message.sender = "forged";
    send.chat_message.receiver = receiver;
    send.chat_message.message_txt = "hi";
    // The default of -1 sends no invite data, 0 makes a public invite, and a positive number one
    // for that guild.
    if (invite_guild >= 0) {
      CS_ChattingRaidInvite invite;
      invite.guild_idx = invite_guild;
      send.chat_message.raid_invite_data = invite;
    }
    std::vector<int> to;
    // Members are visited in the order of their ids and a whisper's echo comes last, so Bob's
    // whisper to Cyd gives {3, 2}.
    for (const SandboxChatRoom::Delivery& d : Handle(from, "C2CS_ChatMessageSend", &send)) {
      EXPECT_EQ(d.message.info->name, "CS2C_ChatMessageReceive");
      // Searches the whole message, so the forged name is caught in whatever field it turns up.
      EXPECT_EQ(d.message.fields.dump().find("forged"), std::string::npos)
          << "the sender is the member's own name";
      to.push_back(d.member);
    }
    return to;
  }

  // Declared before the room, which refers to it, so that it is destroyed after it.
  Scenario::ChatRoom config_;
  std::unique_ptr<SandboxChatRoom> room_;
};

TEST_F(SandboxChatRoomTest, EachTypeReachesItsMembers) {
  struct Case {
    const char* name;
    int from;
    T type;
    const char* receiver;
    int64_t inviteGuild;
    std::vector<int> to;
  };
  const Case cases[] = {
      {"a channel line", 2, T::General, "", -1, {1, 4}},
      {"a guild line", 2, T::Guild, "", -1, {1, 3}},
      {"a guild line without a guild", 4, T::Guild, "", -1, {}},
      {"a shout", 3, T::Shouting, "", -1, {1, 2, 4}},
      {"a whisper, and its echo", 2, T::Whisper, "Cyd", -1, {3, 2}},
      {"a whisper to nobody echoes only", 2, T::Whisper, "Zed", -1, {2}},
      {"a public invite", 2, T::Invite, "", 0, {1, 3, 4}},
      {"a guild invite", 2, T::Invite, "", 7, {1, 3}},
      {"a GM line from a GM", 1, T::GMChat, "", -1, {2, 3, 4}},
      {"a GM line from a player", 2, T::GMChat, "", -1, {}},
      {"a notice from a player", 3, T::GMNotice, "", -1, {}},
      {"a battle line", 2, T::Battle, "", -1, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Receivers(c.from, c.type, c.receiver, c.inviteGuild), c.to) << c.name;
}

TEST_F(SandboxChatRoomTest, FilterGuildAndNameChangesApplyToLaterLines) {
  C2CS_ChatFilterChange filter;
  // Aster now takes whispers alone, which leaves Dee as the other listener on channel 1.
  filter.new_filter = T::Whisper;
  Handle(1, "C2CS_ChatFilterChange", &filter);
  EXPECT_EQ(Receivers(2, T::General), std::vector<int>{4});
  C2CS_ChatGuildChange guild;
  // Cyd has left guild 7 and Aster filters guild lines out, so nobody remains for Bob's guild
  // line.
  guild.changed_guild_idx = 9;
  Handle(3, "C2CS_ChatGuildChange", &guild);
  EXPECT_EQ(Receivers(2, T::Guild), std::vector<int>{});
  C2CS_ChatNickNameChanged renamed;
  renamed.new_nickname = "Cydney";
  Handle(3, "C2CS_ChatNickNameChanged", &renamed);
  EXPECT_EQ(Receivers(2, T::Whisper, "Cydney"), (std::vector<int>{3, 2}));
}

TEST_F(SandboxChatRoomTest, AnEnterChangesTheChannelAndAnswersWithTheNewerBroadcasts) {
  // A broadcast from the GM is numbered and kept.
  EXPECT_EQ(Receivers(1, T::SBroadcast), (std::vector<int>{2, 3, 4}));
  // This enter reports no position, and the broadcast just saved counts as newer.
  C2CS_ChatEnter enter;
  enter.nickname = "Bob";
  enter.channel = 2;
  enter.filter = static_cast<T>(0xFFFF);
  enter.guild_idx = 7;
  std::vector<SandboxChatRoom::Delivery> answer = Handle(2, "C2CS_ChatEnter", &enter);
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].message.fields["is_success"], true);
  EXPECT_EQ(answer[0].message.fields["broadcast_saved_list"].size(), 1u);
  EXPECT_EQ(Receivers(3, T::General), std::vector<int>{2}) << "now on channel 2";
  // (1, 1) is the index the first broadcast was given; an equal index is not newer, so the list
  // comes back empty.
  enter.broadcast_last_group_idx = 1;
  enter.broadcast_last_idx = 1;
  answer = Handle(2, "C2CS_ChatEnter", &enter);
  EXPECT_TRUE(answer[0].message.fields["broadcast_saved_list"].empty()) << "seen already";
  enter.channel = 13;
  answer = Handle(2, "C2CS_ChatEnter", &enter);
  EXPECT_EQ(answer[0].message.fields["is_success"], false);
}

}  // namespace
