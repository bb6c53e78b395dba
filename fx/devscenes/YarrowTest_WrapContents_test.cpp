#include "fx/devscenes/YarrowTest_WrapContents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"

namespace {

using engine::GameObject;

// Four items 100 apart in a panel 200 wide (one without the item component): each shows
// "wrap:real" as the list places it, at start and as it wraps; the scroll buttons change nothing.
TEST(YarrowTestWrapContentsTest, ItemsShowTheirWrapAndRealIndices) {
  engine::testing::Harness h;
  auto& scene = GameObject::Create("Scene").AddComponent<YarrowTest_WrapContents>();
  GameObject& panelObject = GameObject::Create("Panel");
  UIPanel& panel = panelObject.AddComponent<UIPanel>();
  panel.set_clipping(UIPanel::Clipping::SoftClip);
  panel.set_baseClipRegion(engine::Vector4(0, 0, 200, 100));
  GameObject& list = GameObject::Create("List", &panelObject.transform());
  std::vector<UILabel*> labels;
  for (int i = 0; i < 4; ++i) {
    GameObject& item = GameObject::Create("Item" + std::to_string(i), &list.transform());
    UILabel& label = GameObject::Create("Label", &item.transform()).AddComponent<UILabel>();
    if (i != 2) item.AddComponent<YarrowTest_WrapItem>().m_Label = &label;
    labels.push_back(&label);
  }
  scene.m_WrapContents = &list.AddComponent<UIWrapContent>();
  const auto texts = [&] {
    std::vector<std::string> out;
    for (UILabel* label : labels) out.push_back(label->text());
    return out;
  };
  h.Frames(1);
  // The line is 400 long: the last item, 300 from the centre, wraps to -100 at once.
  EXPECT_EQ(texts(), (std::vector<std::string>{"0:0", "1:1", "", "3:-1"}));
  panel.set_clipOffset(engine::Vector2(250, 0));
  EXPECT_EQ(texts(), (std::vector<std::string>{"0:4", "1:1", "", "3:3"}));
  engine::GUI::set_enabled(true);
  engine::GUI::RunPass();
  engine::GUI::Click("Scroll Left");
  engine::GUI::RunPass();
  engine::GUI::Click("Scroll Right");
  engine::GUI::RunPass();
  EXPECT_EQ(texts(), (std::vector<std::string>{"0:4", "1:1", "", "3:3"}));
  engine::GUI::Reset();
}

}  // namespace
