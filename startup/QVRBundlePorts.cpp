#include "startup/QVRBundlePorts.h"

#include <memory>

#include "startup/QVRAtlasAsset.h"
#include "startup/QVRBundleManager.h"
#include "startup/QVRFontAsset.h"
#include "startup/QVRImageAsset.h"
#include "startup/QVRSkelvaAsset.h"
#include "startup/QVRTextAsset.h"

namespace {

template <class T>
T* Maker(eBUNDLE_ASSET_TYPE type) {
  return QVRBundleManager::GetAsset<T>(type);
}

}  // namespace

std::optional<std::vector<uint8_t>> QVRBundleSource::MakeBytes(eBUNDLE_IMAGE_KIND kind,
                                                               std::string_view path,
                                                               std::string_view image_id) {
  QVRImageAsset* images = Maker<QVRImageAsset>(eBUNDLE_ASSET_TYPE::Image);
  return images != nullptr ? images->MakeBytes(kind, path, image_id) : std::nullopt;
}

std::optional<std::string> QVRBundleSource::MakeText(std::string_view category,
                                                     std::string_view key) {
  QVRTextAsset* texts = Maker<QVRTextAsset>(eBUNDLE_ASSET_TYPE::Text);
  return texts != nullptr ? texts->MakeText(category, key) : std::nullopt;
}

engine::GameObject* QVRBundleAssetMaker::MakeSkelva(engine::Transform& parent,
                                                    std::string_view name) {
  QVRSkelvaAsset* skeletons = Maker<QVRSkelvaAsset>(eBUNDLE_ASSET_TYPE::Skelva);
  return skeletons != nullptr ? skeletons->MakeSkelva(&parent, name) : nullptr;
}

UIAtlas* QVRBundleAssetMaker::MakeAtlas(std::string_view atlasName) {
  QVRAtlasAsset* atlases = Maker<QVRAtlasAsset>(eBUNDLE_ASSET_TYPE::Atlas);
  return atlases != nullptr ? atlases->MakeAtlas(atlasName) : nullptr;
}

UIAtlas* QVRBundleAssetMaker::MakeAtlas(std::string_view atlasName, std::string_view assetPath) {
  QVRAtlasAsset* atlases = Maker<QVRAtlasAsset>(eBUNDLE_ASSET_TYPE::Atlas);
  return atlases != nullptr ? atlases->MakeAtlas(atlasName, assetPath) : nullptr;
}

std::optional<BundleAssetMaker::BundleInfo> QVRBundleAssetMaker::FindImageBundle(
    std::string_view bundleName) {
  QVRInfoAsset* catalogue = QVRBundleManager::InfoAsset();
  const QVRInfoAsset::InfoData* entry =
      catalogue != nullptr ? catalogue->FindInfo(eBUNDLE_ASSET_TYPE::Image, bundleName) : nullptr;
  if (entry == nullptr) return std::nullopt;
  BundleInfo info;
  info.useOptimize = entry->UseOptimize;
  for (const QVRInfoAsset::InfoData::Data& asset : entry->AssetList)
    info.assetNames.push_back(asset.Name);
  return info;
}

void QVRBundleAssetMaker::DestroyAll() {
  QVRBundleManager::DestroyAll();
}

std::unique_ptr<UIFont> QVRBundleFonts::MakeFont(std::string_view font_asset_name) {
  UIFont* made =
      QVRBundleManager::GetAsset<QVRFontAsset>(eBUNDLE_ASSET_TYPE::Font)->MakeFont(font_asset_name);
  if (made == nullptr) return nullptr;
  auto font = std::make_unique<UIFont>(made->name());
  font->set_replacement(made);
  return font;
}

void InstallBundlePorts() {
  URLData::SetBundleSource(std::make_shared<QVRBundleSource>());
  BundleAssetMaker::Install(std::make_unique<QVRBundleAssetMaker>());
}
