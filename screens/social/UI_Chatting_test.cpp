/*
 * These tests check which typed lines the chat accepts, how an accepted line is stored, and which
 * connection a battle line takes. A login and a chat configuration with known limits are set up
 * first, and then SendChatMessage is called with a type, a target and a text. Its return value,
 * the stored lines and the toast together tell the outcome. The first fixture works with held
 * requests; the second uses live connections, so that messages really sent can be counted.
 */
#include "screens/social/UI_Chatting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/messages/ContentMessages.h"
#include "screens/social/SocialScene_test.h"

namespace {

using T = eCHATTING_MESSAGE_TYPE;
using social_testing::SocialScene;

// With the default level of 0 an entry sets no level limit of its own; a price is added by the
// caller where one is needed.
CS_ChattingMessageTypeInfo Entry(T type, int32_t min_level = 0) {
  CS_ChattingMessageTypeInfo entry;
  entry.filter_type = type;
  entry.input_min_level = min_level;
  entry.show_flag = static_cast<eChattingMessageTypeShowFlag>(3);
  return entry;
}

// The values are chosen against the account below. Invite needs level 50 and the account has 12,
// Shouting costs 5 gems and it has none. SBroadcast gets no entry in the list, which is what the
// first refused case relies on.
G2C_AccountLoginPostNotify LoginPost() {
  G2C_AccountLoginPostNotify post;
  CS_ChattingConfig& config = post.chatting_config;
  config.server_reconnect_time = 10;
  config.input_delay_time = 3;
  config.max_save_message = 50;
  config.broadcasting_type = T::SBroadcast;
  config.option_flags = static_cast<eCHATTING_OPTION_TYPE>(0xFFFF);
  CS_ChattingMessageTypeInfo paid = Entry(T::Shouting);
  CS_Point price;
  price.point_type = ePOINT_TYPE::Gem;
  price.point = 5;
  paid.input_price = price;
  config.filter_list = {
      Entry(T::General), Entry(T::Guild),    Entry(T::Battle),     Entry(T::Whisper),
      Entry(T::GMChat),  Entry(T::GMNotice), Entry(T::Invite, 50), paid};
  return post;
}

// An account of level 12 named Aster without gems or guild; "forbidden" is disallowed text.
void LoginWithRules() {
  G2C_AccountLoginAck login;
  login.player_idx = 100027;
  login.nick_name = "Aster";
  login.level = 12;
  login.app_config.input_disallow_regex_pattern = "forbidden";
  PlayerDataBaseManager::SetupFromLogin(login);
  shell_testing::SetLoggedIn(true);
}

// Requests are held before the login data goes in, so the sending rules are tested with no server
// reply interfering.
class ChattingSendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    s_.KeepRequests();
    LoginWithRules();
    s_.chat()->SetupFromLoginPost(LoginPost());
  }
  UI_Chatting& window() { return *s_.chat()->UIChatting(); }
  // The last stored line and its specific filter.
  const Chatting_Message_Data& Last() { return s_.chat()->GetAllMessage().back(); }

  engine::testing::Harness h_;
  SocialScene s_{h_};
};

