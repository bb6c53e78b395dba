#include <gtest/gtest.h>

#include <string>

#include "base/TolvTime.h"
#include "engine/time/Clock.h"
#include "kvl/testing/StringTable.h"

namespace {

using KVL::DateTime;
using KVL::TimeSpan;
using Flag = TolvTime::eParseDatetimFlag;

int Flags(std::initializer_list<Flag> flags) {
  int value = 0;
  for (Flag f : flags) value |= static_cast<int>(f);
  return value;
}

class TolvTimeTextTest : public ::testing::Test {
 protected:
  TolvTimeTextTest() {
    engine::Time::Start(clock);
    TolvTime::Reset();
    TolvTime::set_SERVER_TIME(DateTime(2024, 5, 6, 12, 0, 0));
    LoadStringTable({
        {"Time_Day", "{0}d"},
        {"Time_Hour", "{0}h"},
        {"Time_Min", "{0}m"},
        {"Time_Second", "{0}s"},
        {"Time_SecondMilli", "{0}s"},
        {"Time_Day_Hour", "{0}d {1}h"},
        {"Time_Hour_Min", "{0}h {1}m"},
        {"Time_Min_Second", "{0}m {1}s"},
        {"Time_Min_SecondMilli", "{0}m {1}s"},
        {"Time_Month", "{0}mo"},
        {"Time_Month_Day", "{0}/{1}"},
        {"Time_FullTimeHour", "{0}-{1:00}-{2:00} {3}h"},
        {"Time_FullTimeMinute", "{0}-{1:00}-{2:00} {3:00}:{4:00}"},
        {"Time_DayOfWeek_Monday", "Mon"},
        {"Time_Countdown", "{0}:{1:00}:{2:00}"},
        {"Time_BeginEndTime", "{0} ~ {1}"},
        {"Time_BeginTimeOnly", "from {0}"},
        {"Time_EndTimeOnly", "until {0}"},
        {"Time_TimeYear", "{0}y"},
        {"Time_TimeMonth", "{0}M"},
        {"Time_TimeDay", "{0}d"},
        {"Time_TimeHour", "{0}h"},
        {"Time_TimeMinutes", "{0}min"},
    });
  }
  ~TolvTimeTextTest() override {
    TolvTime::Reset();
    KVL::ClientStringData::ClearInstance();
  }

