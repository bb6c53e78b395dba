#pragma once
// What the content-progress models open (PlayerContentUiPort), on the shell's popups and toasts.

#include <memory>

class PlayerContentUiPort;

// Installs it in place of any other.
void InstallShellContentUi();
// The same, made for a subsystem to wrap.
std::unique_ptr<PlayerContentUiPort> MakeShellContentUi();
