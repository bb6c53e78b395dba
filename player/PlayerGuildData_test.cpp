/*
 * Drives PlayerGuildData with server answers, direct updates and queries, then compares the state
 * it holds, the texts that reach a recording user interface and the guild indexes announced to the
 * chat server. The fixture logs player 900001 in before each test and removes the process-wide
 * hooks afterwards; tests that need a guild put one in place with Join. The guild object is a
 * singleton, so within a table-driven test the state left by one row is still there for the next
 * unless the loop resets it. Expected values are written out by hand, so a changed rule shows up
 * as a changed row.
 */
#include "player/PlayerGuildData.h"

#include <gtest/gtest.h>

#include "base/TolvTime.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/GuildMessages.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using UT = eGuildUserType;
// Kept far from the small indexes given to other members, so a mix-up between the player and
// another member shows in a failed comparison.
constexpr int64_t kMe = 900001;
const KVL::DateTime kNow = PlayerTestKit::kNow;

using RecordingUi = RecordingPlayerUi;

// Fills in just the index and the type. Tests that depend on join or donation times set those
// themselves, as DonationRules does.
CS_Guild_User User(int64_t idx, UT type) {
  CS_Guild_User user;
  user.account_idx = idx;
  user.guild_user_type = type;
  return user;
}

// The join type stays at its default, so a value seen there later was written by the code under
// test.
CS_GuildListData Listed(int64_t idx) {
  CS_GuildListData guild;
  guild.guild_idx = idx;
  return guild;
}

// The type may combine several user types as bits, which lets one entry cover more than one rank.
CS_GuildAuthorityData Authority(UT type, eGuildAuthority authority) {
  CS_GuildAuthorityData entry;
  entry.user_type = type;
  entry.authority_list = authority;
  return entry;
}

// Each test gets a new fixture object, but the guild, the interface port and the capture hooks
// live outside it, so the constructor and destructor have to set them up and take them down.
class PlayerGuildDataTest : public ::testing::Test {
 protected:
  PlayerGuildDataTest() {
    auto port = std::make_unique<RecordingUi>();
    // The raw pointer is taken before ownership moves into the port. It stays usable until the
    // destructor resets the port.
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    // The cast relies on the guild change being the one kind of content packet these tests cause
    // to be sent.
    PlayerContentNetwork::Capture = [this](const PlayerContentNetwork::Packet& packet) {
      chat.push_back(static_cast<const C2CS_ChatGuildChange*>(packet.packet)->changed_guild_idx);
      return true;
    };
    G2C_AccountLoginAck login;
    login.player_idx = kMe;
    // Later tests read these settings back: 12 hours appears in the rejoin text, 60 minutes makes
    // a supporter exactly due, and the crack boss is the one content open to supporters.
    login.guild_config.rejoin_requesthour = 12;
    login.guild_config.friends_config.support_timeout_minutes = 60;
    login.guild_config.supporter_config.contents_list = {eRAID_CONTENT_TYPE::GuildCrackBoss};
    PlayerData::Instance().SetupFromLogin(login);
    guild.SetupFromLogin(login);
  }
  ~PlayerGuildDataTest() override {
    PlayerUiPort::Reset();
    // The capture hooks are static and hold references to this fixture or to a test's local
    // variables. Left in place, they would dangle once the test ends.
    PlayerContentNetwork::Capture = nullptr;
    PlayerNetwork::Capture = nullptr;
    KVL::ClientStringData::ClearInstance();
  }
  // Puts the player in guild 77 by the same Apply that handles a server answer, so members are
  // filtered and the chat server is told just as in play. Calling it again replaces the guild data
  // of the earlier call.
  void Join(std::vector<CS_Guild_User> users, std::vector<CS_GuildAuthorityData> authority = {}) {
    G2C_GuildInfoGetAck info;
    info.guild_info.emplace();
    info.guild_info->guild_idx = 77;
    info.guild_info->user_max_count = 3;
    // Ten days of age keeps the guild clear of the rules for its first day; DonationRules
    // overwrites this date where the age matters.
    info.guild_info->maked_time = kNow.AddDays(-10);
    info.user_list = std::move(users);
    info.authority_data = std::move(authority);
    info.has_flag = eGuildHasFlag::HasEvent;
    guild.Apply(info);
  }

