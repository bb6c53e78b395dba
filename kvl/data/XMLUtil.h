#pragma once
// KVL::XMLUtil: typed reads of XML attribute text with a default, from a document node, the
// current element of a forward-only reader, a binary table node, or a selector standing on one
// of them. A bad value never stops a load: it gives the caller's default and the warning
// "XMLUtil.Exception:{text}[{type}]:{reason}". The list reads are the exception: a piece that does
// not convert throws std::invalid_argument to the caller.
//
// Value kinds and their text:
//   bool            true or false in any letter case, blanks around allowed (1 and 0 are not)
//   integers        optional sign and decimal digits within the type's range, blanks around allowed
//   float, double   a decimal number with a point and an optional exponent, blanks around allowed
//   KVL::DateTime   yyyy-MM-dd, yyyy/MM/dd or MM/dd/yyyy, then optionally T or a blank and
//                   HH:mm[:ss[.fffffff]], then optionally Z or +hh:mm (converted to local time)
//   enumerations    the rules of KVL::EnumText, letter case ignored; "a|b" combines names with
//                   exact letter case (ParseEnumFlag)
//   KVL::Version    major.minor[.build[.revision]]
//   std::string     the text itself
//
// Sections: constants and sources; SafeParse and ParseEnumFlag; ParseAttribute; lists; nodes.
#include <pugixml.hpp>

#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kvl/data/DateTime.h"
#include "kvl/data/EnumNames.h"
#include "kvl/data/Format.h"
#include "kvl/data/Version.h"
#include "kvl/data/XmlBinary.h"
#include "kvl/data/XmlReader.h"
#include "kvl/data/XmlSelector.h"

namespace KVL {

namespace detail {

bool ParseSigned(std::string_view text, int64_t min, int64_t max, int64_t& out, std::string& error);
bool ParseUnsigned(std::string_view text, uint64_t max, uint64_t& out, std::string& error);
bool ParseFloat(std::string_view text, float& out, std::string& error);
bool ParseDouble(std::string_view text, double& out, std::string& error);
bool ParseBool(std::string_view text, bool& out, std::string& error);
bool ParseDateTime(std::string_view text, DateTime& out, std::string& error);
void WarnParse(std::string_view text, std::string_view typeName, std::string_view error);

template <class T>
constexpr bool kAlwaysFalse = false;

// The common integer text, read without the general rules: an optional minus and one to nine
// digits, nothing around them. False for anything else, which the general rules then read.
template <class T>
[[gnu::always_inline]] inline bool ParsePlainInteger(std::string_view text, T& out) {
  size_t i = 0;
  bool negative = false;
  if constexpr (std::is_signed_v<T>) {
    negative = !text.empty() && text[0] == '-';
    i = negative ? 1 : 0;
  }
  if (text.size() == i || text.size() - i > 9) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit > 9) return false;
    value = value * 10 + digit;
  }
  if (negative) value = -value;
  if constexpr (sizeof(T) < 4) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
      return false;
  }
  out = static_cast<T>(value);
  return true;
}

