/*
 * These tests drive the chat window through a scripted social scene. One group sets an area's
 * filter or calls the line builder directly and compares the result. The others open the window,
 * push a line, tap a link in its label and look at what follows: a tooltip, a changed input mode,
 * a toast, a popup or a request. Requests are kept rather than answered, so the join tests reply
 * to each step by hand. Because links are found by the text of their line, a test that pushes
 * similar lines repeatedly clears the chat first.
 */
#include "screens/social/UI_ChattingWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include <optional>
#include <string>
#include <vector>

#include "data/RaidInfoManager.h"
#include "net/messages/RaidMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerGuildData.h"
#include "screens/social/SocialScene_test.h"
#include "ui/POPUP_Progress.h"
#include "ui/ScreensPort.h"
#include "ui/Tooltip.h"
#include "ui/TooltipFriendProperty.h"
#include "ui/TooltipManager.h"

namespace {

using social_testing::SocialScene;
using social_testing::T;

CS_Chatting Line(T type, std::string sender, std::string text) {
  CS_Chatting line;
  line.message_type = type;
  line.sender = std::move(sender);
  line.message_txt = std::move(text);
  return line;
}

// The raid number matches the row LoadRaids writes, which is what lets the line get a title. The
// key 9001 and server 2 come back in the join tests as the values the enter request must carry. A
// guild of 0 makes the invite public.
CS_Chatting Invite(int64_t guild, int req_level = 10, eRAID_ROOM_OPTION_FLAG options = {}) {
  CS_Chatting line = Line(T::Invite, "Bob", "Bob's room");
  CS_ChattingRaidInvite invite;
  invite.raid_idn = 3;
  invite.raid_stage = 1;
  invite.raid_key = 9001;
  invite.content_server_id = 2;
  invite.req_level = req_level;
  invite.room_options = options;
  invite.guild_idx = guild;
  line.raid_invite_data = invite;
  return line;
}

Chatting_Message_Data Stored(CS_Chatting line, bool mine = false) {
  Chatting_Message_Data data;
  // Copied, not moved, because the next statement still reads the text from the same line.
  data.Chatting = line;
  data.OriginalMessage = line.message_txt;
  data.IsMine = mine;
  return data;
}

void LoadRaids(const char* content = "PrisonBoss") {
  // Dropping the old instance first lets a test load a second table after SetUp has loaded the
  // default one, without the earlier row for raid 3 remaining. The reader flag has to be set on
  // the new instance before the load, since the text passed in is XML.
  RaidInfoManager::ClearInstance();
  RaidInfoManager::Instance().UseXMLReader = true;
  RaidInfoManager::Instance().ImmediateLoad(std::string(R"(<DataList version="1" data_id="TBL_Raid">
    <Row IDN="3" ID="Prison" ContentType=")") +
                                            content +
                                            R"(" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>
  </DataList>)");
}

class ChattingWindowTest : public ::testing::Test {
 protected:
  // Requests are held back before the login and chat setup, so nothing sent from here on is
  // answered unless a test does it. The raid table comes last and may be replaced by a test, as
  // long as that happens before an invite is pushed.
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    s_.KeepRequests();
    SocialScene::Login();
    chat().SetupFromLoginPost(social_testing::ChatLoginPost());
    LoadRaids();
  }
  ChattingManagerComponent& chat() { return *s_.chat(); }
  UI_Chatting& window() { return *chat().UIChatting(); }
  void Open() {
    chat().Open(true, true, 0);
    // The window gets two frames after opening before a test looks for labels in it.
    h_.Frames(2);
  }

  // The harness must stay declared before the scene: the scene is built from it and, as members
  // are destroyed in reverse order, is also gone before it.
  engine::testing::Harness h_;
  SocialScene s_{h_};
};

