#include "startup/QVRAtlasAsset.h"

#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"

UIAtlas* QVRAtlasAsset::MakeAtlas(std::string_view name, std::string_view path) {
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE());
  if (bundle == nullptr) return nullptr;
  try {
    const engine::GameObject* prefab = bundle->LoadAsset<engine::GameObject>(path);
    const auto* holder = prefab != nullptr ? prefab->GetComponent<UIAtlasComponent>() : nullptr;
    return holder != nullptr ? holder->atlas.get() : nullptr;
  } catch (const std::exception& e) {
    ReportFailure(e.what());
    return nullptr;
  }
}

UIAtlas* QVRAtlasAsset::MakeAtlas(std::string_view name) {
  return MakeAtlas(name, KVL::Format("{0}/{1}/0/{2}", ASSET_PATH_ROOT, name, TemplateName(name)));
}

void QVRAtlasAsset::Unload(std::string_view name) {
  if (engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE()))
    bundle->Unload(false);
}