// A refusal shows in one of three ways: a system line in the chat, a toast, or nothing but the
// false return. Each case names which one it expects, and the specific filter shows that guild and
// battle refusals are tied to their own channel.
TEST_F(ChattingSendTest, EachRuleRefusesWithItsReason) {
  struct Case {
    const char* name;
    T type;
    std::string target;
    std::string text;
    bool accepted;
    std::string line;        // the system line posted; empty: none
    T filter = T::None;      // its specific filter
    std::string toast = {};  // or the toast shown
  };
  const Case cases[] = {
      {"no entry for the type", T::SBroadcast, "", "hi", false, ""},
      {"an empty text", T::General, "", "", false, ""},
      {"a price not held", T::Shouting, "", "hi", false, "UI_Chatting_NotEnoughMoney"},
      {"below the level", T::Invite, "", "hi", false, "UI_Chatting_LimitedLevel"},
      {"a guild line without a guild", T::Guild, "", "hi", false, "UI_Chatting_NotJoindGuild",
       T::Guild},
      {"a battle line without a battle", T::Battle, "", "hi", false,
       "UI_Chatting_NotFoundedBattleUser", T::Battle},
      {"disallowed text", T::General, "", "say forbidden", false, "COMMON_InputDisallow"},
      {"no GM colour", T::GMChat, "", "hi", false, "", T::None, "UI_Chatting_ErrInputColor"},
      {"a GM colour of five", T::GMChat, "12345", "hi", false, "", T::None,
       "UI_Chatting_ErrColorLength"},
      {"a GM colour not hexadecimal", T::GMChat, "12345G", "hi", false, "", T::None,
       "UI_Chatting_ErrHexValue"},
      {"no whisper target", T::Whisper, "", "hi", false, "", T::None,
       "UI_Chatting_WhisperNickNameIsEmpty"},
      {"a whisper to oneself", T::Whisper, "Aster", "hi", false, "", T::None,
       "UI_Chatting_WhisperNickNameIsMine"},
      {"a one-letter target", T::Whisper, "B", "hi", false, "", T::None,
       "UI_Chatting_WhisperNickNameIsTooShort"},
      {"a general line", T::General, "", "hello", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.chat()->Clear();
    s_.ClearToast();
    // A name is planted before each case so that the whisper to oneself can be seen to clear it;
    // starting from an empty name, the check below would pass without any effect.
    s_.chat()->LastWhisperNickName = "Someone";
    EXPECT_EQ(window().SendChatMessage(c.type, c.target, c.text), c.accepted);
    if (!c.line.empty()) {
      ASSERT_FALSE(s_.chat()->GetAllMessage().empty());
      EXPECT_EQ(Last().Chatting.message_txt, c.line);
      EXPECT_EQ(Last().Chatting.specific_filter, c.filter);
    } else if (!c.accepted) {
      // A refusal that is silent or uses a toast must not leave a line behind, neither the typed
      // text nor a system line.
      EXPECT_TRUE(s_.chat()->GetAllMessage().empty());
    }
    if (!c.toast.empty()) {
      EXPECT_EQ(s_.Toast(), c.toast);
    }
    if (c.target == "Aster") {
      EXPECT_EQ(s_.chat()->LastWhisperNickName, "");
    }
    // Each accepted line waits out the delay before the next case.
    if (c.accepted) h_.Seconds(3.1f);
  }
}

// The configured delay is 3 seconds. "one" starts it, "two" follows at once and is refused with a
// system line, and after 3.1 seconds "three" passes again. The notice in between is sent inside
// the delay and still accepted.
TEST_F(ChattingSendTest, TheDelayHoldsBackPlayerLinesButNotSystemLikeOnes) {
  ASSERT_TRUE(window().SendChatMessage(T::General, "", "one"));
  EXPECT_FALSE(window().SendChatMessage(T::General, "", "two"));
  EXPECT_EQ(Last().Chatting.message_txt, "UI_Chatting_TooFastInput");
  // A typed "\n" breaks a notice's line; the notice waits for no delay.
  ASSERT_TRUE(window().SendChatMessage(T::GMNotice, "", "\nfirst\\nsecond\n"));
  std::vector<std::string> own;
  for (const Chatting_Message_Data& line : s_.chat()->GetAllMessage()) {
    if (line.Chatting.message_type == T::GMNotice) own.push_back(line.Chatting.message_txt);
  }
  // Comparing the whole list also proves that the notice was stored exactly once.
  EXPECT_EQ(own, std::vector<std::string>{"first\nsecond"});
  h_.Seconds(3.1f);
  EXPECT_TRUE(window().SendChatMessage(T::General, "", "three"));
}

// Player text is cleaned before it is stored: "it's" loses its apostrophe, and a tab and two
// quotes around b leave "ab". For a GM line the target is a colour and is put before the text with
// an "@", while for a whisper it becomes the receiver and the text stays free of it.
TEST_F(ChattingSendTest, AcceptedLinesAreBuiltAsTheTypeAsks) {
  struct Case {
    const char* name;
    T type;
    std::string target;
    std::string text;
    std::string sent;
    std::string receiver;
  };
  const Case cases[] = {
      {"a GM line carries its colour", T::GMChat, "00ff00", "hi", "00ff00@hi", ""},
      {"a whisper names its target", T::Whisper, "Bob", "it's", "its", "Bob"},
      {"a player line loses its escapes", T::General, "", "a\t\"b\"", "ab", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(window().SendChatMessage(c.type, c.target, c.text));
    const ChatLines& lines = s_.chat()->GetAllMessage();
    // Searched from the newest line backwards by type, because the sent line need not be the last
    // one stored. The chat is not cleared between cases, but each case uses a different type.
    const auto own = std::find_if(
        lines.rbegin(), lines.rend(),
        [&](const Chatting_Message_Data& d) { return d.Chatting.message_type == c.type; });
    ASSERT_NE(own, lines.rend());
    EXPECT_TRUE(own->IsMine);
    EXPECT_EQ(own->Chatting.sender, "Aster");
    EXPECT_EQ(own->Chatting.message_txt, c.sent);
    EXPECT_EQ(own->Chatting.receiver, c.receiver);
    // Slightly more than the 3 second delay, so that the next case is not refused for being too
    // fast.
    h_.Seconds(3.1f);
  }
  // The colour is remembered from the first case and has to survive the whisper and the general
  // line sent after it.
  EXPECT_EQ(s_.chat()->LastGMChattingColor, "00ff00");
}

// Battle lines go on the connection of the room or battle shown, and nowhere else.
class ChattingRoutingTest : public ::testing::Test {
 protected:
  static constexpr const char* kScenario =
      R"({"worlds": [], "game": {"requests": {"C2G_ChatConnectionInfo": {
    "answer": [{"message": "G2C_ChatConnectionInfoAck", "fields": {"channel": 1, "connectionKey": 0}}]}}}})";
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    ASSERT_TRUE(s_.Live(kScenario));
    LoginWithRules();
    s_.chat()->SetupFromLoginPost(LoginPost());
    ASSERT_EQ(s_.live->Received<C2G_ChatConnectionInfo>("game", 1).size(), 1u);
    // The first attempt to reach the chat server must be over before a test starts, so that a
    // later connection request can be told apart as a new one.
    ASSERT_TRUE(s_.RunUntil([&] { return !s_.chat()->IsConnecting(); }, "no chat server answered"));
    // The raid connection is up in both tests. Where a battle line goes is therefore decided by
    // the page shown, not by which connection happens to exist.
    ASSERT_TRUE(s_.live->ConnectRaid());
  }

  engine::testing::Harness h_;
  SocialScene s_{h_};
};

