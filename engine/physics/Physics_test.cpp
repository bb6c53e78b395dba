/*
 * Checks ray casts against boxes through the physics scene: the geometry of a hit from a table of
 * cases, the filters that keep a collider out, and the ranking of several hits. Boxes are built as
 * components of real scene objects, so they join and leave the way they do in a running scene. The
 * collider list and the trigger switch are static state, so what one step leaves behind can change
 * the result of the next.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  BoxCollider& Box(const char* name, Vector3 position, Vector3 size = Vector3::one) {
    GameObject& object = GameObject::Create(name);
    object.transform().set_position(position);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    // The size can be set after the component is added because the scene holds only a pointer and
    // each cast reads the shape as it is then.
    box.set_size(size);
    return box;
  }
  testing::Harness h;
};

TEST_F(PhysicsTest, HitsGiveNearestPointNormalAndDistance) {
  struct Case {
    const char* what;
    Vector3 boxPosition, boxSize, boxEuler, boxScale;
    Ray ray;
    bool hits;
    Vector3 point, normal;
  };
  // Box edges lie at the centre plus or minus half of size times scale. The scaled box has half
  // size 1 * 4 / 2 = 2, so x 1.9 still hits and the front face is at 10 - 2 = 8. Turned 45 degrees
  // about z, the 2 by 2 face covers |x| + |y| up to about 1.41: the ray at 1.3 + 0.3 = 1.6 misses
  // it, though it passes through the world-space bounds. A ray starting inside hits at its origin,
  // with a normal against its direction. Size 0 can be hit, scale 0 cannot.
  const Case cases[] = {
      {"front face",
       {0, 0, 5},
       {2, 2, 2},
       {},
       {1, 1, 1},
       Ray({0, 0, 0}, {0, 0, 1}),
       true,
       {0, 0, 4},
       {0, 0, -1}},
      {"side face",
       {5, 0, 0},
       {2, 2, 2},
       {},
       {1, 1, 1},
       Ray({0, 0.5f, 0}, {1, 0, 0}),
       true,
       {4, 0.5f, 0},
       {-1, 0, 0}},
      {"from behind",
       {0, 0, -5},
       {2, 2, 2},
       {},
       {1, 1, 1},
       Ray({0, 0, 0}, {0, 0, -1}),
       true,
       {0, 0, -4},
       {0, 0, 1}},
      {"flat rectangle",
       {0, 0, 3},
       {4, 2, 0},
       {},
       {1, 1, 1},
       Ray({1.5f, -0.5f, 0}, {0, 0, 1}),
       true,
       {1.5f, -0.5f, 3},
       {0, 0, -1}},
      {"beside a flat rectangle",
       {0, 0, 3},
       {4, 2, 0},
       {},
       {1, 1, 1},
       Ray({2.5f, 0, 0}, {0, 0, 1}),
       false,
       {},
       {}},
      {"scaled box",
       {0, 0, 10},
       {1, 1, 1},
       {},
       {4, 4, 4},
       Ray({1.9f, 0, 0}, {0, 0, 1}),
       true,
       {1.9f, 0, 8},
       {0, 0, -1}},
      {"rotated box",
       {0, 0, 10},
       {2, 2, 2},
       {0, 90, 0},
       {1, 1, 1},
       Ray({0, 0, 0}, {0, 0, 1}),
       true,
       {0, 0, 9},
       {0, 0, -1}},
      {"rotated about z, missed corner",
       {0, 0, 10},
       {2, 2, 2},
       {0, 0, 45},
       {1, 1, 1},
       Ray({1.3f, 0.3f, 0}, {0, 0, 1}),
       false,
       {},
       {}},
      {"pointing away",
       {0, 0, 5},
       {2, 2, 2},
       {},
       {1, 1, 1},
       Ray({0, 0, 0}, {0, 0, -1}),
       false,
       {},
       {}},
      {"starting inside",
       {0, 0, 0},
       {2, 2, 2},
       {},
       {1, 1, 1},
       Ray({0, 0, 0}, {0, 0, 1}),
       true,
       {0, 0, 0},
       {0, 0, -1}},
      {"zero direction",
       {0, 0, 5},
       {2, 2, 2},
       {},
       {1, 1, 1},
       Ray({0, 0, 0}, {0, 0, 0}),
       false,
       {},
       {}},
      {"squashed to nothing",
       {0, 0, 5},
       {2, 2, 2},
       {},
       {1, 0, 1},
       Ray({0, 0, 0}, {0, 0, 1}),
       false,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider& box = Box(c.what, c.boxPosition, c.boxSize);
    box.transform().set_eulerAngles(c.boxEuler);
    box.transform().set_localScale(c.boxScale);
    RaycastHit hit;
    // A failed assertion ends the whole test, so later cases do not run; the trace names the case
    // that failed.
    ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
    if (c.hits) {
      EXPECT_EQ(hit.collider, &box);
      EXPECT_EQ(hit.point, c.point) << hit.point.x << "," << hit.point.y << "," << hit.point.z;
      EXPECT_EQ(hit.normal, c.normal) << hit.normal.x << "," << hit.normal.y << "," << hit.normal.z;
      EXPECT_NEAR(hit.distance, Vector3::Distance(c.ray.origin, c.point), 1e-4f);
    }
    // The box must be gone before the next case. The one from the front face case, if left in
    // place, would stop the rotated box's ray at z 4 instead of 9.
    Destroy(box.gameObject());
    h.Frames(1);
  }
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsOfMaskedLayersTakePart) {
  BoxCollider& box = Box("Box", {0, 0, 5});
  Ray ray({0, 0, 0}, {0, 0, 1});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(ray, hit));
  // The unit box at z 5 has its front face at 4.5, a full unit past the limit of 3.5.
  EXPECT_FALSE(Physics::Raycast(ray, hit, 3.5f)) << "beyond the maximum distance";

  box.set_enabled(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  box.set_enabled(true);
  // Disabling the component and deactivating its object are separate ways out of the scene, so
  // each is tried with the other one undone.
  box.gameObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  box.gameObject().SetActive(true);

  box.gameObject().set_layer(5);
  EXPECT_FALSE(Physics::Raycast(ray, hit, 100.0f, 1 << 4));
  EXPECT_TRUE(Physics::Raycast(ray, hit, 100.0f, 1 << 5));
  box.gameObject().set_layer(Physics::kIgnoreRaycastLayer);
  EXPECT_FALSE(Physics::Raycast(ray, hit)) << "left out by the default mask";
  EXPECT_TRUE(Physics::Raycast(ray, hit, 100.0f, Physics::kAllLayers));
  // Back on layer 0 the default mask includes the box again, so the trigger switch alone decides
  // the checks below.
  box.gameObject().set_layer(0);

  box.set_isTrigger(true);
  Physics::queriesHitTriggers = false;
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  // The switch is static and would stay off for later tests.
  Physics::queriesHitTriggers = true;
  EXPECT_TRUE(Physics::Raycast(ray, hit));

  Destroy(box.gameObject());
  h.Frames(1);
  EXPECT_TRUE(Physics::colliders().empty());
}

TEST_F(PhysicsTest, RaycastAllSortsByDistanceThenByJoinOrder) {
  // The farthest box joins first and the nearest last, so join order alone would give the wrong
  // result. Front faces are at z 8.5, 4.5, 4.5 and 1.5.
  BoxCollider& far = Box("Far", {0, 0, 9});
  BoxCollider& tieA = Box("TieA", {0, 0, 5});
  BoxCollider& tieB = Box("TieB", {0, 0, 5});
  BoxCollider& near = Box("Near", {0, 0, 2});
  std::vector<RaycastHit> hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, &near);
  EXPECT_EQ(hits[1].collider, &tieA);
  EXPECT_EQ(hits[2].collider, &tieB);
  EXPECT_EQ(hits[3].collider, &far);
  RaycastHit nearest;
  // Starting at z 3 puts the ray past the near box, which ends at 2.5. Both tied boxes are then
  // 1.5 away and the earlier joiner wins.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 3}, {0, 0, 1}), nearest));
  EXPECT_EQ(nearest.collider, &tieA);
}

}  // namespace
}  // namespace engine
