// The page of a player in no guild: the recommended list with its loading look and its memory,
// the join button per join type, the name search, joining, the request tab with cancel, and the
// tutorial script it carries.
#include "screens/guild/PAGE_GuildWaiting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/dialogue/Dialogue_Guild.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/PAGE_Guild.h"
#include "screens/guild/POPUP_GuildManagement.h"
#include "screens/guild/UI_GuildEmblem.h"

namespace {

using guild_testing::GuildScene;

// Drives the page through a harness: a test opens it, taps objects by path, reads the request the
// tap sent, answers it by hand and checks labels, rows, toasts and further requests. A reply must
// follow the request it belongs to. Open brings the page to its recommended list, and Confirm
// presses OK in the join or cancel popup. The kept list outlives a page, so SetUp and the tests
// that call Open in a loop empty it first. Expected texts are the registered wording, or the bare
// key where none is registered.
CS_GuildListData Listed(int64_t idx, std::string name, eGuildJoinType join, int64_t row_num) {
  CS_GuildListData guild;
  guild.guild_idx = idx;
  guild.name = std::move(name);
  guild.master_name = "Master of " + guild.name;
  guild.introduction = "Hi [pre]there[/pre]";
  guild.join_type = join;
  guild.user_count = 12;
  guild.user_max_count = 30;
  guild.emblem = "E_" + std::to_string(idx) + "_EC_1";
  guild.row_num = row_num;
  return guild;
}

// Gives each test a started scene, a fixed guild config and a few texts, plus helpers that find
// page objects by path at each call, so they still work after the page is loaded again.
class GuildWaitingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kept list is static and survives from test to test; a list left over would keep the page
    // from sending the requests that Open answers.
    PAGE_GuildWaiting::GuildWaitingMemory() = {};
    ASSERT_TRUE(s_.Start());
    CS_GuildConfig config = guild_testing::Config();
    // These limits return in the tests: 2 in the toast "at least 2", 8 as the search field's
    // character limit, 5 in the request count "0 / 5".
    config.guildname_min = 2;
    config.guildname_max = 8;
    config.max_join_requestcount = 5;
    PlayerGuildData::Instance().set_GuildConfig(config);
    // Only these keys get a wording here; a key left out, such as the loading text, is expected to
    // show as itself.
    guild_testing::AddTexts({{"PAGE_GuildWaiting_ErrGuildNameInput", "at least {0}"},
                             {"PAGE_GuildWaiting_GuildMember", "{0}/{1}"},
                             {"PAGE_GuildWaiting_JoinType_FreeJoin", "free"},
                             {"PAGE_GuildWaiting_JoinType_AcceptJoin", "by approval"},
                             {"GUILD_ERROR_IsDeleted", "disbanded"}});
  }
  // The page loads, asks for the player's requests and then for recommendations.
  void Open(std::vector<CS_GuildListData> pending, std::vector<CS_GuildListData> recommended) {
    // The order follows the page: the player's own requests are answered first, and then the
    // recommendation request is there to answer. The kept list must be empty on entry, since with
    // one the page sends neither. The helper returns void because ASSERT_TRUE leaves the function
    // it stands in.
    ASSERT_TRUE(s_.Load("PAGE_GuildWaiting"));
    h_.Frames(3);
    G2C_GuildMyJoinRequestListAck requests;
    requests.my_joinrequest_list = std::move(pending);
    s_.Reply("C2G_GuildMyJoinRequestList", requests);
    EXPECT_EQ(Label("GuildList/LoadingText"), "PAGE_GuildWaiting_GuildListLoading");
    G2C_GuildRecommendGetAck ack;
    ack.guild_list = std::move(recommended);
    s_.Reply("C2G_GuildRecommendGet", ack);
  }
  UIPageGuildWaitingGuildList& list() {
    return *h_.Find<UIPageGuildWaitingGuildList>("**/PAGE_GuildWaiting/Bodies/GuildList");
  }
  std::string Label(std::string_view path) {
    return h_.Find<UILabel>(std::string("**/PAGE_GuildWaiting/Bodies/") + std::string(path))
        ->text();
  }
  // Rows are named Guild_0, Guild_1 and so on in list order; the result is null when there is no
  // such row.
  UIPageGuildWaitingContent* Row(int i) {
    return h_.Find<UIPageGuildWaitingContent>("**/PAGE_GuildWaiting/Bodies/GuildList/List/Guild_" +
                                              std::to_string(i));
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const CS_GuildListData& g : list().Shown()) names.push_back(g.name);
    return names;
  }
  // The tests look for the join or cancel request after this. The 30 frames on each side let the
  // popup finish opening before the tap and closing after it.
  void Confirm() {
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    s_.TapClosing("**/POPUP_GuildManagement/Frame/Btn_OK");
    h_.Frames(30);
  }
  std::vector<CS_GuildListData> Three() {
    // One guild of each join type, with guild_idx one above its row index. The largest row number,
    // 9, stands in the middle, so a test can tell the largest from the last, which is 8.
    return {Listed(1, "Free", eGuildJoinType::FreeJoin, 7),
            Listed(2, "Asked", eGuildJoinType::AcceptJoin, 9),
            Listed(3, "Closed", eGuildJoinType::LimitJoin, 8)};
  }

  // Must stay above s_: members are initialised in the order they are declared, and the scene is
  // built with the harness.
  engine::testing::Harness h_;
  GuildScene s_{h_};
};

