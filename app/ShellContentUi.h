#pragma once
// What the content-progress models open (PlayerContentUiPort), on the shell's popups and toasts.

// Installs it in place of any other.
void InstallShellContentUi();
