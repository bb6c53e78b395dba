// QVRNative: start, push, Play Games, review, attribution and the navigation bar. The local
// notifications are in QVRNativeNotifications.cpp.
#include "platform/QVRNative.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <utility>

#include "base/AppPropertyInfoManager.h"
#include "base/GlobalData.h"
#include "engine/app/Application.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AndroidSystem.h"
#include "engine/sdk/AttributionSdk.h"
#include "engine/sdk/FacebookSdk.h"
#include "engine/sdk/InAppReview.h"
#include "engine/sdk/LineSdk.h"
#include "engine/sdk/LocalNotificationService.h"
#include "engine/sdk/PlayGamesSdk.h"
#include "engine/sdk/PushSdk.h"
#include "framework/core/Debug.h"
#include "kvl/data/Format.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/Network.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/PlatformMessages.h"
#include "platform/PlatformShell.h"
#include "platform/QVRIronSrcManager.h"
#include "platform/WQN_NativeUtil.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/SaveData.h"

namespace {

// False on desktop, where the push start, the push tags and the review flow all stop at this
// check.
bool MobilePlatform() {
  const engine::RuntimePlatform p = engine::Application::platform();
  return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

// May be null, and each settings block inside may be absent, so callers test both before they read
// a key.
const AppPropertyInfo* CurrentProperty() {
  return AppPropertyInfoManager::Instance().CurrentAppProperty();
}

// The server asks for the tracking events too.
bool TrackingToServerLog() {
  // Read from the player's data at each call, so the answer can change once the server's
  // configuration arrives.
  return HasAnyFlag(PlayerData::Instance().mAppConfig().flags, eAppConfigFlag::TrackingToServerLog);
}

bool PushEnabledOnDevice() {
  // Answers for the save loaded at the moment of the call. At the start that can be another
  // account's save, so the choice is applied again through PushSubscription once the player's own
  // is known.
  return SaveData::Instance().HasNotificationFlag(eSettingNotificationFlag::ExternalPUSH);
}

}  // namespace

QVRNative::QVRNative() = default;

// ---- start

void QVRNative::PreInit() {
  const AppPropertyInfo* property = CurrentProperty();
  // Stays empty without a property or without an Adjust block, and an empty token keeps the
  // attribution service from starting.
  const std::string token =
      property != nullptr && property->AdjustProperty ? property->AdjustProperty->AppToken : "";
  auto& attribution = engine::sdk::AttributionSdk::Instance();
  if (!token.empty() && attribution.componentPresent()) {
    // A release build reports to the production environment and logs errors only; other service
    // types use the sandbox with verbose logs, which keeps test events out of the real figures.
    const bool release = GlobalData::g_ServiceType() == eServiceType::Release;
    attribution.Start(token,
                      release ? engine::sdk::AttributionSdk::Environment::Production
                              : engine::sdk::AttributionSdk::Environment::Sandbox,
                      release ? engine::sdk::AttributionSdk::LogLevel::Error
                              : engine::sdk::AttributionSdk::LogLevel::Verbose);
  }
  // With 0 the review task sets no expiry.
  AppReviewTimeoutSeconds = 0;
}

void QVRNative::Init(std::function<void(bool)> callback) {
  // Stored first, because InitComplete at the end takes it from the member. That call does not
  // wait for answers still under way, such as the advertising id, the push ids or the Facebook
  // start, so the callback means that the steps were begun, not that each service is ready.
  mNativeInitCallback = std::move(callback);
  GetAppInfos();
  PushRegist();
  FacebookInit();
  AdMediationInit();
  LineSDK_Init();
  InitComplete(true);
}

void QVRNative::InitComplete(bool success) {
  // The member is emptied before the call, so the callback runs once, and a callback that starts
  // Init again does not have its new one wiped out afterwards.
  std::function<void(bool)> callback = std::exchange(mNativeInitCallback, nullptr);
  if (callback) callback(success);
}

void QVRNative::GetAppInfos() {
  WQN_NativeUtil* util = WQN_NativeUtil::Instance();
  Location = util->GetLocale().country_code;
  DevicePackageName = util->GetAndroidPackageName();
  // Cleared first, so a value from an earlier start does not linger if the request throws or
  // brings nothing.
  AdvertisingId.clear();
  // The platform answers later; an empty answer keeps the empty text.
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    // A device without the identifier service must not stop the rest of the start, so the
    // exception ends as a warning.
    try {
      engine::sdk::AndroidSystem::Instance().RequestAdvertisingIdentifier(
          [](const std::string& id) {
            if (!id.empty()) QVRNative::Instance().AdvertisingId = id;
          });
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("QVRNative: no advertising id: ") + e.what());
    }
  }
}

