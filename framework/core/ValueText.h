#pragma once
// ValueText: typed values read from text, for attribute values, parameters and version strings.
// Reading never throws: it answers false with the failure's description. Texts, bools, numbers,
// date-times and versions read by the runtime library's general conversion (KVL::XMLUtil), so
// design tables and the framework's files agree on every value text.
//
// Enumerations read and write by name when they have a name table: the runtime library's
// KVL::EnumNames, or GetEnumInfo(E) found by argument-dependent lookup and answering
// ParseValue(text, ignoreCase) and ToText(value), as the protocol catalogue's enumerations do.
// A text is a member name, a decimal number (any value of the underlying type, member or not), or
// names joined by "," combined by OR.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "kvl/data/EnumNames.h"
#include "kvl/data/XMLUtil.h"

template <class E>
concept InfoEnum = std::is_enum_v<E> && requires(E e, std::string_view text, int64_t value) {
  { GetEnumInfo(e).ParseValue(text, true) } -> std::convertible_to<std::optional<int64_t>>;
  { GetEnumInfo(e).ToText(value) } -> std::convertible_to<std::string>;
};

template <class E>
concept TextEnum = InfoEnum<E> || KVL::NamedEnum<E>;

class ValueText {
 public:
  // Names compare ignoring letter case unless exactCase is set.
  template <class T>
  static bool Read(std::string_view text, T& out, std::string& error, bool exactCase = false) {
    if constexpr (InfoEnum<T>) {
      if (Trim(text).empty()) {
        error = "Must specify valid information for parsing in the string.";
        return false;
      }
      if (auto value = GetEnumInfo(T{}).ParseValue(text, !exactCase)) {
        out = static_cast<T>(*value);
        return true;
      }
      error = "Requested value '" + std::string(text) + "' was not found.";
      return false;
    } else {
      return KVL::detail::Convert(text, out, error, !exactCase);
    }
  }

  // A member's name, or the decimal number of a value that no member has.
  template <TextEnum E>
  static std::string Name(E value) {
    if constexpr (InfoEnum<E>) {
      return GetEnumInfo(value).ToText(static_cast<int64_t>(value));
    } else {
      return KVL::EnumText::ToString(value);
    }
  }

  static std::string_view Trim(std::string_view text) { return KVL::EnumText::detail::Trim(text); }
};
