/*
 * Holds the client's copy of the item shops and changes it as server answers arrive. Two lists run
 * side by side: the full shops with their products, and the short records that carry the new-open
 * marks. Login fills the short records and main-page data; each later list update merges into the
 * full shops and then rebuilds the short records from them. Refresh and sold-out answers edit the
 * held shops in place, and most lookups match shops through IsCompareShopType. The pointers that
 * lookups return point into these lists, so they last only until the list next changes.
 */
#include "player/PlayerShopData.h"

#include <algorithm>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/Random.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerUiPort.h"

namespace {

bool SameShop(const CS_ItemShop& shop, eITEM_SHOP_TYPE type, int32_t tbl) {
  return PlayerShopData::IsCompareShopType(shop.shop_type, shop.tbl_shop_idn, type, tbl);
}

}  // namespace

void PlayerShopData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  mShopShortDatas = notify.shop_open_list;
  mainData_ = notify.itemshop_main_data_list;
}

// Example: two shops of type 52 with table numbers 3 and 9 count as the same shop, while two of
// type 50 with those numbers do not. Merging by this rule therefore keeps a single shop for each
// of the types 51 to 54, whatever its table number.
bool PlayerShopData::IsCompareShopType(eITEM_SHOP_TYPE type_a, int32_t tbl_a,
                                       eITEM_SHOP_TYPE type_b, int32_t tbl_b) {
  if (type_a != type_b) return false;
  const int value = static_cast<int>(type_a);
  return (value >= 51 && value <= 54) || tbl_a == tbl_b;
}

// Closed shops are dropped after the merge, so a shop named in both lists ends up gone. A null
// shops or closed list leaves the held shops as they are.
void PlayerShopData::UpdateShopList(
    KVL::DateTime last_check_time, const std::optional<std::vector<CS_ItemShop>>& shops,
    const std::optional<std::vector<_P_ItemShopTypeData>>& closed,
    eItemShopIncludeFlag include_flag,
    const std::optional<std::vector<_P_ItemShopIncludeOrderData>>& orders) {
  lastCheckTime_ = last_check_time;
  if (shops) {
    for (const CS_ItemShop& shop : *shops) {
      const auto same = std::find_if(shops_.begin(), shops_.end(), [&](const CS_ItemShop& held) {
        return SameShop(held, shop.shop_type, shop.tbl_shop_idn);
      });
      if (same == shops_.end()) {
        shops_.push_back(shop);
      } else {
        *same = shop;
      }
    }
  }
  if (closed) {
    for (const _P_ItemShopTypeData& gone : *closed) {
      std::erase_if(shops_, [&](const CS_ItemShop& held) {
        return SameShop(held, gone.shop_type, gone.tbl_shop_idn);
      });
    }
  }
  // The sort is stable, so shops with equal order_num keep their held order, and one just appended
  // comes after the older ones with the same number.
  std::stable_sort(shops_.begin(), shops_.end(), [](const CS_ItemShop& a, const CS_ItemShop& b) {
    return a.order_num < b.order_num;
  });
  includeFlag_ = include_flag;
  // Unlike the shop list, null orders are not "no change": they empty the stored ones.
  includeOrders_ = orders.value_or(std::vector<_P_ItemShopIncludeOrderData>{});
  // Has to come last, since it copies the merged, pruned and sorted shops_.
  RebuildShortDatas();
}

// A short record whose shop is not in shops_ disappears here, including those that came with the
// login.
void PlayerShopData::RebuildShortDatas() {
  std::vector<CS_ItemShopShortData> rebuilt;
  for (const CS_ItemShop& shop : shops_) {
    CS_ItemShopShortData entry;
    entry.shop_type = shop.shop_type;
    entry.tbl_shop_idn = shop.tbl_shop_idn;
    entry.open_time = shop.open_time;
    entry.close_time = shop.close_time;
    entry.end_time = shop.end_time;
    entry.alarm_data_list = shop.alarm_data_list;
    // The mark is looked up in the old short records, so these must stay intact until the new list
    // is complete. A shop without an old record keeps the default mark.
    for (const CS_ItemShopShortData& old : mShopShortDatas) {
      if (IsCompareShopType(old.shop_type, old.tbl_shop_idn, shop.shop_type, shop.tbl_shop_idn))
        entry.is_new_open = old.is_new_open;
    }
    rebuilt.push_back(std::move(entry));
  }
  mShopShortDatas = std::move(rebuilt);
}

