// The PvP block list popup with its requests kept and answered by the test: its pages and what
// each asks of the server, and the unblocks of one, the checked ones and all.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "player/PlayerFriendData.h"
#include "screens/pvp/POPUP_PvPBlockUser.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using pvp_testing::PvpScene;

constexpr const char* kPopup = "**/POPUP_PvPBlockUser/Frame/";
const KVL::DateTime kNewest(2024, 5, 1, 12, 0, 0);

// Blocked players `first` to `first + count - 1`, each blocked an hour before the one before it.
std::vector<CS_PvPBlockUser> Blocked(int first, int count) {
  std::vector<CS_PvPBlockUser> users;
  for (int i = first; i < first + count; ++i) {
    CS_PvPBlockUser user;
    user.account_idx = 300000 + i;
    user.nickname = "Rival" + std::to_string(i);
    user.block_time = kNewest - KVL::TimeSpan::FromHours(i);
    users.push_back(user);
  }
  return users;
}

class PvPBlockUserPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    PvpScene::Login();
    s_.CaptureRequests();
    POPUP_PvPBlockUser::OpenPopup(nullptr);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    popup_ = dynamic_cast<POPUP_PvPBlockUser*>(s_.shell.objects.popups->CurrentPopup());
    ASSERT_NE(popup_, nullptr);
  }
  size_t Gets() const { return s_.Sent("C2G_PvPBlockUserGet").size(); }
  KVL::DateTime LastAsked() const {
    return s_.Sent("C2G_PvPBlockUserGet").back()->As<C2G_PvPBlockUserGet>().last_get_blocktime;
  }
  // The server's page of `count` entries from `first`, of 25 at 10 a page, as its handler applies
  // it.
  void AnswerPage(int first, int count, int total = 25) {
    G2C_PvPBlockUserGetAck ack;
    ack.total_count = total;
    ack.count_per_page = 10;
    ack.block_user_list = Blocked(first, count);
    PlayerFriendData::Instance().Apply(ack);
    s_.Answer("C2G_PvPBlockUserGet", ack);
    s_.Frames(2);
  }
  std::string PageText() const { return s_.Label(std::string(kPopup) + "Pages/2_Page"); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : popup_->Rows()) names.push_back(row.cs_blockuser.nickname);
    return names;
  }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  POPUP_PvPBlockUser* popup_ = nullptr;
};

