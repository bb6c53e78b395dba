/*
 * Works out pivots, rectangle constraint, spring motion and widget bounds without keeping state
 * between calls, apart from a scratch list per thread. The pivot functions convert between a
 * pivot's number and its place in a unit rectangle. The springs share one scheme of millisecond
 * steps, and both public bounds functions go through one corner walk that differs only in the
 * target space.
 */
#include "engine/ui/UIMath.h"

#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIWidget.h"

using engine::Bounds;
using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

Vector2 UIMath::GetPivotOffset(UIPivot pivot) {
  int p = static_cast<int>(pivot);
  // A number outside the nine pivots counts as the centre, which keeps the table lookups below in
  // range.
  if (p < 0 || p > 8) p = static_cast<int>(UIPivot::Center);
  static constexpr float kX[3] = {0.0f, 0.5f, 1.0f};
  static constexpr float kY[3] = {1.0f, 0.5f, 0.0f};
  // Columns run left to right and rows top to bottom, while y grows upwards, so kY falls. Right is
  // 5: column 2, row 1, giving (1, 0.5).
  return {kX[p % 3], kY[p / 3]};
}

UIPivot UIMath::GetPivot(Vector2 offset) {
  // Each axis is cut into thirds, and a value exactly on a cut belongs to the middle. (0.5, 1)
  // gives column 1, row 0, which is Top.
  int column = offset.x < 1.0f / 3.0f ? 0 : (offset.x > 2.0f / 3.0f ? 2 : 1);
  int row = offset.y > 2.0f / 3.0f ? 0 : (offset.y < 1.0f / 3.0f ? 2 : 1);
  return static_cast<UIPivot>(row * 3 + column);
}

Vector2 UIMath::ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea) {
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    float content = maxRect[axis] - minRect[axis];
    float area = maxArea[axis] - minArea[axis];
    float lo = minArea[axis], hi = maxArea[axis];
    // Example: content 10 to 160 in an area 0 to 100 has 50 extra, so the limits become -50 and
    // 150. The right edge is 10 over, and the offset of -10 brings the content to 0 to 150, still
    // covering the area.
    if (content > area) {  // the area may slide anywhere inside the content
      float extra = content - area;
      lo -= extra;
      hi += extra;
    }
    if (minRect[axis] < lo) offset[axis] += lo - minRect[axis];
    if (maxRect[axis] > hi) offset[axis] -= maxRect[axis] - hi;
  }
  return offset;
}

float UIMath::SpringLerp(float strength, float deltaTime) {
  if (deltaTime > 1.0f) deltaTime = 1.0f;
  // A delta under half a millisecond rounds to no steps and gives no motion. Strength 10 over 0.1
  // s runs 100 steps of 0.01 and covers about 0.63.
  int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
  float step = 0.001f * strength;
  float covered = 0.0f;
  for (int i = 0; i < ms; ++i) covered = Mathf::Lerp(covered, 1.0f, step);
  return covered;
}

float UIMath::SpringLerp(float from, float to, float strength, float deltaTime) {
  if (deltaTime > 1.0f) deltaTime = 1.0f;
  int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
  float step = 0.001f * strength;
  for (int i = 0; i < ms; ++i) from = Mathf::Lerp(from, to, step);
  return from;
}

Vector2 UIMath::SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime) {
  // The axes cover the same share of their way, so the steps run once for the fraction rather than
  // once for each axis.
  return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 UIMath::SpringLerp(const Vector3& from, const Vector3& to, float strength,
                           float deltaTime) {
  return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 UIMath::SpringDampen(Vector3& velocity, float strength, float deltaTime) {
  if (deltaTime > 1.0f) deltaTime = 1.0f;
  float dampening = 1.0f - strength * 0.001f;
  int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
  float total = 0.0f;
  float factor = 1.0f;
  for (int i = 0; i < ms; ++i) {
    // The distance is added before the velocity decays, so the first millisecond moves at full
    // speed. With strength 9 over 2 ms the total is 0.001 + 0.000991, and 1000 units per second
    // travel 1.991.
    total += factor * 0.001f;  // the velocity is in units per second
    factor *= dampening;
  }
  Vector3 offset = velocity * total;
  velocity = velocity * factor;
  return offset;
}

namespace {

// The bounds of the corners of the widgets below `content`, each corner in the space of `space`
// (world space without one). A widget on `space` itself needs no mapping: tables and grids measure
// each cell against its own transform, every time they lay out.
Bounds WidgetCornerBounds(const engine::Transform& content, bool considerInactive,
                          const engine::Transform* space) {
  // Kept between calls to save an allocation for each layout. A nested call on the same thread
  // would overwrite the list, so nothing inside the loop may measure bounds.
  thread_local std::vector<UIWidget*> widgets;
  widgets.clear();
  content.gameObject().GetComponentsInChildren<UIWidget>(widgets, considerInactive);
  bool any = false;
  Vector3 lo, hi;
  bool mapped = false;
  engine::Matrix4x4 toSpace;
  for (UIWidget* w : widgets) {
    // The search can return disabled widgets on active objects, so they are dropped here.
    if (!considerInactive && !w->enabled()) continue;
    const bool own = space != nullptr && &w->transform() == space;
    if (space != nullptr && !own && !mapped) {
      toSpace = space->worldToLocalMatrix();
      mapped = true;
    }
    for (const Vector3& corner : own ? w->localCorners() : w->worldCorners()) {
      Vector3 p = space != nullptr && !own ? toSpace.MultiplyPoint3x4(corner) : corner;
      // The first corner seeds both limits; starting from zero would pull the origin into the
      // bounds.
      if (!any) {
        lo = hi = p;
        any = true;
      } else {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
      }
    }
  }
  Bounds b;
  if (any) b.SetMinMax(lo, hi);
  return b;
}

}  // namespace

Bounds UIMath::CalculateRelativeWidgetBounds(const engine::Transform& relativeTo,
                                             const engine::Transform& content,
                                             bool considerInactive) {
  return WidgetCornerBounds(content, considerInactive, &relativeTo);
}

Bounds UIMath::CalculateAbsoluteWidgetBounds(const engine::Transform& content) {
  return WidgetCornerBounds(content, false, nullptr);
}