// The result follows the order of shops_, not the order of the types asked for.
std::vector<const CS_ItemShop*> PlayerShopData::GetCachedShopList(
    std::span<const eITEM_SHOP_TYPE> types) const {
  std::vector<const CS_ItemShop*> list;
  for (const CS_ItemShop& shop : shops_) {
    if (std::find(types.begin(), types.end(), shop.shop_type) != types.end()) list.push_back(&shop);
  }
  return list;
}

const CS_ItemShop* PlayerShopData::FindShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) const {
  for (const CS_ItemShop& shop : shops_) {
    if (SameShop(shop, type, tbl_shop_idn)) return &shop;
  }
  return nullptr;
}

// Only the full shop is removed; its short record stays until the next UpdateShopList rebuilds
// them.
void PlayerShopData::CloseShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) {
  std::erase_if(shops_,
                [&](const CS_ItemShop& shop) { return SameShop(shop, type, tbl_shop_idn); });
}

void PlayerShopData::ShopRefresh(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn, int32_t refresh_count,
                                 const std::optional<std::vector<CS_ItemShopProduct>>& products) {
  for (CS_ItemShop& shop : shops_) {
    if (!SameShop(shop, type, tbl_shop_idn)) continue;
    // A shop may have no refresh data yet, so it is made first to give the count a place. Null
    // products below empty the shop's list.
    if (!shop.refresh_data) shop.refresh_data.emplace();
    shop.refresh_data->refresh_count = refresh_count;
    shop.product_list = products.value_or(std::vector<CS_ItemShopProduct>{});
  }
}

void PlayerShopData::SetSoldout(eItemShopPurchaseResult result, eITEM_SHOP_TYPE type,
                                int32_t tbl_shop_idn, int32_t product_idx,
                                const std::optional<CS_ItemShopBuyData>& buy_data) {
  for (CS_ItemShop& shop : shops_) {
    if (!SameShop(shop, type, tbl_shop_idn)) continue;
    for (CS_ItemShopProduct& product : shop.product_list) {
      if (product.product_idx != product_idx) continue;
      product.buy_data = buy_data;
      // The null test comes first because the count comparison reads buy_data. With buy_max 3, a
      // buy_count of 3 sells the product out; at 2 the flag is left as it was, never reset to
      // false.
      if (!buy_data || buy_data->buy_count >= buy_data->buy_max ||
          result == eItemShopPurchaseResult::ProductAlreadySoldout) {
        product.is_sold_out = true;
      }
    }
  }
}

// The short records, main-page data and banner configuration stay, so the new-open marks survive
// until the next list update.
void PlayerShopData::Clear() {
  shops_.clear();
  includeOrders_.clear();
  includeFlag_ = eItemShopIncludeFlag::None;
  lockSlots_.clear();
}

int32_t PlayerShopData::FindIncludeOrderNum(eItemShopIncludeFlag flag) const {
  for (const _P_ItemShopIncludeOrderData& order : includeOrders_) {
    if (order.flag == flag) return order.order_num;
  }
  return 0;
}

bool PlayerShopData::IsExistNewShop() const {
  return std::any_of(
      mShopShortDatas.begin(), mShopShortDatas.end(),
      [&](const CS_ItemShopShortData& s) { return IsNewShop(s.shop_type, s.tbl_shop_idn); });
}

bool PlayerShopData::IsNewShop(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn) const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  for (const CS_ItemShopShortData& s : mShopShortDatas) {
    // The table number must match exactly here, for types 51 to 54 too. The first matching record
    // decides, and a shop is no longer new at the very moment it closes.
    if (s.shop_type == type && s.tbl_shop_idn == tbl_shop_idn)
      return s.is_new_open && now < s.close_time && now < s.end_time;
  }
  return false;
}

std::string PlayerShopData::GetShopAlarmTextRandom() const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::vector<const std::string*> texts;
  for (const CS_ItemShopShortData& shop : mShopShortDatas) {
    if (!shop.alarm_data_list) continue;
    for (const CS_ItemShopShortAlarmData& alarm : *shop.alarm_data_list) {
      if (alarm.IsValid(now)) texts.push_back(&alarm.alarm_text);
    }
  }
  // Must return before the draw: with no texts the upper bound would be -1.
  if (texts.empty()) return {};
  return *texts[static_cast<size_t>(
      KVL::Random::Instance().NextRange(0, static_cast<int32_t>(texts.size()) - 1))];
}

void PlayerShopData::UpdateItemShopBannerConfig(
    const std::optional<CS_ItemShopBannerConfig>& config, bool forced) {
  if (config || forced) bannerConfig_ = config;
}