TEST_F(GuildWaitingTest, TheRecommendedRowsShowTheirGuildAndJoinOnlyWhereTheJoinTypeAllows) {
  Open({Listed(2, "Asked", eGuildJoinType::AcceptJoin, 9)}, Three());
  EXPECT_EQ(s_.Sent("C2G_GuildRecommendGet").back()->As<C2G_GuildRecommendGet>().last_get_rownum,
            0);
  EXPECT_EQ(Label("GuildList/LoadingText"), "");
  EXPECT_EQ(h_.Find<UISprite>("**/PAGE_GuildWaiting/Bodies/GuildList/LoadingIcon")->alpha(), 0.0f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Free", "Asked", "Closed"}));
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->m_GuildName->text(), "Free");
  // The introduction comes in as "Hi [pre]there[/pre]"; the row takes the tags out of the middle
  // and puts the whole text between them.
  EXPECT_EQ(Row(0)->m_Introduce->text(), "[pre]Hi there[/pre]");
  EXPECT_EQ(Row(0)->m_GuildCurrentState->text(), "free");
  EXPECT_EQ(Row(0)->m_GuildMemberCount->text(), "12/30");
  ASSERT_NE(Row(0)->Emblem(), nullptr);
  // The expected icon number is the guild_idx that Listed puts into the emblem, written with two
  // digits: 1 gives 01.
  EXPECT_EQ(Row(0)->Emblem()->m_EmblemIMG->IconName(), "guild_emblem_01");
  EXPECT_EQ(Row(1)->Emblem()->m_EmblemIMG->IconName(), "guild_emblem_02");
  EXPECT_EQ(Row(0)->Skills().size(), 4u);
  EXPECT_FALSE(Row(0)->m_LeftButtonDisable->IsDisabled());
  EXPECT_TRUE(Row(1)->m_LeftButtonDisable->IsDisabled()) << "a request is pending";
  EXPECT_TRUE(Row(2)->m_LeftButtonDisable->IsDisabled()) << "limited join";
  EXPECT_EQ(Label("GuildList/Btn_Search/Label"), "PAGE_GuildWaiting_SearchUpdate");

  // The search button with an empty input asks for the next batch after the largest row number.
  h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/Btn_Search");
  h_.Frames(2);
  // The list held row numbers 7, 9 and 8; going by the last row instead of the largest would send
  // 8.
  EXPECT_EQ(s_.Sent("C2G_GuildRecommendGet").back()->As<C2G_GuildRecommendGet>().last_get_rownum,
            9);
}