  // Declared first, so it is constructed before the guild instance is fetched below and destroyed
  // after the other members.
  PlayerTestKit kit;
  RecordingUi* ui = nullptr;
  // The announced guild indexes in sending order, so a test can check both how often and with what
  // value the server was told.
  std::vector<int64_t> chat;
  PlayerGuildData& guild = PlayerGuildData::Instance();
};

TEST_F(PlayerGuildDataTest, TheInfoAnswerMergesMembersAndTellsTheChatServer) {
  EXPECT_EQ(guild.CheckedGuildIdx(), 0);
  // Three users arrive but two remain: the one marked Withdraw is dropped while merging.
  Join({User(kMe, UT::Master), User(2, UT::Normal), User(3, UT::Withdraw)});
  EXPECT_EQ(guild.GuildMemberList().size(), 2u);
  EXPECT_EQ(guild.FindGuildUser(3), nullptr);
  EXPECT_EQ(guild.CheckedGuildIdx(), 77);
  EXPECT_TRUE(guild.HasFlag(eGuildHasFlag::HasEvent));
  EXPECT_EQ(chat, (std::vector<int64_t>{77}));
  guild.SetCheckedGuildIdx(77);  // unchanged: nothing sent
  EXPECT_EQ(chat.size(), 1u);

  // A failed answer counts as having no guild. It drops the data and the members and announces
  // index 0, which makes the full record 77 and then 0.
  G2C_GuildInfoGetAck failed;
  failed.result = eGuildResult::Invalid;
  guild.Apply(failed);
  EXPECT_FALSE(guild.GuildData().has_value());
  EXPECT_TRUE(guild.GuildMemberList().empty());
  EXPECT_EQ(chat, (std::vector<int64_t>{77, 0}));
}

// The player is a SubMaster and both entries cover that rank. The first one, mask 6, grants Ban
// alone and ends the search, so Destroy stays refused although the second entry would grant
// everything.
TEST_F(PlayerGuildDataTest, AuthorityComesFromTheFirstMatchingEntry) {
  Join({User(kMe, UT::SubMaster), User(2, UT::Master)},
       {Authority(static_cast<UT>(6), eGuildAuthority::Ban),  // Master | SubMaster
        Authority(UT::SubMaster, eGuildAuthority::_ALL)});
  EXPECT_TRUE(guild.CheckAuthority(eGuildAuthority::Ban));
  EXPECT_FALSE(guild.CheckAuthority(eGuildAuthority::Destroy));
  // Without a member entry the player has no rank to look up, so even Ban is lost.
  guild.RemoveGuildMember(kMe);
  EXPECT_FALSE(guild.CheckAuthority(eGuildAuthority::Ban));

  guild.ChangeGuildMaster(5);  // not a member: no master left
  EXPECT_EQ(guild.FindGuildUser(2)->guild_user_type, UT::Normal);
}

// Each row answers a request to join guild 1 while guilds 1 and 2 are recommended. Joining at once
// empties the recommendations, waiting for approval keeps both and records one request, and a
// dissolved guild disappears from both lists.
TEST_F(PlayerGuildDataTest, JoinRequestAnswers) {
  struct Case {
    const char* what;
    eGuildResult result;
    eGuildJoinType join_type;
    size_t recommendations;
    int listed_join_type;  // of guild 1 in the recommendations, -1 when gone
    size_t requests;
  };
  const Case cases[] = {
      {"joined at once", eGuildResult::Success, eGuildJoinType::FreeJoin, 0, -1, 0},
      {"waits for approval", eGuildResult::Success, eGuildJoinType::AcceptJoin, 2, 1, 1},
      {"not allowed", eGuildResult::CannotJoinRequest, eGuildJoinType::FreeJoin, 2, 2, 0},
      {"already asked", eGuildResult::AlreadyJoinRequest, eGuildJoinType::FreeJoin, 2, 1, 0},
      {"dissolved", eGuildResult::IsDeleted, eGuildJoinType::FreeJoin, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guild.UpdateRecommendGuildList(std::vector<CS_GuildListData>{Listed(1), Listed(2)});
    guild.UpdateJoinRequestList(std::vector<CS_GuildListData>{});
    // The row that waits for approval leaves a request for guild 1 behind in the singleton; it
    // must be gone before the next row counts requests.
    guild.RemoveJoinRequestList(1);
    // The dissolved row starts with a pending request, so its expected count of 0 shows a removal
    // and not just an empty start.
    if (c.result == eGuildResult::IsDeleted) guild.AddJoinRequestGuildData(Listed(1));
    G2C_GuildJoinRequestAck ack;
    ack.guild_idx = 1;
    ack.join_type = c.join_type;
    ack.result = c.result;
    guild.Apply(ack);
    EXPECT_EQ(guild.GuildRecommendList().size(), c.recommendations);
    const auto& list = guild.GuildRecommendList();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [](const CS_GuildListData& g) { return g.guild_idx == 1; });
    // The rows for not allowed and already asked both carry FreeJoin in the answer yet expect 2
    // and 1, so the listed value follows the result and is not copied from the answer.
    EXPECT_EQ(found == list.end() ? -1 : static_cast<int>(found->join_type), c.listed_join_type);
    EXPECT_EQ(guild.JoinRequestList().size(), c.requests);
  }
  EXPECT_EQ(ui->shown.back(), "GUILD_ERROR_IsDeleted");
}

