#pragma once
// StartShellPort: the shell's start-up steps done by the start flow (QVRBuildInfoAsset,
// InstallBundlePorts, StartupPorts::InstallClient).
#include "app/ShellStartPort.h"

class StartShellPort final : public ShellStartPort {
 public:
  void InstallBuildInfo() override;
  bool InstallBundles() override;
  void FillStartSlots() override;
};
