#pragma once
// engine::sdk::AdMediationSdk: the ad-mediation SDK's rewarded-video side: start with an app key,
// the unsupported-platform switch, integration check and adapter debugging, the video events,
// availability, show on an optional placement, the dynamic user id, pause and resume. A stand-in:
// a show plays the script that tests choose, one event per frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

class AdMediationSdk {
 public:
  struct Placement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
    // The SDK's text form of the placement.
    std::string ToString() const;
  };
  struct Error {
    int code = 0;
    std::string description;
  };
  struct Events {
    std::function<void()> opened;
    std::function<void(const Placement&)> clicked;
    std::function<void()> closed;
    std::function<void(bool available)> availabilityChanged;
    std::function<void()> started;
    std::function<void()> ended;
    std::function<void(const Placement&)> rewarded;
    std::function<void(const Error&)> showFailed;
  };
  // What a show does, in order, one event per frame.
  enum class Step { Opened, Started, Clicked, Rewarded, Ended, Closed, ShowFailed };

  static AdMediationSdk& Instance();

  void SetUnsupportedPlatform() { unsupported_ = true; }
  void Init(std::string appKey, std::vector<std::string> adUnits);
  void ValidateIntegration() { ++validations_; }
  void SetAdaptersDebug(bool on) { adaptersDebug_ = on; }
  // Adds the handlers of the events (a second subscription hears them too).
  void Subscribe(Events events) { subscribers_.push_back(std::move(events)); }
  bool IsRewardedVideoAvailable() const { return available_; }
  void ShowRewardedVideo(const std::optional<std::string>& placement);
  void SetDynamicUserId(std::string id) { dynamicUserId_ = std::move(id); }
  void OnApplicationPause(bool paused) { pauses_.push_back(paused); }

  // ---- tests
  std::vector<Step> showScript{Step::Opened, Step::Started, Step::Rewarded, Step::Ended,
                               Step::Closed};
  Placement reward{"DefaultRewardedVideo", "Gem", 10};
  Error failure{509, "No ads to show"};
  void set_available(bool available);
  bool unsupported() const { return unsupported_; }
  const std::string& appKey() const { return appKey_; }
  const std::vector<std::string>& adUnits() const { return adUnits_; }
  int validations() const { return validations_; }
  bool adaptersDebug() const { return adaptersDebug_; }
  const std::vector<std::optional<std::string>>& shows() const { return shows_; }
  const std::string& dynamicUserId() const { return dynamicUserId_; }
  const std::vector<bool>& pauses() const { return pauses_; }
  size_t subscriptions() const { return subscribers_.size(); }
  void Reset() { *this = AdMediationSdk(); }

 private:
  void Emit(Step step, const Placement& placement);

  bool unsupported_ = false;
  std::string appKey_;
  std::vector<std::string> adUnits_;
  int validations_ = 0;
  bool adaptersDebug_ = false;
  std::vector<Events> subscribers_;
  bool available_ = true;
  std::vector<std::optional<std::string>> shows_;
  std::string dynamicUserId_;
  std::vector<bool> pauses_;
};

}  // namespace engine::sdk
