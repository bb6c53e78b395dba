// The framework's easing functions: values at several points from start 2 to end 12 (both ends
// included), the choice by number, and the documented edge values.
#include "framework/media/tween/WQX_Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr float kT[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};

struct Row {
  const char* name;
  int type;
  float values[7];
};

// Relative to the size of the value: single precision keeps about seven digits.
void ExpectClose(float expected, float actual, const std::string& what) {
  EXPECT_NEAR(expected, actual, 2e-6f * std::fmax(1.0f, std::fabs(expected))) << what;
}

TEST(WQX_EasingTest, EveryTypeSelectsItsFunctionWithItsConstants) {
  const Row rows[] = {
      {"linear", 0, {2.0f, 3.0f, 4.5f, 7.0f, 9.5f, 11.0f, 12.0f}},
      {"bounce", 1, {2.0f, 2.75625f, 6.726562f, 9.656246f, 11.72655f, 11.88126f, 12.0f}},
      {"easeInBack", 2, {2.0f, 1.856858f, 1.358634f, 1.123025f, 3.825903f, 7.91172f, 12.0f}},
      {"easeOutBack", 3, {2.0f, 6.08828f, 10.1741f, 12.87697f, 12.64137f, 12.14314f, 12.0f}},
      {"easeInOutBack", 4, {2.0f, 1.624814f, 1.003182f, 7.0f, 12.99682f, 12.37519f, 12.0f}},
      {"easeInCirc", 5, {2.0f, 2.050126f, 2.317542f, 3.339746f, 5.385622f, 7.641101f, 12.0f}},
      {"easeOutCirc", 6, {2.0f, 6.358899f, 8.614378f, 10.66025f, 11.68246f, 11.94987f, 12.0f}},
      {"easeInOutCirc", 7, {2.0f, 2.101021f, 2.669873f, 7.0f, 11.33013f, 11.89898f, 12.0f}},
      {"easeInCubic", 8, {2.0f, 2.01f, 2.15625f, 3.25f, 6.21875f, 9.29f, 12.0f}},
      {"easeOutCubic", 9, {2.0f, 4.71f, 7.78125f, 10.75f, 11.84375f, 11.99f, 12.0f}},
      {"easeInOutCubic", 10, {2.0f, 2.04f, 2.625f, 7.0f, 11.375f, 11.96f, 12.0f}},
      {"easeInExpo", 11, {2.009766f, 2.019531f, 2.055243f, 2.3125f, 3.767767f, 7.0f, 12.0f}},
      {"easeOutExpo", 12, {2.0f, 7.0f, 10.23223f, 11.6875f, 11.94476f, 11.98047f, 11.99023f}},
      {"easeInOutExpo", 13, {2.004883f, 2.019531f, 2.15625f, 7.0f, 11.84375f, 11.98047f, 11.99512f}},
      {"easeInQuad", 14, {2.0f, 2.1f, 2.625f, 4.5f, 7.625f, 10.1f, 12.0f}},
      {"easeOutQuad", 15, {2.0f, 3.9f, 6.375f, 9.5f, 11.375f, 11.9f, 12.0f}},
      {"easeInOutQuad", 16, {2.0f, 2.2f, 3.25f, 7.0f, 10.75f, 11.8f, 12.0f}},
      {"easeInQuart", 17, {2.0f, 2.001f, 2.039062f, 2.625f, 5.164062f, 8.561f, 12.0f}},
      {"easeOutQuart", 18, {2.0f, 5.439f, 8.835938f, 11.375f, 11.96094f, 11.999f, 12.0f}},
      {"easeInOutQuart", 19, {2.0f, 2.008f, 2.3125f, 7.0f, 11.6875f, 11.992f, 12.0f}},
      {"easeInQuint", 20, {2.0f, 2.0001f, 2.009766f, 2.3125f, 4.373047f, 7.9049f, 12.0f}},
      {"easeOutQuint", 21, {2.0f, 6.0951f, 9.626953f, 11.6875f, 11.99023f, 11.9999f, 12.0f}},
      {"easeInOutQuint", 22, {2.0f, 2.0016f, 2.15625f, 7.0f, 11.84375f, 11.9984f, 12.0f}},
      {"easeInSine", 23, {2.0f, 2.123117f, 2.761205f, 4.928932f, 8.173166f, 10.43566f, 12.0f}},
      {"easeOutSine", 24, {2.0f, 3.564345f, 5.826834f, 9.071068f, 11.2388f, 11.87688f, 12.0f}},
      {"easeInOutSine", 25, {2.0f, 2.244717f, 3.464466f, 7.0f, 10.53553f, 11.75528f, 12.0f}},
      {"spring", 26, {2.0f, 5.128766f, 8.633367f, 12.51016f, 11.86345f, 12.04218f, 12.0f}},
      {"easeInElastic", 27, {2.0f, 2.019531f, 1.944757f, 1.84375f, 2.883883f, -0.5f, 12.0f}},
      {"easeOutElastic", 28, {2.0f, 14.5f, 11.11612f, 12.15625f, 12.05524f, 11.98047f, 12.0f}},
      {"easeInOutElastic", 29, {2.0f, 1.990234f, 1.921875f, 7.0f, 12.07812f, 12.00977f, 12.0f}},  };
  for (const Row& row : rows) {
    WQX_Easing::EasingFunction f = WQX_Easing::GetFunction(static_cast<WQX_Easing::EasingType>(row.type));
    for (int i = 0; i < 7; ++i) {
      ExpectClose(row.values[i], f(2.0f, 12.0f, kT[i]), std::string(row.name) + " at " + std::to_string(kT[i]));
    }
  }
}

