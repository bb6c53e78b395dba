/*
 * Checks the list rules on small hand-made entries: sort keys, ties, the blocks and marks of the
 * built rows, and stepping between owned cards. Entry and Pieces build the input, and Idns reduces
 * a result to numbers with pieces negative, so a single vector comparison covers both order and
 * kind. The free function Rows here only stores table records and has nothing to do with
 * CardListRules::Rows.
 */
#include "screens/cards/CardListRules.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "data/CardFilter.h"
#include "data/CardInfo.h"

namespace {

using eListOrderBy = CardListRules::eListOrderBy;

// Table rows that outlive the entries pointing at them.
std::deque<CardInfo>& Rows() {
  // A deque, because adding at its end leaves references to earlier elements valid. In a vector,
  // growth would leave the m_Info pointers of existing entries dangling.
  static std::deque<CardInfo> rows;
  return rows;
}

// Defaults for an owned card, so a test names just the values it cares about. Designated
// initializers must follow the order of these fields, so moving a field breaks the calls that use
// them.
struct Card {
  int32_t idn;
  int grade = 3;
  int16_t level = 1;
  int32_t attack = 0, defense = 0, hp = 0, power = 0;
  eCARD_RACE_TYPE race = eCARD_RACE_TYPE::Human;
  int32_t type = 1;
  bool favourite = false;
  int64_t made = 0;
  bool isNew = false;
  std::string name = "Card";
};

// Makes an owned entry. Each call adds its own table row, even for an idn used before, so tests do
// not influence each other through shared rows.
CardPairDataInfo Entry(const Card& c) {
  CardInfo& info = Rows().emplace_back();
  info.IDN = c.idn;
  info.Grade = c.grade;
  info.RaceType = c.race;
  CardPairDataInfo entry;
  entry.m_Info = &info;
  entry.m_IsNew = c.isNew;
  entry.m_CardName = c.name;
  entry.m_CardTypeIDN = c.type;
  entry.m_CalculatedAttack = c.attack;
  entry.m_CalculatedDefense = c.defense;
  entry.m_CalculatedHP = c.hp;
  CS_CardData card;
  card.card_idn = c.idn;
  card.level = c.level;
  card.fighting_power = c.power;
  card.maked_card_time = KVL::DateTime(c.made);
  card.SetAttribute(eCARD_ATTRIBUTE_FLAG::Favorite, c.favourite);
  entry.m_Card = card;
  return entry;
}

// Held as pieces only: `count` of `needed`.
CardPairDataInfo Pieces(int32_t idn, int32_t count, int32_t needed, int grade = 3) {
  // m_Card stays unset here; that is what makes CardSort treat the entry as pieces and the
  // previous/next steps skip it. The name is not set either.
  CardInfo& info = Rows().emplace_back();
  info.IDN = idn;
  info.Grade = grade;
  CardPairDataInfo entry;
  entry.m_Info = &info;
  CS_CardPieceData piece;
  piece.card_idn = idn;
  piece.piece_count = count;
  piece.product_piece_count = needed;
  entry.m_CardPiece = piece;
  return entry;
}

// Needs an entry with a card or pieces, as it reads the pieces unchecked when there is no card.
// Pieces of card 100 come out as -100.
int32_t IdnOf(const CardPairDataInfo& e) {
  return e.m_Card ? e.m_Card->card_idn : -e.m_CardPiece->card_idn;
}

std::vector<int32_t> Idns(const std::vector<CardPairDataInfo>& rows) {
  std::vector<int32_t> idns;
  for (const CardPairDataInfo& e : rows) idns.push_back(IdnOf(e));
  return idns;
}

// The grade-filter bit set that lists exactly this grade.
int GradeBit(int grade) {
  // Searches for the bit by asking CardFilter, so the tests do not repeat its bit layout. If no
  // single bit lists just this grade, the test is marked failed and 0 is returned.
  for (int bit = 0; bit < 8; ++bit) {
    if (CardFilter::GetGradeListFromFilter(1 << bit) == std::vector<int>{grade}) return 1 << bit;
  }
  ADD_FAILURE() << "no grade bit for " << grade;
  return 0;
}

// Four cards where each order gives a different answer: a (idn 10), b (20), c (30), d (40).
std::vector<CardPairDataInfo> Four() {
  // The attack, defense, HP, power, type and time values are distinct within their columns, so
  // those orders are settled by the first key alone. The ties sit in grade, level and favourite,
  // where the later keys have to decide.
  return {
      Entry({.idn = 10,
             .grade = 3,
             .level = 5,
             .attack = 400,
             .defense = 10,
             .hp = 900,
             .power = 50,
             .race = eCARD_RACE_TYPE::Dragon,
             .type = 4,
             .favourite = false,
             .made = 400}),
      Entry({.idn = 20,
             .grade = 5,
             .level = 1,
             .attack = 100,
             .defense = 40,
             .hp = 100,
             .power = 300,
             .race = eCARD_RACE_TYPE::Angel,
             .type = 2,
             .favourite = true,
             .made = 100}),
      Entry({.idn = 30,
             .grade = 3,
             .level = 5,
             .attack = 300,
             .defense = 30,
             .hp = 300,
             .power = 200,
             .race = eCARD_RACE_TYPE::Human,
             .type = 1,
             .favourite = false,
             .made = 300}),
      Entry({.idn = 40,
             .grade = 4,
             .level = 9,
             .attack = 200,
             .defense = 20,
             .hp = 200,
             .power = 100,
             .race = eCARD_RACE_TYPE::Devil,
             .type = 3,
             .favourite = true,
             .made = 200}),
  };
}

// Runs all ten orders in both directions on the same four cards. For Level descending, 40 leads
// with level 9, then 30 and 10 tie at level 5 and grade 3 and fall to the idn, and 20 ends with
// level 1. For Favorite, 20 and 40 are both favourites, so their grades 5 and 4 order them.
TEST(CardListRulesTest, EveryOrderSortsByItsKeysThenGradeLevelAndIdnDescending) {
  struct Case {
    eListOrderBy order;
    std::vector<int32_t> descending;
    std::vector<int32_t> ascending;
  };
  // a and c tie on grade and level: the higher idn (c) goes first in both directions.
  const Case cases[] = {
      {eListOrderBy::Attack, {10, 30, 40, 20}, {20, 40, 30, 10}},
      {eListOrderBy::Defense, {20, 30, 40, 10}, {10, 40, 30, 20}},
      {eListOrderBy::HP, {10, 30, 40, 20}, {20, 40, 30, 10}},
      {eListOrderBy::Power, {20, 30, 40, 10}, {10, 40, 30, 20}},
      {eListOrderBy::Grade, {20, 40, 30, 10}, {30, 10, 40, 20}},
      {eListOrderBy::Level, {40, 30, 10, 20}, {20, 30, 10, 40}},
      {eListOrderBy::RaceType, {}, {}},
      {eListOrderBy::CardType, {10, 40, 20, 30}, {30, 20, 40, 10}},
      {eListOrderBy::Favorite, {20, 40, 30, 10}, {30, 10, 40, 20}},
      {eListOrderBy::CreatedTime, {10, 30, 40, 20}, {20, 40, 30, 10}},
  };
  const std::vector<CardPairDataInfo> list = Four();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.order));
    std::vector<int32_t> descending = c.descending, ascending = c.ascending;
    if (c.order == eListOrderBy::RaceType) {
      // By the race's number, whatever the numbers are.
      std::vector<std::pair<int, int32_t>> byRace;
      for (const CardPairDataInfo& e : list)
        byRace.emplace_back(static_cast<int>(e.m_Info->RaceType), e.m_Card->card_idn);
      std::sort(byRace.begin(), byRace.end());
      ascending.clear();
      for (const auto& [race, idn] : byRace) ascending.push_back(idn);
      // Plain reversal is right only while no two of the cards share a race. With a tie, the
      // higher idn would come first in both directions and the reversed list would be wrong.
      descending.assign(ascending.rbegin(), ascending.rend());
    }
    EXPECT_EQ(Idns(CardListRules::GetSortData(c.order, list, true)), descending);
    EXPECT_EQ(Idns(CardListRules::GetSortData(c.order, list, false)), ascending);
  }
  // The input is left as it was.
  EXPECT_EQ(Idns(list), (std::vector<int32_t>{10, 20, 30, 40}));
  // An order outside the ten leaves the list unchanged.
  EXPECT_EQ(Idns(CardListRules::GetSortData(static_cast<eListOrderBy>(42), list, true)),
            (std::vector<int32_t>{10, 20, 30, 40}));
}

