// The board tab against the sandbox's board: notices then a page of posts, paging and its pause,
// what each authority may change, writing a post, leaving the sub-tab, post times; and the history
// views fetched per view, with the more button asking for older entries.
#include "screens/guild/UIPageGuildBoard.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "base/TolvTime.h"
#include "sandbox/SandboxHttpServer.h"
#include "screens/guild/GuildScene_test.h"
#include "screens/guild/UIPageGuildBoardHistory.h"
#include "screens/guild/UI_GuildEmblem.h"

namespace {

using guild_testing::GuildScene;
using guild_testing::kMe;
using guild_testing::Member;
using namespace std::chrono_literals;

const KVL::DateTime kNoon(2026, 4, 1, 12, 0, 0);
constexpr const char* kCommunity = "**/PAGE_Guild/Bodies/Board/Views/Community/";

// Runs the page against two servers. Board requests go over real HTTP to a sandbox server that
// SetUp starts on this machine; guild messages go through GuildScene, where the test answers them
// with Reply. A test seeds posts, calls Open, taps, and waits with Settle until the answer is in.
// Later moves the time.
class GuildBoardTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The page's memory outlives a page and would carry over from the test before. With BBS as the
    // last tab, Open lands on the board without naming a tab.
    PAGE_Guild::PageGuildMemory() = {};
    PAGE_Guild::PageGuildMemory().LastTabType = eGuildUITab::BBS;
    ASSERT_TRUE(s_.Start());
    TolvTime::set_SERVER_TIME(kNoon);
    SandboxJsonService::Mount mount;
    mount.name = "board";
    mount.kind = SandboxJsonService::FindKind("guild_board");
    ASSERT_NE(mount.kind, nullptr);
    for (const char* op : {"notice", "list", "write", "delete", "modify"})
      mount.paths[std::string("/gb/") + op] = op;
    // The same key is written out in Board() and Seed; the three have to change together.
    mount.key = SandboxJsonService::Key{"public_key", "s3cret-key",
                                        Json{{"ErrorCode", 401}, {"ErrorMsg", "BadKey"}}};
    mount.config = Json{{"members", {{"501", {kMe, 7}}}}};
    // Fixed list answers of a board far larger than the sandbox's, one per row total.
    std::map<std::string, Json> fixed;
    // The two large totals are the last values a signed 32-bit integer holds. The row lists stay
    // empty, as just the total matters for the page count.
    for (const int64_t total : {int64_t{5}, int64_t{2147483646}, int64_t{2147483647}})
      fixed["/gb/total/" + std::to_string(total)] =
          Json{{"ErrorCode", 0}, {"TotalRowCount", total}, {"GuildBoardInfo", Json::array()}};
    server_ = std::make_unique<SandboxHttpServer>(
        std::nullopt, fixed, [](std::string_view) -> Json { return nullptr; },
        [](const std::string&) {}, SandboxHttpServer::Limits{},
        std::vector<SandboxJsonService::Mount>{mount});
    // Port 0 lets the system pick a free port, so Board() and Seed can ask for the number only
    // after this call.
    server_->Start(0);
  }
  void TearDown() override { server_->Stop(); }
  // Small limits that the tests count on: two posts a page, 20 characters a post and five seconds
  // between requests. Changing one changes the expected pages, toasts and Later calls.
  CS_GuildBoardConfig Board() const {
    CS_GuildBoardConfig config;
    config.show_board_count_on_page = 2;
    config.limit_input_character = 20;
    config.re_request_seconds = 5;
    config.bbs_refresh_timeout = 3;
    config.public_key = "s3cret-key";
    config.guild_board_url = "http://127.0.0.1:" + std::to_string(server_->Port());
    config.get_notice_guild_board_list = "/gb/notice";
    config.get_guild_board_list = listPath_;
    config.write_guild_board = "/gb/write";
    config.delete_guild_board = "/gb/delete";
    config.modify_guild_board = "/gb/modify";
    return config;
  }
  // Writes a post straight to the board server, past the page and its checks. Type 1 is a notice
  // and 2 an ordinary post. Posts have to be in before Open, which reads the first page.
  void Seed(int64_t account, int type, const std::string& text) {
    httplib::Client client("127.0.0.1", server_->Port());
    Json body{{"public_key", "s3cret-key"},
              {"world_idn", 0},
              {"guild_idx", 501},
              {"account_idx", account},
              {"nickname", "Other"},
              {"board_type", type},
              {"content", text}};
    ASSERT_TRUE(client.Post("/gb/write", body.dump(), "text/json"));
  }
  // The page opens on the board tab; the board's configuration comes from the game server.
  void Open(eGuildAuthority normal = eGuildAuthority::None,
            eGuildHasFlag flags = eGuildHasFlag::None) {
    // The player is an ordinary member and account 7 a manager; normal is the authority granted to
    // ordinary members, so it decides what the player may do.
    GuildScene::Join(guild_testing::Guild(),
                     {Member(kMe, "Aster"), Member(7, "Other", eGuildUserType::Manager)}, normal);
    PlayerGuildData::Instance().GuildHasFlag = flags;
    ASSERT_TRUE(
        s_.Load("PAGE_Guild", {eGuildResult::Success, eGuildUserType::None, eGuildUITab::None}));
    h_.Frames(3);
    // The reply below is empty, so the configuration has to be put in place by hand before it
    // arrives; the page then knows where to ask.
    PlayerGuildData::Instance().UpdateGuildBoardConfig(Board());
    s_.Reply("C2G_GuildBoardInfoGet", G2C_GuildBoardInfoGetAck{});
    ASSERT_TRUE(Settle());
  }
  // Frames (with the service's thread given time) until nothing waits for the board.
  bool Settle() {
    // The page locks input while it waits for the board, so a free lock means the answer is in.
    // Without the short sleep the 3000 tries could run out before the service answers.
    return h_.RunUntil(
        [&] {
          std::this_thread::sleep_for(1ms);
          return !GuildScene::InputLocked();
        },
        3000, "board answered");
  }
  // Moves the test's clock and the server time together. The board's pause is five seconds, so
  // Later(6) is just past it.
  void Later(int seconds) {
    now_ = now_ + KVL::TimeSpan::FromSeconds(seconds);
    TolvTime::set_SERVER_TIME(now_);
  }
  UIPageGuildBoardCommunity& community() {
    return *h_.Find<UIPageGuildBoardCommunity>(
        std::string(kCommunity).substr(0, std::string(kCommunity).size() - 1));
  }
  std::vector<std::string> Contents() {
    std::vector<std::string> texts;
    for (const auto& post : community().Posts())
      texts.push_back((post.IsNotice ? "notice:" : "") + post.Content);
    return texts;
  }
  UIPageGuildBoardCommunityContent* Row(int i) {
    return h_.Find<UIPageGuildBoardCommunityContent>(std::string(kCommunity) + "Board/Table/" +
                                                     KVL::Format("{0:00}", i));
  }

  // GuildBoardTotalTest points this at a fixed answer; it is read when Open builds the
  // configuration, so it has to be set before.
  std::string listPath_ = "/gb/list";
  // Declared before s_, which is built from it and must be destroyed first.
  engine::testing::Harness h_;
  GuildScene s_{h_};
  std::unique_ptr<SandboxHttpServer> server_;
  KVL::DateTime now_ = kNoon;
};

