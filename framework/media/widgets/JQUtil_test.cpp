// JQUtil: rounding away from zero, the component search through inactive children, object paths
// and XML attributes.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>

#include "engine/testing/Harness.h"
#include "framework/media/widgets/JQAnimate.h"
#include "framework/media/widgets/JQUtil.h"

namespace {

using engine::GameObject;

// Covers both signs, whole numbers, which must stay as they are, and fractions close to zero such
// as 0.001, which still goes up to 1.
TEST(JQUtilTest, FarRoundsAwayFromZero) {
  struct Case {
    float in, out;
  } cases[] = {{1.2f, 2.0f}, {-1.2f, -2.0f}, {3.0f, 3.0f},  {-3.0f, -3.0f},
               {0.0f, 0.0f}, {0.001f, 1.0f}, {-0.5f, -1.0f}};
  for (const Case& c : cases) EXPECT_EQ(JQUtil::Far(c.in), c.out) << c.in;
}

// A small tree: Root holds A and C, and A holds B. Depth first this reads Root, A, B, C, while a
// search level by level would give C before B. Each object needs its parent's transform, so
// parents are declared before children.
class JQUtilTreeTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
  GameObject& root = GameObject::Create("Root");
  GameObject& a = GameObject::Create("A", &root.transform());
  GameObject& b = GameObject::Create("B", &a.transform());
  GameObject& c = GameObject::Create("C", &root.transform());
};

TEST_F(JQUtilTreeTest, TheSearchGoesDepthFirstAndLooksUnderInactiveChildren) {
  JQAnimate& onRoot = root.AddComponent<JQAnimate>();
  JQAnimate& onA = a.AddComponent<JQAnimate>();
  JQAnimate& onB = b.AddComponent<JQAnimate>();
  JQAnimate& onC = c.AddComponent<JQAnimate>();
  EXPECT_EQ(JQUtil::GetComponentRecursively<JQAnimate>(root, false),
            (std::vector<JQAnimate*>{&onRoot, &onA, &onB, &onC}));

  a.SetActive(false);  // A and, through it, B are inactive; the search still walks into A
  EXPECT_EQ(JQUtil::GetComponentRecursively<JQAnimate>(root, false),
            (std::vector<JQAnimate*>{&onRoot, &onC}));
  EXPECT_EQ(JQUtil::GetComponentRecursively<JQAnimate>(root, true),
            (std::vector<JQAnimate*>{&onRoot, &onA, &onB, &onC}));
  a.SetActive(true);
  // Now B itself is switched off under an active A, so a search that begins at A finds A alone.
  b.SetActive(false);
  EXPECT_EQ(JQUtil::GetComponentRecursively<JQAnimate>(a, false), (std::vector<JQAnimate*>{&onA}));
}

TEST_F(JQUtilTreeTest, PathsNameEveryAncestor) {
  EXPECT_EQ(JQUtil::GetObjectPath(b.transform()), "Root/A/B");
  EXPECT_EQ(JQUtil::GetObjectPath(root.transform()), "Root");
  // The root's name is dropped but the slash after it stays, so the path begins with one.
  EXPECT_EQ(JQUtil::GetPrefabPath(b.transform()), "/A/B");
  EXPECT_EQ(JQUtil::GetPrefabPath(root.transform()), "");
  // Compares addresses, so it must be the same object and not just one of the same name.
  EXPECT_EQ(&JQUtil::GetPrefabRoot(b.transform()), &root.transform());
  EXPECT_EQ(JQUtil::GetPrefabRootName(c.transform()), "Root");
}

TEST(JQUtilTest, AddAttributeAppendsTheValuesText) {
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("anim");
  JQUtil::AddAttribute(node, "count", 42);
  JQUtil::AddAttribute(node, "name", std::string("fade"));
  JQUtil::AddAttribute(node, "count", 7);  // appended, not replaced
  std::string names;
  // Attributes are visited in document order, so the joined text shows both the order of adding
  // and the two separate count entries.
  for (pugi::xml_attribute at : node.attributes())
    names += std::string(at.name()) + "=" + at.value() + ";";
  EXPECT_EQ(names, "count=42;name=fade;count=7;");
}

}  // namespace
