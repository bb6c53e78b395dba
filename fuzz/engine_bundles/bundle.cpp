// Downloaded bundles: any bytes give a bundle or a refusal with a reason; every entry of a bundle
// that opens loads as its kind or is refused, and unloading leaves nothing behind.
#include <cstdint>
#include <string>

#include "engine/bundles/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AssetBundle* bundle =
      engine::AssetBundle::LoadFromMemory(std::string(reinterpret_cast<const char*>(data), size));
  if (bundle == nullptr) {
    if (engine::AssetBundle::lastError().empty()) __builtin_trap();
    return 0;
  }
  for (const std::string& name : bundle->GetAllAssetNames()) {
    if (bundle->KindOf(name).empty()) __builtin_trap();
    bundle->LoadAsset<engine::TextAsset>(name);
    bundle->LoadAsset<engine::Texture2D>(name);
    bundle->LoadAsset<engine::AudioClip>(name);
    bundle->LoadAsset<engine::skeletal::SkeletonDataAsset>(name);
  }
  bundle->Unload(true);
  engine::Destroy(bundle);
  engine::AssetBundle::ReleaseUnusedAssets();
  return 0;
}
