#pragma once
// Day arithmetic of the record operations. "Today's begin" of a daily window is the
// calendar date of now plus the time of day of the stored time; dates are compared whole, times of
// day ignored. The result keeps the kind of the time it is built on.
#include <cstdint>

#include "kvl/data/DateTime.h"

namespace record_time {

// The date of day with the time of day of timeOfDay.
inline KVL::DateTime At(KVL::DateTime day, KVL::DateTime timeOfDay) {
  return KVL::DateTime(day.Date().Ticks() + timeOfDay.TimeOfDay().Ticks(), day.Kind());
}

// The date after day with the time of day of timeOfDay.
inline KVL::DateTime NextDayAt(KVL::DateTime day, KVL::DateTime timeOfDay) {
  return KVL::DateTime(
      day.Date().Ticks() + KVL::TimeSpan::TicksPerDay + timeOfDay.TimeOfDay().Ticks(), day.Kind());
}

// Whole calendar days from the date of from to the date of to (negative when to is earlier).
inline std::int64_t DaysBetween(KVL::DateTime from, KVL::DateTime to) {
  return (to.Date().Ticks() - from.Date().Ticks()) / KVL::TimeSpan::TicksPerDay;
}

}  // namespace record_time
