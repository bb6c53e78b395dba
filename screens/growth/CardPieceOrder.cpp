/*
 * Sorts the card piece lists by packing each entry's sort terms into one integer key. The public
 * sorts first drop entries without card info, since building a key reads it; StableByKey then
 * computes each key once, sorts the keys with their positions and moves the entries into that
 * order. Extraction and summon share one path and differ by a flag.
 */
#include "screens/growth/CardPieceOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// A sort key of up to six 32-bit terms, each mapped so that its unsigned order is the wanted
// order, packed two to a word: the comparisons then read three integers.
class Key {
 public:
  // Flipping the sign bit puts negative numbers below positive ones: -1 becomes 0x7FFFFFFF, 0
  // becomes 0x80000000. Down also inverts the bits, which reverses the order.
  Key& Up(int32_t v) { return Put(static_cast<uint32_t>(v) ^ 0x80000000u); }
  Key& Down(int32_t v) { return Put(~(static_cast<uint32_t>(v) ^ 0x80000000u)); }
  Key& Up(float v) { return Put(Ordered(v)); }
  Key& Down(float v) { return Put(~Ordered(v)); }
  Key& By(int32_t v, bool descending) { return descending ? Down(v) : Up(v); }
  Key& By(float v, bool descending) { return descending ? Down(v) : Up(v); }
  bool operator<(const Key& other) const { return words_ < other.words_; }

 private:
  // Sets the top bit of positive floats and inverts negative ones, whose raw bits grow as the
  // value falls: 1.0f gives 0xBF800000, -1.0f 0x407FFFFF and -2.0f 0x3FFFFFFF.
  static uint32_t Ordered(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
  }
  // The first term of a pair takes the high half, so earlier terms decide first. Callers must stay
  // within six terms, as a seventh would index past words_. The value is widened before the shift
  // because shifting 32 bits by 32 is undefined.
  Key& Put(uint32_t v) {
    const size_t word = terms_ / 2;
    words_[word] |= terms_ % 2 == 0 ? uint64_t{v} << 32 : uint64_t{v};
    ++terms_;
    return *this;
  }
  std::array<uint64_t, 3> words_{};
  size_t terms_ = 0;
};

template <class T, class KeyOf>
void StableByKey(std::vector<T>& list, KeyOf keyOf) {
  struct Keyed {
    Key key;
    uint32_t at;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    keyed.push_back({keyOf(list[i]), static_cast<uint32_t>(i)});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<T> sorted;
  sorted.reserve(list.size());
  // Each position occurs once, so no entry is moved from twice, and the keys were all built before
  // the first move.
  for (const Keyed& k : keyed) sorted.push_back(std::move(list[k.at]));
  list.swap(sorted);
}

int32_t Race(const CardInfo& info) {
  return static_cast<int32_t>(info.RaceType);
}

Key PieceKey(const CardPiecePairDataInfo& pair, eCardPieceListOrderBy key, bool descending,
             bool summon) {
  const CardInfo& info = *pair.m_Info;
  Key k;
  switch (key) {
    case eCardPieceListOrderBy::Grade:
      return k.By(info.Grade, descending).Down(info.IDN);
    case eCardPieceListOrderBy::RaceType:
      // Only race ascending tells the two lists apart: within a race, summon runs grade up and
      // number down, extraction grade down and number up.
      if (descending) return k.Down(Race(info)).Down(info.Grade).Down(info.IDN);
      return summon ? k.Up(Race(info)).Up(info.Grade).Down(info.IDN)
                    : k.Up(Race(info)).Down(info.Grade).Up(info.IDN);
    case eCardPieceListOrderBy::CardType:
      return k.By(pair.m_CardTypeIDN, descending).By(info.Grade, descending).Down(info.IDN);
  }
  // Reached with a value outside the enumeration: the empty keys are all equal, so the list keeps
  // its order.
  return k;
}

void SortPieces(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key,
                bool descending, bool summon) {
  std::erase_if(list, [](const CardPiecePairDataInfo& pair) { return pair.m_Info == nullptr; });
  StableByKey(list, [&](const CardPiecePairDataInfo& pair) {
    return PieceKey(pair, key, descending, summon);
  });
}

}  // namespace

namespace CardPieceOrder {

void SortEnchant(std::vector<CardPiecePairDataInfoWithMulti>& list, eCardEnchantOrderBy key,
                 bool descending, const CardInfo& target) {
  std::erase_if(list,
                [](const CardPiecePairDataInfoWithMulti& e) { return e.m_Pair.m_Info == nullptr; });
  const bool d = descending;
  StableByKey(list, [&](const CardPiecePairDataInfoWithMulti& entry) {
    const CardInfo& info = *entry.m_Pair.m_Info;
    Key k;
    switch (key) {
      case eCardEnchantOrderBy::Grade:
        return k.By(info.Grade, d).Down(info.IDN);
      case eCardEnchantOrderBy::RaceType:
        return k.By(Race(info), d).By(info.Grade, d).Down(info.IDN);
      case eCardEnchantOrderBy::CardType:
        return k.By(entry.m_Pair.m_CardTypeIDN, d).By(info.Grade, d).Down(info.IDN);
      case eCardEnchantOrderBy::EnchantBonus:
        // Six terms, the most a Key holds. Descending puts the target's own card first, then the
        // higher multiplier, then the target's race; the card number runs down in both directions.
        return k.By(int32_t{info.IDN == target.IDN}, d)
            .By(entry.m_MultiValue, d)
            .By(int32_t{info.RaceType == target.RaceType}, d)
            .By(info.CPValue, d)
            .By(info.Grade, d)
            .Down(info.IDN);
    }
    return k;
  });
}

void SortExtraction(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key,
                    bool descending) {
  SortPieces(list, key, descending, false);
}

void SortSummon(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key,
                bool descending) {
  SortPieces(list, key, descending, true);
}

}  // namespace CardPieceOrder
