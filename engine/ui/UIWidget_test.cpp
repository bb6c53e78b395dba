/*
 * Checks a widget's rectangle, size, alpha and anchors against numbers worked out by hand. The
 * fixture creates bare widgets, and the tests read corners, sizes and positions back after each
 * change. Layout that a direct setter or SetAnchor produces is checked at once, while following a
 * moved anchor target is checked only after the harness has run a frame. Targets are therefore
 * moved first, then a frame is run, then the edges are read.
 */
#include "engine/ui/UIWidget.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIPanel.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class UIWidgetTest : public ::testing::Test {
 protected:
  UIWidget& Widget(const char* name, engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<UIWidget>();
  }
  // Googletest builds a new fixture for each test, so every test starts with its own harness.
  engine::testing::Harness h;
};

TEST_F(UIWidgetTest, PivotPlacesTheRectangleAroundThePosition) {
  struct Case {
    UIPivot pivot;
    Vector3 bottomLeft, topRight;
  };
  // Each expected pair follows from a 100 by 40 rectangle with the pivot at the origin. TopLeft
  // puts the left and top edges at 0, so the rectangle runs from (0, -40) to (100, 0).
  const Case cases[] = {
      {UIPivot::Center, {-50, -20}, {50, 20}},    {UIPivot::TopLeft, {0, -40}, {100, 0}},
      {UIPivot::BottomRight, {-100, 0}, {0, 40}}, {UIPivot::Top, {-50, -40}, {50, 0}},
      {UIPivot::Left, {0, -20}, {100, 20}},
  };
  for (const Case& c : cases) {
    UIWidget& w = Widget("W");
    w.SetDimensions(100, 40);
    // The raw setter leaves the position alone and shifts the rectangle, which is what the local
    // corners show.
    w.set_rawPivot(c.pivot);
    auto corners = w.localCorners();
    EXPECT_EQ(corners[0], c.bottomLeft) << static_cast<int>(c.pivot);
    EXPECT_EQ(corners[2], c.topRight) << static_cast<int>(c.pivot);
  }
}

TEST_F(UIWidgetTest, SettingThePivotKeepsTheRectangleInPlace) {
  UIWidget& w = Widget("W");
  w.SetDimensions(100, 40);
  w.transform().set_localPosition({10, 10, 0});
  auto before = w.worldCorners();
  w.set_pivot(UIPivot::TopRight);
  EXPECT_EQ(w.worldCorners()[0], before[0]);
  // The centre was at (10, 10), so the top right corner lies half a size further: 10 + 50 = 60 and
  // 10 + 20 = 30. The position has to move there for the corners to stay.
  EXPECT_EQ(w.transform().localPosition(), Vector3(60, 30, 0));
}

TEST_F(UIWidgetTest, ReversePivotMirrorsThroughTheCentre) {
  EXPECT_EQ(UIWidget::GetReversePivot(UIPivot::TopLeft), UIPivot::BottomRight);
  EXPECT_EQ(UIWidget::GetReversePivot(UIPivot::Bottom), UIPivot::Top);
  EXPECT_EQ(UIWidget::GetReversePivot(UIPivot::Center), UIPivot::Center);
  // 12 is outside the nine pivots, where 8 - 12 would give no valid pivot, so the fallback
  // applies.
  EXPECT_EQ(UIWidget::GetReversePivot(static_cast<UIPivot>(12)), UIPivot::TopLeft);
}

TEST_F(UIWidgetTest, SizeIsClampedAndReportedOnceAndTheColliderFollows) {
  UIWidget& w = Widget("W");
  auto& box = w.gameObject().AddComponent<engine::BoxCollider>();
  w.autoResizeBoxCollider = true;
  w.set_rawPivot(UIPivot::BottomLeft);
  int changes = 0;
  w.onChange = [&] { ++changes; };
  w.SetDimensions(80, 30);
  // The same size again must not call onChange, hence the single change expected below.
  w.SetDimensions(80, 30);
  EXPECT_EQ(changes, 1);
  // With the pivot at the bottom left, the rectangle's centre is half of 80 by 30 away from the
  // position.
  EXPECT_EQ(box.center(), Vector3(40, 15, 0));
  EXPECT_EQ(box.size(), Vector3(80, 30, 0));
  // A negative width ends at minWidth, which is 2 for a plain widget.
  w.set_width(-5);
  EXPECT_EQ(w.width(), 2);
}

TEST_F(UIWidgetTest, FinalAlphaMultipliesDownThroughWidgetsAndPanels) {
  auto& panelObject = GameObject::Create("Panel");
  UIPanel& panel = panelObject.AddComponent<UIPanel>();
  UIWidget& container = Widget("Container", &panelObject.transform());
  UIWidget& child = Widget("Child", &container.transform());
  panel.set_alpha(0.5f);
  container.set_alpha(0.5f);
  child.set_alpha(0.8f);
  // 0.5 for the panel, 0.5 for the container and 0.8 for the child multiply to 0.2.
  EXPECT_FLOAT_EQ(child.CalculateFinalAlpha(1), 0.2f);
  panel.set_alpha(0.0f);
  // The frame number is again 1, so a cache keyed on the frame alone would still answer 0.2 here.
  EXPECT_FLOAT_EQ(child.CalculateFinalAlpha(1), 0.0f)
      << "a change above reaches cached values in the same frame";
  EXPECT_FALSE(child.isVisible());
}

