/*
 * Turns owned-card entries into the ordered, marked rows of the card list. Rows splits the entries
 * by filter and calls CardSort once per block, which sorts through SortPointers and appends marked
 * copies to the output. Until that copy everything works on pointers into the caller's vectors, so
 * those must stay alive and unresized during a call. The calls share no state beyond the order,
 * direction and restraint set on the object. The look-ups at the end work on finished rows.
 */
#include "screens/cards/CardListRules.h"

#include <algorithm>
#include <array>

#include "data/CardFilter.h"
#include "data/CardInfo.h"

namespace {

using eListOrderBy = CardListRules::eListOrderBy;

// The keys of one entry, first to last; the idn is compared apart (always descending).
struct SortKey {
  // Slots an order doesn't use stay 0 in both entries, so they compare equal and the idn decides.
  std::array<int64_t, 3> keys{};
  int32_t idn = 0;
};

using Favourite = std::function<bool(const CardPairDataInfo&)>;

// Builds the key for one entry. A missing card or table row counts as 0 instead of failing, so a
// piece entry has level 0 and idn 0.
SortKey KeyOf(eListOrderBy order, const CardPairDataInfo& entry, const Favourite* favourite) {
  SortKey key;
  const CS_CardData* card = entry.m_Card ? &*entry.m_Card : nullptr;
  const int64_t grade = entry.m_Info != nullptr ? entry.m_Info->Grade : 0;
  const int64_t level = card != nullptr ? card->level : 0;
  key.idn = card != nullptr ? card->card_idn : 0;
  int64_t first = 0;
  switch (order) {
    case eListOrderBy::Attack:
      first = entry.m_CalculatedAttack;
      break;
    case eListOrderBy::Defense:
      first = entry.m_CalculatedDefense;
      break;
    case eListOrderBy::HP:
      first = entry.m_CalculatedHP;
      break;
    case eListOrderBy::Power:
      first = card != nullptr ? card->fighting_power : 0;
      break;
    case eListOrderBy::Grade:
      // Grade and Level return early because they place these two values themselves: a grade 3,
      // level 5 card gives {3, 5, 0} here and {5, 3, 0} for Level.
      key.keys = {grade, level, 0};
      return key;
    case eListOrderBy::Level:
      key.keys = {level, grade, 0};
      return key;
    case eListOrderBy::RaceType:
      first = entry.m_Info != nullptr ? static_cast<int64_t>(entry.m_Info->RaceType) : 0;
      break;
    case eListOrderBy::CardType:
      first = entry.m_CardTypeIDN;
      break;
    case eListOrderBy::Favorite:
      if (favourite != nullptr) {
        first = (*favourite)(entry) ? 1 : 0;
      } else {
        first = card != nullptr && card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite) ? 1 : 0;
      }
      break;
    case eListOrderBy::CreatedTime:
      first = card != nullptr ? card->maked_card_time.Ticks() : 0;
      break;
  }
  key.keys = {first, grade, level};
  return key;
}

// Relies on the enum values running without gaps from 0 to CreatedTime. An order added after
// CreatedTime would be treated as unknown until this bound is moved.
bool IsKnownOrder(eListOrderBy order) {
  const auto value = static_cast<int32_t>(order);
  return value >= 0 && value <= static_cast<int32_t>(eListOrderBy::CreatedTime);
}

template <class T>
bool Contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

