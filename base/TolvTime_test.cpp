#include "base/TolvTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/RealTime.h"
#include "net/messages/AccountMessages.h"

namespace {

using KVL::DateTime;

struct FakeConnection : TolvTime::Connection {
  bool connected = true;
  std::vector<const C2G_TimeSync*> sent;
  bool is_Connected() const override { return connected; }
  void SendPacket(const C2G_TimeSync& packet) override { sent.push_back(&packet); }
};

// The engine's frame clock on a manual clock: Frame(seconds) is one frame of that length.
class TolvTimeTest : public ::testing::Test {
 protected:
  TolvTimeTest() {
    engine::Time::Start(clock);
    engine::Time::set_maximumDeltaTime(10.0f);
    TolvTime::Reset();
    TolvTime::SetConnection(connection);
  }
  ~TolvTimeTest() override {
    TolvTime::Reset();
    engine::Time::Start(clock);
  }

  void Frame(double seconds) {
    clock.Advance(seconds);
    engine::Time::Advance();
    TolvTime::UpdateTime();
  }
  // One request and its answer after latency seconds.
  void Round(double latency, DateTime server_time = DateTime(2024, 5, 6, 12, 0, 0),
             int interval = 10) {
    TolvTime::TimeSync_DO();
    clock.Advance(latency);
    TolvTime::TimeSync_Received(server_time, interval);
  }

