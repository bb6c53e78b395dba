#pragma once
// The card order the PvP screens offer cards in: fighting power, then grade, then level, then card
// id, each from the highest.
#include <vector>

#include "player/PlayerCardData.h"

namespace pvp_cards {

void SortStrongestFirst(std::vector<CardPairDataInfo>& cards);
// The player's owned cards in that order.
std::vector<CardPairDataInfo> OwnedStrongestFirst();

}  // namespace pvp_cards