TEST_F(GuildWaitingTest, ASearchSendsTheNameWithoutBlanksWithinTheConfiguredLength) {
  Open({}, Three());
  // With a minimum of 2, "  Da wn  " passes as the four letters Dawn, since the inner blank is
  // removed too, while " D " is three characters as typed but one without blanks and is refused.
  // The third case shows that a letter outside ASCII comes through the removal whole.
  struct Case {
    const char* typed;
    const char* sent;  // null: refused
  } cases[] = {{"  Da wn  ", "Dawn"}, {" D ", nullptr}, {"Dä wn", "Däwn"}};
  EXPECT_EQ(list().m_GuildSearchInput->characterLimit, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    s_.requests.clear();
    s_.ClearToast();
    list().m_GuildSearchInput->set_value(c.typed);
    list().OnSearchInputChanged();
    EXPECT_EQ(Label("GuildList/Btn_Search/Label"), "PAGE_GuildWaiting_SearchBtn");
    h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/Btn_Search");
    h_.Frames(2);
    if (c.sent == nullptr) {
      EXPECT_TRUE(s_.Sent("C2G_GuildSearch").empty());
      EXPECT_EQ(s_.Toast(), "at least 2");
    } else {
      ASSERT_EQ(s_.Sent("C2G_GuildSearch").size(), 1u);
      EXPECT_EQ(s_.Sent("C2G_GuildSearch").back()->As<C2G_GuildSearch>().guild_name, c.sent);
      // An answer without guilds is a search that found nothing: it gives a toast, and the three
      // rows stay.
      G2C_GuildSearchAck nothing;
      s_.Reply("C2G_GuildSearch", nothing);
      EXPECT_EQ(s_.Toast(), "PAGE_GuildWaiting_FailSearch");
      EXPECT_EQ(Shown().size(), 3u);
    }
  }
  // Found guilds replace the rows, not the kept recommendations.
  list().m_GuildSearchInput->set_value("Dawn");
  h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/Btn_Search");
  h_.Frames(2);
  G2C_GuildSearchAck found;
  found.guild_data_list =
      std::vector<CS_GuildListData>{Listed(9, "Dawn", eGuildJoinType::FreeJoin, 1)};
  s_.Reply("C2G_GuildSearch", found);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Dawn"}));
  // A search that finds something clears the field. The kept list still holds all three guilds, so
  // coming back to the page shows the recommendations and not the search result.
  EXPECT_EQ(list().m_GuildSearchInput->value(), "");
  EXPECT_EQ(PAGE_GuildWaiting::GuildWaitingMemory().LastRecommandedGuildList.size(), 3u);
}

