// Server formula texts: any text compiles or fails with a message, and a compiled one evaluates to
// a finite number or fails with a message, never crashing or recursing without bound.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/FormulaExpression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr std::string_view kSlots[] = {"[#fp]", "[#lv]", "[#hp]", "[#ec]", "[#et]"};
  static constexpr double kValues[] = {12345, 60, -0.25, 3, 90.5};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto formula = FormulaExpression::Compile(text, kSlots, error);
  if (!formula) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const auto result = formula->Evaluate(kValues, error);
  if (result ? !std::isfinite(*result) : error.empty()) __builtin_trap();
  return 0;
}
