/*
 * Registers the mark before its first StateUpdate and unregisters it in UnInit.
 */
#include "ui/UI_IconAlarm.h"

#include "ui/IconAlarmManager.h"

void UI_IconAlarm::Init() {
  IconAlarmManager::AddAlarm(this);
  StateUpdate();
}

void UI_IconAlarm::UnInit() {
  IconAlarmManager::RemoveAlarm(this);
}
