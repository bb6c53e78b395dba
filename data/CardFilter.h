#pragma once
// CardFilter: the bit sets of the card filter popup (grades, card types, races) turned into lists.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "net/messages/Enums.h"

class CardFilter {
 public:
  enum class eFilter_Grade : int32_t {
    None = 0,
    Grade_1 = 1,
    Grade_2 = 2,
    Grade_3 = 4,
    Grade_4 = 8,
    Grade_5 = 16,
    Grade_6 = 32,
    Grade_7 = 64,
    Grade_8 = 128,
    All = 255,
  };
  enum class eFilter_Race : int32_t {
    None = 0,
    Human = 1,
    Monster = 2,
    Fairy = 4,
    Dragon = 8,
    Radazu = 16,
    Angel = 32,
    Devil = 64,
    All = 127,
  };
  enum class eFilter_Type : int32_t {
    None = 0,
    Tanker = 1,
    Dealer = 2,
    Support = 4,
    Tactics = 8,
    Balance = 16,
    All = 31
  };

  // One race bit to its race; None for no bit or several.
  static eCARD_RACE_TYPE Conver2CardRace(int filter_race);
  static eCARD_TYPE Conver2CardType(int filter_type);
  // The grades of a grade filter in ascending order. Outside the CN and WL regions the Grade_6
  // choice covers grades 6 and 7 and Grade_7 alone lists none.
  static std::vector<int> GetGradeListFromFilter(int filter);
  // The set types in the fixed order Balance, Dealer, Support, Tactics, Tanker.
  static std::vector<eCARD_TYPE> GetTypeListFromFilter(int filter);
  // The set races in the fixed order Angel, Devil, Dragon, Fairy, Human, Monster, Radazu.
  static std::vector<eCARD_RACE_TYPE> GetRaceTypeListFromFilter(int filter);
};
