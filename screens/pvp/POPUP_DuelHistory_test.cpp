// The duel history popup: each past duel's outcome, opponent and card, and the ranking change it
// brought, which is left out when the ranking stayed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "engine/ui/UISpriteMulti.h"
#include "screens/pvp/POPUP_DuelHistory.h"
#include "screens/pvp/PvpScene_test.h"

namespace {

using pvp_testing::PvpScene;

// Rows are found by position: the loop appends "History_" and the index, so the third duel is
// looked up under List/History_2/.
constexpr const char* kRows = "**/POPUP_DuelHistory/Frame/List/";

TEST(DuelHistoryPopupTest, EachRowShowsTheOutcomeAndTheRankingChangeOnlyWhenThereWasOne) {
  engine::testing::Harness h;
  PvpScene s(h);
  ASSERT_TRUE(s.Start());
  PvpScene::Login();
  struct Row {
    const char* name;
    bool victory;
    int64_t before, after;
    int flag;  // sprite index: 0 a win, 1 a defeat
    const char* flagText;
    std::string change;  // empty: no change label nor arrow
  };
  // The rows cover a rise, a fall and no move. A lower ranking number is the better one, and the
  // label carries no sign: 40 to 35 shows "5" and 35 to 38 shows "3", so only the arrow tells the
  // direction.
  const Row rows[] = {
      {"Ash", true, 40, 35, 0, "POPUP_DuelHistory_Win", "5"},
      {"Birch", false, 35, 38, 1, "POPUP_DuelHistory_Lose", "3"},
      {"Cedar", true, 12, 12, 0, "POPUP_DuelHistory_Win", ""},
  };
  std::vector<CS_DuelHistory> history;
  for (const Row& row : rows) {
    CS_DuelHistory entry;
    entry.user_nickname = row.name;
    entry.card_idn_1 = 102;
    entry.victory = row.victory;
    entry.before_ranking = row.before;
    entry.changed_ranking = row.after;
    entry.duel_time = TolvTime::REAL_TIME().AddHours(-2);
    history.push_back(entry);
  }
  POPUP_DuelHistory::OpenPopup(history);
  ASSERT_TRUE(s.shell.RunUntilPopup());
  s.Frames(2);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    const std::string at = std::string(kRows) + "History_" + std::to_string(i) + "/";
    EXPECT_EQ(s.Label(at + "Name"), row.name);
    EXPECT_EQ(s.Label(at + "FlagText"), GlobalData::GetLocalizeText(row.flagText));
    auto* flag = h.Find<UISpriteMulti>(at + "Flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->activeIndex(), row.flag);
    auto* change = h.Find(at + "Change");
    auto* arrow = h.Find<UISpriteMulti>(at + "UpDown");
    // Both objects have to exist in the third row as well, where they are inactive rather than
    // absent. The assertions stop the test before the null pointers would be used below.
    ASSERT_NE(change, nullptr);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(change->activeSelf(), !row.change.empty());
    EXPECT_EQ(arrow->gameObject().activeSelf(), !row.change.empty());
    if (!row.change.empty()) {
      EXPECT_EQ(s.Label(at + "Change"), row.change);
      // The flag's index serves for the arrow too, because in these rows the win that moves the
      // ranking raises it and the defeat lowers it.
      EXPECT_EQ(arrow->activeIndex(), row.flag) << "up for a win, down for a defeat";
    }
    EXPECT_NE(h.Find(at + "Face/UI_CardSmall"), nullptr) << "the opponent's card";
  }
}

}  // namespace
