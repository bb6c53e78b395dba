#include "kvl/data/XMLUtil.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "kvl/data/AsciiText.h"
#include "kvl/data/Log.h"

namespace KVL {
namespace detail {
namespace {

constexpr const char* kFormatError = "Input string was not in a correct format.";
constexpr const char* kOverflowError = "Value was either too large or too small for the type.";

using Ascii::IsBlank;
using Ascii::Trim;

// Reads 1 to maxDigits decimal digits at pos.
bool Digits(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
  int count = 0;
  value = 0;
  while (pos < text.size() && count < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  return count >= minDigits;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// A sign and decimal digits between blanks. False with the format error when the text is not
// one; `overflow` is set when the digits do not fit 64 bits.
bool ReadMagnitude(std::string_view text, bool& negative, uint64_t& magnitude, bool& overflow,
                   std::string& error) {
  text = Trim(text);
  negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() < '0' || text.front() > '9') {
    error = kFormatError;
    return false;
  }
  magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (end != text.data() + text.size()) {
    error = kFormatError;
    return false;
  }
  overflow = ec != std::errc();
  return true;
}

}  // namespace

bool ParseSigned(std::string_view text, int64_t min, int64_t max, int64_t& out,
                 std::string& error) {
  bool negative = false, overflow = false;
  uint64_t magnitude = 0;
  if (!ReadMagnitude(text, negative, magnitude, overflow, error)) return false;
  const uint64_t limit =
      negative ? static_cast<uint64_t>(-(min + 1)) + 1 : static_cast<uint64_t>(max);
  if (overflow || magnitude > limit) {
    error = kOverflowError;
    return false;
  }
  out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t& out, std::string& error) {
  bool negative = false, overflow = false;
  uint64_t value = 0;
  if (!ReadMagnitude(text, negative, value, overflow, error)) return false;
  if (overflow || value > max || (negative && value != 0)) {
    error = kOverflowError;
    return false;
  }
  out = value;
  return true;
}

// Whether a well-formed decimal number lies below 1 in magnitude: the power of ten of its first
// non-zero digit is negative.
bool IsTinyNumber(std::string_view text) {
  int64_t power = 0;
  bool seenPoint = false, seenDigit = false;
  size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      seenPoint = true;
    } else if (!seenDigit && text[i] == '0') {
      if (seenPoint) --power;
    } else if (!seenDigit) {
      seenDigit = true;
      if (seenPoint) --power;
    } else if (!seenPoint) {
      ++power;
    }
  }
  int64_t exponent = 0;
  std::string_view rest = i < text.size() ? text.substr(i + 1) : std::string_view();
  const bool negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) rest.remove_prefix(1);
  for (char c : rest) exponent = std::min<int64_t>(exponent * 10 + (c - '0'), INT64_C(1) << 40);
  return power + (negative ? -exponent : exponent) < 0;
}

template <class F>
bool ParseFloating(std::string_view text, F& out, std::string& error) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A sign must be followed by the number itself, not by a second sign.
  if (text.empty() || text.front() == '+' || text.front() == '-') {
    error = kFormatError;
    return false;
  }
  F value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (end != text.data() + text.size() || ec == std::errc::invalid_argument) {
    error = kFormatError;
    return false;
  }
  if (ec == std::errc::result_out_of_range) {
    // Too small rounds to zero; too large has no value of the type.
    if (!IsTinyNumber(text)) {
      error = kOverflowError;
      return false;
    }
    value = 0;
  }
  out = negative ? -value : value;
  return true;
}

bool ParseFloat(std::string_view text, float& out, std::string& error) {
  return ParseFloating(text, out, error);
}
bool ParseDouble(std::string_view text, double& out, std::string& error) {
  return ParseFloating(text, out, error);
}

bool ParseBool(std::string_view text, bool& out, std::string& error) {
  text = Trim(text);
  if (Ascii::EqualsIgnoreCase(text, "true")) {
    out = true;
    return true;
  }
  if (Ascii::EqualsIgnoreCase(text, "false")) {
    out = false;
    return true;
  }
  error = "String was not recognized as a valid Boolean.";
  return false;
}

