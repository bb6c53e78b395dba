#pragma once
// engine::Texture2D: a 2-D texture with its pixels in main memory, 8 bits per channel. Pixel (0, 0)
// is the bottom-left corner; rows go up.
//
// Formats keep the engine's codes (raw texture records store them). RGB24 keeps no alpha: its
// pixels read with alpha 1 whatever was written.
//
// LoadImage decodes PNG or JPEG bytes into the texture, replacing its size and format (PNG gives
// ARGB32, JPEG RGB24). Images above kMaxImageSide on a side or kMaxImagePixels in all are refused
// before any pixel is decoded. Bytes that do not decode leave the decoder's failure picture (an
// 8 x 8 red question mark on white, RGB24) and the call answers false, as the engine's decoder
// does; lastLoadError() says why.
//
// Apply hands the pixels to the render backend; with makeNoLongerReadable the copy in main memory
// is dropped and pixel reads fail with an error from then on.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextureFormat : int32_t { RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

class Texture2D : public Texture {
 public:
  static constexpr int kMaxSide = 16384;      // for textures made in code
  static constexpr int kMaxImageSide = 8192;  // for decoded images
  static constexpr int64_t kMaxImagePixels = 4096 * 4096;

  // Sides outside 1..kMaxSide are refused with an error and taken as 1. New pixels are clear
  // (transparent black).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
            bool mipChain = true);
  Texture2D(const Texture2D& other) = default;

  TextureFormat format() const { return format_; }
  int mipmapCount() const;
  bool isReadable() const { return readable_; }

  // Coordinates outside the texture wrap or clamp by the wrap mode.
  Color GetPixel(int x, int y) const;
  // u and v from 0 to 1 span the texture's edges; texel centres lie half a texel inside.
  Color GetPixelBilinear(float u, float v) const;
  void SetPixel(int x, int y, const Color& color);
  // Row by row from the bottom; a span of the wrong length is refused with an error.
  std::vector<Color32> GetPixels32() const;
  void SetPixels32(std::span<const Color32> pixels);
  std::vector<Color> GetPixels() const;
  void SetPixels(std::span<const Color> pixels);

  // New size and format; the pixels become clear. False (with an error) for sides out of range.
  bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);
  bool Reinitialize(int width, int height) {
    return Reinitialize(width, height, format_, mipCount_ > 1);
  }

  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // Counts the Apply calls, so a backend can tell that the pixels changed.
  uint32_t updateCount() const { return updates_; }

  bool LoadImage(std::span<const uint8_t> data, bool markNonReadable = false);
  const std::string& lastLoadError() const { return loadError_; }
  // Makes Resources load ".png", ".jpg" and ".jpeg" files as textures (refusing undecodable ones).
  static void RegisterResourceLoaders();
  // The pixels as a PNG file (RGB for RGB24, else RGBA); empty, with an error, when unreadable.
  std::vector<uint8_t> EncodeToPNG() const;

 private:
  bool CheckReadable() const;
  int WrapX(int x) const;
  int WrapY(int y) const;
  Color32 Store(Color32 c) const;

  TextureFormat format_;
  int mipCount_ = 1;
  bool readable_ = true;
  uint32_t updates_ = 0;
  std::vector<Color32> pixels_;
  std::string loadError_;
};

}  // namespace engine
