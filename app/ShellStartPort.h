#pragma once
// ShellStartPort: the steps of GameMain::Start that the start flow owns: the build information
// asset behind GlobalData, the asset bundles behind the template manager, the skins and the
// loading screen, and the start flow's own slots over the shell, the tables, the connections and
// the device save. The start flow installs the implementation; this base does none of them (the
// build reads as the editor's, nothing is made from bundles, the slots keep their defaults).
#include "framework/core/ServicePort.h"

class ShellStartPort : public ServicePort<ShellStartPort> {
 public:
  // GlobalData's build information loader; a loader already in place stays.
  virtual void InstallBuildInfo() {}
  // The bundle ports, unless some are in place; true when this call installed them (the shell
  // takes them down when it goes).
  virtual bool InstallBundles() { return false; }
  // The start flow's slots whose owners are built; a slot set before stays.
  virtual void FillStartSlots() {}
};
