/*
 * Builds time spans from fractional units and formats them as text. The From functions share one
 * conversion that rounds to whole milliseconds and saturates at the ends of the range. ToString
 * splits the tick count into days, hours, minutes, seconds and fraction once, then writes them in
 * a standard one-letter form or walks a custom pattern. A pattern it cannot read raises
 * FormatException.
 */
#include "kvl/data/TimeSpan.h"

#include <cmath>

#include "kvl/data/Format.h"

namespace KVL {

namespace {

TimeSpan Interval(double value, double millisecondsPerUnit) {
  if (std::isnan(value)) return TimeSpan();
  double millis = value * millisecondsPerUnit;
  millis += millis >= 0 ? 0.5 : -0.5;
  // The largest count of whole milliseconds whose ticks fit in int64_t. Testing against it before
  // the cast keeps both the cast and the multiplication in range, and sends infinities to the end
  // values.
  constexpr double kMax = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
  if (millis >= kMax) return TimeSpan::MaxValue();
  if (millis <= -kMax) return TimeSpan::MinValue();
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// The width is a minimum: 5 at width 2 gives 05, while 123 stays 123.
void AppendPadded(std::string& out, int64_t value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
  out += digits;
}

// The seven fraction digits of the value, cut to `count`; with `trim`, trailing zeros go.
std::string Fraction(int64_t fractionTicks, int count, bool trim) {
  // Padding comes before the cut so that leading zeros keep their place: 50000 ticks become
  // 0050000, which is 005 at three digits. Digits are dropped, not rounded.
  std::string digits;
  AppendPadded(digits, fractionTicks, 7);
  digits.resize(count);
  if (trim) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
  return digits;
}

// "." and the seven fraction digits (trimmed with `trim`), appended in place: the concatenation
// of a literal and a temporary, inlined, is where GCC 12 reports a memcpy past any object's size
// (-Wstringop-overflow) that cannot happen.
void AppendFraction(std::string& out, int64_t fractionTicks, bool trim) {
  out.push_back('.');
  out.append(Fraction(fractionTicks, 7, trim));
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
  return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
  return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
  return Interval(value, 60'000);
}
TimeSpan TimeSpan::FromHours(double value) {
  return Interval(value, 3'600'000);
}
TimeSpan TimeSpan::FromDays(double value) {
  return Interval(value, 86'400'000);
}

std::string TimeSpan::ToString() const {
  return ToString("c");
}

std::string TimeSpan::ToString(std::string_view format) const {
  // Components of the magnitude; INT64_MIN has none, so it is taken one tick short.
  uint64_t magnitude =
      ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  // Negating as unsigned gives INT64_MIN its full magnitude of 2^63, which int64_t cannot hold;
  // the quotient and remainder both fit.
  int64_t days = static_cast<int64_t>(magnitude / TicksPerDay);
  int64_t rest = static_cast<int64_t>(magnitude % TicksPerDay);
  int hours = static_cast<int>(rest / TicksPerHour);
  int minutes = static_cast<int>((rest / TicksPerMinute) % 60);
  int seconds = static_cast<int>((rest / TicksPerSecond) % 60);
  int64_t fraction = rest % TicksPerSecond;

  std::string out;
  // For 1 day, 1 hour, 1 minute and 1.5 seconds this form gives 1.01:01:01.5000000, g gives
  // 1:1:01:01.5 and G gives 1:01:01:01.5000000.
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    if (ticks_ < 0) out.push_back('-');
    if (days != 0) out += std::to_string(days) + ".";
    AppendPadded(out, hours, 2);
    out.push_back(':');
    AppendPadded(out, minutes, 2);
    out.push_back(':');
    AppendPadded(out, seconds, 2);
    if (fraction != 0) AppendFraction(out, fraction, false);
    return out;
  }
  if (format == "g") {
    if (ticks_ < 0) out.push_back('-');
    if (days != 0) out += std::to_string(days) + ":";
    out += std::to_string(hours) + ":";
    AppendPadded(out, minutes, 2);
    out.push_back(':');
    AppendPadded(out, seconds, 2);
    if (fraction != 0) AppendFraction(out, fraction, true);
    return out;
  }
  if (format == "G") {
    if (ticks_ < 0) out.push_back('-');
    out += std::to_string(days) + ":";
    AppendPadded(out, hours, 2);
    out.push_back(':');
    AppendPadded(out, minutes, 2);
    out.push_back(':');
    AppendPadded(out, seconds, 2);
    AppendFraction(out, fraction, false);
    return out;
  }
  // A lone letter is read as a standard form, so a single custom specifier needs a percent sign in
  // front: d is refused here, %d prints the days.
  if (format.size() == 1 && format[0] != '%' && format[0] != '\\') {
    throw FormatException("Input string was not in a correct format.");
  }

  // Custom form: literal characters must be quoted or escaped.
  size_t i = 0;
  // No sign is written in this form: one hour and minus one hour both give 01 under hh. Cases that
  // set i themselves use continue to skip the advance by run at the bottom.
  while (i < format.size()) {
    char c = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd':
        if (run > 8) throw FormatException("Input string was not in a correct format.");
        AppendPadded(out, days, static_cast<int>(run));
        break;
      case 'h':
      case 'm':
      case 's': {
        if (run > 2) throw FormatException("Input string was not in a correct format.");
        int value = c == 'h' ? hours : (c == 'm' ? minutes : seconds);
        AppendPadded(out, value, static_cast<int>(run));
        break;
      }
      case 'f':
      case 'F':
        if (run > 7) throw FormatException("Input string was not in a correct format.");
        // With F a zero fraction adds nothing, but an escaped point written before it stays.
        out += Fraction(fraction, static_cast<int>(run), c == 'F');
        break;
      case '\'':
      case '"': {
        // The search starts right after the opening quote and ignores run, so an empty pair of
        // quotes closes at once and adds no text.
        size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) {
          throw FormatException("Input string was not in a correct format.");
        }
        out.append(format.substr(i + 1, end - i - 1));
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 >= format.size())
          throw FormatException("Input string was not in a correct format.");
        out.push_back(format[i + 1]);
        i += 2;
        continue;
      case '%':
        i += 1;
        continue;
      default:
        throw FormatException("Input string was not in a correct format.");
    }
    i += run;
  }
  return out;
}

}  // namespace KVL
