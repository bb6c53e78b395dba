/*
 * Turns an entry's image bytes into a named Texture2D, or returns null with the texture's own load
 * error when LoadImage refuses them.
 */
#include "engine/bundles/BundleAsset.h"

namespace engine {

std::unique_ptr<Texture2D> BundleAssetType<Texture2D>::Decode(const std::string& name,
                                                              std::string bytes,
                                                              std::string& error) {
  auto texture = std::make_unique<Texture2D>(4, 4, TextureFormat::ARGB32, false);
  texture->set_name(name);
  if (!texture->LoadImage(
          std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))) {
    // Fetched before the return, which destroys the texture.
    error = texture->lastLoadError();
    return nullptr;
  }
  return texture;
}

}  // namespace engine
