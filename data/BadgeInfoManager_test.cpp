// The badge table: keys, refused rows and the text keys.
#include "data/BadgeInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using BadgeTest = TableTest<BadgeInfoManager>;

TEST_F(BadgeTest, RowsWithoutKeysOrWithALoadedNumberAreSkipped) {
  KVL::testing::LogCapture log;
  // Five rows go in and two stay: the second 12 meets a loaded number, and the next two rows each
  // lack one key.
  Load(
      R"(<Row IDN="12" ID="Champion" BadgeType="Season" SeasonBadgeCategory="ArenaLab" IconID="icon_b12"/>)"
      R"(<Row IDN="12" ID="Other"/>)"
      R"(<Row IDN="0" ID="Zero"/>)"
      R"(<Row IDN="13" ID=""/>)"
      R"(<Row IDN="14" ID="Plain" BadgeType="1"/>)");
  ASSERT_EQ(table().Count(), 2);
  // The first row of number 12 keeps its place and its values; the refused row has replaced
  // nothing.
  const BadgeInfo* badge = table().GetInfoByStrKey("Champion");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->IDN, 12);
  EXPECT_EQ(badge->BadgeType, eBADGE_TYPE::Season);
  EXPECT_EQ(badge->SeasonBadgeCategory, eBADGE_CATEGORY_TYPE::ArenaLab);
  EXPECT_EQ(badge->NameKey, "TBL_Badge_Title_12");
  EXPECT_EQ(badge->DescriptionKey, "TBL_Badge_Description_12");
  // This row gives the kind as the number 1, while the first row gives it by name; both forms are
  // read.
  EXPECT_EQ(table().GetInfoByIntKey(14)->BadgeType, eBADGE_TYPE::Normal);
  // Refusals are logged in row order, one warning each, with the key values that were read.
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"BadgeInfo invalid or already exist IDN:12 ID:Other",
                                      "BadgeInfo invalid or already exist IDN:0 ID:Zero",
                                      "BadgeInfo invalid or already exist IDN:13 ID:"}));
}

}  // namespace
