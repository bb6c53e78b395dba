// The piece list orders: each key and direction on one small list, stable for equal keys.
#include "screens/growth/CardPieceOrder.h"

#include <gtest/gtest.h>

namespace {

// Sets the card fields that the sort keys are built from.
CardInfo Row(int idn, int grade, eCARD_RACE_TYPE race, int cp) {
  CardInfo row;
  row.IDN = idn;
  row.Grade = grade;
  row.RaceType = race;
  row.CPValue = cp;
  return row;
}

class CardPieceOrderTest : public ::testing::Test {
 protected:
  // 11 and 12 share grade and race; 13 is another race; 14 and 15 share race with the target 10.
  std::vector<CardInfo> rows = {
      Row(11, 3, eCARD_RACE_TYPE::Fairy, 10), Row(12, 3, eCARD_RACE_TYPE::Fairy, 10),
      Row(13, 4, eCARD_RACE_TYPE::Angel, 30), Row(14, 2, eCARD_RACE_TYPE::Human, 20),
      Row(10, 2, eCARD_RACE_TYPE::Human, 5)};
  // types and multi run parallel to rows: entry i of each belongs to rows[i].
  std::vector<int> types = {2, 1, 1, 3, 3};
  std::vector<float> multi = {1, 1, 1, 2, 5};

  // Each pair points into rows, so rows must not grow or shrink while the pairs are in use.
  std::vector<CardPiecePairDataInfo> Pairs() const {
    std::vector<CardPiecePairDataInfo> pairs;
    for (size_t i = 0; i < rows.size(); ++i) pairs.push_back({&rows[i], types[i], 5, false});
    return pairs;
  }
  static std::vector<int> Idns(const std::vector<CardPiecePairDataInfo>& pairs) {
    std::vector<int> idns;
    for (const auto& p : pairs) idns.push_back(p.m_Info->IDN);
    return idns;
  }
};

TEST_F(CardPieceOrderTest, EnchantOrders) {
  struct Case {
    eCardEnchantOrderBy key;
    bool descending;
    std::vector<int> order;
  };
  // Type descending: 14 and 10 have type 3 and grade 2, so the higher number leads; 11 has type 2;
  // 13 and 12 have type 1 and go by grade. Bonus descending: 10 is the target itself, 14 has
  // multiplier 2, 13 has the highest CPValue of the rest, and 12 and 11 tie down to the number.
  const std::vector<Case> cases = {
      {eCardEnchantOrderBy::Grade, true, {13, 12, 11, 14, 10}},
      {eCardEnchantOrderBy::Grade, false, {14, 10, 12, 11, 13}},
      {eCardEnchantOrderBy::RaceType, false, {14, 10, 12, 11, 13}},
      {eCardEnchantOrderBy::CardType, true, {14, 10, 11, 13, 12}},
      {eCardEnchantOrderBy::CardType, false, {12, 13, 11, 14, 10}},
      {eCardEnchantOrderBy::EnchantBonus, true, {10, 14, 13, 12, 11}},
      {eCardEnchantOrderBy::EnchantBonus, false, {12, 11, 13, 14, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.key) << (c.descending ? " down" : " up"));
    // Rebuilt for each case, so that no case starts from the order the last one left.
    std::vector<CardPiecePairDataInfoWithMulti> list;
    const auto pairs = Pairs();
    for (size_t i = 0; i < pairs.size(); ++i) list.push_back({pairs[i], multi[i]});
    // rows[4] is card 10, the target.
    CardPieceOrder::SortEnchant(list, c.key, c.descending, rows[4]);
    std::vector<int> idns;
    for (const auto& e : list) idns.push_back(e.m_Pair.m_Info->IDN);
    EXPECT_EQ(idns, c.order);
  }
}

TEST_F(CardPieceOrderTest, RaceAscendingRunsGradeAndNumberTheOtherWayInTheSummonList) {
  // Races: Human 14 (2), 10 (2); Fairy 11, 12 (3); Angel 13 (4).
  auto extraction = Pairs();
  CardPieceOrder::SortExtraction(extraction, eCardPieceListOrderBy::RaceType, false);
  auto summon = Pairs();
  CardPieceOrder::SortSummon(summon, eCardPieceListOrderBy::RaceType, false);
  const int human = static_cast<int>(eCARD_RACE_TYPE::Human);
  const int fairy = static_cast<int>(eCARD_RACE_TYPE::Fairy);
  ASSERT_LT(human, fairy) << "the expectations below assume this enumeration order";
  // 14 and 10 share grade 2, and 11 and 12 share grade 3, so the card number decides within a
  // race: up for extraction, down for summon.
  EXPECT_EQ(Idns(extraction), (std::vector<int>{10, 14, 11, 12, 13})) << "grade down, number up";
  EXPECT_EQ(Idns(summon), (std::vector<int>{14, 10, 12, 11, 13})) << "grade up, number down";
}

TEST_F(CardPieceOrderTest, EqualKeysKeepTheListOrder) {
  rows[1].IDN = 11;  // two entries of the same card and grade
  auto pairs = Pairs();
  // m_IsMaked is not part of the key, so it can mark the entry that came first. Card 13 with grade
  // 4 takes index 0, which leaves the two equal entries at 1 and 2.
  pairs[0].m_IsMaked = true;
  CardPieceOrder::SortExtraction(pairs, eCardPieceListOrderBy::Grade, true);
  EXPECT_TRUE(pairs[1].m_IsMaked) << "the owned card's entry stays first of the two";
  EXPECT_EQ(pairs[1].m_Info->IDN, 11);
  EXPECT_EQ(pairs[2].m_Info->IDN, 11);
}

}  // namespace
