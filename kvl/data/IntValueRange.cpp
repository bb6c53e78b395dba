#include "kvl/data/IntValueRange.h"

#include <algorithm>

#include "kvl/data/ValueRangeParse.h"

namespace KVL {

IntValueRange::IntValueRange(std::string_view first, std::string_view second)
    : Value1(XMLUtil::SafeParse<int32_t>(first, 0)),
      Value2(XMLUtil::SafeParse<int32_t>(second, 0)) {}

std::optional<IntValueRange> IntValueRange::Parse(std::string_view parse_text,
                                                  int32_t& single_value, int32_t default_value) {
  return detail::ParseValueRange<IntValueRange>(parse_text, single_value, default_value);
}

float IntValueRange::CalcValue(Random& rnd) const {
  return CalcValue(rnd, false);
}

float IntValueRange::CalcValue(Random& rnd, bool ignore_point_probability) const {
  const int32_t lo = std::min(Value1, Value2);
  const int32_t hi = std::max(Value1, Value2);
  if (!ignore_point_probability) return static_cast<float>(rnd.NextRange(lo, hi));
  // A range below 100 gives the empty range 1..0 here, which the generator answers with 1.
  const int32_t loHundreds = lo < 100 ? 1 : lo / 100;
  const int32_t hiHundreds = hi / 100;
  return static_cast<float>(rnd.NextRange(loHundreds, hiHundreds) * 100);
}

}  // namespace KVL
