// TolvTime's texts: durations, dates and countdowns by their string-table keys, and the clock-style
// forms that need no key.
#include <algorithm>
#include <cmath>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/EnumNames.h"

namespace {

using KVL::TimeSpan;

std::string L(std::string_view key) {
  return GlobalData::GetLocalizeText(key);
}
template <class... Args>
std::string L(std::string_view key, const Args&... args) {
  return GlobalData::GetLocalizeText(key, args...);
}

// Joins both parts into one number for the string's single seconds argument: 5 and 250 give 5.25.
float SecondsWithMillis(int sec, int millisec) {
  return static_cast<float>(sec) + static_cast<float>(millisec) / 1000.0f;
}

// Below a minute: no negative seconds.
std::string SecondsPart(TimeSpan span, bool show_millisec) {
  // A span already past shows zero in the whole-second form, even when milliseconds were asked
  // for.
  if (span.Seconds() < 0) return TolvTime::ParserBySec(0, 0, false);
  return TolvTime::ParserBySec(span.Seconds(), span.Milliseconds(), show_millisec);
}

const char* DayName(KVL::DayOfWeek day) {
  static constexpr const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
  // The cast to an unsigned type turns a negative value into a huge one, so the single upper bound
  // check below catches both ends; an unknown day reads as Sunday.
  const auto index = static_cast<size_t>(day);
  return index < std::size(kNames) ? kNames[index] : "Sunday";
}

}  // namespace

// The single units are formed as often as rows showing times are refilled.
std::string TolvTime::ParserByDay(int day) {
  // Static per thread: the key object is built on a thread's first call and used again by its
  // later ones. The other single-unit texts follow the same pattern.
  thread_local const auto key = KVL::ClientStringData::CachedKey("Time_Day");
  return key.Text(day);
}
std::string TolvTime::ParserByHour(int hour) {
  thread_local const auto key = KVL::ClientStringData::CachedKey("Time_Hour");
  return key.Text(hour);
}
std::string TolvTime::ParserByMin(int min) {
  thread_local const auto key = KVL::ClientStringData::CachedKey("Time_Min");
  return key.Text(min);
}

std::string TolvTime::ParserBySec(int sec, int milli_sec, bool show_millisec) {
  // The form with milliseconds has its own string key and takes a fractional number, while the
  // plain form passes the whole seconds.
  if (show_millisec) return L("Time_SecondMilli", SecondsWithMillis(sec, milli_sec));
  thread_local const auto key = KVL::ClientStringData::CachedKey("Time_Second");
  return key.Text(sec);
}

std::string TolvTime::ParserByDayHour(int day, int hour) {
  return L("Time_Day_Hour", day, hour);
}
std::string TolvTime::ParserByHourMin(int hour, int min) {
  return L("Time_Hour_Min", hour, min);
}

std::string TolvTime::ParserByMinSec(int min, int sec, int millisec, bool show_millisec) {
  // As in ParserBySec, milliseconds are folded into the seconds argument and select another string
  // key.
  if (show_millisec) return L("Time_Min_SecondMilli", min, SecondsWithMillis(sec, millisec));
  return L("Time_Min_Second", min, sec);
}

std::string TolvTime::ParserByMinSec(double seconds, bool show_millisec) {
  const TimeSpan span = TimeSpan::FromSeconds(seconds);
  // Total minutes carry the hours, while Seconds() is only the remainder: 3725 seconds become 62
  // minutes and 5 seconds.
  return ParserByMinSec(static_cast<int>(span.TotalMinutes()), span.Seconds(), span.Milliseconds(),
                        show_millisec);
}

std::string TolvTime::ParserByMinSec(int seconds) {
  return ParserByMinSec(static_cast<double>(seconds), false);
}

std::string TolvTime::ParserByMonth(int month) {
  return L("Time_Month", month);
}
std::string TolvTime::ParserByMonthDay(int month, int day) {
  return L("Time_Month_Day", month, day);
}

std::string TolvTime::ParserFullTime(KVL::DateTime v) {
  return L("Time_FullTimeHour", v.Year(), v.Month(), v.Day(), v.Hour());
}

std::string TolvTime::ParserFullTimeMinute(KVL::DateTime v) {
  return L("Time_FullTimeMinute", v.Year(), v.Month(), v.Day(), v.Hour(), v.Minute());
}

std::string TolvTime::ParseDayOfWeek(KVL::DayOfWeek day) {
  // The day's English name only completes the key, such as Time_DayOfWeek_Monday; the text shown
  // comes from the string table. Changing kNames therefore changes which keys are looked up.
  return L(KVL::Format("Time_DayOfWeek_{0}", DayName(day)));
}

