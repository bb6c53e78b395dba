// Count-ups and value monitors on scaled game time: truncated steps, start delays, durations of 0
// or less, huge differences, float repeats with overshoot, the monitors' reports with their time
// gap and start condition, and the manager.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/media/widgets/JQNumeric.h"
#include "framework/media/widgets/JQNumericFloat.h"
#include "framework/media/widgets/JQNumericLong.h"
#include "framework/media/widgets/JQNumericMonitoringFloat.h"
#include "framework/media/widgets/JQNumericMonitoringInt.h"
#include "framework/media/widgets/JQNumericMonitoringLong.h"
#include "framework/media/widgets/JQNumericMonitoringManager.h"

namespace {

using State = JQNumericMonitoringType;

// Each case gets its own harness, so the time of one cannot leak into the next. The running cases
// land on half steps (5.5, 4.5, 9.5), well away from the point where a small rounding error in the
// summed time would change the truncated value.
TEST(JQNumericTest, IntegerCountsTruncateTheirSteps) {
  struct Case {
    int32_t begin, end;
    float duration, delay;
    int frames;  // of 0.05 s
    int32_t value;
    bool done;
  };
  // With the delay of 0.5 s, 21 frames make 1.05 s, of which 0.55 s count: 5.5 shows as 5. The
  // last case stands at 0.25 s, still inside its delay, so it shows its begin, 3, and is not done
  // in spite of the duration of 0.
  const Case cases[] = {
      {0, 10, 1.0f, 0.0f, 11, 5, false},  // 0.55 s: 5.5 shows as 5
      {10, 0, 1.0f, 0.0f, 9, 6, false},   // 0.45 s: 10 - 4.5 shows as 6
      {0, 10, 1.0f, 0.0f, 19, 9, false},  // the end shows only when the time is up
      {0, 10, 1.0f, 0.0f, 20, 10, true},
      {0, 10, 1.0f, 0.0f, 40, 10, true},
      {0, 10, 1.0f, 0.5f, 5, 0, false},  // during the start delay
      {0, 10, 1.0f, 0.5f, 21, 5, false},
      {3, 10, 0.0f, 0.0f, 0, 10, true},  // no duration: the end at once
      {3, 10, -1.0f, 0.0f, 1, 10, true},
      {3, 10, 0.0f, 0.5f, 5, 3, false},  // ... once the delay is over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.begin << " to " << c.end << " over " << c.duration
                                    << " after " << c.delay << ", " << c.frames << " frames");
    engine::testing::Harness h{{.dt = 0.05f}};
    h.Frames(3);  // the count starts at some time after the start-up
    JQNumeric count(c.begin, c.end, c.duration, c.delay);
    // The count is updated once, after all the frames, so its value has to come from the elapsed
    // time and not from the number of updates.
    h.Frames(c.frames);
    EXPECT_EQ(count.Update(), c.done);
    EXPECT_EQ(count.Value(), c.value);
    EXPECT_EQ(count.IsEnd(), c.done);
  }
}

TEST(JQNumericTest, HugeDifferencesStillEndExactlyAndStayInRange) {
  engine::testing::Harness h{{.dt = 0.25f}};
  // 2^24 + 1 rounds to 16777216 in a float, so an end worked out in floats would miss by one.
  JQNumeric odd(0, 16777217, 1.0f);  // not a single-precision value
  // The difference here is 2^32 - 1, which does not fit an int32_t; the 64-bit pair below has the
  // same trouble with int64_t.
  JQNumeric widest(INT32_MIN, INT32_MAX, 1.0f);
  JQNumericLong big(0, 123456789012345, 1.0f);
  JQNumericLong widestLong(INT64_MIN, INT64_MAX, 1.0f);
  h.Frames(2);
  EXPECT_FALSE(widest.Update());
  EXPECT_FALSE(widestLong.Update());
  // Halfway through the whole 64-bit range the value is about 0. The band of 2^40 on either side
  // leaves room for rounding in a difference close to 2^64.
  EXPECT_GE(widestLong.Value(), -int64_t{1} << 40);
  EXPECT_LE(widestLong.Value(), int64_t{1} << 40);
  h.Frames(2);
  // Building the list updates all four counts, in order, before the first result is checked.
  for (bool done : {odd.Update(), widest.Update(), big.Update(), widestLong.Update()})
    EXPECT_TRUE(done);
  EXPECT_EQ(odd.Value(), 16777217);
  EXPECT_EQ(widest.Value(), INT32_MAX);
  EXPECT_EQ(big.Value(), 123456789012345);
  EXPECT_EQ(widestLong.Value(), INT64_MAX);
}

