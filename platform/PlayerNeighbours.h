#pragma once
// PlayerNeighbours: the rewarded advertisement's road through the ad model (PlayerAdRewardData).
// Installed by PlatformServices::InstallDefaults; tests keep their own fake.
#include "platform/PlatformNeighbours.h"

class PlayerNeighbours : public PlatformNeighbours {
 public:
  void DoAdRewardPrepare(int32_t ad_idn, eAdType type, std::function<void(bool, bool)> done, std::string value) override;
};