TEST_F(PlayerGuildDataTest, ResultToasts) {
  // Only this key has a text. The other toasts appear as their bare key, which lets the rows name
  // the key they expect.
  LoadStringTable({{"GUILD_ERROR_JoinTimeLimit", "wait {0} h"}});
  struct Case {
    eGuildResult result;
    UT user;
    const char* shown;
  };
  // For an Invalid result the user type picks the message: Ban and Destroy have their own, and
  // None falls back to the name of the result. The time limit row fills {0} with the 12 hours from
  // the fixture's login.
  const Case cases[] = {{eGuildResult::Invalid, UT::Ban, "GUILD_ERROR_IsBan"},
                        {eGuildResult::Invalid, UT::Destroy, "GUILD_ERROR_IsDeleted"},
                        {eGuildResult::Invalid, UT::None, "GUILD_ERROR_Invalid"},
                        {eGuildResult::JoinTimeLimit, UT::None, "wait 12 h"},
                        {eGuildResult::UserFull, UT::None, "GUILD_ERROR_UserFull"}};
  for (const Case& c : cases) {
    guild.ShowError(c.result, c.user);
    EXPECT_EQ(ui->shown.back(), c.shown);
  }
}

// With a base price of 1000 and 2 hires the formula gives 1000 + 2 * 100 = 1200. If the last reset
// lies in an earlier daily cycle the hires count as 0, giving 1000; raid 31 multiplies by 0.5,
// giving 600.
TEST_F(PlayerGuildDataTest, ASupportersHireGoldCountsItsHiresOfThisCycleAndTheRaidsAdjustment) {
  G2C_AccountLoginAck login;
  login.player_idx = kMe;
  CS_GuildSupporterConfig& config = login.guild_config.supporter_config;
  config.employ_cost_formula = "[#fp]+[#ec]*100";
  config.reset_cost_cycle_type = eSUPPORT_EMPLOY_RESET_CYCLE_TYPE::Daily;
  CS_GuildEmploySupportCost adjust;
  adjust.raid_idn = 31;
  adjust.adjust_employ_cost = 0.5f;
  config.adjust_employ_cost_list = {adjust};
  // A second login replaces the settings from the fixture, which had no formula.
  guild.SetupFromLogin(login);
  // GetGuildSupportGold takes no current time, so the rows are dated from the running clock and
  // not from kNow.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  struct Case {
    const char* name;
    int32_t raid;
    KVL::DateTime last_reset;
    int32_t gold;
  };
  const Case cases[] = {
      {"hired twice today", 30, now, 1200},
      {"a new day since the last hires", 30, now.AddDays(-3), 1000},
      {"a raid that halves the price", 31, now, 600},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(guild.GetGuildSupportGold(c.raid, 1000, 2, c.last_reset), c.gold) << c.name;
  }
}

// When the guild information can't be had, the waiting page opens with the user type passed to
// LoadGuildPage, here Ban shown as 512, because the failed answer brings none.
TEST_F(PlayerGuildDataTest, APageEntryFailureOpensTheWaitingPage) {
  // Holds the request's callback so the test can play the server and reply when it chooses.
  std::function<void(const void*)> answer;
  bool asked_buff = false;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    asked_buff = static_cast<const C2G_GuildInfoGet*>(request.packet)->get_guild_boss_skill;
    answer = request.answer;
    return true;
  };
  guild.LoadGuildPage(eGuildResult::Invalid, UT::Ban, eGuildUITab::Battle);
  EXPECT_TRUE(asked_buff);
  G2C_GuildInfoGetAck ack;
  ack.result = eGuildResult::Invalid;
  // The reply comes in two steps: the guild data takes in the failure first, then the callback
  // runs and chooses the page.
  guild.Apply(ack);
  answer(&ack);
  EXPECT_EQ(
      ui->shown.back(),
      "PAGE_GuildWaiting eGuildResult(2) eGuildUserType(512) eGuildUITab(4)");  // the remembered
                                                                                // user type
}

