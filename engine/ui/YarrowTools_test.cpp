/*
 * Exercises activation, template copying, layers, ancestry and destruction on small object trees.
 * Each test builds its tree with GameObject::Create, makes one or more YarrowTools calls and reads
 * the resulting state back from the objects. The tests depend on no order among themselves, since
 * the test framework builds a new fixture, and so a new harness, for each one.
 */
#include "engine/ui/YarrowTools.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class YarrowToolsTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
};

TEST_F(YarrowToolsTest, ActivatingWakesChildrenOnlyWhenAllWereHidden) {
  GameObject& a = GameObject::Create("A");
  GameObject& shown = GameObject::Create("Shown", &a.transform());
  GameObject& hidden = GameObject::Create("Hidden", &a.transform());
  // Hidden before the parent goes off, so the children are mixed: one on, one off.
  hidden.SetActive(false);
  a.SetActive(false);
  YarrowTools::SetActive(&a, true);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(hidden.activeSelf()) << "a template's hidden part stays hidden";

  // Now both children are off by their own flag, the case in which activation brings them back.
  shown.SetActive(false);
  a.SetActive(false);
  YarrowTools::SetActive(&a, true);
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_TRUE(hidden.activeSelf()) << "all children were hidden: all come back";
  YarrowTools::SetActive(&a, false);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_TRUE(shown.activeSelf());
}

TEST_F(YarrowToolsTest, AddChildCopiesATemplateUnderTheParent) {
  GameObject& parent = GameObject::Create("Parent");
  parent.set_layer(5);
  parent.AddComponent<UIPanel>();
  GameObject& prefab = GameObject::Create("Row");
  // Position and scale differ from the defaults so that their reset in the copy shows up below.
  prefab.transform().set_localPosition({30, 40, 0});
  prefab.transform().set_localScale({3, 3, 3});
  prefab.AddComponent<UIWidget>().SetDimensions(50, 20);
  GameObject* copy = YarrowTools::AddChild(&parent, &prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &prefab);
  EXPECT_EQ(copy->parent(), &parent);
  EXPECT_EQ(copy->transform().localPosition(), Vector3::zero);
  EXPECT_EQ(copy->transform().localScale(), Vector3::one);
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->GetComponent<UIWidget>()->width(), 50);
  EXPECT_EQ(copy->GetComponent<UIWidget>()->panel(), parent.GetComponent<UIPanel>());
  EXPECT_EQ(YarrowTools::AddChild(&parent, nullptr), nullptr);
}

TEST_F(YarrowToolsTest, LayersChildTestsAndDestroy) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B", &a.transform());
  GameObject& c = GameObject::Create("C", &b.transform());
  YarrowTools::SetLayer(&a, 7);
  EXPECT_EQ(c.layer(), 7);
  EXPECT_TRUE(YarrowTools::IsChild(&a.transform(), &c.transform()));
  EXPECT_TRUE(YarrowTools::IsChild(&a.transform(), &a.transform()));
  EXPECT_FALSE(YarrowTools::IsChild(&c.transform(), &a.transform()));
  // The reference reads as false once its object is destroyed, which tells being detached from
  // being destroyed.
  engine::Ref<GameObject> gone(&b);
  YarrowTools::Destroy(&b);
  EXPECT_EQ(a.childCount(), 0) << "taken off its parent at once while running";
  EXPECT_TRUE(gone) << "destroyed at the end of the frame";
  h.Frames(1);
  EXPECT_FALSE(gone);
}

}  // namespace
