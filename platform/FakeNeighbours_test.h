#pragma once
// FakeNeighbours: a stand-in for the rewarded advertisements, for the ad button's tests: the
// configurations and view records the tests set, and the prepares asked for.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformNeighbours.h"

class FakeNeighbours : public PlatformNeighbours {
 public:
  // ---- the rewarded advertisements: configurations and view records by ad idn, and the
  // prepares asked for, each answered when the test calls its done
  std::map<int32_t, CS_AdRewardConfigData> adConfigs;
  std::map<int32_t, CS_AdRewardUserData> adUsers;
  struct AdPrepare {
    int32_t ad_idn;
    eAdType type;
    std::string value;
    std::function<void(bool, bool)> done;
  };
  std::vector<AdPrepare> adPrepares;
  std::optional<CS_AdRewardConfigData> AdRewardConfig(int32_t idn, eAdType type) override;
  std::optional<CS_AdRewardUserData> AdRewardUserData(int32_t idn, eAdType type) override;
  void DoAdRewardPrepare(int32_t idn, eAdType type, std::function<void(bool, bool)> done, std::string value) override;

  // Installs a new fake and answers it; Reset the port afterwards.
  static FakeNeighbours& Install() {
    auto fake = std::make_unique<FakeNeighbours>();
    FakeNeighbours& ref = *fake;
    PlatformNeighbours::Install(std::move(fake));
    return ref;
  }
};
