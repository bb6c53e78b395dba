// The card level experience table: per-grade groups with their probe bound, refused rows, the level
// by experience and the gold for levelling.
#include "data/CardLevelExpInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using LevelExpTest = TableTest<CardLevelExpInfoManager>;

TEST_F(LevelExpTest, GradesAreProbedUpToTheAttributeCount) {
  Load(
      R"(<Row Level="1" G1_Exp="100" G1_GoldUp="10" G2_GoldUp="99" G3_Exp="300"/>)"  // 5 attributes
      R"(<Row Level="2" G5_Exp="500" G5_GoldUp="50"/>)"  // 3: grade 5 unread
      R"(<Row Level="3" G1_Exp="1" G2_Exp="2" G3_Exp="3" G4_Exp="4" G5_Exp="5"/>)");
  const CardLevelExpInfo& one = *table().GetInfoByIntKey(1);
  // The row has five attributes, Level included, so grades 1 to 5 are tried and grade 3 is found
  // despite the missing record for 2.
  EXPECT_NE(one.GetCardExp(1), nullptr);
  EXPECT_EQ(one.GetCardExp(2), nullptr);  // a gold attribute alone makes no record
  ASSERT_NE(one.GetCardExp(3), nullptr);
  EXPECT_EQ(one.GetCardExp(3)->Exp, 300);
  // Experience without gold still makes a record, with a gold of 0.
  EXPECT_EQ(one.GetCardExp(3)->GoldUp, 0);
  // The row does hold 99 gold for grade 2, but without a record the lookup gives 0.
  EXPECT_EQ(one.GetGoldUp(2), 0);
  EXPECT_TRUE(table().GetInfoByIntKey(2)->PerGrade.empty());
  EXPECT_EQ(table().GetInfoByIntKey(3)->PerGrade.size(), 5u);
}

TEST_F(LevelExpTest, BadAndRepeatedLevelsAreSkippedWithAWarning) {
  KVL::testing::LogCapture log;
  Load(R"(<Row Level="1" G1_Exp="100"/><Row Level="1" G1_Exp="7"/><Row G1_Exp="5"/>)");
  EXPECT_EQ(table().Count(), 1);
  // The first row of level 1 stays, with 100 and not the 7 of its repetition.
  EXPECT_EQ(table().GetInfoByLevel(1, 1)->Exp, 100);
  // The last row has no Level attribute, which reads as 0 and is refused like a repeated level.
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"CardLevelExpInfo invalid or already exists Level:1",
                                      "CardLevelExpInfo invalid or already exists Level:0"}));
}

TEST_F(LevelExpTest, LevelByExperience) {
  Load(R"(<Row Level="1" G1_Exp="100"/><Row Level="2" G1_Exp="250"/><Row Level="3" G1_Exp="450"/>)"
       R"(<Row Level="4" G2_Exp="9"/>)");
  // A threshold that is just reached belongs to the next level, hence 99 gives level 1 and 100
  // gives level 2. In grade 2, experience 9 has reached the only threshold, and the fallback to
  // the top level returns that same record.
  const struct {
    int exp, grade, level;  // level 0: null
  } cases[] = {{0, 1, 1},   {99, 1, 1},   {100, 1, 2}, {449, 1, 3},
               {450, 1, 0}, {9999, 1, 0}, {0, 2, 4},   {9, 2, 4}};
  // Level 4 is the top level; it has no grade-1 record, so experience beyond level 3 finds none.
  for (const auto& c : cases) {
    const CardLevelExpPerGrade* record = table().GetInfoByExp(c.exp, c.grade);
    EXPECT_EQ(record ? record->Level : 0, c.level) << c.exp << " grade " << c.grade;
  }
  Reset();
  // Level 2 comes last here. Experience 450 reaches all thresholds, so the result comes from the
  // fallback.
  Load(
      R"(<Row Level="1" G1_Exp="100"/><Row Level="3" G1_Exp="450"/><Row Level="2" G1_Exp="250"/>)");
  EXPECT_EQ(table().GetInfoByExp(450, 1)->Level, 3) << "the highest level, not the last row";
  Reset();
  // An empty table has no top level to fall back on.
  EXPECT_EQ(table().GetInfoByExp(0, 1), nullptr);
}

TEST_F(LevelExpTest, GoldForLevelling) {
  Load(R"(<Row Level="1" G1_Exp="100" G1_GoldUp="50"/>)"
       R"(<Row Level="2" G1_Exp="250" G1_GoldUp="70"/>)"
       R"(<Row Level="3" G1_Exp="450" G1_GoldUp="90"/>)"
       R"(<Row Level="4" G1_Exp="450" G1_GoldUp="110"/>)"
       R"(<Row Level="5" G2_Exp="1"/>)");
  // Without byExp the experience is ignored and full level-ups are added; 2 to 2 adds none, though
  // the records of levels 2 and 1 must exist. With byExp the current level costs only its missing
  // share: from 1 to 3 at 60 experience, 40 of 100 are missing, which is 20 of 50 gold, and level
  // 2 adds its full 70.
  const struct {
    int curr, target;
    bool byExp;
    int exp, gold;
  } cases[] = {
      {2, 2, false, 0, 0},             // nothing to do
      {1, 4, false, 0, 50 + 70 + 90},  //
      {1, 6, false, 0, -1},            // level 5 has no grade-1 record
      {9, 10, false, 0, -1},           //
      {1, 3, true, 60, 20 + 70},       // 50 / 100 * 40
      {2, 4, true, 205, 21 + 90},      // 70 / 150 * 45 = 21
      {2, 3, true, 175, 35},           // 70 / 150 * 75 = 35
      {4, 5, true, 0, 0},              // level 4's threshold equals level 3's: no part
      {7, 8, true, 0, -1},             //
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table().CalcLevelUpByGold(1, c.curr, c.target, c.byExp, c.exp), c.gold)
        << c.curr << "->" << c.target << " byExp " << c.byExp << " exp " << c.exp;
  }
}

TEST_F(LevelExpTest, HalvesRoundToEven) {
  // 5 / 10 * 5 = 2.5 -> 2; 15 / 10 * 5 = 7.5 -> 8.
  Load(R"(<Row Level="1" G1_Exp="10" G1_GoldUp="5" G2_Exp="10" G2_GoldUp="15"/>)");
  // Both grades miss 5 of 10 experience and differ only in gold. One half goes down and the other
  // up, which neither cutting off nor rounding halves upward would give.
  EXPECT_EQ(table().CalcLevelUpByGold(1, 1, 2, true, 5), 2);
  EXPECT_EQ(table().CalcLevelUpByGold(2, 1, 2, true, 5), 8);
}

}  // namespace
