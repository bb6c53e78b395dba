// The achievement table: steps over rows (the first row of a step wins), versions and look-ups.
#include "data/AchievementInfoManager.h"

#include <gtest/gtest.h>

#include "data/FakePorts_testing.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using AchievementTest = TableTest<AchievementInfoManager>;

// IDN 5 has five rows: three good steps, a repeated step 2 and a step 0. IDN 6 uses an alias and
// omits its category, IDN 7 names the category None, and IDN 0 is refused.
constexpr const char* kRows =
    R"(<Row IDN="5" AchieveGroup="StageClear" Category="Adventure" AchieveStep="1" AchieveValue="10" RewardType="Gem" RewardValue="0" RewardCount="5"/>)"
    R"(<Row IDN="5" AchieveGroup="GetGold" Category="Battle" AchieveStep="2" AchieveValue="50"/>)"
    R"(<Row IDN="5" AchieveStep="2" AchieveValue="99"/>)"
    R"(<Row IDN="5" AchieveStep="3" AchieveValue="200" Version="3"/>)"
    R"(<Row IDN="5" AchieveStep="0" AchieveValue="7"/>)"
    R"(<Row IDN="6" AchieveGroup="DungeonMaxClearStar" AchieveStep="1" AchieveValue="3"/>)"
    R"(<Row IDN="7" AchieveGroup="StageClear" Category="None" AchieveStep="1"/>)"
    R"(<Row IDN="0" AchieveStep="1"/>)";

TEST_F(AchievementTest, StepsOfOneNumberAndTheirVersions) {
  KVL::testing::LogCapture log;
  Load(kRows);
  const AchievementInfo& a = *table().GetInfoByIntKey(5);
  EXPECT_EQ(a.AchieveGroup, eACHIEVE_GROUP_TYPE::StageClear);  // later rows' headers are ignored
  EXPECT_EQ(a.Category, eACHIEVEMENT_CATEGORY_TYPE::Adventure);
  EXPECT_EQ(a.NameKey, "TBL_Achievement_Title_5");
  // The second row of step 2 and the row of step 0 are dropped, so 50 stands below and not 99.
  ASSERT_EQ(a.StepList.size(), 3u);
  EXPECT_EQ(a.GetStepInfo(2, 1)->AchieveValue, 50);
  EXPECT_EQ(a.GetStepInfo(2, 1)->RewardCount, 1);
  EXPECT_EQ(a.GetStepInfo(1, 1)->RewardCount, 5);
  // Step 3 exists but starts at version 3, so version 2 does not see it.
  EXPECT_EQ(a.GetStepInfo(3, 2), nullptr);
  EXPECT_EQ(a.GetStepInfo(3, 3)->AchieveValue, 200);
  EXPECT_EQ(a.GetLastStep(), 3);
  // Step 3 remains the last step at version 2, so the result is 0 and not the 50 of step 2.
  EXPECT_EQ(a.GetProgressMax(2), 0);
  EXPECT_EQ(a.GetProgressMax(3), 200);
  EXPECT_TRUE(a.IsValid());
  EXPECT_EQ(log.warnings, std::vector<std::string>{"Achievement invalid IDN:0"});
}

TEST_F(AchievementTest, LookUpsAndValidity) {
  Load(kRows);
  const AchievementInfo& six = *table().GetInfoByIntKey(6);
  EXPECT_EQ(six.AchieveGroup, eACHIEVE_GROUP_TYPE::Dungeon25_ClearStar);  // the alias's value
  EXPECT_EQ(six.Category, eACHIEVEMENT_CATEGORY_TYPE::General);
  // It has a kind and a step; the category None alone makes it invalid.
  EXPECT_FALSE(table().GetInfoByIntKey(7)->IsValid());
  // IDN 7 counts StageClear too, but comes later in the table.
  EXPECT_EQ(table().GetInfoByGroupType(eACHIEVE_GROUP_TYPE::StageClear)->IDN, 5);
  EXPECT_EQ(table().GetInfoByGroupType(eACHIEVE_GROUP_TYPE::WinDuel), nullptr);
  const auto general = table().GetInfoListByCategory(eACHIEVEMENT_CATEGORY_TYPE::General);
  // IDN 6 is here through the default category; 5 is under Adventure and 7 under None.
  ASSERT_EQ(general.size(), 1u);
  EXPECT_EQ(general[0]->IDN, 6);
  EXPECT_EQ(table().GetStepInfo(5, 1, 1)->AchieveValue, 10);
  // An unknown number ends in null before any step is looked at.
  EXPECT_EQ(table().GetStepInfo(99, 1, 1), nullptr);
  EXPECT_EQ(AchievementInfo().GetLastStep(), 0);
}

// The version is asked for on every call and not stored with the achievement, so changing the fake
// between two calls changes the result from 0 to 200.
TEST_F(AchievementTest, ProgressMaxAtThePlayersVersion) {
  Load(kRows);
  const AchievementInfo& a = *table().GetInfoByIntKey(5);
  EXPECT_EQ(a.GetProgressMax(), 0) << "no achievement data before the player's models";
  FakePlayerTablePort& player = InstallFake<FakePlayerTablePort>();
  player.achievementVersion = 2;
  EXPECT_EQ(a.GetProgressMax(), 0);
  player.achievementVersion = 3;
  EXPECT_EQ(a.GetProgressMax(), 200);
  // The port is shared through Get, so the fake must not outlive this test.
  PlayerTablePort::Reset();
}

}  // namespace
