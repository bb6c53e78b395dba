// The JQ easings by number: their ends, the midpoints of the InOut and OutIn forms, the special
// shapes (spring, switch, exponential), and the punch curve.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "framework/media/widgets/JQAnimation.h"
#include "framework/media/widgets/JQEasing.h"

namespace {

using EASING_TYPE = JQAnimation::EASING_TYPE;

float Ease(EASING_TYPE type, float t, float b = 0.0f, float c = 1.0f, float d = 1.0f) {
  return JQAnimation::GetInterpolator(type)(t, b, c, d);
}

EASING_TYPE Type(int number) {
  return static_cast<EASING_TYPE>(number);
}

TEST(JQEasingTest, NumbersNameTheirCurves) {
  EXPECT_EQ(JQAnimation::GetInterpolator(EASING_TYPE::Linear), &JQEasing::Linear);
  EXPECT_EQ(JQAnimation::GetInterpolator(EASING_TYPE::BackIn), &JQEasing::BackIn);
  EXPECT_EQ(JQAnimation::GetInterpolator(EASING_TYPE::ExponentialOut), &JQEasing::ExponentialOut);
  EXPECT_EQ(JQAnimation::GetInterpolator(EASING_TYPE::SinusoidalOutIn), &JQEasing::SinusoidalOutIn);
  EXPECT_EQ(JQAnimation::GetInterpolator(EASING_TYPE::Switch), &JQEasing::Switch);
  EXPECT_EQ(JQAnimation::GetInterpolator(Type(43)), &JQEasing::Linear);
  EXPECT_EQ(JQAnimation::GetInterpolator(Type(-1)), &JQEasing::Linear);
}

TEST(JQEasingTest, EveryCurveRunsFromTheStartToTheEnd) {
  for (int n = 0; n <= 40; ++n) {
    SCOPED_TRACE(n);
    // The exponential curves have no special case at their ends, so they miss them by 2^-10.
    bool exponential = n >= 21 && n <= 24;
    float tolerance = exponential ? 4.0e-3f : 1.0e-5f;
    EXPECT_NEAR(Ease(Type(n), 0.0f, 2.0f, 3.0f, 2.0f), 2.0f, tolerance);
    EXPECT_NEAR(Ease(Type(n), 2.0f, 2.0f, 3.0f, 2.0f), 5.0f, tolerance);
  }
}

TEST(JQEasingTest, InOutAndOutInFormsMeetHalfWayAtHalfTime) {
  for (int n = 3; n <= 40; n += 4) {  // InOut forms: 3, 7, ..., 39; OutIn forms follow each
    SCOPED_TRACE(n);
    EXPECT_NEAR(Ease(Type(n), 0.5f), 0.5f, 1.0e-6f);
    // Continuous there: the values just before and after are close (circular is steep there).
    EXPECT_NEAR(Ease(Type(n), 0.499999f), Ease(Type(n), 0.500001f), 3.0e-3f);
    if (n + 1 == static_cast<int>(EASING_TYPE::ExponentialOutIn)) {
      EXPECT_FLOAT_EQ(Ease(Type(n + 1), 0.5f), 0.5f + std::pow(2.0f, -11.0f));
    } else {
      EXPECT_NEAR(Ease(Type(n + 1), 0.5f), 0.5f, 1.0e-6f);
    }
  }
}

TEST(JQEasingTest, ExponentialInStartsAboveItsStart) {
  EXPECT_FLOAT_EQ(Ease(EASING_TYPE::ExponentialIn, 0.0f, 1.0f, 2.0f),
                  1.0f + 2.0f * std::pow(2.0f, -10.0f));
}

TEST(JQEasingTest, ElasticKeepsItsStartWhenThereIsNoChange) {
  for (EASING_TYPE type :
       {EASING_TYPE::ElasticIn, EASING_TYPE::ElasticOut, EASING_TYPE::ElasticInOut}) {
    EXPECT_EQ(Ease(type, 0.3f, 4.0f, 0.0f), 4.0f);
  }
  EXPECT_LT(Ease(EASING_TYPE::ElasticIn, 0.9f), 0.0f);   // swings below the start before the end
  EXPECT_GT(Ease(EASING_TYPE::ElasticOut, 0.1f), 1.0f);  // and past the end after the start
}

TEST(JQEasingTest, BackOvershoots) {
  EXPECT_LT(Ease(EASING_TYPE::BackIn, 0.2f), 0.0f);
  EXPECT_GT(Ease(EASING_TYPE::BackOut, 0.8f), 1.0f);
}

TEST(JQEasingTest, SpringAndSwitch) {
  EXPECT_FLOAT_EQ(Ease(EASING_TYPE::Spring, 0.0f, 1.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Ease(EASING_TYPE::Spring, 1.0f, 1.0f, 2.0f), 3.0f);
  EXPECT_FLOAT_EQ(Ease(EASING_TYPE::Spring, 2.0f, 1.0f, 2.0f), 3.0f);  // clamped past the end
  EXPECT_GT(Ease(EASING_TYPE::Spring, 0.5f), 1.0f);                    // springs past the end
  EXPECT_EQ(Ease(EASING_TYPE::Switch, 0.49f, 1.0f, 2.0f), 1.0f);
  EXPECT_EQ(Ease(EASING_TYPE::Switch, 0.5f, 1.0f, 2.0f), 3.0f);
}

TEST(JQEasingTest, PunchSwingsAndDiesDown) {
  EXPECT_EQ(JQAnimation::punch(10.0f, 0.0f), 0.0f);
  EXPECT_EQ(JQAnimation::punch(10.0f, 1.0f), 0.0f);
  for (float zero : {0.15f, 0.3f, 0.45f})
    EXPECT_NEAR(JQAnimation::punch(10.0f, zero), 0.0f, 1.0e-4f);
  EXPECT_NEAR(JQAnimation::punch(10.0f, 0.075f), 10.0f * std::pow(2.0f, -0.75f), 1.0e-4f);
}

// A punch of three components is, to the bit, the one-value punch of each.
TEST(JQEasingTest, PunchOfAVectorIsThePunchOfEachComponent) {
  const engine::Vector3 amplitude(10.0f, -3.7f, 0.013f);
  for (float t : {0.0f, 1e-7f, 0.01f, 0.075f, 0.3f, 0.5f, 0.999f, 1.0f, 1.5f, -0.2f}) {
    const engine::Vector3 swing = JQAnimation::punch(amplitude, t);
    EXPECT_EQ(swing.x, JQAnimation::punch(amplitude.x, t)) << t;
    EXPECT_EQ(swing.y, JQAnimation::punch(amplitude.y, t)) << t;
    EXPECT_EQ(swing.z, JQAnimation::punch(amplitude.z, t)) << t;
  }
}

// A vector or a colour is eased in one call per value: each channel what the curve gives for it,
// to the bit, over a pass and past its ends; a function not in the list has no such form.
TEST(JQEasingTest, EachCurveOnAVectorOrAColourIsTheCurveOnEachChannel) {
  const engine::Vector3 b3(-2.0f, 0.5f, 7.0f), c3(3.0f, -1.25f, 0.0f);
  const engine::Color b4(0.25f, 1.0f, -3.0f, 0.5f), c4(-0.5f, 2.0f, 6.0f, 0.125f);
  auto same = [](float x, float y) {
    return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
  };
  for (int n = 0; n < JQEasing::kCount; ++n) {
    SCOPED_TRACE(n);
    const JQEasing::Function f = JQEasing::kByNumber[n];
    const JQEasing::Vector3Function f3 = JQEasing::ForVector3(f);
    const JQEasing::ColorFunction f4 = JQEasing::ForColor(f);
    ASSERT_NE(f3, nullptr);
    ASSERT_NE(f4, nullptr);
    for (int i = -4; i <= 36; ++i) {
      const float t = 0.0625f * static_cast<float>(i), d = 1.5f;
      const engine::Vector3 v = f3(t, b3, c3, d);
      const engine::Color c = f4(t, b4, c4, d);
      for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(same(v[k], f(t, b3[k], c3[k], d))) << k << " at " << t;
      for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(same(c[k], f(t, b4[k], c4[k], d))) << k << " at " << t;
    }
  }
  auto custom = [](float t, float b, float c, float d) { return b + c * t / d; };
  EXPECT_EQ(JQEasing::ForVector3(custom), nullptr);
  EXPECT_EQ(JQEasing::ForColor(custom), nullptr);
}

}  // namespace