void QVRNative::PushRegist() {
  // Lowered before the early returns. While it is false, PushSubscription and SendPushTags do
  // nothing, so callers need no check of their own.
  IsOnesignalInit = false;
  if (!MobilePlatform()) return;
  // Comes before the push settings are checked, because the channel serves local notifications,
  // which are wanted even where no push application is configured.
  Notification_Init();
  const AppPropertyInfo* property = CurrentProperty();
  if (property == nullptr || !property->OneSignalProperty ||
      property->OneSignalProperty->AppID.empty())
    return;
  IsOnesignalInit = true;
  auto& push = engine::sdk::PushSdk::Instance();
  if (!GlobalData::g_IsLiveVersion()) push.SetLogLevel(true, false);
  engine::sdk::PushSdk::StartOptions options;
  options.appId = property->OneSignalProperty->AppID;
  options.senderNumber = property->OneSignalProperty->GoogleProjectNumber;
  options.autoPrompt = true;
  options.inAppLaunchUrl = false;
  options.alertWhileInFocus = false;
  options.onReceivedInGame = [](const std::string& body) {
    QVRNative::Instance().OnPushNotificationInGame(body);
  };
  push.Start(std::move(options));
  // Applies the player's saved choice right after the start, so a device with push turned off does
  // not stay subscribed by default.
  push.SetSubscription(PushEnabledOnDevice());
  std::map<std::string, std::string> tags{
      {"bundle_id", GlobalData::AppId2BundleId(GlobalData::g_ApplicationIdentifier())}};
  if (engine::Application::platform() == engine::RuntimePlatform::Android &&
      !GlobalData::g_AndroidPackageName().empty()) {
    tags["android_package"] = GlobalData::g_AndroidPackageName();
  }
  push.SendTags(tags);
  // The ids arrive by callback, possibly before a login. Both are joined into one text, so user
  // "u1" with token "t9" becomes "u1[_]t9", and SendPushToken keeps it until it can be sent.
  push.IdsAvailable([](const std::string& userId, const std::string& pushToken) {
    QVRNative::Instance().SendPushToken(userId + "[_]" + pushToken);
  });
  push.ClearNotifications();
}

void QVRNative::Notification_Init() {
  const AppPropertyInfo* property = CurrentProperty();
  const AppPropertyInfo* fallback = AppPropertyInfoManager::Instance().DefaultAppProperty();
  // Looks in the current property, then in the default one. If neither names a channel, the id
  // held so far stays in use.
  if (property != nullptr && !property->NotificationChannelID.empty()) {
    Notification_CHANNEL_ID = property->NotificationChannelID;
  } else if (fallback != nullptr && !fallback->NotificationChannelID.empty()) {
    Notification_CHANNEL_ID = fallback->NotificationChannelID;
  }
  auto textOr = [](const char* key) {
    // A key without text gives "dc", so the channel is not registered with an empty name or
    // description.
    std::string text = GlobalData::GetLocalizeText(key);
    return text.empty() ? std::string("dc") : text;
  };
  engine::sdk::LocalNotificationService::Channel channel;
  channel.id = Notification_CHANNEL_ID;
  channel.name = textOr("PUSH_Notification_ChannelName");
  channel.description = textOr("PUSH_Notification_ChannelDescription");
  channel.importance = 3;
  engine::sdk::LocalNotificationService::Instance().RegisterChannel(std::move(channel));
}

void QVRNative::FacebookInit() {
  const AppPropertyInfo* property = CurrentProperty();
  auto& facebook = engine::sdk::FacebookSdk::Instance();
  // An SDK that is already running, for instance through a Facebook sign-in, is left alone.
  if (property == nullptr || !property->FacebookProperty || facebook.IsInitialized()) return;
  facebook.Init(
      [] {
        // The callback can also come after a start that did not succeed, so the state is checked
        // again before the activation is sent.
        if (engine::sdk::FacebookSdk::Instance().IsInitialized())
          engine::sdk::FacebookSdk::Instance().ActivateApp();
      },
      nullptr);
}