namespace {

// The entries in key order, as pointers: the keys are read once per entry and no record moves
// before its place is known.
void SortPointers(eListOrderBy order, std::vector<const CardPairDataInfo*>& list,
                  bool is_descending, const Favourite* favourite = nullptr) {
  std::vector<std::pair<SortKey, const CardPairDataInfo*>> keyed;
  keyed.reserve(list.size());
  for (const CardPairDataInfo* entry : list)
    keyed.emplace_back(KeyOf(order, *entry, favourite), entry);
  // Compares slot by slot and stops at the first difference. Entries equal in all keys and in idn
  // keep their input order, which is why the sort must be stable.
  std::stable_sort(keyed.begin(), keyed.end(), [is_descending](const auto& a, const auto& b) {
    const SortKey& x = a.first;
    const SortKey& y = b.first;
    for (size_t i = 0; i < x.keys.size(); ++i) {
      if (x.keys[i] != y.keys[i])
        return is_descending ? x.keys[i] > y.keys[i] : x.keys[i] < y.keys[i];
    }
    // Ignores the direction: of two grade 3, level 5 cards with idn 10 and 30, the 30 comes first
    // whether descending or ascending.
    return x.idn > y.idn;
  });
  for (size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

std::vector<const CardPairDataInfo*> Pointers(const std::vector<CardPairDataInfo>& list) {
  std::vector<const CardPairDataInfo*> pointers;
  pointers.reserve(list.size());
  for (const CardPairDataInfo& entry : list) pointers.push_back(&entry);
  return pointers;
}

}  // namespace

std::vector<CardPairDataInfo> CardListRules::GetSortData(
    eListOrderBy order, const std::vector<CardPairDataInfo>& list, bool is_descending,
    const std::function<bool(const CardPairDataInfo&)>& favourite) {
  if (!IsKnownOrder(order)) return list;
  std::vector<const CardPairDataInfo*> sorted = Pointers(list);
  // An empty function becomes a null pointer here, which makes KeyOf fall back to the card's own
  // favourite attribute.
  SortPointers(order, sorted, is_descending, favourite ? &favourite : nullptr);
  std::vector<CardPairDataInfo> result;
  result.reserve(list.size());
  for (const CardPairDataInfo* entry : sorted) result.push_back(*entry);
  return result;
}

void CardListRules::CardSort(std::vector<CardPairDataInfo>& out,
                             std::vector<const CardPairDataInfo*> news,
                             const std::vector<const CardPairDataInfo*>& owned, bool is_block,
                             bool check_restraint) const {
  std::vector<const CardPairDataInfo*> cards;
  std::vector<const CardPairDataInfo*> pieces;
  cards.reserve(owned.size());
  for (const CardPairDataInfo* entry : owned) {
    // A card wins over pieces when an entry has both. An entry with neither, or with enough pieces
    // (10 of 10), gets no row.
    if (entry->m_Card) {
      cards.push_back(entry);
    } else if (entry->m_CardPiece &&
               entry->m_CardPiece->piece_count < entry->m_CardPiece->product_piece_count) {
      pieces.push_back(entry);
    }
  }
  // With an unknown order both lists keep the order they came in.
  if (IsKnownOrder(order)) {
    SortPointers(order, news, descending);
    SortPointers(order, cards, descending);
  }
  std::vector<const CardPairDataInfo*> block = std::move(news);
  block.insert(block.end(), cards.begin(), cards.end());
  block.insert(block.end(), pieces.begin(), pieces.end());

  // Stays empty, and so restrains nothing, when the check is off, no restraint is set, or the
  // restraint returns an empty function.
  std::function<bool(const CardPairDataInfo&)> restrained;
  if (check_restraint && restraint) restrained = restraint();
  // The test runs once per entry and its answer is kept, because the two passes below each walk
  // the whole block.
  std::vector<char> marks(block.size(), 0);
  for (size_t i = 0; i < block.size(); ++i) marks[i] = restrained && restrained(*block[i]) ? 1 : 0;
  // May move what out already holds, so none of the given pointers may point into out.
  out.reserve(out.size() + block.size());
  // Allowed rows first, then the restrained ones, each in their order.
  for (char pass : {char{0}, char{1}}) {
    for (size_t i = 0; i < block.size(); ++i) {
      if (marks[i] != pass) continue;
      CardPairDataInfo& row = out.emplace_back(*block[i]);
      // Both flags are overwritten on the copy; values the source entry carried do not survive.
      row.m_IsBlock = is_block;
      row.m_IsRestraint = pass != 0;
    }
  }
}

// The three lists are read only when their filter is active, so they may be empty otherwise. An
// entry without table info fails an active grade, type or race filter, but can still pass a search
// by name.
bool CardListRules::Matches(const CardPairDataInfo& entry, const Filter& filter,
                            const std::vector<int>& grades, const std::vector<eCARD_TYPE>& types,
                            const std::vector<eCARD_RACE_TYPE>& races) {
  const CardInfo* info = entry.m_Info;
  if (filter.grade != kAllGrades && (info == nullptr || !Contains(grades, info->Grade)))
    return false;
  if (filter.type != kAllTypes && (info == nullptr || !Contains(types, info->GetMainCardType())))
    return false;
  if (filter.race != kAllRaces && (info == nullptr || !Contains(races, info->RaceType)))
    return false;
  if (!filter.search.empty() && entry.m_CardName.find(filter.search) == std::string::npos)
    return false;
  return true;
}

std::vector<CardPairDataInfo> CardListRules::Rows(const std::vector<CardPairDataInfo>& news,
                                                  const std::vector<CardPairDataInfo>& full,
                                                  const Filter& filter,
                                                  bool check_restraint) const {
  std::vector<CardPairDataInfo> rows;
  if (!filter.Active()) {
    CardSort(rows, Pointers(news), Pointers(full), false, check_restraint);
    return rows;
  }
  const std::vector<int> grades = filter.grade != kAllGrades
                                      ? CardFilter::GetGradeListFromFilter(filter.grade)
                                      : std::vector<int>{};
  const std::vector<eCARD_TYPE> types = filter.type != kAllTypes
                                            ? CardFilter::GetTypeListFromFilter(filter.type)
                                            : std::vector<eCARD_TYPE>{};
  const std::vector<eCARD_RACE_TYPE> races =
      filter.race != kAllRaces ? CardFilter::GetRaceTypeListFromFilter(filter.race)
                               : std::vector<eCARD_RACE_TYPE>{};
  // Each entry lands in exactly one of these, so filtering never loses or doubles a row.
  std::vector<const CardPairDataInfo*> matchNew, restNew, matchFull, restFull;
  for (const CardPairDataInfo& entry : news) {
    (Matches(entry, filter, grades, types, races) ? matchNew : restNew).push_back(&entry);
  }
  for (const CardPairDataInfo& entry : full) {
    (Matches(entry, filter, grades, types, races) ? matchFull : restFull).push_back(&entry);
  }
  rows.reserve(news.size() + full.size());
  // The matching block must go first because CardSort only appends.
  CardSort(rows, std::move(matchNew), matchFull, false, check_restraint);
  CardSort(rows, std::move(restNew), restFull, true, false);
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
    // C++ % keeps the sign, hence the second + n: from row 0 of 4 going back, -1 % 4 is -1, and
    // (-1 + 4) % 4 gives row 3. As k stays below n, the starting row is never visited again.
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
