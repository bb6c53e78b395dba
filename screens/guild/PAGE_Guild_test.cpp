// The guild page: the member order, which tab opens and which tab buttons show, the header with
// its emblem, the report of a result on arrival, the page memory across a reload, and the lobby's
// notice and introduction edits with their authority, throttle and answers.
#include "screens/guild/PAGE_Guild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "engine/ui/UIPath.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/UIPageGuildListContent.h"
#include "screens/guild/UIPageGuildLobby.h"
#include "screens/guild/UI_GuildEmblem.h"
#include "screens/raid/UIGuildBattleAlarm.h"
#include "screens/social/UserManager.h"
#include "ui/IconAlarmManager.h"
#include "ui/TooltipManager.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;
using guild_testing::Member;
using Order = PAGE_Guild::eGUILD_USER_ORDER_BY;
using Type = eGuildUserType;

// The server clock of the page tests, and the day on which At places a login. Because both share
// the date, an hour given to At reads as a plain distance from noon: At(9) is three hours ago.
const KVL::DateTime kNoon(2026, 4, 1, 12, 0, 0);
KVL::DateTime At(int hour) {
  return KVL::DateTime(2026, 4, 1, hour, 0, 0);
}

// Reduces a sorted list to its nicknames, so an expected order can be written as plain strings and
// a mismatch prints readable names.
std::vector<std::string> Names(const std::vector<CS_Guild_User>& users) {
  std::vector<std::string> names;
  for (const CS_Guild_User& u : users) names.push_back(u.nickname);
  return names;
}

// SortGuildUsers is static and takes the members, the order, the direction and the player's id, so
// this test needs no scene and no loaded page.
TEST(GuildMemberOrderTest, RanksComeFirstThenTheChosenMeasureAndThePlayersOwnRowTops) {
  // The measures of the ranked members run against their ranks on purpose. The sub-master was on
  // earlier (5) and gave less (0) than the manager (6 and 1), so a descending sort by measure
  // alone would put the manager first, and the expected lists would fail.
  const std::vector<CS_Guild_User> members = {
      Member(1, "norm-late", Type::Normal, false, At(11), 50),
      Member(2, "norm-on", Type::Normal, true, At(8), 10),
      Member(3, "master", Type::Master, false, At(7), 5),
      Member(4, "manager", Type::Manager, false, At(6), 1),
      Member(5, "sub", Type::SubMaster, false, At(5), 0),
      Member(6, "norm-early", Type::Normal, false, At(9), 70),
  };
  // With me = 3 the player is the master, so the own-row rule and the master rule point at the
  // same row; me = 6 separates them. In the descending time order norm-on, last on at 8, precedes
  // norm-late at 11 through the online flag. The last case passes an order value the sort does not
  // handle, and the answer is an empty list, not the members unsorted.
  struct Case {
    Order order;
    bool descending;
    int64_t me;
    std::vector<std::string> expected;
  } cases[] = {
      // An online normal member comes before an offline one who logged in later.
      {Order::LastConnectTime,
       true,
       3,
       {"master", "sub", "manager", "norm-on", "norm-late", "norm-early"}},
      {Order::LastConnectTime,
       false,
       3,
       {"master", "sub", "manager", "norm-on", "norm-early", "norm-late"}},
      // The donation orders ignore the online flag.
      {Order::TotalDonationPoint,
       true,
       3,
       {"master", "sub", "manager", "norm-early", "norm-late", "norm-on"}},
      {Order::TotalDonationPoint,
       false,
       3,
       {"master", "sub", "manager", "norm-on", "norm-late", "norm-early"}},
      // A player who is not the master sees their own row first and the master second.
      {Order::LastConnectTime,
       true,
       6,
       {"norm-early", "master", "sub", "manager", "norm-on", "norm-late"}},
      {static_cast<Order>(7), true, 3, {}},
  };
  for (const Case& c : cases) {
    // The trace packs order and direction into one number: order 7 descending prints 71.
    SCOPED_TRACE(static_cast<int>(c.order) * 10 + c.descending);
    EXPECT_EQ(Names(PAGE_Guild::SortGuildUsers(members, c.order, c.descending, c.me)), c.expected);
  }
}

