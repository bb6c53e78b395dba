// The game-item table: rows, stacked buff values, server deletion times and the text keys.
#include "data/GameItemInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using GameItemTest = TableTest<GameItemInfoManager>;

// Six rows that leave four items: the second 101 is a duplicate and the one with IDN 0 is refused.
// Rename gives its function as a number, and Future uses 12, which has no enumerator.
constexpr const char* kItems =
    R"(<Row IDN="101" ID="GoldBoost" ItemType="Useable" GoldPrice="-1" OptionFunction="DungeonGold_AddRate" OptionValue="10" OptionValueAdd="5" OptionMaxCount="3" EnableStack="true"/>)"
    R"(<Row IDN="101" ID="Second" GoldPrice="50"/>)"
    R"(<Row IDN="102" ID="Box" ItemType="Openable" OptionFunction="Reward" RewardType="GiftBox"/>)"
    R"(<Row IDN="103" ID="Rename" OptionFunction="9" EnableStack="true"/>)"
    R"(<Row IDN="104" ID="Future" OptionFunction="12"/>)"
    R"(<Row IDN="0" ID="Zero"/>)";

TEST_F(GameItemTest, TheFirstRowOfAnItemWinsSilently) {
  KVL::testing::LogCapture log;
  Load(kItems);
  ASSERT_EQ(table().Count(), 4);
  const GameItemInfo& boost = *table().GetInfoByIntKey(101);
  EXPECT_EQ(boost.ID, "GoldBoost");
  EXPECT_FALSE(boost.IsEnableSell());
  EXPECT_TRUE(boost.IsEnableStack());
  EXPECT_FALSE(table().GetInfoByIntKey(103)->IsEnableStack());  // no OptionMaxCount
  // Comparing the whole list also proves that the repeated 101 logged nothing.
  EXPECT_EQ(log.warnings, std::vector<std::string>{"GameItem invalid IDN:0"});
}

TEST_F(GameItemTest, AbilitiesAndFunctions) {
  Load(kItems);
  EXPECT_TRUE(table().GetInfoByIntKey(101)->HasAbility());
  EXPECT_FALSE(table().GetInfoByIntKey(102)->HasAbility());
  EXPECT_FALSE(table().GetInfoByIntKey(103)->HasAbility());
  EXPECT_TRUE(table().GetInfoByIntKey(104)->HasAbility());  // a newer function counts
  EXPECT_TRUE(table().HasFunction(102, eGameItem_FunctionType::Reward));
  EXPECT_FALSE(table().HasFunction(102, eGameItem_FunctionType::NicknameChange));
  // An unknown item has no function at all, so even a question for None is answered with false.
  EXPECT_FALSE(table().HasFunction(999, eGameItem_FunctionType::None));
}

TEST_F(GameItemTest, StackedItemsAddTheirIncrement) {
  Load(kItems);
  // Box carries no OptionValue, so two of it add up to 0; counts below 1 and unknown items end at
  // 0 as well.
  const struct {
    int idn, count;
    float value;
  } cases[] = {{101, 3, 45.0f}, {101, 1, 10.0f}, {101, 0, 0.0f},
               {101, -2, 0.0f}, {999, 3, 0.0f},  {102, 2, 0.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(table().GetBuffValue(c.idn, c.count), c.value) << c.idn << " x" << c.count;
  EXPECT_EQ(GameItemInfoManager::GetBuffValue(nullptr, 3), 0.0f);
}

TEST_F(GameItemTest, ServerDeletionTimesLastUntilTheReset) {
  Load(kItems);
  const KVL::DateTime when(2030, 1, 2, 3, 4, 5);
  EXPECT_FALSE(table().GetInfoByIntKey(102)->IsTimeLimiteItem());
  CS_GameConfig_GameItemUpdate update;
  update.idn = 102;
  update.delete_time = when;
  table().UpdateItemInfo(&update);
  update.idn = 555;
  table().UpdateItemInfo(&update);  // unknown: nothing
  table().UpdateItemInfo(nullptr);
  EXPECT_TRUE(table().GetInfoByIntKey(102)->IsTimeLimiteItem());
  // The bound is inclusive: an item is listed from the exact second of its deletion time, and one
  // second earlier the list is still empty.
  EXPECT_EQ(table().GetDeletedItemIdns(when), std::vector<int>{102});
  EXPECT_TRUE(table().GetDeletedItemIdns(when.AddSeconds(-1)).empty());
  // The reset works on the table as a whole and needs no update data, so 102 loses its time and is
  // no longer listed for the same moment.
  table().ResetUpdateInfoToOriginal();
  EXPECT_FALSE(table().GetInfoByIntKey(102)->IsTimeLimiteItem());
  EXPECT_TRUE(table().GetDeletedItemIdns(when).empty());
}

TEST(GameItemInfoTest, TextKeys) {
  using C = GameItemInfo::eGameItemInfoCategory;
  EXPECT_EQ(GameItemInfo::GetGameItemInfo(101, C::Name, true), "TBL_GameItem_Name_101");
  EXPECT_EQ(GameItemInfo::GetGameItemInfo(7, C::Description, true), "TBL_GameItem_Description_7");
  EXPECT_EQ(GameItemInfo::GetGameItemInfo(0, C::Name, true), "COMMON_GameItem");
  // Without key_only the text itself is looked up, and the key comes back when there is none. The
  // category plays no part for numbers below 1.
  EXPECT_EQ(GameItemInfo::GetGameItemInfo(-5, C::IconID), "COMMON_GameItem");  // no text: the key
  EXPECT_EQ(GameItemInfo::GetGameItemInfo(3, C::IconID), "TBL_GameItem_IconID_3");
}

}  // namespace
