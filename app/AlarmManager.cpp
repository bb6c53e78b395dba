/*
 * Passes toast texts straight to the alarm widget, while notices wait in one list per kind. The
 * Add and Push methods store what they accept and then call the matching Check method, which hands
 * work on only if the switch is on and the receiver is free to take it. The same Check runs again
 * when a switch is set and when a banner or popup reports that it has closed, so the lists drain
 * without polling. Until Init has made the widgets, toasts are dropped and banner notices stay
 * queued.
 */
#include "app/AlarmManager.h"

#include <algorithm>

#include "app/GameMain.h"
#include "app/ShellScreensPort.h"
#include "app/UEventProgressNotificationBase.h"
#include "base/SceneInstance.h"
#include "data/AchievementInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "net/messages/Enums.h"
#include "net/messages/P_MissionCompleteData.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerMissionData.h"
#include "player/SaveData.h"
#include "ui/DialoguePort.h"
#include "ui/PageBase.h"

AlarmManager::AlarmManager() = default;
AlarmManager::~AlarmManager() = default;

AlarmManager* AlarmManager::Instance() {
  return FindSceneInstance(_instance, "AlarmManager instancing failed!");
}

void AlarmManager::Awake() {
  _instance = this;
}

void AlarmManager::Start() {
  // A manager under a parent is not marked itself; its lifetime follows the parent's.
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

namespace {

// A copy of the template under the parent, or none (logged) when the template is missing.
template <class T>
T* MakeWidget(std::string_view path, engine::Transform& parent) {
  engine::GameObject* tmpl = engine::Resources::Load<engine::GameObject>(path);
  if (tmpl == nullptr) {
    engine::Log::Warning("AlarmManager: no template " + std::string(path));
    return nullptr;
  }
  engine::GameObject& copy = engine::Instantiate(*tmpl, &parent);
  T* widget = copy.GetComponentInChildren<T>(true);
  // A copy without the wanted component is no use to the caller, so it is removed instead of
  // staying under the parent.
  if (widget == nullptr) engine::Destroy(&copy);
  return widget;
}

}  // namespace

void AlarmManager::Init() {
  if (mIsInit) return;
  // Set before the work, so a template that was missing the first time is not tried again by a
  // later call.
  mIsInit = true;
  GameMain* main = GameMain::Instance();
  // Without GameMain or its common root the widgets hang under this object instead.
  engine::Transform& parent =
      main != nullptr && main->m_CommonRoot ? main->m_CommonRoot->transform() : transform();
  mAlarm = MakeWidget<Alarm>("Prefabs/COMMON/Alarm", parent);
  mCompleteNotification =
      MakeWidget<CompleteNotification>("Prefabs/COMMON/CompleteNotification", parent);
  mUEventProgressNotification = MakeWidget<UEventProgressNotificationBase>(
      "Prefabs/COMMON/UEventProgressNotification", parent);
  // The callbacks hold a Ref and test it, so a banner that closes after the manager is gone calls
  // nothing.
  engine::Ref<AlarmManager> self(this);
  if (mAlarm) mAlarm->Init();
  if (mCompleteNotification) {
    mCompleteNotification->Init([self](int idx) {
      if (AlarmManager* alarms = self.get()) alarms->OnCompleteNotificationClosed(idx);
    });
    mEnabledCompleteNotification = true;
  }
  if (mUEventProgressNotification) {
    mUEventProgressNotification->Init([self] {
      if (AlarmManager* alarms = self.get()) alarms->CheckUEventProgressNotification();
    });
    mEnabledUEventProgressNotification = true;
  }
  // The banner switches above turn on with their widgets; this one starts off until
  // set_EnabledCollectionNotification turns it on.
  mEnabledCollectionNotificaton = false;
  mUniqueCompleteIdx = 0;
}

// ---- toasts ----

void AlarmManager::ShowText(const std::string& text, const engine::Vector3& position,
                            eAlarmAnchor anchor, int repeat) {
  if (mAlarm) mAlarm->Show(text, position, anchor, repeat);
}

void AlarmManager::ShowTimed(const std::string& text, const engine::Vector3& position,
                             eAlarmAnchor anchor, float idle, float fadeIn, float fadeOut) {
  if (mAlarm) mAlarm->Show(text, idle, fadeIn, fadeOut, position, anchor, 0);
}

void AlarmManager::CloseAlarm() {
  if (mAlarm) mAlarm->Close();
}

float AlarmManager::GetAlarmTime() const {
  if (!mAlarm) return 1.0f;
  // Adds the toast's own settings for one pass, 0.5 + 1 + 0.5 = 2 seconds by default. Times given
  // to ShowTimed and repeats do not count here.
  return mAlarm->m_FadeInTime + mAlarm->m_KeepShowTime + mAlarm->m_FadeOutTime;
}

// ---- notices ----

int AlarmManager::UniqueCompleteIdx() {
  // Counts up to 2147483646 and then starts again at 0, so the increment cannot overflow an int.
  // The first number after Init is 1.
  mUniqueCompleteIdx = mUniqueCompleteIdx >= kMaxUniqueCompleteIdx ? 0 : mUniqueCompleteIdx + 1;
  return mUniqueCompleteIdx;
}

void AlarmManager::set_EnabledCompleteNotification(bool enabled) {
  mEnabledCompleteNotification = enabled;
  CheckCompleteNotification();
}

void AlarmManager::set_EnabledCollectionNotification(bool enabled) {
  mEnabledCollectionNotificaton = enabled;
  CheckCollectionNotification();
}

void AlarmManager::set_EnabledUEventProgressNotification(bool enabled) {
  mEnabledUEventProgressNotification = enabled;
  CheckUEventProgressNotification();
}

void AlarmManager::QueueComplete(eNOTIFICATION_TYPE type, std::string iconName, std::string title,
                                 std::string description) {
  mCompleteQueue.push_back(
      {UniqueCompleteIdx(), type, std::move(iconName), std::move(title), std::move(description)});
}

void AlarmManager::AddCompleteAchievement(int achievementIdn, int completeStep) {
  const PlayerAchieveData& achievements = PlayerAchieveData::Instance();
  // This test has to come first, because the info and step looked up below are dereferenced
  // directly.
  if (!achievements.AchievementValid(achievementIdn, completeStep)) return;
  const AchievementInfo* info = AchievementInfoManager::Instance().GetInfoByIntKey(achievementIdn);
  const AchievementStepInfo* step = info->GetStepInfo(completeStep, achievements.Version());
  QueueComplete(eNOTIFICATION_TYPE::Achievement, step->IconID,
                GlobalData::GetLocalizeText(info->NameKey),
                achievements.GetDescription(achievementIdn, completeStep));
  CheckCompleteNotification();
}

void AlarmManager::AddCompleteMission(const std::vector<P_MissionCompleteData>* missions) {
  if (missions == nullptr || missions->empty()) return;
  for (const P_MissionCompleteData& mission : *missions) {
    if (!mission.IsPageQuest()) continue;
    QueueComplete(
        eNOTIFICATION_TYPE::Mission, PlayerMissionData::GetMissionIconName(mission.mission_idn),
        PlayerMissionData::GetMissionTitle(mission.mission_idn),
        PlayerMissionData::GetMissionDescription(mission.mission_idn, mission.mission_value));
  }
  // Called once, after the whole batch is queued: with an idle banner and an empty queue, three
  // missions show one and leave two waiting.
  CheckCompleteNotification();
}

void AlarmManager::CheckCompleteNotification() {
  if (!mEnabledCompleteNotification || !mCompleteNotification ||
      !mCompleteNotification->IsClosed() || mCompleteQueue.empty()) {
    return;
  }
  // The notice leaves the queue before it is shown, so the queue holds only notices still to come.
  CompleteNotificationData next = std::move(mCompleteQueue.front());
  mCompleteQueue.pop_front();
  mCompleteNotification->Setup(next);
}

void AlarmManager::OnCompleteNotificationClosed(int notificationIdx) {
  // The closed notice left the queue when it was shown, so this can only drop a waiting one that
  // carries the same number. The check after it brings up the next notice.
  std::erase_if(mCompleteQueue,
                [&](const CompleteNotificationData& d) { return d.m_Idx == notificationIdx; });
  CheckCompleteNotification();
}

bool AlarmManager::TutorialShowing() const {
  // Holds back collection popups and event-progress banners, while completion banners do not ask
  // for it. Nothing here reports the tutorial's end, so held notices wait for the next Check of
  // their kind.
  return PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) ||
         DialoguePort::Get().IsShow();
}

