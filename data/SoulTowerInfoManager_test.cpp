// The first soul tower's table: floors, monsters with their gold, sweep tickets, first-clear
// rewards and the floor look-ups.
#include "data/SoulTowerInfoManager.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;

// Only Slime gets a card, which leaves floor 3's Ghost as the monster the card table does not
// know.
class SoulTowerTest : public TableTest<SoulTowerInfoManager> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    CardInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(
        TableXml("TBL_Card", R"(<Row IDN="11" ID="Slime"/>)"));
  }
  void TearDown() override {
    CardInfoManager::ClearInstance();
    TableTest::TearDown();
  }
};

// Floor 3 has a gold maximum below its gold, a true range of 10 to 20, and a ticket entry with
// count 0. The two rows of IDN 4 differ in FloorType, which shows which of them was kept.
constexpr const char* kFloors =
    R"(<Row IDN="3" FloorType="General" MobID_1="Slime" MobLv_1="9" MobGold_1="100" MobGoldMax_1="50" )"
    R"(MobID_2="Ghost" MobGold_2="10" MobGoldMax_2="20" SweepTicketCount_1="2" SweepTicketRate_1="40" SweepTicketCount_2="0"/>)"
    R"(<Row IDN="4" FloorType="Boss" FirstClearRewardType="Gem" FirstClearRewardValue="0" FirstClearRewardCount="30"/>)"
    R"(<Row IDN="5" FloorType="0"/>)"
    R"(<Row IDN="4" FloorType="General"/>)"
    R"(<Row IDN="0"/>)";

TEST_F(SoulTowerTest, FloorsMonstersAndTickets) {
  KVL::testing::LogCapture log;
  Load(kFloors);
  const SoulTowerInfo& three = *table().GetInfoByIntKey(3);
  // Loading keeps Ghost too; it is GetMonsterList that filters by card.
  ASSERT_EQ(three.MonsterList.size(), 2u);
  EXPECT_EQ(three.MonsterList[0].MobGoldMax, 100);  // raised to the gold
  ASSERT_EQ(three.SweepTicketList.size(), 1u);
  EXPECT_EQ(three.SweepTicketList[0].SweepTicketRate, 40);
  // Floor 3 names no reward, so this 1 is the default count.
  EXPECT_EQ(three.FirstRewardData.reward_count, 1);
  // Boss comes from the first row of IDN 4; the later General row was refused.
  EXPECT_EQ(table().GetInfoByIntKey(4)->FloorType, eSOULTOWER_FLOORTYPE::Boss);
  EXPECT_FALSE(table().GetInfoByIntKey(5)->IsValid());
  EXPECT_EQ(log.warnings,
            (Strings{"SoulTowerInfo already exist IDN:4", "SoulTowerInfo invalid IDN:0"}));

  const auto monsters = three.GetMonsterList();  // the ghost has no card: left out silently
  ASSERT_EQ(monsters.size(), 1u);
  EXPECT_EQ(monsters[0].card_idn, 11);
  EXPECT_EQ(monsters[0].level, 9);
  // In this tower stage_step holds the floor's IDN.
  EXPECT_EQ(monsters[0].stage_step, 3);
  // Still the two warnings from loading: the missing card added none.
  EXPECT_EQ(log.warnings.size(), 2u);
}

TEST_F(SoulTowerTest, GoldIsDrawnFromItsRange) {
  Load(kFloors);
  // A fixed seed makes every run draw the same values.
  KVL::Random rnd(12345);
  const SoulTowerMonsterInfo& fixed = table().GetInfoByIntKey(3)->MonsterList[0];
  const SoulTowerMonsterInfo& ranged = table().GetInfoByIntKey(3)->MonsterList[1];
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(fixed.GetMobGold(rnd), 100);
    const int gold = ranged.GetMobGold(rnd);
    EXPECT_GE(gold, 10);
    EXPECT_LE(gold, 20);
  }
  // Compares the generator before and after, since an extra draw would shift every later result.
  const int64_t before = rnd.Value();
  fixed.GetMobGold(rnd);
  EXPECT_EQ(rnd.Value(), before) << "a one-value range draws nothing";
}

TEST_F(SoulTowerTest, FirstClearRewardsOfARangeOfFloors) {
  EXPECT_EQ(table().MaxFloor(), 0);
  Load(kFloors);
  // Floor 5 has type None and is invalid, yet it counts as the highest floor.
  EXPECT_EQ(table().MaxFloor(), 5);
  const auto rewards = table().GetFirstClearRewards(3, 5);
  ASSERT_TRUE(rewards.has_value());
  // Floor 5 names no reward but still contributes its record, so callers may meet entries of type
  // None.
  ASSERT_EQ(rewards->size(), 2u);
  // Compares addresses: the result must point at the floor's record, not at a copy.
  EXPECT_EQ((*rewards)[0], &table().GetInfoByIntKey(4)->FirstRewardData);
  EXPECT_EQ((*rewards)[0]->ToString(), "Gem:0:30");
  // Equal bounds select no floor, which gives an absent list rather than an empty one.
  EXPECT_FALSE(table().GetFirstClearRewards(5, 5).has_value());
}

}  // namespace
