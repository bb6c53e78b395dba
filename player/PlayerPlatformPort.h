#pragma once
// PlayerPlatformPort: what the player models ask of the platform services (QVRNative, QVRIAP,
// QVRIronSrcManager). The platform subsystem installs its own at start-up; without it nothing is
// tracked, the store's products count as loaded at once and no advertisement is ready.
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class PlayerPlatformPort : public ServicePort<PlayerPlatformPort> {
 public:
  // QVRNative.TrackingEventDoSend: sends the tracking events queued until the login.
  virtual void TrackingEventDoSend() {}
  // QVRIAP.DoStoreProductLoad: calls done with whether the store's products are loaded.
  virtual void DoStoreProductLoad(std::function<void(bool loaded)> done) {
    if (done) done(true);
  }
  // QVRIAP.GetProductLocalizePrice: the store's localised price of a product; empty without one.
  virtual std::string GetProductLocalizePrice(std::string_view /*product_id*/) { return {}; }
  // QVRIronSrcManager: whether a rewarded video of that ad network is ready to show.
  virtual bool IsRewardedVideoReady(eAdType /*type*/) { return false; }
};
