/*
 * Converts colours between RGB and HSV, with hue as a 0..1 turn split into six sectors. Both
 * directions number the sectors alike, from red through green and blue, so a hue made by one is
 * understood by the other.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Color::maxColorComponent() const {
  return std::max({r, g, b});
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  float max = std::max({rgb.r, rgb.g, rgb.b});
  float min = std::min({rgb.r, rgb.g, rgb.b});
  float delta = max - min;
  v = max;
  // Black and greys have no hue; leaving here also avoids dividing by zero.
  if (max <= 0.0f || delta <= 0.0f) {
    h = 0.0f;
    s = 0.0f;
    return;
  }
  s = delta / max;
  float sector;
  if (rgb.r == max) {
    sector = (rgb.g - rgb.b) / delta;
  } else if (rgb.g == max) {
    sector = 2.0f + (rgb.b - rgb.r) / delta;
  } else {
    sector = 4.0f + (rgb.r - rgb.g) / delta;
  }
  h = sector / 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sector -0.5 and hue -0.083, wrapped
  // to 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color out(v, v, v, 1.0f);
  if (s > 0.0f) {
    // Only the fraction of h counts, so 1.25 and -0.75 both act as 0.25.
    float scaled = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(std::floor(scaled)) % 6;
    float f = scaled - std::floor(scaled);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0:
        out = {v, t, p, 1.0f};
        break;
      case 1:
        out = {q, v, p, 1.0f};
        break;
      case 2:
        out = {p, v, t, 1.0f};
        break;
      case 3:
        out = {p, q, v, 1.0f};
        break;
      case 4:
        out = {t, p, v, 1.0f};
        break;
      default:
        out = {v, p, q, 1.0f};
        break;
    }
  }
  if (!hdr) {
    out.r = std::clamp(out.r, 0.0f, 1.0f);
    out.g = std::clamp(out.g, 0.0f, 1.0f);
    out.b = std::clamp(out.b, 0.0f, 1.0f);
  }
  return out;
}

}  // namespace engine
