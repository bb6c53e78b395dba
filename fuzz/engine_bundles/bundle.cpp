// Downloaded bundles: any bytes give a bundle or a refusal with a reason; every entry of a bundle
// that opens loads as its kind or is refused, and unloading leaves nothing behind.
//
// Input starting with "QVRB" is a bundle's content rather than its bytes, packed here into a sound
// archive, so that mutations reach the manifest and the assets instead of breaking the archive's
// checksums: parts separated by "\n##\n", the first the manifest text, each other a file whose
// first line is its path in the archive.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleArchive.h"

namespace {

constexpr std::string_view kMagic = "QVRB";
constexpr std::string_view kSeparator = "\n##\n";

// The archive of a structured input; empty when it cannot be packed.
std::string Pack(std::string_view content) {
  std::vector<std::pair<std::string, std::string>> files;
  for (size_t start = 0, part = 0; start <= content.size(); ++part) {
    size_t end = content.find(kSeparator, start);
    if (end == std::string_view::npos) end = content.size();
    const std::string_view piece = content.substr(start, end - start);
    if (part == 0) {
      files.emplace_back("manifest.txt", std::string(piece));
    } else {
      const size_t line = piece.find('\n');
      files.emplace_back(
          std::string(piece.substr(0, line)),
          line == std::string_view::npos ? std::string() : std::string(piece.substr(line + 1)));
    }
    start = end + kSeparator.size();
  }
  std::string archive, error;
  return engine::detail::BundleArchive::Write(files, archive, error) ? archive : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string bytes =
      input.starts_with(kMagic) ? Pack(input.substr(kMagic.size())) : std::string(input);
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes));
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
