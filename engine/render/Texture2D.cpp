/*
 * Implements the main-memory side of a texture: a row-major array of Color32 that pixel reads and
 * writes go through, and that Apply hands to the render backend. Access to the array is gated by
 * CheckReadable, since Apply may have dropped it; Reinitialize and LoadImage fill it again and
 * lift that state. The pixel setters pass colours through Store, which enforces the format's alpha
 * rule. LoadImage ends in Apply by itself, while changes made with the setters reach the backend
 * only when the caller applies them.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

bool SideInRange(int side, int max) {
  return side >= 1 && side <= max;
}

// The decoder's failure picture, rows from the top as a PNG stores them.
constexpr const char* kFailurePicture[8] = {
    "..####..", ".##..##.", ".##..##.", "....##..", "...##...", "........", "...##...", "...##...",
};

}  // namespace

// The base class has already stored the raw sides, so a bad one is replaced here before the pixel
// array is sized from it. The sides are judged separately: 0 x 5 becomes 1 x 5.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture("", width, height), format_(format) {
  if (!SideInRange(width, kMaxSide) || !SideInRange(height, kMaxSide)) {
    Log::Error("Texture2D: size " + std::to_string(width) + " x " + std::to_string(height) +
               " is out of range");
    width_ = SideInRange(width, kMaxSide) ? width : 1;
    height_ = SideInRange(height, kMaxSide) ? height : 1;
  }
  // One level for each halving of the longer side down to 1: 16 x 8 gives log2(16) + 1 = 5 levels,
  // 1 without a chain.
  mipCount_ = mipChain ? static_cast<int>(std::floor(std::log2(std::max(width_, height_)))) + 1 : 1;
  pixels_.assign(static_cast<size_t>(width_) * height_, Store(Color32()));
}

int Texture2D::mipmapCount() const {
  return mipCount_;
}

bool Texture2D::CheckReadable() const {
  if (readable_) return true;
  Log::Error("Texture '" + name() + "' is not readable: its pixels are no longer kept in memory");
  return false;
}

int Texture2D::WrapX(int x) const {
  if (wrapMode_ == TextureWrapMode::Clamp) return std::clamp(x, 0, width_ - 1);
  // The remainder of a negative number is negative in C++, hence the added width: for width 4, x =
  // -1 gives -1, then 3, the last column.
  return ((x % width_) + width_) % width_;
}

int Texture2D::WrapY(int y) const {
  if (wrapMode_ == TextureWrapMode::Clamp) return std::clamp(y, 0, height_ - 1);
  return ((y % height_) + height_) % height_;
}

// Forcing alpha on the way in means readers need no check of the format.
Color32 Texture2D::Store(Color32 c) const {
  if (format_ == TextureFormat::RGB24) c.a = 255;
  return c;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (!CheckReadable()) return Color();
  return pixels_[static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  if (!CheckReadable()) return Color();
  // Texel i has its centre at (i + 0.5) / width, so taking off 0.5 puts centres on whole numbers.
  // With width 2, u = 0.5 gives fx = 0.5, halfway between texels 0 and 1.
  const float fx = u * static_cast<float>(width_) - 0.5f;
  const float fy = v * static_cast<float>(height_) - 0.5f;
  // floor, not a plain cast, which rounds towards zero: fx = -0.5 must give x0 = -1 and tx = 0.5.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  // Neighbours may lie one step outside the texture, so each is wrapped or clamped on its own.
  auto at = [&](int x, int y) -> Color {
    return pixels_[static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)];
  };
  const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
  const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (!CheckReadable()) return;
  pixels_[static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)] = Store(Color32(color));
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!CheckReadable()) return {};
  return pixels_;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
  if (!CheckReadable()) return;
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture2D.SetPixels32: " + std::to_string(pixels.size()) +
               " pixels for a texture of " + std::to_string(pixels_.size()));
    return;
  }
  // Copied one by one rather than assigned whole, so that RGB24 gets its alpha of 255.
  for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Store(pixels[i]);
}

std::vector<Color> Texture2D::GetPixels() const {
  if (!CheckReadable()) return {};
  return std::vector<Color>(pixels_.begin(), pixels_.end());
}

void Texture2D::SetPixels(std::span<const Color> pixels) {
  if (!CheckReadable()) return;
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture2D.SetPixels: " + std::to_string(pixels.size()) +
               " pixels for a texture of " + std::to_string(pixels_.size()));
    return;
  }
  for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = Store(Color32(pixels[i]));
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
  // Checked before anything is changed: a refused call leaves size, format and pixels as they
  // were.
  if (!SideInRange(width, kMaxSide) || !SideInRange(height, kMaxSide)) {
    Log::Error("Texture2D.Reinitialize: size " + std::to_string(width) + " x " +
               std::to_string(height) + " is out of range");
    return false;
  }
  width_ = width;
  height_ = height;
  format_ = format;
  mipCount_ = mipChain ? static_cast<int>(std::floor(std::log2(std::max(width_, height_)))) + 1 : 1;
  readable_ = true;
  // Must follow the assignment of format_, which Store reads: clear pixels have alpha 255 in
  // RGB24.
  pixels_.assign(static_cast<size_t>(width_) * height_, Store(Color32()));
  return true;
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
  if (!readable_) {
    Log::Error("Texture '" + name() + "' is not readable: Apply has nothing to upload");
    return;
  }
  // Raised before the upload, so the backend already sees the new count when it is handed the
  // texture.
  ++updates_;
  RenderPipeline::backend().UploadTexture(*this);
  if (makeNoLongerReadable) {
    readable_ = false;
    // clear() alone keeps the capacity; shrink_to_fit asks for the memory itself to be given back.
    pixels_.clear();
    pixels_.shrink_to_fit();
  }
}

bool Texture2D::LoadImage(std::span<const uint8_t> data, bool markNonReadable) {
  detail::DecodedImage image;
  loadError_.clear();
  const bool decoded =
      detail::DecodeImage(data, {kMaxImageSide, kMaxImagePixels}, image, loadError_);
  // Set before the call to Apply below, which refuses an unreadable texture. This is also what
  // lets a texture whose pixels were dropped be loaded again.
  readable_ = true;
  if (decoded) {
    width_ = image.width;
    height_ = image.height;
    format_ = image.jpeg ? TextureFormat::RGB24 : TextureFormat::ARGB32;
    pixels_ = std::move(image.pixels);
  } else {
    width_ = height_ = 8;
    format_ = TextureFormat::RGB24;
    pixels_.assign(64, Color32(255, 255, 255, 255));
    // The picture is written from the top and pixels_ runs from the bottom, so picture row 0 lands
    // in texture row 7.
    for (int row = 0; row < 8; ++row) {
      for (int x = 0; x < 8; ++x) {
        if (kFailurePicture[row][x] == '#')
          pixels_[static_cast<size_t>(7 - row) * 8 + x] = Color32(255, 0, 0, 255);
      }
    }
  }
  // Whether there is a mip chain survives the load, but its length follows the new size: a 4 x 4
  // texture with 3 levels that loads a 2 x 2 image has 2.
  mipCount_ =
      mipCount_ > 1 ? static_cast<int>(std::floor(std::log2(std::max(width_, height_)))) + 1 : 1;
  // Runs after a failed decode too, so the backend receives the failure picture instead of the old
  // pixels.
  Apply(true, markNonReadable);
  return decoded;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  if (!CheckReadable()) return {};
  std::vector<uint8_t> out;
  std::string error;
  if (!detail::EncodePng(width_, height_, format_ != TextureFormat::RGB24, pixels_, out, error)) {
    Log::Error("Texture2D.EncodeToPNG: " + error);
    return {};
  }
  return out;
}

void Texture2D::RegisterResourceLoaders() {
  for (const char* extension : {"png", "jpg", "jpeg"}) {
    Resources::AddFileLoader(
        extension, [](const std::string& name, std::string bytes) -> std::unique_ptr<Object> {
          // The 4 x 4 size is only a placeholder that LoadImage replaces; without a mip chain
          // here, the loaded texture has a single level.
          auto texture = std::make_unique<Texture2D>(4, 4, TextureFormat::ARGB32, false);
          texture->set_name(name);
          if (!texture->LoadImage(
                  std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())))
            return nullptr;
          return texture;
        });
  }
}

}  // namespace engine