// Five posts at two a page make pages of 2, 2 and 1, newest first. Notices stand above the first
// page and do not use up its two places.
TEST_F(GuildBoardTabTest, TheFirstPageShowsTheNoticesThenPostsAndTheArrowsPageWithinTheirPause) {
  Seed(7, 1, "Raid at nine");
  for (const char* text : {"one", "two", "three", "four", "five"}) Seed(7, 2, text);
  Open();
  EXPECT_EQ(Contents(), (std::vector<std::string>{"notice:Raid at nine", "five", "four"}));
  EXPECT_EQ(community().TotalPageCount(), 3);
  EXPECT_NE(community().m_PageNumberText->text().find(" / 3"), std::string::npos)
      << community().m_PageNumberText->text();
  h_.Frames(2);
  ASSERT_NE(Row(0), nullptr);
  EXPECT_EQ(Row(0)->m_Frmae->activeIndex(), 1) << "a notice's frame";
  EXPECT_EQ(Row(1)->m_GuildIcon->activeIndex(), 2) << "written by a manager";

  // Within the pause the arrow only says so.
  s_.ClearToast();
  // Open read the first page at this same server time, so the pause is still on and the page must
  // not change.
  h_.Tap(std::string(kCommunity) + "Pages/2_Btn_Next");
  EXPECT_EQ(s_.Toast(), "PAGE_Guild_ErrRequestTooFast");
  EXPECT_EQ(community().CurrentPage(), 0);

  Later(6);
  h_.Tap(std::string(kCommunity) + "Pages/2_Btn_Next");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Contents(), (std::vector<std::string>{"three", "two"}))
      << "no notices after the first page";
  Later(6);
  h_.Tap(std::string(kCommunity) + "Pages/2_Btn_Next");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Contents(), (std::vector<std::string>{"one"}));
  Later(6);
  h_.Tap(std::string(kCommunity) + "Pages/2_Btn_Next");
  h_.Frames(3);
  EXPECT_EQ(community().CurrentPage(), 2) << "nothing after the last page";
}

