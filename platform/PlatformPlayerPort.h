#pragma once
// PlatformPlayerPort: the platform services' answers to the player models (PlayerPlatformPort):
// tracking, the push subscription and tags, the store's products, prices and purchases, and the
// rewarded videos. Installed by PlatformServices::InstallDefaults.
#include "player/PlayerPlatformPort.h"

class PlatformPlayerPort : public PlayerPlatformPort {
 public:
  void TrackingEventDoSend() override;
  void PushSubscription(bool subscribed) override;
  void SendPushTags(const std::map<std::string, std::string>& tags) override;
  void LoadPendingPurchases() override;
  void DoStoreProductLoad(std::function<void(bool loaded)> done) override;
  std::string GetProductLocalizePrice(std::string_view product_id) override;
  void DoPurchaseProcess(
      std::string_view product_id,
      std::function<void(eInAppPurchaseResult result, const std::string& message)> done) override;
  // The ad-mediation network only; a development build shows its stand-in video without one.
  bool IsRewardedVideoReady(eAdType type) override;
  // QVRIronSrcManager's view, its states and placement record as the ad model reads them.
  bool ShowRewardVideo(std::function<void(const RewardVideoEvent& event)> callback,
                       std::string_view placement) override;
};
