#pragma once
// http_json::Read: one member of an HTTP JSON answer into a record field, checked against the
// field's type: a missing or null member keeps the default; a whole number reads only into an
// integer field whose range holds it (1e300, -1e20 or 2^63 into an int32 field is an error, not a
// conversion); a number reads into a floating-point field only when finite; a list's entries are
// read one by one. A member that does not fit throws nlohmann::json::exception with its name, the
// error text HttpPostManager hands to the caller.
//
//   void from_json(const nlohmann::json& j, Answer& a) { http_json::Read(j, "Count", a.Count); }
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace http_json {

[[noreturn]] inline void OutOfRange(const char* key, const nlohmann::json& value) {
  throw nlohmann::json::out_of_range::create(406, std::string(key) + " is out of its field's range",
                                             &value);
}

template <class T>
T Value(const char* key, const nlohmann::json& value) {
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(Limits::max()))
        OutOfRange(key, value);
      return static_cast<T>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
      const std::int64_t number = value.get<std::int64_t>();
      if (number < static_cast<std::int64_t>(Limits::min()) ||
          (number > 0 &&
           static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max()))) {
        OutOfRange(key, value);
      }
      return static_cast<T>(number);
    }
    if (value.is_number_float()) {
      // A whole number written with a fraction part or an exponent ("3.0", "2e3").
      const double number = value.get<double>();
      if (!std::isfinite(number) || number != std::trunc(number) ||
          number < static_cast<double>(Limits::min()) ||
          number >= std::ldexp(1.0, Limits::digits)) {
        OutOfRange(key, value);
      }
      return static_cast<T>(number);
    }
    return value.get<T>();  // throws the type error
  } else if constexpr (std::is_floating_point_v<T>) {
    const T number = value.get<T>();
    if (!std::isfinite(number)) OutOfRange(key, value);
    return number;
  } else {
    return value.get<T>();
  }
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
  const auto found = j.find(key);
  if (found != j.end() && !found->is_null()) field = Value<T>(key, *found);
}

template <class T>
void Read(const nlohmann::json& j, const char* key, std::optional<std::vector<T>>& field) {
  const auto found = j.find(key);
  if (found == j.end() || found->is_null()) return;
  if (!found->is_array())
    throw nlohmann::json::type_error::create(302, std::string(key) + " is no list", &*found);
  field.emplace();
  field->reserve(found->size());
  for (const nlohmann::json& item : *found) field->push_back(item.get<T>());
}

// The error convention of the web services' answers: the answer is one JSON object whose
// "ErrorCode" (0 = success) and "ErrorMsg" land in the record's fields of those names.
template <class Answer>
void ReadErrorFields(const nlohmann::json& j, Answer& answer) {
  if (!j.is_object())
    throw nlohmann::json::type_error::create(302, "the answer is no JSON object", &j);
  Read(j, "ErrorCode", answer.ErrorCode);
  Read(j, "ErrorMsg", answer.ErrorMsg);
}

}  // namespace http_json
