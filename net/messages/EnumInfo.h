#pragma once
// EnumInfo: the name table of one protocol enumeration, and the text forms that design tables,
// logs and the packet tester use. Names compare without regard to case (they are ASCII); a number
// in range of the enumeration's width reads as itself, member or not.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kvl/net/ValueInfo.h"

struct EnumInfo {
  const KVL::EnumInfo& names;  // the member names that the packet log shows
  int size;                    // bytes on the wire: 1, 2, 4 or 8
  bool isSigned;

  // The first member with exactly this value.
  std::optional<std::string_view> NameOf(std::int64_t value) const;
  // The member name, or the value in decimal when no member has it.
  std::string ToText(std::int64_t value) const;
  // One value: a member name, a decimal number that fits the width, or several of either joined
  // by "," (combined by OR). Blanks around each part are allowed.
  std::optional<std::int64_t> ParseValue(std::string_view text, bool ignoreCase = true) const;
  // A flag text: the pieces between "|" (empty ones dropped) read by ParseValue and combined by
  // OR at the enumeration's width. Pieces that do not read are skipped and, when asked, listed;
  // no readable piece gives 0.
  std::int64_t ParseFlags(std::string_view text,
                          std::vector<std::string>* rejected = nullptr) const;
  // A text with "|" as a flag text, any other as one value.
  std::optional<std::int64_t> Parse(std::string_view text) const;
  // The value cut to the enumeration's width, sign-extended for signed ones.
  std::int64_t Wrap(std::int64_t value) const;
};

// A protocol enumeration: one that has a name table.
template <class E>
concept ProtocolEnum = std::is_enum_v<E> && requires(E e) {
  { GetEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <ProtocolEnum E>
std::string ToName(E value) {
  return GetEnumInfo(value).ToText(static_cast<std::int64_t>(value));
}

template <ProtocolEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  if (auto v = GetEnumInfo(E{}).Parse(text)) return static_cast<E>(*v);
  return std::nullopt;
}

// Bit sets: the protocol combines and tests enumeration members as bits.
template <ProtocolEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) | static_cast<U>(b)));
}
template <ProtocolEnum E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(static_cast<U>(a) & static_cast<U>(b)));
}
template <ProtocolEnum E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(~static_cast<U>(a)));
}
template <ProtocolEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
template <ProtocolEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}
// True when any bit of flag is set in value (the HasFlag tests of the records and messages).
template <ProtocolEnum E>
constexpr bool HasAnyFlag(E value, E flag) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(value) & static_cast<U>(flag)) != 0;
}
