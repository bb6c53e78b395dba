// Operations of the deck and card-offer records.
#include <algorithm>
#include "net/messages/CS_CardBaseOfferData.h"
#include "net/messages/CS_CardBaseOfferData_Equip.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CS_CardDeckShort.h"
#include "net/messages/CS_EquipmentResourceData.h"

namespace {

// Both lists absent is equal, one absent is not; otherwise equal counts and every entry of a
// matched by the first entry of b with the same key, the two being equal.
template <class T, class Key, class Equal>
bool ListsMatch(const std::optional<std::vector<T>>& a, const std::optional<std::vector<T>>& b,
                Key key, Equal equal) {
  // Absent and empty are different states here: a missing list does not equal a present one
  // without entries.
  if (!a || !b) return !a && !b;
  if (a->size() != b->size()) return false;
  for (const T& x : *a) {
    // Entries are paired by key rather than by index, so the same entries in another order still
    // match.
    const auto y = std::find_if(b->begin(), b->end(), [&](const T& e) { return key(e) == key(x); });
    if (y == b->end() || !equal(x, *y)) return false;
  }
  return true;
}

}  // namespace

// Compares the raw slot values, so 0 matches an empty slot.
bool CS_CardDeckData::IsInDeck(std::int32_t card) const {
  return card_idn_1 == card || card_idn_2 == card || card_idn_3 == card;
}

// Gives a rank for sorting, not a slot number: the first slot scores 3, the last 1, and a card
// outside the deck 0. GetPosition counts the other way.
int CS_CardDeckData::IsInDeckSorted(std::int32_t card) const {
  if (card_idn_1 == card) return 3;
  if (card_idn_2 == card) return 2;
  if (card_idn_3 == card) return 1;
  return 0;
}

// Zero and negative numbers both mean an empty slot. A deck with one or two cards is neither empty
// nor full.
bool CS_CardDeckData::IsEmpty() const {
  return card_idn_1 <= 0 && card_idn_2 <= 0 && card_idn_3 <= 0;
}

bool CS_CardDeckData::IsFull() const {
  return card_idn_1 > 0 && card_idn_2 > 0 && card_idn_3 > 0;
}

// Keeps slot order and skips empty slots, so an index in the result need not match a position:
// slots 5, 0, 8 give 5, 8.
std::vector<std::int32_t> CS_CardDeckData::CollectCardIDNs() const {
  std::vector<std::int32_t> idns;
  for (std::int32_t idn : {card_idn_1, card_idn_2, card_idn_3}) {
    if (idn > 0) idns.push_back(idn);
  }
  return idns;
}

// Positions run from 1 to 3; any other gives 0, the same as a slot holding 0.
std::int32_t CS_CardDeckData::GetCardIDN(int position) const {
  switch (position) {
    case 1:
      return card_idn_1;
    case 2:
      return card_idn_2;
    case 3:
      return card_idn_3;
    default:
      return 0;
  }
}

// The lowest matching position wins, and 0 means not found.
int CS_CardDeckData::GetPosition(std::int32_t card) const {
  for (int position = 1; position <= 3; ++position) {
    if (GetCardIDN(position) == card) return position;
  }
  return 0;
}

std::int32_t CS_CardDeckData::GetFirstCard() const {
  for (std::int32_t idn : {card_idn_1, card_idn_2, card_idn_3}) {
    if (idn > 0) return idn;
  }
  return 0;
}

CS_CardDeckShort CS_CardDeckData::ToShort() const {
  CS_CardDeckShort deck;
  deck.deck_idx = deck_idx;
  deck.card_idn_1 = card_idn_1;
  deck.card_idn_2 = card_idn_2;
  deck.card_idn_3 = card_idn_3;
  return deck;
}

// Zero is ruled out first, as it would otherwise match an empty slot.
bool CS_CardDeckShort::HasCard(std::int32_t card) const {
  return card != 0 && (card_idn_1 == card || card_idn_2 == card || card_idn_3 == card);
}

// Fills the first slot that holds 0. A full deck stays unchanged without any report, and a card
// already present is not refused, so callers check HasEmptySlot and HasCard if that matters.
void CS_CardDeckShort::AddCard(std::int32_t card) {
  for (std::int32_t* slot : {&card_idn_1, &card_idn_2, &card_idn_3}) {
    if (*slot == 0) {
      *slot = card;
      return;
    }
  }
}

bool CS_CardDeckShort::HasEmptySlot() const {
  return card_idn_1 == 0 || card_idn_2 == 0 || card_idn_3 == 0;
}

// Returns a slot number from 1, with 0 for none: slots 5, 0, 0 give 2.
int CS_CardDeckShort::GetEmptySlotIDX() const {
  if (card_idn_1 <= 0) return 1;
  if (card_idn_2 <= 0) return 2;
  if (card_idn_3 <= 0) return 3;
  return 0;
}

void CS_CardBaseOfferData::AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE socket,
                                                    std::int32_t equipment_idn,
                                                    std::int32_t jewel_1, std::int32_t jewel_2) {
  // No equipment in the socket adds no entry, and its jewels are ignored as well.
  if (equipment_idn <= 0) return;
  CS_CardBaseOfferData_Equip piece;
  piece.socket_type = socket;
  piece.equipment_idn = equipment_idn;
  // Without jewels the list stays absent. That matters to IsEqual, which tells an absent list from
  // an empty one.
  if (jewel_1 > 0 || jewel_2 > 0) {
    piece.resource_list.emplace();
    if (jewel_1 > 0) piece.resource_list->push_back(CS_EquipmentResourceData::Make(1, jewel_1));
    // Each jewel keeps its own number: if only the second is set, the single entry is still made
    // with 2.
    if (jewel_2 > 0) piece.resource_list->push_back(CS_EquipmentResourceData::Make(2, jewel_2));
  }
  if (!equipment_list) equipment_list.emplace();
  equipment_list->push_back(std::move(piece));
}

// Equipment is paired by socket, so the order in which pieces were added makes no difference.
bool CS_CardBaseOfferData::IsEqual(const CS_CardBaseOfferData& other) const {
  return deck_idx == other.deck_idx && card_idn == other.card_idn &&
         ListsMatch(
             equipment_list, other.equipment_list,
             [](const CS_CardBaseOfferData_Equip& e) { return e.socket_type; },
             [](const CS_CardBaseOfferData_Equip& a, const CS_CardBaseOfferData_Equip& b) {
               return a.IsEqual(b);
             });
}

// The socket is not compared here; the offer's comparison has already paired the pieces by it.
// Jewels are paired by position in turn.
bool CS_CardBaseOfferData_Equip::IsEqual(const CS_CardBaseOfferData_Equip& other) const {
  return equipment_idn == other.equipment_idn &&
         ListsMatch(
             resource_list, other.resource_list,
             [](const CS_EquipmentResourceData& r) { return r.position; },
             [](const CS_EquipmentResourceData& a, const CS_EquipmentResourceData& b) {
               return a.resource_idn == b.resource_idn;
             });
}