  engine::ManualClock clock;
  std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
};

TEST_F(TolvTimeTest, RealTimeIsTheServerTimeAdvancedByRealTimeToTheMillisecond) {
  clock.Advance(100.0);
  TolvTime::set_SERVER_TIME(DateTime(2024, 5, 6, 12, 0, 0));
  EXPECT_EQ(TolvTime::REAL_TIME(), DateTime(2024, 5, 6, 12, 0, 0));
  clock.Advance(1.2347);
  EXPECT_EQ(TolvTime::REAL_TIME(), DateTime(2024, 5, 6, 12, 0, 1, 235));
  EXPECT_EQ(TolvTime::SERVER_TIME(), DateTime(2024, 5, 6, 12, 0, 0));  // not advanced
  EXPECT_EQ(TolvTime::REAL_TIMESPAN().Ticks(), TolvTime::REAL_TIME().Ticks());
}

TEST_F(TolvTimeTest, LatencyIsTheMeanOfFewSamplesAndIsAddedToTheServerTime) {
  for (double latency : {0.2, 0.1, 0.3}) Round(latency);
  EXPECT_NEAR(TolvTime::NetworkLatency(), 0.2f, 1e-6f);
  EXPECT_EQ(connection->sent.size(), 3u);
  EXPECT_EQ(connection->sent[0], connection->sent[2]) << "one request object for every send";
  TolvTime::set_SERVER_TIME(DateTime(2024, 5, 6, 12, 0, 0));
  EXPECT_EQ(TolvTime::SERVER_TIME(), DateTime(2024, 5, 6, 12, 0, 0, 200));
}

TEST_F(TolvTimeTest, FromTheSixthSampleTheFilterAroundTheMedianDecides) {
  const struct {
    std::vector<double> samples;
    float estimate;
    std::vector<float> kept;
  } cases[] = {
      // median 4, deviation sqrt(19/6) = 1.78: 1, 2 and 6 go
      {{1, 2, 3, 4, 5, 6}, 4.0f, {3, 4, 5}},
      // nothing filtered; the smallest (first) goes so that five remain
      {{0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, 0.5f, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    TolvTime::set_time_sync_enable(false);
    for (double sample : c.samples) Round(sample);
    EXPECT_NEAR(TolvTime::NetworkLatency(), c.estimate, 1e-5f);
    ASSERT_EQ(TolvTime::LatencySamples().size(), c.kept.size());
    for (size_t i = 0; i < c.kept.size(); ++i)
      EXPECT_NEAR(TolvTime::LatencySamples()[i], c.kept[i], 1e-5f);
  }
}

TEST_F(TolvTimeTest, TurningSynchronisationOffForgetsTheLatency) {
  Round(0.5);
  TolvTime::set_time_sync_enable(false);
  EXPECT_EQ(TolvTime::NetworkLatency(), 0.0f);
  EXPECT_TRUE(TolvTime::LatencySamples().empty());
  TolvTime::set_SERVER_TIME(DateTime(2024, 5, 6, 12, 0, 0));
  EXPECT_EQ(TolvTime::SERVER_TIME(), DateTime(2024, 5, 6, 12, 0, 0));
}

TEST_F(TolvTimeTest, ALongFrameTicksOnceAndTheExcessIsDropped) {
  int ticks = 0;
  TolvTime::AddOneSecondsTimer([&ticks] { ++ticks; }, false);
  Frame(2.5);
  EXPECT_EQ(ticks, 1);
  Frame(0.6);  // 0.6 after the reset, not 2.1
  EXPECT_EQ(ticks, 1);
  Frame(0.4);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TolvTimeTest, SubscribersRunInOrderAndAFirstCallRunsOnlyTheNewOne) {
  std::vector<std::string> calls;
  TolvTime::AddOneSecondsTimer([&] { calls.push_back("a"); }, false);
  const int b = TolvTime::AddOneSecondsTimer([&] { calls.push_back("b"); }, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  Frame(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b"}));
  TolvTime::RemoveOneSecondsTimer(b);
  Frame(1.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "b", "a"}));
}

TEST_F(TolvTimeTest, TheTickSendsADueRequestAndWhileDisconnectedOnlyReschedules) {
  TolvTime::set_SERVER_TIME(DateTime(2024, 5, 6, 12, 0, 0));
  connection->connected = false;
  TolvTime::set_time_sync_enable(true);  // due at once: the next time starts at the minimum
  Frame(1.0);
  EXPECT_TRUE(connection->sent.empty());
  EXPECT_EQ(TolvTime::NextTimeSync(), DateTime(2024, 5, 6, 12, 0, 11));
  connection->connected = true;
  for (int i = 0; i < 9; ++i) Frame(1.0);
  EXPECT_TRUE(connection->sent.empty());
  Frame(1.0);  // 12:00:11 is due
  EXPECT_EQ(connection->sent.size(), 1u);
  // The answer sets the spacing of the following requests.
  clock.Advance(0.25);
  TolvTime::TimeSync_Received(DateTime(2024, 5, 6, 13, 0, 0), 30);
  EXPECT_EQ(TolvTime::TimeSyncInterval(), 30);
  EXPECT_EQ(TolvTime::NextTimeSync(), DateTime(2024, 5, 6, 13, 0, 30, 250));
  TolvTime::set_time_sync_enable(false);
  for (int i = 0; i < 40; ++i) Frame(1.0);
  EXPECT_EQ(connection->sent.size(), 1u);
}

TEST_F(TolvTimeTest, DayCountsUseCalendarDates) {
  TolvTime::set_SERVER_TIME(DateTime(2024, 5, 6, 0, 0, 30));
  EXPECT_EQ(TolvTime::CalcDaysFromNow(DateTime(2024, 5, 5, 23, 59, 0)), 1);
  clock.Advance(60.0);
  EXPECT_EQ(TolvTime::CalcDaysFromNow(DateTime(2024, 5, 5, 23, 59, 0)), 1);
  EXPECT_EQ(TolvTime::CalcDaysFromNow(DateTime(2024, 5, 8, 1, 0, 0)), -2);
  EXPECT_EQ(TolvTime::CalcDays(DateTime(2024, 3, 1, 0, 0, 1), DateTime(2024, 2, 28, 23, 59, 59)),
            2);
}

TEST_F(TolvTimeTest, RemainTimeValueThroughAWindow) {
  const DateTime begin(2024, 5, 6, 12, 0, 0), end(2024, 5, 6, 13, 0, 0);
  const struct {
    DateTime now;
    bool fill;
    float expected;
  } cases[] = {
      {DateTime(2024, 5, 6, 12, 30, 0), true, 0.5f},
      {DateTime(2024, 5, 6, 12, 30, 0), false, 0.5f},
      {DateTime(2024, 5, 6, 12, 45, 0), true, 0.75f},
      {DateTime(2024, 5, 6, 12, 45, 0), false, 0.25f},
      {DateTime(2024, 5, 6, 11, 30, 0), true, -0.5f},
      {DateTime(2024, 5, 6, 14, 0, 0), true, 2.0f},
  };
  for (const auto& c : cases) {
    TolvTime::set_SERVER_TIME(c.now);
    EXPECT_FLOAT_EQ(TolvTime::CalcRemainTimeValue(begin, end, c.fill), c.expected);
  }
  // A window of no length is over from its end on: never NaN.
  TolvTime::set_SERVER_TIME(DateTime(2024, 5, 6, 11, 0, 0));
  EXPECT_EQ(TolvTime::CalcRemainTimeValue(begin, begin, true), 0.0f);
  EXPECT_EQ(TolvTime::CalcRemainTimeValue(begin, begin, false), 1.0f);
  TolvTime::set_SERVER_TIME(begin);
  EXPECT_EQ(TolvTime::CalcRemainTimeValue(begin, begin, true), 1.0f);
}

TEST_F(TolvTimeTest, SetTimeScaleKeepsTheWidgetsOnUnscaledTime) {
  engine::RealTime::g_ignoreTimeScale = false;
  EXPECT_EQ(TolvTime::SetTimeScale(2.0f), 2.0f);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_TRUE(engine::RealTime::g_ignoreTimeScale);
  EXPECT_EQ(TolvTime::SetTimeScale(-1.0f), 2.0f);  // refused by the engine
  engine::Time::set_timeScale(1.0f);
}

}  // namespace
