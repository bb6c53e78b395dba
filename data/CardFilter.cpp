/*
 * Turns the bits of a card filter into card enums and grade numbers. The two switches accept
 * exactly one bit, while the list functions test bit after bit and so accept combinations. Nothing
 * is stored here; the grade list alone depends on more than its argument, namely the region that
 * GameCalculator reports.
 */
#include "data/CardFilter.h"

#include "data/GameCalculator.h"

eCARD_RACE_TYPE CardFilter::Conver2CardRace(int filter_race) {
  // The whole value is compared, not its bits, so 3 (Human and Monster together) matches no case
  // and gives None.
  switch (filter_race) {
    case 1:
      return eCARD_RACE_TYPE::Human;
    case 2:
      return eCARD_RACE_TYPE::Monster;
    case 4:
      return eCARD_RACE_TYPE::Fairy;
    case 8:
      return eCARD_RACE_TYPE::Dragon;
    case 16:
      return eCARD_RACE_TYPE::Radazu;
    case 32:
      return eCARD_RACE_TYPE::Angel;
    case 64:
      return eCARD_RACE_TYPE::Devil;
    default:
      return eCARD_RACE_TYPE::None;
  }
}

eCARD_TYPE CardFilter::Conver2CardType(int filter_type) {
  switch (filter_type) {
    case 1:
      return eCARD_TYPE::Tanker;
    case 2:
      return eCARD_TYPE::Dealer;
    case 4:
      return eCARD_TYPE::Support;
    case 8:
      return eCARD_TYPE::Tactics;
    case 16:
      return eCARD_TYPE::Balance;
    default:
      return eCARD_TYPE::None;
  }
}

std::vector<int> CardFilter::GetGradeListFromFilter(int filter) {
  const bool cnOrWl = GameCalculator::Instance().IsCnOrWl();
  std::vector<int> grades;
  for (int grade = 1; grade <= 5; ++grade) {
    // Grade n sits at bit n - 1, so a filter of 5 (binary 101) gives grades 1 and 3.
    if (filter & (1 << (grade - 1))) grades.push_back(grade);
  }
  // The region decides which of the two bits brings grade 7, never both, so a filter of 255 lists
  // it once everywhere.
  if (filter & 32) {
    grades.push_back(6);
    if (!cnOrWl) grades.push_back(7);
  }
  if ((filter & 64) && cnOrWl) grades.push_back(7);
  if (filter & 128) grades.push_back(8);
  return grades;
}

std::vector<eCARD_TYPE> CardFilter::GetTypeListFromFilter(int filter) {
  // The order of this table is the order of the result, so it must not be sorted by bit.
  static constexpr std::pair<int, eCARD_TYPE> kOrder[] = {{16, eCARD_TYPE::Balance},
                                                          {2, eCARD_TYPE::Dealer},
                                                          {4, eCARD_TYPE::Support},
                                                          {8, eCARD_TYPE::Tactics},
                                                          {1, eCARD_TYPE::Tanker}};
  std::vector<eCARD_TYPE> types;
  for (const auto& [bit, type] : kOrder) {
    if (filter & bit) types.push_back(type);
  }
  return types;
}

std::vector<eCARD_RACE_TYPE> CardFilter::GetRaceTypeListFromFilter(int filter) {
  static constexpr std::pair<int, eCARD_RACE_TYPE> kOrder[] = {
      {32, eCARD_RACE_TYPE::Angel}, {64, eCARD_RACE_TYPE::Devil}, {8, eCARD_RACE_TYPE::Dragon},
      {4, eCARD_RACE_TYPE::Fairy},  {1, eCARD_RACE_TYPE::Human},  {2, eCARD_RACE_TYPE::Monster},
      {16, eCARD_RACE_TYPE::Radazu}};
  std::vector<eCARD_RACE_TYPE> races;
  // Bits outside the table are ignored, and 0 gives an empty list, not one holding None.
  for (const auto& [bit, race] : kOrder) {
    if (filter & bit) races.push_back(race);
  }
  return races;
}
