// The main-contents icon table: the first row of a type wins and the label shows by default.
#include "data/MainContentsIconInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using MainContentsIconTest = TableTest<MainContentsIconInfoManager>;

// Four rows leave two entries: the second Raid row and the None row are skipped, so index 1 is the
// row written as "6". Key 3 is Raid, still with the position 10,20 of its first row.
TEST_F(MainContentsIconTest, FirstRowOfATypeWins) {
  // Capturing starts before Load, so a warning about a skipped row would be caught.
  KVL::testing::LogCapture log;
  Load(R"(<Row ContentType="Raid" IconPosition="10,20" TextPosition="10,40" TextEnable="false"/>)"
       R"(<Row ContentType="Raid" IconPosition="0,0"/>)"
       R"(<Row ContentType="None"/>)"
       R"(<Row ContentType="6" IconPosition="5,5"/>)");
  ASSERT_EQ(table().GetList().size(), 2u);
  const MainContentsIconInfo& raid = *table().GetInfoByIntKey(3);
  EXPECT_EQ(raid.IconPosition.x, 10.0f);
  EXPECT_EQ(raid.TextPosition.y, 40.0f);
  EXPECT_FALSE(raid.TextEnable);
  EXPECT_EQ(table().GetList()[1].MainContentsType, eMainContentsType::SoulTower);
  EXPECT_TRUE(table().GetList()[1].TextEnable);
  EXPECT_TRUE(log.warnings.empty());
}

}  // namespace