// The common decimal text, read without the general rules: an optional minus, digits, and
// optionally a point with more digits, nothing around them, few enough digits that the value
// and its power of ten are exact in the type, so one division rounds as the general rules do.
// False for anything else, which the general rules then read.
template <class F>
[[gnu::always_inline]] inline bool ParsePlainDecimal(std::string_view text, F& out) {
  static_assert(std::is_same_v<F, float> || std::is_same_v<F, double>);
  constexpr size_t kMaxDigits = std::is_same_v<F, float> ? 7 : 15;
  constexpr F kPowers[] = {F(1e0), F(1e1), F(1e2),  F(1e3),  F(1e4),  F(1e5),  F(1e6),  F(1e7),
                           F(1e8), F(1e9), F(1e10), F(1e11), F(1e12), F(1e13), F(1e14), F(1e15)};
  if (text.size() > kMaxDigits + 2) return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  const char* const whole = p;
  for (; p != end && static_cast<unsigned>(*p - '0') <= 9; ++p) {
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  }
  const size_t wholeDigits = static_cast<size_t>(p - whole);
  size_t fractionDigits = 0;
  if (p != end) {
    if (*p != '.') return false;
    const char* const fraction = ++p;
    for (; p != end && static_cast<unsigned>(*p - '0') <= 9; ++p) {
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    fractionDigits = static_cast<size_t>(p - fraction);
    if (fractionDigits == 0 || p != end) return false;
  }
  if (wholeDigits == 0 || wholeDigits + fractionDigits > kMaxDigits) return false;
  const F value = static_cast<F>(mantissa) / kPowers[fractionDigits];
  out = negative ? -value : value;
  return true;
}

inline uint32_t Word4(const char* text) {
  uint32_t word;
  std::memcpy(&word, text, 4);
  return word;
}
// "true" or "false" in any letter case, nothing around them; false for anything else, which the
// general rules then read. Setting bit 5 folds exactly the letters' cases onto these letters.
inline bool ParsePlainBool(std::string_view text, bool& out) {
  constexpr uint32_t kFold = UINT32_C(0x20202020);
  if (text.size() == 4 && (Word4(text.data()) | kFold) == Word4("true")) {
    out = true;
    return true;
  }
  if (text.size() == 5 && (Word4(text.data()) | kFold) == Word4("fals") &&
      (text[4] | 0x20) == 'e') {
    out = false;
    return true;
  }
  return false;
}

// The common forms of each kind read inline, straight from the text: what they answer is what
// SafeParse answers for that text. False leaves the text to SafeParse.
template <class T>
[[gnu::always_inline]] inline bool ParsePlain(std::string_view text, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    return ParsePlainBool(text, out);
  } else if constexpr (NamedEnum<T>) {
    return EnumText::ReadSingleName<T>(text, out);
  } else if constexpr (std::is_integral_v<T>) {
    return ParsePlainInteger(text, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    return ParsePlainDecimal(text, out);
  } else {
    return false;
  }
}

template <class T>
std::string_view TypeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "Boolean";
  else if constexpr (NamedEnum<T>)
    return EnumText::TypeName<T>();
  else if constexpr (std::is_same_v<T, int8_t>)
    return "SByte";
  else if constexpr (std::is_same_v<T, uint8_t>)
    return "Byte";
  else if constexpr (std::is_same_v<T, int16_t>)
    return "Int16";
  else if constexpr (std::is_same_v<T, uint16_t>)
    return "UInt16";
  else if constexpr (std::is_same_v<T, int32_t>)
    return "Int32";
  else if constexpr (std::is_same_v<T, uint32_t>)
    return "UInt32";
  else if constexpr (std::is_same_v<T, int64_t>)
    return "Int64";
  else if constexpr (std::is_same_v<T, uint64_t>)
    return "UInt64";
  else if constexpr (std::is_same_v<T, float>)
    return "Single";
  else if constexpr (std::is_same_v<T, double>)
    return "Double";
  else if constexpr (std::is_same_v<T, DateTime>)
    return "DateTime";
  else if constexpr (std::is_same_v<T, Version>)
    return "Version";
  else if constexpr (std::is_same_v<T, std::string>)
    return "String";
  else
    static_assert(kAlwaysFalse<T>, "no text conversion for this type");
}