bool ParseDateTime(std::string_view text, DateTime& out, std::string& error) {
  error = "String was not recognized as a valid DateTime.";
  text = Trim(text);
  size_t pos = 0;
  int year = 0, month = 0, day = 0;
  int first = 0;
  const size_t start = pos;
  if (!Digits(text, pos, 1, 4, first)) return false;
  if (pos - start == 4) {
    // yyyy-MM-dd or yyyy/MM/dd
    year = first;
    const char sep = pos < text.size() ? text[pos] : '\0';
    if (sep != '-' && sep != '/') return false;
    ++pos;
    if (!Digits(text, pos, 1, 2, month) || !Expect(text, pos, sep) || !Digits(text, pos, 1, 2, day))
      return false;
  } else {
    // MM/dd/yyyy
    if (pos - start > 2) return false;
    month = first;
    if (!Expect(text, pos, '/') || !Digits(text, pos, 1, 2, day) || !Expect(text, pos, '/'))
      return false;
    const size_t yearStart = pos;
    if (!Digits(text, pos, 4, 4, year) || pos - yearStart != 4) return false;
  }
  if (!DateTime::IsValidDate(year, month, day)) return false;

  int hour = 0, minute = 0, second = 0;
  int64_t fractionTicks = 0;
  bool hasZone = false;
  int64_t zoneTicks = 0;
  if (pos < text.size()) {
    if (text[pos] == 'T') {
      ++pos;
    } else if (IsBlank(text[pos])) {
      while (pos < text.size() && IsBlank(text[pos])) ++pos;
    } else {
      return false;
    }
    if (!Digits(text, pos, 1, 2, hour) || !Expect(text, pos, ':') ||
        !Digits(text, pos, 2, 2, minute))
      return false;
    if (Expect(text, pos, ':')) {
      if (!Digits(text, pos, 2, 2, second)) return false;
      if (Expect(text, pos, '.')) {
        int64_t scale = TimeSpan::TicksPerSecond;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          if (digits < 7) {
            scale /= 10;
            fractionTicks += (text[pos] - '0') * scale;
          }
          ++digits;
          ++pos;
        }
        if (digits == 0) return false;
      }
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    if (pos < text.size()) {
      if (text[pos] == 'Z') {
        ++pos;
        hasZone = true;
      } else if (text[pos] == '+' || text[pos] == '-') {
        const bool negative = text[pos] == '-';
        ++pos;
        int zoneHours = 0, zoneMinutes = 0;
        if (!Digits(text, pos, 2, 2, zoneHours)) return false;
        if (Expect(text, pos, ':')) {
          if (!Digits(text, pos, 2, 2, zoneMinutes)) return false;
        } else if (pos < text.size()) {
          if (!Digits(text, pos, 2, 2, zoneMinutes)) return false;
        }
        if (zoneHours > 14 || zoneMinutes > 59) return false;
        zoneTicks = (zoneHours * TimeSpan::TicksPerHour + zoneMinutes * TimeSpan::TicksPerMinute) *
                    (negative ? -1 : 1);
        hasZone = true;
      }
    }
  }
  if (pos != text.size()) return false;

  const int64_t ticks = DateTime(year, month, day, hour, minute, second).Ticks() + fractionTicks;
  if (hasZone) {
    const int64_t utc = ticks - zoneTicks;
    if (utc < DateTime::MinTicks || utc > DateTime::MaxTicks) return false;
    out = DateTime(utc, DateTimeKind::Utc).ToLocalTime();
  } else {
    out = DateTime(ticks, DateTimeKind::Unspecified);
  }
  error.clear();
  return true;
}

void WarnParse(std::string_view text, std::string_view typeName, std::string_view error) {
  Log::WriteWarning("XMLUtil.Exception:{0}[{1}]:{2}", text, typeName, error);
}

}  // namespace detail

std::optional<std::string_view> XMLUtil::AttributeText(pugi::xml_node node, std::string_view name) {
  // The document's own lookup wants a terminated name; names are short, so a copy on the stack.
  // One pass copies it and looks for a terminator inside (such a name matches no attribute).
  char buffer[128];
  size_t copied = 0;
  if (name.size() < sizeof buffer) {
    while (copied < name.size() && name[copied] != '\0') {
      buffer[copied] = name[copied];
      ++copied;
    }
  }
  if (name.size() < sizeof buffer && copied == name.size()) {
    buffer[copied] = '\0';
    const pugi::xml_attribute attr = node.attribute(buffer);
    return attr ? std::optional<std::string_view>(attr.value()) : std::nullopt;
  }
  for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
    if (name == attr.name()) return std::string_view(attr.value());
  }
  return std::nullopt;
}

std::string XMLUtil::TextAttributeOutOfLine(const XmlSelector& selector, std::string_view name,
                                            const char* defaultValue) {
  const std::optional<std::string_view> text = selector.AttributeAfterHint(name);
  return text && !text->empty() ? std::string(*text) : std::string(defaultValue);
}

std::string XMLUtil::ParseInnerText(pugi::xml_node node, const char* name) {
  if (!node) throw std::invalid_argument("ParseInnerText needs a node.");
  return InnerText(node.select_node(name).node());
}

std::string XMLUtil::InnerText(pugi::xml_node node) {
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return node.value();
  std::string text;
  pugi::xml_node n = node.first_child();
  while (n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n != node && !n.next_sibling()) n = n.parent();
    if (n == node) break;
    n = n.next_sibling();
  }
  return text;
}

void XMLUtil::AddAttribute(pugi::xml_node node, const char* name, std::string_view value) {
  if (!node) throw std::invalid_argument("AddAttribute needs a node.");
  node.append_attribute(name).set_value(std::string(value).c_str());
}

bool XMLUtil::ContainAttribute(pugi::xml_node node, std::string_view name) {
  if (!node) throw std::invalid_argument("ContainAttribute needs a node.");
  return AttributeText(node, name).has_value();
}

}  // namespace KVL
