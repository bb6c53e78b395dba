/*
 * Drives a scroll view through simulated touches and direct calls, then checks where the content
 * ends up and which callbacks ran. The fixture builds a vertical list whose 500 units of content
 * overflow a 200-unit view, so the content's y runs from 0 at the top to 300 at the end. Most
 * checks read that y and its sum with the clip offset, which stays 0 as long as the two move in
 * opposition. Animated results are awaited with a limit, while instant ones are checked straight
 * after the call. The last test replaces the panel under the view, and so avoids the fixture's
 * panel pointer when reading the content.
 */
#include "engine/ui/UIScrollView.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/WQYarrow_ClippingChecker.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// A vertical list: a 200 x 200 view at the centre of the screen over five rows of 200 x 100,
// laid from the view's top down (content from y 100 to -400).
class UIScrollViewTest : public ::testing::Test {
 protected:
  UIScrollViewTest() {
    list = &ui.Panel("List", 1);
    list->set_clipping(UIPanel::Clipping::SoftClip);
    list->set_clipSoftness({0, 0});
    list->set_baseClipRegion({0, 0, 200, 200});
    view = &list->gameObject().AddComponent<UIScrollView>();
    view->movement = UIScrollView::Movement::Vertical;
    for (int i = 0; i < 5; ++i) {
      // Row centres lie at 50, -50, -150, -250 and -350, so row i is centred in the view when the
      // content's y is 100 * i - 50.
      UIWidget& row = ui.Box("Row" + std::to_string(i), {0, 50.0f - 100.0f * static_cast<float>(i)},
                             200, 100, 1, &list->transform());
      row.gameObject().AddComponent<UIDragScrollView>();
      rows.push_back(&row);
    }
    // Lets the new components go through a frame before a test touches them.
    h.Frames(1);
  }
  float ContentY() const { return list->transform().localPosition().y; }
  void ExpectViewStaysPut() const {
    // The base clip region is centred on 0, so this sum is the view's centre in the parent's
    // space.
    EXPECT_FLOAT_EQ(ContentY() + list->clipOffset().y, 0.0f)
        << "the visible area does not move on the screen";
  }
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIPanel* list;
  UIScrollView* view;
  std::vector<UIWidget*> rows;
};

TEST_F(UIScrollViewTest, DraggingARowScrollsTheListAlongItsAxis) {
  int started = 0, finished = 0;
  view->onDragStarted = [&] { ++started; };
  view->onDragFinished = [&] { ++finished; };
  view->dragEffect = UIScrollView::DragEffect::MomentumAndSpring;
  view->set_currentMomentum(Vector3::zero);
  // Vertical movement zeroes the 40 units of x in Drag, which is why x is expected to stay at 0.
  h.Drag({720, 480}, {720 + 40, 480 + 100}, 5);  // sideways part ignored
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(list->transform().localPosition().x, 0.0f, 1e-4f);
  EXPECT_GT(ContentY(), 90.0f) << "moved up with the finger";
  ExpectViewStaysPut();
  EXPECT_TRUE(view->shouldMoveVertically());
  // Rows and view are both 200 wide, so nothing overflows sideways.
  EXPECT_FALSE(view->shouldMoveHorizontally());
}

TEST_F(UIScrollViewTest, ContentPulledPastItsEndSpringsBackAndReportsWhenItStops) {
  int stopped = 0;
  view->onStoppedMoving = [&] { ++stopped; };
  // The content starts at its top end, so a downward pull leaves the bounds at once: the first
  // step moves in full and later ones are slowed. Hence a y between -100 and -10 rather than the
  // full -100.
  h.Drag({720, 480}, {720, 480 - 100}, 5);  // pull the top edge down into the view
  EXPECT_LT(ContentY(), -10.0f) << "past the edge, at half the drag";
  EXPECT_GT(ContentY(), -100.0f);
  ASSERT_TRUE(h.RunUntil([&] { return stopped > 0; }, 240, "stopped moving"));
  EXPECT_NEAR(ContentY(), 0.0f, 0.1f);
  ExpectViewStaysPut();
  // Further frames at rest must not report the stop a second time.
  h.Frames(10);
  EXPECT_EQ(stopped, 1);
}

