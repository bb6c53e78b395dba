// The chat manager's store, block list and texts, without a connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/RaidInfoManager.h"
#include "player/PlayerRaidData.h"
#include "screens/social/ChattingManagerComponent.h"
#include "screens/social/SocialScene_test.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;
using social_testing::SocialScene;

// Only these three fields are set, so the line has no raid data or index until the helpers below
// attach them.
CS_Chatting Line(T type, std::string sender, std::string text) {
  CS_Chatting line;
  line.message_type = type;
  line.sender = std::move(sender);
  line.message_txt = std::move(text);
  return line;
}

// The room title travels as the message text and the raid as attached data. Tests that need
// another raid or stage change raid_invite_data afterwards, which is filled here for them.
CS_Chatting Invite(std::string title, int64_t guild = 0) {
  CS_Chatting line = Line(T::Invite, "Bob", std::move(title));
  CS_ChattingRaidInvite invite;
  invite.raid_idn = 3;
  invite.raid_stage = 1;
  invite.req_level = 20;
  invite.guild_idx = guild;
  line.raid_invite_data = invite;
  return line;
}

CS_Chatting Broadcast(int group, int index) {
  CS_Chatting line = Line(T::SBroadcast, "", "b");
  CS_ChattingIndex at;
  at.idx_group = group;
  at.message_idx = index;
  line.index_container = at;
  return line;
}

// h_ is declared before s_ because the scene is built from the harness: members are made in
// declaration order and destroyed in reverse.
class ChattingStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    SocialScene::Login();
    G2C_AccountLoginPostNotify post;
    post.chatting_config.max_save_message = 50;
    post.chatting_config.broadcasting_type = T::SBroadcast;
    post.chatting_config.invite_expire_sec = 60;
    post.chatting_config.block_user_max = 2;
    post.chatting_config.option_flags = static_cast<eCHATTING_OPTION_TYPE>(0xFFFF);
    post.chatting_config.filter_list.emplace_back();
    chat().SetupFromLoginPost(post);
  }
  ChattingManagerComponent& chat() { return *s_.chat(); }

  engine::testing::Harness h_;
  SocialScene s_{h_};
};

TEST_F(ChattingStoreTest, TheListKeepsTheNewestLinesAndAnInviteCountsOnlyToBeDropped) {
  chat().PushMessage(Invite("room"), false, false);
  for (int i = 0; i < 60; ++i)
    chat().PushMessage(Line(T::General, "Bob", std::to_string(i)), false, false);
  const std::vector<std::string> lines = s_.Lines();
  // The invitation, the oldest, went in place of one general line.
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines.front(), "8");
  EXPECT_EQ(lines.back(), "59");
}

TEST_F(ChattingStoreTest, TheNewestBroadcastPositionFollowsGroupThenIndex) {
  struct Step {
    int group, index;
    int expectGroup, expectIndex;
  };
  // The group is compared first: {3, 1} beats {2, 9} despite its lower index, and {2, 20} cannot
  // beat {3, 1}. Within group 3 the index decides. Each step builds on the one before, so their
  // order matters.
  const Step steps[] = {{2, 9, 2, 9}, {3, 1, 3, 1}, {3, 0, 3, 1}, {2, 20, 3, 1}, {3, 4, 3, 4}};
  for (const Step& step : steps) {
    chat().PushMessage(Broadcast(step.group, step.index), false, false);
    EXPECT_EQ(chat().BroadcastLastGroupIdx(), step.expectGroup);
    EXPECT_EQ(chat().BroadcastLastMessageIdx(), step.expectIndex);
  }
  // All five are stored, even the two that did not move the position, and none of them appears
  // among the ordinary lines.
  EXPECT_EQ(chat().GetBroadcastingMessage().size(), 5u);
  EXPECT_TRUE(s_.Lines().empty());
}

