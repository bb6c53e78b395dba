#include "framework/media/image/WQX_Texture.h"

#include <cmath>

#include "engine/core/Color32.h"
#include "framework/core/Debug.h"

using engine::Color32;
using engine::Texture2D;

namespace {

// The picture the engine's decoder leaves in a texture for bytes it cannot read, rows from the top.
constexpr const char* kFailurePicture[8] = {
    "..####..", ".##..##.", ".##..##.", "....##..", "...##...", "........", "...##...", "...##...",
};

bool IsFailurePicture(const Texture2D& texture) {
  if (texture.format() != engine::TextureFormat::RGB24 || texture.width() != 8 ||
      texture.height() != 8 || !texture.isReadable()) {
    return false;
  }
  const std::vector<Color32> pixels = texture.GetPixels32();
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const Color32 p = pixels[static_cast<size_t>(y) * 8 + x];
      const bool red = kFailurePicture[7 - y][x] == '#';
      const Color32 expected = red ? Color32(255, 0, 0, 255) : Color32(255, 255, 255, 255);
      if (p.r != expected.r || p.g != expected.g || p.b != expected.b) return false;
    }
  }
  return true;
}

}  // namespace

// ---- the raw record ----

bool WQX_Texture::TextureRawData::Create(const Texture2D& texture) {
  _width = texture.width();
  _height = texture.height();
  _format = static_cast<int32_t>(texture.format());
  const std::vector<Color32> pixels =
      texture.isReadable() ? texture.GetPixels32() : std::vector<Color32>();
  const auto w = static_cast<size_t>(_width);
  const auto h = static_cast<size_t>(_height);
  for (auto* plane : {&_r, &_g, &_b, &_a}) plane->assign(w, std::vector<uint8_t>(h, 0));
  if (pixels.size() != w * h) return true;
  for (size_t x = 0; x < w; ++x) {
    for (size_t y = 0; y < h; ++y) {
      const Color32 p = pixels[y * w + x];
      _r[x][y] = p.r;
      _g[x][y] = p.g;
      _b[x][y] = p.b;
      _a[x][y] = p.a;
    }
  }
  return true;
}

engine::Color WQX_Texture::TextureRawData::GetPixel(int32_t x, int32_t y) const {
  const auto i = static_cast<size_t>(x);
  const auto j = static_cast<size_t>(y);
  return Color32(_r[i][j], _g[i][j], _b[i][j], _a[i][j]);
}

void WQX_Texture::TextureRawData::Clear() {
  for (auto* plane : {&_r, &_g, &_b, &_a}) {
    plane->clear();
    plane->shrink_to_fit();
  }
}

// ---- decoding and validation ----

bool WQX_Texture::LoadImageIntoTexture(Texture2D& texture, std::span<const uint8_t> bytes,
                                       bool& isValidChecked, int32_t checkWidth,
                                       int32_t checkHeight, bool valid_check,
                                       bool valid_size_check) {
  if (!LoadImageIntoTexture(texture, bytes)) return false;
  if (!valid_check || isValidChecked ||
      IsValidImage(texture, checkWidth, checkHeight, valid_size_check)) {
    isValidChecked = true;
    return true;
  }
  return false;
}

bool WQX_Texture::LoadImageIntoTexture(Texture2D& texture, std::span<const uint8_t> bytes) {
  if (!texture.LoadImage(bytes)) {
    Debug::LogWarning("Load texture 2D from bytes failed!");
    return false;
  }
  return true;
}

bool WQX_Texture::IsValidImage(const Texture2D& texture, int32_t width, int32_t height,
                               bool valid_size_check) {
  if (valid_size_check && (texture.width() != width || texture.height() != height)) return false;
  return !IsFailurePicture(texture);
}

// ---- resize and cell size ----

std::unique_ptr<Texture2D> WQX_Texture::ResizeTexture(const Texture2D* source, int32_t targetWidth,
                                                      int32_t targetHeight) {
  if (source == nullptr) return nullptr;
  auto target = std::make_unique<Texture2D>(targetWidth, targetHeight, source->format(), false);
  const int32_t w = target->width();
  const int32_t h = target->height();
  std::vector<engine::Color> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (size_t i = 0; i < pixels.size(); ++i) {
    const auto x = static_cast<int32_t>(i % static_cast<size_t>(w));
    const auto y = static_cast<int32_t>(i / static_cast<size_t>(w));
    pixels[i] = source->GetPixelBilinear(static_cast<float>(x) / static_cast<float>(w),
                                         static_cast<float>(y) / static_cast<float>(h));
  }
  target->SetPixels(pixels);
  target->Apply();
  return target;
}

int32_t WQX_Texture::CalcSizeByPatternCount(int32_t width, int32_t height, int32_t patternCount) {
  if (patternCount < 1) return 0;
  auto side = static_cast<int32_t>(std::floor(
      std::sqrt(static_cast<double>(static_cast<int64_t>(width) * height / patternCount))));
  for (int tries = 0; tries < 1000; ++tries, --side) {
    int64_t rest = static_cast<int64_t>(height) - side;
    int64_t position = 0;
    bool fits = true;
    for (int32_t cell = 0; cell < patternCount; ++cell) {
      if (position + side > width) {
        rest -= side;
        position = 0;
      }
      if (rest < 0) {
        fits = false;
        break;
      }
      position += side;
    }
    if (fits) return side;
  }
  Debug::LogWarning("Infinity loop");
  return 0;
}

void WQX_Texture::BindTexture(int32_t /*target*/, uint32_t /*textureID*/) {}

void WQX_Texture::TexSubImage2D(int32_t /*target*/, int32_t /*level*/, int32_t /*xoffset*/,
                                int32_t /*yoffset*/, int32_t /*width*/, int32_t /*height*/,
                                int32_t /*format*/, int32_t /*type*/, const void* /*pixels*/) {}