// Runs the page inside a started shell. A test calls Open with the guild's state, then reads the
// page through the lookups below and plays the server by replying to the requests the page has
// sent.
class GuildPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page memory is static and outlives the page, so a tab or order remembered in one test
    // would decide what the next one opens. It is emptied before the scene starts.
    PAGE_Guild::PageGuildMemory() = {};
    ASSERT_TRUE(s_.Start());
    // The "ago" texts and the delay between two edits are measured against this server time, so a
    // fixed value makes them repeatable, and a test moves time on by setting it again.
    TolvTime::set_SERVER_TIME(kNoon);
    guild_testing::AddTexts({{"PAGE_Guild_GuildMemberCount", "{0}/{1}"},
                             {"PAGE_Guild_GuildLevel", "Lv.{0}"},
                             {"PAGE_Guild_GuildPoint", "{0} GP"},
                             {"PAGE_Guild_InputLimit", "up to {0}"},
                             {"PAGE_Guild_TotalDonationPoint", "gave {0}"},
                             {"PAGE_Guild_Online", "on"},
                             {"COLORCODE_GuildColor_1", "FF0000"},
                             {"GUILD_ERROR_IsBan", "banned"},
                             {"GUILD_ERROR_Invalid", "invalid"},
                             {"GUILD_ERROR_IsNotMember", "not a member"},
                             {"GUILD_ERROR_NotAuthorize", "no right"}});
  }
  // The parameters reach the page in the order result, user type, tab; the defaults report nothing
  // and leave the tab to the memory. The default authority permits both text edits, so a test of a
  // player without rights must pass None. A failed assertion here leaves this helper alone, and
  // the calling test runs on.
  void Open(std::vector<CS_Guild_User> members,
            ValueArray params = {eGuildResult::Success, Type::None, eGuildUITab::None},
            eGuildAuthority normal = eGuildAuthority::NoticeChange |
                                     eGuildAuthority::IntroductionChange,
            CS_GuildConfig config = guild_testing::Config()) {
    // The guild has to be joined before the page loads, because the first showing draws from this
    // data and sends no request for it.
    GuildScene::Join(guild_testing::Guild(), std::move(members), normal, config);
    ASSERT_TRUE(s_.Load("PAGE_Guild", std::move(params)));
    h_.Frames(3);
  }
  // The page is looked up on each call, since a load replaces it and a kept reference would point
  // at the old one. It must be open when this is called, as the result is dereferenced at once.
  PAGE_Guild& page() { return *h_.Find<PAGE_Guild>("**/PAGE_Guild"); }
  UIPageGuildLobby& lobby() { return *h_.Find<UIPageGuildLobby>("**/PAGE_Guild/Bodies/Lobby"); }
  // The body behind the selected tab button, or null when no button is selected, so a comparison
  // with an expected body fails cleanly in that case.
  UITabButtonBodyBase* Shown() {
    UITabButton* tab = page().m_TabManager->CurrentSelectedButton();
    return tab != nullptr ? tab->m_Body.get() : nullptr;
  }
  std::string Label(std::string_view path) {
    return h_.Find<UILabel>(std::string("**/PAGE_Guild/") + std::string(path))->text();
  }
  // The shown member rows' names, top to bottom.
  std::vector<std::string> Rows() {
    // The scroll view's list can hold row objects whose index lies past the last member. They are
    // dropped here, as they stand for no member.
    std::vector<DP2ListItemBase*> placed;
    for (DP2ListItemBase* row : lobby().m_GuildMemberListScrollView->GetList()) {
      if (row->Index() < static_cast<int>(lobby().Members().size())) placed.push_back(row);
    }
    // The order of the scroll view's list is not taken as the order on screen, so the rows are
    // sorted by the index they currently show.
    std::sort(placed.begin(), placed.end(),
              [](DP2ListItemBase* a, DP2ListItemBase* b) { return a->Index() < b->Index(); });
    std::vector<std::string> names;
    for (DP2ListItemBase* row : placed)
      names.push_back(row->ItemComponent<UIPageGuildListContent>()->m_GuildMemberName->text());
    return names;
  }
  // The donation tab asks for the donation state when it is shown.
  void AnswerDonationInfo() {
    G2C_GuildDonationInfoGetAck ack;
    ack.result = eGuildResult::Success;
    s_.Reply("C2G_GuildDonationInfoGet", ack);
  }
  // Finds a row by the name it displays, and gives null when no member row shows it, so callers
  // assert before using the result. Rows are reused for other members, so look the row up again
  // after a change of order.
  UIPageGuildListContent* Row(std::string_view name) {
    for (DP2ListItemBase* row : lobby().m_GuildMemberListScrollView->GetList()) {
      auto* content = row->ItemComponent<UIPageGuildListContent>();
      // The index is checked along with the name because a row past the last member could still
      // carry the text of one it showed before.
      if (row->Index() < static_cast<int>(lobby().Members().size()) &&
          content->m_GuildMemberName->text() == name)
        return content;
    }
    return nullptr;
  }
  // The player is an ordinary member, so the own-row rule shows. Of the two others of that rank,
  // Cinder is online and gave 90, Dune is offline and gave 60. Both descending orders therefore
  // put Cinder first, and it takes the ascending donation order to swap them.
  std::vector<CS_Guild_User> Team() {
    return {Member(kMe, "Aster", Type::Normal, false, At(10), 30),
            Member(2, "Bramble", Type::Master, false, At(7), 5),
            Member(3, "Cinder", Type::Normal, true, At(6), 90),
            Member(4, "Dune", Type::Normal, false, At(11), 60)};
  }

  // The harness must stay declared above the scene: members are built in declaration order, and
  // the scene takes the harness in its constructor. They are destroyed in reverse, so the harness
  // also outlives it.
  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(GuildPageTest, AFirstVisitOpensTheLobbyWithTheHeaderEmblemAndTheMembersInOrder) {
  Open(Team());
  EXPECT_EQ(Shown(), &lobby());
  // With the memory emptied and no tab in the parameters, the page falls back to the lobby and
  // writes that choice into the memory.
  EXPECT_EQ(PAGE_Guild::PageGuildMemory().LastTabType, eGuildUITab::Lobby);
  EXPECT_EQ(Label("GuildInfo/Name"), "Dawnguard");
  EXPECT_EQ(Label("GuildInfo/Master"), "Bramble");
  EXPECT_EQ(Label("GuildInfo/Level"), "Lv.4");
  EXPECT_EQ(Label("GuildInfo/Point"), "1200 GP");
  UI_GuildEmblem* emblem = page().m_GuildInfo->Emblem();
  ASSERT_NE(emblem, nullptr);
  EXPECT_EQ(emblem->m_EmblemIMG->IconName(), "guild_emblem_03");
  // The tint comes from the text COLORCODE_GuildColor_1: FF0000 reads as full red, no green or
  // blue, and opaque.
  EXPECT_EQ(emblem->m_EmblemIMG->IconSprite()->color(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(Label("Bodies/Lobby/MemberCount"), "4/30");
  // Aster leads as the player's own row and Bramble follows as master. Cinder is online and so
  // precedes Dune, although Dune was last on at 11 and Cinder at 6.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Aster", "Bramble", "Cinder", "Dune"}));
  // The master's row wears the master icon; an online member shows it; others when they were on.
  ASSERT_NE(Row("Bramble"), nullptr);
  EXPECT_EQ(Row("Bramble")->m_GuildMasterIcon->spriteName(), "icon_guildMaster");
  EXPECT_EQ(Row("Bramble")->m_GuildMasterIcon->alpha(), 1.0f);
  EXPECT_EQ(Row("Dune")->m_GuildMasterIcon->alpha(), 0.0f);
  EXPECT_EQ(Row("Cinder")->m_LastConnect->text(), "on");
  EXPECT_NE(Row("Dune")->m_LastConnect->text(), "on");
  EXPECT_EQ(Row("Dune")->m_GuildMemberLevel->text(), "Lv.30");
  EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), 0u)
      << "the first showing uses the data the page was loaded with";
}

