#pragma once
// ShellPlatformPort: what the application shell asks of the platform services (QVRNative, QVRLogin,
// QVRIAP, the native bridge's system module and the SDKs). The platform installs its
// implementation at start-up; this base is a desktop build without them: the native side is ready
// at once, nothing is pending to restore, and a relogin or a sign-in does not happen.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "framework/core/ServicePort.h"

enum class eInAppPurchaseResult : std::uint8_t;

// QVRLogin's progress of a login.
enum class eLoginProgress : int {
  Connect = 0,
  Login = 1,
  Finished = 2,
  FastFinished = 3,
  AccountSelect = 4,
  GameServerMaintenance = 5
};

class ShellPlatformPort : public ServicePort<ShellPlatformPort> {
 public:
  // (success, progress, code, message) of a login.
  using delegateLoginHandler = std::function<void(bool success, eLoginProgress progress,
                                                  int32_t error, const std::string& message)>;
  using delegateRestoreResult =
      std::function<void(eInAppPurchaseResult result, const std::string& error)>;

  // ---- native bridge and device (WQN_System, QVRNative)
  virtual void SystemInit() {}
  virtual bool HasSoftNavigation() { return false; }
  // The soft-keyboard plug-in: logging on or off, and the callback when it closes.
  virtual void InstallSoftKeyboard(bool /*logging*/, std::function<void()> /*onClosed*/) {}
  virtual void PreInit() {}
  // Calls back (possibly at once) when the native side is ready.
  virtual void Init(std::function<void(bool)> completed) {
    if (completed) completed(true);
  }
  virtual void Update() {}
  virtual void CreateLocalNotification() {}
  virtual void DeleteLocalNotification() {}
  virtual void HideAndroidNavUI() {}
  virtual void ShowIndicator(bool /*show*/) {}
  virtual void Vibrate() {}
  // The rewarded-ad SDK (its pause state) and the analytics SDK (its app activation).
  virtual bool AdSdkInitialized() { return false; }
  virtual void AdSdkPause(bool /*paused*/) {}
  virtual bool AnalyticsSdkInitialized() { return false; }
  virtual void AnalyticsActivateApp() {}
  virtual void AppReviewOpen(int /*timeoutSeconds*/) {}
  virtual void CheckPermission(const std::vector<std::string>& /*permissions*/) {}
  // The app-tracking permission of the attribution SDK: 0 while the player has not decided, -1
  // without the SDK; the request asks the player.
  virtual int AppTrackingStatus() { return -1; }
  virtual void RequestAppTracking() {}
  // The push service's subscription (the settings' remote-push choice).
  virtual void PushSubscription(bool /*subscribed*/) {}

  // ---- sign-in (QVRLogin)
  virtual void LoginInit(bool /*flag*/) {}
  // The frame-stepped relogin; the handler hears its outcome.
  virtual engine::Task LoginWithNetworkCheck(delegateLoginHandler /*handler*/, bool /*inputLock*/) {
    return {};
  }
  virtual void LoginToServer(delegateLoginHandler /*handler*/, bool /*fastLogin*/) {}
  virtual int64_t GameServerGUID() { return 0; }
  // The Play Games service: whether it is signed in, its achievements and leaderboards screens,
  // and the device services' silent connection to it.
  virtual bool GooglePlaySignedIn() { return false; }
  virtual void ShowGooglePlayAchievements() {}
  virtual void ShowGooglePlayLeaderboards() {}
  virtual void GooglePlaySilentConnect() {}
  // The title page's silent sign-ins at touch to start: Game Center, and Play Games from the
  // title (whose failed interactive sign-in the player is told of).
  virtual void TitleSilentConnect() {}
  // The device clipboard takes the text (the settings' copy buttons).
  virtual void SetClipboard(const std::string& /*text*/) {}
  virtual bool ToggleGPSignoutTest() { return false; }

  // ---- purchases (QVRIAP)
  virtual void IAPInit() {}
  virtual bool HasRestore() { return false; }
  virtual void DoPurchaseRestore(delegateRestoreResult /*result*/,
                                 std::function<void(int)> /*progress*/) {}
};
