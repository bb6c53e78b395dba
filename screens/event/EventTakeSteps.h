#pragma once
// The steps every take of the events, missions and mail screens shares: input locked from the
// request until the answer's rewards have been shown, toasts by key.
#include <string_view>

#include "app/AlarmManager.h"
#include "app/GameMain.h"

namespace event_steps {

inline void Lock() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

inline void Unlock() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

inline void Toast(std::string_view key) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key);
}

}  // namespace event_steps