TEST_F(GuildWaitingTest, JoiningAFreeGuildOpensTheGuildPageAndAskingAnApprovalGuildStays) {
  // rows_after is read only where no guild fetch follows: an approval request leaves the 3 rows as
  // they are, while a deleted guild is taken out and leaves 2.
  struct Case {
    int row;
    eGuildJoinType type;
    eGuildResult result;
    const char* toast;
    bool guild_fetch;
    size_t rows_after;
  } cases[] = {
      {0, eGuildJoinType::FreeJoin, eGuildResult::Success, "", true, 3},
      {1, eGuildJoinType::AcceptJoin, eGuildResult::Success,
       "PAGE_GuildWaiting_Success_JoinRequest", false, 3},
      {0, eGuildJoinType::FreeJoin, eGuildResult::IsDeleted, "disbanded", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result) * 10 + c.row);
    // The previous round has left a kept list; with it the page would send no requests and Open
    // would have nothing to answer.
    PAGE_GuildWaiting::GuildWaitingMemory() = {};
    Open({}, Three());
    s_.requests.clear();
    s_.ClearToast();
    h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/List/Guild_" + std::to_string(c.row) +
           "/Btn_Left");
    Confirm();
    ASSERT_EQ(s_.Sent("C2G_GuildJoinRequest").size(), 1u);
    const int64_t idx =
        s_.Sent("C2G_GuildJoinRequest").back()->As<C2G_GuildJoinRequest>().guild_idx;
    EXPECT_EQ(idx, c.row + 1);
    G2C_GuildJoinRequestAck ack;
    ack.guild_idx = idx;
    ack.join_type = c.type;
    ack.result = c.result;
    s_.Reply("C2G_GuildJoinRequest", ack);
    EXPECT_EQ(s_.Toast(), c.toast);
    // Of these cases only the successful free join makes the player a member, so only there is the
    // guild fetched.
    EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), c.guild_fetch ? 1u : 0u);
    if (!c.guild_fetch) {
      EXPECT_EQ(Shown().size(), c.rows_after);
      EXPECT_FALSE(GuildScene::InputLocked());
    }
    // Leaving the page makes the next round load it anew.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(GuildWaitingTest, TheRequestTabCountsTheRequestsAndACancelSendsTheGuild) {
  Open({}, Three());
  h_.Tap("**/PAGE_GuildWaiting/Tabs/Tab_JoinRequest");
  h_.Frames(3);
  EXPECT_EQ(Label("JoinRequests/Count"), "0 / 5");
  EXPECT_EQ(h_.Find<UIWidget>("**/PAGE_GuildWaiting/Bodies/JoinRequests/NotExist")->alpha(), 1.0f);

  // The request is put straight into the player's data, without going through the page. Leaving
  // the tab and coming back then makes the body read the data again.
  PlayerGuildData::Instance().AddJoinRequestGuildData(
      Listed(2, "Asked", eGuildJoinType::AcceptJoin, 9));
  h_.Tap("**/PAGE_GuildWaiting/Tabs/Tab_GuildList");
  h_.Frames(2);
  h_.Tap("**/PAGE_GuildWaiting/Tabs/Tab_JoinRequest");
  h_.Frames(3);
  EXPECT_EQ(Label("JoinRequests/Count"), "1 / 5");
  EXPECT_EQ(h_.Find<UIWidget>("**/PAGE_GuildWaiting/Bodies/JoinRequests/NotExist")->alpha(), 0.0f);
  EXPECT_EQ(Label("JoinRequests/List/Request_0/State"), "12/30")
      << "the request row shows its members in the state text";
  h_.Tap("**/PAGE_GuildWaiting/Bodies/JoinRequests/List/Request_0/Btn_Left");
  Confirm();
  ASSERT_EQ(s_.Sent("C2G_GuildJoinRequestCancel").size(), 1u);
  EXPECT_EQ(
      s_.Sent("C2G_GuildJoinRequestCancel").back()->As<C2G_GuildJoinRequestCancel>().guild_idx, 2);
  G2C_GuildJoinRequestCancelAck ack;
  ack.guild_idx = 2;
  ack.result = eGuildResult::Success;
  s_.Reply("C2G_GuildJoinRequestCancel", ack);
  EXPECT_EQ(Label("JoinRequests/Count"), "0 / 5");
}

TEST_F(GuildWaitingTest, TheKeptListShowsWithoutARequestUntilTheBackKeyEmptiesIt) {
  Open({}, Three());
  // Going to another page this way is not the back key, so the kept list stays.
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  s_.requests.clear();
  ASSERT_TRUE(s_.Load("PAGE_GuildWaiting"));
  h_.Frames(3);
  // With a kept list the page skips both requests and fills the three rows from it.
  EXPECT_TRUE(s_.Sent("C2G_GuildMyJoinRequestList").empty());
  EXPECT_TRUE(s_.Sent("C2G_GuildRecommendGet").empty());
  EXPECT_EQ(Shown().size(), 3u);
  h_.Find<PAGE_GuildWaiting>("**/PAGE_GuildWaiting")->ProcessWhenPageBack();
  EXPECT_FALSE(PAGE_GuildWaiting::GuildWaitingMemory().IsExistGuildList());
}

TEST_F(GuildWaitingTest, BothGuildPagesCarryTheirTutorialScript) {
  ASSERT_TRUE(s_.Load("PAGE_GuildWaiting"));
  auto* waiting = h_.Find<Dialogue_GuildWaiting>("**/PAGE_GuildWaiting");
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->m_Guide_CreateBtn.get(), h_.Find("**/PAGE_GuildWaiting/Btn_Create"));
  GuildScene::Join(guild_testing::Guild(), {guild_testing::Member(guild_testing::kMe, "Aster")});
  ASSERT_TRUE(
      s_.Load("PAGE_Guild", {eGuildResult::Success, eGuildUserType::None, eGuildUITab::None}));
  EXPECT_NE(h_.Find<Dialogue_Guild>("**/PAGE_Guild"), nullptr);
}

}  // namespace

