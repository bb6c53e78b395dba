#pragma once
// StartClientPorts: fills the start pages' ports from the client's own subsystems: the login
// sequence (QVRLogin), the account and device save (PlayerDataBaseManager, PlayerData,
// SaveMainData), the sign-in's world choice (POPUP_WorldSelect behind PlatformStartPort), and what
// the player models show (PlayerUiPort over the shell's input lock, toasts and message boxes), and
// the device's permissions for the download popup (StartDevicePort over WQN_System).
// A port installed before (a test's fake) stays.
#include <functional>
#include <memory>

#include "player/PlayerUiPort.h"
#include "startup/StartDevicePort.h"
#include "startup/StartLoginPort.h"

struct CS_CardDeckGuideConfig;

namespace StartClientPorts {

// The screens below the shell's player port that live in later screen libraries; each one left
// empty keeps the port's refusing answer.
struct Screens {
  std::function<bool(const CS_CardDeckGuideConfig&, PlayerUiPort::ButtonCallback)> deckGuide;
};

void Install(Screens screens = {});
// The login sequence's port over QVRLogin, for a caller that wraps it before installing it.
std::unique_ptr<StartLoginPort> MakeLogin();
// The download popup's device port over WQN_System.
std::unique_ptr<StartDevicePort> MakeDevice();
// The player models' port over the shell, for a caller that wraps it before installing it.
std::unique_ptr<PlayerUiPort> MakePlayerUi(Screens screens = {});

}  // namespace StartClientPorts
