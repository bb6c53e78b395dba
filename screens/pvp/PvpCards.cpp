/*
 * Ranks card pairs by a four-part key; the owned list first drops pairs that hold no card.
 */
#include "screens/pvp/PvpCards.h"

#include <algorithm>
#include <tuple>

#include "data/CardInfo.h"

namespace pvp_cards {

void SortStrongestFirst(std::vector<CardPairDataInfo>& cards) {
  const auto key = [](const CardPairDataInfo& pair) {
    // A missing card counts as 0 for power, level and id, and missing info as grade 0, so null is
    // never dereferenced.
    const CS_CardData* card = pair.m_Card ? &*pair.m_Card : nullptr;
    return std::make_tuple(card != nullptr ? card->fighting_power : 0,
                           pair.m_Info != nullptr ? pair.m_Info->Grade : 0,
                           card != nullptr ? card->level : 0, card != nullptr ? card->card_idn : 0);
  };
  // Greater-than puts the highest first: power 1103 precedes 1101 whatever the grades. Pairs equal
  // in all four parts keep their incoming order.
  std::stable_sort(
      cards.begin(), cards.end(),
      [&](const CardPairDataInfo& a, const CardPairDataInfo& b) { return key(a) > key(b); });
}

std::vector<CardPairDataInfo> OwnedStrongestFirst() {
  std::vector<CardPairDataInfo> cards =
      PlayerCardData::Instance().CreatePairData(false, false, false);
  cards.erase(std::remove_if(cards.begin(), cards.end(),
                             [](const CardPairDataInfo& pair) { return !pair.m_Card; }),
              cards.end());
  SortStrongestFirst(cards);
  return cards;
}

}  // namespace pvp_cards
