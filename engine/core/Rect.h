/*
 * Describes a rectangle by corner and size and answers edge, containment and overlap questions. A
 * negative size is allowed: the edge getters put the lower edge first, and min, max, Contains and
 * Overlaps go through them. The setters and operator== work on the raw fields.
 */
#pragma once
// engine::Rect: an axis-aligned rectangle given by its minimum corner and its size.
#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height)
      : x(x), y(y), width(width), height(height) {}
  constexpr Rect(Vector2 position, Vector2 size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    // Swapped arguments give a negative size that still reads back in order: xmin 4 and xmax 1
    // store x 4 and width -3, so xMin() is 1 and xMax() is 4.
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return width < 0.0f ? x + width : x; }
  constexpr float xMax() const { return width < 0.0f ? x : x + width; }
  constexpr float yMin() const { return height < 0.0f ? y + height : y; }
  constexpr float yMax() const { return height < 0.0f ? y : y + height; }
  // Moving one edge keeps the opposite edge in place.
  void set_xMin(float v) {
    float max = x + width;
    x = v;
    width = max - v;
  }
  void set_xMax(float v) { width = v - x; }
  void set_yMin(float v) {
    float max = y + height;
    y = v;
    height = max - v;
  }
  void set_yMax(float v) { height = v - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  void set_center(Vector2 c) {
    x = c.x - width * 0.5f;
    y = c.y - height * 0.5f;
  }

  // Inside or on the minimum edges, outside on the maximum edges.
  constexpr bool Contains(Vector2 p) const {
    // With half-open edges, a point on the border shared by two adjoining rectangles belongs to
    // just one of them.
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    // The same area stored flipped compares as different: x 5, width -2 is not equal to x 3, width
    // 2.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

}  // namespace engine
