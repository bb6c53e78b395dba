#pragma once
// engine::Color32: an RGBA colour with one byte per component. Conversion from Color clamps each
// component to 0..1 and rounds it to the nearest of 0..255.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"

namespace engine {

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
  Color32(const Color& c)  // NOLINT: implicit, as in the engine
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const {  // NOLINT
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {Lerp1(x.r, y.r, t), Lerp1(x.g, y.g, t), Lerp1(x.b, y.b, t), Lerp1(x.a, y.a, t)};
  }
  static Color32 Lerp(const Color32& x, const Color32& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }

  friend constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }

 private:
  static uint8_t ToByte(float c) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f));
  }
  static uint8_t Lerp1(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(Mathf::Clamp(Mathf::ToInt(from + (to - from) * t), 0, 255));
  }
};

}  // namespace engine
