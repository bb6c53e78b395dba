#include "screens/cards/CardListRules.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "data/CardFilter.h"
#include "data/CardInfo.h"

namespace {

using eListOrderBy = CardListRules::eListOrderBy;

// The keys of one entry, first to last; the idn is compared apart (always descending).
struct SortKey {
  std::array<int64_t, 3> keys{};
  int32_t idn = 0;
};

SortKey KeyOf(eListOrderBy order, const CardPairDataInfo& entry) {
  SortKey key;
  const CS_CardData* card = entry.m_Card ? &*entry.m_Card : nullptr;
  const int64_t grade = entry.m_Info != nullptr ? entry.m_Info->Grade : 0;
  const int64_t level = card != nullptr ? card->level : 0;
  key.idn = card != nullptr ? card->card_idn : 0;
  int64_t first = 0;
  switch (order) {
    case eListOrderBy::Attack: first = entry.m_CalculatedAttack; break;
    case eListOrderBy::Defense: first = entry.m_CalculatedDefense; break;
    case eListOrderBy::HP: first = entry.m_CalculatedHP; break;
    case eListOrderBy::Power: first = card != nullptr ? card->fighting_power : 0; break;
    case eListOrderBy::Grade: key.keys = {grade, level, 0}; return key;
    case eListOrderBy::Level: key.keys = {level, grade, 0}; return key;
    case eListOrderBy::RaceType:
      first = entry.m_Info != nullptr ? static_cast<int64_t>(entry.m_Info->RaceType) : 0;
      break;
    case eListOrderBy::CardType: first = entry.m_CardTypeIDN; break;
    case eListOrderBy::Favorite:
      first = card != nullptr && card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite) ? 1 : 0;
      break;
    case eListOrderBy::CreatedTime: first = card != nullptr ? card->maked_card_time.Ticks() : 0; break;
  }
  key.keys = {first, grade, level};
  return key;
}

bool IsKnownOrder(eListOrderBy order) {
  const auto value = static_cast<int32_t>(order);
  return value >= 0 && value <= static_cast<int32_t>(eListOrderBy::CreatedTime);
}

template <class T>
bool Contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::vector<CardPairDataInfo> CardListRules::GetSortData(eListOrderBy order, const std::vector<CardPairDataInfo>& list,
                                                         bool is_descending) {
  if (!IsKnownOrder(order)) return list;
  // The keys are read once per entry, and the entries are sorted by index, so that no record is
  // moved before its place is known.
  std::vector<SortKey> keys;
  keys.reserve(list.size());
  for (const CardPairDataInfo& entry : list) keys.push_back(KeyOf(order, entry));
  std::vector<uint32_t> at(list.size());
  std::iota(at.begin(), at.end(), 0u);
  std::stable_sort(at.begin(), at.end(), [&](uint32_t a, uint32_t b) {
    const SortKey& x = keys[a];
    const SortKey& y = keys[b];
    for (size_t i = 0; i < x.keys.size(); ++i) {
      if (x.keys[i] != y.keys[i]) return is_descending ? x.keys[i] > y.keys[i] : x.keys[i] < y.keys[i];
    }
    return x.idn > y.idn;
  });
  std::vector<CardPairDataInfo> sorted;
  sorted.reserve(list.size());
  for (uint32_t i : at) sorted.push_back(list[i]);
  return sorted;
}

std::vector<CardPairDataInfo> CardListRules::CardSort(const std::vector<CardPairDataInfo>& news,
                                                      const std::vector<CardPairDataInfo>& owned, bool is_block,
                                                      bool check_restraint) const {
  std::vector<CardPairDataInfo> cards;
  std::vector<const CardPairDataInfo*> pieces;
  cards.reserve(owned.size());
  for (const CardPairDataInfo& entry : owned) {
    if (entry.m_Card) {
      cards.push_back(entry);
    } else if (entry.m_CardPiece && entry.m_CardPiece->piece_count < entry.m_CardPiece->product_piece_count) {
      pieces.push_back(&entry);
    }
  }
  std::vector<CardPairDataInfo> block = GetSortData(order, news, descending);
  std::vector<CardPairDataInfo> sortedCards = GetSortData(order, cards, descending);
  block.reserve(block.size() + sortedCards.size() + pieces.size());
  for (CardPairDataInfo& entry : sortedCards) block.push_back(std::move(entry));
  for (const CardPairDataInfo* entry : pieces) block.push_back(*entry);

  std::function<bool(const CardPairDataInfo&)> restrained;
  if (check_restraint && restraint) restrained = restraint();
  bool any = false;
  for (CardPairDataInfo& entry : block) {
    entry.m_IsBlock = is_block;
    entry.m_IsRestraint = restrained ? restrained(entry) : false;
    any = any || entry.m_IsRestraint;
  }
  if (any) {
    std::stable_partition(block.begin(), block.end(), [](const CardPairDataInfo& e) { return !e.m_IsRestraint; });
  }
  return block;
}