#include "screens/guild/PAGE_GuildInformation.h"
#include "screens/guild/UIPageGuildListContent.h"

namespace {

using guild_testing::Member;

TEST_F(GuildWaitingTest, AGuildsInformationShowsItsMembersRankFirstThenOldestLoginAndItsJoinRules) {
  guild_testing::AddTexts({{"GUILD_ERROR_AlreadyJoinRequest", "already asked"},
                           {"PAGE_GuildInformation_GuildLevel", "Lv.{0}"}});
  // Guild 2 is already asked for, and the end of the test relies on this: tapping join there must
  // stop at the toast.
  Open({Listed(2, "Asked", eGuildJoinType::AcceptJoin, 9)}, Three());
  h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/List/Guild_1/Btn_Right");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_GuildUserListGet").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildUserListGet").back()->As<C2G_GuildUserListGet>().guild_idx, 2);
  G2C_GuildUserListGetAck ack;
  ack.guild_idx = 2;
  ack.result = eGuildResult::Success;
  // The answer's order fits neither rule. Rank comes first, so master, sub and manager lead; the
  // two normal members then go by login, 8:00 before 11:00.
  ack.user_list = std::vector<CS_Guild_User>{
      Member(11, "late", eGuildUserType::Normal, false, KVL::DateTime(2026, 4, 1, 11, 0, 0)),
      Member(12, "manager", eGuildUserType::Manager),
      Member(13, "early", eGuildUserType::Normal, false, KVL::DateTime(2026, 4, 1, 8, 0, 0)),
      Member(14, "master", eGuildUserType::Master), Member(15, "sub", eGuildUserType::SubMaster)};
  s_.Answer("C2G_GuildUserListGet", ack);
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_GuildInformation"));
  h_.Frames(3);
  auto& page = *h_.Find<PAGE_GuildInformation>("**/PAGE_GuildInformation");
  EXPECT_EQ(page.m_GuildName->text(), "Asked");
  ASSERT_NE(page.Emblem(), nullptr);
  EXPECT_EQ(page.Emblem()->m_EmblemIMG->IconName(), "guild_emblem_02");
  std::vector<std::string> names;
  for (const CS_Guild_User& u : page.m_LobbyBody->Members()) names.push_back(u.nickname);
  EXPECT_EQ(names, (std::vector<std::string>{"master", "sub", "manager", "early", "late"}));
  EXPECT_EQ(h_.Find<UIPageGuildListContent>("**/PAGE_GuildInformation/**/Member_0")
                ->m_GuildMemberName->text(),
            "master");
  EXPECT_EQ(page.m_LobbyBody->m_GuildIntroduce->text(), "[pre]Hi there[/pre]");
  EXPECT_EQ(page.m_TabSkillButton->alpha(), 0.0f) << "the guild keeps its skills to itself";

  // The player already asked to join: the toast, and nothing sent.
  s_.requests.clear();
  h_.Tap("**/PAGE_GuildInformation/Btn_Join");
  h_.Frames(3);
  EXPECT_EQ(s_.Toast(), "already asked");
  EXPECT_TRUE(s_.Sent("C2G_GuildJoinRequest").empty());
}

TEST_F(GuildWaitingTest, AGuildGoneSinceTheListIsDroppedFromItWhenItsMembersAreAsked) {
  Open({}, Three());
  // Row 2 is guild 3, so the refusal must take out the last of the three and leave the other two
  // in their order.
  h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/List/Guild_2/Btn_Right");
  h_.Frames(2);
  G2C_GuildUserListGetAck ack;
  ack.guild_idx = 3;
  ack.result = eGuildResult::IsDeleted;
  s_.Answer("C2G_GuildUserListGet", ack);
  h_.Frames(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Free", "Asked"}));
  EXPECT_EQ(s_.Toast(), "disbanded");
}

}  // namespace

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"

