#pragma once
// StartClientPorts: fills the start pages' ports from the client's own subsystems: the login
// sequence (QVRLogin), the account and device save (PlayerDataBaseManager, PlayerData,
// SaveMainData), and the sign-in's world choice (POPUP_WorldSelect behind PlatformStartPort).
// A port installed before (a test's fake) stays.
namespace StartClientPorts {

void Install();

}  // namespace StartClientPorts