TEST_F(UIScrollViewTest, AFlickCoastsOnAndStopsAtTheFarEnd) {
  h.Drag({720, 480}, {720, 480 + 150}, 3);  // fast: 50 units a frame
  // Read right after release, so any later rise comes from the coast and not from the finger.
  float atRelease = ContentY();
  h.Frames(5);
  EXPECT_GT(ContentY(), atRelease) << "momentum carries the content on";
  // Comparing with exactly 0 works because LateUpdate assigns zero below the stop speed instead of
  // letting the value shrink for ever.
  ASSERT_TRUE(h.RunUntil([&] { return view->currentMomentum().sqrMagnitude() == 0.0f; }, 600,
                         "momentum gone"));
  // Momentum also becomes zero when an edge is hit and a spring takes over, so the spring gets
  // time to finish.
  h.Seconds(2);
  // 300 is the 500 units of content less the 200 of the view.
  EXPECT_LE(ContentY(), 300.0f + 0.1f) << "never left beyond the end once settled";
  ExpectViewStaysPut();
}

TEST_F(UIScrollViewTest, RestrictWithinBoundsMovesOnlyContentThatIsOut) {
  // The content's top edge lines up with the view's, so there is nothing to correct.
  EXPECT_FALSE(view->RestrictWithinBounds(true));
  // Opens a gap of 50 above the first row, the state that both the instant and the spring call
  // below must repair.
  view->MoveRelative({0, -50, 0});
  int done = 0;
  EXPECT_TRUE(view->RestrictWithinBounds(true, true, true, [&] { ++done; }));
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);
  // The instant path runs its callback before returning, so no frame is needed.
  EXPECT_EQ(done, 1);
  view->MoveRelative({0, -50, 0});
  EXPECT_TRUE(view->RestrictWithinBounds(false, true, true, [&] { ++done; }));
  EXPECT_FLOAT_EQ(ContentY(), -50.0f) << "springs, so nothing yet";
  ASSERT_TRUE(h.RunUntil([&] { return done == 2; }, 240, "spring finished"));
  EXPECT_FLOAT_EQ(ContentY(), 0.0f);
  view->MoveRelative({0, -50, 0});
  // The y error is masked out before the tolerance test, leaving nothing to move.
  EXPECT_FALSE(view->RestrictWithinBounds(true, true, false))
      << "only the horizontal axis asked for";
}

TEST_F(UIScrollViewTest, ResetAndEndPositionsFollowTheContentPivot) {
  view->contentPivot = UIPivot::Top;
  // An arbitrary place between the two ends, so the reset has a real distance to cover.
  view->MoveRelative({0, 137, 0});
  view->ResetPosition();
  EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
  // The opposite of Top is the bottom, a drag amount of 1.
  view->EndPosition();
  EXPECT_NEAR(ContentY(), 300.0f, 1e-3f) << "the last row at the bottom of the view";
  ExpectViewStaysPut();
  // Halfway along the 300 hidden units. The x amount has no effect in a vertical view.
  view->SetDragAmount(0, 0.5f, true);
  EXPECT_NEAR(ContentY(), 150.0f, 1e-3f);
}

TEST_F(UIScrollViewTest, AlphaZeroHidesTheScrollBarsAndForcedBarsStayShown) {
  UIWidget& thumb = ui.Widget<UIWidget>("Thumb", {120, 0}, 10, 200, 1);
  UIProgressBar& bar = thumb.gameObject().AddComponent<UIProgressBar>();
  bar.foregroundWidget = &thumb;
  view->verticalScrollBar = &bar;
  // A partial alpha reaches the panel but not the bar, which stays at 1.
  view->set_alpha(0.5f);
  EXPECT_FLOAT_EQ(list->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);
  view->set_alpha(0.0f);
  EXPECT_FLOAT_EQ(bar.alpha(), 0.0f);
  // Forcing shows the bar within the call itself, before a frame has run.
  view->set_scrollBarForcedShow(true);
  EXPECT_FLOAT_EQ(bar.alpha(), 1.0f);
  // Nothing is being dragged, so this mode would fade the bar if it were not forced.
  view->showScrollBars = UIScrollView::ShowCondition::WhenDragging;
  h.Frames(30);
  EXPECT_FLOAT_EQ(bar.alpha(), 1.0f) << "not faded while forced";
  view->set_scrollBarForcedShow(false);
  h.Frames(30);
  EXPECT_FLOAT_EQ(bar.alpha(), 0.0f) << "faded when not dragging";
  view->SetDragAmount(0, 1, true);
  // At the far end 300 of the 300 hidden units lie above the view, which gives 1.
  EXPECT_FLOAT_EQ(bar.value(), 1.0f);
}

