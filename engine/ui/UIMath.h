#pragma once
// UIMath: the geometry helpers the toolkit shares: pivots, rectangle constraint, springs and widget
// bounds.
//
// Springs step in whole milliseconds so that the same total time gives the same motion whatever
// the frame rate: the delta, capped at one second, is rounded to milliseconds, and each millisecond
// moves strength × 0.001 of the remaining way.
#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {
class Transform;
}

class UIWidget;

// The nine anchor points of a rectangle, in the toolkit's numbering.
enum class UIPivot : int {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
};

struct UIMath {
  // Where the pivot lies in a unit rectangle: (0, 0) bottom left, (1, 1) top right.
  static engine::Vector2 GetPivotOffset(UIPivot pivot);
  // The pivot nearest to an offset in a unit rectangle.
  static UIPivot GetPivot(engine::Vector2 offset);

  // The offset that moves the rectangle [minRect, maxRect] inside [minArea, maxArea]. Along an axis
  // where the rectangle is larger than the area, it moves only as far as needed to leave no gap.
  static engine::Vector2 ConstrainRect(engine::Vector2 minRect, engine::Vector2 maxRect,
                                       engine::Vector2 minArea, engine::Vector2 maxArea);

  // The fraction of the way a spring of that strength covers in deltaTime (see the file comment).
  static float SpringLerp(float strength, float deltaTime);
  static float SpringLerp(float from, float to, float strength, float deltaTime);
  static engine::Vector2 SpringLerp(engine::Vector2 from, engine::Vector2 to, float strength,
                                    float deltaTime);
  static engine::Vector3 SpringLerp(const engine::Vector3& from, const engine::Vector3& to,
                                    float strength, float deltaTime);
  // Momentum: a velocity in units per second moves for deltaTime while each millisecond takes
  // strength × 0.001 of it away. Updates the velocity and returns the distance covered.
  static engine::Vector3 SpringDampen(engine::Vector3& velocity, float strength, float deltaTime);

  // Bounds of the widgets under content (content included), in relativeTo's local space. Inactive
  // widgets count only with considerInactive. Empty bounds at the origin when there are none.
  static engine::Bounds CalculateRelativeWidgetBounds(const engine::Transform& relativeTo,
                                                      const engine::Transform& content,
                                                      bool considerInactive = false);
  static engine::Bounds CalculateRelativeWidgetBounds(const engine::Transform& content) {
    return CalculateRelativeWidgetBounds(content, content);
  }
  // The same in world space.
  static engine::Bounds CalculateAbsoluteWidgetBounds(const engine::Transform& content);
};
