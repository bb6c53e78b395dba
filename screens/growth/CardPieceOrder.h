#pragma once
// CardPieceOrder: the orders of the card piece lists of the growth screens. Every sort is stable
// (equal keys keep the pair list's order: owned cards first, then piece records) and ends on the
// card number.
//
//   CardPieceOrder::SortEnchant(list, eCardEnchantOrderBy::EnchantBonus, true, *target);
//   CardPieceOrder::SortExtraction(pairs, eCardPieceListOrderBy::RaceType, false);
#include <vector>

#include "data/CardInfo.h"
#include "player/PlayerCardData.h"

// A piece of the enchant list with its enchant multiplier for the page's target.
struct CardPiecePairDataInfoWithMulti {
  CardPiecePairDataInfo m_Pair;
  float m_MultiValue = 0;
};

enum class eCardEnchantOrderBy : int { Grade = 0, RaceType = 1, CardType = 2, EnchantBonus = 3 };
enum class eCardPieceListOrderBy : int { Grade = 0, RaceType = 1, CardType = 2 };

namespace CardPieceOrder {

// The enchant page's list; same card and same race compare each entry with the target.
void SortEnchant(std::vector<CardPiecePairDataInfoWithMulti>& list, eCardEnchantOrderBy key,
                 bool descending, const CardInfo& target);
// The extraction list of the card piece page.
void SortExtraction(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key,
                    bool descending);
// The summon list: as the extraction list but for race ascending, whose grade and card number run
// the other way.
void SortSummon(std::vector<CardPiecePairDataInfo>& list, eCardPieceListOrderBy key,
                bool descending);

}  // namespace CardPieceOrder