bool CardListRules::Matches(const CardPairDataInfo& entry, const Filter& filter, const std::vector<int>& grades,
                            const std::vector<eCARD_TYPE>& types, const std::vector<eCARD_RACE_TYPE>& races) {
  const CardInfo* info = entry.m_Info;
  if (filter.grade != kAllGrades && (info == nullptr || !Contains(grades, info->Grade))) return false;
  if (filter.type != kAllTypes && (info == nullptr || !Contains(types, info->GetMainCardType()))) return false;
  if (filter.race != kAllRaces && (info == nullptr || !Contains(races, info->RaceType))) return false;
  if (!filter.search.empty() && entry.m_CardName.find(filter.search) == std::string::npos) return false;
  return true;
}

std::vector<CardPairDataInfo> CardListRules::Rows(const std::vector<CardPairDataInfo>& news,
                                                  const std::vector<CardPairDataInfo>& full, const Filter& filter,
                                                  bool check_restraint) const {
  if (!filter.Active()) return CardSort(news, full, false, check_restraint);
  const std::vector<int> grades = filter.grade != kAllGrades ? CardFilter::GetGradeListFromFilter(filter.grade)
                                                             : std::vector<int>{};
  const std::vector<eCARD_TYPE> types =
      filter.type != kAllTypes ? CardFilter::GetTypeListFromFilter(filter.type) : std::vector<eCARD_TYPE>{};
  const std::vector<eCARD_RACE_TYPE> races =
      filter.race != kAllRaces ? CardFilter::GetRaceTypeListFromFilter(filter.race) : std::vector<eCARD_RACE_TYPE>{};
  std::vector<CardPairDataInfo> matchNew, restNew, matchFull, restFull;
  for (const CardPairDataInfo& entry : news) {
    (Matches(entry, filter, grades, types, races) ? matchNew : restNew).push_back(entry);
  }
  for (const CardPairDataInfo& entry : full) {
    (Matches(entry, filter, grades, types, races) ? matchFull : restFull).push_back(entry);
  }
  std::vector<CardPairDataInfo> rows = CardSort(matchNew, matchFull, false, check_restraint);
  std::vector<CardPairDataInfo> rest = CardSort(restNew, restFull, true, false);
  rows.reserve(rows.size() + rest.size());
  for (CardPairDataInfo& entry : rest) rows.push_back(std::move(entry));
  return rows;
}

int CardListRules::FindCardIndex(const std::vector<CardPairDataInfo>& rows, int32_t card_idn) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].m_Card && rows[i].m_Card->card_idn == card_idn) return static_cast<int>(i);
  }
  return -1;
}

namespace {

int32_t Step(const std::vector<CardPairDataInfo>& rows, int32_t card_idn, int step) {
  const int at = CardListRules::FindCardIndex(rows, card_idn);
  if (at < 0) return 0;
  const int n = static_cast<int>(rows.size());
  for (int k = 1; k < n; ++k) {
    const CardPairDataInfo& row = rows[static_cast<size_t>(((at + step * k) % n + n) % n)];
    if (row.m_Card) return row.m_Card->card_idn;
  }
  return 0;
}

}  // namespace

int32_t CardListRules::PrevCardIDN(const std::vector<CardPairDataInfo>& rows, int32_t card_idn) {
  return Step(rows, card_idn, -1);
}

int32_t CardListRules::NextCardIDN(const std::vector<CardPairDataInfo>& rows, int32_t card_idn) {
  return Step(rows, card_idn, 1);
}
