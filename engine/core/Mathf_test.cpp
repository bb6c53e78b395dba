/*
 * Checks the Mathf helpers with fixed inputs and worked results: saturation at the integer limits,
 * half-to-even rounding, angle wrapping, clamping, and the spring over many steps.
 */
#include "engine/core/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathfTest, FloatToIntSaturatesAndTruncates) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double in;
    int out;
  } cases[] = {{1.9, 1},
               {-1.9, -1},
               {0.0, 0},
               {kNaN, 0},
               {kInf, INT32_MAX},
               {-kInf, INT32_MIN},
               {3e9, INT32_MAX},
               {-3e9, INT32_MIN},
               {2147483647.0, INT32_MAX},
               {-2147483648.0, INT32_MIN},
               {2147483646.9, 2147483646}};
  // The last row lies just inside the upper limit, so it must truncate and not saturate.
  for (const Case& c : cases) EXPECT_EQ(Mathf::ToInt(c.in), c.out) << c.in;
  EXPECT_EQ(Mathf::ToInt64(1e30), INT64_MAX);
  EXPECT_EQ(Mathf::ToInt64(-1e30), INT64_MIN);
  EXPECT_EQ(Mathf::ToInt64(kNaN), 0);
}

TEST(MathfTest, RoundingGoesHalfToEvenAndSaturates) {
  struct Case {
    float in;
    int round, floor, ceil;
  } cases[] = {{0.5f, 0, 0, 1},
               {1.5f, 2, 1, 2},
               {2.5f, 2, 2, 3},
               {-0.5f, 0, -1, 0},
               {-1.5f, -2, -2, -1},
               {1.2f, 1, 1, 2},
               {1e20f, INT32_MAX, INT32_MAX, INT32_MAX}};
  // The halves show the tie rule: 1.5 and 2.5 both round to 2, and 0.5 rounds to 0. The 1e20 row
  // shows that all three conversions saturate.
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
  }
}

TEST(MathfTest, AnglesWrapTheShortWay) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  // Halfway along the 20 degrees from 350 is 360; the function does not wrap it to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
  EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1, 3), 1);
}

TEST(MathfTest, InterpolationHelpersClampWhereTheySay) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 10, 15), 0);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // The difference is about 1e-7, below the tolerance of about 1e-6, while 0.001 on the next line
  // is far above it.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershootAndHonoursMaxSpeed) {
  float value = 0, velocity = 0, previous = 0;
  // Simulates two seconds at 60 steps per second, which is many times the smoothing time of 0.3.
  for (int i = 0; i < 120; ++i) {
    value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    ASSERT_LE(value, 10.0f);
    // With a fixed target above the start, the value may not step backward either.
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10, 0.05f);

  value = 0;
  velocity = 0;
  // The distance of 1000 is cut to 5 * 0.1 = 0.5, so even a full second's step ends near 0.495.
  value = Mathf::SmoothDamp(value, 1000, velocity, 0.1f, 5, 1.0f);
  EXPECT_LE(value, 5 * 0.1f + 1e-4f);  // the distance covered is capped at maxSpeed * smoothTime
}

}  // namespace
}  // namespace engine
