#pragma once
// StartClientPorts: fills the start pages' ports from the client's own subsystems: the login
// sequence (QVRLogin), the account and device save (PlayerDataBaseManager, PlayerData,
// SaveMainData), the sign-in's world choice (POPUP_WorldSelect behind PlatformStartPort), and what
// the player models show (PlayerUiPort over the shell's input lock, toasts and message boxes).
// A port installed before (a test's fake) stays.
#include <memory>

#include "player/PlayerUiPort.h"
#include "startup/StartLoginPort.h"

namespace StartClientPorts {

void Install();
// The login sequence's port over QVRLogin, for a caller that wraps it before installing it.
std::unique_ptr<StartLoginPort> MakeLogin();
// The player models' port over the shell, for a caller that wraps it before installing it.
std::unique_ptr<PlayerUiPort> MakePlayerUi();

}  // namespace StartClientPorts