std::string TolvTime::ParserCountdown(TimeSpan span) {
  // Days are folded into the hours, since the countdown has no day part: 1 day and 2 hours show as
  // 26 hours.
  return L("Time_Countdown", static_cast<int>(span.TotalHours()), span.Minutes(), span.Seconds());
}

std::string TolvTime::Parser(TimeSpan span, bool show_millisec) {
  // The tests run from the largest unit down, and each form keeps two neighbouring units and drops
  // the rest: 90061 seconds (1 day 1:01:01) show as 1 day 1 hour. A zero second unit stays, so
  // 3600 seconds show as 1 hour 0 minutes.
  if (span.Days() > 0) return ParserByDayHour(span.Days(), span.Hours());
  if (span.Hours() > 0) return ParserByHourMin(span.Hours(), span.Minutes());
  // Negative spans fail both tests above and end up here too, where SecondsPart handles them.
  if (span.Minutes() < 1) return SecondsPart(span, show_millisec);
  return ParserByMinSec(span.Minutes(), span.Seconds(), span.Milliseconds(), show_millisec);
}

std::string TolvTime::ParserSeconds(float seconds, bool show_millisec) {
  return Parser(TimeSpan::FromSeconds(seconds), show_millisec);
}

std::string TolvTime::ParserMinutes(int minutes, bool show_millisec) {
  return Parser(TimeSpan::FromMinutes(minutes), show_millisec);
}

std::string TolvTime::ParserAuto(TimeSpan span, bool show_millisec) {
  // Only the neighbouring unit decides whether the pair shrinks: 1 day and 5 minutes has zero
  // hours and shows as 1 day, while 2 hours exactly shows as 2 hours.
  if (span.Days() > 0)
    return span.Hours() == 0 ? ParserByDay(span.Days())
                             : ParserByDayHour(span.Days(), span.Hours());
  if (span.Hours() > 0)
    return span.Minutes() == 0 ? ParserByHour(span.Hours())
                               : ParserByHourMin(span.Hours(), span.Minutes());
  if (span.Minutes() < 1) return SecondsPart(span, show_millisec);
  if (span.Seconds() == 0) return ParserByMin(span.Minutes());
  return ParserByMinSec(span.Minutes(), span.Seconds(), span.Milliseconds(), show_millisec);
}

std::string TolvTime::ParserShort(TimeSpan span, bool show_millisec) {
  // The unit is chosen by ShortOf alone, so a row that compares ShortSpan values sees a change
  // exactly when the text without milliseconds would differ in unit or number.
  const ShortSpan shown = ShortOf(span);
  // ShortSpan holds no milliseconds, so this case has to go back to the full span.
  if (show_millisec && shown.unit == ShortSpan::Unit::Second) return SecondsPart(span, true);
  return ParserShort(shown);
}

TolvTime::ShortSpan TolvTime::ShortOf(TimeSpan span) {
  using Unit = ShortSpan::Unit;
  if (span.Days() > 0) return {Unit::Day, span.Days()};
  if (span.Hours() > 0) return {Unit::Hour, span.Hours()};
  if (span.Minutes() > 0) return {Unit::Minute, span.Minutes()};
  // Clamped to zero like SecondsPart, so a span that has run out keeps comparing equal while it
  // goes further below zero.
  return {Unit::Second, std::max(span.Seconds(), 0)};
}

std::string TolvTime::ParserShort(ShortSpan span) {
  switch (span.unit) {
    case ShortSpan::Unit::Day:
      return ParserByDay(span.value);
    case ShortSpan::Unit::Hour:
      return ParserByHour(span.value);
    case ShortSpan::Unit::Minute:
      return ParserByMin(span.value);
    case ShortSpan::Unit::Second:
      // Seconds leave the switch for the return below it, which also gives the function a result
      // for a unit value outside the enum.
      break;
  }
  return ParserBySec(span.value, 0, false);
}

std::string TolvTime::ParserDuration(int seconds) {
  const TimeSpan span = TimeSpan::FromSeconds(seconds);
  std::string text;
  // Zero units are left out, even between two others: 86700 seconds give 1 day and 5 minutes with
  // no hours. Zero seconds give an empty text, so callers that need a visible zero must supply it.
  if (span.Days() >= 1) text = ParserByDay(span.Days());
  const auto append = [&text](const std::string& unit) {
    text = KVL::Format("{0} {1}", text, unit);
  };
  if (span.Hours() != 0) append(ParserByHour(span.Hours()));
  if (span.Minutes() != 0) append(ParserByMin(span.Minutes()));
  if (span.Seconds() != 0) append(ParserBySec(span.Seconds(), 0, false));
  return text;
}

