#include "framework/core/WQX_TimedCallbackComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/time/Time.h"

namespace {

class TimedCallbackTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;  // 60 frames a second
  WQX_TimedCallbackComponent& timer =
      engine::GameObject::Create("Sound").AddComponent<WQX_TimedCallbackComponent>();
  std::vector<std::string> calls;
  WQX_TimedCallbackComponent::delegateOnTimeout Record(std::string tag) {
    return [this, tag](WQX_TimedCallbackComponent& self, const ValueArray& values) {
      EXPECT_EQ(&self, &timer);
      calls.push_back(tag + ":" + std::to_string(*values.at(0).As<int>()));
    };
  }
};

TEST_F(TimedCallbackTest, RunsOnceAfterTheDelayWithTheValues) {
  timer.Begin(2.0f, Record("end"), {7});
  h.Frames(119);
  EXPECT_TRUE(calls.empty());
  h.Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"end:7"}));
  h.Seconds(3);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimedCallbackTest, StopCancelsAndTheDelayPausesWithTheTimeScale) {
  timer.Begin(2.0f, Record("stopped"), {1});
  h.Seconds(1);
  timer.Stop();
  h.Seconds(2);
  EXPECT_TRUE(calls.empty());

  timer.Begin(1.0f, Record("paused"), {2});
  engine::Time::set_timeScale(0.0f);
  h.Seconds(5);
  EXPECT_TRUE(calls.empty());
  engine::Time::set_timeScale(1.0f);
  h.Seconds(1.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"paused:2"}));
}

TEST_F(TimedCallbackTest, SeveralTimeoutsShareTheLatestCallbackAndOnlyTheFirstCalls) {
  timer.Begin(1.0f, Record("old"), {1});
  timer.Begin(2.0f, Record("new"), {2});
  h.Seconds(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"new:2"}));
}

TEST_F(TimedCallbackTest, ACallbackMayBeginAgain) {
  timer.Begin(0.5f, [&](WQX_TimedCallbackComponent& self, const ValueArray&) {
    calls.push_back("first");
    self.Begin(0.5f, Record("second"), {3});
  });
  h.Seconds(1.2f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second:3"}));
}

TEST_F(TimedCallbackTest, DestroyingTheObjectEndsThePendingTimeoutsSilently) {
  timer.Begin(1.0f, Record("destroyed"), {4});
  engine::Destroy(&timer.gameObject());
  h.Seconds(2);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