namespace {

// The second row layout acts through the guild list it is given: join through the join popup,
// information through the member request; its join button follows the join rules.
TEST_F(GuildWaitingTest, TheSecondRowLayoutJoinsAndLooksUpThroughItsGuildList) {
  Open({}, Three());
  engine::GameObject* body = h_.Find("**/PAGE_GuildWaiting/Bodies/GuildList");
  ASSERT_NE(body, nullptr);
  const engine::GameObject* layout = engine::TemplateRegistry::Get(
      engine::PrefabPath("UI", UIPageGuildWaitingGuildContent::kTemplateName));
  ASSERT_NE(layout, nullptr);
  // Placed under the list body and given its own name, so the taps below can find its buttons by
  // path next to the page's own rows.
  engine::GameObject& object = engine::Instantiate(*layout, &body->transform());
  object.set_name("Second");
  object.transform().set_localPosition({0, -200, 0});
  auto* row = object.GetComponent<UIPageGuildWaitingGuildContent>();
  ASSERT_NE(row, nullptr);
  // Init has to come before the taps, because the buttons act through the list given here.
  row->Init(list());
  // A copy, not a reference: the refusal further down removes a guild from the vector that Shown
  // returns.
  const CS_GuildListData closed = list().Shown()[2];
  row->Setup(closed, UIPageGuildWaitingGuildList::JoinEnabled(closed));
  EXPECT_EQ(row->m_GuildName->text(), "Closed");
  EXPECT_EQ(row->m_GuildMasterName->text(), "Master of Closed");
  EXPECT_EQ(row->m_Introduce->text(), "[pre]Hi there[/pre]");
  EXPECT_EQ(row->m_GuildJoinType->text(), "PAGE_GuildWaiting_JoinType_LimitJoin");
  EXPECT_EQ(row->m_GuildMember->text(), "12/30");
  ASSERT_NE(row->Emblem(), nullptr);
  EXPECT_EQ(row->Emblem()->m_EmblemIMG->IconName(), "guild_emblem_03");
  EXPECT_TRUE(row->m_JoinDisable->IsDisabled()) << "limited join";

  const CS_GuildListData free = list().Shown()[0];
  row->Setup(free, UIPageGuildWaitingGuildList::JoinEnabled(free));
  EXPECT_EQ(row->m_GuildJoinType->text(), "free");
  EXPECT_FALSE(row->m_JoinDisable->IsDisabled());
  s_.requests.clear();
  h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/Second/Btn_Information");
  h_.Frames(2);
  ASSERT_EQ(s_.Sent("C2G_GuildUserListGet").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildUserListGet").back()->As<C2G_GuildUserListGet>().guild_idx, 1);
  G2C_GuildUserListGetAck gone;
  gone.guild_idx = 1;
  gone.result = eGuildResult::Invalid;
  s_.Answer("C2G_GuildUserListGet", gone);
  h_.Frames(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Asked", "Closed"}))
      << "the list the row belongs to drops the guild";

  // With guild 1 gone, index 0 is now Asked, guild 2. Join is passed as enabled because no request
  // is pending for it.
  const CS_GuildListData asked = list().Shown()[0];
  row->Setup(asked, true);
  h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/Second/Btn_Join");
  Confirm();
  ASSERT_EQ(s_.Sent("C2G_GuildJoinRequest").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildJoinRequest").back()->As<C2G_GuildJoinRequest>().guild_idx, 2);

  // Taken before UnInit, because Emblem() returns null afterwards; this reference then tells
  // whether the emblem object itself was given up.
  engine::Ref<UI_GuildEmblem> emblem(row->Emblem());
  row->UnInit();
  h_.Frames(1);
  EXPECT_EQ(row->Emblem(), nullptr);
  EXPECT_FALSE(emblem) << "the emblem went back to the object factory";
  engine::Destroy(&object);
}

}  // namespace

namespace {

// A guild that shows its skills: each of the four badges is lit at the guild's step of its group,
// grey at level 0 where the guild learned nothing, and a tap on a badge tells its bonus.
TEST_F(GuildWaitingTest, AnOpenGuildsBadgesShowItsStepsAndATapTellsTheBonus) {
  guild_testing::AddTexts({{"Tooltip_GuildBuff_DungeonExpUp", "Guild skill: dungeon EXP +{0}%"},
                           {"TEXTCOLORCODE_PreSet_GuildName", "7FD4FF"}});
  // A table row links a skill number to its group, which is how a guild's skill finds its badge.
  auto table_row = [](eGuildSkillGroupType group, int idn) {
    CS_Guild_SkillInfo row;
    row.group_type = group;
    row.skill_idn = idn;
    return row;
  };
  // Set before Open, so the table is there when the rows are filled. Gold is in the table but the
  // guild has not learned it, and the last two badges' groups have no table row: all three must
  // come out at level 0.
  PlayerGuildData::Instance().UpdateGuildSkillInfo(std::vector<CS_Guild_SkillInfo>{
      table_row(eGuildSkillGroupType::GetExp, 11), table_row(eGuildSkillGroupType::GetGold, 12)});
  std::vector<CS_GuildListData> guilds = Three();
  // Skill 11 belongs to GetExp, so step 2 becomes the level icon lv02 on the first badge and value
  // 5 the bonus in the tooltip.
  CS_Guild_Skill exp;
  exp.skill_idn = 11;
  exp.skill_step = 2;
  exp.skill_value = 5;
  // Only this guild opens its skills; the other two keep the default and show the closed root.
  guilds[0].open_skill_info = true;
  guilds[0].guild_skill_list = std::vector<CS_Guild_Skill>{exp};
  Open({}, guilds);
  h_.Frames(2);

  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->m_OpenSkillRoot->alpha(), 1.0f);
  EXPECT_EQ(Row(0)->m_CloseSkillRoot->alpha(), 0.0f);
  EXPECT_EQ(Row(1)->m_OpenSkillRoot->alpha(), 0.0f) << "the guild keeps its skills to itself";
  EXPECT_EQ(Row(1)->m_CloseSkillRoot->alpha(), 1.0f);
  const auto& badges = Row(0)->Skills();
  ASSERT_EQ(badges.size(), 4u);
  // A tint of 1.0 is full colour and 0.5 the grey of a skill not learned; it applies to the
  // background and the icon alike.
  struct Case {
    const char* icon;
    const char* level;
    float tint;
  } cases[] = {{"img_skill_exp_S", "img_skill_lv02_S", 1.0f},
               {"img_skill_gold_S", "img_skill_lv00_S", 0.5f},
               {"img_skill_equip_S", "img_skill_lv00_S", 0.5f},
               {"img_skill_cardPiece_S", "img_skill_lv00_S", 0.5f}};
  for (size_t i = 0; i < badges.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(badges[i]->m_SkillIcon->IconName(), cases[i].icon);
    EXPECT_EQ(badges[i]->m_SkillLevel->IconName(), cases[i].level);
    EXPECT_EQ(badges[i]->m_BackGround->color().r, cases[i].tint);
    EXPECT_EQ(badges[i]->m_SkillIcon->IconSprite()->color().r, cases[i].tint);
  }

  h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/List/Guild_0/**/0_Skill");
  h_.Frames(3);
  EXPECT_EQ(s_.shell.HelpTooltip(),
            std::vector<std::string>{"[7FD4FF]Guild skill: dungeon EXP +5%[-]"});
}

}  // namespace

namespace {

// Joining from a guild's information page: an approval guild leads back to the waiting page, a
// free one to the guild fetch, a guild the player is already in (or one gone invalid) to the fetch
// that reports it, and any other refusal is only reported.
TEST_F(GuildWaitingTest, JoiningFromAGuildsInformationLeadsWhereTheAnswerSays) {
  guild_testing::AddTexts({{"GUILD_ERROR_UserFull", "the guild is full"}});
  // An approval request is expected to show no toast here, though the same answer on the waiting
  // page's own list does show one.
  struct Case {
    eGuildJoinType type;
    eGuildResult result;
    const char* page;  // the page loaded after the answer; null: none
    bool fetch;        // the guild is fetched to open the page that fits
    const char* toast;
  } cases[] = {
      {eGuildJoinType::AcceptJoin, eGuildResult::Success, "PAGE_GuildWaiting", false, ""},
      {eGuildJoinType::FreeJoin, eGuildResult::Success, nullptr, true, ""},
      // The network handler has reported these; the fetch reports them again on arrival.
      {eGuildJoinType::FreeJoin, eGuildResult::AlreadyJoined, nullptr, true,
       "GUILD_ERROR_AlreadyJoined"},
      {eGuildJoinType::FreeJoin, eGuildResult::Invalid, nullptr, true, "GUILD_ERROR_Invalid"},
      {eGuildJoinType::FreeJoin, eGuildResult::UserFull, nullptr, false, "the guild is full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result) * 10 + static_cast<int>(c.type));
    PAGE_GuildWaiting::GuildWaitingMemory() = {};
    PlayerGuildData::Instance().RemoveJoinRequestList(1);  // an earlier case's approval request
    Open({}, Three());
    h_.Tap("**/PAGE_GuildWaiting/Bodies/GuildList/List/Guild_0/Btn_Right");
    h_.Frames(2);
    G2C_GuildUserListGetAck members;
    members.guild_idx = 1;
    members.result = eGuildResult::Success;
    members.user_list = std::vector<CS_Guild_User>{};
    s_.Answer("C2G_GuildUserListGet", members);
    ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_GuildInformation"));
    h_.Frames(3);
    EXPECT_EQ(h_.Find<UIWidget>("**/PAGE_GuildInformation/Btn_Join")->alpha(), 1.0f)
        << "the player has no guild";
    s_.requests.clear();
    s_.ClearToast();
    h_.Tap("**/PAGE_GuildInformation/Btn_Join");
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    h_.Frames(30);
    s_.TapClosing("**/POPUP_GuildManagement/Frame/Btn_OK");
    h_.Frames(30);
    ASSERT_EQ(s_.Sent("C2G_GuildJoinRequest").size(), 1u);
    EXPECT_EQ(s_.Sent("C2G_GuildJoinRequest").back()->As<C2G_GuildJoinRequest>().guild_idx, 1);
    EXPECT_TRUE(GuildScene::InputLocked()) << "until the answer";
    G2C_GuildJoinRequestAck ack;
    ack.guild_idx = 1;
    // Guild 1 is listed as free join in each round, so in the first case AcceptJoin comes from the
    // answer alone: the answer's type, not the listed one, decides where the player goes.
    ack.join_type = c.type;
    ack.result = c.result;
    s_.Reply("C2G_GuildJoinRequest", ack);
    // Only the approval case loads a page at this point; the others stay, or wait for the guild
    // fetch, which is not answered here.
    if (c.page != nullptr) {
      ASSERT_TRUE(s_.shell.RunUntilPage(c.page));
    }
    EXPECT_EQ(s_.Sent("C2G_GuildInfoGet").size(), c.fetch ? 1u : 0u);
    // While a guild fetch is open the lock is not checked; without one the answer must have
    // released it.
    if (!c.fetch) {
      EXPECT_FALSE(GuildScene::InputLocked());
    }
    EXPECT_EQ(s_.Toast(), c.toast);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

// A player who already has a guild looks at another one: no join button.
TEST_F(GuildWaitingTest, AGuildsInformationOffersNoJoinToAPlayerWithAGuild) {
  GuildScene::Join(guild_testing::Guild(), {guild_testing::Member(guild_testing::kMe, "Aster")});
  // Makes sure the player really has a guild, so that the hidden button below is tested for that
  // reason.
  ASSERT_GT(PlayerGuildData::Instance().CheckedGuildIdx(), 0);
  // The page takes the guild and its members as arguments, so it is loaded here without the list
  // page and its member request.
  ASSERT_TRUE(s_.Load("PAGE_GuildInformation", {Three()[0], std::vector<CS_Guild_User>{}}));
  h_.Frames(3);
  EXPECT_EQ(h_.Find<UIWidget>("**/PAGE_GuildInformation/Btn_Join")->alpha(), 0.0f);
  auto& page = *h_.Find<PAGE_GuildInformation>("**/PAGE_GuildInformation");
  EXPECT_EQ(page.m_GuildMasterName->text(), "Master of Free");
}

}  // namespace
