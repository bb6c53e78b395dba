// The card piece table: step keys, the piece sums and the reachable step.
#include "data/CardPieceInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"

namespace {

using PieceTest = TableTest<CardPieceInfoManager>;

TEST_F(PieceTest, StepsAreKeyedAsWrittenAndARepeatEndsTheLoad) {
  Load(
      R"(<Row Enchant="0" G1_CardPiece="1"/><Row Enchant="1" G1_CardPiece="10"/>)"
      R"(<Row Enchant="2" G1_CardPiece="20"/><Row Enchant="3" G1_CardPiece="30" G2_CardPiece="5"/>)"
      R"(<Row G1_CardPiece="999"/>)");
  // The last row has no Enchant and is therefore found under -1.
  EXPECT_EQ(table().GetPieceGradeInfo(-1, 1)->CardPiece, 999);
  // The range from 1 to 0 is empty, and step 0 with its 1 piece is not counted.
  EXPECT_EQ(table().GetTotalEnchantPieceValue(1, 0), 0);
  EXPECT_EQ(table().GetTotalEnchantPieceValue(1, 3), 60);
  EXPECT_EQ(table().GetTotalEnchantPieceValue(2, 3), 5);
  // Steps past the last row add nothing, so the sum stays 10 + 20 + 30.
  EXPECT_EQ(table().GetTotalEnchantPieceValue(1, 200), 60);
  const struct {
    int pieces, grade, step;  // step -100: none
  } cases[] = {{25, 1, 2}, {30, 1, 3}, {9, 1, -100}, {1000, 1, 3}, {5, 2, 3}, {5, 3, -100}};
  // 9 pieces would cover step 0, but that step is never a result. 1000 also cover the 999 of step
  // -1, yet step 3 is higher.
  for (const auto& c : cases) {
    const CardPiecePerGrade* record = table().FindPossibleEnchantInfo(c.pieces, c.grade);
    EXPECT_EQ(record ? record->Enchant : -100, c.step) << c.pieces << " grade " << c.grade;
  }
  EXPECT_THROW(Load(R"(<Row G1_CardPiece="1"/><Row G1_CardPiece="2"/>)"), std::runtime_error);
  // Still 999 and not 1, so the first row of the failed load did not replace the old one.
  EXPECT_EQ(table().GetPieceGradeInfo(-1, 1)->CardPiece, 999);
}

}  // namespace
