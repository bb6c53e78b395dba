// Operations of the arena, PvP and duel records.
#include <algorithm>
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CS_Duel2EnterCardData.h"
#include "net/messages/CS_DuelDeckData.h"

// Resets the runtime state along with the new card's values, so nothing from an earlier card
// survives; write runtime values after this call.
void CS_Duel2EnterCardData::Set(const CS_CardBaseData& card) {
  card_level = card.level;
  card_enchant = card.enchant;
  card_enchantplus = card.enchantplus;
  runtime_card_data.Init();
}

bool CS_DuelDeckData::IsEmpty() const {
  return std::none_of(card_idns.begin(), card_idns.end(),
                      [](std::int32_t idn) { return idn != 0; });
}

// Returns 0 for a slot out of range, the same value IsEmpty treats as unfilled.
std::int32_t CS_DuelDeckData::GetCardIDN(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= card_idns.size()) return 0;
  return card_idns[static_cast<size_t>(slot)];
}