// The general conversion (enumerations: the enumeration rules with the given letter-case rule).
template <class T>
bool Convert(std::string_view text, T& out, std::string& error, bool ignoreCase) {
  if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text, out, error);
  } else if constexpr (NamedEnum<T>) {
    if (auto value = EnumText::Parse<T>(text, ignoreCase)) {
      out = *value;
      return true;
    }
    error = "Requested value '" + std::string(text) + "' was not found.";
    return false;
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    if (ParsePlainInteger(text, out)) return true;
    int64_t value;
    if (!ParseSigned(text, INT64_C(0) + std::numeric_limits<T>::min(),
                     std::numeric_limits<T>::max(), value, error)) {
      return false;
    }
    out = static_cast<T>(value);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (ParsePlainInteger(text, out)) return true;
    uint64_t value;
    if (!ParseUnsigned(text, std::numeric_limits<T>::max(), value, error)) return false;
    out = static_cast<T>(value);
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    return ParseFloat(text, out, error);
  } else if constexpr (std::is_same_v<T, double>) {
    return ParseDouble(text, out, error);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return ParseDateTime(text, out, error);
  } else if constexpr (std::is_same_v<T, Version>) {
    if (auto value = Version::TryParse(text)) {
      out = *value;
      return true;
    }
    error = "Version string portion was too short, too long or not a number.";
    return false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.assign(text);
    return true;
  } else {
    static_assert(kAlwaysFalse<T>, "no text conversion for this type");
  }
}

}  // namespace detail

class XMLUtil {
 public:
  // File suffixes of the enciphered XML, binary and enciphered binary forms of a design table.
  static constexpr std::string_view EXT_XML_ENCRYPT = ".xml.bytes";
  static constexpr std::string_view EXT_BINARY = ".xml.bin.bytes";
  static constexpr std::string_view EXT_BINARY_ENCRYPT = ".xml.bin.enc.bytes";

  // A class that fills itself from one XML node (ParseSingleNode).
  class ISingleNodeClass {
   public:
    virtual ~ISingleNodeClass() = default;
    virtual void _Load(pugi::xml_node node) = 0;
  };

  // ---- Sources: the attribute's text, none when absent.
  static std::optional<std::string_view> AttributeText(pugi::xml_node node, std::string_view name);
  static std::optional<std::string_view> AttributeText(const XmlReader& reader,
                                                       std::string_view name) {
    return reader.GetAttribute(name);
  }
  static std::optional<std::string_view> AttributeText(const XmlBinary::Node& binary,
                                                       std::string_view name) {
    return binary.FindAttribute(name);
  }
  static std::optional<std::string_view> AttributeText(const XmlSelector& selector,
                                                       std::string_view name) {
    return selector.Attribute(name);
  }

  // ---- Typed conversion: false with the reason, or with a default.
  // Enumerations compare names by the letter-case rule given; the value kinds are those above.
  template <class T>
  static bool TryParse(std::string_view text, T& out, std::string& error, bool ignoreCase = true) {
    return detail::Convert(text, out, error, ignoreCase);
  }
  // The warning of a value that did not convert: "XMLUtil.Exception:{text}[{type}]:{reason}".
  static void WarnParse(std::string_view text, std::string_view typeName, std::string_view reason) {
    detail::WarnParse(text, typeName, reason);
  }
  template <class T>
  static T SafeParse(std::string_view text, const T& defaultValue) {
    if (text.empty()) return defaultValue;
    if constexpr (std::is_same_v<T, std::string>) return std::string(text);
    T value{};
    std::string error;
    bool ok;
    if constexpr (NamedEnum<T>) {
      if (text.find('|') != std::string_view::npos) {
        ok = TryParseEnumFlag(text, value, error);
      } else {
        ok = detail::Convert(text, value, error, true);
      }
    } else {
      ok = detail::Convert(text, value, error, true);
    }
    if (ok) return value;
    detail::WarnParse(text, detail::TypeName<T>(), error);
    return defaultValue;
  }
  static std::string SafeParse(std::string_view text, const char* defaultValue) {
    return SafeParse<std::string>(text, defaultValue);
  }

  // Names joined by "|", each by the enumeration rules with exact letter case, combined by OR in
  // the width of the underlying type. An empty part or an unknown name throws
  // std::invalid_argument.
  template <NamedEnum T>
  static T ParseEnumFlag(std::string_view value) {
    T result{};
    std::string error;
    if (!TryParseEnumFlag(value, result, error)) throw std::invalid_argument(error);
    return result;
  }

