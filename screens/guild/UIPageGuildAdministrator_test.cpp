// The administration tab: which controls each authority row enables, who gets a ban button, the
// daily ban limit and its roll-over, and the join type change.
#include "screens/guild/UIPageGuildAdministrator.h"

#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/UIPageGuildListContent.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;
using guild_testing::Member;
using A = eGuildAuthority;
using T = eGuildUserType;

// Midday keeps the minute or so that a test runs from crossing midnight by itself. The same
// instant serves as the guild's ban time, so its stored count belongs to the current day.
const KVL::DateTime kNoon(2026, 4, 1, 12, 0, 0);

// Builds one row of the authority table: what a member type may do. Open takes a list of these,
// and a test lists just the types it cares about.
CS_GuildAuthorityData Row(T types, A authority) {
  CS_GuildAuthorityData row;
  row.user_type = types;
  row.authority_list = authority;
  return row;
}

// Starts the scene with known texts and a fixed clock, then lets each test open the real page
// through Open and read its widgets. Messages the page sends are recorded, and a test answers them
// by name with Reply.
class GuildAdminTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page's memory is static and outlives a test, so it is reset first. Open then asks for no
    // tab in particular, and the remembered Admin tab is the one that comes up.
    PAGE_Guild::PageGuildMemory() = {};
    PAGE_Guild::PageGuildMemory().LastTabType = eGuildUITab::Admin;
    ASSERT_TRUE(s_.Start());
    TolvTime::set_SERVER_TIME(kNoon);
    // Short texts with placeholders let the tests check the arguments as well as the key. A label
    // whose text is not added is expected to show its key, as PAGE_Guild_GuildDestroy does below.
    guild_testing::AddTexts({{"PAGE_Guild_TodayBanCount", "bans {0}/{1}"},
                             {"GUILD_ERROR_TodayBanCountMax", "no more bans"},
                             {"PAGE_Guild_ChangeJoinType", "now {0}"},
                             {"PAGE_Guild_FreeJoin", "open"}});
  }
  // The guild has the player plus one member of each type, so every rule that depends on type has
  // a row to show it. A test that needs another member list joins by hand.
  void Open(T my_type, std::vector<CS_GuildAuthorityData> table,
            CS_GuildData guild = guild_testing::Guild(),
            CS_GuildConfig config = guild_testing::Config()) {
    GuildScene::JoinWith(guild,
                         {Member(kMe, "Aster", my_type), Member(2, "Bramble", T::Master),
                          Member(3, "Cinder", T::SubMaster), Member(4, "Dune", T::Normal),
                          Member(5, "Ember", T::Manager)},
                         std::move(table), config);
    ASSERT_TRUE(s_.Load("PAGE_Guild", {eGuildResult::Success, T::None, eGuildUITab::None}));
    // Gives the page a few frames to build its rows before a test reads them.
    h_.Frames(3);
  }
  UIPageGuildAdministrator& admin() {
    return *h_.Find<UIPageGuildAdministrator>("**/PAGE_Guild/Bodies/Admin");
  }
  // Finds a row by the name it shows, since the order of the list is up to the page. Rows whose
  // index lies past the last member are passed over, because their label belongs to nobody. An
  // unknown name gives null, which BanShown does not expect, so pass it a name from Open.
  UIPageGuildListContent* MemberRow(const char* name) {
    for (DP2ListItemBase* row : admin().m_GuildMemberListScrollView->GetList()) {
      auto* content = row->ItemComponent<UIPageGuildListContent>();
      if (row->Index() < static_cast<int>(admin().Members().size()) &&
          content->m_GuildMemberName->text() == name)
        return content;
    }
    return nullptr;
  }
  // The button is hidden by its alpha and stays in the tree, so looking for the object would find
  // it in either case.
  bool BanShown(const char* name) {
    return MemberRow(name)->m_BanButton->GetComponent<UIWidget>()->alpha() > 0.0f;
  }

  // The harness must stay declared before the scene: members are built in this order, and the
  // scene is constructed from the harness.
  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(GuildAdminTest, EachAuthorityRowEnablesItsControlsAndTheMemberTypeListFitsItsEntries) {
  // The flags tell whether a control is enabled, hence the negated IsDisabled checks. The heights
  // and lines go together: three lines at 281 and two at 222, so one entry more adds 59. The
  // master's 65535 has the low sixteen bits set and is expected to include JoinAccept.
  struct Case {
    const char* name;
    T me;
    A authority;
    bool emblem, join_type, user_type, join_requests;
    float list_height;  // 0: no member-type list
    int lines;
    const char* destroy;
  } cases[] = {
      {"master", T::Master, static_cast<A>(65535), true, true, true, true, 281, 3,
       "PAGE_Guild_GuildDestroy"},
      {"sub-master", T::SubMaster, A::ChangeUserType | A::Ban, false, false, true, false, 222, 2,
       "PAGE_Guild_Apply4Withdrawal"},
      // The join type follows its own authority, not the member-type step.
      {"join type only", T::Manager, A::JoinTypeChange, false, true, false, false, 0, 0,
       "PAGE_Guild_Apply4Withdrawal"},
      {"nothing", T::Normal, A::None, false, false, false, false, 0, 0,
       "PAGE_Guild_Apply4Withdrawal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.me, {Row(T::Normal, A::None), Row(c.me, c.authority)});
    // The tab asks for the waiting list when the player may accept requests, so there is a message
    // to answer for such rows alone. The answer is empty, which is why the button stays disabled
    // even for the master.
    if (HasAnyFlag(c.authority, A::JoinAccept)) {
      G2C_GuildJoinWaitListAck waits;
      s_.Reply("C2G_GuildJoinWaitList", waits);
    }
    EXPECT_EQ(!admin().m_GuildEmblemChangeDisable->IsDisabled(), c.emblem);
    EXPECT_EQ(!admin().m_GuildJoinTypeDisable->IsDisabled(), c.join_type);
    EXPECT_EQ(!admin().m_GuildGuildUserTypeChangeDisable->IsDisabled(), c.user_type);
    EXPECT_TRUE(admin().m_GuildJoinRequestDisable->IsDisabled()) << "no one waits";
    // An answered message stays in the record, so this still sees the request replied to above.
    EXPECT_EQ(s_.Sent("C2G_GuildJoinWaitList").empty(), !c.join_requests);
    if (c.list_height > 0) {
      EXPECT_EQ(admin().m_UserTypePopupBG->alpha(), 1.0f);
      EXPECT_EQ(admin().m_UserTypePopupBG->height(), c.list_height);
    } else {
      EXPECT_EQ(admin().m_UserTypePopupBG->alpha(), 0.0f);
    }
    // Lines count as shown by their alpha, and the number is compared just for the rows that show
    // a list.
    int lines = 0;
    for (const auto& line : admin().m_PopupLine) lines += line->alpha() > 0.0f ? 1 : 0;
    if (c.list_height > 0) {
      EXPECT_EQ(lines, c.lines);
    }
    EXPECT_EQ(admin().m_DestroyText->text(), c.destroy);
    // Leaving the page makes the next case open it afresh. The record is cleared afterwards, so
    // that nothing sent on the way out counts for the next case.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    s_.requests.clear();
  }
}

TEST_F(GuildAdminTest, BanButtonsSkipTheMasterThePlayerAndThePlayersOwnType) {
  Open(T::SubMaster, {Row(T::SubMaster, A::Ban)});
  EXPECT_FALSE(BanShown("Bramble")) << "the master";
  EXPECT_FALSE(BanShown("Aster")) << "the player";
  EXPECT_FALSE(BanShown("Cinder")) << "another sub-master";
  EXPECT_TRUE(BanShown("Dune"));
  EXPECT_TRUE(BanShown("Ember"));
}

TEST_F(GuildAdminTest, TheDailyBanLimitStopsABanLocallyAndTheCounterRollsOverWithTheDay) {
  CS_GuildData guild = guild_testing::Guild();
  // The stored time is today, so the two bans count against the limit of two and the label starts
  // at 2/2.
  guild.today_ban_time = kNoon;
  guild.today_ban_count = 2;
  CS_GuildConfig config = guild_testing::Config();
  config.ban_count_per_day = 2;
  Open(T::Master, {Row(T::Master, A::Ban)}, guild, config);
  EXPECT_EQ(admin().m_TodayBanCountText->text(), "bans 2/2");
  h_.Tap("**/PAGE_Guild/Bodies/Admin/Members/Member_3/Btn_Ban");
  h_.Frames(3);
  EXPECT_EQ(s_.Toast(), "no more bans");
  // The refusal comes from the local count, before anything goes to the server.
  EXPECT_TRUE(s_.Sent("C2G_GuildUserBan").empty());

  // A day later, within a minute of the open tab, the counter starts over and a ban is offered.
  TolvTime::set_SERVER_TIME(kNoon + KVL::TimeSpan::FromHours(24));
  h_.Seconds(61);
  EXPECT_EQ(admin().m_TodayBanCountText->text(), "bans 0/2");
  // The roll-over resets the shared guild data too, not just the label, so the limit check works
  // from the new count.
  EXPECT_EQ(PlayerGuildData::Instance().GuildData()->today_ban_count, 0);
  h_.Tap("**/PAGE_Guild/Bodies/Admin/Members/Member_3/Btn_Ban");
  // Below the limit the same tap leads to a popup in place of the toast; the test ends there and
  // sends no ban.
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  EXPECT_NE(h_.Find("**/POPUP_FriendManager"), nullptr);
}

TEST_F(GuildAdminTest, ChangingTheJoinTypeSendsItAndAnUnchangedOneSendsNothing) {
  CS_GuildData guild = guild_testing::Guild();
  guild.join_type = eGuildJoinType::AcceptJoin;
  Open(T::Master, {Row(T::Master, A::JoinTypeChange)}, guild);
  // Calls the callback directly, as the combo box would on a choice. The guild already has this
  // type, so no message may go out.
  admin().OnChangeOrderByJoinTypeCallback(static_cast<int>(eGuildJoinType::AcceptJoin), false);
  EXPECT_TRUE(s_.Sent("C2G_GuildJoinTypeChange").empty());
  admin().OnChangeOrderByJoinTypeCallback(0, false);
  ASSERT_EQ(s_.Sent("C2G_GuildJoinTypeChange").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildJoinTypeChange").back()->As<C2G_GuildJoinTypeChange>().join_type,
            eGuildJoinType::FreeJoin);
  G2C_GuildJoinTypeChangeAck ack;
  ack.join_type = eGuildJoinType::FreeJoin;
  ack.result = eGuildResult::Success;
  // The answer puts the localized name of the new type into the text, giving "now open", and the
  // input lock must be gone afterwards.
  s_.Reply("C2G_GuildJoinTypeChange", ack);
  EXPECT_EQ(s_.Toast(), "now open");
  EXPECT_FALSE(GuildScene::InputLocked());
}

// The help lists the absence rules, then the numbered rules the server turned on: a guild with
// members cannot be disbanded (item 6) and the daily ban limit (the next item).
TEST_F(GuildAdminTest, TheHelpNumbersTheRulesTheServerTurnedOn) {
  guild_testing::AddTexts(
      {{"PAGE_Guild_HelpTooltip3",
        "Masters absent for {0} days and vice masters absent for {1} days lose their rank."},
       {"PAGE_Guild_HelpTooltip3Add1", "{0}. A guild with members cannot be disbanded."},
       {"PAGE_Guild_HelpTooltip3Add2", "{0}. At most {1} bans a day."}});
  const std::string absence =
      "Masters absent for 7 days and vice masters absent for 14 days lose their rank.";
  // A number is not tied to its rule: the ban limit is item 7 after the disband rule and item 6
  // without it. A limit of 0 bans leaves its line out.
  struct Case {
    eGuildFlag flags;
    int bans;
    std::string text;
  } cases[] = {
      {eGuildFlag::CannotDestroyHasMemebr, 3,
       absence + "\n6. A guild with members cannot be disbanded.\n7. At most 3 bans a day."},
      {eGuildFlag::None, 3, absence + "\n6. At most 3 bans a day."},
      {eGuildFlag::CannotDestroyHasMemebr, 0,
       absence + "\n6. A guild with members cannot be disbanded."},
      {eGuildFlag::None, 0, absence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CS_GuildConfig config = guild_testing::Config();
    config.master_leave_day = 7;
    config.submaster_leave_day = 14;
    config.guild_flags = c.flags;
    config.ban_count_per_day = c.bans;
    // A normal member without any authority opens the tab, so the help button does not depend on
    // rights.
    Open(T::Normal, {Row(T::Normal, A::None)}, guild_testing::Guild(), config);
    h_.Tap("**/PAGE_Guild/Bodies/Admin/Btn_Help");
    h_.Frames(3);
    EXPECT_TRUE(shell_testing::Contains(s_.calls, "sound.UI_ToolTip"));
    EXPECT_EQ(s_.shell.HelpTooltip(), std::vector<std::string>{c.text});
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    // Without this the sound of one case would satisfy the check of the next.
    s_.calls.clear();
  }
}

// Disbanding without the check word: refused at once while the guild has other members; alone,
// the master is asked, the yes answer only counts after the configured wait, and the guild gone
// leads home.
TEST_F(GuildAdminTest, DisbandingIsRefusedWithMembersAndOtherwiseAsksWithAWaitingYes) {
  guild_testing::AddTexts({{"GUILD_ERROR_CannotDestroyHasMemeber", "the guild still has members"}});
  CS_GuildConfig config = guild_testing::Config();
  config.guild_flags = eGuildFlag::CannotDestroyHasMemebr;
  config.destroy_wait_seconds = 5;
  // Open joins five members, which is what makes the guild refuse.
  Open(T::Master, {Row(T::Master, A::Destroy)}, guild_testing::Guild(), config);
  h_.Tap("**/PAGE_Guild/Bodies/Admin/**/Btn_Destroy");
  h_.Frames(10);
  EXPECT_EQ(s_.Toast(), "the guild still has members");
  EXPECT_EQ(s_.shell.Message(), nullptr);
  ASSERT_TRUE(s_.Load("PAGE_Main"));

  // The guild data is a singleton that still holds the five members, so it is emptied before the
  // player joins a guild alone.
  PlayerGuildData::Instance().ClearGuildData();
  GuildScene::JoinWith(guild_testing::Guild(), {Member(kMe, "Aster", T::Master)},
                       {Row(T::Master, A::Destroy)}, config);
  ASSERT_TRUE(s_.Load("PAGE_Guild", {eGuildResult::Success, T::None, eGuildUITab::None}));
  h_.Frames(3);
  // Drops the refusal left from the first half.
  s_.ClearToast();
  h_.Tap("**/PAGE_Guild/Bodies/Admin/**/Btn_Destroy");
  ASSERT_TRUE(h_.RunUntil([&] { return s_.shell.Message() != nullptr; }, 30, "the question"));
  h_.Frames(30);
  EXPECT_EQ(s_.shell.MessageText(), "POPUP_GuildDestroy_ReallyDestroy");
  // The question has been open for about thirty frames, well short of the five seconds, so this
  // yes must be ignored. The same answer after the wait sends the message once.
  s_.shell.Answer(2, 1);
  EXPECT_TRUE(s_.Sent("C2G_GuildDestroy").empty()) << "yes waits its seconds";
  h_.Seconds(5);
  s_.shell.Answer(2, 1);
  ASSERT_EQ(s_.Sent("C2G_GuildDestroy").size(), 1u);
  G2C_GuildDestroyAck gone;
  gone.result = eGuildResult::Success;
  s_.Reply("C2G_GuildDestroy", gone);
  EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
}

}  // namespace
