// The enchant page's piece list for 2,000 cards' pieces with their multipliers, sorted once by each
// of the four keys; against std::stable_sort of the same pairs by the same keys.
#include <algorithm>
#include <deque>
#include <vector>

#include "bench/common/Ratio.h"
#include "screens/growth/CardPieceOrder.h"

namespace {

// Both benchmarks sort fresh copies of one shared, read-only fixture, four times per iteration,
// once for each key. PieceList__Enchant hands the copy to CardPieceOrder::SortEnchant, while
// PieceList__Reference picks one of four comparators written out here. The copying is inside the
// timed loop on both sides, so it weighs on both alike. The front IDN of each sorted list is added
// up, which lets the final check see that sorting took place.
constexpr int kCards = 2000;

// The pairs in list point into rows, so rows is a deque: emplace_back leaves earlier elements
// where they are, while a growing vector would move them and leave the pointers dangling.
struct Fixture {
  std::deque<CardInfo> rows;
  std::vector<CardPiecePairDataInfoWithMulti> list;
  CardInfo target;
  Fixture() {
    target.IDN = 1500;
    target.RaceType = eCARD_RACE_TYPE::Fairy;
    for (int i = 0; i < kCards; ++i) {
      CardInfo& info = rows.emplace_back();
      // 7919 shares no factor with 2000, so the IDNs are a shuffle of 1000 to 2999 without
      // repeats: i = 1 gives 2919. Changing kCards to a multiple of 7919 would break this.
      info.IDN = 1000 + (i * 7919) % kCards;
      info.Grade = 1 + (i * 7) % 6;
      info.RaceType = static_cast<eCARD_RACE_TYPE>(1 + i % 7);
      info.CPValue = 5 + (i * 13) % 40;
      CardPiecePairDataInfo pair{&info, 1 + (i * 3) % 9, 1 + i % 30, i % 2 == 0};
      // Just one piece has the target's IDN 1500 (i = 1500) and gets 5.0; others of the target's
      // race get 2.0 and the rest 1.0.
      list.push_back({pair, info.IDN == target.IDN             ? 5.0f
                            : info.RaceType == target.RaceType ? 2.0f
                                                               : 1.0f});
    }
  }
};

const Fixture& Pieces() {
  static const Fixture fixture;
  return fixture;
}

// Same order as cases 0 to 3 in PieceList__Reference; keep the two in step so that both sides sort
// by the same keys.
constexpr eCardEnchantOrderBy kKeys[] = {eCardEnchantOrderBy::Grade, eCardEnchantOrderBy::RaceType,
                                         eCardEnchantOrderBy::CardType,
                                         eCardEnchantOrderBy::EnchantBonus};

void PieceList__Enchant(benchmark::State& state) {
  const Fixture& f = Pieces();
  int first = 0;
  for (auto _ : state) {
    for (eCardEnchantOrderBy key : kKeys) {
      // Without a new copy, each sort after the first would start from the order the previous one
      // left.
      std::vector<CardPiecePairDataInfoWithMulti> list = f.list;
      CardPieceOrder::SortEnchant(list, key, true, f.target);
      first += list.front().m_Pair.m_Info->IDN;
      qvr::bench::Keep(list);
    }
  }
  qvr::bench::Check(state, first != 0, "nothing was sorted");
}

// The same orders written as comparators over the pairs.
void PieceList__Reference(benchmark::State& state) {
  const Fixture& f = Pieces();
  using P = CardPiecePairDataInfoWithMulti;
  const CardInfo& t = f.target;
  // Each comparator ends on the IDN, which is unique here, so no two pieces tie. Pieces 0 and 6
  // both have grade 1, and 6 goes first because its IDN is 2514 against 1000.
  const auto grade = [](const P& a, const P& b) {
    if (a.m_Pair.m_Info->Grade != b.m_Pair.m_Info->Grade)
      return a.m_Pair.m_Info->Grade > b.m_Pair.m_Info->Grade;
    return a.m_Pair.m_Info->IDN > b.m_Pair.m_Info->IDN;
  };
  const auto race = [](const P& a, const P& b) {
    if (a.m_Pair.m_Info->RaceType != b.m_Pair.m_Info->RaceType)
      return a.m_Pair.m_Info->RaceType > b.m_Pair.m_Info->RaceType;
    if (a.m_Pair.m_Info->Grade != b.m_Pair.m_Info->Grade)
      return a.m_Pair.m_Info->Grade > b.m_Pair.m_Info->Grade;
    return a.m_Pair.m_Info->IDN > b.m_Pair.m_Info->IDN;
  };
  const auto type = [](const P& a, const P& b) {
    if (a.m_Pair.m_CardTypeIDN != b.m_Pair.m_CardTypeIDN)
      return a.m_Pair.m_CardTypeIDN > b.m_Pair.m_CardTypeIDN;
    if (a.m_Pair.m_Info->Grade != b.m_Pair.m_Info->Grade)
      return a.m_Pair.m_Info->Grade > b.m_Pair.m_Info->Grade;
    return a.m_Pair.m_Info->IDN > b.m_Pair.m_Info->IDN;
  };
  // The target's own piece leads, then the higher multiplier, then the target's race, and only
  // then the card's own values. Pieces 0 and 7 share a race and a multiplier, so CPValue decides:
  // 16 against 5 puts piece 7 first.
  const auto bonus = [&t](const P& a, const P& b) {
    const CardInfo& x = *a.m_Pair.m_Info;
    const CardInfo& y = *b.m_Pair.m_Info;
    const bool sx = x.IDN == t.IDN, sy = y.IDN == t.IDN;
    if (sx != sy) return sx;
    if (a.m_MultiValue != b.m_MultiValue) return a.m_MultiValue > b.m_MultiValue;
    const bool rx = x.RaceType == t.RaceType, ry = y.RaceType == t.RaceType;
    if (rx != ry) return rx;
    if (x.CPValue != y.CPValue) return x.CPValue > y.CPValue;
    if (x.Grade != y.Grade) return x.Grade > y.Grade;
    return x.IDN > y.IDN;
  };
  int first = 0;
  for (auto _ : state) {
    for (int k = 0; k < 4; ++k) {
      std::vector<P> list = f.list;
      switch (k) {
        case 0:
          std::stable_sort(list.begin(), list.end(), grade);
          break;
        case 1:
          std::stable_sort(list.begin(), list.end(), race);
          break;
        case 2:
          std::stable_sort(list.begin(), list.end(), type);
          break;
        default:
          std::stable_sort(list.begin(), list.end(), bonus);
          break;
      }
      first += list.front().m_Pair.m_Info->IDN;
      qvr::bench::Keep(list);
    }
  }
  qvr::bench::Check(state, first != 0, "nothing was sorted");
}

}  // namespace

BENCHMARK(PieceList__Enchant);
BENCHMARK(PieceList__Reference);
