#pragma once
// GameBuffRules: how a game buff's percent applies to a cost or a gain. One rule for the account's
// buff model and for the widgets that show a buffed value.
#include <cstdint>

#include "net/messages/Enums.h"

namespace GameBuffRules {

// Whether a buff of this type lowers a cost instead of raising a gain.
bool IsDiscount(eGameBuffType type);

// The value with the percent applied: a discount takes away percent of the value (rounded), any
// other buff adds it; half to even, never below 0, saturating at the int range. A percent of 0 or
// less leaves the value as it is.
int32_t Apply(int32_t value, double percent, bool is_discount);

}  // namespace GameBuffRules