TEST_F(GuildBoardTabTest, AnEmptyBoardSaysSoAndAnUnreadBoardIsMarkedRead) {
  Open(eGuildAuthority::None, eGuildHasFlag::HasBBSUpdated);
  EXPECT_TRUE(Contents().empty());
  EXPECT_EQ(community().m_DataLoadingText->text(), "PAGE_Guild_NotExistBoardData");
  EXPECT_NE(community().m_PageNumberText->text().find("0[-] / 0"), std::string::npos)
      << community().m_PageNumberText->text();
  ASSERT_FALSE(s_.Sent("C2G_GuildBBSSubmit").empty());
  EXPECT_EQ(s_.Sent("C2G_GuildBBSSubmit").front()->As<C2G_GuildBBSSubmit>().submit_type,
            eGuildBBSSubmitType::GetTimeUpdate);
  EXPECT_FALSE(PlayerGuildData::Instance().HasFlag(eGuildHasFlag::HasBBSUpdated));
}

// The page count is the row total over the rows a page shows (two here), rounded up, up to the
// largest total the answer can hold.
struct TotalCase {
  int64_t total;
  int pages;
};
class GuildBoardTotalTest : public GuildBoardTabTest,
                            public ::testing::WithParamInterface<TotalCase> {};

TEST_P(GuildBoardTotalTest, ThePageCountIsTheRowTotalInPagesRoundedUp) {
  listPath_ = "/gb/total/" + std::to_string(GetParam().total);
  Open();
  EXPECT_EQ(community().TotalPageCount(), GetParam().pages);
  EXPECT_NE(community().m_PageNumberText->text().find("1[-] / " + std::to_string(GetParam().pages) +
                                                      "[/u]"),
            std::string::npos)
      << community().m_PageNumberText->text();
}

// 2147483646 / 2 is exactly 1073741823; one row more needs a further page. That largest total is
// also where rounding up by adding 1 first would overflow 32 bits.
INSTANTIATE_TEST_SUITE_P(Totals, GuildBoardTotalTest,
                         ::testing::Values(TotalCase{5, 3}, TotalCase{2147483646, 1073741823},
                                           TotalCase{2147483647, 1073741824}));

