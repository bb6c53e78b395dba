// The platform services' stand-in neighbours, compiled once for the platform tests.
#include "platform/FakeNeighbours_test.h"

std::optional<CS_AdRewardConfigData> FakeNeighbours::AdRewardConfig(int32_t idn, eAdType type) {
  auto it = adConfigs.find(idn);
  if (it == adConfigs.end() || std::find(it->second.ad_types.begin(), it->second.ad_types.end(), type) ==
                                   it->second.ad_types.end()) {
    return std::nullopt;
  }
  return it->second;
}
std::optional<CS_AdRewardUserData> FakeNeighbours::AdRewardUserData(int32_t idn, eAdType type) {
  auto it = adUsers.find(idn);
  if (it == adUsers.end() || it->second.ad_type != type) return std::nullopt;
  return it->second;
}
void FakeNeighbours::DoAdRewardPrepare(int32_t idn, eAdType type, std::function<void(bool, bool)> done, std::string value) {
  adPrepares.push_back({idn, type, std::move(value), std::move(done)});
}
