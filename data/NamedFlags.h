#pragma once
// NamedFlagsOf<E>(bits): the union of every named value of the bit set E all of whose bits are set
// in bits. A value that names no bits (None) always matches; bits that no name covers are dropped,
// and a name covering several bits (All) takes part only when all of them are set. Tables keep
// their raw filter numbers and test these sets.
#include <cstdint>
#include <type_traits>

#include "kvl/data/EnumNames.h"

template <KVL::NamedEnum E>
E NamedFlagsOf(int64_t bits) {
  using U = std::underlying_type_t<E>;
  int64_t result = 0;
  const auto take = [&](int64_t value) {
    if ((value & bits) == value) result |= value;
  };
  if constexpr (KVL::DescribedEnum<E>) {
    for (const KVL::EnumMember& member : KvlEnumInfo(E{}).members) take(member.value);
  } else {
    for (const auto& entry : KVL::EnumNames<E>::Entries)
      take(static_cast<int64_t>(static_cast<U>(entry.second)));
  }
  return static_cast<E>(static_cast<U>(result));
}

// True when a and b share a bit.
template <class E>
requires std::is_enum_v<E>
constexpr bool SharesBit(E a, E b) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(a) & static_cast<U>(b)) != 0;
}