TEST_F(GuildBoardTabTest, EachAuthorityMayChangeWhatItShould) {
  struct Case {
    const char* name;
    eGuildAuthority authority;
    // modify_theirs is false in each case: even a manager may delete another member's post but not
    // reword it.
    bool modify_notice, delete_notice, modify_theirs, delete_theirs;
  } cases[] = {
      {"member", eGuildAuthority::None, false, false, false, false},
      {"deleter", eGuildAuthority::BBSDelete, false, false, false, true},
      {"manager", eGuildAuthority::BBSManagement, true, true, false, true},
  };
  // Seeded once: the posts live on the board server and outlast the page, which is loaded anew for
  // each case. The player's post is written last and so stands above the other.
  Seed(7, 1, "notice");
  Seed(7, 2, "theirs");
  Seed(kMe, 2, "mine");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.authority);
    ASSERT_EQ(Contents(), (std::vector<std::string>{"notice:notice", "mine", "theirs"}));
    h_.Frames(2);
    const auto shown = [&](int row, bool modify) {
      return (modify ? Row(row)->m_ModifyButton : Row(row)->m_DeleteButton)->alpha() > 0.0f;
    };
    EXPECT_EQ(shown(0, true), c.modify_notice);
    EXPECT_EQ(shown(0, false), c.delete_notice);
    EXPECT_TRUE(shown(1, true) && shown(1, false)) << "the player's own post";
    EXPECT_EQ(shown(2, true), c.modify_theirs);
    EXPECT_EQ(shown(2, false), c.delete_theirs);
    EXPECT_EQ(community().m_GuildBoardNoticeButton->alpha() > 0.0f, c.modify_notice)
        << "notices are the managers'";
    // Leaves the guild page so that the next Open builds a fresh one under the next authority.
    ASSERT_TRUE(s_.Load("PAGE_Main"));
  }
}

TEST_F(GuildBoardTabTest, AWrittenPostIsCheckedSentAndShownAndTheGameServerTold) {
  Open();
  UIInput& input = *community().m_InputBoard;
  // Open has just read the board, so the pause is on for all three. The first two still get their
  // own toasts, which shows that the text is checked before the pause. A tab and a line break
  // count as empty; the second text is 21 characters against a limit of 20.
  struct Case {
    const char* text;
    const char* toast;
  } refused[] = {
      {"\t\n", "PAGE_Guild_ErrNotExistGuildBoardInput"},
      {"twenty-one characters", "PAGE_Guild_ErrGuildBoardInputLength"},
      {"too soon", "PAGE_Guild_ErrRequestTooFast"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.text);
    // 0 lifts the field's own limit; otherwise the long text could be cut before the page gets to
    // refuse it.
    input.characterLimit = 0;
    input.set_value(c.text);
    s_.ClearToast();
    h_.Tap(std::string(kCommunity) + "Btn_Write");
    EXPECT_EQ(s_.Toast(), c.toast);
  }
  EXPECT_TRUE(s_.Sent("C2G_GuildBBSSubmit").empty());
  Later(6);
  input.set_value("hello all");
  h_.Tap(std::string(kCommunity) + "Btn_Write");
  ASSERT_TRUE(Settle());
  // The write is followed by a new read of the list. These frames let that read start, so that the
  // second Settle waits for it.
  h_.Frames(3);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Contents(), (std::vector<std::string>{"hello all"}));
  EXPECT_EQ(input.value(), "");
  ASSERT_EQ(s_.Sent("C2G_GuildBBSSubmit").size(), 1u);
  EXPECT_EQ(s_.Sent("C2G_GuildBBSSubmit").back()->As<C2G_GuildBBSSubmit>().submit_type,
            eGuildBBSSubmitType::Submit);
}

TEST_F(GuildBoardTabTest, LeavingTheCommunityCancelsWhatItWaitsFor) {
  Open();
  Later(6);
  h_.Tap(std::string(kCommunity) + "Btn_Refresh");
  EXPECT_TRUE(GuildScene::InputLocked());
  // Input is locked meanwhile, so the sub-tab changes as a back key or the tutorial would change
  // it.
  auto& board = *h_.Find<UIPageGuildBoard>("**/PAGE_Guild/Bodies/Board");
  board.m_SubTabManager->OnTabButtonClicked(board.m_DefaultHistoryBtn.get());
  h_.Frames(3);
  // The history asks the game server; the board request is gone with its lock.
  s_.Reply("C2G_GuildHistoryGet", G2C_GuildHistoryGetAck{});
  h_.Frames(30);
  EXPECT_FALSE(GuildScene::InputLocked());
  EXPECT_EQ(community().m_Root->alpha(), 0.0f);
}

