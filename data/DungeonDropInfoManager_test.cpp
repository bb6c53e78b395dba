// The dungeon drop table: stages (only -1 means none, the first row of a stage wins) and the
// interleaved drops per difficulty.
#include "data/DungeonDropInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using DropTest = TableTest<DungeonDropInfoManager>;
using D = eDUNGEON_DIFFICULTY;

TEST_F(DropTest, StagesAndTheirDrops) {
  KVL::testing::LogCapture log;
  // The first row has nine attributes, so numbers 1 to 9 are probed.
  Load(
      R"(<Row IDN="1" ID="Forest" Stage="0" Normal_EquipID_1="sword" Normal_EquipRate_1="30" Hard_EquipID_1="axe" )"
      R"(VeryHard_EquipID_2="bow" VeryHard_EquipRate_2="5" Normal_EquipID_2="shield"/>)"
      R"(<Row IDN="1" ID="Forest" Stage="0" Normal_EquipID_1="other"/>)"
      R"(<Row IDN="1" ID="Forest" Normal_EquipID_1="nowhere"/>)"
      R"(<Row IDN="1" ID="Forest" Stage="2" Hard_EquipID_1="helm"/>)"
      R"(<Row IDN="2" ID=""/>)");
  const DungeonDropStageInfo* zero = table().GetStageInfo(1, 0);
  ASSERT_NE(zero, nullptr);
  std::vector<std::tuple<D, std::string, int>> drops;
  for (const auto& d : zero->DropEquipList)
    drops.emplace_back(d.Difficulty, d.EquipID, d.EquipRate);
  // The number goes before the difficulty, so both drops numbered 1 come before those numbered 2.
  // "shield" precedes "bow" although it stands later in the row, because Normal is probed before
  // VeryHard. "axe" and "shield" have no rate attribute and get 0.
  EXPECT_EQ(drops, (std::vector<std::tuple<D, std::string, int>>{{D::Normal, "sword", 30},
                                                                 {D::Hard, "axe", 0},
                                                                 {D::Normal, "shield", 0},
                                                                 {D::VeryHard, "bow", 5}}));
  // Stages 0 and 2. The repeated stage 0 and the row without a "Stage" add nothing.
  EXPECT_EQ(table().GetInfoByIntKey(1)->DropPerStages.size(), 2u);
  EXPECT_EQ(table().GetStageInfo(1, 2)->DropEquipList[0].EquipID, "helm");
  // A missing "Stage" reads as -1, which is never stored, so "nowhere" cannot be found under it.
  EXPECT_EQ(table().GetStageInfo(1, -1), nullptr);
  EXPECT_EQ(table().GetStageInfo(9, 0), nullptr);
  // The repeated stage and the row without one are dropped silently; the empty "ID" is what warns.
  EXPECT_EQ(log.warnings, std::vector<std::string>{"DungeonDropInfo invalid IDN:2 ID:"});
}

}  // namespace
