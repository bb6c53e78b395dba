#include "engine/ui/UIPanel.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/ui/UIDrawCall.h"
#include "engine/ui/UIWidget.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Materials are opaque to the toolkit: distinct addresses stand for distinct materials.
char g_materialTokens[4];
engine::Material* Mat(int i) { return reinterpret_cast<engine::Material*>(&g_materialTokens[i]); }

class Quad : public UIWidget {
  ENGINE_COMPONENT(Quad, UIWidget)

 public:
  engine::Material* mat = Mat(0);
  bool content = true;
  engine::Material* material() const override { return mat; }
  bool hasContent() const override { return content; }
};

class UIPanelTest : public ::testing::Test {
 protected:
  UIPanel& Panel(const char* name, int depth, engine::Transform* parent = nullptr) {
    UIPanel& p = GameObject::Create(name, parent).AddComponent<UIPanel>();
    p.set_depth(depth);
    return p;
  }
  Quad& Add(UIPanel& panel, const char* name, int depth, int material = 0) {
    Quad& q = GameObject::Create(name, &panel.transform()).AddComponent<Quad>();
    q.set_depth(depth);
    q.mat = Mat(material);
    return q;
  }
  static std::vector<std::string> Batches(const UIPanel& p) {
    std::vector<std::string> out;
    for (const auto& dc : p.drawCalls()) {
      std::string s = std::to_string(dc->renderQueue) + ":";
      for (UIWidget* w : dc->widgets) s += w->name();
      out.push_back(s);
    }
    return out;
  }
  engine::testing::Harness h;
};

TEST_F(UIPanelTest, WidgetsBatchByDepthAndMaterial) {
  UIPanel& p = Panel("P", 0);
  Add(p, "c", 3, 0);
  Add(p, "a", 1, 0);
  Add(p, "b", 2, 0);
  Add(p, "d", 4, 1);
  Quad& e = Add(p, "e", 5, 0);
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:abc", "3001:d", "3002:e"}));
  EXPECT_EQ(e.drawCall(), p.drawCalls()[2].get());

  e.set_depth(0);  // joins the first batch at its front
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:eabc", "3001:d"}));
  EXPECT_EQ(p.drawCalls()[0]->depthStart, 0);
  EXPECT_EQ(p.drawCalls()[0]->depthEnd, 3);
}

TEST_F(UIPanelTest, InvisibleEmptyAndDisabledWidgetsDrawNothing) {
  UIPanel& p = Panel("P", 0);
  Quad& a = Add(p, "a", 1);
  Quad& b = Add(p, "b", 2, 1);
  Add(p, "c", 3);
  h.Frames(1);
  ASSERT_EQ(p.drawCalls().size(), 3u);

  b.set_alpha(0.0f);  // a and c now batch together
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:ac"}));
  EXPECT_EQ(b.drawCall(), nullptr);

  a.content = false;
  b.set_alpha(1.0f);
  b.gameObject().SetActive(false);
  h.Frames(1);
  EXPECT_EQ(Batches(p), (std::vector<std::string>{"3000:c"}));

  p.set_alpha(0.0f);  // hides the whole panel
  h.Frames(1);
  EXPECT_TRUE(p.drawCalls().empty());
}

TEST_F(UIPanelTest, RenderQueuesRunAcrossPanelsByDepth) {
  UIPanel& top = Panel("Top", 10);
  UIPanel& bottom = Panel("Bottom", 1);
  UIPanel& middle = Panel("Middle", 5);
  Add(bottom, "a", 0, 0);
  Add(bottom, "b", 1, 1);
  Add(middle, "c", 0);
  Add(top, "d", 0);
  middle.startingRenderQueueAddForAuto = 10;
  h.Frames(1);
  EXPECT_EQ(Batches(bottom), (std::vector<std::string>{"3000:a", "3001:b"}));
  EXPECT_EQ(middle.BeginRenderQueue(), 3002) << "effects go between the bottom panel and the middle one";
  EXPECT_EQ(middle.startingRenderQueue, 3012);
  EXPECT_EQ(Batches(middle), (std::vector<std::string>{"3012:c"}));
  EXPECT_EQ(Batches(top), (std::vector<std::string>{"3013:d"}));
  EXPECT_EQ(bottom.lastRenderQueue(), 3001);

  middle.renderQueue = UIPanel::RenderQueue::StartAt;
  middle.startingRenderQueue = 4000;
  top.renderQueue = UIPanel::RenderQueue::Automatic;
  h.Frames(1);
  EXPECT_EQ(middle.BeginRenderQueue(), 4000);
  EXPECT_EQ(Batches(top), (std::vector<std::string>{"4001:d"}));

  middle.renderQueue = UIPanel::RenderQueue::Explicit;
  middle.startingRenderQueue = 2500;
  Add(middle, "e", 1, 1);
  h.Frames(1);
  EXPECT_EQ(Batches(middle), (std::vector<std::string>{"2500:c", "2500:e"}));
  EXPECT_EQ(Batches(top), (std::vector<std::string>{"3002:d"}));

  // Panels of the same depth keep their creation order.
  bottom.set_depth(10);
  h.Frames(1);
  EXPECT_EQ(UIPanel::list().back(), &bottom);
}

