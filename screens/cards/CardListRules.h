#pragma once
// CardListRules: how the owned-card list builds, filters, orders and marks its rows. Pure
// functions over the entries and the settings given, so that the list widget, the benchmark and the
// tests run the same rules.
//
// - Filters and the search block rows, they never hide them: the rows that match come first, the
//   others follow in their own sorted block, marked blocked and never restrained.
// - A block is: the new cards sorted, the other owned cards sorted, then the piece entries below
//   their making count in model order; restrained rows are moved behind the allowed ones, stably.
// - The order keys run all in one direction; the card idn tie-break is always descending.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "player/PlayerCardData.h"

struct CardListRules {
  enum class eListOrderBy : int32_t {
    Attack = 0,
    Defense = 1,
    HP = 2,
    Power = 3,
    Grade = 4,
    Level = 5,
    RaceType = 6,
    CardType = 7,
    Favorite = 8,
    CreatedTime = 9,
  };
  static constexpr int32_t kAllGrades = 255;
  static constexpr int32_t kAllRaces = 127;
  static constexpr int32_t kAllTypes = 31;

  struct Filter {
    int32_t grade = kAllGrades;
    int32_t race = kAllRaces;
    int32_t type = kAllTypes;
    // Ordinal, case-sensitive substring of the card name; empty: no search.
    std::string search = {};
    bool Active() const {
      return grade != kAllGrades || race != kAllRaces || type != kAllTypes || !search.empty();
    }
  };

  eListOrderBy order = eListOrderBy::Grade;
  bool descending = true;
  // Whether the page's battle mode forbids the entry. Made once per CardSort call (a mode may look
  // a table row up once); empty means nothing is restrained.
  std::function<std::function<bool(const CardPairDataInfo&)>()> restraint;

  // The entries stably ordered by the order's keys; the input is not changed. A favourite test
  // other than the card's attribute may be given (the key card popup's device favourites).
  static std::vector<CardPairDataInfo> GetSortData(
      eListOrderBy order, const std::vector<CardPairDataInfo>& list, bool is_descending,
      const std::function<bool(const CardPairDataInfo&)>& favourite = nullptr);
  // The shown rows for the new and the other entries under the filter.
  std::vector<CardPairDataInfo> Rows(const std::vector<CardPairDataInfo>& news,
                                     const std::vector<CardPairDataInfo>& full,
                                     const Filter& filter, bool check_restraint) const;

  // Whether the entry passes every active filter and the search.
  static bool Matches(const CardPairDataInfo& entry, const Filter& filter,
                      const std::vector<int>& grades, const std::vector<eCARD_TYPE>& types,
                      const std::vector<eCARD_RACE_TYPE>& races);

  // One block appended to out, one copy per row: sorted new entries, sorted owned cards of
  // `owned`, then its piece entries below their making count; every row marked blocked as given
  // and, with check_restraint, restrained as the mode says (restrained rows last).
  void CardSort(std::vector<CardPairDataInfo>& out, std::vector<const CardPairDataInfo*> news,
                const std::vector<const CardPairDataInfo*>& owned, bool is_block,
                bool check_restraint) const;

  // ---- look-ups over shown rows
  // The first row holding that owned card, or -1; rows without a card never match.
  static int FindCardIndex(const std::vector<CardPairDataInfo>& rows, int32_t card_idn);
  // The owned card before or after the given one, wrapping over the ends and skipping rows without
  // a card; 0 when the card is not shown or no other owned row exists.
  static int32_t PrevCardIDN(const std::vector<CardPairDataInfo>& rows, int32_t card_idn);
  static int32_t NextCardIDN(const std::vector<CardPairDataInfo>& rows, int32_t card_idn);
};
