/*
 * Registered marks sit in one static list of refs. A ref whose mark is gone counts for nothing:
 * the count and both updates pass over it, and the next add or remove erases it. A full update
 * runs as a task that waits for the next frame, and mIsRunCoroutine keeps a second task from
 * starting beside it; an update by name does its work inside the call.
 */
#include "ui/IconAlarmManager.h"
#include "engine/tasks/TaskHandle.h"

#include <algorithm>

#include "base/SceneInstance.h"
#include "ui/UI_IconAlarm.h"

// The manager's own warning text is the toast manager's.
IconAlarmManager* IconAlarmManager::Instance() {
  return FindSceneInstance(_instance, "AlarmManager instancing failed!");
}

void IconAlarmManager::Awake() {
  _instance = this;
}

void IconAlarmManager::Start() {
  if (gameObject().parent() == nullptr) gameObject().DontDestroyOnLoad();
}

void IconAlarmManager::AddAlarm(UI_IconAlarm* alarm) {
  if (alarm == nullptr) return;
  std::erase_if(m_AlarmCollector, [](const engine::Ref<UI_IconAlarm>& a) { return !a; });
  if (std::none_of(m_AlarmCollector.begin(), m_AlarmCollector.end(),
                   [&](const auto& a) { return a.get() == alarm; })) {
    m_AlarmCollector.emplace_back(alarm);
  }
}

void IconAlarmManager::RemoveAlarm(UI_IconAlarm* alarm) {
  std::erase_if(m_AlarmCollector,
                [&](const engine::Ref<UI_IconAlarm>& a) { return !a || a.get() == alarm; });
}

size_t IconAlarmManager::AlarmCount() {
  return static_cast<size_t>(
      std::count_if(m_AlarmCollector.begin(), m_AlarmCollector.end(),
                    [](const engine::Ref<UI_IconAlarm>& a) { return static_cast<bool>(a); }));
}

void IconAlarmManager::AllUpdate() {
  if (mIsRunCoroutine) return;
  // A refused start (the manager's object inactive) leaves nothing pending.
  if (!StartTask(AllUpdateNextFrame(), "AllUpdate")) mIsRunCoroutine = false;
}

engine::Task IconAlarmManager::AllUpdateNextFrame() {
  // Raised before the first wait, so further AllUpdate calls in the same frame return early.
  mIsRunCoroutine = true;
  co_await engine::NextFrame{};
  // Read afresh at each step: a mark registered meanwhile is evaluated too.
  for (size_t i = 0; i < m_AlarmCollector.size(); ++i) {
    // Copied out of the list, since a StateUpdate that registers a mark can move the vector's
    // storage.
    engine::Ref<UI_IconAlarm> alarm = m_AlarmCollector[i];
    if (alarm) alarm->StateUpdate();
  }
  // Lowered after the loop: an AllUpdate called from one of these StateUpdates starts no second
  // pass.
  mIsRunCoroutine = false;
}

void IconAlarmManager::SimpleAlarmUpdate(std::string_view alarmName) {
  for (size_t i = 0; i < m_AlarmCollector.size(); ++i) {
    engine::Ref<UI_IconAlarm> alarm = m_AlarmCollector[i];
    if (alarm && alarm->IsSimpleAlarmOf(alarmName)) alarm->StateUpdate();
  }
}
