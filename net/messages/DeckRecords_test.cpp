/*
 * Fills deck and offered-card records by hand and checks their lookups, slot filling, equipment
 * building and comparison. Card slots are numbered from 1, so a 0 from a position lookup means
 * that nothing was found. The cases lean on the edges: empty slots, negative ids, a full deck and
 * absent lists.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_CardBaseOfferData.h"
#include "net/messages/CS_CardBaseOfferData_Equip.h"
#include "net/messages/CS_CardDeckData.h"
#include "net/messages/CS_CardDeckShort.h"

namespace {

CS_CardDeckData Deck(int a, int b, int c) {
  CS_CardDeckData deck;
  deck.card_idn_1 = a;
  deck.card_idn_2 = b;
  deck.card_idn_3 = c;
  return deck;
}

TEST(DeckRecordsTest, DeckPositions) {
  const CS_CardDeckData deck = Deck(0, 12, 0);
  EXPECT_FALSE(deck.IsEmpty());
  EXPECT_FALSE(deck.IsFull());
  EXPECT_EQ(deck.CollectCardIDNs(), std::vector<std::int32_t>{12});
  EXPECT_EQ(deck.GetFirstCard(), 12);
  // The search matches slot values as they are, so asking for 0 finds the empty first slot.
  EXPECT_EQ(deck.GetPosition(0), 1);
  EXPECT_EQ(deck.GetPosition(12), 2);
  EXPECT_EQ(deck.GetCardIDN(2), 12);
  EXPECT_EQ(deck.GetCardIDN(4), 0);
  // Counts from the far end: in 5, 6, 7 the 5 gives 3, the middle slot gives 2 either way, and a
  // missing card gives 0.
  EXPECT_EQ(deck.IsInDeckSorted(12), 2);
  EXPECT_EQ(Deck(5, 6, 7).IsInDeckSorted(5), 3);
  EXPECT_EQ(Deck(5, 6, 7).IsInDeckSorted(9), 0);
  EXPECT_TRUE(Deck(5, 6, 7).IsFull());
  EXPECT_TRUE(Deck(0, -1, 0).IsEmpty());
  EXPECT_TRUE(CS_CardDeckData::CheckCorrectCardPosition(3));
  EXPECT_FALSE(CS_CardDeckData::CheckCorrectCardPosition(0));
  const CS_CardDeckShort shortDeck = Deck(1, 2, 3).ToShort();
  EXPECT_EQ(shortDeck.card_idn_3, 3);
}

TEST(DeckRecordsTest, ShortDeckSlots) {
  CS_CardDeckShort deck;
  deck.card_idn_1 = 5;
  deck.card_idn_3 = 7;
  EXPECT_TRUE(deck.HasEmptySlot());
  EXPECT_EQ(deck.GetEmptySlotIDX(), 2);
  // Slot 2 is empty at this point, yet 0 does not count as a card held.
  EXPECT_FALSE(deck.HasCard(0));
  deck.AddCard(9);
  EXPECT_EQ(deck.card_idn_2, 9);
  // With no slot left the card is dropped without replacing one, so the deck stays 5, 9, 7.
  deck.AddCard(11);
  EXPECT_EQ(std::tie(deck.card_idn_1, deck.card_idn_2, deck.card_idn_3), std::make_tuple(5, 9, 7));
  EXPECT_FALSE(deck.HasEmptySlot());
  EXPECT_EQ(deck.GetEmptySlotIDX(), 0);
  deck.card_idn_3 = -1;  // negative counts as empty for the index only
  EXPECT_FALSE(deck.HasEmptySlot());
  EXPECT_EQ(deck.GetEmptySlotIDX(), 3);
}

TEST(DeckRecordsTest, OfferedCardEquipment) {
  CS_CardBaseOfferData card;
  card.AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE::Weapon, 0, 1, 2);
  // A 0 as the second argument adds nothing; the list is not even created.
  EXPECT_FALSE(card.equipment_list.has_value());
  card.AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE::Weapon, 10, 0, 7);
  card.AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE::Armor, 20, 0, 0);
  ASSERT_EQ(card.equipment_list->size(), 2u);
  const CS_CardBaseOfferData_Equip& weapon = (*card.equipment_list)[0];
  ASSERT_EQ(weapon.GetEquipJewelCount(), 1);
  // The zero in the first jewel place is skipped, but the second keeps its own position, so the
  // one entry says 2 and not 1.
  EXPECT_EQ((*weapon.resource_list)[0].position, 2);
  EXPECT_EQ((*weapon.resource_list)[0].resource_idn, 7);
  EXPECT_FALSE((*card.equipment_list)[1].resource_list.has_value());

  CS_CardBaseOfferData other = card;
  std::swap((*other.equipment_list)[0], (*other.equipment_list)[1]);
  // Equipment is compared without regard to its order; a changed jewel or an absent list still
  // makes the cards differ.
  EXPECT_TRUE(card.IsEqual(other));
  (*other.equipment_list)[1].resource_list->front().resource_idn = 8;
  EXPECT_FALSE(card.IsEqual(other));
  other = card;
  other.equipment_list.reset();
  EXPECT_FALSE(card.IsEqual(other));
}

}  // namespace
