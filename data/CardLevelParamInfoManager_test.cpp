// The card level parameter table: per-grade records, and a bad level that ends the load.
#include "data/CardLevelParamInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"

namespace {

using LevelParamTest = TableTest<CardLevelParamInfoManager>;

TEST_F(LevelParamTest, ABadLevelEndsTheLoadAndTheOldRowsStay) {
  Load(R"(<Row Level="1" G1S_MaxHP="100" G1S_AP="20" G1S_DP="10" G3S_MaxHP="300"/>)");
  ASSERT_NE(table().GetCardLevelParam(1, 1), nullptr);
  EXPECT_EQ(table().GetCardLevelParam(1, 1)->AP, 20);
  // Grade 3 exists through its S_MaxHP alone, so its absent S_DP reads as 0.
  EXPECT_EQ(table().GetCardLevelParam(1, 3)->DP, 0);
  EXPECT_EQ(table().GetCardLevelParam(1, 2), nullptr);
  ASSERT_EQ(table().GetInfoByIntKey(1)->LevelParamPerGradeList().size(), 2u);
  // The list leaves no slot for the absent grade 2, so index 1 holds grade 3.
  EXPECT_EQ(table().GetInfoByIntKey(1)->LevelParamPerGradeList()[1].Grade, 3);

  // Both inputs begin with a good level 2 row and fail on the second row, once for a repeated
  // level and once for none. The count of 1 below therefore also shows that the good row was not
  // kept.
  for (const char* bad : {R"(<Row Level="2" G1S_MaxHP="1"/><Row Level="2" G1S_MaxHP="2"/>)",
                          R"(<Row Level="2"/><Row/>)"}) {
    try {
      Load(bad);
      ADD_FAILURE() << "expected an error for " << bad;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("CardLevelParamInfo invalid or already exists Level:"),
                std::string::npos);
    }
    EXPECT_EQ(table().Count(), 1);
    EXPECT_EQ(table().GetCardLevelParam(1, 1)->MaxHP, 100);
  }
}

}  // namespace
