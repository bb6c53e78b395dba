#include "engine/ui/UIWrapContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"

namespace {

using engine::GameObject;

// Five items 100 apart in a clipping panel 300 wide: a child more than 250 from the visible
// centre moves 500 to the other end and is told its new place, so at start the line centres on
// the view (-200 to 200).
TEST(UIWrapContentTest, ItemsLeavingTheClipMoveToTheOtherEndAndAreToldTheirPlace) {
  const struct {
    const char* what;
    bool horizontal;
    int minIndex, maxIndex;
    std::vector<std::string> atStart;  // "name:wrap:real" after the first wrap
    float move;                        // the clip moves by this along the line
    std::vector<std::string> afterMove;
  } cases[] = {
      {"unbounded, left to right",
       true,
       0,
       0,
       {"i0:0:0", "i1:1:1", "i2:2:2", "i3:3:3", "i4:4:4", "i3:3:-2", "i4:4:-1"},
       300,
       {"i0:0:5", "i3:3:3", "i4:4:4"}},
      {"unbounded, top to bottom",
       false,
       0,
       0,
       {"i0:0:0", "i1:1:1", "i2:2:2", "i3:3:3", "i4:4:4", "i3:3:-2", "i4:4:-1"},
       -300,
       {"i0:0:5", "i3:3:3", "i4:4:4"}},
      // Within 0..4 nothing wraps past the ends.
      {"bounded", true, 0, 4, {"i0:0:0", "i1:1:1", "i2:2:2", "i3:3:3", "i4:4:4"}, 300, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    GameObject& panelObject = GameObject::Create("Panel");
    UIPanel& panel = panelObject.AddComponent<UIPanel>();
    panel.set_clipping(UIPanel::Clipping::SoftClip);
    panel.set_baseClipRegion(c.horizontal ? engine::Vector4(0, 0, 300, 100)
                                          : engine::Vector4(0, 0, 100, 300));
    GameObject& list = GameObject::Create("List", &panelObject.transform());
    for (int i = 0; i < 5; ++i) GameObject::Create("i" + std::to_string(i), &list.transform());
    GameObject::Create("hidden", &list.transform()).SetActive(false);
    UIWrapContent& wrap = list.AddComponent<UIWrapContent>();
    wrap.horizontal = c.horizontal;
    wrap.minIndex = c.minIndex;
    wrap.maxIndex = c.maxIndex;
    std::vector<std::string> told;
    wrap.onInitializeItem = [&](GameObject& item, int wrapIndex, int realIndex) {
      told.push_back(item.name() + ":" + std::to_string(wrapIndex) + ":" +
                     std::to_string(realIndex));
    };
    h.Frames(1);
    EXPECT_EQ(told, c.atStart);
    told.clear();
    panel.set_clipOffset(c.horizontal ? engine::Vector2(c.move, 0) : engine::Vector2(0, c.move));
    EXPECT_EQ(told, c.afterMove);
  }
}

}  // namespace