TEST_F(UIScrollViewTest, ReleaseRecentresOnTheNearestChild) {
  GameObject& content = ui.Object("Content", &list->transform());
  // The rows move under a holder inside the list, whose children are then the candidates for
  // centring.
  for (int i = 0; i < 5; ++i) rows[i]->transform().SetParent(&content.transform(), true);
  UICenterOnChild& centre = content.AddComponent<UICenterOnChild>();
  view->centerOnChild = &centre;
  int finished = 0;
  centre.onFinished = [&] { ++finished; };
  // Row 2 is centred at y 150. After 130 units its middle is 20 below the view's centre while row
  // 1 is 80 above, so row 2 is the nearest.
  h.Drag({720, 480}, {720, 480 + 130}, 5);
  ASSERT_TRUE(h.RunUntil([&] { return finished == 1; }, 300, "centred"));
  EXPECT_EQ(centre.centeredObject(), &rows[2]->gameObject()) << "row 2 was nearest the middle";
  EXPECT_NEAR(ContentY(), 150.0f, 0.1f);
}

TEST_F(UIScrollViewTest, SpringPanelSnapsThenRunsItsCallbacks) {
  std::vector<std::string> order;
  // Started directly rather than by a restriction; 80 lies within the 0 to 300 range, so no edge
  // is involved.
  SpringPanel& s = SpringPanel::Begin(list->gameObject(), {0, 80, 0}, 8);
  s.onFinished = [&] { order.push_back("finished"); };
  EventDelegate::Add(
      s.onFinishedMulti, [&] { order.push_back("multi"); }, true);
  ASSERT_TRUE(h.RunUntil([&] { return !s.enabled(); }, 300, "spring done"));
  // An exact comparison: the spring has to land on its target, not merely come close.
  EXPECT_EQ(ContentY(), 80.0f);
  ExpectViewStaysPut();
  EXPECT_EQ(order, (std::vector<std::string>{"finished", "multi"}));
  // The handler was added with true as its last argument and is gone after a single run.
  EXPECT_TRUE(s.onFinishedMulti.empty());
}

TEST_F(UIScrollViewTest, AClippingCheckerReportsEachCrossingOnce) {
  // Drags land on a catcher above the list that hands them to the view; the checker watches it.
  UIPanel& top = ui.Panel("Top", 5);
  UIWidget& catcher = ui.Box("Catcher", {0, 0}, 200, 200, 0, &top.transform());
  catcher.gameObject().AddComponent<UIDragScrollView>().scrollView = view;
  GameObject& row = rows[1]->gameObject();
  // Inactive while the checker is added and filled in, so its object becomes active only with the
  // fields complete.
  row.SetActive(false);
  WQYarrow_ClippingChecker& checker = row.AddComponent<WQYarrow_ClippingChecker>();
  checker.m_DraggableObject = &catcher.gameObject();
  checker.m_ScrollView = view;
  checker.m_ScrollVertical = true;
  row.SetActive(true);
  std::vector<WQYarrow_ClippingChecker::CLIPPING_STATE> seen;
  checker.OnChangeClippingStateHandler = [&](auto state) { seen.push_back(state); };
  // The handler is already installed, so an empty list afterwards shows that Init reported
  // nothing.
  checker.Init();
  EXPECT_TRUE(checker.InArea()) << "first state taken silently";
  EXPECT_TRUE(seen.empty());
  // With neither spring nor restriction, repeated drags can carry the content freely both ways.
  view->dragEffect = UIScrollView::DragEffect::None;
  view->restrictWithinPanel = false;
  // Row 1 spans y 0 to -100, so its lower edge passes the view's top at 100 after 200 units; three
  // drags of 120 ask for 360.
  for (int i = 0; i < 3; ++i)
    h.Drag({720, 480 - 60}, {720, 480 + 60}, 4);  // row 1 leaves through the top
  for (int i = 0; i < 3; ++i) h.Drag({720, 480 + 60}, {720, 480 - 60}, 4);  // and comes back
  using S = WQYarrow_ClippingChecker::CLIPPING_STATE;
  // Six drags but two entries: moves that do not cross the edge add nothing.
  EXPECT_EQ(seen, (std::vector<S>{S::OutClippingArea, S::InClippingArea}));
}

