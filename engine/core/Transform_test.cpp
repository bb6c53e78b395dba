/*
 * Checks transforms through real scene objects: world values along a parent chain, reparenting,
 * moves and turns in both spaces, sibling order, path lookup and active state. The last test
 * drives the stale-value listener through a table of steps. Expected positions are worked out by
 * hand and compared with a tolerance, since they pass through float rotations.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Compares axis by axis, so a failure names the axis that is off. The default tolerance is looser
// than the 1e-5 of Vector3's operator==.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Member order matters: the scene is constructed before the objects, and parent_ before child_,
// whose initialiser takes its address.
class TransformTest : public ::testing::Test {
 protected:
  Scene scene_;
  Transform& parent_ = GameObject::Create("Parent").transform();
  Transform& child_ = GameObject::Create("Child", &parent_).transform();
};

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
  parent_.set_localPosition({10, 0, 0});
  parent_.set_localRotation(Quaternion::Euler(0, 90, 0));
  parent_.set_localScale({2, 2, 2});
  child_.set_localPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0, 0), then
  // shifted by 10.
  ExpectNear(child_.position(), {12, 0, 0});
  ExpectNear(child_.lossyScale(), {2, 2, 2});
  ExpectNear(child_.eulerAngles(), {0, 90, 0});
  ExpectNear(child_.forward(), Vector3::right);
  ExpectNear(parent_.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  ExpectNear(child_.InverseTransformPoint({12, 0, 0}), {0, 0, 0});

  parent_.set_localPosition({0, 5, 0});  // a later change upstream reaches the cached child
  ExpectNear(child_.position(), {2, 5, 0});
  child_.set_position({0, 0, 0});
  // The offset from the parent is (0, -5, 0); the turn about y leaves it alone and the scale of 2
  // halves it.
  ExpectNear(child_.localPosition(), {0, -2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldValuesOrLocalValues) {
  parent_.set_localPosition({10, 0, 0});
  parent_.set_localRotation(Quaternion::Euler(0, 0, 90));
  parent_.set_localScale({2, 1, 1});
  Transform& other = GameObject::Create("Other").transform();
  other.set_localPosition({1, 2, 3});
  other.set_localEulerAngles({0, 45, 0});

  other.SetParent(&parent_, true);
  ExpectNear(other.position(), {1, 2, 3});
  // Compares a rotated vector instead of quaternion components, because q and -q stand for the
  // same rotation.
  ExpectNear(other.rotation() * Vector3::forward, Quaternion::Euler(0, 45, 0) * Vector3::forward);
  EXPECT_EQ(other.parent(), &parent_);
  EXPECT_EQ(parent_.childCount(), 2);

  // This is (1, 9, 3): the offset (-9, 2, 3) from the parent turns back to (2, 9, 3), and x is
  // halved by the scale.
  Vector3 local = other.localPosition();
  other.SetParent(nullptr, false);
  ExpectNear(other.localPosition(), local);
  // A root has no parent to apply, so the kept local position is now the world position too.
  ExpectNear(other.position(), local);
  EXPECT_EQ(other.parent(), nullptr);
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
  parent_.set_localRotation(Quaternion::Euler(0, 90, 0));
  child_.Translate({0, 0, 1}, Space::Self);  // forward of the child is world right
  ExpectNear(child_.position(), {1, 0, 0});
  child_.Translate({0, 0, 1}, Space::World);
  ExpectNear(child_.position(), {1, 0, 1});

  Transform& t = GameObject::Create("T").transform();
  t.set_localEulerAngles({0, 90, 0});
  t.Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis (world -z)
  ExpectNear(t.forward(), Vector3::down);
  // Starts again from the same yaw, so the world-space turn is not stacked on the pitch above.
  t.set_localEulerAngles({0, 90, 0});
  t.Rotate({90, 0, 0}, Space::World);  // about world x: forward (world right) stays put
  ExpectNear(t.forward(), Vector3::right);
  t.Rotate(Vector3::up, -90, Space::World);
  ExpectNear(t.forward(), Vector3::forward);
}

TEST_F(TransformTest, ChildOrderFindAndCycles) {
  Transform& b = GameObject::Create("B", &parent_).transform();
  Transform& c = GameObject::Create("C", &parent_).transform();
  GameObject::Create("Deep", &b);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  // The order goes from Child, B, C to C, Child, B.
  c.SetAsFirstSibling();
  EXPECT_EQ(parent_.GetChild(0), &c);
  EXPECT_EQ(parent_.GetChild(2), &b);
  EXPECT_EQ(parent_.GetChild(3), nullptr);
  b.SetSiblingIndex(99);
  EXPECT_EQ(b.GetSiblingIndex(), 2);
  EXPECT_EQ(parent_.Find("B/Deep")->gameObject().name(), "Deep");
  EXPECT_EQ(parent_.Find("B/None"), nullptr);
  EXPECT_TRUE(b.Find("Deep")->IsChildOf(parent_));
  EXPECT_EQ(&b.Find("Deep")->root(), &parent_);

  ::testing::internal::CaptureStderr();
  // The refusal logs an error; the captured text is discarded, and the test checks only that the
  // hierarchy is unchanged.
  parent_.SetParent(&b);  // under its own descendant: refused
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(parent_.parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  Transform& hidden = GameObject::Create("Hidden").transform();
  hidden.gameObject().SetActive(false);
  child_.SetParent(&hidden);
  EXPECT_FALSE(child_.gameObject().activeInHierarchy());
  // The object's own flag survives the move, which is why it becomes active again once it leaves
  // the hidden parent.
  EXPECT_TRUE(child_.gameObject().activeSelf());
  child_.SetParent(nullptr);
  EXPECT_TRUE(child_.gameObject().activeInHierarchy());
}

// A cache of world values relies on hearing of every change after its last read, once.
TEST_F(TransformTest, TaggedTransformsReportEachTurnToStaleOnce) {
  // Static because the listener is a plain function pointer: the lambda cannot capture, but it can
  // use a static local.
  static std::vector<uint32_t> told;
  told.clear();
  Transform::SetWorldListener([](uint32_t tag) { told.push_back(tag); });
  Transform& grandchild = GameObject::Create("Grandchild", &child_).transform();
  Transform& other = GameObject::Create("Other").transform();
  parent_.set_worldTag(1);
  grandchild.set_worldTag(3);
  (void)grandchild.localToWorldMatrix();  // everything read: all clean
  (void)other.localToWorldMatrix();
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<uint32_t> told;
  };
  // The steps run in order and each builds on the state the one before left behind. The last field
  // lists the expected tags in call order, parent before descendant.
  const Step steps[] = {
      {"the untagged child moves: its tagged descendant hears",
       [&] {
         child_.set_localPosition({1, 0, 0});
       },
       {3}},
      {"again, unread: nothing new",
       [&] {
         child_.set_localPosition({2, 0, 0});
       },
       {}},
      {"read, then the parent turns",
       [&] {
         (void)grandchild.position();
         parent_.set_localRotation(Quaternion::Euler(0, 90, 0));
       },
       {1, 3}},
      {"read, then reparented with its world values kept",
       [&] {
         (void)grandchild.position();
         grandchild.SetParent(&other);
       },
       {3}},
      {"read, then the old parent moves: not its child any more",
       [&] {
         (void)grandchild.position();
         (void)parent_.position();
         parent_.set_localScale({2, 2, 2});
       },
       {1}},
      {"the new parent moves",
       [&] {
         // No read is needed first: the previous step's read of grandchild also cleaned other.
         // other has no tag, so only 3 is told.
         other.set_position({0, 0, 5});
       },
       {3}},
  };
  for (const Step& step : steps) {
    told.clear();
    step.change();
    EXPECT_EQ(told, step.told) << step.what;
  }
  // The listener is shared by all transforms and would otherwise stay set after this test.
  Transform::SetWorldListener(nullptr);
}

}  // namespace
}  // namespace engine
