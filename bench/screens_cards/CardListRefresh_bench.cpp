// One refresh of the owned-card list's rows for 1,000 cards: a grade filter (half match), the
// order by attack with its grade, level and idn keys, and the restraint of an event dungeon that
// allows every third card; against a plain std::stable_sort of the same records by the same keys
// after the same filter and restraint.
#include <algorithm>
#include <deque>
#include <vector>

#include "bench/common/Ratio.h"
#include "data/CardFilter.h"
#include "data/CardInfo.h"
#include "screens/cards/CardListRules.h"

namespace {

constexpr int kCards = 1000;

struct Fixture {
  std::deque<CardInfo> rows;
  std::vector<CardPairDataInfo> news, full;
  int gradeBits = 0;
  Fixture() {
    for (int i = 0; i < kCards; ++i) {
      CardInfo& info = rows.emplace_back();
      info.IDN = 1000 + i;
      info.Grade = 1 + (i * 7) % 6;
      CardPairDataInfo entry;
      entry.m_Info = &info;
      entry.m_IsNew = i % 50 == 0;
      entry.m_CalculatedAttack = (i * 7919) % 5000;
      entry.m_CardName = "Card";
      CS_CardData card;
      card.card_idn = info.IDN;
      card.level = static_cast<int16_t>(1 + (i * 31) % 60);
      card.fighting_power = i * 3;
      CS_EquipmentExpandData piece;
      card.equipment_list = std::vector<CS_EquipmentExpandData>{piece, piece};
      entry.m_Card = std::move(card);
      (entry.m_IsNew ? news : full).push_back(std::move(entry));
    }
    for (int grade : {1, 3, 5}) {
      for (int bit = 0; bit < 8; ++bit) {
        if (CardFilter::GetGradeListFromFilter(1 << bit) == std::vector<int>{grade})
          gradeBits |= 1 << bit;
      }
    }
  }
};

const Fixture& Cards() {
  static const Fixture fixture;
  return fixture;
}

bool Restrained(const CardPairDataInfo& e) {
  return !(e.m_Card && e.m_Card->card_idn % 3 == 0);
}

void CardListRefresh__List(benchmark::State& state) {
  const Fixture& f = Cards();
  CardListRules rules;
  rules.order = CardListRules::eListOrderBy::Attack;
  rules.descending = true;
  rules.restraint = [] { return &Restrained; };
  const CardListRules::Filter filter{.grade = f.gradeBits};
  size_t shown = 0;
  int32_t first = 0;
  for (auto _ : state) {
    std::vector<CardPairDataInfo> rows = rules.Rows(f.news, f.full, filter, true);
    shown = rows.size();
    first = rows.front().m_Card->card_idn;
    qvr::bench::Keep(rows);
  }
  qvr::bench::Check(state, shown == static_cast<size_t>(kCards) && first != 0,
                    "not every card was shown");
}

// The same result by the plain way: copy, filter, std::stable_sort of the records, restraint.
void CardListRefresh__Reference(benchmark::State& state) {
  const Fixture& f = Cards();
  const std::vector<int> grades = CardFilter::GetGradeListFromFilter(f.gradeBits);
  const auto matches = [&](const CardPairDataInfo& e) {
    return std::find(grades.begin(), grades.end(), e.m_Info->Grade) != grades.end();
  };
  const auto before = [](const CardPairDataInfo& a, const CardPairDataInfo& b) {
    if (a.m_CalculatedAttack != b.m_CalculatedAttack)
      return a.m_CalculatedAttack > b.m_CalculatedAttack;
    if (a.m_Info->Grade != b.m_Info->Grade) return a.m_Info->Grade > b.m_Info->Grade;
    if (a.m_Card->level != b.m_Card->level) return a.m_Card->level > b.m_Card->level;
    return a.m_Card->card_idn > b.m_Card->card_idn;
  };
  size_t shown = 0;
  for (auto _ : state) {
    std::vector<CardPairDataInfo>
        blocks[4];  // matching new, matching others, rest new, rest others
    for (const CardPairDataInfo& e : f.news) blocks[matches(e) ? 0 : 2].push_back(e);
    for (const CardPairDataInfo& e : f.full) blocks[matches(e) ? 1 : 3].push_back(e);
    std::vector<CardPairDataInfo> rows;
    rows.reserve(kCards);
    for (int b = 0; b < 4; ++b) {
      std::stable_sort(blocks[b].begin(), blocks[b].end(), before);
      if (b < 2) {
        for (CardPairDataInfo& e : blocks[b]) e.m_IsRestraint = Restrained(e);
      }
      for (CardPairDataInfo& e : blocks[b]) rows.push_back(std::move(e));
      if (b == 1)
        std::stable_partition(rows.begin(), rows.end(),
                              [](const CardPairDataInfo& e) { return !e.m_IsRestraint; });
    }
    shown = rows.size();
    qvr::bench::Keep(rows);
  }
  qvr::bench::Check(state, shown == static_cast<size_t>(kCards), "not every card was shown");
}

}  // namespace

BENCHMARK(CardListRefresh__List);
BENCHMARK(CardListRefresh__Reference);
