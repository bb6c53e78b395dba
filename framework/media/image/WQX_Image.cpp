/*
 * Filters go through two overloads: the preset one only picks nine weights, and the span one does
 * the checks and the arithmetic. Sums are kept in double per channel and brought back to a byte by
 * Wrap. Source pixels are read from one copy and written to another, so the order in which pixels
 * are visited does not affect the result.
 */
#include "framework/media/image/WQX_Image.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Color32.h"
#include "framework/core/Debug.h"

namespace {

// Truncates toward zero, saturating at the int range, and keeps the low 8 bits.
uint8_t Wrap(double value) {
  // Both int32 limits are exact in a double. Clamping comes before the cast because converting NaN
  // or an out-of-range double to an integer is undefined.
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  const double clamped =
      std::isnan(value) ? 0.0 : (value < kMin ? kMin : (value > kMax ? kMax : value));
  // Going through uint32_t gives negatives a defined bit pattern: -3.7 becomes -3 and then 253,
  // while 300.0 becomes 44.
  return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(clamped)) & 0xffu);
}

}  // namespace

std::unique_ptr<engine::Texture2D> WQX_Image::BoxFiltering(const engine::Texture2D* source,
                                                           EBoxFiltering kind) {
  std::array<float, 9> kernel;
  switch (kind) {
    case EBoxFiltering::Smooothing:
      // The weights add up to 10, so a flat area of 100 gives 1000 / 10 = 100 and keeps its
      // brightness.
      kernel = {1, 1, 1, 1, 2, 1, 1, 1, 1};
      break;
    case EBoxFiltering::Sharpening:
      kernel = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
      break;
    case EBoxFiltering::Raised:
      kernel = {0, 0, -2, 0, 2, 0, 1, 0, 0};
      break;
    case EBoxFiltering::MotionBlur:
      kernel = {0, 0, 1, 0, 0, 0, 1, 0, 0};
      break;
    case EBoxFiltering::EdgeDetection:
      // These weights add up to 0, so the divisor falls back to 1 and a flat area turns to 0; only
      // differences between neighbours remain.
      kernel = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
      break;
    default:
      // A value outside the enum gets the identity kernel, so the kernel is filled on every path.
      kernel = {0, 0, 0, 0, 1, 0, 0, 0, 0};
      break;
  }
  return BoxFiltering(source, kernel);
}

std::unique_ptr<engine::Texture2D> WQX_Image::BoxFiltering(const engine::Texture2D* source,
                                                           std::span<const float> kernel) {
  if (source == nullptr) {
    Debug::LogWarning("WQX_Image:BoxFiltering - source is empty!");
    return nullptr;
  }
  // The offsets table below has nine entries, and a longer kernel would index past its end.
  if (kernel.size() >= 10) {
    Debug::LogWarning("WQX_Image:BoxFiltering - kernel size must be 9!");
    return nullptr;
  }
  const int w = source->width();
  const int h = source->height();
  const std::vector<engine::Color32> in = source->GetPixels32();
  // Starting from a copy is what preserves alpha and the border pixels, which the loops do not
  // write.
  std::vector<engine::Color32> out = in;
  double divisor = 0.0;
  for (float k : kernel) divisor += k;
  if (divisor == 0.0) divisor = 1.0;
  const std::ptrdiff_t offsets[9] = {-w - 1, -w, -w + 1, -1, 0, 1, w - 1, w, w + 1};
  // The index arithmetic relies on exactly w * h pixels; with any other count the filter step is
  // skipped.
  if (in.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) {
    // The bounds leave out the outer rows and columns, whose neighbours would lie outside the
    // image. With a width or height below 3 no pixel is filtered.
    for (int y = 1; y <= h - 2; ++y) {
      for (int x = 1; x <= w - 2; ++x) {
        const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(y) * w + x;
        double r = 0.0, g = 0.0, b = 0.0;
        for (size_t k = 0; k < kernel.size(); ++k) {
          const engine::Color32& n = in[static_cast<size_t>(index + offsets[k])];
          r += kernel[k] * n.r;
          g += kernel[k] * n.g;
          b += kernel[k] * n.b;
        }
        engine::Color32& p = out[static_cast<size_t>(index)];
        p.r = Wrap(r / divisor);
        p.g = Wrap(g / divisor);
        p.b = Wrap(b / divisor);
      }
    }
  }
  auto result = std::make_unique<engine::Texture2D>(w, h, source->format(), false);
  result->SetPixels32(out);
  result->Apply();
  return result;
}
