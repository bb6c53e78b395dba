// The card filter lists: single bits to races and types, and the grade, type and race lists by
// region.
#include "data/CardFilter.h"

#include <gtest/gtest.h>

#include "data/GameCalculator.h"

namespace {

// Clears the GameCalculator singleton before and after each test, so that a region set in one test
// cannot reach the next.
class CardFilterTest : public ::testing::Test {
 protected:
  void SetUp() override { GameCalculator::ClearInstance(); }
  void TearDown() override { GameCalculator::ClearInstance(); }
};

TEST_F(CardFilterTest, OneBitToItsRaceOrType) {
  EXPECT_EQ(CardFilter::Conver2CardRace(8), eCARD_RACE_TYPE::Dragon);
  EXPECT_EQ(CardFilter::Conver2CardRace(64), eCARD_RACE_TYPE::Devil);
  // Several bits at once fall to None just as no bit does; 127 is all seven race bits together.
  EXPECT_EQ(CardFilter::Conver2CardRace(3), eCARD_RACE_TYPE::None);
  EXPECT_EQ(CardFilter::Conver2CardRace(127), eCARD_RACE_TYPE::None);
  EXPECT_EQ(CardFilter::Conver2CardRace(0), eCARD_RACE_TYPE::None);
  EXPECT_EQ(CardFilter::Conver2CardType(16), eCARD_TYPE::Balance);
  EXPECT_EQ(CardFilter::Conver2CardType(31), eCARD_TYPE::None);
}

TEST_F(CardFilterTest, GradesByRegion) {
  // Filters 255, 64 and 32 each run once inside and once outside CN and WL, because bits 32 and 64
  // are where the regions differ. Filters 0 and 5 cover the empty list and a gap between grades.
  const struct {
    eGlobalType region;
    int filter;
    std::vector<int> grades;
  } cases[] = {
      {eGlobalType::WL, 255, {1, 2, 3, 4, 5, 6, 7, 8}},
      {eGlobalType::_NOT_USED_KR, 255, {1, 2, 3, 4, 5, 6, 7, 8}},
      {eGlobalType::CN, 64, {7}},
      {eGlobalType::_NOT_USED_KR, 64, {}},
      {eGlobalType::WL, 32, {6}},
      {eGlobalType::_NOT_USED_JP, 32, {6, 7}},
      {eGlobalType::WL, 0, {}},
      {eGlobalType::CN, 5, {1, 3}},
  };
  for (const auto& c : cases) {
    // The region has to be set before the call, since the grade list asks the singleton anew each
    // time.
    GameCalculator::Instance().g_GLOBAL_TYPE = c.region;
    EXPECT_EQ(CardFilter::GetGradeListFromFilter(c.filter), c.grades)
        << "region " << static_cast<int>(c.region) << " filter " << c.filter;
  }
}

TEST_F(CardFilterTest, TypesAndRacesInTheirFixedOrder) {
  using T = eCARD_TYPE;
  using R = eCARD_RACE_TYPE;
  EXPECT_EQ(CardFilter::GetTypeListFromFilter(31),
            (std::vector<T>{T::Balance, T::Dealer, T::Support, T::Tactics, T::Tanker}));
  // 17 is 16 + 1, and Balance comes first although its bit is the higher one.
  EXPECT_EQ(CardFilter::GetTypeListFromFilter(17), (std::vector<T>{T::Balance, T::Tanker}));
  EXPECT_EQ(
      CardFilter::GetRaceTypeListFromFilter(127),
      (std::vector<R>{R::Angel, R::Devil, R::Dragon, R::Fairy, R::Human, R::Monster, R::Radazu}));
  EXPECT_TRUE(CardFilter::GetRaceTypeListFromFilter(0).empty());
}

}  // namespace
