#include "ui/UIAutoScroller.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

class UIAutoScrollerTest : public ::testing::Test {
 protected:
  // Text 300 high at y 0 in a panel whose view is 100 high, scrolled down over one second.
  UIAutoScroller& Make(UIAutoScroller::eScrollType type, bool soft, bool playOnStart) {
    UIPanel& panel = ui_.Panel("View", 1);
    panel.set_clipping(UIPanel::Clipping::SoftClip);
    panel.set_baseClipRegion({0, 0, 400, 100});
    panel.set_clipSoftness({0, 0});
    UIWidget& text = ui_.Widget<UIWidget>("Text", {0, 0}, 400, 300, 0, &panel.transform());
    UIAutoScroller& scroller = text.gameObject().AddComponent<UIAutoScroller>();
    scroller.m_ScrollPanel = &panel;
    scroller.m_ScrollTo = UIAutoScroller::eScrollTo::Bottom;
    scroller.m_ScrollType = type;
    scroller.m_ScrollTime = 1.0f;
    scroller.m_SoftLoop = soft;
    scroller.m_PlayOnStart = playOnStart;
    return scroller;
  }
  float Y(UIAutoScroller& s) { return s.transform().localPosition().y; }

  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
};

TEST_F(UIAutoScrollerTest, OnceScrollsItsMoveOverItsTimeThenStopsAndCallsBack) {
  UIAutoScroller& scroller = Make(UIAutoScroller::eScrollType::Once, false, false);
  h_.Frames(1);
  EXPECT_FALSE(scroller.enabled());  // off after its first frame
  int finished = 0;
  scroller.BeginScroll([&] { ++finished; });
  EXPECT_FLOAT_EQ(scroller.MoveVertical(), 300.0f);
  h_.Frames(30);
  EXPECT_NEAR(Y(scroller), -150.0f, 0.5f);
  h_.Frames(31);
  EXPECT_FLOAT_EQ(Y(scroller), -300.0f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(scroller.enabled());
  scroller.StopScroll(true);
  EXPECT_FLOAT_EQ(Y(scroller), 0.0f);
}

TEST_F(UIAutoScrollerTest, ALoopRestartsInTheFrameItEndsAndASoftLoopSlidesInFromBelowTheView) {
  UIAutoScroller& scroller = Make(UIAutoScroller::eScrollType::Loop, true, true);
  h_.Frames(1);
  ASSERT_TRUE(scroller.enabled());  // started by itself
  float lowest = 0.0f;
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        lowest = std::min(lowest, Y(scroller));
        return Y(scroller) > 0.0f;
      },
      80, "the loop restarted"));
  EXPECT_NEAR(lowest, -300.0f, 5.0f);  // the last frame of the first run
  // The restart begins one view height above the start, moving 100 less.
  EXPECT_FLOAT_EQ(Y(scroller), 100.0f);
  EXPECT_FLOAT_EQ(scroller.MoveVertical(), 200.0f);
}

TEST_F(UIAutoScrollerTest, WithoutADirectionOrTimeNothingStarts) {
  UIAutoScroller& scroller = Make(UIAutoScroller::eScrollType::Once, false, false);
  scroller.m_ScrollTime = 0.0f;
  h_.Frames(1);
  scroller.BeginScroll(nullptr);
  EXPECT_FALSE(scroller.enabled());
}

}  // namespace
