#pragma once
// PlayerPlatformPort: what the player models ask of the platform services (QVRNative, QVRIAP,
// QVRIronSrcManager). The platform subsystem installs its own at start-up; without it nothing is
// tracked, the store's products count as loaded at once and no advertisement is ready.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class PlayerPlatformPort : public ServicePort<PlayerPlatformPort> {
 public:
  // QVRNative.TrackingEventDoSend: sends the tracking events queued until the login.
  virtual void TrackingEventDoSend() {}
  // QVRNative.PushSubscription: the remote push subscription on or off.
  virtual void PushSubscription(bool /*subscribed*/) {}
  // QVRNative.SendPushTags: key-value tags the push service files the device under.
  virtual void SendPushTags(const std::map<std::string, std::string>& /*tags*/) {}
  // QVRIAP.LoadSavedData: the logged-in account's pending purchases from its file.
  virtual void LoadPendingPurchases() {}
  // QVRIAP.DoStoreProductLoad: calls done with whether the store's products are loaded.
  virtual void DoStoreProductLoad(std::function<void(bool loaded)> done) {
    if (done) done(true);
  }
  // QVRIAP.GetProductLocalizePrice: the store's localised price of a product; empty without one.
  virtual std::string GetProductLocalizePrice(std::string_view /*product_id*/) { return {}; }
  // QVRIAP.DoPurchaseProcess: buys a consumable product of the store; done gets the result and the
  // store's message. Without a store nothing can be bought.
  virtual void DoPurchaseProcess(
      std::string_view /*product_id*/,
      std::function<void(eInAppPurchaseResult result, const std::string& message)> done) {
    if (done) done(eInAppPurchaseResult::PurchaseDisabled, {});
  }
  // QVRIronSrcManager: whether a rewarded video of that ad network is ready to show.
  virtual bool IsRewardedVideoReady(eAdType /*type*/) { return false; }
  // QVRIronSrcManager.ShowRewardVideo and its view states; false when no video could show.
  enum class RewardVideoState { None, Start, Close, ClosedWithReward };
  struct RewardVideoEvent {
    RewardVideoState state = RewardVideoState::None;
    int error_code = 0;
    std::string error_message;
    // The placement's reward, with ClosedWithReward.
    std::string placement_name;
    std::string reward_name;
    int32_t reward_amount = 0;
    std::string ad_log;
  };
  virtual bool ShowRewardVideo(std::function<void(const RewardVideoEvent& event)> /*callback*/,
                               std::string_view /*placement*/) {
    return false;
  }
};
