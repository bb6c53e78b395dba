#pragma once
// The shell's small services as the PvP screens use them: the input lock, toasts, button sounds,
// texts by key and the menu's way back.
#include <string>
#include <string_view>

#include "app/AlarmManager.h"
#include "base/GlobalData.h"

namespace pvp_shell {

// With the network check (the usual form) only while the game server is connected.
void Lock(bool checkNetwork = true);
void Unlock();
void Sound(std::string_view name);
void GotoBackPage();

// A share as a percentage with that many decimals and the sign right after the number ("50%",
// "12.50%"), rounded half away from zero.
std::string Percent(double share, int decimals);

template <class... Args>
void Toast(std::string_view key, const Args&... args) {
  if (AlarmManager* alarms = AlarmManager::Instance()) alarms->Show(key, args...);
}
template <class... Args>
std::string Text(std::string_view key, const Args&... args) {
  return GlobalData::GetLocalizeText(key, args...);
}

}  // namespace pvp_shell
