// The formula evaluator: one table of texts with their results or failures.
#include "data/FormulaExpression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

// The position of a text here is its slot number: UsesSlot(1) and the second entry of a values
// array both mean "[#ec]".
constexpr std::string_view kSlots[] = {"[#fp]", "[#ec]", "[#hp]"};
// Same order as kSlots, so "[#fp]" is 1000, "[#ec]" is 2 and "[#hp]" is -0.05. The negative one
// lets "1+[#hp]" give 0.95, while the written text "1++2" or "2*-3" must fail.
constexpr double kValues[] = {1000, 2, -0.05};

struct Case {
  const char* text;
  std::optional<double> result;  // none: the formula fails
  // Compared as a substring, so a case pins down the kind of failure without repeating the whole
  // message.
  const char* error = "";        // a part of the failure's text
};

// Both stages report through the same error string, so a case states that a text fails and not
// whether Compile or Evaluate refused it.
std::optional<double> EvaluateText(std::string_view text, std::string& error) {
  const auto formula = FormulaExpression::Compile(text, kSlots, error);
  if (!formula) return std::nullopt;
  return formula->Evaluate(kValues, error);
}

TEST(FormulaExpressionTest, TextsAndTheirResults) {
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {"1+2*3", 7.0},
      {"(1+2)*3", 9.0},
      {"2^3^2", 512.0},  // right-associative
      {"2 log 8", 3.0},
      {"10 LOG 1000 * 2", 6.0},
      {"2 log 8 ^ 2", 6.0},  // "^" binds tighter
      {"1e-05*100000", 1.0},
      {"2E3", 2000.0},
      {".5+5.", 5.5},
      {"-2^2", -4.0},
      {"-3+5", 2.0},
      {"2*(-3)", -6.0},
      {"+4", 4.0},
      {"  1 +\t2 ", 3.0},
      {"sin 1", std::nullopt, "without parentheses"},
      {"sin(pi/2)+COS(0)", 2.0},
      {"SQRT(16)+\xE2\x88\x9A(9)", 7.0},
      {"tg(0)+sh(0)+ch(0)+th(0)+abs(-2)+exp(0)", 4.0},
      {"ctg(pi/4)", 1.0 / std::tan(pi / 4)},
      {"ctg(0)", std::nullopt, "Division by zero"},
      {"e", std::numbers::e},
      {"((1)", std::nullopt, "Unbalanced"},
      {"(1))", std::nullopt, "Unbalanced"},
      {"1/0", std::nullopt, "Division by zero"},
      {"1/(2-2)", std::nullopt, "Division by zero"},
      {"1 log 5", std::nullopt, "Division by zero"},
      {"sqrt(-1)", std::nullopt, "not a finite"},
      {"exp(1000)", std::nullopt, "not a finite"},
      {"2*-3", std::nullopt, "Unknown token '-'"},
      {"1++2", std::nullopt, "Unknown token '+'"},
      {"2 3", std::nullopt, "Excess operand"},
      {"2e", std::nullopt, "Excess operand"},
      {"ln(2)", std::nullopt, "Unknown token 'ln'"},
      {"1,5", std::nullopt, "Excess operand"},
      {"1#2", std::nullopt, "Excess operand"},
      {"#", std::nullopt, "Unknown token '#'"},
      {"", std::nullopt, "Missing operand"},
      {"1+", std::nullopt, "Missing operand"},
      {"log 8", std::nullopt, "Missing operand"},
      {"[#fp]*1.5+[#ec]", 1502.0},
      {"1+[#hp]", 0.95},  // a negative value is an operand of its own
      {"[#FP]", std::nullopt, "Unknown token '[#FP]'"},
      {"[#xx]+1", std::nullopt, "Unknown token '[#xx]'"},
      {"[#fp", std::nullopt, "Unknown token '['"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case: a message left over from an earlier failure could otherwise
    // satisfy the search below.
    std::string error;
    const std::optional<double> result = EvaluateText(c.text, error);
    if (c.result) {
      ASSERT_TRUE(result.has_value()) << c.text << ": " << error;
      // A tolerance is needed because steps such as 1/tan(pi/4) or 1e-05*100000 need not be exact
      // in binary.
      EXPECT_NEAR(*result, *c.result, 1e-9) << c.text;
    } else {
      EXPECT_FALSE(result.has_value()) << c.text << " gave " << result.value_or(0);
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
  }
}

TEST(FormulaExpressionTest, DeepNestingFailsInsteadOfOverflowing) {
  std::string error;
  // 90 levels stay under kMaxDepth (100) and must work; the 100000 below would exhaust the call
  // stack of a recursive parser that had no limit.
  const std::string ok = std::string(90, '(') + "1" + std::string(90, ')');
  EXPECT_EQ(EvaluateText(ok, error), 1.0) << error;
  const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
  EXPECT_FALSE(EvaluateText(deep, error).has_value());
  EXPECT_NE(error.find("nested too deeply"), std::string::npos);
  // "^" is right-associative, so a chain of 500 nests as deeply as parentheses do and must hit the
  // limit.
  std::string powers = "1";
  for (int i = 0; i < 500; ++i) powers += "^1";
  EXPECT_FALSE(EvaluateText(powers, error).has_value());
  // "+" is left-associative and must not count as nesting: 5000 additions to 1 give 5001, far
  // beyond the depth limit in length.
  std::string sums = "1";
  for (int i = 0; i < 5000; ++i) sums += "+1";
  EXPECT_EQ(EvaluateText(sums, error), 5001.0);
}

TEST(FormulaExpressionTest, SlotsInUseAndMissingValues) {
  std::string error;
  const auto formula = FormulaExpression::Compile("[#ec]*2", kSlots, error);
  ASSERT_TRUE(formula.has_value());
  EXPECT_FALSE(formula->UsesSlot(0));
  EXPECT_TRUE(formula->UsesSlot(1));
  EXPECT_EQ(formula->Evaluate({}, error), 0.0);  // a value missing from the span is 0
  // Infinity sits at index 1, the slot the text uses. Doubling it is not finite, so evaluation
  // fails although the same compiled formula has just succeeded with other values.
  const double infinite[] = {0, INFINITY};
  EXPECT_FALSE(formula->Evaluate(infinite, error).has_value());
}

}  // namespace
