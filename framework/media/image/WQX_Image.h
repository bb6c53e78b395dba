#pragma once
// WQX_Image: 3 x 3 convolution filters over a readable texture's pixels. Red, green and blue of
// each inner pixel become the weighted sum of its neighbours divided by the kernel's sum (1 when
// that is 0), truncated toward zero and kept to its low 8 bits, so results outside 0..255 wrap;
// alpha and the border pixels stay. The result is a new texture.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/Texture2D.h"

class WQX_Image {
 public:
  enum class EBoxFiltering : int32_t {
    Smooothing = 0,
    Sharpening = 1,
    Raised = 2,
    MotionBlur = 3,
    EdgeDetection = 4
  };

  static std::unique_ptr<engine::Texture2D> BoxFiltering(const engine::Texture2D* source,
                                                         EBoxFiltering kind);
  // Entries in row order from the pixel's lower row (y - 1) up; a shorter kernel uses only as many
  // neighbours as it has entries, one of 10 or more entries is refused.
  static std::unique_ptr<engine::Texture2D> BoxFiltering(const engine::Texture2D* source,
                                                         std::span<const float> kernel);
};
