/*
 * Pins down edge handling for Rect and Bounds with small hand-computed boxes. The two differ on
 * touching: Rect leaves out its maximum edges, while Bounds counts them in both Contains and
 * Intersects.
 */
#include "engine/core/Rect.h"

#include <gtest/gtest.h>

#include "engine/core/Bounds.h"

namespace engine {
namespace {

TEST(RectTest, EdgesContainmentAndOverlap) {
  // Spans x 10 to 40 and y 20 to 60, so the cases below sit on or just beside an edge.
  Rect r(10, 20, 30, 40);
  EXPECT_TRUE(r.center() == Vector2(25, 40));
  struct Case {
    Vector2 point;
    bool inside;
  } cases[] = {{{10, 20}, true},
               {{39.9f, 59.9f}, true},
               {{40, 30}, false},
               {{25, 60}, false},
               {{9.9f, 30}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));  // touching edges do not overlap
  r.set_xMin(0);                                 // the opposite edge stays
  EXPECT_EQ(r, Rect(0, 20, 40, 40));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
  EXPECT_FLOAT_EQ(Rect(5, 5, -2, 3).xMin(), 3);  // a negative size flips the edges
}

TEST(BoundsTest, EncapsulateExpandAndIntersect) {
  Bounds b(Vector3::zero, Vector3(2, 2, 2));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_TRUE(b.min() == Vector3(-1, -1, -1));
  EXPECT_TRUE(b.max() == Vector3(3, 1, 1));
  EXPECT_TRUE(b.center == Vector3(1, 0, 0));
  // This box spans y 4.5 to 5.5, which makes b 6.5 high, from -1 to 5.5.
  b.Encapsulate(Bounds(Vector3(0, 5, 0), Vector3(1, 1, 1)));
  EXPECT_FLOAT_EQ(b.max().y, 5.5f);
  EXPECT_TRUE(b.Contains(Vector3(3, 5.5f, 1)));
  EXPECT_FALSE(b.Contains(Vector3(3.1f, 0, 0)));
  // Expand adds to the full size, half on each side: x goes from -1..3 to -2..4, and the next box,
  // starting at x 4, just touches it.
  b.Expand(2);
  EXPECT_TRUE(b.size() == Vector3(6, 8.5f, 4));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(5, 0, 0), Vector3(2, 2, 2))));
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(7, 0, 0), Vector3(1, 1, 1))));
}

}  // namespace
}  // namespace engine
