#pragma once
// UI_IconAlarm: the base of the marks on buttons (red dots, exclamation marks, "new" labels,
// opening-time frames). A mark registers with IconAlarmManager, which asks every registered mark
// to look at the player's state again (StateUpdate) after a model change; the mark then shows or
// hides itself (SetShowIcon). The home screen's marks and those of other screens derive from it;
// this base registers, unregisters and shows nothing.
#include <string_view>

#include "engine/core/Behaviour.h"

class UI_IconAlarm : public engine::Behaviour {
  ENGINE_COMPONENT(UI_IconAlarm, engine::Behaviour)

 public:
  // ---- in slot order ----
  // Registers with IconAlarmManager (once) and evaluates the mark.
  virtual void Init();
  // Unregisters.
  virtual void UnInit();
  // Re-evaluates the mark from the player's state and shows or hides it.
  virtual void StateUpdate() {}
  virtual void SetShowIcon(bool /*show*/) {}

  // True for a simple mark of that alarm key (IconAlarmManager::SimpleAlarmUpdate).
  virtual bool IsSimpleAlarmOf(std::string_view /*alarmKey*/) const { return false; }
};
