#pragma once
// ValueText: typed values read from text by invariant rules, for attribute values, parameters
// and version strings. Reading never throws: it answers false with the failure's description.
//
//   text      the text itself
//   bool      True or False in any letter case, white space around allowed
//   integers  optional sign and decimal digits within the type's range, white space around allowed
//   float     decimal number with "." as decimal point and an optional exponent
//   date-time ISO 8601 date or date and time ("T" or a blank between, optional fraction and "Z" or
//             offset, which convert to local time), "MM/dd/yyyy[ HH:mm[:ss]]" (the form written by
//             the formatter) and "yyyy/MM/dd[ HH:mm[:ss]]", with an optional AM/PM
//   Version   2 to 4 non-negative decimal components joined by "."
//   enumeration a member name, a decimal number (any value of the underlying type, member or
//             not), or member names joined by "," combined by OR
//
// An enumeration reads and writes by name when it has a name table: GetEnumInfo(E), found by
// argument-dependent lookup, answering ParseValue(text, ignoreCase) and ToText(value) as the
// protocol catalogue's enumerations do. The table's type stays with its owner, so this layer
// names only the two operations it calls.
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "kvl/data/DateTime.h"
#include "kvl/data/Version.h"

template <class E>
concept TextEnum = std::is_enum_v<E> && requires(E e, std::string_view text, int64_t value) {
  { GetEnumInfo(e).ParseValue(text, true) } -> std::convertible_to<std::optional<int64_t>>;
  { GetEnumInfo(e).ToText(value) } -> std::convertible_to<std::string>;
};

class ValueText {
 public:
  static bool Read(std::string_view text, std::string& out, std::string& error);
  static bool Read(std::string_view text, bool& out, std::string& error);
  static bool Read(std::string_view text, float& out, std::string& error);
  static bool Read(std::string_view text, double& out, std::string& error);
  static bool Read(std::string_view text, KVL::DateTime& out, std::string& error);
  static bool Read(std::string_view text, KVL::Version& out, std::string& error);

  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> && !std::same_as<T, char8_t>)
  static bool Read(std::string_view text, T& out, std::string& error) {
    int64_t value;
    if (!ReadInteger(text, static_cast<int64_t>(std::numeric_limits<T>::min()),
                     static_cast<uint64_t>(std::numeric_limits<T>::max()), TypeName<T>(), value, error)) {
      return false;
    }
    out = static_cast<T>(value);  // in range: unsigned 64-bit values travel as their bit pattern
    return true;
  }

  // Names compare ignoring letter case unless exactCase is set.
  template <TextEnum E>
  static bool Read(std::string_view text, E& out, std::string& error, bool exactCase = false) {
    if (Trim(text).empty()) {
      error = "Must specify valid information for parsing in the string.";
      return false;
    }
    if (auto value = GetEnumInfo(E{}).ParseValue(text, !exactCase)) {
      out = static_cast<E>(*value);
      return true;
    }
    error = NotFound(text);
    return false;
  }

  // A member's name, or the decimal number of a value that no member has.
  template <TextEnum E>
  static std::string Name(E value) {
    return GetEnumInfo(value).ToText(static_cast<int64_t>(value));
  }

  static std::string_view Trim(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

 private:
  // value holds unsigned 64-bit results as their bit pattern.
  static bool ReadInteger(std::string_view text, int64_t min, uint64_t max, const char* typeName,
                          int64_t& value, std::string& error);
  static std::string NotFound(std::string_view text);

  template <class T>
  static constexpr const char* TypeName() {
    constexpr bool s = std::is_signed_v<T>;
    switch (sizeof(T)) {
      case 1:
        return s ? "SByte" : "Byte";
      case 2:
        return s ? "Int16" : "UInt16";
      case 4:
        return s ? "Int32" : "UInt32";
      default:
        return s ? "Int64" : "UInt64";
    }
  }
};

