#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include "engine/time/RealTime.h"

namespace engine {
namespace {

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Start(clock_); }
  void Frame(double seconds) {
    clock_.Advance(seconds);
    Time::Advance();
  }
  ManualClock clock_;
};

TEST_F(TimeTest, DeltasAreCappedAndScaled) {
  Frame(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  Frame(5);  // a long stall counts as one maximum frame
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.1f);
  Time::set_timeScale(0.5f);
  Frame(0.2);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.2f);
  EXPECT_NEAR(Time::time(), 0.1 + 1.0 / 3 + 0.1, 1e-6);
  EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(TimeTest, ScaleZeroStopsGameTimeOnly) {
  Time::set_timeScale(0);
  for (int i = 0; i < 10; ++i) Frame(0.5);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 10 * (1.0f / 3));
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.0f);
  clock_.Advance(1);  // real time moves within a frame too
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 6.0f);
}

TEST_F(TimeTest, TheToolkitClockFollowsItsSwitch) {
  Time::set_timeScale(0.5f);
  Frame(0.2);
  EXPECT_TRUE(RealTime::g_ignoreTimeScale);
  EXPECT_FLOAT_EQ(RealTime::deltaTime(), 0.2f);
  RealTime::g_ignoreTimeScale = false;
  EXPECT_FLOAT_EQ(RealTime::deltaTime(), 0.1f);
  Time::Start(clock_);  // start-up resets it
  EXPECT_TRUE(RealTime::g_ignoreTimeScale);
}

TEST_F(TimeTest, BadSettingsAreRefused) {
  ::testing::internal::CaptureStderr();
  Time::set_timeScale(-1);
  Time::set_maximumDeltaTime(0);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3);
}

}  // namespace
}  // namespace engine
