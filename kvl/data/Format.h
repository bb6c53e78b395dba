#pragma once
// The composite formatter of the whole client: "{index[,alignment][:format]}" items with "{{" and
// "}}" as literal braces, in the invariant culture. String tables, texts, logs and number labels
// all format through it, so that "{0:N0}" reads the same everywhere.
//
// Value formats:
//   integers  G D X x N F E P C (with a precision of up to two digits) and custom forms
//   floats    G F N E P C R and custom forms; G alone keeps 15 significant digits for a double and
//             7 for a float, and rounding is half away from zero on those digits
//   custom    0 # . , % ‰ E+0 ; sections, 'quoted' "quoted" and \escaped literals
//   date-time and time spans: see DateTime::ToString and TimeSpan::ToString
// A malformed format text, an index without argument or a format the value does not take throws
// KVL::FormatException.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "kvl/data/DateTime.h"
#include "kvl/data/TimeSpan.h"

namespace KVL {

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format. Holds views, so it must not outlive the call it is made for.
class FormatArg {
 public:
  enum class Kind : uint8_t {
    Null,
    Bool,
    Signed,
    Unsigned,
    Float,
    Double,
    Char,
    Text,
    Date,
    Span,
    Custom
  };
  // Formats a value with the item's format text (empty when the item has none).
  using CustomFormatter = std::function<std::string(std::string_view format)>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(bool value) : kind_(Kind::Bool) { int_ = value ? 1 : 0; }
  // char and char16_t are text characters; the other integral types are numbers.
  FormatArg(char value) : kind_(Kind::Char) { int_ = static_cast<unsigned char>(value); }
  FormatArg(char16_t value) : kind_(Kind::Char) { int_ = value; }
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char16_t>)
      FormatArg(T value)
      : bits_(sizeof(T) * 8) {
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      int_ = static_cast<int64_t>(value);
    } else {
      kind_ = Kind::Unsigned;
      uint_ = static_cast<uint64_t>(value);
    }
  }
  FormatArg(float value) : kind_(Kind::Float) { double_ = value; }
  FormatArg(double value) : kind_(Kind::Double) { double_ = value; }
  FormatArg(const char* value) : kind_(value ? Kind::Text : Kind::Null) {
    if (value) text_ = value;
  }
  FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
  FormatArg(DateTime value) : kind_(Kind::Date), date_(value) {}
  FormatArg(TimeSpan value) : kind_(Kind::Span), span_(value) {}
  static FormatArg Custom(const CustomFormatter& formatter) {
    FormatArg arg;
    arg.kind_ = Kind::Custom;
    arg.custom_ = &formatter;
    return arg;
  }

  Kind GetKind() const { return kind_; }
  // The value's text with an item format ("N0", "yyyy-MM-dd", "" for the default form).
  std::string ToString(std::string_view format = {}) const;

 private:
  Kind kind_ = Kind::Null;
  int bits_ = 64;
  union {
    int64_t int_ = 0;
    uint64_t uint_;
    double double_;
  };
  std::string_view text_;
  DateTime date_;
  TimeSpan span_;
  const CustomFormatter* custom_ = nullptr;
};

std::string Format(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
requires(std::constructible_from<FormatArg, const Args&>&&...) std::string
    Format(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return Format(format, std::span<const FormatArg>(list.data(), list.size()));
}

// Number texts without a composite item: FormatNumber(1234.5, "N1") == "1,234.5".
template <class T>
std::string FormatNumber(T value, std::string_view format = {}) {
  return FormatArg(value).ToString(format);
}

}  // namespace KVL