std::string TolvTime::ParserTimeFormat(float seconds) {
  return ParserTimeFormat(TimeSpan::FromSeconds(seconds));
}

std::string TolvTime::ParserTimeFormat(TimeSpan span) {
  // The leading unit picks the form, and the smaller ones are then shown even when zero, because
  // position alone tells them apart: 3600 seconds give 1:00:00.
  if (span.Days() > 0) {
    return KVL::Format("{0}d {1}:{2:00}:{3:00}", span.Days(), span.Hours(), span.Minutes(),
                       span.Seconds());
  }
  if (span.Hours() > 0)
    return KVL::Format("{0}:{1:00}:{2:00}", span.Hours(), span.Minutes(), span.Seconds());
  if (span.Minutes() > 0) return KVL::Format("{0:00}:{1:00}", span.Minutes(), span.Seconds());
  if (span.Seconds() > 0) return KVL::Format("0:{0:00}", span.Seconds());
  // Reached by zero, by fractions below one second and by negative spans.
  return "0:0";
}

std::string TolvTime::TimeSubscriptText(float time_value) {
  const float whole = std::trunc(time_value);
  const float tenths = (time_value - whole) * 10.0f;
  const auto w = static_cast<int64_t>(whole);
  // Rounding up would make a tenth of 10 here: 3.95 has 9.5 tenths and shows 3 with a subscript 9,
  // not 4. Below that, 3.14 has 1.4 tenths and shows a subscript 2.
  if (tenths > 9.0f) return KVL::Format("{0}.[sub]{1}[/sub]", w, 9);
  // Rounded up, but a float that lands a hair above a tenth (3.2f is 3.2000000477) keeps its tenth.
  if (tenths > 0.0f)
    return KVL::Format("{0}.[sub]{1}[/sub]", w, static_cast<int>(std::ceil(tenths - 1e-3f)));
  // Whole numbers get no decimal part and no markup.
  return std::to_string(w);
}

std::string TolvTime::GetBetweenTimeText(KVL::DateTime begin, KVL::DateTime end) {
  // The extreme dates stand for an open side, so each must be tested before formatting or it would
  // be shown as a real date. With both sides open the text is empty.
  const bool hasBegin = begin != KVL::DateTime::MinValue();
  const bool hasEnd = end != KVL::DateTime::MaxValue();
  if (hasBegin && hasEnd)
    return L("Time_BeginEndTime", ParserFullTimeMinute(begin), ParserFullTimeMinute(end));
  if (hasBegin) return L("Time_BeginTimeOnly", ParserFullTimeMinute(begin));
  if (hasEnd) return L("Time_EndTimeOnly", ParserFullTimeMinute(end));
  return {};
}

std::string TolvTime::ParseDatetimeGracefull(KVL::DateTime value, int flag) {
  using F = eParseDatetimFlag;
  // Year and month put the separator after themselves, hour and minutes before, and the day adds
  // none. With the day present, the parts are thus one space apart and no space trails.
  const std::string separator = ContainDatetimeFlag(flag, F::WITH_SPACE) ? " " : "";
  std::string text;
  // The check bits only hide parts, and ALL sets them too: with ALL, a date in the current year at
  // 14:00 shows month, day and hour. The current year is taken from the server clock.
  if (ContainDatetimeFlag(flag, F::YEAR) &&
      !(ContainDatetimeFlag(flag, F::YEAR_CHECK) && value.Year() == REAL_TIME().Year())) {
    text += L("Time_TimeYear", value.Year()) + separator;
  }
  if (ContainDatetimeFlag(flag, F::MONTH)) text += L("Time_TimeMonth", value.Month()) + separator;
  if (ContainDatetimeFlag(flag, F::DAY)) text += L("Time_TimeDay", value.Day());
  // The hour is hidden only at exactly 00:00; at 00:30 it stays, so that the minutes don't stand
  // alone.
  if (ContainDatetimeFlag(flag, F::HOUR) &&
      !(ContainDatetimeFlag(flag, F::HOUR_CHECK) && value.Hour() == 0 && value.Minute() == 0)) {
    text += separator + L("Time_TimeHour", value.Hour());
  }
  if (ContainDatetimeFlag(flag, F::MINUTES) &&
      !(ContainDatetimeFlag(flag, F::MINUTES_CHECK) && value.Minute() == 0)) {
    text += separator + L("Time_TimeMinutes", value.Minute());
  }
  return text;
}
