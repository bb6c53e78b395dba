#pragma once
// What the shell and the UI foundation reach the asset bundles through, filled by the makers:
//   QVRBundleSource      URLData's image bytes (image maker) and texts (text maker)
//   QVRBundleAssetMaker  the template manager's skeletal animations, the skin manager's atlases,
//                        the loading screen's image bundle entry and the release of every bundle
// InstallBundlePorts installs both, and lets bundles carry atlas descriptions.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/BundleAssetMaker.h"
#include "base/URLData.h"
#include "data/FontPort.h"

class QVRBundleSource : public URLData::BundleSource {
 public:
  std::optional<std::vector<uint8_t>> MakeBytes(eBUNDLE_IMAGE_KIND kind, std::string_view path,
                                                std::string_view image_id) override;
  std::optional<std::string> MakeText(std::string_view category, std::string_view key) override;
};

class QVRBundleAssetMaker : public BundleAssetMaker {
 public:
  engine::GameObject* MakeSkelva(engine::Transform& parent, std::string_view name) override;
  UIAtlas* MakeAtlas(std::string_view atlasName) override;
  UIAtlas* MakeAtlas(std::string_view atlasName, std::string_view assetPath) override;
  std::optional<BundleInfo> FindImageBundle(std::string_view bundleName) override;
  void DestroyAll() override;
};

// The localisation's fonts from the font bundles: a font of the caller's that stands in for the
// bundle font's copy in the scene (its replacement), named as that font.
class QVRBundleFonts : public FontPort {
 public:
  std::unique_ptr<UIFont> MakeFont(std::string_view font_asset_name) override;
};

void InstallBundlePorts();