// The player's guild is 7 throughout. Invite(7) shows even in a tab limited to the guild, while
// Invite(8) stays hidden even with the filter 0xFFFF. A public invite is not simply tied to one
// channel: it shows where general and guild both show and where neither does, but not where guild
// shows alone.
TEST_F(ChattingWindowTest, EachWindowShowsTheLinesItsFilterAndTheInvitesGuildAllow) {
  PlayerGuildData::Instance().SetCheckedGuildIdx(7);
  struct Case {
    const char* name;
    int filter;
    CS_Chatting line;
    bool shown;
  };
  CS_Chatting guildLine = Line(T::System, "", "left the guild");
  // The line is of system type, yet its specific filter ties it to the guild, so a tab without
  // guild must hide it although system lines as such are not excluded there.
  guildLine.specific_filter = T::Guild;
  const Case cases[] = {
      {"a general line in the general tab", 0xFFFF, Line(T::General, "Bob", "hi"), true},
      {"a general line in the battle tab", 0xFDE5, Line(T::General, "Bob", "hi"), false},
      {"a system line for the guild in a tab without guild", 0xFFEF, guildLine, false},
      {"a public invite where general and guild show", 0xFFFF, Invite(0), true},
      {"a public invite where neither shows", 0xFFE1 | 0x200, Invite(0), true},
      {"a public invite where only guild shows", 0xFFF1, Invite(0), false},
      {"the own guild's invite", 0xFFF1, Invite(7), true},
      {"another guild's invite", 0xFFFF, Invite(8), false},
  };
  UI_ChattingWindow& area = *window().m_ChattingWindow;
  for (const Case& c : cases) {
    // Both fields are set anew for each case, so no case depends on the one before it.
    area.mChattingMessageType = static_cast<T>(c.filter);
    area.mForceIgnoreMessageType = T::SBroadcast;
    EXPECT_EQ(area.Shows(c.line), c.shown) << c.name;
  }
}

// Each case lists fragments the markup must contain and fragments it must not. The separator tells
// the sides apart: another player's name is followed by a colon, the own name by "> ". The absent
// fragments matter as much as the present ones, because a link on an own line would offer the
// player a tooltip or an invite of his own.
TEST_F(ChattingWindowTest, ALineIsMarkedUpByItsType) {
  struct Case {
    const char* name;
    Chatting_Message_Data line;
    std::vector<std::string> has;
    std::vector<std::string> lacks;
  };
  // Stored as an own line below, so the linked name has to be the receiver Bob and not the sender
  // Aster.
  CS_Chatting whisper = Line(T::Whisper, "Aster", "psst");
  whisper.receiver = "Bob";
  const Case cases[] = {
      {"another player's name is a link",
       Stored(Line(T::General, "Bob", "hi")),
       {"[url=Filter@General][UI_Chatting_General][/url][url=Nickname@Bob]Bob[/url]: "
        "[pre]hi[/pre]"},
       {}},
      {"the own name is not",
       Stored(Line(T::General, "Aster", "hi"), true),
       {"[pre]Aster[/pre]> "},
       {"Nickname@"}},
      {"a guild line without sender is a system line",
       Stored(Line(T::Guild, "", "notice")),
       {"[pre][/pre]: notice"},
       {"Filter@"}},
      {"an own whisper names its receiver",
       Stored(whisper, true),
       {"[url=Nickname@Bob]Bob[/url]> [pre]psst[/pre]"},
       {}},
      {"a GM line takes the colour it carries",
       Stored(Line(T::GMChat, "GM", "FF0000@mind the gap")),
       {"[FF0000]", "mind the gap"},
       {"FF0000@", "Nickname@"}},
      {"another player's invite is a link to join", Stored(Invite(0)), {"[url=RaidInvite@0]"}, {}},
      {"the own invite is not", Stored(Invite(0), true), {}, {"RaidInvite@"}},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> text = UI_ChattingWindow::BuildLine(c.line);
    ASSERT_TRUE(text.has_value()) << c.name;
    for (const std::string& part : c.has)
      EXPECT_NE(text->find(part), std::string::npos) << c.name << ": " << *text;
    for (const std::string& part : c.lacks)
      EXPECT_EQ(text->find(part), std::string::npos) << c.name << ": " << *text;
  }
  CS_Chatting unknown = Invite(0);
  // The table holds just raid 3, so 99 finds no row and the builder returns no value instead of an
  // empty string.
  unknown.raid_invite_data->raid_idn = 99;
  EXPECT_FALSE(UI_ChattingWindow::BuildLine(Stored(unknown)).has_value())
      << "an invite to a raid the table lacks has no title and no line";
  // A player's text is one preformatted run: its markup and line breaks do not act.
  Open();
  chat().PushMessage(Line(T::General, "Bob", "a[/pre][url=card@5]b\nc"), false, false);
  UILabel* label = s_.ChatLine("card@5");
  ASSERT_NE(label, nullptr);
  // The player's closing tag and line break are gone, so the run still ends at the window's own
  // closing tag. The typed url tag survives as plain text inside it, which is why the tap on it
  // below must fail.
  EXPECT_NE(label->text().find("[pre]a[url=card@5]bc[/pre]"), std::string::npos) << label->text();
  EXPECT_FALSE(s_.TapLink(*label, "card@5"));
}