TEST_F(GuildBoardTabTest, APostTimeIsTheElapsedTimeTodayAndItsDateBefore) {
  guild_testing::AddTexts({{"PAGE_Guild_WriteTimeToday", "{0} ago"}});
  const std::string today =
      UIPageGuildBoardCommunityContent::TimeText("2026-04-01 10:00:00", kNoon);
  EXPECT_NE(today.find("ago"), std::string::npos) << today;
  // Just 13 hours before kNoon but on the day before, so the date is shown: the calendar day
  // decides, not 24 hours.
  EXPECT_EQ(UIPageGuildBoardCommunityContent::TimeText("2026-03-31 23:00:00", kNoon), "26.03.31");
  EXPECT_EQ(UIPageGuildBoardCommunityContent::TimeText("not a time", kNoon), "not a time");
}

// Entries share one name and time, so a test tells them apart by index, type and value. What value
// means depends on the type: a level, a donated amount or a user type, for example.
CS_Guild_History Entry(int64_t idx, eGuildHistoryType type, int value = 0) {
  CS_Guild_History entry;
  entry.history_idx = idx;
  entry.history_type = type;
  entry.user_nick_name = "Dune";
  entry.history_value_1 = value;
  entry.history_time = kNoon;
  return entry;
}

TEST_F(GuildBoardTabTest, EachHistoryViewIsFetchedOnceAndMoreAsksForTheBatchBeforeItsOldest) {
  Open();
  h_.Tap("**/PAGE_Guild/Bodies/Board/SubTabs/1_History");
  h_.Frames(3);
  ASSERT_EQ(s_.Sent("C2G_GuildHistoryGet").size(), 1u);
  EXPECT_FALSE(s_.Sent("C2G_GuildHistoryGet").back()->As<C2G_GuildHistoryGet>().get_donation);
  G2C_GuildHistoryGetAck ack;
  ack.result = eGuildResult::Success;
  ack.history_list = std::vector<CS_Guild_History>{
      Entry(30, eGuildHistoryType::User_Change_UserType, 8),
      Entry(20, eGuildHistoryType::User_Donation, 500), Entry(10, eGuildHistoryType::User_Join)};
  // The test's reply does not fill the player's history by itself; entries are added by hand
  // first, so that the page finds them when the reply arrives.
  PlayerGuildData::Instance().AddGuildHistory(ack.history_list);
  s_.Reply("C2G_GuildHistoryGet", ack);
  auto& history = *h_.Find<UIPageGuildBoardHistory>("**/PAGE_Guild/Bodies/Board/Views/History");
  ASSERT_EQ(history.Shown().size(), 2u) << "no donations in this view";
  // Value 8 picks the Manager text. No text is registered for the key in this test, so the key
  // itself is expected.
  EXPECT_EQ(UIPageGuildBoardHistoryContent::EventText(history.Shown()[0]),
            "GUILD_HISTORY_User_Change_UserType_Manager");

  h_.Tap("**/PAGE_Guild/Bodies/Board/SubTabs/2_Donation");
  h_.Frames(3);
  ASSERT_EQ(s_.Sent("C2G_GuildHistoryGet").size(), 2u);
  EXPECT_TRUE(s_.Sent("C2G_GuildHistoryGet").back()->As<C2G_GuildHistoryGet>().get_donation);
  // 0 because this view has not been fetched yet, even though donation 20 is already held from the
  // other view's answer.
  EXPECT_EQ(s_.Sent("C2G_GuildHistoryGet").back()->As<C2G_GuildHistoryGet>().history_idx, 0);
  s_.Reply("C2G_GuildHistoryGet", ack);
  ASSERT_EQ(history.Shown().size(), 1u);

  h_.Tap("**/PAGE_Guild/Bodies/Board/SubTabs/1_History");
  h_.Frames(3);
  EXPECT_EQ(s_.Sent("C2G_GuildHistoryGet").size(), 2u)
      << "a view fetched before shows what is held";
  EXPECT_EQ(history.Shown().size(), 2u);
  h_.Tap("**/PAGE_Guild/Bodies/Board/Views/History/Btn_More");
  ASSERT_EQ(s_.Sent("C2G_GuildHistoryGet").size(), 3u);
  // Entry 10 is the oldest in this view, so the next batch starts before it.
  EXPECT_EQ(s_.Sent("C2G_GuildHistoryGet").back()->As<C2G_GuildHistoryGet>().history_idx, 10);
  G2C_GuildHistoryGetAck none;
  none.result = eGuildResult::NoMoreHistory;
  s_.Reply("C2G_GuildHistoryGet", none);
  EXPECT_TRUE(history.m_GetMoreButton->IsDisabled());
  s_.ClearToast();
  h_.Tap("**/PAGE_Guild/Bodies/Board/Views/History/Btn_Refresh");
  EXPECT_EQ(s_.Toast(), "PAGE_Guild_BBSRefreshTimeTooFast");
}

