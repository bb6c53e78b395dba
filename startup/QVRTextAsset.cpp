#include "startup/QVRTextAsset.h"

#include "engine/assets/TextAsset.h"
#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"

std::optional<std::string> QVRTextAsset::MakeText(std::string_view subPath, std::string_view name) {
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE());
  if (bundle == nullptr) return std::nullopt;
  const std::string path = subPath.empty()
                               ? KVL::Format("{0}/{1}.txt", ASSET_PATH_ROOT, name)
                               : KVL::Format("{0}/{1}/{2}.txt", ASSET_PATH_ROOT, subPath, name);
  try {
    const auto* asset = bundle->LoadAsset<engine::TextAsset>(path);
    return asset != nullptr ? asset->text() : std::string();
  } catch (const std::exception& e) {
    ReportFailure(e.what());
    return std::string();
  }
}
