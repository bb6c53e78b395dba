#include "startup/StartShellPort.h"

#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "base/URLData.h"
#include "startup/QVRBuildInfoAsset.h"
#include "startup/QVRBundlePorts.h"
#include "startup/StartupPorts.h"

void StartShellPort::InstallBuildInfo() {
  if (!GlobalData::HasBuildInfoLoader()) QVRBuildInfoAsset::InstallInGlobalData();
}

bool StartShellPort::InstallBundles() {
  if (BundleAssetMaker::IsInstalled() || URLData::HasBundleSource()) return false;
  InstallBundlePorts();
  return true;
}

void StartShellPort::FillStartSlots() {
  StartupPorts::InstallClient();
}
