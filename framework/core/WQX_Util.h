#pragma once
// WQX_Util: small value functions: typed reads of parameter arrays, colour conversions and
// comparisons, random colours and vectors, angles and integer conversions.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/core/AnyValue.h"
#include "framework/core/Debug.h"
#include "kvl/data/Format.h"

class WQX_Util {
 public:
  // The element at index when it is a T (exactly T for values and enumerations; for class objects
  // held by pointer or shared_ptr also a derived class), else defaultValue. A negative index gives
  // the default with a warning.
  template <class T>
  static T SafeCast(const ValueArray* values, int index, T defaultValue) {
    if (index < 0) {
      Debug::LogWarning(KVL::Format("Index was out of range. Must be non-negative: {0}", index));
      return defaultValue;
    }
    if (values == nullptr) return defaultValue;
    const auto at = static_cast<size_t>(index);
    if (at < values->size()) {
      if (auto value = values->at(at).template Cast<T>()) return *std::move(value);
    }
    return defaultValue;
  }
  template <class T>
  static T SafeCast(const ValueArray& values, int index, T defaultValue) {
    return SafeCast<T>(&values, index, std::move(defaultValue));
  }

  static bool IsColorEqual(const engine::Color& a, const engine::Color& b, bool withAlpha);
  static engine::Color Color32RGB(uint8_t r, uint8_t g, uint8_t b);
  static engine::Color Color32RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  static engine::Color ColorRGB(float r, float g, float b) { return {r, g, b, 1.0f}; }
  static engine::Color ColorRGBA(float r, float g, float b, float a) { return {r, g, b, a}; }
  // ARGB with alpha in the top byte; each component times 255, truncated toward zero and not
  // masked, so a component outside 0 to 1 spills into its neighbours' bits (out-of-range values
  // saturate at the ends of the 32-bit range first).
  static int32_t Color2Int(const engine::Color& color);
  static int32_t Color2Int(float r, float g, float b, float a);
  static engine::Color Int2Color(int32_t argb);
  static engine::Color RandomColor(bool withAlpha = false);

  static float CalcCenter(float start, float end);
  static engine::Vector2 RandomRangeVector2(const engine::Vector2& min, const engine::Vector2& max);
  static engine::Vector3 RandomRangeVector3(const engine::Vector3& min, const engine::Vector3& max);
  // The angle from forward to target around the world's up axis, 0 to 360 degrees.
  static float ContAngle(const engine::Vector3& forward, const engine::Vector3& target);
  // The sign (1, -1 or 0) of (forward x target) . up.
  static int AngleDir(const engine::Vector3& forward, const engine::Vector3& target,
                      const engine::Vector3& up);

  // Switches the renderer of the object, when it has one, and of every descendant, depth first.
  static void RenderEnable(engine::GameObject& object, bool enable);

  static int32_t Seconds2Minutes(int32_t seconds) { return seconds / 60; }
  // The unsigned 32-bit reading of value.
  static int64_t Int32ToInt64(int32_t value) {
    return static_cast<int64_t>(static_cast<uint32_t>(value));
  }
};