void AlarmManager::AddCollectionComplete(std::vector<int> collections,
                                         const CS_RewardApplyData& applyData) {
  mCollectionCompleteQueue.push_back({std::move(collections), applyData});
  CheckCollectionNotification();
}

void AlarmManager::CheckCollectionNotification() {
  // One collection popup at a time: the next waits for the open one's answer.
  if (!mEnabledCollectionNotificaton || mCollectionPopupOpen || TutorialShowing() ||
      mCollectionCompleteQueue.empty()) {
    return;
  }
  CollectionCompleteNoificationData next = std::move(mCollectionCompleteQueue.front());
  mCollectionCompleteQueue.pop_front();
  // Set before the popup is opened: if the callback came during the call, setting the flag
  // afterwards would overwrite its false and block all later popups.
  mCollectionPopupOpen = true;
  engine::Ref<AlarmManager> self(this);
  ShellScreensPort::Get().OpenCollectionComplete(next.collection_complete_list, &next.apply_data,
                                                 [self](int, const ValueArray&) {
                                                   if (AlarmManager* alarms = self.get()) {
                                                     alarms->mCollectionPopupOpen = false;
                                                     alarms->CheckCollectionNotification();
                                                   }
                                                 });
}

void AlarmManager::PushUEventProgressNotify(
    const std::vector<CS_UEventProgressNotifyData>* notices) {
  // With the player's setting off the notices are dropped, not kept for later.
  if (notices == nullptr || !SaveData::Instance().ShowUEventProgressNotify()) return;
  for (const CS_UEventProgressNotifyData& notice : *notices) {
    // Waiting notices for the same pair are removed and the new batch goes to the end, so a
    // replaced notice loses its place: (1,1), (2,1) plus a new (1,1) becomes (2,1), (1,1).
    std::erase_if(mUEventProgressNotifyList, [&](const CS_UEventProgressNotifyData& waiting) {
      return waiting.event_idn == notice.event_idn && waiting.object_idx == notice.object_idx;
    });
  }
  mUEventProgressNotifyList.insert(mUEventProgressNotifyList.end(), notices->begin(),
                                   notices->end());
  CheckUEventProgressNotification();
}

