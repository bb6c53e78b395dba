// The tween's easing members: values at several points from start 2 to end 12 (both ends
// included), and the choice of a member by ease type when a tween plays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/testing/Harness.h"
#include "framework/media/tween/FlitterMini.h"

namespace {

constexpr float kT[] = {0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f};

struct Row {
  const char* name;
  FlitterMini::EasingFunction function;
  float values[7];
};

// In the order of FlitterMini::EaseType, 0 to 31.
const Row kRows[] = {
      {"easeInQuad", FlitterMini::easeInQuad, {2.0f, 2.1f, 2.625f, 4.5f, 7.625f, 10.1f, 12.0f}},
      {"easeOutQuad", FlitterMini::easeOutQuad, {2.0f, 3.9f, 6.375f, 9.5f, 11.375f, 11.9f, 12.0f}},
      {"easeInOutQuad", FlitterMini::easeInOutQuad, {2.0f, 2.2f, 3.25f, 7.0f, 10.75f, 11.8f, 12.0f}},
      {"easeInCubic", FlitterMini::easeInCubic, {2.0f, 2.01f, 2.15625f, 3.25f, 6.21875f, 9.29f, 12.0f}},
      {"easeOutCubic", FlitterMini::easeOutCubic, {2.0f, 4.71f, 7.78125f, 10.75f, 11.84375f, 11.99f, 12.0f}},
      {"easeInOutCubic", FlitterMini::easeInOutCubic, {2.0f, 2.04f, 2.625f, 7.0f, 11.375f, 11.96f, 12.0f}},
      {"easeInQuart", FlitterMini::easeInQuart, {2.0f, 2.001f, 2.039062f, 2.625f, 5.164062f, 8.561f, 12.0f}},
      {"easeOutQuart", FlitterMini::easeOutQuart, {2.0f, 5.439f, 8.835938f, 11.375f, 11.96094f, 11.999f, 12.0f}},
      {"easeInOutQuart", FlitterMini::easeInOutQuart, {2.0f, 2.008f, 2.3125f, 7.0f, 11.6875f, 11.992f, 12.0f}},
      {"easeInQuint", FlitterMini::easeInQuint, {2.0f, 2.0001f, 2.009766f, 2.3125f, 4.373047f, 7.9049f, 12.0f}},
      {"easeOutQuint", FlitterMini::easeOutQuint, {2.0f, 6.0951f, 9.626953f, 11.6875f, 11.99023f, 11.9999f, 12.0f}},
      {"easeInOutQuint", FlitterMini::easeInOutQuint, {2.0f, 2.0016f, 2.15625f, 7.0f, 11.84375f, 11.9984f, 12.0f}},
      {"easeInSine", FlitterMini::easeInSine, {2.0f, 2.123117f, 2.761205f, 4.928932f, 8.173166f, 10.43566f, 12.0f}},
      {"easeOutSine", FlitterMini::easeOutSine, {2.0f, 3.564345f, 5.826834f, 9.071068f, 11.2388f, 11.87688f, 12.0f}},
      {"easeInOutSine", FlitterMini::easeInOutSine, {2.0f, 2.244717f, 3.464466f, 7.0f, 10.53553f, 11.75528f, 12.0f}},
      {"easeInExpo", FlitterMini::easeInExpo, {2.009766f, 2.019531f, 2.055243f, 2.3125f, 3.767767f, 7.0f, 12.0f}},
      {"easeOutExpo", FlitterMini::easeOutExpo, {2.0f, 7.0f, 10.23223f, 11.6875f, 11.94476f, 11.98047f, 11.99023f}},
      {"easeInOutExpo", FlitterMini::easeInOutExpo, {2.004883f, 2.019531f, 2.15625f, 7.0f, 11.84375f, 11.98047f, 11.99512f}},
      {"easeInCirc", FlitterMini::easeInCirc, {2.0f, 2.050126f, 2.317542f, 3.339746f, 5.385622f, 7.641101f, 12.0f}},
      {"easeOutCirc", FlitterMini::easeOutCirc, {2.0f, 6.358899f, 8.614378f, 10.66025f, 11.68246f, 11.94987f, 12.0f}},
      {"easeInOutCirc", FlitterMini::easeInOutCirc, {2.0f, 2.101021f, 2.669873f, 7.0f, 11.33013f, 11.89898f, 12.0f}},
      {"linear", FlitterMini::linear, {2.0f, 3.0f, 4.5f, 7.0f, 9.5f, 11.0f, 12.0f}},
      {"spring", FlitterMini::spring, {2.0f, 5.128766f, 8.633367f, 12.51016f, 11.86345f, 12.04218f, 12.0f}},
      {"easeInBounce", FlitterMini::easeInBounce, {2.0f, 2.11875f, 2.273438f, 4.34375f, 7.273438f, 11.24375f, 12.0f}},
      {"easeOutBounce", FlitterMini::easeOutBounce, {2.0f, 2.75625f, 6.726562f, 9.65625f, 11.72656f, 11.88125f, 12.0f}},
      {"easeInOutBounce", FlitterMini::easeInOutBounce, {2.0f, 2.3f, 3.171875f, 7.0f, 10.82812f, 11.7f, 12.0f}},
      {"easeInBack", FlitterMini::easeInBack, {2.0f, 1.856858f, 1.358634f, 1.123025f, 3.825903f, 7.91172f, 12.0f}},
      {"easeOutBack", FlitterMini::easeOutBack, {2.0f, 6.08828f, 10.1741f, 12.87697f, 12.64137f, 12.14314f, 12.0f}},
      {"easeInOutBack", FlitterMini::easeInOutBack, {2.0f, 1.624814f, 1.003182f, 7.0f, 12.99682f, 12.37519f, 12.0f}},
      {"easeInElastic", FlitterMini::easeInElastic, {2.0f, 2.019531f, 1.944757f, 1.84375f, 2.883883f, -0.5f, 12.0f}},
      {"easeOutElastic", FlitterMini::easeOutElastic, {2.0f, 14.5f, 11.11612f, 12.15625f, 12.05524f, 11.98047f, 12.0f}},
      {"easeInOutElastic", FlitterMini::easeInOutElastic, {2.0f, 1.990234f, 1.921875f, 7.0f, 12.07812f, 12.00977f, 12.0f}},};

void ExpectClose(float expected, float actual, const std::string& what) {
  EXPECT_NEAR(expected, actual, 2e-6f * std::fmax(1.0f, std::fabs(expected))) << what;
}

TEST(FlitterMiniEasingTest, EveryMemberHasItsConstants) {
  for (const Row& row : kRows) {
    for (int i = 0; i < 7; ++i) {
      ExpectClose(row.values[i], row.function(2.0f, 12.0f, kT[i]), std::string(row.name) + " at " + std::to_string(kT[i]));
    }
  }
}

TEST(FlitterMiniEasingTest, BounceUsesTheExactQuotients) {
  // At 0.5 the second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 of the way.
  EXPECT_NEAR(FlitterMini::easeOutBounce(0.0f, 1.0f, 0.5f), 0.765625f, 1e-6f);
  EXPECT_EQ(FlitterMini::easeInBounce(0.0f, 1.0f, 0.0f), 0.0f);
  EXPECT_EQ(FlitterMini::easeOutBounce(0.0f, 1.0f, 1.0f), 1.0f);
}

TEST(FlitterMiniEasingTest, PunchAndClerpMembers) {
  EXPECT_EQ(FlitterMini::punch(3.0f, 1.0f), 0.0f);
  EXPECT_NEAR(FlitterMini::punch(2.0f, 0.1f), 0.8660254f, 1e-6f);
  EXPECT_FLOAT_EQ(FlitterMini::clerp(350.0f, 10.0f, 1.0f), 370.0f);
}

// A value tween of one second from 2 to 12, stepped twice at a quarter second: the second step
// reports the value at progress 0.25.
float ValueAtAQuarter(engine::testing::Harness& h, FlitterMini::Value easeType) {
  engine::GameObject& target = engine::GameObject::Create("Target");
  float reported = -1.0f;
  auto tween = FlitterMini::ValueTo(target, FlitterMini::Hash({"from", 2.0f, "to", 12.0f, "time", 1.0f, "easetype", easeType}));
  tween->SetCallback(nullptr, [&](FlitterMini&, const FlitterMini::Value& v) { reported = *v.Get<float>(); }, nullptr);
  tween->Play();
  for (int i = 0; i < 2; ++i) {
    h.Frames(1);
    tween->Update();
  }
  return reported;
}

TEST(FlitterMiniEasingTest, EaseTypesSelectTheirMemberAndTheRestAreLinear) {
  engine::testing::Harness h({.dt = 0.25f});
  for (int type = 0; type < 32; ++type) {
    ExpectClose(kRows[type].values[2], ValueAtAQuarter(h, static_cast<FlitterMini::EaseType>(type)), kRows[type].name);
  }
  EXPECT_FLOAT_EQ(ValueAtAQuarter(h, FlitterMini::EaseType::punch), 4.5f);
  EXPECT_FLOAT_EQ(ValueAtAQuarter(h, static_cast<FlitterMini::EaseType>(40)), 4.5f);
}

}  // namespace
