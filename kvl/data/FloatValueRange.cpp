/*
 * Draws a random value between two float bounds, using whole numbers or hundredths depending on
 * whether either bound has a fraction. The generator works on integers, so bounds are truncated to
 * int32 before the draw and a draw in hundredths is scaled back after it.
 */
#include "kvl/data/FloatValueRange.h"

#include <algorithm>
#include <cmath>

#include "kvl/data/ValueRangeParse.h"

namespace KVL {
namespace {

bool HasFraction(float value) {
  const float rest = value - std::trunc(value);
  // An infinity minus itself is NaN, so infinite bounds count as whole too.
  return rest != 0 && !std::isnan(rest);
}

// Truncation toward zero into int32; values beyond the range saturate instead of overflowing.
int32_t TruncToInt(float value) {
  // Tested first because NaN fails both comparisons below and converting it to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  // As a float this constant is 2147483648, so the test stops each value that int32 can't hold.
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

}  // namespace

FloatValueRange::FloatValueRange(std::string_view first, std::string_view second)
    : Value1(XMLUtil::SafeParse<float>(first, 0.0f)),
      Value2(XMLUtil::SafeParse<float>(second, 0.0f)) {}

std::optional<FloatValueRange> FloatValueRange::Parse(std::string_view parse_text,
                                                      float& single_value, float default_value) {
  return detail::ParseValueRange<FloatValueRange>(parse_text, single_value, default_value);
}

bool FloatValueRange::HasPoint() const {
  return HasFraction(Value1) || HasFraction(Value2);
}

float FloatValueRange::CalcValue(Random& rnd) const {
  const float lo = std::min(Value1, Value2);
  const float hi = std::max(Value1, Value2);
  if (!HasPoint()) return static_cast<float>(rnd.NextRange(TruncToInt(lo), TruncToInt(hi)));
  // "1.5,2" draws between 150 and 200; digits past the hundredths are cut, so 1.259 counts as 125.
  const float loHundredths = lo * 100.0f;
  const float hiHundredths = hi * 100.0f;
  const int32_t r = rnd.NextRange(TruncToInt(loHundredths), TruncToInt(hiHundredths));
  const float scaled = static_cast<float>(r) * 0.01f;
  // Two decimals of the float's value, halves to even.
  const double rounded = std::nearbyint(static_cast<double>(scaled) * 100.0) / 100.0;
  return static_cast<float>(rounded);
}

}  // namespace KVL