// The part of the link after the "@" is the name the tooltip is opened for. The tap only starts
// this, so two frames pass before the first tooltip layer is read.
TEST_F(ChattingWindowTest, ANicknameLinkOpensThePlayersTooltip) {
  Open();
  chat().PushMessage(Line(T::General, "Bob", "hello"), false, false);
  UILabel* label = s_.ChatLine("hello");
  ASSERT_NE(label, nullptr);
  ASSERT_TRUE(s_.TapLink(*label, "Nickname@Bob"));
  h_.Frames(2);
  Tooltip* first = TooltipManager::Instance()->FirstLayer();
  ASSERT_NE(first, nullptr);
  auto* shown = dynamic_cast<TooltipFriendProperty*>(first->CurrentProperty());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->NickName(), "Bob");
}

// Tapping the channel tag of a guild line has two effects, both checked: the window's current mode
// changes, and the choice is written to the save data.
TEST_F(ChattingWindowTest, AFilterLinkSwitchesTheInputMode) {
  Open();
  chat().PushMessage(Line(T::Guild, "Bob", "guild talk"), false, false);
  ASSERT_TRUE(s_.TapLink(*s_.ChatLine("guild talk"), "Filter@Guild"));
  EXPECT_EQ(window().CurrentInputMode(), T::Guild);
  EXPECT_EQ(SaveData::Instance().GetChattingInputType(0), T::Guild);
}

// Each case breaks one condition and leaves the rest at values that pass: the same invite with
// level 10 gets past the level check, with 30 it does not. A refusal must come before the
// confirmation popup and leave no input lock behind, otherwise the player could no longer touch
// anything.
TEST_F(ChattingWindowTest, AnInvitesTouchIsRefusedForItsReasonsWithTheInputUnlocked) {
  struct Case {
    const char* name;
    const char* page;
    int reqLevel;
    eRAID_ROOM_OPTION_FLAG options;
    float age;
    const char* toast;
  };
  const Case cases[] = {
      {"in a raid room", "PAGE_RaidRoom", 10, {}, 0, "UI_Chatting_InviteAlreadyRoom"},
      {"expired", "PAGE_Main", 10, {}, 61, "UI_Chatting_InviteExpired"},
      {"below the level", "PAGE_Main", 30, {}, 0, "UI_Chatting_InviteReqLevelFailed"},
      {"cards below the level", "PAGE_Main", 10, eRAID_ROOM_OPTION_FLAG::ReqCardLevel, 0,
       "UI_Chatting_InviteCardReqLevelFailed"},
      {"in a battle", "PAGE_Battle", 10, {}, 0, "UI_Chatting_InBattleWarning"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s_.Load(c.page));
    s_.ClearToast();
    // Every case looks for the same text, so an invite left from the previous case could be tapped
    // in place of the new one.
    chat().Clear();
    Open();
    chat().PushMessage(Invite(0, c.reqLevel, c.options), false, false);
    // An expired invite still shows until the window is filled again (which drops it).
    h_.Seconds(c.age);
    UILabel* label = s_.ChatLine("UI_Chatting_RaidInvite");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(s_.TapLink(*label, "RaidInvite@0"));
    h_.Frames(2);
    EXPECT_EQ(s_.Toast(), c.toast);
    // No popup means the invite was turned down before the player was asked to confirm.
    EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
    EXPECT_FALSE(SocialScene::InputLocked());
  }
}

