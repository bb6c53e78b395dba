// Downloaded catalogue text through the catalogue reader: every listed asset is found again, in
// its own bundle or in an earlier one of the same type.
#include <cstdlib>

#include "engine/core/Log.h"
#include "startup/QVRInfoAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  QVRInfoAsset catalogue;
  std::string error;
  catalogue.ReadCatalogue(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!catalogue.InfoList()) return 0;
  for (const QVRInfoAsset::InfoData& info : *catalogue.InfoList()) {
    if (info.BundleType == eBUNDLE_ASSET_TYPE::None || info.BundleName.empty()) std::abort();
    for (const auto& asset : info.AssetList) {
      std::string name = asset.Name;
      if (info.BundleType == eBUNDLE_ASSET_TYPE::Image && info.UseOptimize) {
        if (!name.ends_with("_opt")) continue;  // not reachable by a request
        name.resize(name.size() - 4);
      }
      const QVRInfoAsset::InfoData::Data* found = nullptr;
      if (catalogue.FindBundle(info.BundleType, name, &found) == nullptr || found == nullptr)
        std::abort();
    }
  }
  return 0;
}