  engine::ManualClock clock;
};

TEST_F(TolvTimeTextTest, ClockStyleTexts) {
  const struct {
    float seconds;
    const char* expected;
  } cases[] = {{0, "0:0"},        {5, "0:05"},           {65, "01:05"},
               {3725, "1:02:05"}, {90061, "1d 1:01:01"}, {-5, "0:0"}};
  for (const auto& c : cases)
    EXPECT_EQ(TolvTime::ParserTimeFormat(c.seconds), c.expected) << c.seconds;
  EXPECT_EQ(TolvTime::ParserCountdown(TimeSpan(1, 2, 3, 4)), "26:03:04");
}

TEST_F(TolvTimeTextTest, SubscriptTextsRoundTheTenthUpAndNeverShowTen) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {3.0f, "3"},
      {3.05f, "3.[sub]1[/sub]"},
      {3.95f, "3.[sub]9[/sub]"},
      {3.2f, "3.[sub]2[/sub]"},  // 3.2f is a hair above 3.2: still 2
      {3.21f, "3.[sub]3[/sub]"},
      {0.01f, "0.[sub]1[/sub]"},
      {12.0f, "12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TolvTime::TimeSubscriptText(c.value), c.expected) << c.value;
}

TEST_F(TolvTimeTextTest, DurationsPickTheirUnits) {
  const TimeSpan oneDay(1, 0, 0, 0, 0);
  const struct {
    std::string got;
    const char* expected;
  } cases[] = {
      {TolvTime::Parser(oneDay, false), "1d 0h"},
      {TolvTime::ParserAuto(oneDay, false), "1d"},
      {TolvTime::ParserShort(oneDay, false), "1d"},
      {TolvTime::Parser(TimeSpan(0, 2, 30, 0), false), "2h 30m"},
      {TolvTime::ParserAuto(TimeSpan(0, 2, 0, 0), false), "2h"},
      {TolvTime::Parser(TimeSpan(0, 0, 2, 5), false), "2m 5s"},
      {TolvTime::ParserAuto(TimeSpan(0, 0, 2, 0), false), "2m"},
      {TolvTime::ParserShort(TimeSpan(0, 1, 2, 5), false), "1h"},
      {TolvTime::ParserShort(TimeSpan(0, 0, 2, 5), false), "2m"},
      {TolvTime::ParserShort(TimeSpan(0, 0, 0, 7, 250), false), "7s"},
      {TolvTime::ParserShort(TimeSpan(0, 0, 0, 7, 250), true), "7.25s"},
      {TolvTime::ParserShort(-TimeSpan(0, 0, 0, 3), false), "0s"},
      {TolvTime::Parser(-TimeSpan(0, 0, 0, 3), false), "0s"},  // negative: no negative seconds
      {TolvTime::ParserSeconds(45.25f, true), "45.25s"},
      {TolvTime::ParserSeconds(45.25f, false), "45s"},
      {TolvTime::ParserMinutes(90, false), "1h 30m"},
      {TolvTime::ParserByMinSec(3725), "62m 5s"},
      {TolvTime::ParserByMinSec(65.5, true), "1m 5.5s"},
      {TolvTime::ParserDuration(90061), "1d 1h 1m 1s"},
      {TolvTime::ParserDuration(3725), " 1h 2m 5s"},
      {TolvTime::ParserDuration(86400 + 5), "1d 5s"},
      {TolvTime::ParserDuration(0), ""},
      {TolvTime::ParserByMonth(5), "5mo"},
      {TolvTime::ParserByMonthDay(5, 6), "5/6"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(TolvTimeTextTest, DatesAndPeriods) {
  const DateTime begin(2024, 5, 6, 9, 5, 0), end(2024, 6, 1, 18, 30, 0);
  EXPECT_EQ(TolvTime::ParserFullTime(begin), "2024-05-06 9h");
  EXPECT_EQ(TolvTime::ParserFullTimeMinute(begin), "2024-05-06 09:05");
  EXPECT_EQ(TolvTime::ParseDayOfWeek(KVL::DayOfWeek::Monday), "Mon");
  EXPECT_EQ(TolvTime::ParseDayOfWeek(KVL::DayOfWeek::Friday), "Time_DayOfWeek_Friday");
  EXPECT_EQ(TolvTime::GetBetweenTimeText(begin, end), "2024-05-06 09:05 ~ 2024-06-01 18:30");
  EXPECT_EQ(TolvTime::GetBetweenTimeText(begin, DateTime::MaxValue()), "from 2024-05-06 09:05");
  EXPECT_EQ(TolvTime::GetBetweenTimeText(DateTime::MinValue(), end), "until 2024-06-01 18:30");
  EXPECT_EQ(TolvTime::GetBetweenTimeText(DateTime::MinValue(), DateTime::MaxValue()), "");
}

TEST_F(TolvTimeTextTest, GracefulDatesShowTheChosenParts) {
  using F = Flag;
  const struct {
    DateTime value;
    int flags;
    const char* expected;
  } cases[] = {
      {DateTime(2024, 7, 8, 9, 10, 0), Flags({F::YEAR, F::MONTH, F::DAY, F::YEAR_CHECK}), "7M8d"},
      {DateTime(2023, 7, 8, 9, 10, 0), Flags({F::YEAR, F::MONTH, F::DAY, F::YEAR_CHECK}),
       "2023y7M8d"},
      {DateTime(2023, 7, 8, 9, 10, 0),
       Flags({F::YEAR, F::MONTH, F::DAY, F::HOUR, F::MINUTES, F::WITH_SPACE}),
       "2023y 7M 8d 9h 10min"},
      {DateTime(2024, 7, 8, 0, 0, 0),
       Flags({F::DAY, F::HOUR, F::MINUTES, F::HOUR_CHECK, F::MINUTES_CHECK}), "8d"},
      {DateTime(2024, 7, 8, 0, 30, 0), Flags({F::DAY, F::HOUR, F::HOUR_CHECK}), "8d0h"},
      {DateTime(2024, 7, 8, 9, 0, 0), Flags({F::HOUR, F::MINUTES, F::MINUTES_CHECK, F::WITH_SPACE}),
       " 9h"},
      {DateTime(2024, 7, 8, 9, 0, 0), Flags({F::None}), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TolvTime::ParseDatetimeGracefull(c.value, c.flags), c.expected) << c.flags;
  EXPECT_TRUE(TolvTime::ContainDatetimeFlag(Flags({F::YEAR, F::DAY}), F::DAY));
  EXPECT_FALSE(TolvTime::ContainDatetimeFlag(Flags({F::YEAR}), F::DAY));
}

}  // namespace
