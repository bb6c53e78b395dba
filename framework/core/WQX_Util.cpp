#include "framework/core/WQX_Util.h"

#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace {

// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
int32_t Truncate(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

uint32_t Bits(float component) {
  return static_cast<uint32_t>(Truncate(component * 255.0f));
}

}  // namespace

bool WQX_Util::IsColorEqual(const engine::Color& a, const engine::Color& b, bool withAlpha) {
  return a.r == b.r && a.g == b.g && a.b == b.b && (!withAlpha || a.a == b.a);
}

engine::Color WQX_Util::Color32RGB(uint8_t r, uint8_t g, uint8_t b) {
  return Color32RGBA(r, g, b, 255);
}

engine::Color WQX_Util::Color32RGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

int32_t WQX_Util::Color2Int(const engine::Color& color) {
  return Color2Int(color.r, color.g, color.b, color.a);
}

int32_t WQX_Util::Color2Int(float r, float g, float b, float a) {
  return static_cast<int32_t>((Bits(a) << 24) | (Bits(r) << 16) | (Bits(g) << 8) | Bits(b));
}

engine::Color WQX_Util::Int2Color(int32_t argb) {
  const auto bits = static_cast<uint32_t>(argb);
  return {((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f, (bits & 0xFF) / 255.0f,
          ((bits >> 24) & 0xFF) / 255.0f};
}

engine::Color WQX_Util::RandomColor(bool withAlpha) {
  const float r = engine::Random::value();
  const float g = engine::Random::value();
  const float b = engine::Random::value();
  return {r, g, b, withAlpha ? engine::Random::value() : 1.0f};
}

float WQX_Util::CalcCenter(float start, float end) {
  return std::fmin(start, end) + std::fabs(end - start) / 2.0f;
}

engine::Vector2 WQX_Util::RandomRangeVector2(const engine::Vector2& min,
                                             const engine::Vector2& max) {
  const float x = engine::Random::Range(min.x, max.x);
  return {x, engine::Random::Range(min.y, max.y)};
}

engine::Vector3 WQX_Util::RandomRangeVector3(const engine::Vector3& min,
                                             const engine::Vector3& max) {
  const float x = engine::Random::Range(min.x, max.x);
  const float y = engine::Random::Range(min.y, max.y);
  return {x, y, engine::Random::Range(min.z, max.z)};
}

float WQX_Util::ContAngle(const engine::Vector3& forward, const engine::Vector3& target) {
  float angle = engine::Vector3::Angle(forward, target);
  if (AngleDir(forward, target, engine::Vector3::up) == -1) {
    angle = 360.0f - angle;
    if (angle > 359.9999f) angle -= 360.0f;
  }
  return angle;
}

int WQX_Util::AngleDir(const engine::Vector3& forward, const engine::Vector3& target,
                       const engine::Vector3& up) {
  const float direction = engine::Vector3::Dot(engine::Vector3::Cross(forward, target), up);
  if (direction > 0.0f) return 1;
  if (direction < 0.0f) return -1;
  return 0;
}

void WQX_Util::RenderEnable(engine::GameObject& object, bool enable) {
  if (auto* renderer = object.GetComponent<engine::Renderer>()) renderer->set_enabled(enable);
  for (int i = 0; i < object.childCount(); ++i) RenderEnable(object.GetChild(i), enable);
}