// An emblem text is a chain of tags and numbers joined by underscores. The tags E, EC, P, PC and
// BC fill the five fields in that order wherever they stand in the text, and a tag that is absent
// leaves 0.
TEST_F(PlayerGuildDataTest, EmblemStrings) {
  using E = PlayerGuildData::Emblem;
  struct Case {
    const char* text;
    E emblem;
  };
  // Unknown tags are skipped together with their number, a repeated tag takes its last value, and
  // a trailing tag without a number is ignored. An empty number in the middle, as in the last row,
  // gives zeros for the whole emblem and not a partly filled one.
  const Case cases[] = {{"", {}},
                        {"E", {}},
                        {"E_7_", {7, 0, 0, 0, 0}},
                        {"BC_3_E_2", {2, 0, 0, 0, 3}},
                        {"E_1_X_5_EC_2", {1, 2, 0, 0, 0}},
                        {"E_1_EC_2_P_3_PC_4_BC_5", {1, 2, 3, 4, 5}},
                        {"E_1_E_-4_P", {-4, 0, 0, 0, 0}},
                        // The written order read whole, and every way out of it.
                        {"E_12_EC_0_P_123456789_PC_04_BC_99", {12, 0, 123456789, 4, 99}},
                        {"E_1_EC_2_P_3_PC_4_BC_1234567890", {1, 2, 3, 4, 1234567890}},
                        {"E_-1_EC_2_P_3_PC_4_BC_5", {-1, 2, 3, 4, 5}},
                        {"E_1_EC_2_P_3_PC_4_BC_5_E_9", {9, 2, 3, 4, 5}},
                        {"E_1_EC_2_P_3_PC_4_BC_5_", {1, 2, 3, 4, 5}},
                        {"E_1_EC_2_P_3_PC_4_BC", {1, 2, 3, 4, 0}},
                        {"E_1_EC_2_P__PC_4_BC_5", {}}};
  for (const Case& c : cases)
    EXPECT_EQ(PlayerGuildData::ParseGuildEmblem(c.text), c.emblem) << c.text;
  EXPECT_EQ(PlayerGuildData::CreateGuildEmblem2String(1, 2, 3, 4, 5), "E_1_EC_2_P_3_PC_4_BC_5");
  EXPECT_EQ(PlayerGuildData::GetGuilEmblemBaseData(), "E_0_EC_0_P_0_PC_0_BC_0");

  engine::testing::LogCapture log;
  // Malformed: zeros, logged, no throw; a value past int32 is malformed too.
  for (const char* bad :
       {"E_1_EC_x", "E_1_EC_2_P_3_PC_4_BC_99999999999", "E_1_EC_2_P_3_PC_4_BC_5x"}) {
    // Cleared for each text, so a warning from an earlier one can't satisfy the check.
    log.Clear();
    EXPECT_EQ(PlayerGuildData::ParseGuildEmblem(bad), E{}) << bad;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "ParseGuildEmblem")) << bad;
  }

  // Number 3 has no entry and number 4 holds no color code; neither leaves a gap or a placeholder
  // in the list.
  LoadStringTable({{"COLORCODE_GuildColor_1", "FF0000"},
                   {"COLORCODE_GuildColor_2", "00FF00"},
                   {"COLORCODE_GuildColor_4", "x"}});
  EXPECT_EQ(PlayerGuildData::GetAllGuildCodeList(), (std::vector<std::string>{"FF0000", "00FF00"}));
}

