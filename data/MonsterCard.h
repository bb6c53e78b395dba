#pragma once
// The card record of a monster that a dungeon, raid or tower table names by its card id: the card's
// number from the card table, with the table's level and enchants cut to the record's widths.
#include <string_view>

#include "net/messages/CS_MonsterCardData.h"

// False for an id the card table lacks; then, when log_unknown, "Not fount CardInfo:{id}" is logged.
bool FillMonsterCard(CS_MonsterCardData& card, std::string_view mob_id, int level, int enchant, int enchantplus,
                     int stage_step, bool log_unknown);