// An empty cache asks for the newest page; later pages are asked for from the last entry held, a
// page held is shown at once, and the way back to the first page asks for the newest again.
TEST_F(PvPBlockUserPopupTest, ThePagesComeFromTheCacheOrTheServer) {
  ASSERT_EQ(Gets(), 1u);
  EXPECT_EQ(LastAsked(), KVL::DateTime::MaxValue());
  AnswerPage(0, 10);
  EXPECT_EQ(PageText(), "1 / 3\n(25)");
  EXPECT_EQ(Names().front(), "Rival0");

  struct Step {
    const char* what;
    const char* button;
    bool asks;                      // a request goes
    std::optional<int> first_sent;  // the server's page then (10 entries from it)
    const char* page;
    const char* top;
  };
  const Step steps[] = {
      {"to page 2, not held", "3_Next", true, 10, "2 / 3\n(25)", "Rival10"},
      {"to page 3, not held", "3_Next", true, 20, "3 / 3\n(25)", "Rival20"},
      {"past the last page", "3_Next", false, std::nullopt, "3 / 3\n(25)", "Rival20"},
      {"back to page 2, held", "1_Prev", false, std::nullopt, "2 / 3\n(25)", "Rival10"},
      {"back to page 1: the newest again", "1_Prev", true, 0, "1 / 3\n(25)", "Rival0"},
      {"before the first page", "1_Prev", false, std::nullopt, "1 / 3\n(25)", "Rival0"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const size_t before = Gets();
    const KVL::DateTime held_last = PlayerFriendData::Instance().GetPvPBlockUserLastBlockTime();
    h_.Tap(std::string(kPopup) + "Pages/" + step.button);
    ASSERT_EQ(Gets(), before + (step.asks ? 1 : 0));
    if (step.asks) {
      EXPECT_EQ(LastAsked(), *step.first_sent == 0 ? KVL::DateTime::MaxValue() : held_last);
      AnswerPage(*step.first_sent, *step.first_sent == 20 ? 5 : 10);
    }
    EXPECT_EQ(PageText(), step.page);
    ASSERT_FALSE(Names().empty());
    EXPECT_EQ(Names().front(), step.top);
  }
}

// The unblocks: one row's, the checked rows', all; the server's refusal; and with nothing blocked
// no button asks anything.
TEST_F(PvPBlockUserPopupTest, UnblocksSendTheirAccountsAndTellTheResult) {
  AnswerPage(0, 10);
  struct Case {
    const char* what;
    std::vector<int> checked;  // rows checked first
    std::string button;        // on the popup or on row 0
    bool all;
    std::vector<int64_t> accounts;
    bool success;
    const char* toast;
  };
  const Case cases[] = {
      {"the server refuses",
       {},
       "List/**/User_0/Btn_Unblock",
       false,
       {300000},
       false,
       "POPUP_PvPBlockUser_BlockAlarm_Fail"},
      {"one row's button",
       {},
       "List/**/User_0/Btn_Unblock",
       false,
       {300000},
       true,
       "POPUP_PvPBlockUser_BlockFriendClearAlarm_Success"},
      {"two checked rows",
       {1, 2},
       "Btn_UnblockSelected",
       false,
       {300002, 300003},
       true,
       "POPUP_PvPBlockUser_BlockFriendClearAlarm_Empty"},
      {"all",
       {},
       "Btn_UnblockAll",
       true,
       {},
       true,
       "POPUP_PvPBlockUser_BlockFriendClearAlarm_Empty"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int row : c.checked)
      h_.Tap(std::string(kPopup) + "List/**/User_" + std::to_string(row) + "/Frame");
    const size_t before = s_.Sent("C2G_PvPBlockUserUnblock").size();
    h_.Tap(std::string(kPopup) + c.button);
    ASSERT_EQ(s_.Sent("C2G_PvPBlockUserUnblock").size(), before + 1);
    const auto& sent = s_.Sent("C2G_PvPBlockUserUnblock").back()->As<C2G_PvPBlockUserUnblock>();
    EXPECT_EQ(sent.is_all, c.all);
    EXPECT_EQ(sent.unblock_account_idx_list.value_or(std::vector<int64_t>{}), c.accounts);
    G2C_PvPBlockUserUnblockAck ack;
    ack.is_all = c.all;
    ack.is_success = c.success;
    if (!c.accounts.empty()) ack.unblock_account_idx_list = c.accounts;
    if (c.success)
      PlayerFriendData::Instance().UnblockPvPBlockUser(ack.is_all, ack.unblock_account_idx_list);
    const size_t gets = Gets();
    s_.Answer("C2G_PvPBlockUserUnblock", ack);
    s_.Frames(2);
    EXPECT_EQ(s_.Toast(), c.toast);
    // After a success the first page is shown again, from the rows held (asked for when none is).
    if (c.success) {
      EXPECT_EQ(popup_->CurrentPage(), 1);
    }
    for (const auto& row : popup_->Rows()) {
      EXPECT_EQ(c.success && std::count(c.accounts.begin(), c.accounts.end(),
                                        row.cs_blockuser.account_idx) > 0,
                false);
    }
    if (c.all) {
      EXPECT_EQ(Gets(), gets + 1);
    }
  }
  // Nothing blocked: no button sends.
  AnswerPage(0, 0, 0);
  const size_t before = s_.Sent("C2G_PvPBlockUserUnblock").size();
  h_.Tap(std::string(kPopup) + "Btn_UnblockAll");
  h_.Tap(std::string(kPopup) + "Btn_UnblockSelected");
  EXPECT_EQ(s_.Sent("C2G_PvPBlockUserUnblock").size(), before);
  EXPECT_EQ(PageText(), "1 / 1\n(0)");
}

}  // namespace