TEST_F(UIWidgetTest, AnchorsFollowTheTargetsSides) {
  auto& parent = GameObject::Create("Parent");
  UIWidget& target = Widget("Target", &parent.transform());
  target.SetDimensions(200, 100);
  UIWidget& w = Widget("Anchored", &parent.transform());
  // The target spans -100 to 100 and -50 to 50. The offsets bring the edges to -90, 90, -45 and
  // 45, giving 180 by 90 around the same centre.
  w.SetAnchor(&target.transform(), 10, 5, -10, -5);
  EXPECT_EQ(w.width(), 180);
  EXPECT_EQ(w.height(), 90);
  EXPECT_EQ(w.transform().localPosition(), Vector3(0, 0, 0));
  EXPECT_TRUE(w.isFullyAnchored());

  // Left edge only: the width stays and the widget moves with the target's right side.
  UIWidget& tag = Widget("Tag", &parent.transform());
  tag.SetDimensions(20, 20);
  tag.leftAnchor.Set(&target.transform(), 1.0f, 4);
  target.transform().set_localPosition({50, 0, 0});
  h.Frames(1);
  EXPECT_EQ(tag.width(), 20);
  // The left edge sits at the target's right side plus 4, which is 50 + 100 + 4 = 154. The centre
  // pivot adds half the width, 10.
  EXPECT_FLOAT_EQ(tag.transform().localPosition().x, 50 + 100 + 4 + 10);
  EXPECT_EQ(w.transform().localPosition(), Vector3(50, 0, 0)) << "re-anchored every frame";
}

TEST_F(UIWidgetTest, AnIdleWidgetFollowsAnchorsGivenLater) {
  // Widgets without anchors sit out the frames; each way of anchoring one later brings it back.
  struct Case {
    const char* how;
    void (*anchor)(UIWidget& w, engine::Transform& target);
  };
  const Case cases[] = {
      {"SetAnchor", [](UIWidget& w, engine::Transform& t) { w.SetAnchor(&t, 0, 0, 0, 0); }},
      {"AnchorPoint::Set",
       [](UIWidget& w, engine::Transform& t) { w.leftAnchor.Set(&t, 1.0f, 0); }},
      {"AnchorPoint assignment",
       [](UIWidget& w, engine::Transform& t) {
         // The anchor is filled in on its own and then assigned whole, so the assignment is the
         // only thing that touches the widget.
         UIRect::AnchorPoint edge(1.0f);
         edge.target = &t;
         w.leftAnchor = edge;
       }},
      {"enabling again",
       [](UIWidget& w, engine::Transform& t) {
         // The fields are written directly while the widget is disabled, so enabling it again is
         // the step that must pick the anchor up.
         w.set_enabled(false);
         w.leftAnchor.target = &t;
         w.leftAnchor.relative = 1.0f;
         w.set_enabled(true);
       }},
  };
  for (const Case& c : cases) {
    auto& parent = GameObject::Create("Parent");
    UIWidget& target = Widget("Target", &parent.transform());
    target.SetDimensions(200, 100);
    UIWidget& w = Widget("Idle", &parent.transform());
    w.SetDimensions(20, 20);
    // These frames pass without anchors, so the widget is already idle when the case anchors it.
    h.Frames(3);
    c.anchor(w, target.transform());
    target.transform().set_localPosition({50, 0, 0});
    h.Frames(1);
    // With a right-side target, the left edge sits at 50 + 100.
    const float left = w.transform().localPosition().x - w.width() * 0.5f;
    // SetAnchor with zero offsets makes the widget cover the 200 wide target, so its left edge is
    // 50 - 100 = -50 rather than 150.
    EXPECT_FLOAT_EQ(left, c.how == std::string_view("SetAnchor") ? -50.0f : 150.0f) << c.how;
    target.transform().set_localPosition({80, 0, 0});
    h.Frames(1);
    EXPECT_FLOAT_EQ(w.transform().localPosition().x - w.width() * 0.5f,
                    c.how == std::string_view("SetAnchor") ? -20.0f : 180.0f)
        << c.how << ": re-anchored every frame";
    w.ResetAnchors();
    // Were the anchors still followed, the left edge would go to -100 or 100 instead of staying at
    // -20 or 180.
    target.transform().set_localPosition({0, 0, 0});
    h.Frames(2);
    EXPECT_FLOAT_EQ(w.transform().localPosition().x - w.width() * 0.5f,
                    c.how == std::string_view("SetAnchor") ? -20.0f : 180.0f)
        << c.how << ": stays put once the anchors are gone";
    engine::Destroy(&parent);
    h.Frames(1);
  }
}

}  // namespace
