/*
 * Gives the asset makers their common steps. LoadClip finds the bundle for a name and loads the
 * clip from it, turning an exception from that load into a report and null.
 */
#include "startup/QVRAssetBase.h"

#include "engine/audio/AudioClip.h"
#include "framework/core/Debug.h"
#include "startup/QVRBundleManager.h"
#include "startup/StartupPorts.h"

void QVRAssetBase::ReportFailure(const std::string& text) {
  Debug::LogWarning(text);
  // The port may be unset; the warning is then the only report.
  if (StartupPorts::App().addCriticalBug) StartupPorts::App().addCriticalBug(text);
}

std::string QVRAssetBase::TemplateName(std::string_view name) {
  return std::string(name) + std::string(TEMPLATE_EXTENSION);
}

engine::AudioClip* QVRAssetBase::LoadClip(eBUNDLE_ASSET_TYPE type, std::string_view name) {
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, type);
  if (bundle == nullptr) return nullptr;
  try {
    return bundle->LoadAsset<engine::AudioClip>(name);
  } catch (const std::exception& e) {
    ReportFailure(e.what());
    return nullptr;
  }
}
