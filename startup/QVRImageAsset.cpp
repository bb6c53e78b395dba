#include "startup/QVRImageAsset.h"

#include "engine/assets/TextAsset.h"
#include "framework/core/WQX_Bytes.h"
#include "kvl/data/Format.h"
#include "startup/QVRBundleManager.h"

std::optional<std::vector<uint8_t>> QVRImageAsset::MakeBytes(eBUNDLE_IMAGE_KIND kind,
                                                             std::string_view subPath,
                                                             std::string_view name) {
  (void)kind;
  const QVRInfoAsset::InfoData* entry = nullptr;
  engine::AssetBundle* bundle = QVRBundleManager::LoadAssetBundleSync(name, BUNDLE_TYPE(), &entry);
  if (bundle == nullptr) return std::nullopt;
  const std::string_view suffix = entry != nullptr && entry->UseOptimize ? "_opt" : "";
  const std::string path =
      subPath.empty() ? KVL::Format("{0}/{1}{2}.bytes", ASSET_PATH_ROOT, name, suffix)
                      : KVL::Format("{0}/{1}/{2}{3}.bytes", ASSET_PATH_ROOT, subPath, name, suffix);
  try {
    const auto* asset = bundle->LoadAsset<engine::TextAsset>(path);
    if (asset == nullptr) return std::nullopt;
    return std::vector<uint8_t>(asset->bytes().begin(), asset->bytes().end());
  } catch (const std::exception& e) {
    ReportFailure(e.what());
    return std::nullopt;
  }
}

std::unique_ptr<engine::Texture2D> QVRImageAsset::MakeTexture(eBUNDLE_IMAGE_KIND kind,
                                                              std::string_view subPath,
                                                              std::string_view name) {
  const std::optional<std::vector<uint8_t>> bytes = MakeBytes(kind, subPath, name);
  if (!bytes) return nullptr;
  return WQX_Bytes::ImageLoad(std::span<const uint8_t>(*bytes), false);
}
