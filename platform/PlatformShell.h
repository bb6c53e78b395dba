#pragma once
// PlatformShell: how the platform services reach the running application shell (GameMain, its
// toasts and menu bar). Each call does nothing when there is no shell (tools, tests); tasks then
// run on a host object of the platform's own.
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"

namespace PlatformShell {

// GameMain.LockInput; with checkNetwork only while the game connection is up.
void LockInput(bool checkNetwork);
void UnlockInput();
// AlarmManager's toast: the text of a key, or a text that is no key as it is.
void Toast(const std::string& text);
// The shell's current page ("PAGE_Main"); empty without a shell or a page.
std::string CurrentPageName();
// The menu bar's point badges.
void CheckPointAlarm();
// Runs a frame-stepped task on the shell's component.
void StartTask(engine::Task task, std::string_view name);

}  // namespace PlatformShell
