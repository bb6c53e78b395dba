/*
 * These tests exercise the singleton shop store through its public members, with shops built by
 * two small helpers and time taken from the test kit's clock. One follows a shop list through two
 * updates and then past its closing time, one drives the sold-out mark from a table of purchase
 * results, and one checks how two shop keys compare. The fixture holds a reference to the
 * singleton, so a test that loops over cases has to clear it itself.
 */
#include "player/PlayerShopData.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/PlayerTestKit_test.h"

namespace {

// Both times lie one hour after kNow, so the shop is open until the clock is moved past them. The
// single product has index 1, the index the sold-out test passes to SetSoldout.
CS_ItemShop Shop(eITEM_SHOP_TYPE type, int32_t tbl, uint8_t order) {
  CS_ItemShop shop;
  shop.shop_type = type;
  shop.tbl_shop_idn = tbl;
  shop.order_num = order;
  shop.close_time = shop.end_time = PlayerTestKit::kNow.AddHours(1);
  CS_ItemShopProduct product;
  product.product_idx = 1;
  shop.product_list = {product};
  return shop;
}

_P_ItemShopTypeData TypeData(eITEM_SHOP_TYPE type, int32_t tbl) {
  _P_ItemShopTypeData data;
  data.shop_type = type;
  data.tbl_shop_idn = tbl;
  return data;
}

class PlayerShopDataTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerShopData& shops = PlayerShopData::Instance();
};

TEST_F(PlayerShopDataTest, TheShopListMergesDropsClosedShopsAndKeepsNewOpenMarks) {
  CS_ItemShopShortData announced;
  announced.shop_type = eITEM_SHOP_TYPE::Peddler;
  announced.tbl_shop_idn = 2;
  announced.is_new_open = true;
  shops.mShopShortDatas = {announced};
  shops.UpdateShopList(PlayerTestKit::kNow,
                       std::vector<CS_ItemShop>{Shop(eITEM_SHOP_TYPE::Peddler, 2, 3),
                                                Shop(eITEM_SHOP_TYPE::TownShop, 1, 1),
                                                Shop(eITEM_SHOP_TYPE::Special, 5, 2)},
                       std::nullopt, eItemShopIncludeFlag::Gacha, std::nullopt);
  // The town shop comes again with order 4 in place of 1, which moves it behind the peddler's 3.
  // The second list names the special shop as closed, so two shops remain.
  shops.UpdateShopList(PlayerTestKit::kNow,
                       std::vector<CS_ItemShop>{Shop(eITEM_SHOP_TYPE::TownShop, 1, 4)},
                       std::vector<_P_ItemShopTypeData>{TypeData(eITEM_SHOP_TYPE::Special, 5)},
                       eItemShopIncludeFlag::Gacha, std::nullopt);
  std::vector<eITEM_SHOP_TYPE> order;
  for (const CS_ItemShop& shop : shops.mCachedShopList()) order.push_back(shop.shop_type);
  EXPECT_EQ(order,
            (std::vector<eITEM_SHOP_TYPE>{eITEM_SHOP_TYPE::Peddler, eITEM_SHOP_TYPE::TownShop}));
  EXPECT_TRUE(shops.HasIncludeFlag(eItemShopIncludeFlag::Gacha));
  ASSERT_EQ(shops.mShopShortDatas.size(), 2u);
  EXPECT_TRUE(shops.IsNewShop(eITEM_SHOP_TYPE::Peddler, 2));
  EXPECT_FALSE(shops.IsNewShop(eITEM_SHOP_TYPE::TownShop, 1));
  EXPECT_TRUE(shops.IsExistNewShop());
  // One second more than the hour the shops stay open, so the peddler's new mark no longer counts.
  kit.Advance(3601);
  EXPECT_FALSE(shops.IsExistNewShop());  // closed since
}

TEST_F(PlayerShopDataTest, SoldOutAtTheBuyMaximumWithoutBuyDataOrWhenTheServerSaysSo) {
  struct Row {
    std::optional<std::pair<int, int>> buy;  // count, max
    eItemShopPurchaseResult result;
    bool sold_out;
  };
  // Having bought 1 of 3 leaves the product on sale, and 3 of 3 sells it out.
  const Row rows[] = {
      {std::pair{1, 3}, eItemShopPurchaseResult::Success, false},
      {std::pair{3, 3}, eItemShopPurchaseResult::Success, true},
      {std::nullopt, eItemShopPurchaseResult::Success, true},
      {std::pair{1, 3}, eItemShopPurchaseResult::ProductAlreadySoldout, true},
  };
  for (const Row& row : rows) {
    // Starting afresh keeps a mark set by one row from deciding the next.
    shops.Clear();
    shops.UpdateShopList(PlayerTestKit::kNow,
                         std::vector<CS_ItemShop>{Shop(eITEM_SHOP_TYPE::VIPShop, 9, 1)},
                         std::nullopt, eItemShopIncludeFlag::None, std::nullopt);
    std::optional<CS_ItemShopBuyData> buy;
    if (row.buy) {
      buy.emplace().buy_count = row.buy->first;
      buy->buy_max = row.buy->second;
    }
    shops.SetSoldout(row.result, eITEM_SHOP_TYPE::VIPShop, 9, 1, buy);
    EXPECT_EQ(shops.FindShop(eITEM_SHOP_TYPE::VIPShop, 9)->product_list[0].is_sold_out,
              row.sold_out);
  }
}

TEST_F(PlayerShopDataTest, IncludeShopsIgnoreTheTableNumber) {
  EXPECT_TRUE(PlayerShopData::IsCompareShopType(eITEM_SHOP_TYPE::CIncludeGacha, 1,
                                                eITEM_SHOP_TYPE::CIncludeGacha, 2));
  EXPECT_FALSE(PlayerShopData::IsCompareShopType(eITEM_SHOP_TYPE::TownShop, 1,
                                                 eITEM_SHOP_TYPE::TownShop, 2));
  EXPECT_FALSE(
      PlayerShopData::IsCompareShopType(eITEM_SHOP_TYPE::TownShop, 1, eITEM_SHOP_TYPE::Peddler, 1));
}

}  // namespace
