#pragma once
// KVL::FloatValueRange: a range of two decimal numbers separated by a comma ("1.5,2"), in either
// order of size. The skill tables draw condition probabilities from it.
#include <optional>
#include <string_view>

#include "kvl/data/Random.h"

namespace KVL {

class FloatValueRange {
 public:
  float Value1 = 0;
  float Value2 = 0;

  FloatValueRange() = default;
  FloatValueRange(float value1, float value2) : Value1(value1), Value2(value2) {}
  // Each text parsed as a float, 0 when it is not one.
  FloatValueRange(std::string_view first, std::string_view second);

  // As IntValueRange::Parse, with floats.
  static std::optional<FloatValueRange> Parse(std::string_view parse_text, float& single_value,
                                              float default_value);

  // Whether either bound has a fractional part (NaN has none).
  bool HasPoint() const;
  // With a point, a draw in hundredths rounded to 2 decimals; else a draw of whole numbers.
  float CalcValue(Random& rnd) const;
};

}  // namespace KVL
