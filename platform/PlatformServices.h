#pragma once
// PlatformServices: the platform services' side of the shell's port (ShellPlatformPort) and of the
// login handlers' port (PlatformPort), installed at start-up, and the store component the
// purchases need in the scene.
//
//   PlatformServices::InstallDefaults();   // the client: before GameMain starts up
//   PlatformServices::Install();           // tests, with their own player-side ports
//
// PlatformDispatchPort answers the login handlers for QVRLogin and QVRNative; the patcher's two
// questions keep the base's answers, for the start flow to add in a class of its own.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ShellPlatformPort.h"
#include "net/dispatch/PlatformPort.h"

class PlatformShellPort : public ShellPlatformPort {
 public:
  void SystemInit() override;
  bool HasSoftNavigation() override;
  void PreInit() override;
  void Init(std::function<void(bool)> completed) override;
  void Update() override;
  void CreateLocalNotification() override;
  void DeleteLocalNotification() override;
  void HideAndroidNavUI() override;
  bool AdSdkInitialized() override;
  void AdSdkPause(bool paused) override;
  bool AnalyticsSdkInitialized() override;
  void AnalyticsActivateApp() override;
  void AppReviewOpen(int timeoutSeconds) override;
  void CheckPermission(const std::vector<std::string>& permissions) override;
  void PushSubscription(bool subscribed) override;
  int AppTrackingStatus() override;
  void RequestAppTracking() override;
  void LoginInit(bool flag) override;
  engine::Task LoginWithNetworkCheck(delegateLoginHandler handler, bool inputLock) override;
  void LoginToServer(delegateLoginHandler handler, bool fastLogin) override;
  int64_t GameServerGUID() override;
  bool GooglePlaySignedIn() override;
  void ShowGooglePlayAchievements() override;
  void ShowGooglePlayLeaderboards() override;
  void GooglePlaySilentConnect() override;
  void TitleSilentConnect() override;
  void SetClipboard(const std::string& text) override;
  void IAPInit() override;
  bool HasRestore() override;
  void DoPurchaseRestore(delegateRestoreResult result, std::function<void(int)> progress) override;
};

class PlatformDispatchPort : public PlatformPort {
 public:
  void UpdateWorldList(int32_t refresh_timeout,
                       const std::optional<std::vector<P_LoginV2Data>>& worlds) override;
  void NativeSetupFromLogin() override;
  void TrackingEvent(const std::string& token,
                     const std::map<std::string, std::string>& parameters) override;
  void SetNaverCafeCallbackUse(bool value) override;
  void SetNewUserForAdjust(bool value) override;
  bool HasPatch() const override;
  void AdjustSendEvent(const std::string& token,
                       const std::map<std::string, std::string>& parameters) override;
  void AdjustSendRevenue(const std::string& token, double amount, const std::string& currency,
                         const std::map<std::string, std::string>& parameters) override;
  void AppReviewOpen(bool from_debug) override;
  void ReportLeaderboardScore(const std::string& leaderboard_id, int64_t score) override;
  void IncrementAchievement(const std::string& achievement_id, int32_t steps) override;
  void UnlockAchievement(const std::string& achievement_id) override;
};

class PlatformServices {
 public:
  // Installs both ports and makes the store component (a kept scene object) when the scene has
  // none.
  static void Install();
  // The shell's expansion-file folder from the plug-in (part of Install).
  static void InstallExpansionFolder();
  // Install, with the platform's neighbours read from the account models and the saves, and the
  // platform's answers to the player models.
  static void InstallDefaults();
  // Takes back what either installed.
  static void Uninstall();
};
