#pragma once
// QVRImageAsset: the maker of image bytes and textures from Image bundles:
// "Assets/Bundle/Images[/{sub path}]/{name}{suffix}.bytes", the suffix "_opt" when the catalogue
// entry found for the name is optimised.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/URLData.h"
#include "engine/render/Texture2D.h"
#include "startup/QVRAssetBase.h"

class QVRImageAsset : public QVRAssetBase {
 public:
  static constexpr std::string_view ASSET_PATH_ROOT = "Assets/Bundle/Images";

  eBUNDLE_ASSET_TYPE BUNDLE_TYPE() const override { return eBUNDLE_ASSET_TYPE::Image; }

  // The kind comes from the caller and does not change what is loaded. None without bundle or
  // asset.
  std::optional<std::vector<uint8_t>> MakeBytes(eBUNDLE_IMAGE_KIND kind, std::string_view subPath,
                                                std::string_view name);
  // Those bytes as a texture (sides kept as they are); null when they are missing or no image.
  std::unique_ptr<engine::Texture2D> MakeTexture(eBUNDLE_IMAGE_KIND kind, std::string_view subPath,
                                                 std::string_view name);
};
