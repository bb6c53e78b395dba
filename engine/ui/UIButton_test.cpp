/*
 * Taps buttons, event triggers and event lists in a small UI scene and checks their looks,
 * colliders and run counts. The fixture builds the harness and scene anew for each test, and its
 * boxes are reached by their path under UIRoot/Panel. The counter for the handler bound by name is
 * global, so SetUp clears it.
 */
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/UIEventTrigger.h"

using engine::Color;
using engine::GameObject;

namespace {

int g_named = 0;

class Screen : public engine::Behaviour {
  ENGINE_COMPONENT(Screen, engine::Behaviour)

 public:
  void OnClickYes() { ++g_named; }
  ENGINE_METHODS(OnClickYes)
};

class UIButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { g_named = 0; }
  UIButton& Button(const char* name) {
    UIWidget& w = ui.Box(name, {0, 0}, 100, 50);
    // StatesColourTheTarget expects white back in the normal state, so the widget is made white
    // before the button joins it.
    w.set_color(Color::white);
    return w.gameObject().AddComponent<UIButton>();
  }
  engine::testing::Harness h;
  engine::testing::UIScene ui;
};

TEST_F(UIButtonTest, ClicksRunTheListAndOneShotEntriesOnce) {
  UIButton& b = Button("Yes");
  int always = 0, once = 0;
  EventDelegate::Add(b.onClick, [&] {
    ++always;
    // Checked inside the handler because current is null again once the click is over, as the last
    // check shows.
    EXPECT_EQ(UIButton::current, &b);
  });
  // The final true makes this entry one-shot, so two taps leave once at 1 while always reaches 2.
  EventDelegate::Add(
      b.onClick, [&] { ++once; }, true);
  Screen& screen = ui.Object("Screen").AddComponent<Screen>();
  EventDelegate::Add(b.onClick, EventDelegate(&screen, "OnClickYes"));
  h.Tap("UIRoot/Panel/Yes");
  h.Tap("UIRoot/Panel/Yes");
  EXPECT_EQ(always, 2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(g_named, 2) << "a handler bound by name";
  EXPECT_EQ(UIButton::current, nullptr);
}

TEST_F(UIButtonTest, StatesColourTheTarget) {
  UIButton& b = Button("B");
  UIWidget& w = *b.GetComponent<UIWidget>();
  b.SetState(UIButton::State::Pressed);
  EXPECT_EQ(w.color(), b.pressed);
  b.SetState(UIButton::State::Normal);
  EXPECT_EQ(w.color(), Color::white);
  b.set_isEnabled(false);
  EXPECT_EQ(b.state(), UIButton::State::Disabled);
  EXPECT_EQ(w.color(), b.disabledColor);
  EXPECT_FALSE(b.GetComponent<engine::BoxCollider>()->enabled())
      << "disabling switches the collider off";
  EXPECT_FALSE(h.TryTap("UIRoot/Panel/B"));
  b.set_isEnabled(true);
  EXPECT_TRUE(h.TryTap("UIRoot/Panel/B"));
}

// The button switches the collider its object holds now, also after one was taken off or added.
TEST_F(UIButtonTest, EnablingFollowsTheColliderTheObjectHoldsNow) {
  UIButton& b = Button("B");
  auto* first = b.GetComponent<engine::BoxCollider>();
  ASSERT_NE(first, nullptr);
  b.set_isEnabled(false);
  EXPECT_FALSE(first->enabled());
  engine::Destroy(first);
  h.Frames(1);
  EXPECT_TRUE(b.isEnabled()) << "without a collider the component alone counts";
  b.set_isEnabled(false);
  EXPECT_FALSE(b.enabled()) << "without a collider the component is switched";
  // Switched on again before the new collider arrives, so the later enabled() check shows that the
  // second disabling touched only the collider.
  b.set_isEnabled(true);
  auto& second = b.gameObject().AddComponent<engine::BoxCollider>();
  b.set_isEnabled(false);
  EXPECT_FALSE(second.enabled());
  EXPECT_TRUE(b.enabled());
  EXPECT_FALSE(b.isEnabled());
}

TEST_F(UIButtonTest, AnExtendedButtonIgnoresInputWhileDisabled) {
  UIWidget& w = ui.Box("Ext", {0, 0}, 100, 50);
  UIButtonExt& b = w.gameObject().AddComponent<UIButtonExt>();
  int clicks = 0;
  EventDelegate::Add(b.onClick, [&] { ++clicks; });
  b.SetState(UIButton::State::Disabled);  // the collider stays on
  // The touch still hits the collider, so it is the button's own handlers that must drop the press
  // and the click.
  h.Tap("UIRoot/Panel/Ext");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b.state(), UIButton::State::Disabled) << "a press does not change the look either";
  b.SetState(UIButton::State::Normal);
  h.Tap("UIRoot/Panel/Ext");
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, EventTriggersRunTheirListsByMessage) {
  UIWidget& w = ui.Box("Block", {0, 0}, 100, 50);
  UIEventTrigger& t = w.gameObject().AddComponent<UIEventTrigger>();
  std::vector<std::string> seen;
  EventDelegate::Add(t.onPress, [&] { seen.push_back("press"); });
  EventDelegate::Add(t.onRelease, [&] { seen.push_back("release"); });
  EventDelegate::Add(t.onClick, [&] { seen.push_back("click"); });
  h.Tap("UIRoot/Panel/Block");
  // UICamera sends OnPress(false) before OnClick, which puts release ahead of click.
  EXPECT_EQ(seen, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(UIButtonTest, EventListsSurviveEntriesThatChangeThem) {
  std::vector<EventDelegate> list;
  int runs = 0;
  uint64_t second = 0;
  // This entry removes the next one while the list is running. It captures second by reference
  // because the id is only assigned by the Add below.
  EventDelegate::Add(list, [&] {
    ++runs;
    EventDelegate::Remove(list, second);
  });
  second = EventDelegate::Add(list, [&] { runs += 100; });
  EventDelegate::Execute(list);
  // Had the removed entry still run, the sum would be 101.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(list.size(), 1u);
  EventDelegate::Set(list, [&] { runs = -1; });
  EventDelegate::Execute(list);
  EXPECT_EQ(runs, -1);
  EXPECT_FALSE(EventDelegate(static_cast<engine::Component*>(nullptr), "Missing").isValid());
}

}  // namespace
