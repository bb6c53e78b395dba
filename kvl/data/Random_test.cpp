#include "kvl/data/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace KVL {
namespace {

TEST(RandomTest, NextMagnitudesFromSeedOne) {
  Random random(1);
  const std::vector<int64_t> expected = {35651601, 1130297953386881, 9204155787274874573LL,
                                         143006948545953793LL, 530110192467034LL};
  for (int64_t value : expected) EXPECT_EQ(random._Next(), value);
}

TEST(RandomTest, ThirdStateIsNegativeAndItsMagnitudeIsReturned) {
  Random random(1);
  random._Next();
  random._Next();
  EXPECT_EQ(random._Next(), 9204155787274874573LL);
  EXPECT_EQ(random.Value(), -9204155787274874573LL);
}

struct RangeCase {
  int64_t seed;
  int32_t min, max;
  std::vector<int32_t> expected;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << "seed " << c.seed << " range " << c.min << ".." << c.max;
}

class RandomRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, ReproducesTheGameSequence) {
  const RangeCase& c = GetParam();
  Random random(c.seed);
  for (int32_t value : c.expected) EXPECT_EQ(random.NextRange(c.min, c.max), value);
}

INSTANTIATE_TEST_SUITE_P(GoldenSequences, RandomRangeTest,
                         testing::Values(RangeCase{1, 1, 10000, {5161, 8689, 7458, 5380, 6704}},
                                         RangeCase{12345, 1, 10000, {545, 7198, 4250, 123, 8974}},
                                         RangeCase{0, 5, 9, {5, 5, 5, 5}},
                                         RangeCase{1, 3, 3, {3, 3, 3}}));

TEST(RandomTest, NextFromSeedOne) {
  Random random(1);
  EXPECT_EQ(random.Next(), 3565160);
  EXPECT_EQ(random.Next(), 1288493504);
  EXPECT_EQ(random.Next(), 533305313);
}

TEST(RandomTest, EqualBoundsDoNotAdvanceTheState) {
  Random withCall(1);
  Random withoutCall(1);
  EXPECT_EQ(withCall.NextRange(3, 3), 3);
  EXPECT_EQ(withCall.Value(), 1);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(withCall.NextRange(1, 10000), withoutCall.NextRange(1, 10000));
}

TEST(RandomTest, ZeroStateStaysZero) {
  Random random(0);
  EXPECT_EQ(random._Next(), 0);
  EXPECT_EQ(random.Next(), 0);
  EXPECT_EQ(random.Value(), 0);
}

TEST(RandomTest, EmptyRangeGivesMinAndAdvancesOnce) {
  Random random(1);
  EXPECT_EQ(random.NextRange(0, -1), 0);
  EXPECT_EQ(random.Value(), Random::NextValue(1));
  EXPECT_EQ(random.NextRange(10, 2), 10);
}

TEST(RandomTest, ExtremeSixtyFourBitBoundsStayInRange) {
  Random random(1);
  for (int i = 0; i < 100; ++i) {
    int64_t value = random._NextRange(INT64_MIN, INT64_MAX);
    (void)value;  // every value is in range; what matters is no overflow trap under UBSan
    int64_t half = random._NextRange(-1, INT64_MAX);
    EXPECT_GE(half, -1);
  }
}

TEST(RandomTest, NextValueIsAPureStep) {
  EXPECT_EQ(Random::NextValue(1), 35651601);
  Random random(1);
  random._Next();
  EXPECT_EQ(random.Value(), Random::NextValue(1));
}

}  // namespace
}  // namespace KVL
