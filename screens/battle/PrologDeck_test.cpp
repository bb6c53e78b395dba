/*
 * Feeds Parse one line at a time and compares the number of cards and warnings, then parses a
 * small deck to see each field land in its member and the order survive a bad line.
 */
#include "screens/battle/PrologDeck.h"

#include <gtest/gtest.h>

namespace {

TEST(PrologDeckTest, WellFormedLinesOfKnownCardsBecomeCardsAndTheRestIsSkippedWithAWarning) {
  // Only 999 is unknown, so the last row passes every other check and fails at the lookup.
  const auto known = [](int idn) { return idn != 999; };
  struct Case {
    const char* line;
    bool kept;
  } cases[] = {
      {"101,5,2200,380,260,11.1", true},
      {" 102 , 5 , 1500 , 600 , 150 , 9 ", true},
      {"", true},                           // blank: nothing, no warning
      {"103,5,1800,420,220", false},        // five fields
      {"103,5,1800,420,220,10,1", false},   // seven fields
      {"103,5,x1800,420,220,10", false},    // max HP does not read
      {"103,5,1800,420,220,fast", false},   // active time does not read
      {"103,5,1800abc,420,220,10", false},  // trailing text
      {"103,5,0,420,220,10", false},        // no HP
      {"103,5,1800,420,220,0", false},      // no active time
      {"999,5,1800,420,220,10", false},     // unknown card
  };
  for (const Case& c : cases) {
    std::vector<std::string> warnings;
    const std::vector<CS_CardBaseData> cards = prolog_deck::Parse({c.line}, known, &warnings);
    // The blank row is marked kept yet makes no card, so both counts must be 0 for it.
    const bool blank = std::string(c.line).empty();
    EXPECT_EQ(cards.size(), c.kept && !blank ? 1u : 0u) << c.line;
    EXPECT_EQ(warnings.size(), c.kept || blank ? 0u : 1u) << c.line;
  }
  // No warnings list is passed here, so "bad" also covers the null default.
  const std::vector<CS_CardBaseData> deck =
      prolog_deck::Parse({"101,5,2200,380,260,11.1", "bad", "102,7,1500,600,150,9"}, known);
  ASSERT_EQ(deck.size(), 2u);
  EXPECT_EQ(deck[0].card_idn, 101);
  EXPECT_EQ(deck[0].level, 5);
  EXPECT_EQ(deck[0].max_hp, 2200);
  EXPECT_EQ(deck[0].attack_power, 380);
  EXPECT_EQ(deck[0].defense_power, 260);
  EXPECT_FLOAT_EQ(deck[0].active_time, 11.1f);
  EXPECT_EQ(deck[0].enchant, 0);
  EXPECT_EQ(deck[0].fighting_power, 0);
  EXPECT_EQ(deck[1].level, 7);
}

}  // namespace
