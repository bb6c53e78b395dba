/*
 * Pins down calendar arithmetic, the binary form and the time zone rules of DateTime, and the
 * rounding of TimeSpan. The local offset and the clock are static state shared by the whole
 * process, so the fixture sets the offset before each DateTimeTest and clears both afterwards. The
 * expected hours in these tests rest on that +09:00 offset. The TimeSpan test needs neither and
 * uses no fixture.
 */
#include "kvl/data/DateTime.h"

#include <gtest/gtest.h>

#include "kvl/data/Random.h"

namespace KVL {
namespace {

class DateTimeTest : public testing::Test {
 protected:
  void SetUp() override { DateTime::SetLocalOffset(TimeSpan(9, 0, 0)); }
  void TearDown() override {
    DateTime::SetLocalOffset(std::nullopt);
    DateTime::SetClock(nullptr);
  }
};

TEST_F(DateTimeTest, CalendarFieldsRoundTripThroughTicks) {
  struct Case {
    int y, mo, d, h, mi, s, ms;
    DayOfWeek dow;
  };
  // The rows sit on calendar edges: the first and last days of the range, the leap day of 2000
  // (divisible by 400) and the first of March 1900, a century year without a leap day.
  const Case cases[] = {{1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday},
                        {2000, 2, 29, 12, 30, 45, 500, DayOfWeek::Tuesday},
                        {2020, 12, 31, 23, 59, 59, 999, DayOfWeek::Thursday},
                        {1900, 3, 1, 0, 0, 0, 0, DayOfWeek::Thursday},
                        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday}};
  for (const Case& c : cases) {
    DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.Millisecond(), c.ms);
    EXPECT_EQ(t.GetDayOfWeek(), c.dow) << c.y;
  }
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(2000, 2, 30).Ticks(), 0);  // invalid fields give the minimum
}

TEST_F(DateTimeTest, BinaryFormMatchesThePlatformLayout) {
  DateTime utc(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (int64_t{1} << 62));
  DateTime unspecified(2020, 1, 1);
  EXPECT_EQ(unspecified.ToBinary(), unspecified.Ticks());
  // A local value stores its UTC ticks: nine hours earlier at +09:00.
  DateTime local(2020, 1, 1, 9, 0, 0, 0, DateTimeKind::Local);
  // Compared as unsigned because the local flag is bit 63, the sign bit of the int64 result; bit
  // 62 must stay clear.
  EXPECT_EQ(static_cast<uint64_t>(local.ToBinary()),
            static_cast<uint64_t>(utc.Ticks()) | 0x8000000000000000ULL);
  DateTime back = DateTime::FromBinary(local.ToBinary());
  EXPECT_EQ(back.Ticks(), local.Ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
  // The earliest local values wrap below zero and come back.
  DateTime early(1, 1, 1, 3, 0, 0, 0, DateTimeKind::Local);
  // 03:00 on the first day less nine hours is -6 h, or -216,000,000,000 ticks.
  EXPECT_EQ(DateTime::FromBinary(early.ToBinary()).Ticks(), early.Ticks());
  // One tick past the maximum, with no kind bits set, must give no value.
  EXPECT_FALSE(DateTime::TryFromBinary(DateTime::MaxTicks + 1).has_value());
}

TEST_F(DateTimeTest, KindConversionsUseTheLocalOffset) {
  DateTime utc(2020, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Hour(), 9);
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
  EXPECT_EQ(local - utc, TimeSpan(9, 0, 0));  // differences ignore the kind
}

TEST_F(DateTimeTest, NowComesFromTheClockAndSeedsTheRandomGenerator) {
  DateTime fixed(2021, 5, 5, 0, 0, 0, 0, DateTimeKind::Utc);
  // The lambda holds a reference to a local, so the clock must not be read once this body has
  // ended; TearDown replaces it.
  DateTime::SetClock([&] { return fixed.Ticks(); });
  EXPECT_EQ(DateTime::UtcNow().Ticks(), fixed.Ticks());
  EXPECT_EQ(DateTime::Now().Hour(), 9);
  EXPECT_EQ(DateTime::Today().Hour(), 0);
  Random random;
  // The equality holds only because the clock stands still: the generator's seed and this later
  // Now() read the same tick.
  EXPECT_EQ(random.Value(), DateTime::Now().ToBinary());
}

TEST_F(DateTimeTest, ArithmeticClampsAndCutsMonthEnds) {
  DateTime jan31(2021, 1, 31, 10, 0, 0);
  // February 2021 has no 31st, so the day is cut to 28 while the time of day stays.
  EXPECT_EQ(jan31.AddMonths(1), DateTime(2021, 2, 28, 10, 0, 0));
  EXPECT_EQ(DateTime(2020, 2, 29).AddYears(1), DateTime(2021, 2, 28));
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN), DateTime::MinValue());
  EXPECT_EQ(DateTime(2020, 1, 1).AddSeconds(1.5), DateTime(2020, 1, 1, 0, 0, 1, 500));
}

TEST(TimeSpanTest, FromUnitsRoundToMilliseconds) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 10'000'000);
  // -1000.5 ms goes to -1001 ms, away from zero, while 1000.4 ms above drops to 1000.
  EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -10'010'000);
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  // 86,400,000 + 7,200,000 + 180,000 + 4,000 + 5 ms.
  EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).TotalMilliseconds(), 93784005.0);
}

}  // namespace
}  // namespace KVL
