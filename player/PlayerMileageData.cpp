/*
 * Keeps two independent lists searched by mileage idn: the points held and the point shops. Login
 * replaces the points alone, while the shops and the use flag are set by their own calls. The flag
 * gates only the shop maximum; points and shop records stay readable while it is off.
 */
#include "player/PlayerMileageData.h"

#include <algorithm>

#include "net/messages/AccountMessages.h"
#include "player/PlayerDataSingletonImpl.h"

void PlayerMileageData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  mMileagePointList = notify.mileage_point_list;
}

void PlayerMileageData::UpdateMileagePointData(int32_t mileage_idn, int32_t value) {
  for (CS_MileagePointData& entry : mMileagePointList) {
    if (entry.idn == mileage_idn) {
      entry.value = value;
      return;
    }
  }
  CS_MileagePointData entry;
  entry.idn = mileage_idn;
  entry.value = value;
  mMileagePointList.push_back(entry);
}

void PlayerMileageData::UpdateMiilagePointShopData(
    bool reset, const std::optional<std::vector<CS_MileagePointShopData>>& list) {
  if (reset) {
    // A reset without a list empties the shops, whereas an absent list without reset leaves them
    // untouched.
    mMileagePointShopList = list.value_or(std::vector<CS_MileagePointShopData>{});
    return;
  }
  if (!list) return;
  for (const CS_MileagePointShopData& shop : *list) {
    // Searched afresh for each shop, so when one list names an idn twice the later record wins.
    const auto same = std::find_if(
        mMileagePointShopList.begin(), mMileagePointShopList.end(),
        [&](const CS_MileagePointShopData& s) { return s.mileage_idn == shop.mileage_idn; });
    if (same == mMileagePointShopList.end()) {
      mMileagePointShopList.push_back(shop);
    } else {
      *same = shop;
    }
  }
}

int32_t PlayerMileageData::GetMileagePoint(int32_t mileage_idn) const {
  for (const CS_MileagePointData& entry : mMileagePointList) {
    if (entry.idn == mileage_idn) return entry.value;
  }
  return 0;
}

const CS_MileagePointShopData* PlayerMileageData::GetMiilagePointShopData(
    int32_t mileage_idn) const {
  for (const CS_MileagePointShopData& shop : mMileagePointShopList) {
    // Points into the list, so it must not be kept across a shop update.
    if (shop.mileage_idn == mileage_idn) return &shop;
  }
  return nullptr;
}

int32_t PlayerMileageData::GetMileagePointShopMaxPoint(int32_t mileage_idn) const {
  if (!mUseMileageSystem) return 0;
  const CS_MileagePointShopData* shop = GetMiilagePointShopData(mileage_idn);
  return shop == nullptr ? 0 : shop->max_value;
}

// The header declares this instantiation extern, so the singleton's members are generated here.
template class PlayerDataSingleton<PlayerMileageData>;
