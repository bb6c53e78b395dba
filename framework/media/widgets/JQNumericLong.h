#pragma once
// JQNumericLong: JQNumeric for 64-bit values; the difference is rounded to single precision before
// each step, as in the 32-bit kind, and the end value shows exactly when the time is up.
#include "framework/media/widgets/JQNumeric.h"

class JQNumericLong : public jq_detail::IntegralCountUp<int64_t> {
 public:
  using IntegralCountUp::IntegralCountUp;
};
