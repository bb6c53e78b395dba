#pragma once
// PlatformPlayerPort: the platform services' answers to the player models (PlayerPlatformPort):
// tracking, the store's products and prices, and whether a rewarded video can be shown.
// Installed by PlatformServices::InstallDefaults.
#include "player/PlayerPlatformPort.h"

class PlatformPlayerPort : public PlayerPlatformPort {
 public:
  void TrackingEventDoSend() override;
  void DoStoreProductLoad(std::function<void(bool loaded)> done) override;
  std::string GetProductLocalizePrice(std::string_view product_id) override;
  // The ad-mediation network only; a development build shows its stand-in video without one.
  bool IsRewardedVideoReady(eAdType type) override;
};
