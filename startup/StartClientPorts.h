#pragma once
// StartClientPorts: fills the start pages' ports from the client's own subsystems: the login
// sequence (QVRLogin), the account and device save (PlayerDataBaseManager, PlayerData,
// SaveMainData), and the sign-in's world choice (POPUP_WorldSelect behind PlatformStartPort).
// A port installed before (a test's fake) stays.
#include <memory>

#include "startup/StartLoginPort.h"

namespace StartClientPorts {

void Install();
// The login sequence's port over QVRLogin, for a caller that wraps it before installing it.
std::unique_ptr<StartLoginPort> MakeLogin();

}  // namespace StartClientPorts
