#pragma once
// PlayerNeighbours: the rewarded advertisements as the ad model (PlayerAdRewardData) holds them.
// Installed by PlatformServices::InstallDefaults; tests keep their own fake.
#include "platform/PlatformNeighbours.h"

class PlayerNeighbours : public PlatformNeighbours {
 public:
  std::optional<CS_AdRewardConfigData> AdRewardConfig(int32_t ad_idn, eAdType type) override;
  std::optional<CS_AdRewardUserData> AdRewardUserData(int32_t ad_idn, eAdType type) override;
  void DoAdRewardPrepare(int32_t ad_idn, eAdType type, std::function<void(bool, bool)> done, std::string value) override;
};
