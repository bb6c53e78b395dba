#include "framework/core/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kvl/data/Format.h"

using KVL::DateTime;
using KVL::DateTimeKind;
using KVL::Format;
using KVL::TimeSpan;
using KVL::Version;

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Overflow(const char* typeName) {
  return Format("Value was either too large or too small for {0} {1}.",
                typeName[0] == 'I' || typeName[0] == 'U' ? "an" : "a", typeName);
}

// A reading position over a text, for the date-time forms.
struct Cursor {
  std::string_view s;
  size_t i = 0;

  bool End() const { return i == s.size(); }
  bool Take(char c) {
    if (i < s.size() && s[i] == c) return ++i, true;
    return false;
  }
  bool TakeWord(std::string_view word) {
    if (s.size() - i < word.size() || !ValueText::EqualsIgnoreCase(s.substr(i, word.size()), word)) return false;
    i += word.size();
    return true;
  }
  int Spaces() {
    int n = 0;
    while (i < s.size() && s[i] == ' ') ++i, ++n;
    return n;
  }
  // Between min and max digits; with count, how many were read.
  bool Number(int min, int max, int& out, int* count = nullptr) {
    int n = 0;
    out = 0;
    while (n < max && i < s.size() && IsDigit(s[i])) out = out * 10 + (s[i++] - '0'), ++n;
    if (count) *count = n;
    return n >= min;
  }
};

bool ReadDate(Cursor& c, int& year, int& month, int& day) {
  const size_t start = c.i;
  int digits = 0;
  if (c.Number(4, 4, year, &digits) && !(c.i < c.s.size() && IsDigit(c.s[c.i]))) {
    const char separator = c.Take('-') ? '-' : (c.Take('/') ? '/' : '\0');
    if (separator != '\0' && c.Number(1, 2, month) && c.Take(separator) && c.Number(1, 2, day)) return true;
  }
  c.i = start;
  return c.Number(1, 2, month) && c.Take('/') && c.Number(1, 2, day) && c.Take('/') && c.Number(4, 4, year);
}

bool ReadDateTime(std::string_view text, DateTime& out) {
  Cursor c{ValueText::Trim(text)};
  int year, month, day, hour = 0, minute = 0, second = 0;
  int64_t fraction = 0;
  if (!ReadDate(c, year, month, day) || !DateTime::IsValidDate(year, month, day)) return false;
  std::optional<int64_t> offsetTicks;
  if (!c.End()) {
    if (!c.Take('T') && c.Spaces() == 0) return false;
    if (!c.Number(1, 2, hour) || !c.Take(':') || !c.Number(2, 2, minute)) return false;
    if (c.Take(':')) {
      if (!c.Number(2, 2, second)) return false;
      if (c.Take('.')) {
        int digits = 0, value = 0;
        if (!c.Number(1, 7, value, &digits)) return false;
        fraction = value;
        for (int k = digits; k < 7; ++k) fraction *= 10;
        while (!c.End() && IsDigit(c.s[c.i])) ++c.i;  // digits beyond the tick are dropped
      }
    }
    c.Spaces();
    const bool am = c.TakeWord("AM");
    const bool pm = !am && c.TakeWord("PM");
    if (am || pm) {
      if (hour < 1 || hour > 12) return false;
      hour = hour % 12 + (pm ? 12 : 0);
    }
    c.Spaces();
    if (c.Take('Z')) {
      offsetTicks = 0;
    } else if (c.i < c.s.size() && (c.s[c.i] == '+' || c.s[c.i] == '-')) {
      const bool negative = c.s[c.i++] == '-';
      int oh, om = 0;
      if (!c.Number(2, 2, oh)) return false;
      if (c.Take(':') ? !c.Number(2, 2, om) : !c.Number(0, 2, om)) return false;
      if (oh > 14 || om > 59) return false;
      offsetTicks = (negative ? -1 : 1) * (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute);
    }
    c.Spaces();
    if (!c.End() || hour > 23 || minute > 59 || second > 59) return false;
  }
  DateTime value(year, month, day, hour, minute, second);
  value = value.AddTicks(fraction);
  if (offsetTicks) {
    value = DateTime(value.Ticks() - *offsetTicks, DateTimeKind::Utc).ToLocalTime();
  }
  out = value;
  return true;
}

}  // namespace

std::string_view ValueText::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool ValueText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string ValueText::NotFound(std::string_view text) {
  return Format("Requested value '{0}' was not found.", text);
}

bool ValueText::Read(std::string_view text, std::string& out, std::string& /*error*/) {
  out.assign(text);
  return true;
}

bool ValueText::Read(std::string_view text, bool& out, std::string& error) {
  std::string_view word = Trim(text);
  if (EqualsIgnoreCase(word, "True")) return out = true, true;
  if (EqualsIgnoreCase(word, "False")) return out = false, true;
  error = Format("String '{0}' was not recognized as a valid Boolean.", text);
  return false;
}

bool ValueText::ReadInteger(std::string_view text, int64_t min, uint64_t max, const char* typeName,
                            int64_t& value, std::string& error) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) {
    error = kBadFormat;
    return false;
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  for (char c : s) {
    if (!IsDigit(c)) {
      error = kBadFormat;
      return false;
    }
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
    if (!overflow) magnitude = magnitude * 10 + digit;
  }
  if (!overflow) {
    if (negative) {
      const uint64_t limit = min < 0 ? static_cast<uint64_t>(-(min + 1)) + 1 : 0;
      if (magnitude <= limit) {
        value = magnitude == 0 ? 0 : static_cast<int64_t>(0 - magnitude);
        return true;
      }
    } else if (magnitude <= max) {
      value = static_cast<int64_t>(magnitude);
      return true;
    }
  }
  error = Overflow(typeName);
  return false;
}

bool ValueText::Read(std::string_view text, double& out, std::string& error) {
  std::string_view s = Trim(text);
  // [sign] digits [. digits] [e [sign] digits], at least one digit before the exponent.
  size_t i = 0, mantissaDigits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t numberStart = s.starts_with('+') ? 1 : 0;  // the conversion takes no '+'
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits > 0 && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) mantissaDigits = 0;
  }
  if (mantissaDigits == 0 || i != s.size()) {
    error = kBadFormat;
    return false;
  }
  const std::string_view number = s.substr(numberStart);
  double value = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    value = std::strtod(std::string(number).c_str(), nullptr);  // overflow gives infinity, underflow 0
  }
  if (!std::isfinite(value)) {
    error = Overflow("Double");
    return false;
  }
  out = value;
  return true;
}

bool ValueText::Read(std::string_view text, float& out, std::string& error) {
  double value;
  if (!Read(text, value, error)) return false;
  if (std::fabs(value) > std::numeric_limits<float>::max()) {
    error = Overflow("Single");
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

bool ValueText::Read(std::string_view text, DateTime& out, std::string& error) {
  if (ReadDateTime(text, out)) return true;
  error = Format("String '{0}' was not recognized as a valid DateTime.", text);
  return false;
}

bool ValueText::Read(std::string_view text, Version& out, std::string& error) {
  if (auto version = Version::TryParse(text)) {
    out = *version;
    return true;
  }
  error = "Version string portion was too short or too long, or not a number.";
  return false;
}

