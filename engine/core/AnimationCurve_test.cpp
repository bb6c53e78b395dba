/*
 * Checks curve evaluation, wrapping, steps and key insertion against values worked out by hand.
 */
#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// The times -1 and 3 lie outside the linear curve and rely on the default Clamp. The ease value at
// 0.25 is 3 * 0.0625 - 2 * 0.015625.
TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 10);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  struct Case {
    const AnimationCurve* curve;
    float t, value;
  } cases[] = {
      {&linear, 1, 5},     {&linear, 0.5f, 2.5f},    {&linear, -1, 0}, {&linear, 3, 10},
      {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 1, 1},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.value, 1e-5f) << c.t;
}

TEST(AnimationCurveTest, WrapModesAndSteps) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  curve.postWrapMode = WrapMode::Loop;
  EXPECT_NEAR(curve.Evaluate(1.25f), 0.25f, 1e-5f);
  curve.postWrapMode = WrapMode::PingPong;
  // 1.25 is 0.25 past the end, so the bounce comes back to 0.75.
  EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-5f);
  curve.preWrapMode = WrapMode::Loop;
  // The time before the first key uses preWrapMode, although postWrapMode is still PingPong.
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5f);

  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The first value holds right up to the second key, whose own time already gives 5.
  AnimationCurve step({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, kInf, 0)});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(AnimationCurveTest, KeysStaySortedAndUnique) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  // The refused key must not overwrite the value 10, as the last check confirms.
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  ASSERT_EQ(curve.length(), 2);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 10);
}

}  // namespace
}  // namespace engine
