#pragma once
// PNG and JPEG decoding and PNG encoding for Texture2D, over libpng and libjpeg.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color32.h"

namespace engine::detail {

struct DecodedImage {
  int width = 0;
  int height = 0;
  bool jpeg = false;
  std::vector<Color32> pixels;  // rows from the bottom
};

struct ImageLimits {
  int maxSide;
  int64_t maxPixels;
};

// False with a reason for bytes that are neither a PNG nor a JPEG, are damaged, or exceed the
// limits (tested on the header, before pixels are allocated).
bool DecodeImage(std::span<const uint8_t> data, const ImageLimits& limits, DecodedImage& out,
                 std::string& error);

// Pixels rows from the bottom; with alpha false the alpha channel is left out.
bool EncodePng(int width, int height, bool alpha, std::span<const Color32> pixels,
               std::vector<uint8_t>& out, std::string& error);

}  // namespace engine::detail
