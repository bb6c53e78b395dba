/*
 * Decides the deck button's text and applies its edit, for card lists and for the three-slot deck.
 * An idn of 0 means an empty slot throughout. ListText and UpdateList test in the same order, the
 * card first and IsFull second, so the text shown matches what a press does.
 */
#include "screens/cards/CardDetailDeckRules.h"

#include <algorithm>

#include "net/messages/CS_CardDeckData.h"

namespace CardDetailDeckRules {

const char* TextKey(eDeckText text) {
  switch (text) {
    case eDeckText::Set:
      return "POPUP_CardDetail_BtnDeckset";
    case eDeckText::Unset:
      return "POPUP_CardDetail_BtnDeckunset";
    case eDeckText::Change:
      return "POPUP_CardDetail_BtnDeckChange";
    case eDeckText::Select:
      return "POPUP_CardDetail_BtnSelect";
    case eDeckText::Close:
      return "POPUP_Close";
    case eDeckText::Unchanged:
      return nullptr;
  }
  return nullptr;
}

bool IsFull(const std::vector<int32_t>& list, int maximum) {
  const bool has_empty = std::find(list.begin(), list.end(), 0) != list.end();
  return !has_empty && static_cast<int>(list.size()) >= maximum;
}

// Holding the card is tested before fullness, so a full list that has the card still reads Unset.
eDeckText ListText(const std::vector<int32_t>* list, int32_t card_idn, int maximum) {
  if (list == nullptr) return eDeckText::Set;
  if (std::find(list->begin(), list->end(), card_idn) != list->end()) return eDeckText::Unset;
  return IsFull(*list, maximum) ? eDeckText::Change : eDeckText::Set;
}

ListUpdate UpdateList(std::vector<int32_t>& list, int32_t card_idn, int maximum) {
  ListUpdate result;
  const auto last = std::find(list.rbegin(), list.rend(), card_idn);
  size_t position = 0;
  bool set = false;
  if (last != list.rend()) {
    // The distance from a reverse iterator to rend is already the 1-based position: for {7, 5, 7}
    // it is 3, and index 2 is cleared.
    position = static_cast<size_t>(list.rend() - last);
    list[position - 1] = 0;
  } else {
    if (IsFull(list, maximum)) {
      result.btn_id = 1;
      result.params = {card_idn};
      return result;
    }
    const auto empty = std::find(list.begin(), list.end(), 0);
    // Worked out before push_back invalidates the iterator. Without an empty slot it is size + 1:
    // {5, 6} gives 3, where the card is appended.
    position = static_cast<size_t>(empty - list.begin()) + 1;
    if (empty == list.end()) {
      list.push_back(card_idn);
    } else {
      *empty = card_idn;
    }
    set = true;
  }
  result.done = true;
  result.btn_id = 0;
  result.params = {uint8_t{0}, static_cast<uint8_t>(position), card_idn, set};
  return result;
}

int SlotOf(const CS_CardDeckData& deck, int32_t card_idn) {
  // Without this guard, idn 0 would match the first empty slot.
  if (card_idn == 0) return 0;
  if (deck.card_idn_1 == card_idn) return 1;
  if (deck.card_idn_2 == card_idn) return 2;
  if (deck.card_idn_3 == card_idn) return 3;
  return 0;
}

int FirstEmptySlot(const CS_CardDeckData& deck) {
  if (deck.card_idn_1 == 0) return 1;
  if (deck.card_idn_2 == 0) return 2;
  if (deck.card_idn_3 == 0) return 3;
  return 0;
}

eDeckText CardDeckText(const CS_CardDeckData* deck, int32_t card_idn) {
  if (deck == nullptr) return eDeckText::Select;
  if (SlotOf(*deck, card_idn) != 0) return eDeckText::Unset;
  return FirstEmptySlot(*deck) == 0 ? eDeckText::Change : eDeckText::Set;
}

}  // namespace CardDetailDeckRules