  // ---- ParseAttribute: the default when the source is missing or lacks the attribute.
  template <class T>
  static T ParseAttribute(pugi::xml_node node, std::string_view name, const T& defaultValue) {
    return FromText(AttributeText(node, name), defaultValue);
  }
  template <class T>
  static T ParseAttribute(const XmlReader* reader, std::string_view name, const T& defaultValue) {
    return reader == nullptr ? defaultValue : FromText(AttributeText(*reader, name), defaultValue);
  }
  template <class T>
  static T ParseAttribute(const XmlBinary::Node* binary, std::string_view name,
                          const T& defaultValue) {
    return binary == nullptr ? defaultValue : FromText(AttributeText(*binary, name), defaultValue);
  }
  template <class T>
  static T ParseAttribute(const XmlSelector* selector, std::string_view name,
                          const T& defaultValue) {
    return selector == nullptr ? defaultValue
                               : FromText(AttributeText(*selector, name), defaultValue);
  }
  // A table row's column in its common form is found and read inline; the rest goes out of line.
  template <class T>
  [[gnu::always_inline]] static T ParseAttribute(const XmlSelector& selector, std::string_view name,
                                                 const T& defaultValue) {
    std::string_view text;
    if (selector.AttributeAtHint(name, text)) {
      if constexpr (std::is_same_v<T, std::string>) {
        return text.empty() ? defaultValue : std::string(text);
      } else {
        T value{};
        if (detail::ParsePlain(text, value)) return value;
        return SafeParseOutOfLine<T>(text, defaultValue);
      }
    }
    return ParseAttributeOutOfLine<T>(selector, name, defaultValue);
  }
  static std::string ParseAttribute(const XmlSelector& selector, std::string_view name,
                                    const char* defaultValue) {
    return ParseAttribute<std::string>(selector, name, defaultValue);
  }
  // A text column with a literal default: the default string is made only when it is the answer.
  template <class T>
  requires std::same_as<T, std::string>
  [[gnu::always_inline]] static std::string ParseAttribute(const XmlSelector& selector,
                                                           std::string_view name,
                                                           const char* defaultValue) {
    std::string_view text;
    if (selector.AttributeAtHint(name, text))
      return text.empty() ? std::string(defaultValue) : std::string(text);
    return TextAttributeOutOfLine(selector, name, defaultValue);
  }
  static std::string ParseAttribute(pugi::xml_node node, std::string_view name,
                                    const char* defaultValue) {
    return FromText<std::string>(AttributeText(node, name), defaultValue);
  }

  // ---- Lists: none for an absent or empty text (not an empty list); see _ParseAttributeToList.
  template <class T, class Source>
  static std::optional<std::vector<T>> ParseAttributeToList(const Source& source,
                                                            std::string_view name,
                                                            std::string_view separator) {
    return _ParseAttributeToList<T>(AttributeText(source, name).value_or(std::string_view()),
                                    separator);
  }
  template <class T, class Source>
  static std::optional<std::vector<T>> ParseAttributeToList(const Source* source,
                                                            std::string_view name,
                                                            std::string_view separator) {
    if (source == nullptr) return std::nullopt;
    return ParseAttributeToList<T>(*source, name, separator);
  }

