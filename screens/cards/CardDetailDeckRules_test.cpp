/*
 * Runs the deck button rules through two case tables. The list table checks that the button text
 * and the edit agree on the same input, including the list left behind and the close result. The
 * deck table checks the three-slot variant, and the subject is card 7 throughout.
 */
#include "screens/cards/CardDetailDeckRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "net/messages/CS_CardDeckData.h"

namespace {

using CardDetailDeckRules::eDeckText;

// Each row gives the list before, the expected text, then the list after with its 1-based
// position. For {5, 0, 0} the card lands in the first 0, so the position is 2 and the second 0
// stays.
TEST(CardDetailDeckRulesTest, ListTextAndUpdate) {
  struct Case {
    const char* name;
    std::optional<std::vector<int32_t>> list;
    int maximum;
    eDeckText text;
    bool done;
    std::vector<int32_t> after;
    uint8_t position;  // when done
    bool set;
  };
  const int32_t card = 7;
  const Case cases[] = {
      {"no list yet", std::nullopt, 3, eDeckText::Set, true, {7}, 1, true},
      {"empty list", std::vector<int32_t>{}, 3, eDeckText::Set, true, {7}, 1, true},
      {"first 0 slot", std::vector<int32_t>{5, 0, 0}, 3, eDeckText::Set, true, {5, 7, 0}, 2, true},
      {"short list appends",
       std::vector<int32_t>{5, 6},
       3,
       eDeckText::Set,
       true,
       {5, 6, 7},
       3,
       true},
      {"last occurrence unsets",
       std::vector<int32_t>{7, 5, 7},
       3,
       eDeckText::Unset,
       true,
       {7, 5, 0},
       3,
       false},
      {"full", std::vector<int32_t>{1, 2, 3}, 3, eDeckText::Change, false, {1, 2, 3}, 0, false},
      // An old save longer than the maximum is full too: it never grows past it.
      {"longer than the maximum",
       std::vector<int32_t>{1, 2, 3, 4},
       3,
       eDeckText::Change,
       false,
       {1, 2, 3, 4},
       0,
       false},
      {"longer with a 0 slot",
       std::vector<int32_t>{1, 0, 3, 4},
       3,
       eDeckText::Set,
       true,
       {1, 7, 3, 4},
       2,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A missing list reaches ListText as null, while UpdateList below gets an empty list in its
    // place, since it edits by reference.
    EXPECT_EQ(CardDetailDeckRules::ListText(c.list ? &*c.list : nullptr, card, c.maximum), c.text);
    std::vector<int32_t> list = c.list.value_or(std::vector<int32_t>{});
    const CardDetailDeckRules::ListUpdate update =
        CardDetailDeckRules::UpdateList(list, card, c.maximum);
    EXPECT_EQ(update.done, c.done);
    EXPECT_EQ(list, c.after);
    if (c.done) {
      EXPECT_EQ(update.btn_id, 0);
      // Stops here on a wrong size, because the next lines index the parameters.
      ASSERT_EQ(update.params.size(), 4u);
      // The parameters are read back as the types UpdateList stores: two bytes, an int32_t and a
      // bool.
      EXPECT_EQ(*update.params[0].As<uint8_t>(), 0);
      EXPECT_EQ(*update.params[1].As<uint8_t>(), c.position);
      EXPECT_EQ(*update.params[2].As<int32_t>(), card);
      EXPECT_EQ(*update.params[3].As<bool>(), c.set);
    } else {
      EXPECT_EQ(update.btn_id, 1);
      ASSERT_EQ(update.params.size(), 1u);
      EXPECT_EQ(*update.params[0].As<int32_t>(), card);
    }
  }
}

// In {3, 0, 4} card 7 is absent and slot 2 is free, so it can be set. {3, 4, 7} has no free slot
// but holds the card, so Unset wins over Change.
TEST(CardDetailDeckRulesTest, CardDeckSlots) {
  struct Case {
    std::vector<int32_t> slots;
    eDeckText text;
    int slot;   // holding the card
    int empty;  // first empty slot
  };
  const Case cases[] = {
      {{0, 0, 0}, eDeckText::Set, 0, 1},
      {{3, 0, 4}, eDeckText::Set, 0, 2},
      {{3, 4, 7}, eDeckText::Unset, 3, 0},
      {{3, 4, 5}, eDeckText::Change, 0, 0},
  };
  for (const Case& c : cases) {
    CS_CardDeckData deck;
    deck.card_idn_1 = c.slots[0];
    deck.card_idn_2 = c.slots[1];
    deck.card_idn_3 = c.slots[2];
    EXPECT_EQ(CardDetailDeckRules::CardDeckText(&deck, 7), c.text);
    EXPECT_EQ(CardDetailDeckRules::SlotOf(deck, 7), c.slot);
    EXPECT_EQ(CardDetailDeckRules::FirstEmptySlot(deck), c.empty);
  }
  // Without a deck the text is Select, where a missing list gives Set.
  EXPECT_EQ(CardDetailDeckRules::CardDeckText(nullptr, 7), eDeckText::Select);
  EXPECT_EQ(CardDetailDeckRules::TextKey(eDeckText::Unchanged), nullptr);
}

}  // namespace
