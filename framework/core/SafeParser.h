#pragma once
// SafeParser: the typed parse of the framework that never fails, shared by WQX_XML and WQX_Text.
// An empty text gives the default without a word; a text that does not read gives the default and
// one warning through Debug: the caller's prefix followed by the failure's description.
//
// Enumerations: a text with "|" is a flag list (ParseEnumFlag); any other text is one value (a
// member name in any case, a number, or names joined by ","). Other kinds read by ValueText.
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/Debug.h"
#include "framework/core/ValueText.h"

class SafeParser {
 public:
  template <class T>
  static T Parse(std::string_view text, T defaultValue, std::string_view warningPrefix) {
    if (text.empty()) return defaultValue;
    if constexpr (std::is_enum_v<T>) {
      if (text.find('|') != std::string_view::npos) return ParseEnumFlag<T>(text);
    }
    T value{};
    std::string error;
    if (ValueText::Read(text, value, error)) return value;
    Debug::LogWarning(std::string(warningPrefix) + error);
    return defaultValue;
  }

  // The pieces between "|" (empty ones dropped), each read as one value ignoring case, combined by
  // OR at the enumeration's own width; a piece that does not read is skipped with a warning.
  template <KVL::NamedEnum T>
  static T ParseEnumFlag(std::string_view text) {
    using U = std::underlying_type_t<T>;
    U combined = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t bar = text.find('|', start);
      if (bar == std::string_view::npos) bar = text.size();
      const std::string_view piece = text.substr(start, bar - start);
      start = bar + 1;
      if (piece.empty()) continue;
      T value;
      std::string error;
      if (ValueText::Read(piece, value, error)) {
        combined = static_cast<U>(combined | static_cast<U>(value));
      } else {
        Debug::LogWarning(error);
      }
    }
    return static_cast<T>(combined);
  }
};