void QVRNative::AdMediationInit() {
  IronSourceInit = true;
  const AppPropertyInfo* property = CurrentProperty();
  auto& ads = engine::sdk::AdMediationSdk::Instance();
  std::string key;
  if (property != nullptr && property->IronSrc) {
    key = property->IronSrc->AppKey;
  } else {
    Debug::LogWarningFormat("QVRNative: no ad-mediation settings for application {0}",
                            GlobalData::g_ApplicationIdentifierText());
    // The key is still empty here. The service is marked as unsupported before Init is called, and
    // the remaining steps run in either case.
    ads.SetUnsupportedPlatform();
  }
  ads.Init(key, {"REWARDED_VIDEO"});
  if (!GlobalData::g_IsLiveVersion()) {
    ads.ValidateIntegration();
    ads.SetAdaptersDebug(true);
  }
  QVRIronSrcManager::Instance().Init();
}

void QVRNative::LineSDK_Init() {
  const AppPropertyInfo* property = CurrentProperty();
  if (property == nullptr || !property->LineProperty || property->LineProperty->ChannelID.empty())
    return;
  engine::sdk::LineSdk::Instance().SetupSDK(property->LineProperty->ChannelID);
}

// ---- push

void QVRNative::SetupFromLogin() {
  // The kept token is taken out before it is sent. SendPushToken puts it back if the send fails,
  // and clearing the member afterwards would lose it.
  std::string kept = std::exchange(mReceivedPushTokenFromNative, {});
  if (!kept.empty()) SendPushToken(kept);
}

void QVRNative::SendPushToken(const std::string& token) {
  if (token.empty()) return;
  // Saved in every case, whether or not the server can be told now.
  SaveData::Instance().set_mPushToken(token);
  if (PlayerDataBaseManager::mIsLogin() && Network::Instance().is_Connected()) {
    C2G_UpdatePushToken request;
    request.push_token = token;
    // The request got a copy of the token, so when the send fails the original is still there to
    // be kept below.
    if (Network::Instance().SendPacket(std::move(request))) return;
  }
  // Reached when not logged in, not connected or when the send failed. There is one slot, so a
  // newer token replaces an older one, and SetupFromLogin tries again.
  mReceivedPushTokenFromNative = token;
}

void QVRNative::OnPushNotificationInGame(const std::string& body) {
  // Without a chat manager there is nowhere to show the text, and the notification is dropped.
  if (ChattingManager* chat = ChattingManager::Instance()) {
    chat->PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_PushAlarmTitle", body), true,
                            eCHATTING_MESSAGE_TYPE::None);
  }
}

void QVRNative::PushSubscription(bool subscribed) {
  if (IsOnesignalInit) engine::sdk::PushSdk::Instance().SetSubscription(subscribed);
}

void QVRNative::SendPushTags(const std::map<std::string, std::string>& tags) {
  if (MobilePlatform() && IsOnesignalInit) engine::sdk::PushSdk::Instance().SendTags(tags);
}

// ---- Play Games

void QVRNative::GooglePlaySilentConnect(bool from_title) {
  // The flag covers the whole time an answer is outstanding, so a second call cannot open a second
  // sign-in.
  if (mGooglePlaySilentConnectDoing || !GlobalData::g_IsGooglePlaySupport()) return;
  if (engine::sdk::PlayGamesSdk::Instance().IsAuthenticated()) {
    LoadAchievements();
    return;
  }
  Google_DoSilentAuthenticate(true, from_title);
}

void QVRNative::Google_DoSilentAuthenticate(bool silent, bool from_title) {
  mGooglePlaySilentConnectDoing = true;
  // A failed silent attempt leads to one interactive attempt, and a failure of that one ends the
  // chain. The player sees a toast only then, and only when the call came from the title outside
  // the editor.
  engine::sdk::PlayGamesSdk::Instance().Authenticate(
      silent, [silent, from_title](bool success, const std::string&) {
        QVRNative& self = QVRNative::Instance();
        // Lowered before the outcome is handled; the interactive attempt raises it again when it
        // starts.
        self.mGooglePlaySilentConnectDoing = false;
        if (success) {
          self.LoadAchievements();
        } else if (silent) {
          self.Google_DoSilentAuthenticate(false, from_title);
        } else if (from_title && !engine::Application::isEditor()) {
          PlatformShell::Toast(GlobalData::GetLocalizeText("Google Authenticate failed"));
        }
      });
}

