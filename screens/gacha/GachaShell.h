#pragma once
// What the gacha screens ask of the shell: input locks (only while the game connection is up) and
// toasts by key.
#include <string_view>

#include "app/AlarmManager.h"
#include "app/GameMain.h"

namespace gacha_shell {

inline void LockInput() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

inline void UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}

}  // namespace gacha_shell
