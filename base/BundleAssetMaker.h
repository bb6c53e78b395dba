#pragma once
// BundleAssetMaker: the objects that the asset bundles of the start flow make for the template
// manager, the skin manager and the loading screen (QVRBundleManager's makers and catalogue), and
// their release. Without the bundles nothing can be made and every answer is none.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/ServicePort.h"

class UIAtlas;

class BundleAssetMaker : public ServicePort<BundleAssetMaker> {
 public:
  // A new instance of the named skeletal-animation object under the parent, named after it.
  virtual engine::GameObject* MakeSkelva(engine::Transform& /*parent*/, std::string_view /*name*/) {
    return nullptr;
  }
  // The atlas of that name from the bundle catalogue, or from one bundle asset path.
  virtual UIAtlas* MakeAtlas(std::string_view /*atlasName*/) { return nullptr; }
  virtual UIAtlas* MakeAtlas(std::string_view /*atlasName*/, std::string_view /*assetPath*/) {
    return nullptr;
  }

  // A catalogue entry: the names of its assets, and whether they carry "_opt".
  struct BundleInfo {
    std::vector<std::string> assetNames;
    bool useOptimize = false;
  };
  // The image bundle's entry in the catalogue; none without a catalogue or entry.
  virtual std::optional<BundleInfo> FindImageBundle(std::string_view /*bundleName*/) {
    return std::nullopt;
  }
  // Releases every asset loader and every loaded bundle.
  virtual void DestroyAll() {}
};