// The input order 7, 9, 8 differs from the expected 9, 8, 7, so returning the list unsorted would
// not pass.
TEST(CardListRulesTest, EqualKeysFallToTheHigherIdnInBothDirections) {
  const std::vector<CardPairDataInfo> list = {Entry({.idn = 7, .grade = 4, .level = 2}),
                                              Entry({.idn = 9, .grade = 4, .level = 2}),
                                              Entry({.idn = 8, .grade = 4, .level = 2})};
  for (bool descending : {true, false}) {
    EXPECT_EQ(Idns(CardListRules::GetSortData(eListOrderBy::Grade, list, descending)),
              (std::vector<int32_t>{9, 8, 7}));
  }
}

struct SortCase {
  const char* name;
  CardListRules::Filter filter;
  eBattleMode mode;
  std::vector<int32_t> rows;        // idns in order, pieces negative
  std::vector<int32_t> blocked;     // idns marked blocked
  std::vector<int32_t> restrained;  // idns marked restrained
};

// Grade descending gives 5, 2, 3, 1 and then the pieces. With the search "Sh", Shade and Shard
// match but shadow does not, so 2 moves into the blocked part ahead of 1. With the grade 3 filter,
// card 1 and the pieces of 100 match, since Pieces defaults to grade 3, and the new card 5 falls
// behind them: new cards lead only within their own block.
TEST(CardListRulesTest, RowsPutNewFirstPiecesLastAndBlockWhatTheFiltersMiss) {
  // New: 5 (grade 5); owned: 1 (grade 3), 2 (grade 5), 3 (grade 4); pieces 100 (3 of 10, shown),
  // 101 (10 of 10, not shown). The mode allows cards 1 and 5 only.
  const std::vector<CardPairDataInfo> news = {
      Entry({.idn = 5, .grade = 5, .isNew = true, .name = "Shade"})};
  const std::vector<CardPairDataInfo> full = {
      Entry({.idn = 1, .grade = 3, .name = "Ember"}), Pieces(100, 3, 10),
      Entry({.idn = 2, .grade = 5, .name = "shadow"}),
      Entry({.idn = 3, .grade = 4, .name = "Shard"}), Pieces(101, 10, 10)};
  const SortCase cases[] = {
      {"no filter", {}, eBattleMode::WorldDungeon, {5, 2, 3, 1, -100}, {}, {}},
      {"one grade blocks the rest",
       {.grade = GradeBit(5)},
       eBattleMode::WorldDungeon,
       {5, 2, 3, 1, -100},
       {3, 1, -100},
       {}},
      {"search is case-sensitive",
       {.search = "Sh"},
       eBattleMode::WorldDungeon,
       {5, 3, 2, 1, -100},
       {2, 1, -100},
       {}},
      {"search matching nothing blocks all",
       {.search = "zz"},
       eBattleMode::WorldDungeon,
       {5, 2, 3, 1, -100},
       {5, 2, 3, 1, -100},
       {}},
      {"restraint moves behind, pieces restrained",
       {},
       eBattleMode::EventDungeon,
       {5, 1, 2, 3, -100},
       {},
       {2, 3, -100}},
      {"restraint only on matches",
       {.grade = GradeBit(3)},
       eBattleMode::EventDungeon,
       {1, -100, 5, 2, 3},
       {5, 2, 3},
       {-100}},
      {"no restraint outside modes 6 and 8", {}, eBattleMode::Arena, {5, 2, 3, 1, -100}, {}, {}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE(c.name);
    CardListRules rules;
    rules.order = eListOrderBy::Grade;
    rules.descending = true;
    // The outer function hands out the actual test, as CardSort expects. An entry without a card
    // is refused too, which is why -100 appears among the restrained rows.
    rules.restraint = [] {
      return [](const CardPairDataInfo& e) {
        return !(e.m_Card && (e.m_Card->card_idn == 1 || e.m_Card->card_idn == 5));
      };
    };
    // The restraint is set in each case and the mode decides only this flag, so the other modes
    // show that a set restraint has no effect while the flag is off.
    const bool check = c.mode == eBattleMode::EventDungeon || c.mode == eBattleMode::SoulTower2;
    const std::vector<CardPairDataInfo> rows = rules.Rows(news, full, c.filter, check);
    EXPECT_EQ(Idns(rows), c.rows);
    std::vector<int32_t> blocked, restrained;
    for (const CardPairDataInfo& e : rows) {
      if (e.m_IsBlock) blocked.push_back(IdnOf(e));
      if (e.m_IsRestraint) restrained.push_back(IdnOf(e));
    }
    EXPECT_EQ(blocked, c.blocked);
    EXPECT_EQ(restrained, c.restrained);
  }
}

TEST(CardListRulesTest, RestrainedRowsKeepTheirOrderAmongThemselves) {
  // A tower-2 floor without a row restrains everything: the sorted order stays as it is.
  CardListRules rules;
  rules.order = eListOrderBy::Attack;
  // With all rows refused, the first pass of CardSort adds nothing and the second adds them all,
  // so the attack order 400, 300, 200, 100 must survive.
  rules.restraint = [] { return [](const CardPairDataInfo&) { return true; }; };
  const std::vector<CardPairDataInfo> rows = rules.Rows({}, Four(), CardListRules::Filter{}, true);
  EXPECT_EQ(Idns(rows), (std::vector<int32_t>{10, 30, 40, 20}));
  for (const CardPairDataInfo& e : rows) EXPECT_TRUE(e.m_IsRestraint);
}

TEST(CardListRulesTest, PrevAndNextSkipPieceRowsAndWrap) {
  // The piece row sits between 1 and 2 so that stepping either way between them has to jump over
  // it, while 1 back to 3 and 3 on to 1 cross the ends. Asking for 50 gives 0 because a row with
  // pieces only is never found as the starting card, the same answer as for 99, which has no row
  // at all.
  const std::vector<CardPairDataInfo> rows = {Entry({.idn = 1}), Pieces(50, 1, 5),
                                              Entry({.idn = 2}), Entry({.idn = 3})};
  struct Case {
    int32_t current, prev, next;
  };
  for (const Case& c :
       {Case{1, 3, 2}, Case{2, 1, 3}, Case{3, 2, 1}, Case{50, 0, 0}, Case{99, 0, 0}}) {
    SCOPED_TRACE(c.current);
    EXPECT_EQ(CardListRules::PrevCardIDN(rows, c.current), c.prev);
    EXPECT_EQ(CardListRules::NextCardIDN(rows, c.current), c.next);
  }
  // One owned card has no neighbour.
  EXPECT_EQ(CardListRules::NextCardIDN({Entry({.idn = 4}), Pieces(51, 1, 5)}, 4), 0);
}

}  // namespace