void PlayerShopData::UpdateItemShopUnLock(
    const std::optional<std::vector<CS_ItemShopLockSlotData>>& list) {
  if (!list) return;
  for (const CS_ItemShopLockSlotData& slot : *list) {
    // Old records of the listed shops all go before the new ones are appended, so this loop never
    // removes a record from the list being stored.
    std::erase_if(lockSlots_, [&](const CS_ItemShopLockSlotData& held) {
      return IsCompareShopType(held.shop_type, held.tbl_shop_idn, slot.shop_type,
                               slot.tbl_shop_idn);
    });
  }
  lockSlots_.insert(lockSlots_.end(), list->begin(), list->end());
}

void PlayerShopData::UnLockProduct(eITEM_SHOP_TYPE type, int32_t tbl_shop_idn,
                                   int32_t unlocked_product_idx,
                                   const CS_RewardData& next_require) {
  CS_ItemShopLockSlotData* slot = nullptr;
  for (CS_ItemShopLockSlotData& held : lockSlots_) {
    if (IsCompareShopType(held.shop_type, held.tbl_shop_idn, type, tbl_shop_idn)) slot = &held;
  }
  if (slot == nullptr) {
    slot = &lockSlots_.emplace_back();
    slot->shop_type = type;
    slot->tbl_shop_idn = tbl_shop_idn;
  }
  // Products are locked from this index on: unlocking product 4 moves the start to 5.
  slot->begin_lock_product_idx = unlocked_product_idx + 1;
  slot->unlcok_req_reward_data = next_require;
}

const CS_ItemShopLockSlotData* PlayerShopData::GetLockData(eITEM_SHOP_TYPE type,
                                                           int32_t tbl_shop_idn) const {
  for (const CS_ItemShopLockSlotData& held : lockSlots_) {
    if (IsCompareShopType(held.shop_type, held.tbl_shop_idn, type, tbl_shop_idn)) return &held;
  }
  return nullptr;
}

void PlayerShopData::UpdateShopMainData(const std::optional<std::vector<CS_ItemShopMainData>>& list,
                                        bool reset) {
  if (list || reset) mainData_ = list;
}

const CS_ItemShopMainData* PlayerShopData::FindShopMainData() const {
  if (!mainData_) return nullptr;
  const KVL::DateTime now = TolvTime::REAL_TIME();
  for (const CS_ItemShopMainData& entry : *mainData_) {
    // The end is exclusive, so when one window ends at the moment the next begins, only the later
    // one matches.
    if (entry.begin_time <= now && now < entry.end_time) return &entry;
  }
  return nullptr;
}

void PlayerShopData::ShowErrorMessage(eItemShopPurchaseResult result, Callback closed) {
  PlayerUiPort& ui = PlayerUiPort::Get();
  switch (result) {
    case eItemShopPurchaseResult::ShopClosed:
    case eItemShopPurchaseResult::InvalidShop:
    case eItemShopPurchaseResult::InvalidProduct:
      // When the box cannot be opened, closed runs at once, so the caller's follow-up is not lost.
      // The toast cases below never run it.
      if (!ui.OpenOkMessage(GlobalData::GetLocalizeText("PAGE_Shop_NeedShopRefresh"),
                            [closed](int) {
                              if (closed) closed();
                            })) {
        if (closed) closed();
      }
      break;
    case eItemShopPurchaseResult::ProductAlreadySoldout:
      ui.ShowToast(GlobalData::GetLocalizeText("PAGE_Shop_ProductAlreadySoldout"));
      break;
    case eItemShopPurchaseResult::NotTimeYet:
      ui.ShowToast(GlobalData::GetLocalizeText("PAGE_Shop_NotTimeYet"));
      break;
    case eItemShopPurchaseResult::UEventProductIsInAcive:
      ui.ShowToast(GlobalData::GetLocalizeText("PAGE_UEvent_EventTimeExpired"));
      break;
    // Refusals the player can do nothing about at once are still told, never passed over.
    case eItemShopPurchaseResult::Locked:
      ui.ShowToast(GlobalData::GetLocalizeText("PAGE_Shop_ProductLocked"));
      break;
    case eItemShopPurchaseResult::InvalidMembership:
      ui.ShowToast(GlobalData::GetLocalizeText("PAGE_Shop_NeedMembership"));
      break;
    default:
      break;
  }
}

// Provides the one instantiation that the header's extern template declaration promises; without
// it, users of the singleton would fail to link.
template class PlayerDataSingleton<PlayerShopData>;
