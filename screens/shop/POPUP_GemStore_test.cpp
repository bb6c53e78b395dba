// The gem store: the gem-store event marks on a product, the gold store's rows, and the gem
// store's rows from the package model (ad products only when their ad can show).
#include "screens/shop/POPUP_GemStore.h"

#include <gtest/gtest.h>

#include "net/messages/CS_UEventObjectPlayerData.h"
#include "player/PlayerPackageData.h"
#include "screens/shop/ShopScene_test.h"

namespace {

using shop_testing::ShopScene;
using K = eUEventObjectKindType;

CS_UEventData_GemStore Event(int32_t idn, K kind, int32_t product, int32_t value, KVL::DateTime end,
                             std::vector<int32_t> gems = {}) {
  CS_UEventData_GemStore event;
  event.event_idn = idn;
  event.time_data.emplace();
  event.time_data->end_time = end;
  CS_UEventObject_GemStore& object = event.object_list.emplace_back();
  object.idx = product;
  object.kind_type = kind;
  object.kind_value = value;
  for (int32_t count : gems) {
    CS_UEventObject_GemStoreReward& reward = object.reward_data_list.emplace_back();
    reward.reward_type = eREWARD_TYPE::Gem;
    reward.reward_count = count;
  }
  return event;
}

TEST(GemStoreEventTest, MarksFollowTheKindsOfTheProductsEvents) {
  const KVL::DateTime now(2026, 5, 6, 12, 0, 0);
  CS_GemStoreIAPData product;
  product.package_idn = 7;
  CS_UEventObjectPlayerData bought;
  bought.current_value = 1;
  CS_UEventObjectPlayerData done;
  done.flags = eUEventObjectPlayerFlag::IsCompleted;
  const auto lookup = [&](int32_t event, int32_t) -> const CS_UEventObjectPlayerData* {
    if (event == 2) return &bought;
    if (event == 4) return &done;
    return nullptr;
  };
  const auto never = KVL::DateTime::MaxValue();

  auto first = UI_GemInGemStore::EvaluateEvents(product, {Event(1, K::GemStoreFirst, 7, 0, never, {50})}, lookup);
  EXPECT_TRUE(first.first_purchase);
  EXPECT_FALSE(first.bonus_event) << "the product's own bonus stays";
  EXPECT_TRUE(first.rewards.empty()) << "a first-purchase event adds no rewards";

  auto limited = UI_GemInGemStore::EvaluateEvents(product, {Event(2, K::GemStoreCountLimit, 7, 3, now.AddHours(2), {20})}, lookup);
  EXPECT_TRUE(limited.count_limit);
  EXPECT_TRUE(limited.bonus_event) << "event rewards replace the product's bonus";
  EXPECT_EQ(limited.count_text, "2/3");
  EXPECT_TRUE(limited.has_end_time);

  auto merged = UI_GemInGemStore::EvaluateEvents(
      product, {Event(3, K::GemStoreCountLimit, 7, 5, now.AddHours(1), {10}), Event(5, K::GemStoreCountLimit, 7, 5, now.AddHours(6), {15}),
                Event(4, K::GemStoreCountLimit, 7, 5, now.AddHours(9), {99}), Event(6, K::GemStoreCountLimit, 8, 5, now, {99})},
      lookup);
  ASSERT_EQ(merged.rewards.size(), 1u) << "same type and value add up; completed and other products' objects are skipped";
  EXPECT_EQ(merged.rewards[0].reward_count, 25);
  EXPECT_EQ(merged.end_time, now.AddHours(6)) << "the latest end of the events that count";

  auto none = UI_GemInGemStore::EvaluateEvents(product, {}, lookup);
  EXPECT_FALSE(none.first_purchase || none.bonus_event || none.count_limit || none.has_end_time);
}

class GemStorePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    gacha_testing::GachaScene::Login(1000);
    TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 6, 12, 0, 0));
  }
  engine::testing::Harness h_;
  ShopScene s_{h_};
};

TEST_F(GemStorePopupTest, TheGoldStoreListsOnlyPricesWithTheirAdditionData) {
  CS_PointChargeConfig gold;
  gold.point_type = ePOINT_TYPE::Gold;
  gold.charge_multiply_max = 0;
  CS_PointChargePriceData shown;
  shown.point_type = ePOINT_TYPE::Gem;
  shown.price = 10;
  shown.charge_count_per = 1000;
  shown.addition_data.emplace().price_index = 3;
  CS_PointChargePriceData hidden = shown;
  hidden.addition_data.reset();
  CS_PointChargePriceData adOnly = shown;
  adOnly.addition_data->ad_idn = 44;  // no advertisement is ready here
  gold.charge_price_list = std::vector<CS_PointChargePriceData>{shown, hidden, adOnly};
  PlayerData::Instance().UpdatePointChargeConfig({gold});
  // A gold configuration without a multiplier sells through the gem store's gold page.
  ASSERT_TRUE(PlayerUiPort::Get().OpenPurchaseGold(nullptr));
  ASSERT_TRUE(s_.scene.RunUntilPopup(POPUP_GemStore::kPopupName));
  auto* popup = s_.scene.CurrentPopup<POPUP_GemStore>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->ShowType(), eIAPShowType::PointStore);
  ASSERT_EQ(popup->PointPriceList().size(), 1u);
  EXPECT_EQ(s_.Label("**/PopupRoot/POPUP_GemStore/**/Row_0/Title"), "1,000");
  EXPECT_EQ(s_.Label("**/PopupRoot/POPUP_GemStore/**/Row_0/Price/Text"), "10");
}

}  // namespace
