#pragma once
// Enumerator names of the client's enumerations. Design tables write enumerators by name, the
// string table builds keys from the type and enumerator names, and messages name them. An
// enumeration takes part in one of two ways. The protocol's enumerations carry a member table
// found by argument-dependent lookup, `const KVL::EnumInfo& KvlEnumInfo(E)` (the network library
// declares and defines it with KVL_ENUM and KVL_DESCRIBE_ENUM); the client's own specialise
// KVL::EnumNames:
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
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kvl/data/AsciiText.h"

namespace KVL {

template <class E>
struct EnumNames;

struct EnumMember {
  int64_t value;
  const char* name;
};

// Names of an enumeration's members under its full name ("Outer.eName" for a nested one), and
// the protocol version declared on a packet-id enumeration (0 when it declares none).
struct EnumInfo {
  const char* name;
  std::span<const EnumMember> members;
  int16_t version = 0;

  // The first member with the value, or null.
  const char* NameOf(int64_t value) const {
    for (const EnumMember& member : members) {
      if (member.value == value) return member.name;
    }
    return nullptr;
  }
};

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
  { KvlEnumInfo(e) } -> std::same_as<const EnumInfo&>;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> &&(DescribedEnum<E> || requires {
  { EnumNames<E>::TypeName } -> std::convertible_to<std::string_view>;
  std::begin(EnumNames<E>::Entries);
});

namespace EnumText {

namespace detail {

template <NamedEnum E>
std::optional<E> ParseNumber(std::string_view text) {
  using U = std::underlying_type_t<E>;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  U value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return static_cast<E>(value);
}

// Calls visit(name, value) for each enumerator in declaration order until it returns true.
template <NamedEnum E, class Visit>
bool AnyEntry(Visit&& visit) {
  if constexpr (DescribedEnum<E>) {
    for (const EnumMember& member : KvlEnumInfo(E{}).members) {
      if (visit(std::string_view(member.name), static_cast<E>(member.value))) return true;
    }
  } else {
    for (const auto& [name, entry] : EnumNames<E>::Entries) {
      if (visit(std::string_view(name), entry)) return true;
    }
  }
  return false;
}

}  // namespace detail

// The enumeration's own name without its enclosing types, as string keys use it.
template <NamedEnum E>
std::string_view TypeName() {
  if constexpr (DescribedEnum<E>) {
    const std::string_view full = KvlEnumInfo(E{}).name;
    const size_t dot = full.rfind('.');
    return dot == std::string_view::npos ? full : full.substr(dot + 1);
  } else {
    return EnumNames<E>::TypeName;
  }
}

// The first enumerator with that value; none when no enumerator has it.
template <NamedEnum E>
std::optional<std::string_view> NameOf(E value) {
  std::optional<std::string_view> found;
  detail::AnyEntry<E>([&](std::string_view name, E entry) {
    if (entry == value) found = name;
    return found.has_value();
  });
  return found;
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
  text = Ascii::Trim(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+')
    return detail::ParseNumber<E>(text);
  U combined = 0;
  while (true) {
    const size_t comma = text.find(',');
    const std::string_view piece = Ascii::Trim(text.substr(0, comma));
    const bool found = detail::AnyEntry<E>([&](std::string_view name, E entry) {
      if (!(ignoreCase ? Ascii::EqualsIgnoreCase(name, piece) : name == piece)) return false;
      combined = static_cast<U>(combined | static_cast<U>(entry));
      return true;
    });
    if (!found) return std::nullopt;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return static_cast<E>(combined);
}

namespace detail {

// Names compared in line by a few overlapping loads inside both texts, not a call per compare.
[[gnu::always_inline]] inline bool SameShortText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* const x = a.data();
  const char* const y = b.data();
  const auto word = [](const char* p, auto w) {
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n > 16) return std::memcmp(x, y, n) == 0;
  if (n >= 8) {
    return ((word(x, uint64_t{}) ^ word(y, uint64_t{})) |
            (word(x + n - 8, uint64_t{}) ^ word(y + n - 8, uint64_t{}))) == 0;
  }
  if (n >= 4) {
    return ((word(x, uint32_t{}) ^ word(y, uint32_t{})) |
            (word(x + n - 4, uint32_t{}) ^ word(y + n - 4, uint32_t{}))) == 0;
  }
  if (n == 0) return true;
  return ((x[0] ^ y[0]) | (x[n / 2] ^ y[n / 2]) | (x[n - 1] ^ y[n - 1])) == 0;
}

// Whether every enumerator name is a single plain word (no digit or sign first, no blank at an
// end, no "," or "|") and no two names are equal when letter case is ignored. Then a text equal
// to a name is that name's enumerator under every rule of Parse and of "|" combinations.
template <NamedEnum E>
bool NamesAreDistinctWords() {
  static const bool distinct = [] {
    std::vector<std::string_view> names;
    AnyEntry<E>([&](std::string_view name, E) {
      names.push_back(name);
      return false;
    });
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string_view name = names[i];
      const char first = name.empty() ? '0' : name.front();
      if ((first >= '0' && first <= '9') || first == '-' || first == '+' || Ascii::IsBlank(first) ||
          Ascii::IsBlank(name.back()) || name.find_first_of(",|") != std::string_view::npos) {
        return false;
      }
      for (size_t k = 0; k < i; ++k) {
        if (Ascii::EqualsIgnoreCase(name, names[k])) return false;
      }
    }
    return true;
  }();
  return distinct;
}

// A text of 1 to 16 bytes as its length and two words that hold all of its bytes (the first
// and last 8, or 4, or for fewer bytes the first, middle and last), read by loads inside it: two
// such texts are equal exactly when their keys are.
struct ShortKey {
  uint64_t head = 0, tail = 0;
  size_t size = 0;
};
[[gnu::always_inline]] inline ShortKey ShortKeyOf(std::string_view text) {
  const size_t n = text.size();
  const char* const p = text.data();
  const auto word = [](const char* at, auto w) {
    std::memcpy(&w, at, sizeof w);
    return uint64_t{w};
  };
  if (n >= 8) return {word(p, uint64_t{}), word(p + n - 8, uint64_t{}), n};
  if (n >= 4) return {word(p, uint32_t{}), word(p + n - 4, uint32_t{}), n};
  return {uint64_t{static_cast<uint8_t>(p[0])} | uint64_t{static_cast<uint8_t>(p[n / 2])} << 8 |
              uint64_t{static_cast<uint8_t>(p[n - 1])} << 16,
          0, n};
}

// The names of an enumeration with few, short, distinct words for names (NamesAreDistinctWords,
// at most kMost names of 1 to 16 bytes), as keys: a text is compared with all of them at once,
// without a branch per name. Not usable for other enumerations.
template <NamedEnum E>
struct ShortNames {
  static constexpr size_t kMost = 16;
  bool usable = false;
  size_t count = 0;
  ShortKey keys[kMost];
  E values[kMost] = {};
};
template <NamedEnum E>
const ShortNames<E>& ShortNamesOf() {
  static const ShortNames<E> names = [] {
    ShortNames<E> made;
    bool fits = NamesAreDistinctWords<E>();
    AnyEntry<E>([&](std::string_view name, E entry) {
      if (made.count == ShortNames<E>::kMost || name.empty() || name.size() > 16) {
        fits = false;
        return true;
      }
      made.keys[made.count] = ShortKeyOf(name);
      made.values[made.count++] = entry;
      return false;
    });
    made.usable = fits;
    return made;
  }();
  return names;
}

}  // namespace detail

namespace detail {

// ReadSingleName with the letter case of the names ignored; out of line, as texts mostly write
// a name as the enumeration does.
template <NamedEnum E>
[[gnu::noinline]] bool ReadSingleNameAnyCase(std::string_view text, E& out) {
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+' || Ascii::IsBlank(first) ||
      Ascii::IsBlank(text.back())) {
    return false;
  }
  bool found = false;
  AnyEntry<E>([&](std::string_view name, E entry) {
    if (!Ascii::EqualsIgnoreCase(name, text)) return false;
    bool single = true;
    for (const char c : name) single &= c != ',' && c != '|';
    if (single) {
      out = entry;
      found = true;
    }
    return true;
  });
  return found;
}

}  // namespace detail

// The common text, one enumerator name with nothing around it, read without the general rules;
// false when the text is anything else, which Parse (and "|" combinations) then read. Its answer
// is theirs (letter case ignored): the text is none of Parse's other forms (it starts with no
// digit or sign, ends in no blank, and the name it matched holds no "," or "|"). When the names
// allow (detail::NamesAreDistinctWords), a name written in its own letter case is found by plain
// compares first. A flag and an out value, not an optional: the hot path keeps them in registers.
template <NamedEnum E>
[[gnu::always_inline]] inline bool ReadSingleName(std::string_view text, E& out) {
  if (text.empty()) return false;
  const detail::ShortNames<E>& names = detail::ShortNamesOf<E>();
  if (names.usable) {
    if (text.size() <= 16) {
      const detail::ShortKey key = detail::ShortKeyOf(text);
      size_t hit = names.count;
      for (size_t i = 0; i < names.count; ++i) {
        const detail::ShortKey& name = names.keys[i];
        hit = ((name.head ^ key.head) | (name.tail ^ key.tail) | (name.size ^ key.size)) == 0 ? i
                                                                                              : hit;
      }
      if (hit != names.count) {
        out = names.values[hit];
        return true;
      }
    }
  } else if (detail::NamesAreDistinctWords<E>()) {
    const bool found = detail::AnyEntry<E>([&](std::string_view name, E entry) {
      if (!detail::SameShortText(name, text)) return false;
      out = entry;
      return true;
    });
    if (found) return true;
  }
  return detail::ReadSingleNameAnyCase<E>(text, out);
}

// ReadSingleName as an optional.
template <NamedEnum E>
std::optional<E> ParseSingleName(std::string_view text) {
  E value{};
  if (ReadSingleName(text, value)) return value;
  return std::nullopt;
}

}  // namespace EnumText
}  // namespace KVL
