#pragma once
// PlayerShopData: the item shops: the shops of the last open answer with their products, the short
// records of the open shops (with their new-open marks), the shops' include flags and orders, the
// banner configuration, the product-unlock slots and the main-page records.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_ItemShop.h"
#include "net/messages/CS_ItemShopBannerConfig.h"
#include "net/messages/CS_ItemShopBuyData.h"
#include "net/messages/CS_ItemShopLockSlotData.h"
#include "net/messages/CS_ItemShopMainData.h"
#include "net/messages/CS_ItemShopProduct.h"
#include "net/messages/CS_ItemShopShortData.h"
#include "net/messages/_P_ItemShopIncludeOrderData.h"
#include "net/messages/_P_ItemShopTypeData.h"
#include "player/PlayerDataSingleton.h"

class PlayerShopData : public PlayerDataSingleton<PlayerShopData> {
 public:
  using Callback = std::function<void()>;

  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  // ---- the shops of the open answer
  // Merges the updated shops (one per type and table number), drops the closed ones, orders by
  // order_num, stores the include flags and orders, and rebuilds the short records keeping their
  // new-open marks.
  void UpdateShopList(KVL::DateTime last_check_time,
                      const std::optional<std::vector<CS_ItemShop>>& shops,
                      const std::optional<std::vector<_P_ItemShopTypeData>>& closed,
                      eItemShopIncludeFlag include_flag,
                      const std::optional<std::vector<_P_ItemShopIncludeOrderData>>& orders);
  const std::vector<CS_ItemShop>& mCachedShopList() const { return shops_; }
  std::vector<const CS_ItemShop*> GetCachedShopList(std::span<const eITEM_SHOP_TYPE> types) const;
  const CS_ItemShop* FindShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) const;
  void CloseShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn);
  void ShopRefresh(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn, int32_t refresh_count,
                   const std::optional<std::vector<CS_ItemShopProduct>>& products);
  // Stores the product's buy data; it is sold out at the buy maximum, without buy data, or when
  // the answer said it already was.
  void SetSoldout(eItemShopPurchaseResult result, eITEM_SHOP_TYPE type, int32_t tbl_shop_idn,
                  int32_t product_idx, const std::optional<CS_ItemShopBuyData>& buy_data);
  // Same type, and for types other than 51-54 the same table number too.
  static bool IsCompareShopType(eITEM_SHOP_TYPE type_a, int32_t tbl_a, eITEM_SHOP_TYPE type_b,
                                int32_t tbl_b);
  // Forgets the shops of the open answer (a purchase error asks for a fresh list).
  void Clear();

  // ---- include flags and orders
  bool HasIncludeFlag(eItemShopIncludeFlag flags) const { return HasAnyFlag(includeFlag_, flags); }
  // 0 without an order for the flag.
  int32_t FindIncludeOrderNum(eItemShopIncludeFlag flag) const;

  // ---- short records of the open shops
  std::vector<CS_ItemShopShortData> mShopShortDatas;
  bool IsExistNewShop() const;
  // Marked new-open, and both its close and end times are still ahead.
  bool IsNewShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) const;
  // One of the shops' alarm texts shown now, at random; empty without one.
  std::string GetShopAlarmTextRandom() const;

  // ---- banners, unlock slots, main page
  // A null configuration only when forced.
  void UpdateItemShopBannerConfig(const std::optional<CS_ItemShopBannerConfig>& config,
                                  bool forced);
  const std::optional<CS_ItemShopBannerConfig>& BannerConfig() const { return bannerConfig_; }
  // The lock records of the listed shops are replaced by the new ones.
  void UpdateItemShopUnLock(const std::optional<std::vector<CS_ItemShopLockSlotData>>& list);
  // Moves the shop's unlock slot after the unlocked product (making it when missing) and stores the
  // reward the next unlock needs.
  void UnLockProduct(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn, int32_t unlocked_product_idx,
                     const CS_RewardData& next_require);
  const CS_ItemShopLockSlotData* GetLockData(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) const;
  // A null list only on reset.
  void UpdateShopMainData(const std::optional<std::vector<CS_ItemShopMainData>>& list, bool reset);
  // The main record whose window holds now; null without one.
  const CS_ItemShopMainData* FindShopMainData() const;

  // The answer of a failed purchase: 1-3 a box "PAGE_Shop_NeedShopRefresh" whose close runs
  // closed, 4 "PAGE_Shop_ProductAlreadySoldout", 6 "PAGE_Shop_NotTimeYet", 7
  // "PAGE_UEvent_EventTimeExpired"; other results nothing.
  static void ShowErrorMessage(eItemShopPurchaseResult result, Callback closed);

 private:
  void RebuildShortDatas();

  std::vector<CS_ItemShop> shops_;
  KVL::DateTime lastCheckTime_ = KVL::DateTime::MinValue();
  eItemShopIncludeFlag includeFlag_{};
  std::vector<_P_ItemShopIncludeOrderData> includeOrders_;
  std::optional<CS_ItemShopBannerConfig> bannerConfig_;
  std::vector<CS_ItemShopLockSlotData> lockSlots_;
  std::optional<std::vector<CS_ItemShopMainData>> mainData_;
};

// Made in PlayerShopData.cpp.
extern template class PlayerDataSingleton<PlayerShopData>;
