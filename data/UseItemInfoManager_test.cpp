// The use-item table: keys, refused rows, the management flags and the name key.
#include "data/UseItemInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using UseItemTest = TableTest<UseItemInfoManager>;

TEST_F(UseItemTest, RowsFlagsAndWarnings) {
  KVL::testing::LogCapture log;
  // The second row repeats IDN 1 and the third has an empty ID, so three of the five rows remain.
  Load(
      R"(<Row IDN="1" ID="Bomb" Type="Bomb" ActiveSkillID="sk_bomb" GoldPrice="10" ManageFilter="3"/>)"
      R"(<Row IDN="1" ID="Again"/>)"
      R"(<Row IDN="2" ID=""/>)"
      R"(<Row IDN="3" ID="Potion" Type="3" GoldPrice="-1" ManageFilter="64"/>)"
      R"(<Row IDN="4" ID="All" ManageFilter="65535"/>)");
  ASSERT_EQ(table().Count(), 3);
  const UseItemInfo& bomb = *table().GetInfoByStrKey("Bomb");
  // The combined value 3 is checked through a cast, so the test does not depend on the names of
  // its flags.
  EXPECT_EQ(bomb.ManageFilterFlag, static_cast<eMANAGE_FILTER_FLAG>(3));
  EXPECT_EQ(bomb.NameKey, "TBL_UseItem_Name_Bomb");
  EXPECT_TRUE(bomb.IsEnableSell());
  const UseItemInfo& potion = *table().GetInfoByIntKey(3);
  // Type was given as the number 3, which is read like the name "Potion".
  EXPECT_EQ(potion.Type, eUSE_ITEM_TYPE::Potion);
  EXPECT_EQ(potion.ManageFilterFlag, eMANAGE_FILTER_FLAG::None);  // no named flag
  EXPECT_EQ(potion.ManageFilter, 64);
  EXPECT_FALSE(potion.IsEnableSell());
  // With all sixteen low bits set, the result equals All exactly, so bits beyond the named ones
  // have been dropped.
  EXPECT_EQ(table().GetInfoByIntKey(4)->ManageFilterFlag, eMANAGE_FILTER_FLAG::All);
  // The warnings come in row order, and the empty ID leaves nothing after its colon. The unnamed
  // bit 64 is not reported.
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"UseItemInfo already exist IDN:1 ID:Again",
                                                    "UseItemInfo invalid IDN:2 ID:"}));
}

}  // namespace
