/*
 * Steps tweens through frames of a quarter second and checks the factors they hand over. A probe
 * tween records what its OnUpdate receives, so the start sample, the delay, the turn and the
 * finish show up as one sequence. Without a delay the first frame gives two values, one from Start
 * and one from Update. The last test checks the tweens of widgets and transforms by the properties
 * they move.
 */
#include "engine/ui/UITweener.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/time/RealTime.h"
#include "engine/time/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenColor.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/TweenWidth.h"
#include "engine/ui/UIWidget.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class Probe : public UITweener {
  ENGINE_COMPONENT(Probe, UITweener)

 public:
  std::vector<float> seen;
  // Counts the samples flagged as finished, which is separate from the onFinished list that runs
  // after them.
  int finishes = 0;

 protected:
  void OnUpdate(float factor, bool isFinished) override {
    seen.push_back(factor);
    if (isFinished) ++finishes;
  }
};

class UITweenerTest : public ::testing::Test {
 protected:
  // 0.25 is exact in binary floating point, so four steps add up to exactly 1 and the recorded
  // lists can be compared with ==.
  UITweenerTest() : h(engine::testing::HarnessOptions{.dt = 0.25f}) {}
  void TearDown() override {
    // Both settings are global and outlive the fixture; without this a later test would start with
    // a stopped clock.
    engine::Time::set_timeScale(1.0f);
    engine::RealTime::g_ignoreTimeScale = true;
  }
  engine::testing::Harness h;
};

TEST_F(UITweenerTest, OnceRunsFromZeroToOneAndFinishesOnce) {
  GameObject& o = GameObject::Create("O");
  Probe& p = UITweener::Begin<Probe>(o, 1.0f);
  int listed = 0;
  // Added after Begin, because Restart inside it clears onFinished.
  EventDelegate::Add(p.onFinished, [&] {
    ++listed;
    EXPECT_EQ(UITweener::current, &p);
  });
  // The first frame gives 0 and 0.25 and the fourth reaches 1; the two frames after that must add
  // nothing, since the tween is off.
  h.Frames(6);
  EXPECT_EQ(p.seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(p.finishes, 1);
  EXPECT_EQ(listed, 1);
  EXPECT_FALSE(p.enabled());
}

TEST_F(UITweenerTest, DelaysLoopsAndPingPong) {
  GameObject& o = GameObject::Create("O");
  Probe& p = UITweener::Begin<Probe>(o, 1.0f);
  // The delay is read at the first Update, so setting it after Begin is early enough. The style
  // has to wait until after Begin, which sets Once.
  p.delay = 0.5f;
  p.style = UITweener::Style::PingPong;
  h.Frames(9);
  // The start sample; the delay ends with the second frame, at 0; then up and back down.
  EXPECT_EQ(p.seen, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f}));
  EXPECT_EQ(p.finishes, 0);
  // The turn came in the sixth frame, when the factor reached exactly 1.
  EXPECT_EQ(p.direction(), UITweener::Direction::Reverse);

  Probe& loop = UITweener::Begin<Probe>(GameObject::Create("L"), 0.75f);
  loop.style = UITweener::Style::Loop;
  h.Frames(5);
  // One start sample and five steps of a third: 0, 0.333, 0.667, then 1 wraps to 0.
  ASSERT_EQ(loop.seen.size(), 6u);
  EXPECT_NEAR(loop.seen[3], 0.0f, 1e-5f) << "wrapped at the end";
  EXPECT_TRUE(loop.enabled());
}

TEST_F(UITweenerTest, IgnoringTheTimeScaleFollowsTheToolkitClock) {
  engine::Time::set_timeScale(0.0f);
  Probe& scaled = UITweener::Begin<Probe>(GameObject::Create("Scaled"), 1.0f);
  scaled.ignoreTimeScale = false;
  Probe& unscaled = UITweener::Begin<Probe>(GameObject::Create("Unscaled"), 1.0f);
  h.Frames(3);
  // The scaled tween still runs each frame, but with a delta of 0; the other has taken three steps
  // of 0.25.
  EXPECT_EQ(scaled.seen.back(), 0.0f);
  EXPECT_EQ(unscaled.seen.back(), 0.75f);
  engine::RealTime::g_ignoreTimeScale = false;  // battle speed: the toolkit clock is scaled too
  h.Frames(1);
  EXPECT_EQ(unscaled.seen.back(), 0.75f);
}