TEST_F(ChattingWindowTest, AServerTextsCardLinkOpensTheCardOutsideABattleOnly) {
  // Stands in for the game's screens and notes the card numbers it is asked to open, so an empty
  // list proves that the battle case opened nothing.
  struct Recorder : ScreensPort {
    void OpenCardBookDetail(int card, bool) override { opened.push_back(card); }
    std::vector<int> opened;
  };
  struct Case {
    const char* page;
    std::vector<int> opened;
    const char* toast;
  };
  const Case cases[] = {{"PAGE_Main", {5}, ""}, {"PAGE_Battle", {}, "UI_Chatting_InBattleWarning"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(s_.Load(c.page));
    s_.ClearToast();
    chat().Clear();
    Open();
    ASSERT_FALSE(ScreensPort::IsInstalled()) << "the chat scene runs without the screens";
    ScreensPort::Install(std::make_unique<Recorder>());
    // Its destructor removes the recorder at the end of each pass, even when an assertion returns
    // early. The next pass relies on this, as it begins by asserting that no port is installed.
    struct Uninstall {
      ~Uninstall() { ScreensPort::Reset(); }
    } uninstall;
    chat().PushMessage(Line(T::SBroadcast, "GM", "Win a [url=card@5]Fire Drake[/url] today"), false,
                       false);
    // Server broadcasts go to the broadcast area.
    UILabel* label = s_.ChatLine("card@5", true);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(s_.TapLink(*label, "card@5"));
    h_.Frames(2);
    // The cast holds because this pass installed a Recorder, and it must be read before the guard
    // above destroys it.
    EXPECT_EQ(static_cast<Recorder&>(ScreensPort::Get()).opened, c.opened);
    EXPECT_EQ(s_.Toast(), c.toast);
  }
}

class InviteJoinTest : public ChattingWindowTest {
 protected:
  // Taps a public invite on the main page, accepts the confirmation and then waits until the
  // progress popup is the current one. A join that fails straight away may never show a lasting
  // progress, so such a test passes false and returns right after the answer.
  void TapInvite(bool progressStays = true) {
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    Open();
    chat().PushMessage(Invite(0), false, false);
    ASSERT_TRUE(s_.TapLink(*s_.ChatLine("UI_Chatting_RaidInvite"), "RaidInvite@0"));
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    EXPECT_NE(s_.shell.MessageText().find("UI_Chatting_InviteRaidClickedAlarm"), std::string::npos);
    s_.shell.Answer(2, 1);
    if (!progressStays) return;
    ASSERT_TRUE(h_.RunUntil(
        [&] {
          return s_.shell.objects.popups->CurrentPopup() != nullptr &&
                 s_.shell.objects.popups->CurrentPopup()->PopupName() == "POPUP_Progress";
        },
        60, "the join's progress"));
    h_.Frames(5);
  }
};

// The two requests are strictly ordered: the room is asked for only once the raid info has been
// answered. With both replies under the test's control, each step can be checked before the next
// one is released.
TEST_F(InviteJoinTest, AnAcceptedInviteAsksForTheRaidThenTheRoom) {
  TapInvite();
  ASSERT_EQ(s_.Sent("C2G_RaidInfoGet").size(), 1u);
  s_.Answer("C2G_RaidInfoGet", G2C_RaidInfoGetAck{});
  ASSERT_EQ(s_.Sent("C2G_RaidRoomEnter").size(), 1u);
  const auto& enter = s_.Sent("C2G_RaidRoomEnter")[0]->As<C2G_RaidRoomEnter>();
  EXPECT_EQ(enter.raid_key, 9001);
  EXPECT_EQ(enter.content_server_id, 2);
  EXPECT_EQ(enter.enter_type, eRAID_ROOM_ENTER_TYPE::Select);
  // A room that is full fails the join.
  G2C_RaidRoomEnterAck full;
  // The reply itself arrives normally; it is the room state inside it that must end the join,
  // close the progress and release the input.
  full.room_state = eRAID_ROOM_STATE_TYPE::Full;
  s_.Answer("C2G_RaidRoomEnter", full);
  h_.Frames(30);
  EXPECT_EQ(s_.Toast(), "UI_Chatting_InviteRaidRoomEnterFailedAlarm");
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
  EXPECT_FALSE(SocialScene::InputLocked());
}

TEST_F(InviteJoinTest, ARoomThatCannotBeJoinedClosesTheProgressAtOnceAndNamesTheCode) {
  TapInvite();
  s_.Answer("C2G_RaidInfoGet", G2C_RaidInfoGetAck{});
  G2C_RaidRoomEnterAck open;
  // An optional connection has to be filled for the reply to count as an open room. This takes the
  // join past the server's answer, so the refusal comes from the client and its code, -201, is
  // appended to the toast.
  CS_RaidRoomConnectionData& room = open.raid_room_connection.emplace();
  room.raid_key = 9001;
  // No card to bring: the raid model refuses the room before connecting.
  s_.Answer("C2G_RaidRoomEnter", open);
  h_.Frames(3);
  EXPECT_EQ(s_.Toast(), "UI_Chatting_InviteRaidRoomEnterFailedAlarm(-201)");
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
  EXPECT_FALSE(SocialScene::InputLocked());
}

TEST_F(InviteJoinTest, ACrackBossInviteEndsWithTheFailureAndTheInputUnlocked) {
  // Replaces the table from SetUp so that raid 3 has the other content type. It must happen before
  // the tap, as the join is expected to fail without sending even the raid info request.
  LoadRaids("GuildCrackBoss");
  TapInvite(false);
  h_.Frames(30);
  EXPECT_TRUE(s_.Sent("C2G_RaidInfoGet").empty());
  EXPECT_EQ(s_.Toast(), "UI_Chatting_InviteRaidRoomEnterFailedAlarm");
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr);
  EXPECT_FALSE(SocialScene::InputLocked());
}

}  // namespace
