/*
 * Answers requests for images, texts, atlases, skeletal animations and fonts by passing each to
 * the maker that QVRBundleManager caches for that bundle type. The maker is looked up on every
 * request and not kept, because DestroyAll frees all makers. When the type is cached under another
 * class the look-up gives null, and the request then gets an empty result. InstallBundlePorts puts
 * the byte and text source and the asset maker in place; the font port is not among what it
 * installs.
 */
#include "startup/QVRBundlePorts.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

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

// The localisation's font: reads through the bundle font's copy in the scene, and takes the copy
// with it when the language's next font replaces it.
class BundleFont : public UIFont {
 public:
  // Takes over the scene copy, which may be null, and carries the made font's name, so callers see
  // the bundle font's own name.
  BundleFont(UIFont& made, engine::GameObject* copy) : UIFont(made.name()), copy_(copy) {
    set_replacement(&made);
  }
  BundleFont(const BundleFont&) = delete;
  BundleFont& operator=(const BundleFont&) = delete;
  ~BundleFont() override {
    // The Ref can answer null by now, so the copy is destroyed only if it is still there.
    if (engine::GameObject* copy = copy_.get()) engine::Destroy(*copy);
  }

 private:
  engine::Ref<engine::GameObject> copy_;
};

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
  // Reads the catalogue entry alone: the bundle is not opened, and a custom bundle has no
  // influence on the answer.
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
  QVRFontAsset* fonts = Maker<QVRFontAsset>(eBUNDLE_ASSET_TYPE::Font);
  if (fonts == nullptr) return nullptr;
  engine::GameObject* copy = nullptr;
  // The copy comes back through the second argument and can be set even when the result is null,
  // hence the clean-up below.
  UIFont* made = fonts->MakeFont(font_asset_name, &copy);
  if (made == nullptr) {
    // A template without its font leaves nothing behind.
    if (copy != nullptr) engine::Destroy(*copy);
    return nullptr;
  }
  // From here the returned font owns the copy, and destroying the font removes it from the scene.
  return std::make_unique<BundleFont>(*made, copy);
}

void InstallBundlePorts() {
  // Registered before the ports are installed, so bundles opened through them can already carry
  // atlas descriptions.
  QVRAtlasAsset::RegisterAtlasKind();
  URLData::SetBundleSource(std::make_shared<QVRBundleSource>());
  BundleAssetMaker::Install(std::make_unique<QVRBundleAssetMaker>());
}
