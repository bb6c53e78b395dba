#pragma once
// IconAlarmManager: the registry of the red-dot marks (UI_IconAlarm) and their re-evaluation.
// AllUpdate coalesces: any number of calls within a frame evaluate every mark once, in the next
// frame, after the caller has applied the server's data. The registry is the run's, not the
// scene's, so marks stay registered across a change of scene.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

class UI_IconAlarm;

class IconAlarmManager : public engine::Behaviour {
  ENGINE_COMPONENT(IconAlarmManager, engine::Behaviour)

 public:
  static IconAlarmManager* Instance();

  // Registers a mark once; marks do so when they initialise and unregister when destroyed.
  static void AddAlarm(UI_IconAlarm* alarm);
  static void RemoveAlarm(UI_IconAlarm* alarm);
  static size_t AlarmCount();
  void AllUpdate();
  // At once: StateUpdate of every simple mark whose alarm key is the name, in registration order.
  static void SimpleAlarmUpdate(std::string_view alarmName);
  bool IsRunCoroutine() const { return mIsRunCoroutine; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Task AllUpdateNextFrame();

  bool mIsRunCoroutine = false;
  static inline std::vector<engine::Ref<UI_IconAlarm>> m_AlarmCollector;
  static inline engine::Ref<IconAlarmManager> _instance;
};