TEST(WQX_EasingTest, TypesOutsideTheTableAreNotImplemented) {
  EXPECT_THROW(WQX_Easing::GetFunction(static_cast<WQX_Easing::EasingType>(30)), WQX_Easing::NotImplemented);
  EXPECT_THROW(WQX_Easing::GetFunction(static_cast<WQX_Easing::EasingType>(-1)), WQX_Easing::NotImplemented);
  EXPECT_EQ(WQX_Easing::GetFunction(WQX_Easing::EasingType::Spring), &WQX_Easing::spring);
}

TEST(WQX_EasingTest, OnlyLinearAndSpringClampTime) {
  EXPECT_FLOAT_EQ(WQX_Easing::linear(0.0f, 10.0f, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(WQX_Easing::linear(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(WQX_Easing::spring(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(WQX_Easing::easeInQuad(0.0f, 10.0f, 1.5f), 22.5f);
  EXPECT_TRUE(std::isnan(WQX_Easing::easeInCirc(0.0f, 1.0f, 1.5f)));
}

TEST(WQX_EasingTest, ExponentialHasNoEndPointCases) {
  EXPECT_FLOAT_EQ(WQX_Easing::easeInExpo(0.0f, 1.0f, 0.0f), 1.0f / 1024.0f);
  EXPECT_FLOAT_EQ(WQX_Easing::easeOutExpo(0.0f, 1.0f, 1.0f), 1.0f - 1.0f / 1024.0f);
}

TEST(WQX_EasingTest, ElasticEndsExactlyOnStartAndEnd) {
  for (auto f : {&WQX_Easing::easeInElastic, &WQX_Easing::easeOutElastic, &WQX_Easing::easeInOutElastic}) {
    EXPECT_EQ(f(3.0f, 7.0f, 0.0f), 3.0f);
    EXPECT_EQ(f(3.0f, 7.0f, 1.0f), 7.0f);
  }
}

TEST(WQX_EasingTest, BackOvershootsOnTheWayOut) {
  EXPECT_NEAR(WQX_Easing::easeOutBack(0.0f, 1.0f, 0.5f), 1.0877f, 1e-4f);
  EXPECT_LT(WQX_Easing::easeOutBack(0.0f, 1.0f, 0.36f), 1.0f);
  EXPECT_GT(WQX_Easing::easeOutBack(0.0f, 1.0f, 0.38f), 1.0f);
  EXPECT_FLOAT_EQ(WQX_Easing::easeOutBack(0.0f, 1.0f, 1.0f), 1.0f);
}

TEST(WQX_EasingTest, PunchSwingsAboutZeroAndRestsAtBothEnds) {
  EXPECT_EQ(WQX_Easing::punch(2.0f, 0.0f), 0.0f);
  EXPECT_EQ(WQX_Easing::punch(2.0f, 1.0f), 0.0f);
  // 2 * 2^-1 * sin(0.1 * 2pi / 0.3) and 2 * 2^-2.5 * sin(0.25 * 2pi / 0.3).
  EXPECT_NEAR(WQX_Easing::punch(2.0f, 0.1f), 0.8660254f, 1e-6f);
  EXPECT_NEAR(WQX_Easing::punch(2.0f, 0.25f), -0.3061862f, 1e-6f);
}

TEST(WQX_EasingTest, ClerpTurnsTheShortWayWithoutWrapping) {
  EXPECT_FLOAT_EQ(WQX_Easing::clerp(350.0f, 10.0f, 1.0f), 370.0f);
  EXPECT_FLOAT_EQ(WQX_Easing::clerp(10.0f, 350.0f, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(WQX_Easing::clerp(10.0f, 100.0f, 0.5f), 55.0f);
}

}  // namespace
