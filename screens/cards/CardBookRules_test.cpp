/*
 * Checks the card book and collection rules on small tables built in memory, so no data files are
 * read. Card and Pair append rows to two static deques and hand out pointers or pairs that refer
 * to them. Those rows stay until the program ends and pile up from test to test, so each test
 * passes the rules its own list and never the whole store. Expected values are written out as
 * literals, with the arithmetic behind them given at the tests.
 */
#include "screens/cards/CardBookRules.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <vector>

#include "net/messages/CS_CardMakedRecordData.h"
#include "net/messages/CS_CardPieceData.h"

namespace {

using CardBookRules::CellLook;
using eCollectType = CollectionInfo::eCollectType;

// A deque, because emplace_back on it leaves earlier elements where they are. With a vector, a
// later Card call could reallocate and leave the pointers already handed out dangling.
std::deque<CardInfo>& Cards() {
  static std::deque<CardInfo> rows;
  return rows;
}
// Adds a new row on every call, even for an idn used before, and returns a pointer that stays
// valid for the whole run.
const CardInfo* Card(int idn, int grade, eCARD_RACE_TYPE race = eCARD_RACE_TYPE::Human,
                     int cp_make = 20) {
  CardInfo& row = Cards().emplace_back();
  row.IDN = idn;
  row.Grade = grade;
  row.RaceType = race;
  row.CPMake = cp_make;
  return &row;
}
std::vector<int> Idns(const std::vector<const CardInfo*>& list) {
  std::vector<int> idns;
  for (const CardInfo* card : list) idns.push_back(card->IDN);
  return idns;
}

TEST(CardBookRules, ARaceTabHoldsItsRaceByGradeThenIdnHighestFirst) {
  // The four human cards come in as 101, 104, 102, 103, so neither input order nor an idn sort
  // alone gives the expected list. Grade 3 puts 102 before 101, then grade 2 puts 104 before 103.
  const std::vector<const CardInfo*> book = {Card(101, 3), Card(201, 1, eCARD_RACE_TYPE::Monster),
                                             Card(104, 2), Card(102, 3), Card(103, 2)};
  EXPECT_EQ(Idns(CardBookRules::RaceTab(book, eCARD_RACE_TYPE::Human)),
            (std::vector<int>{102, 101, 104, 103}));
  EXPECT_EQ(Idns(CardBookRules::RaceTab(book, eCARD_RACE_TYPE::Monster)), (std::vector<int>{201}));
  EXPECT_TRUE(CardBookRules::RaceTab(book, eCARD_RACE_TYPE::Devil).empty());
}

TEST(CardBookRules, PreviousAndNextWrapAndACardNotListedGoesToAnEnd) {
  const std::vector<const CardInfo*> list = {Card(30, 3), Card(20, 2), Card(10, 1)};
  struct Case {
    int from, prev, next;
  };
  const Case cases[] = {
      {30, 10, 20},  // the first: previous wraps to the last
      {20, 30, 10},
      {10, 20, 30},  // the last: next wraps to the first
      {99, 10, 30},  // not in the list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(CardBookRules::PrevCard(list, c.from), c.prev);
    EXPECT_EQ(CardBookRules::NextCard(list, c.from), c.next);
  }
  // With nothing to walk, the idn passed in comes back unchanged in both directions.
  EXPECT_EQ(CardBookRules::PrevCard({}, 42), 42);
  EXPECT_EQ(CardBookRules::NextCard({}, 42), 42);
}

// An owned card wins over its record and its pieces, so the first case shows 4 and 2 with no
// gauge. For a record, the enchant 9 is cut to the maximum 5, while the plus 12 is cut to the
// record's own 9, not to the capped 5. The gauge target is the card's CPMake 40 without piece data
// and the pieces' 30 with it.
TEST(CardBookRules, ACellShowsOwnedGrowthARecordCappedAndPieceProgress) {
  const CardInfo& card = *Card(500, 2, eCARD_RACE_TYPE::Human, 40);
  CS_CardData owned;
  owned.card_idn = 500;
  owned.enchant = 4;
  owned.enchantplus = 2;
  CS_CardMakedRecordData made;
  made.card_idn = 500;
  made.enchant_count = 9;        // above the cap of 5
  made.enchant_plus_count = 12;  // above its enchant
  CS_CardPieceData pieces;
  pieces.card_idn = 500;
  pieces.piece_count = 7;
  pieces.product_piece_count = 30;
  struct Case {
    const char* name;
    const CS_CardData* owned;
    const CS_CardMakedRecordData* made;
    const CS_CardPieceData* pieces;
    CellLook look;
  };
  const Case cases[] = {
      {"owned", &owned, &made, &pieces, {false, 4, 2, false, 0, 0}},
      {"made once, no pieces", nullptr, &made, nullptr, {false, 5, 9, true, 0, 40}},
      {"made once, with pieces", nullptr, &made, &pieces, {false, 5, 9, true, 7, 30}},
      {"pieces only", nullptr, nullptr, &pieces, {true, 0, 0, true, 7, 30}},
      {"never seen", nullptr, nullptr, nullptr, {true, 0, 0, false, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument is the enchant maximum that the record's 9 runs into.
    const CellLook look = CardBookRules::Cell(card, c.owned, c.made, c.pieces, 5);
    EXPECT_EQ(look.covered, c.look.covered);
    EXPECT_EQ(look.enchant, c.look.enchant);
    EXPECT_EQ(look.enchant_plus, c.look.enchant_plus);
    EXPECT_EQ(look.stars_up, c.look.stars_up);
    EXPECT_EQ(look.gauge_count, c.look.gauge_count);
    EXPECT_EQ(look.gauge_target, c.look.gauge_target);
  }
  // A row without "CPMake" holds the table's "not makeable" value: no gauge of 0 of 2147483647.
  const CardInfo& unmakeable =
      *Card(501, 2, eCARD_RACE_TYPE::Human, std::numeric_limits<int>::max());
  // The record is moved to the new card; it still counts as made once, so the stars stay up
  // although the gauge is gone.
  made.card_idn = 501;
  const CellLook look = CardBookRules::Cell(unmakeable, nullptr, &made, nullptr, 5);
  EXPECT_EQ(look.gauge_target, 0);
  EXPECT_TRUE(look.stars_up);
}

// A deque for the same reason as Cards: m_CollectionInfo points into it while later Pair calls add
// rows.
std::deque<CollectionInfo>& Collections() {
  static std::deque<CollectionInfo> rows;
  return rows;
}
// Builds a collection with a single card entry. The progress follows from the ratio: above 0 it is
// 1 met entry, at 0 it is none, which is how the summary test gets a complete collection without a
// met entry.
CollectionInfoPairData Pair(int idn, int sort, bool complete, float ratio) {
  CollectionInfo& info = Collections().emplace_back();
  info.IDN = idn;
  info.Sort = sort;
  info.CollectDataList.emplace_back(eCollectType::Card, 101);
  CollectionInfoPairData pair;
  pair.m_CollectionInfo = &info;
  pair.m_IsComplete = complete;
  pair.m_ValueRatio = ratio;
  pair.m_Progress = ratio > 0 ? 1 : 0;
  return pair;
}

// Three groups are expected: complete with a ratio below 1 (5, 3), incomplete (4, 2), complete and
// full (6, 1). Inside a group the higher sort leads, so 4 with sort 9 precedes 2 with sort 5;
// equal sorts fall back to the higher idn, so 5 precedes 3 and 6 precedes 1.
TEST(CardBookRules, BrokenCompleteCollectionsLeadThenIncompleteBeforeComplete) {
  const std::vector<CollectionInfoPairData> pairs = {
      Pair(1, 5, true, 1.0f),   // complete, full
      Pair(2, 5, false, 0.5f),  // incomplete
      Pair(3, 1, true, 0.5f),   // complete, no longer full
      Pair(4, 9, false, 0.0f),  // incomplete, higher sort
      Pair(5, 1, true, 0.2f),   // complete, no longer full, higher idn
      Pair(6, 5, true, 1.0f),   // complete, full, higher idn
  };
  const auto order = [](const std::vector<CollectionInfoPairData>& rows) {
    std::vector<int> idns;
    for (const auto& row : rows) idns.push_back(row.m_CollectionInfo->IDN);
    return idns;
  };
  EXPECT_EQ(order(CardBookRules::CollectionOrder(pairs, false)),
            (std::vector<int>{5, 3, 4, 2, 6, 1}));
  // Filtering drops 4 and 2 and leaves the others in the same relative order.
  EXPECT_EQ(order(CardBookRules::CollectionOrder(pairs, true)), (std::vector<int>{5, 3, 6, 1}));
}

// Half of each need gives 0.5 * 5/10 + 0.5 * 2/4 = 0.5. With no enchant needed that half is full:
// 0.25 + 0.5 = 0.75. Level 20 of 10 would count 1.0 without the cap; with it the half stays 0.5.
TEST(CardBookRules, AnEntryCountsHalfForLevelAndHalfForEnchant) {
  CollectionInfo::CollectData entry(eCollectType::Card, 101);
  CS_CardData card;
  card.card_idn = 101;
  struct Case {
    int need_level, need_enchant, level, enchant;
    float progress;
  };
  const Case cases[] = {
      {10, 4, 10, 4, 1.0f},  // met
      {10, 4, 5, 2, 0.5f},   // half of each
      {10, 0, 5, 0, 0.75f},  // an enchant of 0 counts as met
      {10, 4, 20, 0, 0.5f},  // the level half caps at 1
  };
  // One entry and one card serve all cases, so all four fields are written on each pass.
  for (const Case& c : cases) {
    entry.Level = c.need_level;
    entry.Enchant = c.need_enchant;
    card.level = static_cast<int16_t>(c.level);
    card.enchant = static_cast<uint8_t>(c.enchant);
    EXPECT_FLOAT_EQ(CardBookRules::EntryProgress(entry, &card), c.progress)
        << c.level << "/" << c.enchant;
  }
  EXPECT_FLOAT_EQ(CardBookRules::EntryProgress(entry, nullptr), 0.0f);
}

// GoldUp adds up to 3.0 * 1.0 + 2.5 * 0.5 = 4.25. The 50 is left out because its collection has no
// met entry, and CPDrop because its collection is incomplete, which leaves two types.
TEST(CardBookRules, TheSummaryAddsEachTypeOnceScaledByTheRatio) {
  CollectionInfoPairData full = Pair(10, 1, true, 1.0f);
  CollectionInfoPairData broken = Pair(11, 1, true, 0.5f);
  CollectionInfoPairData none_met = Pair(12, 1, true, 0.0f);
  CollectionInfoPairData incomplete = Pair(13, 1, false, 1.0f);
  const auto buff = [](CollectionInfoPairData& pair, CollectionInfo::eCollectionBuffType type,
                       float value) {
    CollectionInfo::Complete_CollectionBuff entry;
    entry.CollectionBuff = type;
    entry.Value = value;
    // The cast is well defined: the row behind the const pointer is a non-const element of
    // Collections.
    auto& info = const_cast<CollectionInfo&>(*pair.m_CollectionInfo);
    if (!info.Complete_CollectionBuffList) info.Complete_CollectionBuffList.emplace();
    info.Complete_CollectionBuffList->push_back(entry);
  };
  using B = CollectionInfo::eCollectionBuffType;
  buff(full, B::CB_GoldUp, 3.0f);
  buff(full, B::CB_ExpUp, 1.0f);
  buff(broken, B::CB_GoldUp, 2.5f);  // half: 1.25
  buff(none_met, B::CB_GoldUp, 50.0f);
  buff(incomplete, B::CB_CPDrop, 9.0f);
  const CardBookRules::Summary summary =
      CardBookRules::SumEffects({full, broken, none_met, incomplete});
  // ASSERT rather than EXPECT, since the lines below index both elements.
  ASSERT_EQ(summary.buffs.size(), 2u);
  EXPECT_EQ(summary.buffs[0].first, B::CB_GoldUp);
  EXPECT_FLOAT_EQ(summary.buffs[0].second, 4.25f);
  EXPECT_EQ(summary.buffs[1].first, B::CB_ExpUp);
  EXPECT_FLOAT_EQ(summary.buffs[1].second, 1.0f);
  EXPECT_TRUE(summary.functions.empty());
}

}  // namespace
