#pragma once
// PlayerMileageData: the account's mileage points (per mileage idn, from the login notification
// and the purchase answers) and the mileage point shops of the gacha shop.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/messages/CS_MileagePointData.h"
#include "net/messages/CS_MileagePointShopData.h"
#include "player/PlayerDataSingleton.h"

class PlayerMileageData : public PlayerDataSingleton<PlayerMileageData> {
 public:
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  bool UseMileageSystem() const { return mUseMileageSystem; }
  void SetUseMileageSystem(bool use) { mUseMileageSystem = use; }
  // Sets the points of a mileage idn, adding its record when missing.
  void UpdateMileagePointData(int32_t mileage_idn, int32_t value);
  // With reset the shop records become the list; without, each given shop replaces its own.
  void UpdateMiilagePointShopData(bool reset,
                                  const std::optional<std::vector<CS_MileagePointShopData>>& list);

  // 0 when none.
  int32_t GetMileagePoint(int32_t mileage_idn) const;
  const CS_MileagePointShopData* GetMiilagePointShopData(int32_t mileage_idn) const;
  // The shop's maximum; 0 while the system is off or for an unknown shop.
  int32_t GetMileagePointShopMaxPoint(int32_t mileage_idn) const;
  const std::vector<CS_MileagePointShopData>& MileagePointShopList() const {
    return mMileagePointShopList;
  }

 private:
  bool mUseMileageSystem = false;
  std::vector<CS_MileagePointData> mMileagePointList;
  std::vector<CS_MileagePointShopData> mMileagePointShopList;
};

// Made in PlayerMileageData.cpp.
extern template class PlayerDataSingleton<PlayerMileageData>;
