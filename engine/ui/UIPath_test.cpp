#include "engine/ui/UIPath.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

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

// What a player can see: active, not transparent by its own or an inherited alpha, not wholly
// outside a clipping panel. A path's search for shown objects passes the hidden match by for the
// next one, as a route's step does with a list's parked template row.
TEST(UIPathTest, ShownObjectsAreActiveOpaqueAndInsideTheirClip) {
  engine::testing::Harness h;
  UIPanel& list = GameObject::Create("List").AddComponent<UIPanel>();
  list.set_clipping(UIPanel::Clipping::SoftClip);
  list.set_baseClipRegion({0, 0, 200, 100});
  const auto row = [&](const char* name, engine::Vector3 at,
                       engine::Transform* parent = nullptr) -> UISprite& {
    UISprite& sprite = GameObject::Create(name, parent != nullptr ? parent : &list.transform())
                           .AddComponent<UISprite>();
    sprite.SetDimensions(40, 20);
    sprite.transform().set_localPosition(at);
    return sprite;
  };
  UISprite& parked = row("Row", {3000, 3000, 0});  // a recycling list's template, off the list
  UISprite& shown = row("Row", {0, 0, 0});
  UISprite& edge = row("Edge", {115, 0, 0});  // overhangs the clip's right edge
  UISprite& faded = row("Faded", {0, 20, 0});
  faded.set_alpha(0);
  UISprite& inFaded = row("Child", {0, 0, 0}, &faded.transform());
  GameObject& bare = GameObject::Create("Bare", &list.transform());  // no widget: its position
  bare.transform().set_localPosition({0, 80, 0});
  GameObject& off = row("Off", {0, 0, 0}).gameObject();
  off.SetActive(false);
  UIPanel& fadedPanel = GameObject::Create("FadedPanel").AddComponent<UIPanel>();
  fadedPanel.set_alpha(0);
  UISprite& inFadedPanel = row("InPanel", {0, 0, 0}, &fadedPanel.transform());
  h.Frames(1);

  struct Case {
    GameObject* object;
    std::string why;
  };
  const Case cases[] = {
      {&shown.gameObject(), ""},
      {&edge.gameObject(), ""},
      {&parked.gameObject(), "it lies outside the clip of List"},
      {&bare, "it lies outside the clip of List"},
      {&faded.gameObject(), "it is transparent"},
      {&inFaded.gameObject(), "it is transparent"},  // its own alpha carries its parent's 0
      {&inFadedPanel.gameObject(), "it is transparent"},
      {&fadedPanel.gameObject(), "it is transparent"},
      {&off, "it is inactive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UIPath::PathOf(c.object));
    EXPECT_EQ(UIPath::WhyHidden(*c.object), c.why);
  }
  EXPECT_EQ(UIPath::Find(h.scene(), "List/Row", UIPath::Objects::Active), &parked.gameObject());
  EXPECT_EQ(UIPath::Find(h.scene(), "List/Row", UIPath::Objects::Shown), &shown.gameObject());
  EXPECT_EQ(UIPath::Find(h.scene(), "**/Faded/Child", UIPath::Objects::Shown), nullptr);

  // Scrolled so that the parked row's place comes into the clip, it is shown.
  list.set_clipOffset({3000, 3000});
  EXPECT_EQ(UIPath::WhyHidden(parked.gameObject()), "");
  EXPECT_EQ(UIPath::WhyHidden(shown.gameObject()), "it lies outside the clip of List");
}

}  // namespace
