#include "screens/growth/CardPieceOrder.h"

#include <algorithm>
#include <array>

namespace {

// A sort key of up to six terms, each already signed so that smaller sorts first.
using Key = std::array<double, 6>;

const CardInfo& Row(const CardPiecePairDataInfo& pair) { return *pair.m_Info; }

double Up(double v) { return v; }
double Down(double v) { return -v; }

template <class T, class KeyOf>
void StableByKey(std::vector<T>& list, KeyOf keyOf) {
  // Keys are made once per entry: the comparisons then read two small arrays.
  std::vector<std::pair<Key, size_t>> keyed;
  keyed.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) keyed.emplace_back(keyOf(list[i]), i);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T> sorted;
  sorted.reserve(list.size());
  for (const auto& [key, at] : keyed) sorted.push_back(std::move(list[at]));
  list = std::move(sorted);
}

double Race(const CardInfo& info) { return static_cast<double>(static_cast<int>(info.RaceType)); }

Key PieceKey(const CardPiecePairDataInfo& pair, eCardPieceListOrderBy key, bool descending, bool summon) {
  const CardInfo& info = Row(pair);
  const double grade = info.Grade;
  const double idn = info.IDN;
  const double type = pair.m_CardTypeIDN;
  switch (key) {
    case eCardPieceListOrderBy::Grade:
      return descending ? Key{Down(grade), Down(idn)} : Key{Up(grade), Down(idn)};
    case eCardPieceListOrderBy::RaceType:
      if (descending) return Key{Down(Race(info)), Down(grade), Down(idn)};
      return summon ? Key{Up(Race(info)), Up(grade), Down(idn)} : Key{Up(Race(info)), Down(grade), Up(idn)};
    case eCardPieceListOrderBy::CardType:
      return descending ? Key{Down(type), Down(grade), Down(idn)} : Key{Up(type), Up(grade), Down(idn)};
  }
  return {};
}

void SortPieces(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key, bool descending, bool summon) {
  std::erase_if(list, [](const CardPiecePairDataInfo& pair) { return pair.m_Info == nullptr; });
  StableByKey(list, [&](const CardPiecePairDataInfo& pair) { return PieceKey(pair, key, descending, summon); });
}

}  // namespace

namespace CardPieceOrder {

void SortEnchant(std::vector<CardPiecePairDataInfoWithMulti>& list, eCardEnchantOrderBy key, bool descending,
                 const CardInfo& target) {
  std::erase_if(list, [](const CardPiecePairDataInfoWithMulti& e) { return e.m_Pair.m_Info == nullptr; });
  const auto dir = [descending](double v) { return descending ? -v : v; };
  StableByKey(list, [&](const CardPiecePairDataInfoWithMulti& entry) {
    const CardInfo& info = Row(entry.m_Pair);
    const double idn = Down(info.IDN);
    switch (key) {
      case eCardEnchantOrderBy::Grade: return Key{dir(info.Grade), idn};
      case eCardEnchantOrderBy::RaceType: return Key{dir(Race(info)), dir(info.Grade), idn};
      case eCardEnchantOrderBy::CardType: return Key{dir(entry.m_Pair.m_CardTypeIDN), dir(info.Grade), idn};
      case eCardEnchantOrderBy::EnchantBonus: {
        const double same = info.IDN == target.IDN ? 1 : 0;
        const double race = info.RaceType == target.RaceType ? 1 : 0;
        return Key{dir(same), dir(entry.m_MultiValue), dir(race), dir(info.CPValue), dir(info.Grade), idn};
      }
    }
    return Key{};
  });
}

void SortExtraction(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key, bool descending) {
  SortPieces(list, key, descending, false);
}

void SortSummon(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key, bool descending) {
  SortPieces(list, key, descending, true);
}

}  // namespace CardPieceOrder