// Each history row says who: the guild (its emblem, no card) or the member (the card, no emblem)
// by name, then what happened in the text of its type.
TEST_F(GuildBoardTabTest, AHistoryRowNamesTheGuildOrTheMemberAndTellsWhatHappened) {
  guild_testing::AddTexts({{"PAGE_Guild_GuildAlarm", "[Guild]"},
                           {"PAGE_Guild_MemberAlarm", "[{0}]"},
                           {"PAGE_Guild_FreeJoin", "Open"},
                           {"GUILD_HISTORY_Guild_LevelUp", "The guild reached Lv.{0}."},
                           {"GUILD_HISTORY_Guild_Change_JoinType", "Joining is now: {0}"},
                           {"GUILD_HISTORY_User_Join", "joined the guild."}});
  Open();
  h_.Tap("**/PAGE_Guild/Bodies/Board/SubTabs/1_History");
  h_.Frames(3);
  // A custom text is shown as written, after the member's name and with the member's card, even
  // though its type begins with Guild_.
  CS_Guild_History custom = Entry(10, eGuildHistoryType::Guild_CustomText);
  custom.custom_text = "Thanks for the raid!";
  G2C_GuildHistoryGetAck ack;
  ack.result = eGuildResult::Success;
  ack.history_list =
      std::vector<CS_Guild_History>{Entry(40, eGuildHistoryType::Guild_LevelUp, 5),
                                    Entry(30, eGuildHistoryType::Guild_Change_JoinType, 0),
                                    Entry(20, eGuildHistoryType::User_Join), custom};
  PlayerGuildData::Instance().AddGuildHistory(ack.history_list);
  s_.Reply("C2G_GuildHistoryGet", ack);
  h_.Frames(2);
  struct Case {
    const char* text;
    bool guild;  // the emblem shows, not the card
  } cases[] = {
      {"[Guild] The guild reached Lv.5.", true},
      {"[Guild] Joining is now: Open", true},
      {"[Dune] joined the guild.", false},
      {"[Dune] Thanks for the raid!", false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    const std::string row =
        "**/PAGE_Guild/Bodies/Board/Views/History/**/History_" + std::to_string(i);
    auto* content = h_.Find<UIPageGuildBoardHistoryContent>(row);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->m_Description->text(), cases[i].text);
    EXPECT_EQ(content->m_UserCard->GetComponent<UIWidget>()->alpha(), cases[i].guild ? 0.0f : 1.0f);
    // The emblem exists in member rows too and is hidden by alpha, so it has to be found in each
    // row.
    auto* emblem = h_.Find<UI_GuildEmblem>(row + "/**/UI_GuildEmblem");
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->m_BackGround->alpha(), cases[i].guild ? 1.0f : 0.0f);
  }
}

}  // namespace
