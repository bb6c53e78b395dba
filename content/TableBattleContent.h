#pragma once
// TableBattleContent: the battle's content (skills, cards, use items) read from the loaded design
// tables. The tables name skills by their text ID where the battle names them by number; a name
// that no skill row has is a problem, not a silent gap.
#include <string>
#include <vector>

#include "battle/engine/ContentCatalogue.h"

namespace TableBattleContent {

// Every skill, card and use-item row of the loaded tables, and the equipment tables' reading of a
// card's equipment; `problems` gets one line per name that
// does not resolve (the row stays, without that skill).
ContentCatalogue FromTables(std::vector<std::string>& problems);

}  // namespace TableBattleContent
