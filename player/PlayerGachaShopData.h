#pragma once
// PlayerGachaShopData: the gacha shop: its goods and banners, the player's free and limited draw
// records per gacha type, and the product details the shop shows.
//
// Free draws: the goods allow them (a daily maximum or a cool-time), the cool-time since the last
// free draw has passed, and the daily count is not used up (a new date starts it again). Limited
// draws: limited_count per cycle (daily, weekly from the account's week start, monthly).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_FreeGachaData.h"
#include "net/messages/CS_GachaProductDetailData.h"
#include "net/messages/CS_GachaShopBanner.h"
#include "net/messages/CS_GachaShopConfig.h"
#include "net/messages/CS_GachaShopGoods.h"
#include "player/PlayerDataSingleton.h"

class PlayerGachaShopData : public PlayerDataSingleton<PlayerGachaShopData> {
 public:
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  std::vector<CS_GachaShopGoods> mGachaShopGoodsList;
  std::vector<CS_GachaShopBanner> mGachaShopBannerList;
  // Set by the state refresh: a free draw may be waiting.
  bool HasFreeGachaEnable = false;

  // Clears the free-draw mark; under maintenance the goods go; a reset configuration brings its
  // banners and goods.
  void UpdateGachaInfo(bool maintenance, const std::optional<CS_GachaShopConfig>& config);
  void UpdateFreeGacha(int32_t gacha_type, int32_t daily_free_count, KVL::DateTime last_time);
  void UpdateLimitedGacha(int32_t gacha_type, int32_t limited_count, KVL::DateTime last_time);
  // With reset and no detail the type's detail is removed; else stored.
  void UpdateGachaProductDetail(int32_t gacha_type, bool reset,
                                const std::optional<CS_GachaProductDetailData>& detail);

  const CS_GachaShopGoods* GetGachaItem(int32_t gacha_type) const;
  const CS_FreeGachaData* GetGachaData(int32_t gacha_type) const;
  const CS_GachaProductDetailData* GetGachaProductDetail(int32_t gacha_type) const;
  bool IsFreeGachaNow(const CS_GachaShopGoods& goods) const;
  bool IsFreeGachaNow(int32_t gacha_type) const;
  // 0 without free draws, 1 with a daily maximum of 0, the maximum without a record or on a new
  // date, else what is left of it.
  int32_t GetRemainDailyFreeGachaCount(const CS_GachaShopGoods& goods) const;
  // The last free draw plus the cool-time; the smallest date without a record or a cool-time.
  KVL::DateTime GetNextFreeGachaTime(const CS_GachaShopGoods& goods) const;
  int32_t GetRemainLimitedGachaCount(const CS_GachaShopGoods& goods, KVL::DateTime now) const;
  // The next day, the week's begin + 7 days, or the first of next month; the smallest date for
  // goods without a cycle.
  KVL::DateTime GetNextRefreshLimitedTime(const CS_GachaShopGoods& goods, KVL::DateTime now) const;
  // "PAGE_GachaShop_LimitedCount_{cycle}" with the remaining and the full count.
  std::string CreateLimitedCountInfoText(const CS_GachaShopGoods& goods, KVL::DateTime now) const;
  bool IsExistEnableFreeGacha() const;

  // The begin (midnight) of the week holding time, weeks starting on start_day (0 Sunday).
  static KVL::DateTime WeeklyBeginTime(KVL::DateTime time, int start_day);

 private:
  CS_FreeGachaData& RecordOf(int32_t gacha_type);

  std::vector<CS_FreeGachaData> records_;
  std::map<int32_t, CS_GachaProductDetailData> details_;
};

// Made in PlayerGachaShopData.cpp.
extern template class PlayerDataSingleton<PlayerGachaShopData>;
