/*
 * Plays a scripted rewarded-video show to its subscribers. ShowRewardedVideo records the request
 * and queues one Emit per step of showScript, and each Emit runs the matching handler of every
 * subscriber that set one. Availability changes go out directly from set_available instead of
 * through the queue.
 */
#include "engine/sdk/AdMediationSdk.h"

#include <utility>

#include "engine/sdk/SdkCallbacks.h"

namespace engine::sdk {

std::string AdMediationSdk::Placement::ToString() const {
  return "placement name: " + placementName + ", reward name: " + rewardName +
         ", reward amount: " + std::to_string(rewardAmount);
}

AdMediationSdk& AdMediationSdk::Instance() {
  static AdMediationSdk sdk;
  return sdk;
}

void AdMediationSdk::Init(std::string appKey, std::vector<std::string> adUnits) {
  appKey_ = std::move(appKey);
  adUnits_ = std::move(adUnits);
}

void AdMediationSdk::set_available(bool available) {
  // Setting the value it already has notifies nobody, so handlers hear changes only.
  if (available_ == available) return;
  available_ = available;
  for (const Events& events : subscribers_) {
    if (events.availabilityChanged) events.availabilityChanged(available);
  }
}

void AdMediationSdk::ShowRewardedVideo(const std::optional<std::string>& placement) {
  shows_.push_back(placement);
  // Copied now, so changing reward during a show does not alter the placement its later steps
  // report.
  Placement played = reward;
  // A missing or empty name keeps the name held in reward.
  if (placement && !placement->empty()) played.placementName = *placement;
  // Counting starts at 1, so no step runs inside this call; the default script uses frames 1
  // (Opened) to 5 (Closed).
  int frame = 1;
  for (Step step : showScript) {
    PostAfterFrames(frame++, [this, step, played] { Emit(step, played); });
  }
}

void AdMediationSdk::Emit(Step step, const Placement& placement) {
  const std::vector<Events> subscribers = subscribers_;  // a handler may subscribe again
  for (const Events& e : subscribers) {
    switch (step) {
      case Step::Opened:
        if (e.opened) e.opened();
        break;
      case Step::Started:
        if (e.started) e.started();
        break;
      case Step::Clicked:
        if (e.clicked) e.clicked(placement);
        break;
      case Step::Rewarded:
        if (e.rewarded) e.rewarded(placement);
        break;
      case Step::Ended:
        if (e.ended) e.ended();
        break;
      case Step::Closed:
        if (e.closed) e.closed();
        break;
      case Step::ShowFailed:
        // Read when the step runs, unlike the placement, which was fixed when the show began.
        if (e.showFailed) e.showFailed(failure);
        break;
    }
  }
}

}  // namespace engine::sdk
