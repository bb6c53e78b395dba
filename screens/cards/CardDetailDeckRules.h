#pragma once
// CardDetailDeckRules: what the card detail popup's deck button reads and does on a plain list of
// card idns (the saved arena, event dungeon, soul tower and training centre selections, the soul
// tower 2 list) and on a three-slot card deck. Pure: the popup saves, sends and closes.
//
// A list is full when it has no empty (0) slot and at least `maximum` entries; a saved list longer
// than its maximum (an older save, a lowered maximum) is full, not open for one more card.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/AnyValue.h"

struct CS_CardDeckData;

namespace CardDetailDeckRules {

enum class eDeckText { Set, Unset, Change, Select, Close, Unchanged };
// The text key of the button; null for Unchanged.
const char* TextKey(eDeckText text);

bool IsFull(const std::vector<int32_t>& list, int maximum);
// No list: set; holding the card: unset; full: change; else set.
eDeckText ListText(const std::vector<int32_t>* list, int32_t card_idn, int maximum);

// The close result of a list edit: done with button 0 and [0 (byte), 1-based position (byte),
// card idn, set], or not done with button 1 and [card idn] when the list is full.
struct ListUpdate {
  bool done = false;
  int btn_id = -1;
  ValueArray params;
};
// Unsets the card's last occurrence, or puts it into the first empty slot (appended past the end).
ListUpdate UpdateList(std::vector<int32_t>& list, int32_t card_idn, int maximum);

// The slot (1 to 3) holding the card, or 0.
int SlotOf(const CS_CardDeckData& deck, int32_t card_idn);
// The first empty slot in the order 1, 2, 3, or 0.
int FirstEmptySlot(const CS_CardDeckData& deck);
// No deck: select; holding the card: unset; no empty slot: change; else set.
eDeckText CardDeckText(const CS_CardDeckData* deck, int32_t card_idn);

}  // namespace CardDetailDeckRules
