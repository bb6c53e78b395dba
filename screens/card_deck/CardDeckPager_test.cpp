/*
 * Checks ScrollMoveFor alone, as a table that needs no strip or widgets.
 */
#include "screens/card_deck/CardDeckPager.h"

#include <gtest/gtest.h>

namespace {

using Move = card_decks::eScrollMove;

TEST(DeckScrollMoveTest, OneRowEitherWayWrappingAndAJumpForTwoOrMoreBack) {
  struct Case {
    const char* what;
    int head, deck, decks;
    Move move;
  };
  // Heads count from 0 and decks from 1: head 2 with deck 2 is one row back, head 4 with deck 2 is
  // three and jumps.
  const Case cases[] = {
      {"next", 0, 2, 3, Move::Next},
      {"previous", 2, 2, 3, Move::Prev},
      {"previous from deck 1 wraps back to the last", 0, 3, 3, Move::Prev},
      {"next from the last wraps on to deck 1", 2, 1, 3, Move::Next},
      {"deck 5 to deck 2 jumps", 4, 2, 5, Move::Jump},
      {"deck 4 to deck 1 of 5 jumps", 3, 1, 5, Move::Jump},
      {"deck 3 to deck 1 of 5 jumps", 2, 1, 5, Move::Jump},
      {"deck 2 to deck 1 steps back", 1, 1, 5, Move::Prev},
  };
  // The trace adds the row's description to a failure, since all rows share one EXPECT.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(card_decks::ScrollMoveFor(c.head, c.deck, c.decks), c.move);
  }
}

}  // namespace