TEST_F(ChattingStoreTest, AnExpiredInviteLeavesTheStoreWhenItIsRead) {
  chat().PushMessage(Invite("room"), false, false);
  CS_Chatting broken = Line(T::Invite, "Bob", "no raid");
  chat().PushMessage(broken, false, false);  // an invitation must carry its raid
  EXPECT_EQ(s_.Lines(), std::vector<std::string>{"room"});
  // The clock stands at 59 seconds here and at 61 for the last read, on either side of the 60
  // second expiry. Nothing is pushed in between, so reading alone must leave the old invite out.
  h_.Seconds(59.0f);
  EXPECT_EQ(s_.Lines(), std::vector<std::string>{"room"});
  h_.Seconds(2.0f);
  EXPECT_TRUE(s_.Lines().empty());
}

// The block list carries over from step to step while the lines are cleared, so each row depends
// on the rows before it. The list follows the result code and not a local count: OverMax refuses
// Cyd although only one of the two places is taken.
TEST_F(ChattingStoreTest, TheBlockListFollowsTheAnswersAndHidesBlockedSenders) {
  struct Step {
    const char* name;
    eChatBlockUserResult result;
    eChatBlockUserCommand command;
    const char* nickname;
    std::vector<std::string> list;
    const char* line;  // the system line posted, empty: none
  };
  using R = eChatBlockUserResult;
  using C = eChatBlockUserCommand;
  // A system line appears only when the list changes, so blocking Bob twice is silent the second
  // time. NotFoundRemoveUser still removes Cyd and reports success, while UnknownError leaves Bob
  // in place.
  const Step steps[] = {
      {"blocked", R::BlockSuccess, C::Block, "Bob", {"Bob"}, "UI_Chatting_BlockAlarm_BlockSuccess"},
      {"blocked again", R::BlockSuccess, C::Block, "Bob", {"Bob"}, ""},
      {"refused", R::OverMax, C::Block, "Cyd", {"Bob"}, ""},
      {"another",
       R::BlockSuccess,
       C::Block,
       "Cyd",
       {"Bob", "Cyd"},
       "UI_Chatting_BlockAlarm_BlockSuccess"},
      {"unblocked though unknown",
       R::NotFoundRemoveUser,
       C::UnBlock,
       "Cyd",
       {"Bob"},
       "UI_Chatting_BlockAlarm_UnBlockSuccess"},
      {"an unblock that failed", R::UnknownError, C::UnBlock, "Bob", {"Bob"}, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    chat().Clear();
    chat().UpdateBlockUser(step.result, step.command, step.nickname, false);
    EXPECT_EQ(chat().BlockUserList(), step.list);
    EXPECT_EQ(s_.Lines(), *step.line == '\0' ? std::vector<std::string>{}
                                             : std::vector<std::string>{step.line});
  }
  chat().Clear();
  // Bob is still blocked at this point because the unblock in the last step failed.
  chat().PushMessage(Line(T::General, "Bob", "from Bob"), false, false);
  EXPECT_TRUE(s_.Lines().empty());
  // Without the block option the list still holds him, but his lines show.
  SaveData::Instance().set_LastChatOption(0);
  EXPECT_TRUE(chat().IsBlockedContain("Bob"));
  chat().PushMessage(Line(T::General, "Bob", "from Bob"), false, false);
  EXPECT_EQ(s_.Lines(), std::vector<std::string>{"from Bob"});
  // A list at the login post is taken without lines.
  chat().Clear();
  chat().SetupBlockUser({"Dee", "Eve"});
  EXPECT_EQ(chat().BlockUserList(), (std::vector<std::string>{"Dee", "Eve"}));
  EXPECT_TRUE(s_.Lines().empty());
}

TEST_F(ChattingStoreTest, OnlyAGMAccountGetsTheGMInputTypes) {
  for (const auto level : {ePlayerSecurityLevel::General, ePlayerSecurityLevel::MaintenanceLogin,
                           ePlayerSecurityLevel::GM}) {
    social_testing::Account account;
    account.security = level;
    // The login has to come before SetupFromLoginPost, since the setup offers the GM types
    // according to the account that is logged in.
    SocialScene::Login(account);
    G2C_AccountLoginPostNotify post;
    chat().SetupFromLoginPost(post);
    const bool gm = level == ePlayerSecurityLevel::GM;
    EXPECT_EQ(chat().GetMessageTypeInfo(T::GMChat) != nullptr, gm);
    EXPECT_EQ(chat().GetMessageTypeInfo(T::GMNotice) != nullptr, gm);
  }
}

TEST_F(ChattingStoreTest, TheGMColourSplitsAtItsFirstSeparator) {
  struct Case {
    const char* text;
    bool split;
    const char* color;
    const char* line;
  };
  const Case cases[] = {{"00ff00@hi@there", true, "00ff00", "hi@there"},
                        {"@hi", false, "", ""},
                        {"hi", false, "", ""}};
  for (const Case& c : cases) {
    // Both start as "x", so a failed split must be seen to empty them and not merely to leave them
    // alone.
    std::string color = "x", line = "x";
    EXPECT_EQ(ChattingManagerComponent::ChattingMessageColorParse(c.text, color, line), c.split)
        << c.text;
    EXPECT_EQ(color, c.color);
    EXPECT_EQ(line, c.line);
  }
}

TEST_F(ChattingStoreTest, AnInvitesTitleShowsTheRoomTitleAsTyped) {
  RaidInfoManager::ClearInstance();
  RaidInfoManager::Instance().UseXMLReader = true;
  RaidInfoManager::Instance().ImmediateLoad(R"(<DataList version="1" data_id="TBL_Raid">
    <Row IDN="3" ID="Prison" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="20"/>
    <Row IDN="3" ID="Prison" ContentType="PrisonBoss" StageGroup="1" Stage="2" Step="1" ReqLevel="30" ReqIconID="fire"/>
  </DataList>)");
  social_testing::AddTexts({{"POPUP_RaidPortal_Title_PrisonBoss", "Prison Boss"},
                            {"UI_Chatting_RaidInviteReqLevel", "Lv.{0}+"}});
  struct Case {
    const char* name;
    int stage;
    const char* typed;
    std::string title;
  };
  const std::string head = "Prison Boss/" + PlayerRaidData::GetBossName(3, 1) + "/";
  // The typed title goes inside a pre block, where tags show as text. A typed [/pre] is taken out,
  // or the url after it would fall outside the block and become a link.
  const Case cases[] = {
      {"a plain title", 1, "Come", head + "Lv.20+/[pre]Come[/pre]"},
      {"markup stays text", 1, "[ff0000][url=card@5]x[/url]",
       head + "Lv.20+/[pre][ff0000][url=card@5]x[/url][/pre]"},
      {"a typed pre end cannot close it", 1, "a[/pre][url=card@5]b",
       head + "Lv.20+/[pre]a[url=card@5]b[/pre]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CS_Chatting line = Invite(c.typed);
    line.raid_invite_data->raid_stage = c.stage;
    EXPECT_EQ(ChattingManagerComponent::GetInviteRaidTitle(line), c.title);
  }
  // The table row for stage 2 asks for level 30, yet the title says 20: the level comes from the
  // invite's req_level, the icon from the row.
  CS_Chatting iconed = Invite("Come");
  iconed.raid_invite_data->raid_stage = 2;
  EXPECT_EQ(ChattingManagerComponent::GetInviteRaidTitle(iconed),
            "Prison Boss/" + PlayerRaidData::GetBossName(3, 2) + "/" +
                PlayerRaidData::GetRaidReqIconText("fire") + "/Lv.20+/[pre]Come[/pre]");
  // No row has raid 99, so the whole title is empty, typed text included.
  CS_Chatting unknown = Invite("Come");
  unknown.raid_invite_data->raid_idn = 99;
  EXPECT_EQ(ChattingManagerComponent::GetInviteRaidTitle(unknown), "");
}

}  // namespace
