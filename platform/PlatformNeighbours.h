#pragma once
// PlatformNeighbours: the rewarded advertisement's road as the ad button starts it: the server
// prepares a view, the video shows and the server grants the reward. Without an installed
// implementation there is no advertisement.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class PlatformNeighbours : public ServicePort<PlatformNeighbours> {
 public:
  // PlayerAdRewardData.DoAdRewardPrepare; done gets (success, reward received).
  virtual void DoAdRewardPrepare(int32_t /*ad_idn*/, eAdType /*type*/, std::function<void(bool, bool)> done,
                                 std::string /*value*/) {
    if (done) done(false, false);
  }
};
