/*
 * Turns the ad SDK's separate video events into reports for the one caller whose callback is held.
 * Init must come first, as it connects the events to the handlers. A view then runs from
 * ShowRewardVideo through the start, reward and close events to ReportClosed, or to OnShowFailed;
 * both take the callback out, so later events find nobody to report to.
 */
#include "platform/QVRIronSrcManager.h"

#include <utility>

#include "base/GlobalData.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/time/Time.h"
#include "player/PlayerData.h"

void QVRIronSrcManager::Init() {
  if (mInit) return;
  mInit = true;
  engine::sdk::AdMediationSdk::Events events;
  events.opened = [] {};
  events.clicked = [](const Placement& p) { Instance().OnClicked(p); };
  events.closed = [] { Instance().OnClosed(); };
  events.availabilityChanged = [](bool) {};
  events.started = [] { Instance().OnStarted(); };
  events.ended = [] {};
  events.rewarded = [](const Placement& p) { Instance().OnRewarded(p); };
  events.showFailed = [](const engine::sdk::AdMediationSdk::Error& e) {
    Instance().OnShowFailed(e);
  };
  engine::sdk::AdMediationSdk::Instance().Subscribe(std::move(events));
  Clear();
}

// Resets the state of a view but leaves mView alone, because waits already posted compare against
// it.
void QVRIronSrcManager::Clear() {
  mCallback = nullptr;
  mIsRewarded = false;
  mPlacement.clear();
  mAdLog.clear();
  mSSP.reset();
  mClosing = false;
}

bool QVRIronSrcManager::ShowRewardVideo(delegateRewardedVideoCallback callback,
                                        const std::string& placement) {
  Clear();
  ++mView;
  auto& sdk = engine::sdk::AdMediationSdk::Instance();
  if (!sdk.IsRewardedVideoAvailable() && !GlobalData::g_IsDevVersion()) {
    Clear();
    return false;
  }
  mCallback = std::move(callback);
  mPlacement = placement;
  if (GlobalData::g_IsDevVersion()) {
    mSSP = Placement{"dev_placement", "dev_reward", 999};
    if (mCallback) mCallback(eIronSrcState::Start, 0, "", nullptr, mAdLog);
    mIsRewarded = true;
    // Development builds play no video: Start and ClosedWithReward both reach the caller before
    // this function returns.
    ReportClosed();
    return true;
  }
  mIsRewarded = false;
  mAdLog.clear();
  sdk.SetDynamicUserId(std::to_string(PlayerData::Instance().AccountPlayerIdx()));
  sdk.ShowRewardedVideo(placement.empty() ? std::nullopt : std::optional<std::string>(placement));
  return true;
}

void QVRIronSrcManager::OnStarted() {
  if (mCallback) mCallback(eIronSrcState::Start, 0, "", nullptr, mAdLog);
}

void QVRIronSrcManager::OnClicked(const Placement& placement) {
  mAdLog = "[AdClicked:" + placement.ToString() + "]";
}

void QVRIronSrcManager::OnRewarded(const Placement& placement) {
  mIsRewarded = true;
  mSSP = placement;
  // A reward before the close is just stored and OnClosed reports it; one during the wait ends the
  // wait here.
  if (mClosing) ReportClosed();
}

void QVRIronSrcManager::OnClosed() {
  // Ignores a close with no caller, and a second close that would start another wait.
  if (!mCallback || mClosing) return;
  if (mSSP) {
    ReportClosed();
    return;
  }
  mClosing = true;
  // A close at 10.0 seconds gives a deadline of 12.0.
  WaitForLateReward(mView, engine::Time::realtimeSinceStartupAsDouble() + kLateRewardSeconds);
}

void QVRIronSrcManager::WaitForLateReward(unsigned long view, double deadline) {
  engine::MainThreadQueue::Instance().Post([view, deadline] {
    QVRIronSrcManager& self = Instance();
    // mClosing alone is not enough. If view 1 is waiting and view 2 opens and closes, mClosing is
    // true again, but the numbers differ and the old wait stops.
    if (!self.mClosing || self.mView != view) return;
    if (engine::Time::realtimeSinceStartupAsDouble() >= deadline) {
      self.ReportClosed();
    } else {
      self.WaitForLateReward(view, deadline);
    }
  });
}

void QVRIronSrcManager::ReportClosed() {
  // State is copied out and cleared before the call, so a callback may start the next video
  // without having it wiped afterwards. The placement pointer refers to a local and is valid only
  // during the call.
  delegateRewardedVideoCallback callback = std::exchange(mCallback, nullptr);
  const std::optional<Placement> placement = mSSP;
  const std::string log = mAdLog;
  Clear();
  if (!callback) return;
  if (placement) {
    callback(eIronSrcState::ClosedWithReward, 0, "", &*placement, log);
  } else {
    callback(eIronSrcState::Close, 0, "", nullptr, log);
  }
}

void QVRIronSrcManager::OnShowFailed(const engine::sdk::AdMediationSdk::Error& error) {
  delegateRewardedVideoCallback callback = std::exchange(mCallback, nullptr);
  const std::string log = mAdLog;
  Clear();
  if (callback) callback(eIronSrcState::Close, error.code, error.description, nullptr, log);
}
