#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kvl/data/FloatValueRange.h"
#include "kvl/data/IntValueRange.h"

namespace KVL {
namespace {

struct IntParseCase {
  std::string text;
  std::optional<std::pair<int, int>> range;
  int single;
};

TEST(IntValueRangeTest, ParseGivesARangeOnlyForTwoPieces) {
  const IntParseCase cases[] = {{"10,20", std::pair{10, 20}, 10}, {"7", std::nullopt, 7},
                                {"", std::nullopt, -5},           {"1,2,3", std::nullopt, -5},
                                {"20,10", std::pair{20, 10}, 20}, {"x,4", std::pair{0, 4}, -5},
                                {",", std::pair{0, 0}, -5}};
  for (const auto& c : cases) {
    int single = 99;
    const auto range = IntValueRange::Parse(c.text, single, -5);
    EXPECT_EQ(single, c.single) << c.text;
    ASSERT_EQ(range.has_value(), c.range.has_value()) << c.text;
    if (range) {
      EXPECT_EQ(std::pair(range->Value1, range->Value2), *c.range) << c.text;
    }
  }
}

TEST(IntValueRangeTest, DrawsFromLowToHighInEitherOrder) {
  for (const auto& range : {IntValueRange(10, 20), IntValueRange(20, 10)}) {
    Random rnd(12345), twin(12345);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(range.CalcValue(rnd), static_cast<float>(twin.NextRange(10, 20)));
  }
}

TEST(IntValueRangeTest, IgnoringPointProbabilityDrawsWholeHundreds) {
  Random rnd(777), twin(777);
  const IntValueRange range(50, 250);
  for (int i = 0; i < 20; ++i) {
    const float value = range.CalcValue(rnd, true);
    EXPECT_EQ(value, static_cast<float>(twin.NextRange(1, 2) * 100));
    EXPECT_TRUE(value == 100.0f || value == 200.0f);
  }
  // Below 100 the hundreds range is empty (1..0); it must not fail.
  EXPECT_EQ(IntValueRange(50, 80).CalcValue(rnd, true), 100.0f);
}

TEST(FloatValueRangeTest, ParseAndPoints) {
  float single = 0;
  const auto range = FloatValueRange::Parse("1.5,2", single, -1);
  ASSERT_TRUE(range);
  EXPECT_EQ(single, 1.5f);
  EXPECT_TRUE(range->HasPoint());
  EXPECT_FALSE(FloatValueRange(1, 3).HasPoint());
  EXPECT_FALSE(FloatValueRange::Parse("0.5", single, -1));
  EXPECT_EQ(single, 0.5f);
}

TEST(FloatValueRangeTest, DrawsHundredthsWithAPointAndWholeNumbersWithout) {
  Random rnd(4242), twin(4242);
  for (int i = 0; i < 50; ++i) {
    const int r = twin.NextRange(150, 200);
    EXPECT_FLOAT_EQ(FloatValueRange(2.0f, 1.5f).CalcValue(rnd), static_cast<float>(r) / 100.0f);
  }
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(FloatValueRange(1, 3).CalcValue(rnd), static_cast<float>(twin.NextRange(1, 3)));
}

}  // namespace
}  // namespace KVL
