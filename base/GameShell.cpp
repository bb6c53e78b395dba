/*
 * Switches input through one shared flag, so a single unlock ends several locks, and logs
 * exceptions as warnings.
 */
#include "base/GameShell.h"

#include "engine/core/Log.h"
#include "engine/ui/UICamera.h"

void GameShell::LockInput() {
  UICamera::LockInputNotify = true;
}

void GameShell::UnlockInput() {
  UICamera::LockInputNotify = false;
}

void GameShell::UnHandledException(std::string_view text) {
  engine::Log::Warning(text);
}