TEST_F(UIPanelTest, BeginRenderQueueOfAnAutomaticPanelLeavesRoomForEffects) {
  UIPanel& p = Panel("P", 0);
  p.startingRenderQueue = 3000;
  p.startingRenderQueueAddForAuto = 10;
  EXPECT_EQ(p.BeginRenderQueue(), 2990);
  p.renderQueue = UIPanel::RenderQueue::StartAt;
  EXPECT_EQ(p.BeginRenderQueue(), 3000);
}

TEST_F(UIPanelTest, RenderCallbacksTravelWithTheirWidgetAndGetTheBatchMaterial) {
  UIPanel& p = Panel("P", 0);
  Quad& a = Add(p, "a", 1, 0);
  Add(p, "b", 2, 1);
  std::vector<engine::Material*> seen;
  a.set_onRender([&](engine::Material* m) { seen.push_back(m); });
  h.Frames(1);
  EXPECT_EQ(seen, (std::vector<engine::Material*>{Mat(0)}));
  a.mat = Mat(1);
  seen.clear();
  h.Frames(1);
  EXPECT_EQ(seen, (std::vector<engine::Material*>{Mat(1)}));
  EXPECT_EQ(p.drawCalls().size(), 1u);
  a.set_onRender(nullptr);
  seen.clear();
  h.Frames(1);
  EXPECT_TRUE(seen.empty());
}

TEST_F(UIPanelTest, RefreshRebuildsAtOnceAndChildPanelsTakeTheirWidgets) {
  UIPanel& p = Panel("P", 0);
  Quad& a = Add(p, "a", 1);
  p.Refresh();
  ASSERT_EQ(a.drawCall(), p.drawCalls()[0].get());

  UIPanel& inner = a.gameObject().AddComponent<UIPanel>();
  EXPECT_EQ(a.panel(), &inner);
  inner.set_enabled(false);
  EXPECT_EQ(a.panel(), &p) << "back to the panel above";
  inner.set_enabled(true);
  UIPanel& other = Panel("Other", 0);
  a.transform().SetParent(&other.transform());
  h.Frames(1);
  EXPECT_EQ(a.panel(), &inner) << "its own object's panel still comes first";
  Destroy(inner);
  h.Frames(2);
  EXPECT_EQ(a.panel(), &other);
  EXPECT_TRUE(p.drawCalls().empty());
}

TEST_F(UIPanelTest, ClipRegionDecidesVisibilityAndConstraintOffsets) {
  UIPanel& outer = Panel("Outer", 0);
  outer.set_clipping(UIPanel::Clipping::SoftClip);
  outer.set_baseClipRegion({0, 0, 200, 100});
  outer.set_clipSoftness({5, 5});
  UIPanel& inner = Panel("Inner", 1, &outer.transform());
  inner.transform().set_localPosition({100, 0, 0});
  inner.set_clipping(UIPanel::Clipping::SoftClip);
  inner.set_baseClipRegion({0, 0, 100, 100});

  struct Case {
    Vector3 world;
    bool outerSees, innerSees;
  };
  const Case cases[] = {{{0, 0, 0}, true, false},  {{95, 40, 0}, true, true},  {{120, 0, 0}, false, false},
                        {{100, 49, 0}, true, true}, {{100, 51, 0}, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(outer.IsVisible(c.world), c.outerSees) << c.world.x << "," << c.world.y;
    EXPECT_EQ(inner.IsVisible(c.world), c.innerSees) << c.world.x << "," << c.world.y;
  }

  outer.set_clipOffset({50, 0});
  EXPECT_EQ(outer.finalClipRegion(), Vector4(50, 0, 200, 100));
  EXPECT_EQ(outer.GetViewSize(), Vector2(190, 90));
  // A box right of the area comes back by its overhang (softness included); one larger than the
  // area moves only to close the gap.
  EXPECT_EQ(outer.CalculateConstrainOffset({100, -10}, {160, 10}), Vector3(-15, 0, 0));
  EXPECT_EQ(outer.CalculateConstrainOffset({-45, -10}, {300, 10}), Vector3(0, 0, 0));
  EXPECT_EQ(outer.CalculateConstrainOffset({0, -10}, {300, 10}), Vector3(-45, 0, 0));
}

}  // namespace