// Notes what the scroll view on its object takes for its panel when its own destruction runs.
class PanelProbe : public engine::Behaviour {
  ENGINE_COMPONENT(PanelProbe, engine::Behaviour)

 public:
  UIScrollView* view = nullptr;
  UIPanel** seen = nullptr;

 protected:
  // Calls panel() in the middle of the object's destruction, when a cached pointer would be most
  // likely to be stale.
  void OnDestroy() override { *seen = view->panel(); }
};

TEST_F(UIScrollViewTest, ItMovesThePanelOnItsObjectNowThroughRemovalsAndReplacements) {
  GameObject& object = list->gameObject();
  // The fixture's panel is destroyed on the way, so the content is read through its object.
  const auto contentY = [&] { return object.transform().localPosition().y; };
  UIPanel* second = nullptr;
  UIPanel* third = nullptr;
  struct Step {
    const char* what;
    std::function<UIPanel*()> change;  // gives the panel the view must move from then on
  };
  // The steps build on one another: each starts from the panels the previous one left, so their
  // order matters.
  const Step steps[] = {
      {"as made", [&] { return list; }},
      {"a second panel added",
       [&] {
         second = &object.AddComponent<UIPanel>();
         return list;
       }},
      {"the first disabled",
       [&] {
         list->set_enabled(false);
         // Disabling does not change the answer, since the component look-up still finds the first
         // panel even with a second one present.
         return list;
       }},
      {"the first enabled again",
       [&] {
         list->set_enabled(true);
         return list;
       }},
      {"the first destroyed",
       [&] {
         engine::Destroy(list);
         h.Frames(1);
         return second;
       }},
      {"the second replaced in one frame",
       [&] {
         engine::Destroy(second);
         // Added before the frame that completes the destruction, so the view never sees a frame
         // without some panel component on the object.
         third = &object.AddComponent<UIPanel>();
         h.Frames(1);
         return third;
       }},
      {"the third destroyed",
       [&] {
         engine::Destroy(third);
         h.Frames(1);
         return static_cast<UIPanel*>(nullptr);
       }},
      {"a panel added again", [&] { return &object.AddComponent<UIPanel>(); }},
      {"its object switched off",
       [&] {
         object.SetActive(false);
         return object.GetComponent<UIPanel>();
       }},
      {"its object switched on again",
       [&] {
         object.SetActive(true);
         return object.GetComponent<UIPanel>();
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    UIPanel* expected = step.change();
    // Checks the table's own expectation against the object first, so a failure on the next line
    // points at the view's cache.
    ASSERT_EQ(object.GetComponent<UIPanel>(), expected);
    ASSERT_EQ(view->panel(), expected);
    const Vector2 before = expected != nullptr ? expected->clipOffset() : Vector2::zero;
    const float y = contentY();
    // Also runs in the step without a panel, where the object must still move although there is no
    // clip offset to shift.
    view->MoveRelative({0, 10, 0});
    EXPECT_FLOAT_EQ(contentY(), y + 10.0f);
    if (expected != nullptr) {
      EXPECT_FLOAT_EQ(expected->clipOffset().y, before.y - 10.0f);
    }
  }

  // Destroying the object ends the panel before a later component's OnDestroy: it sees none.
  UIPanel* seen = object.GetComponent<UIPanel>();
  // Starting from a non-null value means the final null can only have been written by the probe.
  ASSERT_NE(seen, nullptr);
  PanelProbe& probe = object.AddComponent<PanelProbe>();
  probe.view = view;
  probe.seen = &seen;
  engine::Destroy(&object);
  h.Frames(1);
  EXPECT_EQ(seen, nullptr);
}

}  // namespace
