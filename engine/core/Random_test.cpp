/*
 * Checks the generator's bounds over many draws and that reseeding repeats a sequence. Each test
 * seeds first, because the state is shared and would otherwise depend on earlier draws.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(RandomTest, RangesKeepTheirEnds) {
  Random::InitState(7);
  std::set<int> ints;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    int n = Random::Range(2, 5);
    ASSERT_GE(n, 2);
    ASSERT_LT(n, 5);  // upper end excluded
    ints.insert(n);
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    float v = Random::value();
    // Each band holds about one draw in 1000, so 20000 draws give around 20 hits.
    sawLow |= v < 1e-3f;
    sawHigh |= v > 1 - 1e-3f;
    ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  }
  EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, ASeedGivesTheSameSequence) {
  Random::InitState(42);
  float a = Random::value();
  int b = Random::Range(0, 1000);
  Random::InitState(42);
  EXPECT_EQ(Random::value(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
}

}  // namespace
}  // namespace engine