// The touch's own click reaches the row's component; a second path to it would open the actions
// twice.
TEST_F(GuildPageTest, OneTapOnAnotherMembersRowOpensThePlayerActionsOnce) {
  Open(Team());
  UIPageGuildListContent* cinder = Row("Cinder");
  ASSERT_NE(cinder, nullptr);
  // The shell makes the user manager on its first use, as the app's chat port does.
  engine::GameObject::Create("UserManager").AddComponent<UserManager>().Init();
  ASSERT_NE(UserManager::Instance(), nullptr);
  ASSERT_NE(TooltipManager::Current(), nullptr);
  // Sounds recorded while the page was loading are dropped, so the count below covers the tap
  // alone.
  s_.calls.clear();
  // The tap goes to the row's own path in the scene, so the click travels the way a touch does and
  // does not call the handler directly.
  h_.Tap(UIPath::PathOf(&cinder->gameObject()));
  h_.Frames(2);
  EXPECT_EQ(std::count(s_.calls.begin(), s_.calls.end(), "sound.UI_ToolTip"), 1);
}

TEST_F(GuildPageTest, TheTabParameterWinsOverTheMemoryAndNoneOpensTheRememberedTab) {
  // The remembered tab and the parameter differ in the first case, so the body that opens tells
  // which of them won. The last case has neither and ends on the lobby.
  struct Case {
    eGuildUITab remembered;
    ValueArray params;
    const char* body;
  } cases[] = {
      {eGuildUITab::Admin, {eGuildResult::Success, Type::None, eGuildUITab::Donation}, "Donation"},
      {eGuildUITab::Admin, {eGuildResult::Success, Type::None, eGuildUITab::None}, "Admin"},
      {eGuildUITab::Skill,
       {eGuildResult::Success, Type::None, 3},
       "Skill"},  // a wrong type reads as none
      {eGuildUITab::None, {}, "Lobby"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The memory is set before the load because the page chooses its tab while it opens.
    PAGE_Guild::PageGuildMemory().LastTabType = c.remembered;
    Open(Team(), c.params);
    EXPECT_EQ(Shown(), h_.Find<UITabButtonBodyBase>(std::string("**/PAGE_Guild/Bodies/") + c.body));
    // Going to the main page between cases makes the next Open build a new guild page.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(GuildPageTest, OnlyTheServersTabsShowLaidOutWithoutGapsAndAResultIsReportedOnArrival) {
  CS_GuildConfig config = guild_testing::Config();
  // The server's tabs are a bit mask, so two of them are joined with a bitwise or; the buttons of
  // the tabs left out must be inactive.
  config.guild_ui_tabs = eGuildUITab::Lobby | eGuildUITab::Admin;
  // Only two parameters are passed, so no tab is named. The user type refines the message: Invalid
  // together with Ban is reported as "banned", where Invalid alone reads "invalid".
  Open(Team(), {eGuildResult::Invalid, Type::Ban}, eGuildAuthority::None, config);
  std::vector<std::string> shown;
  for (const PAGE_Guild::UITabKeyPair& pair : page().m_TabList) {
    if (pair.tab_button->gameObject().activeSelf())
      shown.push_back(pair.tab_button->gameObject().name());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0_Lobby", "6_Admin"}));
  // The admin button has to stand one step of 170 from the lobby button. If the hidden buttons
  // between them kept their places, the distance would be larger.
  const float lobby_x = h_.Find("**/PAGE_Guild/Tabs/0_Lobby")->transform().localPosition().x;
  EXPECT_FLOAT_EQ(h_.Find("**/PAGE_Guild/Tabs/6_Admin")->transform().localPosition().x - lobby_x,
                  170.0f);
  EXPECT_EQ(s_.Toast(), "banned");
}

TEST_F(GuildPageTest,
       TheOrderAndDirectionChosenInTheLobbyHoldAcrossAReloadAndShowingItAgainFetchesTheGuild) {
  Open(Team());
  // The first tap opens the list of orders and the second picks from it; the frames between let
  // the list finish opening before its item is tapped.
  h_.Tap("**/PAGE_Guild/Bodies/Lobby/OrderBy/Top");
  h_.Frames(30);
  h_.Tap("**/PAGE_Guild/Bodies/Lobby/OrderBy/Item_1");
  h_.Frames(30);
  EXPECT_EQ(PAGE_Guild::PageGuildMemory().CurrentGuildUserOderBy, Order::TotalDonationPoint);
  // By donation, descending, Cinder's 90 still precedes Dune's 60, so the list equals the one by
  // time. The change of order is proved by the memory above and by the change of direction that
  // follows.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Aster", "Bramble", "Cinder", "Dune"}));
  h_.Tap("**/PAGE_Guild/Bodies/Lobby/Btn_Descending");
  h_.Frames(3);
  // Ascending puts Dune's 60 before Cinder's 90. Aster and Bramble keep their places, because the
  // direction acts within a rank.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Aster", "Bramble", "Dune", "Cinder"}));
  EXPECT_EQ(lobby().m_GuildUserDescending->activeIndex(), 0);
  // By donation the rows show what each gave.
  ASSERT_NE(Row("Cinder"), nullptr);
  EXPECT_EQ(Row("Cinder")->m_LastConnect->text(), "gave 90");

  // Another tab and back: the lobby asks for the guild again.
  h_.Tap("**/PAGE_Guild/Tabs/1_Donation");
  h_.Frames(3);
  AnswerDonationInfo();
  EXPECT_EQ(PAGE_Guild::PageGuildMemory().LastTabType, eGuildUITab::Donation);
  h_.Tap("**/PAGE_Guild/Tabs/0_Lobby");
  h_.Frames(3);
  ASSERT_EQ(s_.Sent("C2G_GuildInfoGet").size(), 1u);
  // Coming back to the tab is an ordinary refresh and does not force the fetch; the refetch after
  // a refused edit does.
  EXPECT_FALSE(s_.Sent("C2G_GuildInfoGet").back()->As<C2G_GuildInfoGet>().force_get);
  G2C_GuildInfoGetAck ack;
  ack.result = eGuildResult::Success;
  ack.guild_info = guild_testing::Guild();
  ack.user_list = Team();
  s_.Reply("C2G_GuildInfoGet", ack);
  EXPECT_FALSE(GuildScene::InputLocked());

  // Leaving for the main page discards the guild page, so the tab, order and direction found
  // afterwards can come from the static memory alone.
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  ASSERT_TRUE(s_.Load("PAGE_Guild", {eGuildResult::Success, Type::None, eGuildUITab::None}));
  h_.Frames(3);
  EXPECT_EQ(Shown(), &lobby());
  EXPECT_EQ(lobby().m_GuildUserComboBox->NowKey(), 1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Aster", "Bramble", "Dune", "Cinder"}));
}

// The first showing sends no request, so the test has to leave by another tab and return before
// there is a guild request to fail.
TEST_F(GuildPageTest, AFailedFetchOnShowingTheLobbyAgainReportsAndGoesHome) {
  Open(Team());
  h_.Tap("**/PAGE_Guild/Tabs/1_Donation");
  h_.Frames(3);
  AnswerDonationInfo();
  h_.Tap("**/PAGE_Guild/Tabs/0_Lobby");
  h_.Frames(3);
  G2C_GuildInfoGetAck ack;
  ack.result = eGuildResult::IsNotMember;
  s_.Answer("C2G_GuildInfoGet", ack);
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
  EXPECT_EQ(s_.Toast(), "not a member");
}

// The notice and the introduction are two instances of one component, so the helpers take the body
// to act on and differ in the message that answers it.
class GuildNoticeTest : public GuildPageTest {
 protected:
  UIPageGuildLobbyText& notice() {
    return *h_.Find<UIPageGuildLobbyText>("**/PAGE_Guild/Bodies/Lobby/Description/Notice");
  }
  UIPageGuildLobbyText& intro() {
    return *h_.Find<UIPageGuildLobbyText>("**/PAGE_Guild/Bodies/Lobby/Description/Introduce");
  }
  // Sets the text and submits it directly, without tapping the edit button first, so it exercises
  // the checks made at submission.
  void Submit(UIPageGuildLobbyText& body, std::string text) {
    body.m_Input->set_value(text);
    body.OnSubmit();
    h_.Frames(1);
  }
  // The branch is chosen at compile time by whether the answer has a notice field. This has to
  // stay a template: the branch not taken names a field the type lacks, and it is discarded
  // because it depends on Ack. The text may be left empty for a refused edit.
  template <class Ack>
  void AnswerNotice(eGuildResult result, std::string text = "") {
    Ack ack;
    ack.result = result;
    if constexpr (requires { ack.notice; }) {
      ack.notice = text;
      s_.Reply("C2G_GuildNoticeChange", ack);
    } else {
      ack.introduction = text;
      s_.Reply("C2G_GuildIntroductionChange", ack);
    }
  }
};

TEST_F(GuildNoticeTest,
       WithTheAuthorityTheNoticeIsSentAsOneCleanLineAndASecondEditWaitsForTheDelay) {
  Open(Team());
  EXPECT_FALSE(notice().m_EditButton->IsDisabled());
  // With the authority the empty field hints at the limit, and the same 40 caps what can be typed.
  EXPECT_EQ(notice().m_Input->defaultText(), "up to 40");
  EXPECT_EQ(notice().m_Input->characterLimit, 40);
  EXPECT_EQ(notice().m_Input->value(), "Raid at nine");
  h_.Tap("**/PAGE_Guild/Bodies/Lobby/Description/Notice/Btn_Edit");
  h_.Frames(1);
  EXPECT_TRUE(notice().m_Input->isSelected());

  Submit(notice(), "Raid at nine");  // unchanged: nothing
  EXPECT_TRUE(s_.Sent("C2G_GuildNoticeChange").empty());
  // Quotes, the backslash, the apostrophe, the tab and the line break are removed, not replaced by
  // spaces. That is why "at" and "ten", split by the line break, arrive joined as "atten".
  Submit(notice(), "Meet \"at\"\nten\\ o'clock\t!");
  ASSERT_EQ(s_.Sent("C2G_GuildNoticeChange").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildNoticeChange").back()->As<C2G_GuildNoticeChange>().notice,
            "Meet atten oclock!");
  EXPECT_TRUE(GuildScene::InputLocked());
  AnswerNotice<G2C_GuildNoticeChangeAck>(eGuildResult::Success, "Meet atten oclock!");
  EXPECT_FALSE(GuildScene::InputLocked());
  EXPECT_EQ(s_.Toast(), "PAGE_Guild_NewNotice");

  // Clearing the toast keeps the next check from passing on the message of the first edit.
  s_.ClearToast();
  // The clock has not moved since the accepted edit, so this one is turned away with a message and
  // the count of requests stays at one.
  Submit(notice(), "Again");
  EXPECT_EQ(s_.Sent("C2G_GuildNoticeChange").size(), 1u);
  EXPECT_EQ(s_.Toast(), "PAGE_Guild_ErrFastInput");
  // Eleven seconds later the same text goes through, which shows that the delay runs on server
  // time and that the refused attempt did not use the edit up.
  TolvTime::set_SERVER_TIME(kNoon + KVL::TimeSpan::FromSeconds(11));
  Submit(notice(), "Again");
  EXPECT_EQ(s_.Sent("C2G_GuildNoticeChange").size(), 2u);
}

TEST_F(GuildNoticeTest, WithoutTheAuthorityTheEditButtonIsGreyAndDoesNothing) {
  Open(Team(), {eGuildResult::Success, Type::None, eGuildUITab::None}, eGuildAuthority::None);
  EXPECT_TRUE(notice().m_EditButton->IsDisabled());
  EXPECT_EQ(notice().m_Input->defaultText(), "");
  // The handler is called directly, past the disabled button, to show that it checks the authority
  // itself.
  notice().OnEditClicked();
  EXPECT_FALSE(notice().m_Input->isSelected());
}

TEST_F(GuildNoticeTest, EachFailedAnswerIsReportedAndTheNoticeFetchesTheGuildLikeTheIntroduction) {
  // Invalid makes the page fetch the guild afresh for either text, NotAuthorize is reported and
  // nothing more, and IsNotMember sends the player home. No case both fetches and goes home.
  struct Case {
    bool introduction;
    eGuildResult result;
    const char* toast;
    bool fetched;
    bool home;
  } cases[] = {
      {false, eGuildResult::Invalid, "invalid", true, false},
      {true, eGuildResult::Invalid, "invalid", true, false},
      {false, eGuildResult::NotAuthorize, "no right", false, false},
      {false, eGuildResult::IsNotMember, "not a member", false, true},
  };
  for (const Case& c : cases) {
    // Doubling the result leaves the lowest bit for the introduction flag, so the two Invalid
    // cases get different traces.
    SCOPED_TRACE(static_cast<int>(c.result) * 2 + c.introduction);
    Open(Team());
    s_.requests.clear();
    s_.ClearToast();
    // The text must differ from the current one, since an unchanged text is not sent and there
    // would be no request to answer.
    Submit(c.introduction ? intro() : notice(), "changed");
    if (c.introduction) {
      AnswerNotice<G2C_GuildIntroductionChangeAck>(c.result);
    } else {
      AnswerNotice<G2C_GuildNoticeChangeAck>(c.result);
    }
    EXPECT_EQ(s_.Toast(), c.toast);
    const auto fetched = s_.Sent("C2G_GuildInfoGet");
    EXPECT_EQ(fetched.size(), c.fetched ? 1u : 0u);
    if (c.fetched) {
      // After a refused edit the fetch is forced, unlike the one made on returning to the tab.
      EXPECT_TRUE(fetched.back()->As<C2G_GuildInfoGet>().force_get);
    }
    if (c.home) {
      EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
    } else {
      // A case that stays on the page is taken home by hand, so the next one starts from the main
      // page too.
      ASSERT_TRUE(s_.Load("PAGE_Main"));
    }
  }
}

}  // namespace

namespace {

class GuildWithdrawalTest : public GuildPageTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because it starts the scene; the texts added here join its own,
    // and the withdrawal cases still use "not a member" from there.
    GuildPageTest::SetUp();
    guild_testing::AddTexts(
        {{"POPUP_GuildManagement_DescGuildWithdrawal_Bottom", "rejoin after {0} h"},
         {"PAGE_Guild_WithdrawalGuild", "left {0}"},
         {"GUILD_ERROR_IsGuildMaster", "the master stays"}});
  }
  // Taps leave, checks the confirmation and confirms it.
  void Leave() {
    h_.Tap("**/PAGE_Guild/Btn_Withdrawal");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    auto* popup = h_.Find<POPUP_GuildManagement>("**/POPUP_GuildManagement");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_Title->text(), "POPUP_GuildManagement_title_GuildWithdrawal");
    EXPECT_EQ(popup->m_GuildName->text(), "Dawnguard");
    EXPECT_EQ(popup->m_BottomDescription->text(), "rejoin after 24 h");
    EXPECT_EQ(popup->m_OkButtonName->text(), "POPUP_GuildManagement_Ok_GuildWithdrawal");
    s_.TapClosing("**/POPUP_GuildManagement/Frame/Btn_OK");
    h_.Frames(30);
  }
};

TEST_F(GuildWithdrawalTest, EachAnswerToLeavingLeadsWhereItShould) {
  // A player who has left, or turns out to be no member, ends on the main page. A master is
  // refused and stays. Exception shows no message, but the page stays and fetches the guild again.
  struct Case {
    eGuildResult result;
    const char* toast;
    const char* page;  // the page the player ends on
    bool fetched;
  } cases[] = {
      {eGuildResult::Success, "left Dawnguard", "PAGE_Main", false},
      {eGuildResult::IsGuildMaster, "the master stays", "PAGE_Guild", false},
      {eGuildResult::IsNotMember, "not a member", "PAGE_Main", false},
      {eGuildResult::Exception, "", "PAGE_Guild", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    CS_GuildConfig config = guild_testing::Config();
    config.rejoin_requesthour = 24;
    Open(Team(), {eGuildResult::Success, Type::None, eGuildUITab::None}, eGuildAuthority::None,
         config);
    // Requests and messages from opening the page are dropped, so the counts and the toast below
    // belong to the withdrawal.
    s_.requests.clear();
    s_.ClearToast();
    Leave();
    ASSERT_EQ(s_.Sent("C2G_GuildWithdraw").size(), 1u);
    G2C_GuildWithdrawAck ack;
    ack.result = c.result;
    s_.Reply("C2G_GuildWithdraw", ack);
    // A fresh fetch keeps the input locked until its answer.
    EXPECT_EQ(GuildScene::InputLocked(), c.fetched);
    EXPECT_EQ(s_.Toast(), c.toast);
    if (std::string_view(c.page) == "PAGE_Guild") {
      // Staying cannot be waited for as an arrival can, so some frames are run to give a wrong
      // page change time to happen.
      h_.Frames(10);
      EXPECT_NE(h_.Find<PAGE_Guild>("**/PAGE_Guild"), nullptr);
    } else {
      EXPECT_TRUE(s_.shell.RunUntilPage(c.page));
    }
    EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), c.fetched ? 1u : 0u);
    if (c.fetched) {
      G2C_GuildInfoGetAck fresh;
      fresh.result = eGuildResult::Success;
      fresh.guild_info = guild_testing::Guild();
      fresh.user_list = Team();
      s_.Reply("C2G_GuildInfoGet", fresh);
      EXPECT_FALSE(GuildScene::InputLocked());
    }
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(GuildWithdrawalTest, ClosingTheConfirmationSendsNothing) {
  Open(Team());
  h_.Tap("**/PAGE_Guild/Btn_Withdrawal");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  h_.Frames(30);
  s_.TapClosing("**/POPUP_GuildManagement/Frame/Btn_Close");
  // The frames after closing give a request sent late, once the popup has gone, time to appear
  // before the list is checked.
  h_.Frames(30);
  EXPECT_TRUE(s_.Sent("C2G_GuildWithdraw").empty());
}

}  // namespace

#include "screens/raid/UIPageGuildBattle.h"

namespace {

TEST_F(GuildPageTest, TheBattleTabIsTheRaidScreensBodyAndRemembersItself) {
  Open(Team());
  h_.Tap("**/PAGE_Guild/Tabs/2_Battle");
  h_.Frames(3);
  // Shown returns the common base of the tab bodies, so the cast tells which kind is open. It also
  // gives null when no tab is selected, which fails the check as well.
  EXPECT_NE(dynamic_cast<UIPageGuildBattle*>(Shown()), nullptr);
  EXPECT_EQ(PAGE_Guild::PageGuildMemory().LastTabType, eGuildUITab::Battle);
  EXPECT_EQ(page().m_GuildInfo->m_GuildInfoWidget->alpha(), 1.0f);
}

TEST_F(GuildPageTest, TheBattleTabCarriesTheMarkOfABattleLeftToPlay) {
  Open(Team());
  auto* mark = h_.Find<UIGuildBattleAlarm>("**/PAGE_Guild/Tabs/2_Battle/**/BattleAlarm");
  ASSERT_NE(mark, nullptr);
  // The flag is written straight into the player's guild data, and AllUpdate then has the marks
  // read it. Both directions are checked, and the flag ends on None, so nothing is left set in the
  // shared data.
  PlayerGuildData::Instance().GuildHasFlag = eGuildHasFlag::HasBattle;
  IconAlarmManager::Instance()->AllUpdate();
  h_.Frames(2);
  EXPECT_EQ(mark->m_Icon->alpha(), 1.0f);
  PlayerGuildData::Instance().GuildHasFlag = eGuildHasFlag::None;
  IconAlarmManager::Instance()->AllUpdate();
  h_.Frames(2);
  EXPECT_EQ(mark->m_Icon->alpha(), 0.0f) << "the tab's mark is registered and follows the guild";
}

}  // namespace

namespace {

// A row reused for member after member shows each one whole: the status of its kind and value,
// the level, and the name placed after the badge whatever its length.
TEST_F(GuildPageTest, AReusedMemberRowShowsEachMemberWholeWithTheNameAfterTheBadge) {
  Open(Team());
  UIPageGuildListContent* row = Row("Aster");
  ASSERT_NE(row, nullptr);
  // The cases run in order on one row, and neighbours often differ in a single input: Dee repeats
  // Cy's values under another name, and Bo keeps his name while level and status change. A row
  // that kept an old part would show it here. Without show_time the status is the donation; with
  // it, "on" or the time since the last login.
  struct Case {
    const char* name;
    int32_t level;
    bool show_time, online;
    int32_t donation;
    int last_hour;  // last on, the page's clock being noon
    const char* level_text;
    const char* status;
  } cases[] = {
      {"Al", 7, false, false, 30, 9, "Lv.7", "gave 30"},
      {"Alexandrina Longname", 7, false, false, 40, 9, "Lv.7", "gave 40"},
      {"Bo", 1200, true, true, 40, 9, "Lv.1,200", "on"},
      {"Bo", 12, false, false, 40, 9, "Lv.12", "gave 40"},
      {"Christobel", 12, true, true, 0, 9, "Lv.12", "on"},
      {"Cy", 12, true, false, 0, 9, "Lv.12", "3h ago"},
      {"Dee", 12, true, false, 0, 9, "Lv.12", "3h ago"},
      {"Eli", 12, true, false, 0, 10, "Lv.12", "2h ago"},
      {"Fay", 12, true, true, 0, 10, "Lv.12", "on"},
      {"Gus", 12, true, false, 0, 10, "Lv.12", "2h ago"},
  };
  // The status is built from two texts: At(9) is three hours before noon, Time_Hour makes "3h" of
  // it, and COMMON_LastConnectTime wraps that into "3h ago".
  guild_testing::AddTexts({{"COMMON_LastConnectTime", "{0} ago"}, {"Time_Hour", "{0}h"}});
  UIWidget* badge = row->m_badgeIcon->IconSprite();
  ASSERT_NE(badge, nullptr);
  // Position plus corner offset gives an edge: corner 2 holds the badge's right edge here, and
  // corner 0 the name's left edge below.
  const float badge_right = badge->transform().localPosition().x + badge->localCorners()[2].x;
  std::vector<float> name_left;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row->Setup(2, 0, c.level, c.name, 0, Type::Normal, At(c.last_hour), c.donation, c.show_time,
               false, c.online, false);
    EXPECT_EQ(row->m_GuildMemberName->text(), c.name);
    EXPECT_EQ(row->m_GuildMemberLevel->text(), c.level_text);
    EXPECT_EQ(row->m_LastConnect->text(), c.status);
    const UILabel& name = *row->m_GuildMemberName;
    // The left edge is computed from the label's corners because its position alone does not tell
    // where a name of another length starts.
    name_left.push_back(name.transform().localPosition().x + name.localCorners()[0].x);
    EXPECT_GT(name_left.back(), badge_right) << "the name comes after the badge";
  }
  for (float left : name_left)
    EXPECT_FLOAT_EQ(left, name_left.front()) << "every name starts at the same place";
  // The same member once the texts change: the status is formed from the new ones.
  guild_testing::AddTexts({{"Time_Hour", "{0} hrs"}});
  // The values equal those of the Gus case above and only the unit text has changed, so a status
  // reused on equal values would still read "2h ago".
  row->Setup(2, 0, 12, "Gus", 0, Type::Normal, At(10), 0, true, false, false, false);
  EXPECT_EQ(row->m_LastConnect->text(), "2 hrs ago");
  guild_testing::AddTexts({{"Time_Min", "{0}m"}});
  // 11:58 is two minutes before noon. The number is 2 again, as it was for the hours, so a row
  // that compared the number without its unit would keep "2 hrs ago".
  row->Setup(2, 0, 12, "Ivy", 0, Type::Normal, KVL::DateTime(2026, 4, 1, 11, 58, 0), 0, true, false,
             false, false);
  EXPECT_EQ(row->m_LastConnect->text(), "2m ago") << "two minutes are not two hours";
  ASSERT_TRUE(row->m_SupporterButton);
  const UIWidget& supporter = *row->m_SupporterButton->GetComponent<UIWidget>();
  // Going on, off and on again covers both changes on the same row, not just its first state.
  for (bool shown : {true, false, true}) {
    row->Setup(2, 0, 12, "Hal", 0, Type::Normal, At(9), 0, true, false, true, shown);
    EXPECT_EQ(supporter.alpha(), shown ? 1.0f : 0.0f) << "the supporter button follows each member";
  }
}

// The lobby's help tells the highest level and its member limit from the level table, 0 members
// when the table has no row for that level.
TEST_F(GuildPageTest, TheLobbyHelpTellsTheHighestLevelAndItsMemberLimit) {
  guild_testing::AddTexts(
      {{"PAGE_Guild_HelpTooltip",
        "[{0}]Guild[-] [{1}]Guilds grow up to level {2} and hold up to {3} members. Donate to "
        "raise your guild's level.[-]"},
       {"TEXTCOLORCODE_PreSet_BeigeStrong", "F2E3C6"},
       {"TEXTCOLORCODE_PreSet_BeigeWeak", "C9B79C"}});
  // With a last row of 10 the limit is 10 * 5 = 50. With 9 the help still speaks of level 10, for
  // which these rows hold no entry, so the members read 0 and not the 45 of level 9.
  struct Case {
    int top_row_level;  // the level of the table's last row
    int members;
  } cases[] = {{10, 50}, {9, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top_row_level);
    CS_GuildConfig config = guild_testing::Config();
    // Two rows are added, the top level and the one below it, so in the first case the limit has
    // to come from the row of level 10 (50) and not from that of level 9 (45).
    for (int level = c.top_row_level - 1; level <= c.top_row_level; ++level) {
      CS_GuildLevelConfig row;
      row.level = static_cast<int16_t>(level);
      row.max_user_count = level * 5;
      config.level_config.push_back(row);
    }
    // The player is the single member here, which keeps the lobby from reporting that they are not
    // in the guild.
    Open({Member(kMe, "Aster")}, {eGuildResult::Success, Type::None, eGuildUITab::None},
         eGuildAuthority::None, config);
    s_.calls.clear();
    h_.Tap("**/PAGE_Guild/Bodies/Lobby/Btn_Help");
    h_.Frames(3);
    EXPECT_TRUE(shell_testing::Contains(s_.calls, "sound.UI_ToolTip"));
    EXPECT_EQ(s_.shell.HelpTooltip(),
              std::vector<std::string>{"[F2E3C6]Guild[-] [C9B79C]Guilds grow up to level 10 and "
                                       "hold up to " +
                                       std::to_string(c.members) +
                                       " members. Donate to raise your guild's level.[-]"});
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// A guild whose member list no longer holds the player tells so when the lobby draws it.
TEST_F(GuildPageTest, ALobbyWithoutThePlayerAmongItsMembersSaysThePlayerIsNoMember) {
  // The page opens with a successful result and the list is not empty, so the message can come
  // from nothing but the player's id missing among the members.
  Open({Member(3, "Bramble", Type::Master)});
  EXPECT_EQ(s_.Toast(), "not a member");
}

}  // namespace
