#pragma once
// The text form shared by the two value ranges: "a,b", or a single value "a".
#include <optional>
#include <string_view>

#include "kvl/data/XMLUtil.h"

namespace KVL::detail {

template <class Range, class T>
std::optional<Range> ParseValueRange(std::string_view text, T& single_value, T default_value) {
  single_value = default_value;
  if (text.empty()) return std::nullopt;
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) {
    single_value = XMLUtil::SafeParse<T>(text, default_value);
    return std::nullopt;
  }
  const std::string_view first = text.substr(0, comma);
  const std::string_view second = text.substr(comma + 1);
  if (second.find(',') != std::string_view::npos) return std::nullopt;
  single_value = XMLUtil::SafeParse<T>(first, default_value);
  return Range(first, second);
}

}  // namespace KVL::detail
