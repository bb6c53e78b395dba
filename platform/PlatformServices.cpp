/*
 * Connects the shell, the login handlers and the player models to the platform singletons.
 * PlatformShellPort and PlatformDispatchPort are thin forwarders to QVRNative, QVRLogin, QVRIAP,
 * WQN_System, QVRPatch and the engine's SDK wrappers, and add little beyond fixed arguments and a
 * few guards. PlatformServices puts them in place: InstallDefaults adds the player port and then
 * runs Install, which sets the other two ports, the expansion folder source and the store object.
 * Uninstall clears the ports and the source but leaves the store object in the scene.
 */
#include "platform/PlatformServices.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/GlobalData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/PlayGamesSdk.h"
#include "net/messages/P_LoginV2Data.h"
#include "platform/PlatformPlayerPort.h"
#include "platform/QVRIAP.h"
#include "platform/QVRIAPStore.h"
#include "platform/QVRLogin.h"
#include "platform/QVRNative.h"
#include "platform/WQN_System.h"
#include "startup/QVRPatch.h"

// ---- the shell's port

void PlatformShellPort::SystemInit() {
  WQN_System::Instance()->Init();
}
bool PlatformShellPort::HasSoftNavigation() {
  return WQN_System::Instance()->HasSoftNavigation();
}
void PlatformShellPort::PreInit() {
  QVRNative::Instance().PreInit();
}
void PlatformShellPort::Init(std::function<void(bool)> completed) {
  QVRNative::Instance().Init(std::move(completed));
}
void PlatformShellPort::Update() {
  QVRNative::Instance().Update();
}
void PlatformShellPort::CreateLocalNotification() {
  QVRNative::Instance().CreateLocalNotification();
}
void PlatformShellPort::DeleteLocalNotification() {
  QVRNative::Instance().DeleteLocalNotification();
}
void PlatformShellPort::HideAndroidNavUI() {
  QVRNative::Instance().HideAndroidNavUI();
}
bool PlatformShellPort::AdSdkInitialized() {
  // Read from QVRNative's own flag and not from AdMediationSdk, although the pause below goes
  // straight to that SDK.
  return QVRNative::Instance().IronSourceInit;
}
void PlatformShellPort::AdSdkPause(bool paused) {
  engine::sdk::AdMediationSdk::Instance().OnApplicationPause(paused);
}
bool PlatformShellPort::AnalyticsSdkInitialized() {
  return engine::sdk::FacebookSdk::Instance().IsInitialized();
}
void PlatformShellPort::AnalyticsActivateApp() {
  engine::sdk::FacebookSdk::Instance().ActivateApp();
}

int PlatformShellPort::AppTrackingStatus() {
  return QVRNative::Instance().Adjust_CheckAppTracking();
}
void PlatformShellPort::RequestAppTracking() {
  QVRNative::Instance().Adjust_RequestAppTracking();
}

void PlatformShellPort::AppReviewOpen(int timeoutSeconds) {
  // AppReview_Open takes only a flag, so the timeout travels through this field and must be set
  // before the call. It stays set afterwards, and PlatformDispatchPort::AppReviewOpen, which sets
  // none, runs with whatever value is there.
  QVRNative::Instance().AppReviewTimeoutSeconds = timeoutSeconds;
  QVRNative::Instance().AppReview_Open(true);
}

void PlatformShellPort::CheckPermission(const std::vector<std::string>& permissions) {
  // Nothing is returned or called back from here, so the shell cannot learn the outcome through
  // this method.
  WQN_System::Instance()->CheckPermission(false, "", permissions, nullptr);
}

bool PlatformShellPort::GooglePlaySignedIn() {
  return engine::sdk::PlayGamesSdk::Instance().IsAuthenticated();
}
void PlatformShellPort::ShowGooglePlayAchievements() {
  engine::sdk::PlayGamesSdk::Instance().ShowAchievementsUI();
}
void PlatformShellPort::ShowGooglePlayLeaderboards() {
  engine::sdk::PlayGamesSdk::Instance().ShowLeaderboardUI();
}
void PlatformShellPort::GooglePlaySilentConnect() {
  QVRNative::Instance().GooglePlaySilentConnect(false);
}
void PlatformShellPort::TitleSilentConnect() {
  // The title tries Game Center as well, and passes true to the Google Play connect where
  // GooglePlaySilentConnect passes false, so the two methods are not interchangeable.
  QVRNative::Instance().GameCenterSilentConnect(false);
  QVRNative::Instance().GooglePlaySilentConnect(true);
}

void PlatformShellPort::SetClipboard(const std::string& text) {
  WQN_System::Instance()->SetClipboard(text);
}

void PlatformShellPort::PushSubscription(bool subscribed) {
  QVRNative::Instance().PushSubscription(subscribed);
}

void PlatformShellPort::LoginInit(bool flag) {
  QVRLogin::Instance().Init(flag);
}

engine::Task PlatformShellPort::LoginWithNetworkCheck(delegateLoginHandler handler,
                                                      bool inputLock) {
  // The port only hands back QVRLogin's task; it neither waits for it nor looks at the result. The
  // handler is moved in, so it belongs to the login from here on.
  return QVRLogin::Instance().LoginWithNetworkCheck(std::move(handler), inputLock);
}

void PlatformShellPort::LoginToServer(delegateLoginHandler handler, bool fastLogin) {
  QVRLogin::Instance().LoginToServer(std::move(handler), fastLogin);
}

