/*
 * Holds a colour as four plain floats, with component-wise arithmetic, blending and named
 * constants. Nothing here clamps components except HSVToRGB when hdr is false, so sums and
 * products may leave 0..1. Comparison goes through the Vector4 conversion, which maps r, g, b, a
 * to x, y, z, w.
 */
#pragma once
// engine::Color: an RGBA colour with float components, nominally 0..1. Equality is approximate,
// as for vectors (closer than 1e-5 as a 4-vector).
#include "engine/core/Vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Default construction gives transparent black, whereas the three-component constructor below
  // gives an opaque colour.
  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  // There is no range check: any index other than 0, 1 or 2 reaches alpha.
  float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  // The weights add up to 1, so white gives 1 and an equal-component grey keeps its value. Alpha
  // plays no part.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const;

  // A t outside 0..1 extrapolates: from 0 to 1 with t = 1.5 gives 1.5. Alpha is blended like the
  // rest.
  static Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  static Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }
  // Hue, saturation and value, each 0..1.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // With hdr false the components are clamped to 0..1. Alpha is 1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  constexpr operator Vector4() const { return {r, g, b, a}; }  // NOLINT
  static constexpr Color FromVector(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  // Multiplies alpha too, so tinting by a half-transparent colour halves the alpha.
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Scaling includes alpha: white * 0.5 is a half-transparent grey, not an opaque one.
  friend constexpr Color operator*(const Color& x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
  }
  friend constexpr Color operator*(float d, const Color& x) { return x * d; }
  friend constexpr Color operator/(const Color& x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
  }
  // Being approximate, this isn't transitive, so it doesn't suit keys that need exact equality.
  friend bool operator==(const Color& x, const Color& y) {
    return static_cast<Vector4>(x) == static_cast<Vector4>(y);
  }
};

// The constants are defined after the struct because Color is incomplete inside its own body;
// inline lets several source files include them.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure (1, 1, 0), so it differs from red + green.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Differs from black only in its alpha of 0.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