void AlarmManager::CheckUEventProgressNotification() {
  if (!mUEventProgressNotification || !mEnabledUEventProgressNotification ||
      mUEventProgressNotifyList.empty() || TutorialShowing()) {
    return;
  }
  // Setup is offered the whole list at once. If it returns false the list is kept and offered
  // again at the next Check.
  if (mUEventProgressNotification->Setup(mUEventProgressNotifyList))
    mUEventProgressNotifyList.clear();
}

void AlarmManager::RevertUEventProgressNotifySetByCurrentPage() {
  GameMain* main = GameMain::Instance();
  PageBase* page = main != nullptr ? main->CurrentPage() : nullptr;
  // No current page counts as allowed. The setter also runs the Check, so waiting notices may
  // appear at once.
  set_EnabledUEventProgressNotification(page == nullptr ||
                                        page->AutoEanbleUEventProgressNotification());
}

// The queues are left alone; as the close callbacks are skipped, waiting notices stay until an
// Add, a Push or a switch runs the Check again.
void AlarmManager::ForcedCompleteNotificationClose() {
  if (mCompleteNotification && !mCompleteNotification->IsClosed())
    mCompleteNotification->Close(true);
  if (mUEventProgressNotification && mUEventProgressNotification->IsRunning())
    mUEventProgressNotification->Close(true);
}

// The switches and mCollectionPopupOpen keep their values, so an open popup still has to be
// answered before another can follow.
void AlarmManager::Clear() {
  mCompleteQueue.clear();
  mCollectionCompleteQueue.clear();
  mUEventProgressNotifyList.clear();
}
