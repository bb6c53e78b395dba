#pragma once
// FormulaExpression: a server formula text ("[#fp]*1.5+[#ec]") compiled once into a small postfix
// program, then evaluated with the values of its placeholders. Placeholders are operands of their
// own, so a negative value needs no parentheses of the text's.
//
//   static const std::string_view kSlots[] = {"[#fp]", "[#ec]"};
//   std::string error;
//   auto formula = FormulaExpression::Compile("[#fp]*1.5+[#ec]", kSlots, error);
//   const double values[] = {1000, 2};
//   std::optional<double> result = formula->Evaluate(values, error);   // 1502
//
// Syntax: blanks are ignored and letters read in any case. Numbers are decimal with "." and an
// optional exponent ("1e-05"). Binary "+" "-" (lowest), "*" "/", then "log" (base first: "2 log 8"
// is 3; left-associative), then "^" (highest, right-associative). A sign "+" or "-" only opens the
// text or a parenthesis, and applies to what follows up to the next "+" or "-" ("-2^2" is -4).
// Functions take a parenthesised argument: sqrt (also "√"), sin, cos, tg, ctg, sh, ch, th, exp, abs
// (radians). Constants pi and e. Failures: unknown tokens, unbalanced parentheses, a function
// without parentheses, missing or excess operands, nesting deeper than kMaxDepth, division by
// zero, and any step whose result is not finite.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class FormulaExpression {
 public:
  static constexpr int kMaxDepth = 100;

  // The program of text; none, with error, when it does not parse. A placeholder of the text must
  // be one of placeholders (exact letters); its index there is its value's index.
  static std::optional<FormulaExpression> Compile(std::string_view text,
                                                  std::span<const std::string_view> placeholders,
                                                  std::string& error);

  // values[i] stands for placeholders[i]; a value missing from the span counts as 0.
  std::optional<double> Evaluate(std::span<const double> values, std::string& error) const;

  // Whether the text names placeholders[index]: callers skip computing the others.
  bool UsesSlot(size_t index) const { return index < 64 && (usedSlots_ >> index & 1) != 0; }

 private:
  enum class Code : uint8_t {
    Number,
    Slot,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Log,
    Sqrt,
    Sin,
    Cos,
    Tg,
    Ctg,
    Sh,
    Ch,
    Th,
    Exp,
    Abs,
  };
  struct Op {
    Code code;
    uint16_t slot = 0;
    double number = 0;
  };
  class Parser;

  std::vector<Op> program_;
  int stackSize_ = 0;
  uint64_t usedSlots_ = 0;
};
