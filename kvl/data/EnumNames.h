#pragma once
// Enumerator names of the client's enumerations. Design tables write enumerators by name, the
// string table builds keys from the type and enumerator names, and messages name them. An
// enumeration takes part by specialising KVL::EnumNames:
//
//   template <> struct KVL::EnumNames<eCARD_RACE_TYPE> {
//     static constexpr std::string_view TypeName = "eCARD_RACE_TYPE";
//     static constexpr std::pair<std::string_view, eCARD_RACE_TYPE> Entries[] = {
//         {"None", eCARD_RACE_TYPE::None}, {"Fire", eCARD_RACE_TYPE::Fire}, ...};
//   };
//
// The enumeration rules of EnumText::Parse: a text is one enumerator name, several names joined by
// commas whose values combine by bitwise OR, or a decimal number taken as the value whether or not
// an enumerator has it; blanks around each name are ignored.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace KVL {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::TypeName } -> std::convertible_to<std::string_view>;
  std::begin(EnumNames<E>::Entries);
};

namespace EnumText {

namespace detail {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

template <NamedEnum E>
std::optional<E> ParseNumber(std::string_view text) {
  using U = std::underlying_type_t<E>;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  U value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace detail

// The first enumerator with that value; none when no enumerator has it.
template <NamedEnum E>
std::optional<std::string_view> NameOf(E value) {
  for (const auto& [name, entry] : EnumNames<E>::Entries) {
    if (entry == value) return std::string_view(name);
  }
  return std::nullopt;
}

// The enumerator's name, else the value as a decimal number.
template <NamedEnum E>
std::string ToString(E value) {
  if (auto name = NameOf(value)) return std::string(*name);
  using U = std::underlying_type_t<E>;
  return std::to_string(static_cast<std::conditional_t<std::is_signed_v<U>, int64_t, uint64_t>>(
      static_cast<U>(value)));
}

// The enumeration rules above; none for an unknown name, an empty piece or a bad number.
template <NamedEnum E>
std::optional<E> Parse(std::string_view text, bool ignoreCase) {
  using U = std::underlying_type_t<E>;
  text = detail::Trim(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') return detail::ParseNumber<E>(text);
  U combined = 0;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view piece = detail::Trim(text.substr(0, comma));
    bool found = false;
    for (const auto& [name, entry] : EnumNames<E>::Entries) {
      if (ignoreCase ? detail::EqualsIgnoreCase(name, piece) : std::string_view(name) == piece) {
        combined = static_cast<U>(combined | static_cast<U>(entry));
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return static_cast<E>(combined);
}

}  // namespace EnumText
}  // namespace KVL
