#pragma once
// What the growth screens ask of the shell: input locks, toasts and the menu's back step.
#include <string_view>
#include <utility>

#include "app/AlarmManager.h"

namespace growth_shell {

// Locks input (no busy indicator); with checkNetwork only while the game connection is up.
void LockInput(bool checkNetwork = true);
void UnlockInput();
// Leaves the page as the menu bar's back button does.
void GotoBackPage();

template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

}  // namespace growth_shell
