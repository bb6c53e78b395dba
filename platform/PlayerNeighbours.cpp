/*
 * Hands the request unchanged to the ad model, moving the callback and value on, so nothing is
 * kept here.
 */
#include "platform/PlayerNeighbours.h"

#include <utility>

#include "player/PlayerAdRewardData.h"

void PlayerNeighbours::DoAdRewardPrepare(int32_t ad_idn, eAdType type, std::function<void(bool, bool)> done,
                                         std::string value) {
  PlayerAdRewardData::Instance().DoAdRewardPrepare(ad_idn, type, std::move(done), std::move(value));
}
