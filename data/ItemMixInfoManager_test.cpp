// The item-mix table: required items with gaps, defaults, refused rows and the group look-ups.
#include "data/ItemMixInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using ItemMixTest = TableTest<ItemMixInfoManager>;

TEST_F(ItemMixTest, RequiredItemsKeepTheirNumberOrder) {
  // Must exist before Load, because the warnings it is to catch are written while rows are parsed.
  KVL::testing::LogCapture log;
  // Number 2 is absent and number 4 has a count of 0, so just 1 and 3 survive. The second row
  // repeats IDN 1 and the third has IDN 0, each of which costs one warning.
  Load(
      R"(<Row IDN="1" CategoryType="Event" CategoryIDN="50" ReqItemType_1="GameItem" ReqItemValue_1="7" ReqItemCount_1="2" )"
      R"(ReqItemType_3="Gold" ReqItemCount_3="100" ReqItemType_4="Gem" ReqItemCount_4="0" RewardType="CardIDN" RewardValue="9" RewardCount="1"/>)"
      R"(<Row IDN="1"/><Row IDN="0"/>)");
  const ItemMixInfo& mix = *table().GetInfoByIntKey(1);
  ASSERT_EQ(mix.ReqItemList.size(), 2u);
  EXPECT_EQ(mix.ReqItemList[0].ToReward().ToString(), "GameItem:7:2");
  // Gold has no ReqItemValue_3, hence the 0 in the middle.
  EXPECT_EQ(mix.ReqItemList[1].ToReward().ToString(), "Gold:0:100");
  EXPECT_TRUE(mix.RewardDetailView);
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"ItemMixInfo already exist IDN:1",
                                                    "ItemMixInfo invalid IDN:0"}));
}

TEST_F(ItemMixTest, GroupsInOrderOfFirstAppearance) {
  // Recipe 4 names no CategoryType and therefore falls under None; recipes 1 and 3 share group 50
  // although recipe 2 stands between them.
  Load(
      R"(<Row IDN="1" CategoryType="Event" CategoryIDN="50"/><Row IDN="2" CategoryType="Event" CategoryIDN="40"/>)"
      R"(<Row IDN="3" CategoryType="Event" CategoryIDN="50" RewardDetailView="false"/><Row IDN="4" CategoryIDN="60"/>)");
  EXPECT_EQ(table().GetCategoryIDNs(eItemMixCategoryType::Event), (std::vector<int>{50, 40}));
  EXPECT_EQ(table().GetCategoryIDNs(eItemMixCategoryType::None), (std::vector<int>{60}));
  const auto group = table().GetListByCategory(50);
  ASSERT_EQ(group.size(), 2u);
  // The second entry is recipe 3, which shows that the group keeps table order.
  EXPECT_EQ(group[1]->IDN, 3);
  EXPECT_FALSE(group[1]->RewardDetailView);
  EXPECT_TRUE(table().GetListByCategory(99).empty());
  EXPECT_EQ(ItemMixInfo::GetItemMixInfo(50, ItemMixInfo::eItemMixItemInfoCategory::IconID, true),
            "TBL_ItemMix_IconID_50");
}

}  // namespace