void QVRNative::LoadAchievements() {
  engine::sdk::PlayGamesSdk::Instance().LoadAchievements(
      [](const std::vector<engine::sdk::PlayGamesSdk::Achievement>& achievements) {
        std::vector<std::string> ids;
        for (const auto& a : achievements) {
          // Incremental and hidden achievements are left out, and so are entries without an id.
          // With nothing left, no request is sent.
          if (!a.id.empty() && !a.incremental && !a.hidden) ids.push_back(a.id);
        }
        if (ids.empty()) return;
        C2G_PlatformAchievementCheckList request;
        request.check_achievement_list = std::move(ids);
        Network::Instance().SendPacket(std::move(request));
      });
}

// ---- review

void QVRNative::AppReview_Open(bool from_debug) {
  if (!MobilePlatform()) {
    // The platform has no review flow, so the server's request is answered as rated straight away
    // instead of staying open. A debug call sends nothing.
    if (!from_debug) {
      C2G_AppRateUSNotifyAck answer;
      answer.result = eAppRateUsResult::Rated;
      Network::Instance().SendPacket(std::move(answer));
    }
    return;
  }
  if (!GlobalData::g_IsGooglePlaySupport()) return;
  // The task checks this flag first and ends with a warning if it is not set.
  mReviewManager = true;
  PlatformShell::StartTask(DoGoogleAppReview(AppReviewTimeoutSeconds, from_debug),
                           "DoGoogleAppReview");
}

engine::Task QVRNative::DoGoogleAppReview(int timeout_seconds, bool from_debug) {
  if (!mReviewManager) {
    Debug::LogWarning("Google Review Manager is null");
    co_return;
  }
  // Input is locked until the service has answered the request, and released before the answer is
  // examined, so the early exits below leave the player free to act.
  PlatformShell::LockInput(false);
  // A time-out of 0 (the server's request) waits as long as the review service needs.
  const std::optional<KVL::DateTime> expiry =
      timeout_seconds > 0 ? std::optional(KVL::DateTime::Now().AddSeconds(timeout_seconds))
                          : std::nullopt;
  // The answers land in shared slots: the task may end (its owner gone) before the service answers.
  auto request = std::make_shared<std::optional<std::pair<int, bool>>>();
  engine::sdk::InAppReview::Instance().RequestReviewFlow([request](int error, bool hasInfo) {
    *request = {error, hasInfo};
  });
  // The predicate captures a plain pointer: a temporary with a destructor inside co_await is
  // what the compiler mishandles, and the frame keeps the slot alive anyway.
  const std::optional<std::pair<int, bool>>* requested = request.get();
  co_await engine::WaitUntil{[requested] { return requested->has_value(); }};
  PlatformShell::UnlockInput();
  // The pair holds the error code, 0 for success, and whether review information came with it.
  // Both are needed before the review can be launched.
  if ((*request)->first != 0) {
    Debug::LogWarningFormat("Google Review Request Error:{0}", (*request)->first);
    co_return;
  }
  // Opens only while the player still waits for it: an answer after the time-out stays closed.
  if (expiry && KVL::DateTime::Now() > *expiry) {
    // With a time-out of 10 seconds, an answer after 12 seconds ends here although the request
    // itself succeeded.
    Debug::LogWarning("Google Review ExpireTime");
    co_return;
  }
  if (!(*request)->second) {
    Debug::LogWarning("Google Review PlayInfi is null");
    co_return;
  }
  // A second shared slot, for the same reason as the first: the callback can still write to it
  // after the task has ended.
  auto launch = std::make_shared<std::optional<int>>();
  engine::sdk::InAppReview::Instance().LaunchReviewFlow([launch](int error) { *launch = error; });
  const std::optional<int>* launched = launch.get();
  co_await engine::WaitUntil{[launched] { return launched->has_value(); }};
  if (**launch != 0) {
    Debug::LogWarningFormat("Google Review Launch Error:{0}", **launch);
  } else if (!from_debug) {
    // Sent whenever the flow closes without an error. The callback carries nothing but the error
    // code, so Rated says that the flow was completed.
    C2G_AppRateUSNotifyAck answer;
    answer.result = eAppRateUsResult::Rated;
    Network::Instance().SendPacket(std::move(answer));
  }
}

// ---- attribution and tracking

bool QVRNative::IsAdjustInitialize() {
  // The attribution calls below ask this first and do nothing when the component is absent or
  // disabled.
  const auto& attribution = engine::sdk::AttributionSdk::Instance();
  return attribution.componentPresent() && attribution.IsEnabled();
}

