#include "kvl/data/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "kvl/data/Format.h"

namespace KVL {

namespace {

constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr uint64_t kLocalMask = 0x8000'0000'0000'0000;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000;

constexpr const char* kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

// The clock and zone settings are process-wide; a lock keeps a test's swap from racing a worker.
struct ClockState {
  std::mutex mutex;
  DateTime::ClockSource source;
  std::optional<TimeSpan> fixedOffset;
};

ClockState& State() {
  static ClockState state;
  return state;
}

int64_t SystemUtcTicks() {
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::UnixEpochTicks +
         std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int64_t DateToTicks(int year, int month, int day) {
  const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  int64_t y = year - 1;
  int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * TimeSpan::TicksPerDay;
}

int64_t Clamp(int64_t ticks) {
  return ticks < DateTime::MinTicks ? DateTime::MinTicks
                                    : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

int64_t AddClamped(int64_t ticks, int64_t delta) {
  int64_t result;
  if (__builtin_add_overflow(ticks, delta, &result)) {
    return delta > 0 ? DateTime::MaxTicks : DateTime::MinTicks;
  }
  return Clamp(result);
}

void AppendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (value < 0) out.push_back('-');
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

void AppendOffset(std::string& out, TimeSpan offset, int run) {
  int64_t ticks = offset.Ticks();
  out.push_back(ticks < 0 ? '-' : '+');
  if (ticks < 0) ticks = -ticks;
  int hours = static_cast<int>(ticks / TimeSpan::TicksPerHour);
  int minutes = static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60);
  AppendPadded(out, hours, run == 1 ? 1 : 2);
  if (run >= 3) {
    out.push_back(':');
    AppendPadded(out, minutes, 2);
  }
}

[[noreturn]] void BadDateFormat() {
  throw FormatException("Input string was not in a correct format.");
}

std::string_view ExpandStandard(char c) {
  switch (c) {
    case 'd':
      return "MM/dd/yyyy";
    case 'D':
      return "dddd, dd MMMM yyyy";
    case 'f':
      return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
      return "MM/dd/yyyy HH:mm";
    case 'G':
      return "MM/dd/yyyy HH:mm:ss";
    case 'm':
    case 'M':
      return "MMMM dd";
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return "HH:mm";
    case 'T':
      return "HH:mm:ss";
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U':
      return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'y':
    case 'Y':
      return "yyyy MMMM";
    default:
      return {};
  }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    ticks_ = MinTicks;
    return;
  }
  ticks_ = DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

bool DateTime::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

void DateTime::SetClock(ClockSource source) {
  std::lock_guard lock(State().mutex);
  State().source = std::move(source);
}

DateTime DateTime::UtcNow() {
  ClockSource source;
  {
    std::lock_guard lock(State().mutex);
    source = State().source;
  }
  return DateTime(source ? source() : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
  return Now().Date();
}

void DateTime::SetLocalOffset(std::optional<TimeSpan> offset) {
  std::lock_guard lock(State().mutex);
  State().fixedOffset = offset;
}

TimeSpan DateTime::LocalOffsetAtUtc(int64_t utcTicks) {
  {
    std::lock_guard lock(State().mutex);
    if (State().fixedOffset) return *State().fixedOffset;
  }
  int64_t seconds = (utcTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return TimeSpan();
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

TimeSpan DateTime::LocalOffsetAtLocal(int64_t localTicks) {
  // The offset at the UTC moment that this wall-clock time would be; two rounds settle it
  // except inside a daylight-saving jump, where either side's offset is acceptable.
  TimeSpan offset = LocalOffsetAtUtc(localTicks);
  return LocalOffsetAtUtc(localTicks - offset.Ticks());
}

int DateTime::DatePart(int part) const {
  int64_t n = ticks_ / TimeSpan::TicksPerDay;
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  if (y1 == 4) y1 = 3;
  if (part == 0) return static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  n -= y1 * 365;
  if (part == 1) return static_cast<int>(n + 1);
  bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const int* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  int m = static_cast<int>(n >> 5) + 1;
  while (n >= days[m]) ++m;
  if (part == 2) return m;
  return static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const {
  return DatePart(0);
}
int DateTime::DayOfYear() const {
  return DatePart(1);
}
int DateTime::Month() const {
  return DatePart(2);
}
int DateTime::Day() const {
  return DatePart(3);
}

DayOfWeek DateTime::GetDayOfWeek() const {
  return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  return DateTime(AddClamped(ticks_, ticks), kind_);
}

namespace {
int64_t ScaledTicks(double value, int64_t millisecondsPerUnit) {
  // Whole milliseconds, halves away from zero: the Add* methods never add a fraction of one.
  double millis = value * static_cast<double>(millisecondsPerUnit);
  millis += millis >= 0 ? 0.5 : -0.5;
  constexpr int64_t kLimitMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond;
  constexpr double kLimit = static_cast<double>(kLimitMillis);
  if (std::isnan(millis)) return 0;
  if (millis > kLimit) return DateTime::MaxTicks;
  if (millis < -kLimit) return -DateTime::MaxTicks;
  return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
  return AddTicks(ScaledTicks(value, 1));
}
DateTime DateTime::AddSeconds(double value) const {
  return AddTicks(ScaledTicks(value, 1000));
}
DateTime DateTime::AddMinutes(double value) const {
  return AddTicks(ScaledTicks(value, 60'000));
}
DateTime DateTime::AddHours(double value) const {
  return AddTicks(ScaledTicks(value, 3'600'000));
}
DateTime DateTime::AddDays(double value) const {
  return AddTicks(ScaledTicks(value, 86'400'000));
}

DateTime DateTime::AddMonths(int months) const {
  int y = Year();
  int64_t total = static_cast<int64_t>(y) * 12 + (Month() - 1) + months;
  int64_t year = total / 12;
  int month = static_cast<int>(total % 12) + 1;
  if (year < 1) return DateTime(MinTicks, kind_);
  if (year > 9999) return DateTime(MaxTicks, kind_);
  int day = Day();
  int limit = DaysInMonth(static_cast<int>(year), month);
  if (day > limit) day = limit;
  return DateTime(DateToTicks(static_cast<int>(year), month, day) + ticks_ % TimeSpan::TicksPerDay,
                  kind_);
}

DateTime DateTime::AddYears(int years) const {
  if (years > 10000 || years < -10000) return DateTime(years > 0 ? MaxTicks : MinTicks, kind_);
  return AddMonths(years * 12);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(AddClamped(ticks_, -LocalOffsetAtLocal(ticks_).Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(AddClamped(ticks_, LocalOffsetAtUtc(ticks_).Ticks()), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  if (kind_ == DateTimeKind::Local) {
    int64_t ticks = ticks_ - LocalOffsetAtLocal(ticks_).Ticks();
    if (ticks < 0) ticks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalMask);
  }
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
}

std::optional<DateTime> DateTime::TryFromBinary(int64_t data) {
  int64_t ticks = data & kTicksMask;
  if ((static_cast<uint64_t>(data) & kLocalMask) != 0) {
    // Local: UTC ticks, possibly wrapped below zero by the writer.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
    int64_t offset = LocalOffsetAtUtc(Clamp(ticks)).Ticks();
    ticks += offset;
    if (ticks < 0) ticks += TimeSpan::TicksPerDay;
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Local);
  }
  if (ticks > MaxTicks) return std::nullopt;
  return DateTime(ticks, static_cast<DateTimeKind>(static_cast<uint64_t>(data) >> 62));
}

DateTime DateTime::FromBinary(int64_t data) {
  if (auto value = TryFromBinary(data)) return *value;
  return DateTime((data & kTicksMask) > MaxTicks ? MaxTicks : MinTicks);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
  int64_t ticks;
  if (__builtin_mul_overflow(seconds, TimeSpan::TicksPerSecond, &ticks)) {
    return DateTime(seconds > 0 ? MaxTicks : MinTicks, kind);
  }
  return DateTime(AddClamped(UnixEpochTicks, ticks), kind);
}

std::string DateTime::ToString() const {
  return ToString("G");
}

std::string DateTime::ToString(std::string_view format) const {
  DateTime value = *this;
  if (format.size() == 1) {
    char c = format[0];
    std::string_view expanded = ExpandStandard(c);
    if (expanded.empty()) BadDateFormat();
    if (c == 'r' || c == 'R' || c == 'u' || c == 'U') value = ToUniversalTime();
    format = expanded;
  } else if (format.empty()) {
    format = "MM/dd/yyyy HH:mm:ss";
  }

  std::string out;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    int r = static_cast<int>(run);
    switch (c) {
      case 'y': {
        int year = value.Year();
        if (r <= 2) {
          AppendPadded(out, year % 100, r);
        } else {
          AppendPadded(out, year, r);
        }
        break;
      }
      case 'M':
        if (r <= 2) {
          AppendPadded(out, value.Month(), r);
        } else {
          std::string_view name = kMonthNames[value.Month() - 1];
          out.append(r == 3 ? name.substr(0, 3) : name);
        }
        break;
      case 'd':
        if (r <= 2) {
          AppendPadded(out, value.Day(), r);
        } else {
          std::string_view name = kDayNames[static_cast<int>(value.GetDayOfWeek())];
          out.append(r == 3 ? name.substr(0, 3) : name);
        }
        break;
      case 'h': {
        int hour = value.Hour() % 12;
        AppendPadded(out, hour == 0 ? 12 : hour, r >= 2 ? 2 : 1);
        break;
      }
      case 'H':
        AppendPadded(out, value.Hour(), r >= 2 ? 2 : 1);
        break;
      case 'm':
        AppendPadded(out, value.Minute(), r >= 2 ? 2 : 1);
        break;
      case 's':
        AppendPadded(out, value.Second(), r >= 2 ? 2 : 1);
        break;
      case 'f':
      case 'F': {
        if (r > 7) BadDateFormat();
        std::string digits;
        AppendPadded(digits, value.ticks_ % TimeSpan::TicksPerSecond, 7);
        digits.resize(r);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        const char* designator = value.Hour() < 12 ? "AM" : "PM";
        out.append(designator, r == 1 ? 1 : 2);
        break;
      }
      case 'z': {
        TimeSpan offset =
            value.kind_ == DateTimeKind::Utc ? TimeSpan() : LocalOffsetAtLocal(value.ticks_);
        AppendOffset(out, offset, r > 3 ? 3 : r);
        break;
      }
      case 'K':
        for (int k = 0; k < r; ++k) {
          if (value.kind_ == DateTimeKind::Local) {
            AppendOffset(out, LocalOffsetAtLocal(value.ticks_), 3);
          } else if (value.kind_ == DateTimeKind::Utc) {
            out.push_back('Z');
          }
        }
        break;
      case '\'':
      case '"': {
        size_t end = i + 1;
        while (end < format.size() && format[end] != c) {
          if (format[end] == '\\' && end + 1 < format.size()) ++end;
          ++end;
        }
        if (end >= format.size()) BadDateFormat();
        for (size_t k = i + 1; k < end; ++k) {
          if (format[k] == '\\' && k + 1 < end) ++k;
          out.push_back(format[k]);
        }
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 >= format.size()) BadDateFormat();
        out.push_back(format[i + 1]);
        i += 2;
        continue;
      case '%':
        // "%d" is the custom specifier d alone, not the standard form d.
        if (i + 1 >= format.size() || format[i + 1] == '%') BadDateFormat();
        i += 1;
        continue;
      default:
        out.append(run, c);  // ':' and '/' are the invariant separators themselves
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace KVL
