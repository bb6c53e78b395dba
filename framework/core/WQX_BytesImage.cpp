// The image half of WQX_Bytes: byte images decoded into textures.
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Color32.h"
#include "framework/core/Debug.h"
#include "framework/core/WQX_Bytes.h"
#include "kvl/data/Format.h"

using engine::Texture2D;

std::unique_ptr<Texture2D> WQX_Bytes::ImageLoad(std::string_view strResourceName,
                                                bool useCeilPowOf2) {
  const auto* asset = engine::Resources::Load<engine::TextAsset>(strResourceName);
  if (asset == nullptr) {
    Debug::LogWarning(KVL::Format("ByteImage: Load texture 2D failed! - {0}", strResourceName));
    return nullptr;
  }
  std::unique_ptr<Texture2D> texture = ImageLoadInternal(asset->bytes(), useCeilPowOf2);
  // Named by its resource, as a texture resource is.
  if (texture) texture->set_name(std::string(strResourceName));
  return texture;
}

std::unique_ptr<Texture2D> WQX_Bytes::ImageLoad(const engine::TextAsset& asset,
                                                bool useCeilPowOf2) {
  return ImageLoadInternal(asset.bytes(), useCeilPowOf2);
}

std::unique_ptr<Texture2D> WQX_Bytes::ImageLoad(std::span<const uint8_t> bytes,
                                                bool useCeilPowOf2) {
  return ImageLoadInternal(bytes, useCeilPowOf2);
}

std::unique_ptr<Texture2D> WQX_Bytes::ImageLoadInternal(std::span<const uint8_t> bytes,
                                                        bool useCeilPowOf2) {
  auto texture = std::make_unique<Texture2D>(4, 4, engine::TextureFormat::ARGB32, false);
  texture->set_filterMode(engine::FilterMode::Bilinear);
  texture->set_wrapMode(engine::TextureWrapMode::Clamp);
  if (!texture->LoadImage(bytes)) {
    Debug::LogWarning("ByteImage: Load texture 2D from bytes failed!");
    return nullptr;
  }
  const int w = texture->width();
  const int h = texture->height();
  const int W = CeilPowOf2(w);
  const int H = CeilPowOf2(h);
  if (!useCeilPowOf2 || (W == w && H == h)) {
    texture->Apply(false, true);
    return texture;
  }
  // Pixel rows count from the bottom, so the image goes to the top rows H - h .. H - 1.
  auto grown = std::make_unique<Texture2D>(W, H, texture->format(), false);
  grown->set_filterMode(engine::FilterMode::Bilinear);
  grown->set_wrapMode(engine::TextureWrapMode::Clamp);
  const std::vector<engine::Color32> source = texture->GetPixels32();
  std::vector<engine::Color32> pixels(static_cast<size_t>(W) * static_cast<size_t>(H));
  auto at = [&](int x, int y) -> engine::Color32& {
    return pixels[static_cast<size_t>(y) * W + x];
  };
  auto image = [&](int x, int y) { return source[static_cast<size_t>(y) * w + x]; };
  const int top = H - h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) at(x, top + y) = image(x, y);
    if (W > w) at(w, top + y) = image(w - 1, y);
  }
  if (H > h) {
    for (int x = 0; x < w; ++x) at(x, top - 1) = image(x, 0);
    if (W > w) at(w, top - 1) = image(w - 1, 0);
  }
  grown->SetPixels32(pixels);
  grown->Apply(false, true);
  return grown;
}