  // Splits at each separator character, empty pieces kept, and converts each piece: enumerations
  // by name with exact letter case and no "|" combinations, the rest by the general conversion.
  // A piece that does not convert (for integers also an empty one) throws std::invalid_argument.
  template <class T>
  static std::optional<std::vector<T>> _ParseAttributeToList(std::string_view parse_value,
                                                             std::string_view separator) {
    if (parse_value.empty()) return std::nullopt;
    std::vector<T> values;
    size_t start = 0;
    while (true) {
      const size_t end =
          separator.empty() ? std::string_view::npos : parse_value.find_first_of(separator, start);
      const std::string_view piece =
          parse_value.substr(start, end == std::string_view::npos ? end : end - start);
      T value{};
      std::string error;
      if (!detail::Convert(piece, value, error, false)) {
        throw std::invalid_argument(error.empty() ? "Input string was not in a correct format."
                                                  : error);
      }
      values.push_back(std::move(value));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return values;
  }

  // ---- Nodes.
  // A new T loaded from the first node that the path selects under node; null when none.
  template <class T>
  requires std::derived_from<T, ISingleNodeClass> && std::default_initializable<T>
  static std::unique_ptr<T> ParseSingleNode(pugi::xml_node node, const char* name) {
    if (!node) return nullptr;
    const pugi::xml_node selected = node.select_node(name).node();
    if (!selected) return nullptr;
    auto result = std::make_unique<T>();
    result->_Load(selected);
    return result;
  }
  // The inner text of the first node that the path selects; empty when none. A null node throws.
  static std::string ParseInnerText(pugi::xml_node node, const char* name);
  // The text of every text and CDATA node under node, in document order.
  static std::string InnerText(pugi::xml_node node);
  // Adds an attribute with the value's text form. A null node throws.
  static void AddAttribute(pugi::xml_node node, const char* name, std::string_view value);
  template <class V>
  requires(!std::is_convertible_v<const V&, std::string_view>) static void AddAttribute(
      pugi::xml_node node, const char* name, const V& value) {
    AddAttribute(node, name, std::string_view(TextOf(value)));
  }
  static bool ContainAttribute(pugi::xml_node node, std::string_view name);

 private:
  template <class T>
  static T FromText(std::optional<std::string_view> text, const T& defaultValue) {
    return text ? SafeParse<T>(*text, defaultValue) : defaultValue;
  }
  template <class T>
  [[gnu::noinline]] static T ParseAttributeOutOfLine(const XmlSelector& selector,
                                                     std::string_view name, const T& defaultValue) {
    return FromText(selector.AttributeAfterHint(name), defaultValue);
  }
  template <class T>
  [[gnu::noinline]] static T SafeParseOutOfLine(std::string_view text, const T& defaultValue) {
    return SafeParse<T>(text, defaultValue);
  }
  static std::string TextAttributeOutOfLine(const XmlSelector& selector, std::string_view name,
                                            const char* defaultValue);

  template <NamedEnum T>
  static bool TryParseEnumFlag(std::string_view value, T& out, std::string& error) {
    using U = std::underlying_type_t<T>;
    U combined = 0;
    size_t start = 0;
    while (true) {
      const size_t bar = value.find('|', start);
      const std::string_view part =
          value.substr(start, bar == std::string_view::npos ? bar : bar - start);
      const auto parsed = part.empty() ? std::nullopt : EnumText::Parse<T>(part, false);
      if (!parsed) {
        error = "Requested value '" + std::string(part) + "' was not found.";
        return false;
      }
      combined = static_cast<U>(combined | static_cast<U>(*parsed));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    out = static_cast<T>(combined);
    return true;
  }

  template <class V>
  static std::string TextOf(const V& value);
};

template <class V>
std::string XMLUtil::TextOf(const V& value) {
  if constexpr (std::is_same_v<V, bool>)
    return value ? "True" : "False";
  else if constexpr (NamedEnum<V>)
    return EnumText::ToString(value);
  else if constexpr (std::is_same_v<V, Version>)
    return value.ToString();
  else if constexpr (std::is_same_v<V, DateTime>)
    return value.ToString();
  else if constexpr (std::is_integral_v<V>)
    return std::to_string(value);
  else if constexpr (std::is_floating_point_v<V>)
    return FormatArg(value).ToString();
  else
    static_assert(detail::kAlwaysFalse<V>, "no text form for this type");
}

}  // namespace KVL
