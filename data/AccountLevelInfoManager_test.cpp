// The account-level table: merged levels, unlock entries and the look-ups by experience and
// content.
#include "data/AccountLevelInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using AccountLevelTest = TableTest<AccountLevelInfoManager>;

// Six rows for five level numbers: level 4 is left out, level 5 comes twice and level 0 is last,
// so one table shows the gap, the merge and the refusal.
constexpr const char* kLevels =
    R"(<Row Level="1" Exp="100" MaxSP="30"/>)"
    R"(<Row Level="2" Exp="250" MaxSP="32" ClientUnlockContent="Arena" ShowUnlockPopup="false"/>)"
    R"(<Row Level="3" Exp="450" MaxSP="34" ClientUnlockContent="#Raid"/>)"
    R"(<Row Level="5" Exp="900" MaxSP="40" ClientUnlockContent="Guild"/>)"
    R"(<Row Level="5" Exp="0" ClientUnlockContent="SoulTower"/>)"
    R"(<Row Level="0" Exp="5"/>)";

TEST_F(AccountLevelTest, RowsOfOneLevelMergeAndLevelZeroIsRefused) {
  // Set up before Load so that the warning written during parsing is caught.
  KVL::testing::LogCapture log;
  Load(kLevels);
  // Levels 1, 2, 3 and 5 remain.
  ASSERT_EQ(table().Count(), 4);
  const AccountLevelInfo* five = table().GetInfoByIntKey(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->Exp, 900);  // a 0 on the further row changes nothing
  EXPECT_EQ(five->MaxSP, 40);
  ASSERT_EQ(five->ClientUnlockContentList.size(), 2u);
  EXPECT_EQ(five->ClientUnlockContentList[1].ContentName, "SoulTower");
  EXPECT_TRUE(five->ClientUnlockContentList[1].ShowUnlockPopup);
  EXPECT_TRUE(table().GetInfoByIntKey(3)->ClientUnlockContentList.empty());  // "#" unlocks nothing
  EXPECT_EQ(log.warnings,
            std::vector<std::string>{"AccountLevelInfo invalid or already exists Level:0"});
}

// The comparison is strict, so experience equal to a threshold already belongs to the next row:
// 100 gives level 2. From 450 to 899 the answer is 5, as there is no level 4, and 900 passes the
// last threshold.
TEST_F(AccountLevelTest, LevelByExperienceIsTheFirstWhoseThresholdIsAbove) {
  Load(kLevels);
  const struct {
    int exp;
    int level;  // 0: none
  } cases[] = {{0, 1}, {99, 1}, {100, 2}, {250, 3}, {449, 3}, {899, 5}, {900, 0}};
  for (const auto& c : cases) {
    const AccountLevelInfo* info = table().GetInfoByExp(c.exp);
    EXPECT_EQ(info ? info->Level : 0, c.level) << c.exp;
  }
}

TEST_F(AccountLevelTest, ContentsUnlockAtTheirFirstListedLevel) {
  Load(kLevels + std::string(R"(<Row Level="7" Exp="1500" ClientUnlockContent="Arena"/>)"));
  // Levels 2 and 7 both list Arena; this look-up stops at 2, while the full list below keeps both.
  EXPECT_EQ(table().GetAllowContentLevel("Arena"), 2);
  EXPECT_EQ(table().GetAllowContentLevel("arena"), -1);
  EXPECT_EQ(table().GetAllowContentLevel("Raid"), -1);
  EXPECT_FALSE(table().IsAllowContent("Arena", 1));
  EXPECT_TRUE(table().IsAllowContent("Arena", 2));
  // A content no level lists stays locked, even though its look-up level of -1 is below 99.
  EXPECT_FALSE(table().IsAllowContent("Unknown", 99));

  const auto list = table().GetUnlockContentList();
  ASSERT_TRUE(list.has_value());
  std::vector<std::tuple<std::string, int, bool>> got;
  for (const CS_ClientUnlockContent& c : *list)
    got.emplace_back(c.unlock_content, c.unlocked_level, c.show_unlocked_popup);
  // The popup flag belongs to the entry, not the content: Arena is false at level 2 and true at
  // level 7, whose row omits the attribute.
  EXPECT_EQ(
      got,
      (std::vector<std::tuple<std::string, int, bool>>{
          {"Arena", 2, false}, {"Guild", 5, true}, {"SoulTower", 5, true}, {"Arena", 7, true}}));
}

TEST_F(AccountLevelTest, NoUnlocksGiveNoList) {
  Load(R"(<Row Level="1" Exp="100"/>)");
  // The optional itself is empty; it does not hold an empty vector.
  EXPECT_FALSE(table().GetUnlockContentList().has_value());
}

}  // namespace