TEST(JQNumericTest, DeltaValueReportsTheChangeSinceTheLastRead) {
  engine::testing::Harness h{{.dt = 0.25f}};
  JQNumeric count(100, 200, 1.0f);
  int32_t total = 0;
  // The values run 125, 150, 175, 200, 200, so the reads give four times 25 and then 0. The first
  // read measures from the begin value, 100, or the total would fall short.
  for (int i = 0; i < 5; ++i) {
    h.Frames(1);
    count.Update();
    total += count.DeltaValue();
  }
  EXPECT_EQ(total, 100);
  // Reading moves the reference point: a second read with no update in between gives 0.
  EXPECT_EQ(count.DeltaValue(), 0);
}

TEST(JQNumericTest, FloatRepeatsKeepTheirOvershoot) {
  engine::testing::Harness h{{.dt = 0.25f}};
  JQNumericFloat count(0.0f, 1.0f, 0.375f);
  // Two repeats make three runs, 1.125 s in all, so the count is still running after four frames
  // (1.0 s) and done after five (1.25 s). Dropping the overshoot at each run's end would delay the
  // finish beyond the fifth frame.
  count.SetLoopCount(2, 0.0f, 1.0f);
  std::vector<bool> done;
  std::vector<float> values;
  for (int i = 0; i < 5; ++i) {
    h.Frames(1);
    done.push_back(count.Update());
    values.push_back(count.Value());
  }
  // Two thirds in; the end an eighth of a second over; the second run, that far ahead, ends at
  // once; the third run two thirds in, then its end: true only after the third run.
  EXPECT_EQ(done, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_FLOAT_EQ(values[0], 0.25f / 0.375f);
  EXPECT_EQ(values[2], 1.0f);
  EXPECT_FLOAT_EQ(values[3], 0.25f / 0.375f);
  EXPECT_EQ(values[4], 1.0f);
}

TEST(JQNumericTest, AFloatCountWithoutRepeatsEndsAtItsEnd) {
  engine::testing::Harness h{{.dt = 0.3f}};
  JQNumericFloat count(0.1f, 0.7f, 0.9f);  // begin + (end - begin) is not exactly end in floats
  // Three frames of 0.3 s fill the duration of 0.9 s.
  h.Frames(3);
  EXPECT_TRUE(count.Update());
  // Compared exactly and not within a tolerance: once the time is up the count has to give the end
  // itself.
  EXPECT_EQ(count.Value(), 0.7f);
}

// ---- Monitors ----

class JQNumericMonitoringTest : public ::testing::Test {
 protected:
  // The callback keeps a reference to the log, so the log must outlive the monitor; the tests
  // declare it first.
  template <class T>
  auto Recorder(std::vector<std::pair<T, State>>& log) {
    return [&log](T value, State state) { log.emplace_back(value, state); };
  }

  engine::testing::Harness h{{.dt = 0.25f}};
  // Monitors read this through a callback, so a test changes the watched value just by assigning
  // it.
  int32_t source = 100;
  std::vector<std::pair<int32_t, State>> reports;
};

TEST_F(JQNumericMonitoringTest, AOneStepChangeFinishesAtTheNextUpdate) {
  JQNumericMonitoringInt monitor([this] { return source; }, Recorder(reports), 1.0f);
  // The constructor itself reports the value it finds, as Reset. The other tests clear their log
  // after construction where this report would be in the way.
  EXPECT_EQ(reports, (std::vector<std::pair<int32_t, State>>{{100, State::Reset}}));
  reports.clear();
  monitor.Update();
  EXPECT_TRUE(reports.empty());  // nothing changed
  source = 101;
  monitor.Update();
  // A change of 1 has no whole value in between, so it finishes after one frame, a quarter of the
  // time gap.
  h.Frames(1);
  monitor.Update();
  EXPECT_EQ(reports,
            (std::vector<std::pair<int32_t, State>>{{100, State::Start}, {101, State::Finish}}));
  EXPECT_FALSE(monitor.IsAnimating());
}

TEST_F(JQNumericMonitoringTest, ALargerChangeAnimatesOverTheTimeGap) {
  JQNumericMonitoringInt monitor([this] { return source; }, Recorder(reports), 1.0f);
  reports.clear();
  // 50 over four frames is 12.5 a frame: 112.5 shows as 112 and 137.5 as 137.
  source = 150;
  monitor.Update();
  EXPECT_TRUE(monitor.IsAnimating());
  // The fourth update reaches 150 but still reports Animating; Finish comes with the fifth, and
  // the sixth must add nothing.
  for (int i = 0; i < 6; ++i) {
    h.Frames(1);
    monitor.Update();
  }
  EXPECT_EQ(reports, (std::vector<std::pair<int32_t, State>>{{100, State::Start},
                                                             {112, State::Animating},
                                                             {125, State::Animating},
                                                             {137, State::Animating},
                                                             {150, State::Animating},
                                                             {150, State::Finish}}));
}

TEST_F(JQNumericMonitoringTest, ANewChangeRestartsFromTheShownValueAndWaitsForItToMove) {
  JQNumericMonitoringInt monitor([this] { return source; }, Recorder(reports), 1.0f);
  source = 150;
  monitor.Update();
  h.Frames(2);
  monitor.Update();  // 125 shown
  reports.clear();
  source = 200;
  // The animation starts over from 125 towards 200. The shown value has not moved yet, so there is
  // no report, not even a second Start.
  monitor.Update();
  EXPECT_TRUE(reports.empty());
  // The new change gets the full time gap again: 75 over four frames is 18.75 a frame, and 143.75
  // shows as 143.
  h.Frames(1);
  monitor.Update();
  EXPECT_EQ(reports,
            (std::vector<std::pair<int32_t, State>>{{143, State::Animating}}));  // 125 + 75/4
}

TEST_F(JQNumericMonitoringTest, AFalseStartConditionHoldsChangesBack) {
  bool ready = false;
  // The condition reads ready by reference, so setting it later releases the change.
  JQNumericMonitoringInt monitor([this] { return source; }, Recorder(reports), 1.0f,
                                 [&] { return ready; });
  reports.clear();
  source = 120;
  monitor.Update();
  h.Frames(1);
  monitor.Update();
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(monitor.Value(), 100);
  ready = true;
  // The frame that passed while the change was held does not count: the animation starts now, from
  // 100.
  monitor.Update();
  EXPECT_EQ(reports, (std::vector<std::pair<int32_t, State>>{{100, State::Start}}));
}

TEST_F(JQNumericMonitoringTest, TheLongKindReportsEveryUpdateWhileSettled) {
  // Too large for 32 bits, so a narrowed value would show up in the reports.
  int64_t big = 5'000'000'000;
  std::vector<std::pair<int64_t, State>> longs;
  JQNumericMonitoringLong monitor([&] { return big; }, Recorder(longs), 1.0f);
  longs.clear();
  // Neither the value nor the time changes between these updates, yet both are reported; the
  // 32-bit kind stays silent here.
  monitor.Update();
  monitor.Update();
  EXPECT_EQ(longs, (std::vector<std::pair<int64_t, State>>{{big, State::Animating},
                                                           {big, State::Animating}}));
}

TEST_F(JQNumericMonitoringTest, FloatsAnimateWithoutTruncationAndNoGapFinishesAtOnce) {
  float level = 0.0f;
  std::vector<std::pair<float, State>> floats;
  JQNumericMonitoringFloat smooth([&] { return level; }, Recorder(floats), 1.0f);
  level = 0.5f;
  smooth.Update();
  h.Frames(1);
  smooth.Update();
  EXPECT_FLOAT_EQ(floats.back().first, 0.125f);
  // Both monitors write to this log, but smooth is not updated again, so from here it holds only
  // the reports of instant.
  floats.clear();
  JQNumericMonitoringFloat instant([&] { return level; }, Recorder(floats), 0.0f);
  level = 3.0f;
  // Even with a time gap of 0 the change takes two updates: this one reports Start with the old
  // value 0.5, and the next one Finish with 3.
  instant.Update();
  h.Frames(1);
  instant.Update();
  EXPECT_EQ(floats, (std::vector<std::pair<float, State>>{
                        {0.5f, State::Reset}, {0.5f, State::Start}, {3.0f, State::Finish}}));
}

TEST_F(JQNumericMonitoringTest, TheManagerUpdatesInOrderAndSurvivesRemovalsDuringItsWalk) {
  JQNumericMonitoringManager manager;
  std::vector<int> order;
  JQNumericMonitoringBase* second = nullptr;
  auto& first = manager.Add(std::make_unique<JQNumericMonitoringInt>([this] { return source; },
                                                                     [&](int32_t, State state) {
                                                                       order.push_back(1);
                                                                       // Reacting to Start alone matters: the constructor
                                                                       // already calls this with Reset, when second is
                                                                       // still null.
                                                                       if (state == State::Start)
                                                                         manager.Remove(second);
                                                                     },
                                                                     1.0f));
  second = &manager.Add(std::make_unique<JQNumericMonitoringInt>(
      [this] { return source; }, [&](int32_t, State) { order.push_back(2); }, 1.0f));
  EXPECT_EQ(manager.Count(), 2);
  order.clear();
  // Reset reports from both monitors without a Start, so nothing is removed here.
  manager.Reset();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  source = 180;
  order.clear();
  manager.Update();  // the first removes the second while the manager walks
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_TRUE(manager.IsAnimating());
  // The manager owns the monitor behind first, so the reference must not be used after the Clear
  // below.
  EXPECT_TRUE(first.IsAnimating());
  manager.Clear();
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_FALSE(manager.IsAnimating());
}

}  // namespace
