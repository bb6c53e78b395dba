#pragma once
// Small value types shared by the particle engine: death reasons, quad modes, atlas frames and
// colour keys. Messages of the engine begin with "Cinderloom: ".
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

enum class CLDeathReason : int32_t { Age = 0, Size = 1, Color = 2, Zone = 3, User = 4 };
inline constexpr int kCLDeathReasonCount = 5;

enum class CLBillboard : int32_t {
  Billboard = 0,
  Horizontal2D = 1,
  Vertical2D = 2,
  Vertical3D = 3
};

enum class CLGizmoFlags : int32_t {
  None = 0,
  CLParticleSystem = 1,
  CLAnchor = 2,
  CLEmitter = 4,
  CLParameter = 8,
  AllExceptParameters = 7
};

// One frame of the system's texture atlas: where the picture sits in the quad (offset, scale) and
// its area in atlas UV units (rect).
struct CLUVData {
  engine::Vector2 offset;
  engine::Vector2 scale = engine::Vector2(1.0f, 1.0f);
  engine::Rect rect;
};

// One key of a colour timeline: the age fraction t at which Color applies.
struct ColorKey {
  float t = 0.0f;
  engine::Color Color = engine::Color::white;
  ColorKey() = default;
  ColorKey(float time, const engine::Color& colour) : t(time), Color(colour) {}
  int CompareTo(const ColorKey& other) const { return t < other.t ? -1 : (t > other.t ? 1 : 0); }
};