int64_t PlatformShellPort::GameServerGUID() {
  return QVRLogin::Instance().GameServerGUID();
}
void PlatformShellPort::IAPInit() {
  QVRIAP::Instance().Init();
}
bool PlatformShellPort::HasRestore() {
  return QVRIAP::Instance().HasRestore();
}

void PlatformShellPort::DoPurchaseRestore(delegateRestoreResult result,
                                          std::function<void(int)> progress) {
  QVRIAP::Instance().DoPurchaseRestore(std::move(result), std::move(progress));
}

// ---- the login handlers' port

void PlatformDispatchPort::UpdateWorldList(
    int32_t refresh_timeout, const std::optional<std::vector<P_LoginV2Data>>& worlds) {
  QVRLogin::Instance().UpdateWorldList(refresh_timeout, worlds);
}

void PlatformDispatchPort::NativeSetupFromLogin() {
  QVRNative::Instance().SetupFromLogin();
}

void PlatformDispatchPort::TrackingEvent(const std::string& token,
                                         const std::map<std::string, std::string>& parameters) {
  QVRNative::Instance().TrackingEvent(token, parameters);
}

void PlatformDispatchPort::SetNaverCafeCallbackUse(bool value) {
  QVRNative::Instance().NaverCafeCallbackUse = value;
}
void PlatformDispatchPort::SetNewUserForAdjust(bool value) {
  // This flag is kept by QVRPatch, unlike the neighbouring setter's, which sits on QVRNative.
  QVRPatch::Instance().mIsNewUserForAdjust = value;
}
bool PlatformDispatchPort::HasPatch() const {
  return QVRPatch::Instance().HasPatch();
}

void PlatformDispatchPort::AdjustSendEvent(const std::string& token,
                                           const std::map<std::string, std::string>& parameters) {
  QVRNative::Instance().Adjust_SendEvent(token, parameters);
}

void PlatformDispatchPort::AdjustSendRevenue(const std::string& token, double amount,
                                             const std::string& currency,
                                             const std::map<std::string, std::string>& parameters) {
  QVRNative::Instance().Adjust_SendRevenue(token, amount, currency, parameters);
}

void PlatformDispatchPort::AppReviewOpen(bool from_debug) {
  // The caller's flag is passed through, whereas the shell's AppReviewOpen always passes true.
  QVRNative::Instance().AppReview_Open(from_debug);
}

// The games service takes reports only once its platform object exists; achievements also need
// a signed-in player.
void PlatformDispatchPort::ReportLeaderboardScore(const std::string& leaderboard_id,
                                                  int64_t score) {
  engine::sdk::PlayGamesSdk& games = engine::sdk::PlayGamesSdk::Instance();
  // A score that comes before the platform object exists is dropped without a word to the caller;
  // nothing here queues it or tries again.
  if (games.hasInstance()) games.ReportScore(leaderboard_id, score);
}

void PlatformDispatchPort::IncrementAchievement(const std::string& achievement_id, int32_t steps) {
  engine::sdk::PlayGamesSdk& games = engine::sdk::PlayGamesSdk::Instance();
  // The instance is tested first, so the sign-in state is only asked of an existing platform
  // object. Steps reported while signed out are lost: an increment of 5 then is not added to a
  // later one.
  if (games.hasInstance() && games.IsAuthenticated())
    games.IncrementAchievement(achievement_id, steps);
}

void PlatformDispatchPort::UnlockAchievement(const std::string& achievement_id) {
  engine::sdk::PlayGamesSdk& games = engine::sdk::PlayGamesSdk::Instance();
  if (games.hasInstance() && games.IsAuthenticated()) games.UnlockAchievement(achievement_id);
}

// ---- installation

void PlatformServices::Install() {
  // Each port is owned by its registry once installed. The player port is not touched here, so
  // calling Install alone leaves the player models with whatever port they had.
  ShellPlatformPort::Install(std::make_unique<PlatformShellPort>());
  PlatformPort::Install(std::make_unique<PlatformDispatchPort>());
  InstallExpansionFolder();
  // Guards against a second store component when Install runs again, including after Uninstall,
  // which does not remove the first.
  if (engine::FindObjectOfType<QVRIAPStore>(true) == nullptr) {
    engine::GameObject& store = engine::GameObject::Create("QVRIAPStore");
    // The object has to survive scene changes, because purchases are made from later scenes than
    // the one that installs it.
    store.DontDestroyOnLoad();
    store.AddComponent<QVRIAPStore>();
  }
}

void PlatformServices::InstallExpansionFolder() {
  // The expansion file's folder is the native side's answer for the package.
  GlobalData::SetExpansionFolderSource([](std::string_view package) {
    // The lookup runs when the folder is asked for, not at installation. The view is copied into a
    // string of its own because the native call does not take a view.
    std::string name(package);
    return WQN_System::Instance()->getAndroidExpansionFilePath(name);
  });
}

void PlatformServices::InstallDefaults() {
  // The one step that Install leaves out; everything else is shared with callers that use Install
  // directly.
  PlayerPlatformPort::Install(std::make_unique<PlatformPlayerPort>());
  Install();
}

// Also resets the player port, even when only Install was called and the port came from elsewhere.
void PlatformServices::Uninstall() {
  // A null source removes the lambda, so later folder requests no longer reach WQN_System through
  // it.
  GlobalData::SetExpansionFolderSource(nullptr);
  ShellPlatformPort::Reset();
  PlatformPort::Reset();
  PlayerPlatformPort::Reset();
}
