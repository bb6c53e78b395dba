/*
 * These tests drive the shared gacha shop instance through its update methods and then check what
 * its queries report. Free draws depend on the clock, which the kit moves forward, so the steps of
 * the first test build on each other. Limited draws are given the current time as an argument and
 * are checked row by row. The last test covers which configurations may touch the goods list.
 */
#include "player/PlayerGachaShopData.h"

#include <gtest/gtest.h>

#include "net/messages/AccountMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerTestKit_test.h"

namespace {

CS_GachaShopGoods Goods(int32_t type, uint8_t daily_max, int32_t cooltime) {
  CS_GachaShopGoods goods;
  goods.gacha_type = type;
  goods.daily_free_max_count = daily_max;
  goods.free_cooltime = cooltime;
  // The free-draw tests leave this at -1; the limited-draw test overwrites it with 5.
  goods.limited_count = -1;
  return goods;
}

class PlayerGachaShopDataTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
};

TEST_F(PlayerGachaShopDataTest, FreeDrawsFollowTheCoolTimeAndTheDailyCount) {
  const CS_GachaShopGoods goods = Goods(1, 2, 600);
  EXPECT_TRUE(gacha.IsFreeGachaNow(goods));  // no record yet
  EXPECT_EQ(gacha.GetRemainDailyFreeGachaCount(goods), 2);
  EXPECT_EQ(gacha.GetNextFreeGachaTime(goods), KVL::DateTime::MinValue());
  gacha.UpdateFreeGacha(1, 1, PlayerTestKit::kNow);
  EXPECT_FALSE(gacha.IsFreeGachaNow(goods));
  EXPECT_EQ(gacha.GetNextFreeGachaTime(goods), PlayerTestKit::kNow.AddSeconds(600));
  EXPECT_EQ(gacha.GetRemainDailyFreeGachaCount(goods), 1);
  // The draw was at kNow with a 600 second cool-time, so 601 seconds puts the clock just past it.
  kit.Advance(601);
  EXPECT_TRUE(gacha.IsFreeGachaNow(goods));
  gacha.UpdateFreeGacha(1, 2, PlayerTestKit::kNow.AddSeconds(601));
  // The clock is now at kNow + 1202 and the cool-time ended at kNow + 1201, so only the used-up
  // daily count can refuse the draw.
  kit.Advance(601);
  EXPECT_FALSE(gacha.IsFreeGachaNow(goods));  // today's two are used
  EXPECT_EQ(gacha.GetRemainDailyFreeGachaCount(goods), 0);
  kit.Advance(12 * 3600);
  EXPECT_TRUE(gacha.IsFreeGachaNow(goods));  // a new date
  EXPECT_EQ(gacha.GetRemainDailyFreeGachaCount(goods), 2);
  EXPECT_FALSE(gacha.IsFreeGachaNow(Goods(2, 0, 0)));  // no free draws at all
  EXPECT_EQ(gacha.GetRemainDailyFreeGachaCount(Goods(3, 0, 60)), 1);
}

TEST_F(PlayerGachaShopDataTest, LimitedDrawsRollOverWithTheirCycle) {
  // 2026-03-10 is a Tuesday; weeks start on Monday without WeeklyBeginSunday.
  PlayerData::Instance().SetupFromLogin(G2C_AccountLoginAck{});
  struct Row {
    eGACHA_LIMITED_CYCLE_TYPE cycle;
    KVL::DateTime last;
    int32_t remaining;
    KVL::DateTime next;
  };
  const KVL::DateTime now = PlayerTestKit::kNow;
  // Each row has 2 of 5 draws used: 3 remain if the last draw lies in the current cycle, 5 if the
  // cycle has turned since. Sunday 8 March at 23:00 belongs to the week before Monday the 9th, so
  // it gives 5. Without a cycle the used draws stay counted.
  const Row rows[] = {
      {eGACHA_LIMITED_CYCLE_TYPE::Daily, now.AddHours(-1), 3, KVL::DateTime(2026, 3, 11)},
      {eGACHA_LIMITED_CYCLE_TYPE::Daily, now.AddDays(-1), 5, KVL::DateTime(2026, 3, 11)},
      {eGACHA_LIMITED_CYCLE_TYPE::Weekly, KVL::DateTime(2026, 3, 9, 1, 0, 0), 3,
       KVL::DateTime(2026, 3, 16)},
      {eGACHA_LIMITED_CYCLE_TYPE::Weekly, KVL::DateTime(2026, 3, 8, 23, 0, 0), 5,
       KVL::DateTime(2026, 3, 16)},
      {eGACHA_LIMITED_CYCLE_TYPE::Monthly, KVL::DateTime(2026, 3, 1), 3, KVL::DateTime(2026, 4, 1)},
      {eGACHA_LIMITED_CYCLE_TYPE::Monthly, KVL::DateTime(2026, 2, 28), 5,
       KVL::DateTime(2026, 4, 1)},
      {eGACHA_LIMITED_CYCLE_TYPE::None, now, 3, KVL::DateTime::MinValue()},
  };
  for (const Row& row : rows) {
    CS_GachaShopGoods goods = Goods(7, 0, 0);
    goods.limited_cycle_type = row.cycle;
    goods.limited_count = 5;
    gacha.UpdateLimitedGacha(7, 2, row.last);
    EXPECT_EQ(gacha.GetRemainLimitedGachaCount(goods, now), row.remaining)
        << static_cast<int>(row.cycle);
    EXPECT_EQ(gacha.GetNextRefreshLimitedTime(goods, now), row.next) << static_cast<int>(row.cycle);
  }
}

TEST_F(PlayerGachaShopDataTest, MaintenanceEmptiesTheGoodsAndOnlyAResetConfigurationReplacesThem) {
  CS_GachaShopConfig config;
  config.goods_list = {Goods(1, 0, 0)};
  gacha.UpdateGachaInfo(false, config);
  EXPECT_TRUE(gacha.mGachaShopGoodsList.empty());  // not a reset: kept as it was
  config.is_reset = true;
  // Raised by hand so that the check below can see the update clear it.
  gacha.HasFreeGachaEnable = true;
  gacha.UpdateGachaInfo(false, config);
  EXPECT_EQ(gacha.mGachaShopGoodsList.size(), 1u);
  EXPECT_FALSE(gacha.HasFreeGachaEnable);
  gacha.UpdateGachaInfo(true, std::nullopt);
  EXPECT_TRUE(gacha.mGachaShopGoodsList.empty());
}

}  // namespace
