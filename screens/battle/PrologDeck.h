#pragma once
// The prologue's scripted decks: one card a line, "card id, level, max HP, attack, defence,
// active time". A line with another field count, a number that does not read whole, or a card the
// card table does not know is skipped with a warning (a zero max HP or active time would make a
// card that dies or acts at once).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/CS_CardBaseData.h"

namespace prolog_deck {

// The cards of the lines in order; `known` answers whether the card table has a card id.
std::vector<CS_CardBaseData> Parse(const std::vector<std::string>& lines,
                                   const std::function<bool(int)>& known,
                                   std::vector<std::string>* warnings = nullptr);

}  // namespace prolog_deck
