#pragma once
// PlatformNeighbours: the rewarded advertisements as the ad button asks for them: the server's
// configuration and the account's view records, and the prepare-view-grant road. Without an
// installed implementation there is no advertisement.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/core/ServicePort.h"
#include "net/messages/CS_AdRewardConfigData.h"
#include "net/messages/CS_AdRewardUserData.h"
#include "net/messages/Enums.h"

class PlatformNeighbours : public ServicePort<PlatformNeighbours> {
 public:
  virtual std::optional<CS_AdRewardConfigData> AdRewardConfig(int32_t /*ad_idn*/, eAdType /*type*/) {
    return std::nullopt;
  }
  virtual std::optional<CS_AdRewardUserData> AdRewardUserData(int32_t /*ad_idn*/, eAdType /*type*/) {
    return std::nullopt;
  }
  // PlayerAdRewardData.DoAdRewardPrepare: the server prepares a view, the video shows and the
  // server grants its reward; done gets (success, reward received). Without the ad model nothing
  // is shown.
  virtual void DoAdRewardPrepare(int32_t /*ad_idn*/, eAdType /*type*/, std::function<void(bool, bool)> done,
                                 std::string /*value*/) {
    if (done) done(false, false);
  }
};
