#include "engine/ui/UIPath.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int k = 0; k < times; ++k) out += part;
  return out;
}

// Paths whose "**" could each match many levels: the search ends with the first depth-first
// match, or none, however many "**" the path holds (a plain backtracking search took exponential
// time in their number).
TEST(UIPathTest, ManyAnyLevelPartsFindTheFirstMatchOrNone) {
  engine::testing::Harness h;
  GameObject& root = GameObject::Create("Root");
  // Root/a/a/.../a (40 deep), the last one holding Target; Root/Side/Target beside the chain.
  GameObject* at = &root;
  for (int k = 0; k < 40; ++k) at = &GameObject::Create("a", &at->transform());
  GameObject& deep = GameObject::Create("Target", &at->transform());
  GameObject& side = GameObject::Create("Side", &root.transform());
  GameObject& near = GameObject::Create("Target", &side.transform());

  struct Case {
    std::string path;
    GameObject* found;
  };
  const Case cases[] = {
      {"Root/**/Target", &deep},  // depth first: the chain comes before Side
      {"Root/**/**/Side/**/Target", &near},
      {"Root/" + Repeat("**/", 100) + "Side/Target", &near},
      {"Root/" + Repeat("**/", 100) + "Missing", nullptr},
      {"Root/" + Repeat("**/a/", 30) + "Missing", nullptr},
      {"Root/" + Repeat("**/a/", 30) + "**/Target", &deep},
      {"Root/" + Repeat("**/a/", 41) + "Target", nullptr},  // one "a" more than the chain holds
      {"Root/" + Repeat("*/", 40) + "Target", &deep},
      {"Root/" + Repeat("**/", 100), &root},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 80));
    EXPECT_EQ(UIPath::FindFrom(root, c.path, UIPath::Objects::All), c.found);
    EXPECT_EQ(UIPath::Find(h.scene(), c.path, UIPath::Objects::All), c.found);
  }
}

}  // namespace
