#pragma once
// KVL::TimeSpan: a signed duration in 100-nanosecond ticks, the unit of KVL::DateTime.
#include <cstdint>
#include <string>
#include <string_view>

namespace KVL {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  constexpr TimeSpan(int hours, int minutes, int seconds)
      : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
      : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
               seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  // The From* forms of whole or fractional units round to the nearest millisecond, away from zero
  // at the half, and saturate at the range ends.
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const {
    return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000);
  }
  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const {
    return static_cast<double>(ticks_) / TicksPerMillisecond;
  }

  constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
  TimeSpan& operator+=(TimeSpan other) {
    ticks_ += other.ticks_;
    return *this;
  }
  TimeSpan& operator-=(TimeSpan other) {
    ticks_ -= other.ticks_;
    return *this;
  }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "[-][d.]hh:mm:ss[.fffffff]" (the constant form).
  std::string ToString() const;
  // Standard forms "c", "g", "G", or a custom form of d, h, m, s, f, F specifiers with quoted or
  // backslash-escaped literals ("hh\\:mm\\:ss", "mm':'ss"). Throws KVL::FormatException for an
  // unknown form.
  std::string ToString(std::string_view format) const;

 private:
  int64_t ticks_ = 0;
};

}  // namespace KVL
