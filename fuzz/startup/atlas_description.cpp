// Downloaded atlas descriptions through the atlas reader: a description that reads gives an atlas
// whose sprites are all named, distinct and found again by name; one that does not adds nothing.
#include <cstdlib>
#include <set>

#include "engine/core/Log.h"
#include "startup/QVRAtlasAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetHook([](const std::string&, const std::string&, engine::LogType) {});
  UIAtlas atlas("fuzz");
  std::string error;
  const bool read = QVRAtlasAsset::ReadAtlas(
      std::string_view(reinterpret_cast<const char*>(data), size), atlas, error);
  if (!read) {
    if (!atlas.spriteList().empty() || error.empty()) std::abort();
    return 0;
  }
  std::set<std::string> names;
  for (const UISpriteData& sprite : atlas.spriteList()) {
    if (sprite.name.empty() || !names.insert(sprite.name).second) std::abort();
    if (sprite.width < 1 || sprite.height < 1 || atlas.GetSprite(sprite.name) == nullptr)
      std::abort();
  }
  return 0;
}
