#pragma once
// AlarmManager: the toasts shown over every screen and the three queued notices: achievement and
// mission completion banners, collection-complete popups and event-progress banners. Each kind of
// notice has a switch; while it is off the notices of that kind wait (the page loader and the
// popup manager set the switches from what the screen in front allows).
//
//   AlarmManager::Instance()->Show("COMMON_Develop");
//   AlarmManager::Instance()->Show("COMMON_LevelLockedContent", level);
//
// Init (once, when the native side is ready) makes the three widgets from "Prefabs/COMMON/Alarm",
// "Prefabs/COMMON/CompleteNotification" and "Prefabs/COMMON/UEventProgressNotification" under
// GameMain's common root; a template that is missing leaves its operations doing nothing.
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/Alarm.h"
#include "app/CompleteNotification.h"
#include "base/GlobalData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_UEventProgressNotifyData.h"

class UEventProgressNotificationBase;
struct P_MissionCompleteData;

class AlarmManager : public engine::Behaviour {
  ENGINE_COMPONENT(AlarmManager, engine::Behaviour)

 public:
  struct CollectionCompleteNoificationData {
    std::vector<int> collection_complete_list;
    CS_RewardApplyData apply_data;
  };

  static constexpr int kMaxUniqueCompleteIdx = 2147483646;

  AlarmManager();
  ~AlarmManager() override;
  // One per run, set up by the scene; never copied.
  AlarmManager(const AlarmManager&) = delete;
  AlarmManager& operator=(const AlarmManager&) = delete;
  ENGINE_OPTIONAL_REFS(mAlarm, mCompleteNotification, mUEventProgressNotification)

  static AlarmManager* Instance();

  // Once; later calls do nothing.
  void Init();
  bool IsInit() const { return mIsInit; }

  // ---- toasts: the key's text formatted with the arguments ----
  template <class... Args>
  void Show(std::string_view key, const Args&... args) {
    ShowText(GlobalData::GetLocalizeText(key, args...), engine::Vector3::zero, eAlarmAnchor::Center,
             0);
  }
  // A text already localised and formatted.
  void ShowFinishedText(const std::string& text) {
    ShowText(text, engine::Vector3::zero, eAlarmAnchor::Center, 0);
  }
  template <class... Args>
  void ShowRepeat(int repeatCount, std::string_view key, const Args&... args) {
    ShowText(GlobalData::GetLocalizeText(key, args...), engine::Vector3::zero, eAlarmAnchor::Center,
             repeatCount);
  }
  template <class... Args>
  void ShowAt(const engine::Vector3& position, eAlarmAnchor anchor, std::string_view key,
              const Args&... args) {
    ShowText(GlobalData::GetLocalizeText(key, args...), position, anchor, 0);
  }
  template <class... Args>
  void ShowWithTime(float idleTime, float fadeInTime, float fadeOutTime, std::string_view key,
                    const Args&... args) {
    ShowTimed(GlobalData::GetLocalizeText(key, args...), engine::Vector3::zero,
              eAlarmAnchor::Center, idleTime, fadeInTime, fadeOutTime);
  }
  template <class... Args>
  void ShowWithTimeAt(const engine::Vector3& position, eAlarmAnchor anchor, float idleTime,
                      float fadeInTime, float fadeOutTime, std::string_view key,
                      const Args&... args) {
    ShowTimed(GlobalData::GetLocalizeText(key, args...), position, anchor, idleTime, fadeInTime,
              fadeOutTime);
  }
  void CloseAlarm();
  // Fade-in, keep and fade-out of the toast; 1 without it.
  float GetAlarmTime() const;
  Alarm* GetAlarm() const { return mAlarm.get(); }

  // ---- notices ----
  // The next completion-notice number (advances it).
  int UniqueCompleteIdx();
  bool EnabledCompleteNotification() const { return mEnabledCompleteNotification; }
  void set_EnabledCompleteNotification(bool enabled);
  bool EnabledCollectionNotification() const { return mEnabledCollectionNotificaton; }
  void set_EnabledCollectionNotification(bool enabled);
  bool EnabledUEventProgressNotification() const { return mEnabledUEventProgressNotification; }
  void set_EnabledUEventProgressNotification(bool enabled);

  void AddCompleteAchievement(int achievementIdn, int completeStep);
  void AddCompleteMission(const std::vector<P_MissionCompleteData>* missions);
  void AddCollectionComplete(std::vector<int> collections, const CS_RewardApplyData& applyData);
  // A new notice replaces a waiting one of the same event and object.
  void PushUEventProgressNotify(const std::vector<CS_UEventProgressNotifyData>* notices);
  void RevertUEventProgressNotifySetByCurrentPage();
  // Closes an open completion banner and a running event-progress banner without their callbacks.
  void ForcedCompleteNotificationClose();
  // Empties the queues (shown notices stay).
  void Clear();

  const std::deque<CompleteNotificationData>& CompleteQueue() const { return mCompleteQueue; }
  size_t CollectionQueueSize() const { return mCollectionCompleteQueue.size(); }
  const std::vector<CS_UEventProgressNotifyData>& UEventProgressNotifyList() const {
    return mUEventProgressNotifyList;
  }
  CompleteNotification* GetCompleteNotification() const { return mCompleteNotification.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowText(const std::string& text, const engine::Vector3& position, eAlarmAnchor anchor,
                int repeat);
  void ShowTimed(const std::string& text, const engine::Vector3& position, eAlarmAnchor anchor,
                 float idle, float fadeIn, float fadeOut);
  void QueueComplete(eNOTIFICATION_TYPE type, std::string iconName, std::string title,
                     std::string description);
  void CheckCompleteNotification();
  void CheckCollectionNotification();
  void CheckUEventProgressNotification();
  void OnCompleteNotificationClosed(int notificationIdx);
  bool TutorialShowing() const;

  engine::Ref<Alarm> mAlarm;
  engine::Ref<CompleteNotification> mCompleteNotification;
  engine::Ref<UEventProgressNotificationBase> mUEventProgressNotification;
  std::vector<CS_UEventProgressNotifyData> mUEventProgressNotifyList;
  bool mIsInit = false;
  int mUniqueCompleteIdx = 0;
  std::deque<CompleteNotificationData> mCompleteQueue;
  std::deque<CollectionCompleteNoificationData> mCollectionCompleteQueue;
  bool mCollectionPopupOpen = false;
  bool mEnabledCompleteNotification = false;
  bool mEnabledCollectionNotificaton = false;
  bool mEnabledUEventProgressNotification = false;

  static inline engine::Ref<AlarmManager> _instance;
};
