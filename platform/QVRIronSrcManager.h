#pragma once
// QVRIronSrcManager: the rewarded-video side of the ad-mediation SDK. It subscribes to the SDK's
// video events once, shows a video for one caller at a time and reports the result to that
// caller's callback: Start when the video starts, then ClosedWithReward (with the placement
// record) or Close.
//
//   QVRIronSrcManager::Instance().ShowRewardVideo([](auto state, int code, auto& message,
//                                                    auto* placement, auto& log) { ... }, "");
//
// The SDK may report the reward just after the close. A close without a reward therefore waits
// kLateRewardSeconds of real time for it before it reports Close, so a watched video is never
// lost; a reward in that time reports ClosedWithReward.
#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/AdMediationSdk.h"
#include "kvl/data/Singleton.h"

class QVRIronSrcManager : public KVL::Singleton<QVRIronSrcManager> {
 public:
  enum class eIronSrcState : int { None = 0, Start = 1, Close = 2, ClosedWithReward = 3 };
  using Placement = engine::sdk::AdMediationSdk::Placement;
  using delegateRewardedVideoCallback =
      std::function<void(eIronSrcState state, int error_code, const std::string& error_message,
                         const Placement* placement, const std::string& ad_log)>;

  static constexpr float kLateRewardSeconds = 2.0f;

  // Once per run: subscribes to the SDK's events and resets the view state.
  void Init();
  // False (state left empty) when no video is ready, outside development builds.
  bool ShowRewardVideo(delegateRewardedVideoCallback callback, const std::string& placement);
  void Clear();

  bool IsShowing() const { return static_cast<bool>(mCallback); }

 private:
  void OnStarted();
  void OnClicked(const Placement& placement);
  void OnRewarded(const Placement& placement);
  void OnClosed();
  void OnShowFailed(const engine::sdk::AdMediationSdk::Error& error);
  // The closed step: reports and resets.
  void ReportClosed();
  // Waits, a frame at a time, for a reward that comes after the close.
  void WaitForLateReward(unsigned long view, double deadline);

  delegateRewardedVideoCallback mCallback;
  bool mInit = false;
  std::string mPlacement;
  bool mIsRewarded = false;
  std::string mAdLog;
  std::optional<Placement> mSSP;
  bool mClosing = false;    // closed, waiting for a late reward
  unsigned long mView = 0;  // the view being shown; a newer one ends an older wait
};
