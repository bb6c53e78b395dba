#include "platform/PlayerNeighbours.h"

#include <utility>

#include "player/PlayerAdRewardData.h"

std::optional<CS_AdRewardConfigData> PlayerNeighbours::AdRewardConfig(int32_t ad_idn, eAdType type) {
  const CS_AdRewardConfigData* config = PlayerAdRewardData::Instance().FindConfig(ad_idn, type);
  return config != nullptr ? std::optional<CS_AdRewardConfigData>(*config) : std::nullopt;
}
std::optional<CS_AdRewardUserData> PlayerNeighbours::AdRewardUserData(int32_t ad_idn, eAdType type) {
  const CS_AdRewardUserData* user = PlayerAdRewardData::Instance().FindUserData(ad_idn, type);
  return user != nullptr ? std::optional<CS_AdRewardUserData>(*user) : std::nullopt;
}

void PlayerNeighbours::DoAdRewardPrepare(int32_t ad_idn, eAdType type, std::function<void(bool, bool)> done,
                                         std::string value) {
  PlayerAdRewardData::Instance().DoAdRewardPrepare(ad_idn, type, std::move(done), std::move(value));
}
