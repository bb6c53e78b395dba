/*
 * Turns the values of one enumeration into text and back through its name table. Parse sends a
 * text with a bar to ParseFlags, which splits it and hands each piece to ParseValue; that in turn
 * splits on commas and reads names or numbers. Values travel as 64-bit signed integers whatever
 * the enumeration's width, and Wrap brings them back to that width.
 */
#include "net/messages/EnumInfo.h"

#include <charconv>

#include "kvl/data/AsciiText.h"

namespace {

using KVL::Ascii::Trim;

bool SameName(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? KVL::Ascii::EqualsIgnoreCase(a, b) : a == b;
}

}  // namespace

std::optional<std::string_view> EnumInfo::NameOf(std::int64_t value) const {
  if (const char* name = names.NameOf(value)) return name;
  return std::nullopt;
}

std::string EnumInfo::ToText(std::int64_t value) const {
  if (auto n = NameOf(value)) return std::string(*n);
  // Unsigned 64-bit values above the signed maximum are held as negative numbers here; a stored -1
  // must print as 18446744073709551615.
  if (!isSigned && size == 8) return std::to_string(static_cast<std::uint64_t>(value));
  return std::to_string(value);
}

std::int64_t EnumInfo::Wrap(std::int64_t value) const {
  // Shifting a 64-bit one by 64 bits is undefined, so the full width has to leave before the mask
  // is built.
  if (size >= 8) return value;
  const int bits = size * 8;
  const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
  std::uint64_t u = static_cast<std::uint64_t>(value) & mask;
  // Copies the sign bit upwards: at size 1, 249 has bit 7 set and becomes -7.
  if (isSigned && (u >> (bits - 1)) != 0) u |= ~mask;
  return static_cast<std::int64_t>(u);
}

std::optional<std::int64_t> EnumInfo::ParseValue(std::string_view text, bool ignoreCase) const {
  std::int64_t result = 0;
  bool any = false;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view part = Trim(text.substr(0, comma));
    // An empty part fails the whole text, so "Gold," is rejected and not read as Gold.
    if (part.empty()) return std::nullopt;
    std::optional<std::int64_t> value;
    const char c = part.front();
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
      // std::from_chars takes a minus but no plus, so the plus is cut off first.
      const std::string_view digits = c == '+' ? part.substr(1) : part;
      if (!isSigned && size == 8) {
        std::uint64_t u = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), u);
        if (ec == std::errc() && p == digits.data() + digits.size())
          value = static_cast<std::int64_t>(u);
      } else {
        std::int64_t v = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        // Reading must reach the end of the part, which rejects "9x". The Wrap comparison is the
        // range test: for an unsigned byte, 256 wraps to 0 and -1 to 255, so neither passes.
        if (ec == std::errc() && p == digits.data() + digits.size() && Wrap(v) == v) {
          if (isSigned || v >= 0) value = v;
        }
      }
    } else {
      for (const KVL::EnumMember& m : names.members) {
        if (SameName(m.name, part, ignoreCase)) {
          value = m.value;
          break;
        }
      }
    }
    if (!value) return std::nullopt;
    result |= *value;
    any = true;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (!any) return std::nullopt;
  return Wrap(result);
}

std::int64_t EnumInfo::ParseFlags(std::string_view text, std::vector<std::string>* rejected) const {
  std::int64_t result = 0;
  while (!text.empty()) {
    const size_t bar = text.find('|');
    const std::string_view piece = text.substr(0, bar);
    if (!piece.empty()) {
      if (auto v = ParseValue(piece)) {
        result |= *v;
      } else if (rejected != nullptr) {
        // The piece is listed untrimmed; one made of blanks is not empty, so it lands here too.
        rejected->emplace_back(piece);
      }
    }
    if (bar == std::string_view::npos) break;
    text.remove_prefix(bar + 1);
  }
  return Wrap(result);
}

std::optional<std::int64_t> EnumInfo::Parse(std::string_view text) const {
  if (text.find('|') != std::string_view::npos) return ParseFlags(text);
  return ParseValue(text);
}