TEST_F(PlayerGuildDataTest, ApplicantsAndTheirFlag) {
  Join({User(kMe, UT::Master)});
  CS_Guild_Wait_User a, b;
  a.account_idx = 10;
  b.account_idx = 11;
  guild.UpdateGuildWaitUser(std::vector<CS_Guild_Wait_User>{a, b});
  EXPECT_TRUE(guild.HasFlag(eGuildHasFlag::HasJoinWaitUsers));
  // Accepting moves applicant 10 from the waiting list to the members with the lowest working
  // rank, Normal.
  G2C_GuildJoinAcceptAck accept;
  accept.member_account_idx = 10;
  accept.is_accept = true;
  guild.Apply(accept);
  EXPECT_EQ(guild.FindGuildUser(10)->guild_user_type, UT::Normal);
  accept.member_account_idx = 11;
  accept.is_accept = false;
  guild.Apply(accept);  // a rejection leaves the flag to the next applicant list
  EXPECT_TRUE(guild.GuildWaitUser().empty());
  EXPECT_TRUE(guild.HasFlag(eGuildHasFlag::HasJoinWaitUsers));
}

// A donation is refused on the day the guild was made, on the day the member joined, and after a
// donation on the same day. The two flags each lift one of the first two rules, and a permitted
// donation shows no text.
TEST_F(PlayerGuildDataTest, DonationRules) {
  CS_GuildDonationConfig config;
  struct Case {
    const char* what;
    // Days before kNow: 0 triggers the rule in question, while 5 keeps the other rules out of the
    // way.
    int made_days_ago;
    int donated_days_ago;
    int joined_days_ago;
    eGuildDonationValueFlag flags;
    bool ok;
    const char* shown;
  };
  const Case cases[] = {
      {"made today", 0, 5, 5, eGuildDonationValueFlag::None, false,
       "GUILD_ERROR_CannotDonationJoinDate"},
      {"made today, unlimited", 0, 5, 5, eGuildDonationValueFlag::CreateDayUnlimit, true, ""},
      {"already today", 5, 0, 5, eGuildDonationValueFlag::None, false,
       "GUILD_ERROR_DonationTimeLimit"},
      {"joined today", 5, 5, 0, eGuildDonationValueFlag::None, false,
       "GUILD_ERROR_CannotDonationJoinDate"},
      {"joined today, unlimited", 5, 5, 0, eGuildDonationValueFlag::JoinDayUnlimit, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Texts from the previous row would otherwise be read as this row's refusal.
    ui->shown.clear();
    CS_Guild_User me = User(kMe, UT::Normal);
    me.donation_time = kNow.AddDays(-c.donated_days_ago);
    me.join_time = kNow.AddDays(-c.joined_days_ago);
    Join({me});
    G2C_GuildInfoGetAck again;
    // Join always dates the guild ten days back, so its data is copied, given the row's creation
    // date and stored again.
    again.guild_info = guild.GuildData();
    again.guild_info->maked_time = kNow.AddDays(-c.made_days_ago);
    guild.UpdateGuildData(again.guild_info, std::nullopt);
    config.value_flags = c.flags;
    guild.UpdateDonationMileageValue(config, std::nullopt);
    EXPECT_EQ(guild.CheckDonation(true), c.ok);
    EXPECT_EQ(ui->shown.empty() ? "" : ui->shown.back(), c.shown);
  }
  // Runs on the member left by the last row: 500 ends up as the guild's points, and 10 as the
  // member's own total.
  guild.UpdateDonation(kMe, 10, 500, kNow);
  EXPECT_EQ(guild.GetPoint(eGUILD_POINT_TYPE::GuildPoint), 500);
  EXPECT_EQ(guild.FindGuildUser(kMe)->total_donation_point, 10);
}

// The second batch repeats entry 5 and adds 3, which belongs between those already held. The
// result 5, 3, 2 shows that entries are matched by index and sorted downwards, not simply
// appended.
TEST_F(PlayerGuildDataTest, HistoryStaysNewestFirstWithoutRepeats) {
  const auto history = [](int64_t idx, eGuildHistoryType type) {
    CS_Guild_History h;
    h.history_idx = idx;
    h.history_type = type;
    return h;
  };
  guild.AddGuildHistory(std::vector<CS_Guild_History>{
      history(2, eGuildHistoryType::User_Join), history(5, eGuildHistoryType::User_Donation)});
  guild.AddGuildHistory(std::vector<CS_Guild_History>{history(5, eGuildHistoryType::User_Donation),
                                                      history(3, eGuildHistoryType::User_Ban)});
  std::vector<int64_t> idxs;
  for (const CS_Guild_History& h : guild.GuildHistoryList()) idxs.push_back(h.history_idx);
  EXPECT_EQ(idxs, (std::vector<int64_t>{5, 3, 2}));
  // The three entries differ in type, and the argument selects which types are returned: one entry
  // for true, two for false.
  EXPECT_EQ(guild.GetDefaultHistoryList(true).size(), 1u);
  EXPECT_EQ(guild.GetDefaultHistoryList(false).size(), 2u);
}

TEST_F(PlayerGuildDataTest, SupportersAndBoardAddresses) {
  CS_SupportGuildFriendCardData card;
  card.guild_friend_idx = 4;
  // Exactly as old as the 60 minute timeout, which pins the limit as inclusive.
  card.last_supported_time = kNow.AddMinutes(-60);
  guild.UpdateGuildFriendSupport(std::vector<CS_SupportGuildFriendCardData>{card});
  EXPECT_TRUE(guild.IsSupportEnable(guild.GuildFriendSupportList().front(), kNow));  // exactly due
  EXPECT_FALSE(
      guild.IsSupportADEnable(guild.GuildFriendSupportList().front(), kNow));    // no advertisement
  EXPECT_FALSE(guild.IsEnableGuildSupprot(eRAID_CONTENT_TYPE::GuildCrackBoss));  // support off
  G2C_AccountLoginPostNotify post;
  // Two conditions must hold: the login flag turns support on, and the content must be in the
  // configured list. The guild boss is not listed, so it stays closed even with support on.
  post.login_post_has_flag = eLOGINPOST_HAS_FLAG::GuildSupport;
  guild.SetupFromLoginPost(post);
  EXPECT_TRUE(guild.IsEnableGuildSupprot(eRAID_CONTENT_TYPE::GuildCrackBoss));
  EXPECT_FALSE(guild.IsEnableGuildSupprot(eRAID_CONTENT_TYPE::GuildBoss));

  CS_GuildBoardConfig board;
  // Each board address is the base followed by its own part; where no part is set, the base stands
  // alone.
  board.guild_board_url = "https://board/";
  board.write_guild_board = "write";
  guild.UpdateGuildBoardConfig(board);
  EXPECT_EQ(guild.WriteGuildBoard, "https://board/write");
  EXPECT_EQ(guild.GetGuildBoardList, "https://board/");

  // With false the list ends up absent, not present and empty, even though a list was passed in.
  guild.SetSupporterCardList(false, std::vector<CS_GuildSupportShortCardData>{});
  EXPECT_FALSE(guild.GuildSupporterCardList.has_value());
}

TEST_F(PlayerGuildDataTest, LogoutForgetsTheGuildAndTheRequests) {
  Join({User(kMe, UT::Master)});
  guild.AddJoinRequestGuildData(Listed(9));
  // The logout goes through the shared manager and not the guild object, so this also checks that
  // the guild data is reached from there.
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_EQ(guild.CheckedGuildIdx(), 0);
  EXPECT_TRUE(guild.JoinRequestList().empty());
  EXPECT_TRUE(guild.GuildMemberList().empty());
}

}  // namespace

