/*
 * Passes the player models' calls on to the singletons that do the work: QVRNative for tracking
 * and push, QVRIAP for the store, and QVRIronSrcManager with AdMediationSdk for rewarded videos.
 * The port keeps no state of its own. Answers come back through wrapping lambdas that own the
 * caller's callback and tolerate an empty one, and a video's states and placement record are
 * rebuilt there as the models' own event type.
 */
#include "platform/PlatformPlayerPort.h"

#include <string>
#include <utility>

#include "base/GlobalData.h"
#include "engine/sdk/AdMediationSdk.h"
#include "platform/QVRIAP.h"
#include "platform/QVRIronSrcManager.h"
#include "platform/QVRNative.h"

void PlatformPlayerPort::TrackingEventDoSend() {
  QVRNative::Instance().TrackingEventDoSend();
}

void PlatformPlayerPort::PushSubscription(bool subscribed) {
  QVRNative::Instance().PushSubscription(subscribed);
}

void PlatformPlayerPort::SendPushTags(const std::map<std::string, std::string>& tags) {
  QVRNative::Instance().SendPushTags(tags);
}

void PlatformPlayerPort::LoadPendingPurchases() {
  QVRIAP::Instance().LoadSavedData();
}

void PlatformPlayerPort::DoStoreProductLoad(std::function<void(bool loaded)> done) {
  // Calling an empty std::function throws, so the wrapper tests done when the answer arrives, and
  // the caller may pass none.
  QVRIAP::Instance().DoStoreProductLoad([done = std::move(done)](bool loaded) {
    if (done) done(loaded);
  });
}

std::string PlatformPlayerPort::GetProductLocalizePrice(std::string_view product_id) {
  return QVRIAP::Instance().GetProductLocalizePrice(std::string(product_id));
}

void PlatformPlayerPort::DoPurchaseProcess(
    std::string_view product_id,
    std::function<void(eInAppPurchaseResult result, const std::string& message)> done) {
  QVRIAP::Instance().DoPurchaseProcess(
      std::string(product_id),
      [done = std::move(done)](eInAppPurchaseResult result, const std::string& message) {
        if (done) done(result, message);
      });
}

bool PlatformPlayerPort::IsRewardedVideoReady(eAdType type) {
  // The type is tested before the build, so eAdType::None stays not ready even in a development
  // build with a video available.
  if (type != eAdType::IronSource) return false;
  return engine::sdk::AdMediationSdk::Instance().IsRewardedVideoAvailable() ||
         GlobalData::g_IsDevVersion();
}

namespace {

PlayerPlatformPort::RewardVideoState ToModelState(QVRIronSrcManager::eIronSrcState state) {
  using From = QVRIronSrcManager::eIronSrcState;
  using To = PlayerPlatformPort::RewardVideoState;
  // Mapped by name instead of cast, so the two enums' numeric values need not agree. None, or a
  // value outside the enumerators, ends as None.
  switch (state) {
    case From::Start:
      return To::Start;
    case From::Close:
      return To::Close;
    case From::ClosedWithReward:
      return To::ClosedWithReward;
    case From::None:
      break;
  }
  return To::None;
}

}  // namespace

bool PlatformPlayerPort::ShowRewardVideo(
    std::function<void(const RewardVideoEvent& event)> callback, std::string_view placement) {
  return QVRIronSrcManager::Instance().ShowRewardVideo(
      [callback = std::move(callback)](
          QVRIronSrcManager::eIronSrcState state, int error_code, const std::string& error_message,
          const QVRIronSrcManager::Placement* record, const std::string& ad_log) {
        // Without a callback the video is still requested; only its events are dropped.
        if (!callback) return;
        RewardVideoEvent event;
        event.state = ToModelState(state);
        event.error_code = error_code;
        event.error_message = error_message;
        // The record may be null; the event then keeps its default names and amount, while the
        // state, error and log are still passed on.
        if (record != nullptr) {
          event.placement_name = record->placementName;
          event.reward_name = record->rewardName;
          event.reward_amount = record->rewardAmount;
        }
        event.ad_log = ad_log;
        callback(event);
      },
      std::string(placement));
}
