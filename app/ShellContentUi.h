#pragma once
// What the content-progress models open (PlayerContentUiPort), on the shell's popups and toasts.

#include <memory>

class PlayerContentUiPort;

// Made for the composition root, which wraps it in the screens' own answers.
std::unique_ptr<PlayerContentUiPort> MakeShellContentUi();