namespace {

TEST_F(PlayerGuildDataTest,
       APointCostReadsRedWhenTheGuildHoldsLessWithItsNameAndHeldAmountOnRequest) {
  LoadStringTable({{"COMMON_GuildPoint_GuildPoint", "Guild points"},
                   {"TEXTCOLORCODE_PreSet_Red", "FF0000"},
                   {"TEXTCOLORCODE_PreSet_Green", "00FF00"}});
  // No members are needed; the guild only has to exist to hold points.
  Join({});
  guild.SetPoint(eGUILD_POINT_TYPE::GuildPoint, 1200);
  struct Case {
    int32_t cost;
    bool show_current;
    bool with_text;
    const char* text;
  };
  // The guild holds 1200, so a cost of 1500 is red and 1000 green, and an equal cost still counts
  // as affordable. The color closes before the slash, leaving the held amount uncolored.
  const Case cases[] = {
      {1500, false, false, "[FF0000]1,500[-]"},
      {1000, false, false, "[00FF00]1,000[-]"},
      {1200, false, true, "Guild points : [00FF00]1,200[-]"},
      {1500, true, false, "[FF0000]1,500[-] / 1,200"},
      {1500, true, true, "Guild points : [FF0000]1,500[-] / 1,200"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        guild.GetPointDiffText(eGUILD_POINT_TYPE::GuildPoint, c.cost, c.show_current, c.with_text),
        c.text)
        << c.text;
  }
}

}  // namespace
