#pragma once
// QVRNative: the device services that are not sign-in or purchases: it starts the outside SDKs
// (attribution, push, Facebook, ad mediation, LINE), gathers what the login requests carry about
// the app (country, advertising id, package name), forwards the push token, keeps the push
// subscription and tags, schedules the local notifications when the app goes to the background,
// opens the in-app review when the server asks, reports attribution events (mirrored to the game
// server when the account's configuration asks), asks for tracking consent, signs in silently to
// Play Games and reports its achievements, and hides the Android navigation bar.
//
//   QVRNative::Instance().PreInit();                      // at application start
//   QVRNative::Instance().Init([](bool ok) { ... });      // calls back before it returns
//   QVRNative::Instance().CreateLocalNotification();      // on pause and quit confirmation
//
// Sections: types; start; push; local notifications (QVRNativeNotifications.cpp); Play Games;
// review; attribution and tracking; navigation bar.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "kvl/data/DateTime.h"
#include "kvl/data/Random.h"
#include "kvl/data/Singleton.h"
#include "net/messages/Enums.h"
#include "net/messages/_P_AppTrackingEventData.h"

class QVRNative : public KVL::Singleton<QVRNative> {
 public:
  // ---- types
  static constexpr int ADJUST_AppTrackingTransparency_NotDetermined = 0;
  static constexpr int ADJUST_AppTrackingTransparency_Restricted = 1;
  static constexpr int ADJUST_AppTrackingTransparency_Denied = 2;
  static constexpr int ADJUST_AppTrackingTransparency_Authorized = 3;
  static constexpr int32_t SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;

  // One grouped local notification: seconds from now and its text.
  struct ShopPushList {
    int push_time = 0;
    std::string push_message;
  };

  // What the local notifications are made from: the account's points, shops, gacha and content
  // times at the moment the app goes to the background.
  struct NotificationModels {
    struct Point {
      ePOINT_TYPE type = ePOINT_TYPE::None;
      int32_t current = 0;
      int32_t max = -1;  // -1: no maximum
      KVL::DateTime last_charge_time;
      int32_t auto_charge_time = 0;                             // seconds per step
      int32_t auto_charge_count = 0;                            // points per step
      KVL::DateTime display_limit = KVL::DateTime::MaxValue();  // PlayerData.GetMaxEnablePointTime
    };
    struct Shop {
      eITEM_SHOP_TYPE type = eITEM_SHOP_TYPE::None;
      KVL::DateTime end_time;
      KVL::DateTime close_time;
    };
    struct Gacha {
      std::string gacha_name;
      bool free_enable = false;         // CS_GachaShopGoods.IsFreeEnable
      bool free_available_now = false;  // a free draw can be taken now
      KVL::DateTime next_free_time;     // the smallest date when there is none
    };
    int32_t offered_flags = 0;     // PlayerData.SettingNotificationFlags
    int32_t chosen_flags = 0;      // the device save's notification flags
    bool shop_individual = false;  // login-post flag LocalPushShopIndividual
    std::vector<Point> points;     // in the order SP, RP, RP2, RP3, TP, AP
    KVL::DateTime card_piece_refresh_time;
    int32_t cpextraction_maintain_hour = 0;
    std::vector<Shop> shops;
    std::vector<Gacha> gachas;
    KVL::DateTime arena_lab_next_open;
    int64_t guild_idx = 0;
    KVL::DateTime crack_boss_next_begin;
    KVL::DateTime dispatch_first_complete = KVL::DateTime::MaxValue();
  };

  // One notification to schedule.
  struct PlannedNotification {
    std::string title;
    std::string text;
    std::string small_icon;
    std::string large_icon;
    int seconds = 0;
    bool operator==(const PlannedNotification&) const = default;
  };

  QVRNative();

  // ---- start
  void PreInit();
  void Init(std::function<void(bool)> callback);
  void Update() {}
  // Sends a push token that waited for the login.
  void SetupFromLogin();

  std::string Location;
  std::string AdvertisingId;
  std::string DevicePackageName;
  bool IsOnesignalInit = false;
  std::string Notification_CHANNEL_ID = "DC";
  int AppReviewTimeoutSeconds = 0;
  // The forum kit's callbacks are used (the game server's check-update flag).
  bool NaverCafeCallbackUse = false;
  int Adjust_AppTrackingTransparencyResult = 0;
  bool IronSourceInit = false;

  // ---- push
  void PushSubscription(bool subscribed);
  void SendPushTags(const std::map<std::string, std::string>& tags);
  // The token as the push SDK reports it: its user id, "[_]" and the device token.
  void SendPushToken(const std::string& token);

  // ---- local notifications
  void CreateLocalNotification();
  // The notifications' models as the account's models and the device save hold them now.
  static NotificationModels ReadNotificationModels(KVL::DateTime now);
  void DeleteLocalNotification();
  // What a pass schedules, from the models and the server clock's now, in scheduling order.
  static std::vector<PlannedNotification> PlanLocalNotifications(const NotificationModels& models,
                                                                 KVL::DateTime now);
  // A point's full time, or none when it does not charge to a maximum.
  static std::optional<KVL::DateTime> PointFullTime(const NotificationModels::Point& point);
  void NotificationSchedule(const std::string& title, const std::string& text,
                            const std::string& small_icon, const std::string& large_icon,
                            int seconds);

  // ---- Play Games
  void GooglePlaySilentConnect(bool from_title);
  void GameCenterSilentConnect(bool /*forced*/) {}
  bool GooglePlaySilentConnectDoing() const { return mGooglePlaySilentConnectDoing; }

  // ---- review
  void AppReview_Open(bool from_debug);

  // ---- attribution and tracking
  void TrackingEvent(const std::string& event_token,
                     const std::map<std::string, std::string>& callback_parms);
  void TrackingEventDoSend();
  void Adjust_SendEvent(const std::string& event_token,
                        const std::map<std::string, std::string>& callback_parms);
  void Adjust_SendRevenue(const std::string& event_token, double amount,
                          const std::string& currency,
                          const std::map<std::string, std::string>& callback_parms);
  int Adjust_CheckAppTracking();
  void Adjust_RequestAppTracking();
  void iOSCheckAppTrackingTransparencySetting() {}
  const std::vector<_P_AppTrackingEventData>& TrackingEventSaveList() const {
    return mTrackingEventSaveList;
  }

  // ---- navigation bar
  void HideAndroidNavUI();

  void FullScreenVideoPlayer_SetCancelAlert(bool, const std::string&, const std::string&) {}
  void FullScreenVideoPlayer_SetSubtitle(const std::string&, int) {}

 private:
  void GetAppInfos();
  void PushRegist();
  void Notification_Init();
  void FacebookInit();
  void AdMediationInit();
  void LineSDK_Init();
  void InitComplete(bool success);
  void OnPushNotificationInGame(const std::string& body);
  void Google_DoSilentAuthenticate(bool silent, bool from_title);
  void LoadAchievements();
  engine::Task DoGoogleAppReview(int timeout_seconds, bool from_debug);
  static bool IsAdjustInitialize();

  std::function<void(bool)> mNativeInitCallback;
  KVL::Random mRandom;
  std::string mReceivedPushTokenFromNative;
  bool mGooglePlaySilentConnectDoing = false;
  bool mNavCached = false;  // the activity's window and decor view were found
  bool mReviewManager = false;
  std::vector<_P_AppTrackingEventData> mTrackingEventSaveList;
};