TEST_F(ChattingRoutingTest, ARaidRoomsLineGoesOnTheRaidConnection) {
  ASSERT_TRUE(s_.Load("PAGE_RaidRoom"));
  ASSERT_TRUE(s_.chat()->UIChatting()->SendChatMessage(T::Battle, "", "ready?"));
  const std::vector<C2CS_BattleChat> sent = s_.live->Received<C2CS_BattleChat>("raid", 1);
  EXPECT_EQ(sent[0].battle_mode, eBattleMode::Raid);
  EXPECT_EQ(sent[0].chat_message.message_txt, "ready?");
  EXPECT_EQ(s_.Lines().back(), "ready?");
}

// The send still counts as accepted: the line is stored, followed by a system line saying that it
// could not be sent. The second connection request, after the one from SetUp, is the reconnect,
// and it asks for channel 0 rather than the 1 the scenario had answered with.
TEST_F(ChattingRoutingTest, ABattleLineAtHomeStaysLocalAndStartsAReconnect) {
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.chat()->UIChatting()->SendChatMessage(T::Battle, "", "anyone?"));
  const std::vector<std::string> lines = s_.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "anyone?");
  EXPECT_EQ(lines.back(), "UI_Chatting_CannotSendMessage");
  const std::vector<C2G_ChatConnectionInfo> asked =
      s_.live->Received<C2G_ChatConnectionInfo>("game", 2);
  EXPECT_EQ(asked.back().channel, 0);
  s_.live->Settle();
  // Checked after settling, since the absence of a message proves little while traffic may still
  // be under way.
  EXPECT_TRUE(s_.live->Records("raid", "C2CS_BattleChat").empty());
}

}  // namespace