TEST_F(UITweenerTest, BeginReusesTheTweenOfItsGroupAndJumpsWhenInstant) {
  GameObject& o = GameObject::Create("O");
  Probe& a = UITweener::Begin<Probe>(o, 1.0f, 0);
  Probe& b = UITweener::Begin<Probe>(o, 1.0f, 1);
  EXPECT_NE(&a, &b);
  // The group number picks the component, so the second tween on the same object is left alone and
  // the first is restarted in place.
  EXPECT_EQ(&UITweener::Begin<Probe>(o, 2.0f, 0), &a);
  EXPECT_EQ(a.duration, 2.0f);
  Probe& c = UITweener::Begin<Probe>(GameObject::Create("C"), 0.0f);
  // No frame has run: the single value comes from JumpIfInstant inside Begin.
  EXPECT_EQ(c.seen, (std::vector<float>{1.0f}));
  EXPECT_FALSE(c.enabled());
}

TEST_F(UITweenerTest, MethodsShapeTheFactor) {
  Probe& p = UITweener::Begin<Probe>(GameObject::Create("O"), 1.0f);
  struct Case {
    UITweener::Method method;
    float at, expected;
  };
  // The sine cases are 1 - sin(45 degrees), sin(45 degrees) and 0.25 - 1 / (2 pi).
  const Case cases[] = {{UITweener::Method::Linear, 0.5f, 0.5f},
                        {UITweener::Method::EaseIn, 0.5f, 0.29289f},
                        {UITweener::Method::EaseOut, 0.5f, 0.70711f},
                        {UITweener::Method::EaseInOut, 0.25f, 0.09085f},
                        {UITweener::Method::BounceOut, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    p.method = c.method;
    p.Sample(c.at, false);
    EXPECT_NEAR(p.seen.back(), c.expected, 1e-4f) << static_cast<int>(c.method);
  }
  p.method = UITweener::Method::Linear;
  // The curve is applied after the method, so one that ends at 0.5 halves the linear factor.
  p.animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 0.5f);
  p.Sample(1.0f, false);
  EXPECT_FLOAT_EQ(p.seen.back(), 0.5f);
  p.useAnimationCurve = false;
  p.Sample(1.0f, false);
  EXPECT_FLOAT_EQ(p.seen.back(), 1.0f);
}

TEST_F(UITweenerTest, WidgetTweensMoveTheirPropertyFromTheCurrentValue) {
  GameObject& o = GameObject::Create("W");
  UIWidget& w = o.AddComponent<UIWidget>();
  w.SetDimensions(100, 40);
  TweenAlpha::Begin(o, 1.0f, 0.0f);
  TweenWidth::Begin(o, 1.0f, 300);
  TweenHeight::Begin(o, 0.0f, 10);
  TweenPosition::Begin(o, 1.0f, Vector3(40, 0, 0));
  TweenScale::Begin(o, 1.0f, Vector3(2, 2, 2));
  GameObject& tinted = GameObject::Create("Tinted");
  UIWidget& tint = tinted.AddComponent<UIWidget>();
  TweenColor::Begin(tinted, 1.0f, engine::Color::black);
  TweenRotation::Begin(o, 1.0f, engine::Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(w.height(), 10) << "an instant tween lands at once";
  h.Frames(2);  // the start sample, then half way
  EXPECT_FLOAT_EQ(w.alpha(), 0.5f);
  // Two steps of 0.25 are half way: 100 to 300 gives 200, a position of 0 to 40 gives 20, and a
  // scale of 1 to 2 gives 1.5.
  EXPECT_EQ(w.width(), 200);
  EXPECT_EQ(o.transform().localPosition(), Vector3(20, 0, 0));
  EXPECT_EQ(o.transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_NEAR(tint.color().r, 0.5f, 1e-5f);
  EXPECT_NEAR(o.transform().localEulerAngles().z, 45.0f, 1e-3f);
  h.Frames(3);
  EXPECT_FLOAT_EQ(w.alpha(), 0.0f);
  EXPECT_EQ(w.width(), 300);
}

}  // namespace