void QVRNative::Adjust_SendEvent(const std::string& event_token,
                                 const std::map<std::string, std::string>& callback_parms) {
  if (!IsAdjustInitialize()) return;
  engine::sdk::AttributionSdk::Event event;
  event.token = event_token;
  for (const auto& [key, value] : callback_parms) event.callbackParameters.emplace_back(key, value);
  engine::sdk::AttributionSdk::Instance().TrackEvent(std::move(event));
}

void QVRNative::Adjust_SendRevenue(const std::string& event_token, double amount,
                                   const std::string& currency,
                                   const std::map<std::string, std::string>& callback_parms) {
  if (!IsAdjustInitialize()) return;
  engine::sdk::AttributionSdk::Event event;
  event.token = event_token;
  // Amount and currency are passed on as given, without conversion.
  event.revenue = engine::sdk::AttributionSdk::Revenue{amount, currency};
  for (const auto& [key, value] : callback_parms) event.callbackParameters.emplace_back(key, value);
  engine::sdk::AttributionSdk::Instance().TrackEvent(std::move(event));
}

void QVRNative::TrackingEvent(const std::string& event_token,
                              const std::map<std::string, std::string>& callback_parms) {
  // Goes to the attribution service regardless of the server's flag; the flag governs only the
  // copy for the server log.
  Adjust_SendEvent(event_token, callback_parms);
  if (!TrackingToServerLog()) return;
  _P_AppTrackingEventData data;
  data.tracking_local_time = KVL::DateTime::Now();
  data.event_token = event_token;
  // The map becomes a JSON object of strings, so step = 3 is written as {"step":"3"}. With no
  // parameters the field keeps its default.
  if (!callback_parms.empty()) data.param_json = nlohmann::json(callback_parms).dump();
  // Queued first and sent from the queue, so events from before the login wait in order. Two
  // waiting events and a third one after the login leave together in one packet.
  mTrackingEventSaveList.push_back(std::move(data));
  TrackingEventDoSend();
}

void QVRNative::TrackingEventDoSend() {
  if (!TrackingToServerLog() || !PlayerDataBaseManager::mIsLogin() ||
      !Network::Instance().is_Connected() || mTrackingEventSaveList.empty()) {
    return;
  }
  C2G_AppTrackingEvent request;
  // A copy, because the list has to survive a send that fails.
  request.data_list = mTrackingEventSaveList;
  // Kept when the send fails, to go out with the next login.
  if (Network::Instance().SendPacket(std::move(request))) mTrackingEventSaveList.clear();
}

int QVRNative::Adjust_CheckAppTracking() {
  // -1 means that the service is not running; the result stored earlier is left as it was.
  if (!IsAdjustInitialize()) return -1;
  Adjust_AppTrackingTransparencyResult =
      engine::sdk::AttributionSdk::Instance().AppTrackingAuthorizationStatus();
  return Adjust_AppTrackingTransparencyResult;
}

void QVRNative::Adjust_RequestAppTracking() {
  if (!IsAdjustInitialize()) return;
  // The player answers later. Until then the stored result keeps its old value, and the callback
  // looks up the instance again instead of holding a pointer to it.
  engine::sdk::AttributionSdk::Instance().RequestTrackingAuthorization(
      [](int status) { QVRNative::Instance().Adjust_AppTrackingTransparencyResult = status; });
}

// ---- navigation bar

void QVRNative::HideAndroidNavUI() {
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  try {
    auto& android = engine::sdk::AndroidSystem::Instance();
    // Once an activity with a window has been seen the flag stays set, and later calls go ahead
    // without seeing both again.
    if (android.HasCurrentActivity() && android.HasWindow()) mNavCached = true;
    if (!mNavCached) return;
    // The visibility is changed on the UI thread. An exception thrown there would not reach the
    // outer catch, so the posted function has its own.
    android.RunOnUiThread([] {
      try {
        engine::sdk::AndroidSystem::Instance().SetSystemUiVisibility(
            SYSTEM_UI_FLAG_HIDE_NAVIGATION);
      } catch (const std::exception& e) {
        Debug::LogWarning(std::string("QVRNative.HideAndroidNavUI: ") + e.what());
      }
    });
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("QVRNative.HideAndroidNavUI: ") + e.what());
  }
}
