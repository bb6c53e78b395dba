#pragma once
// KVL::IntValueRange: a value range written in design tables as two numbers separated by a comma
// ("10,20"), in either order of size. The skill tables draw action values from it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "kvl/data/Random.h"

namespace KVL {

class IntValueRange {
 public:
  int32_t Value1 = 0;
  int32_t Value2 = 0;

  IntValueRange() = default;
  IntValueRange(int32_t value1, int32_t value2) : Value1(value1), Value2(value2) {}
  // Each text parsed as an integer, 0 when it is not one.
  IntValueRange(std::string_view first, std::string_view second);

  // "a,b" gives the range and single_value = a; "a" gives none and single_value = a; the empty
  // text or three or more pieces give none and single_value = default_value.
  static std::optional<IntValueRange> Parse(std::string_view parse_text, int32_t& single_value,
                                            int32_t default_value);

  // A draw from lo to hi, both included. With ignore_point_probability, a draw in whole hundreds.
  float CalcValue(Random& rnd) const;
  float CalcValue(Random& rnd, bool ignore_point_probability) const;
};

}  // namespace KVL
