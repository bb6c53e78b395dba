// The enchant plus page's greedy cut of a selection worth more points than the step needs.
#include "screens/growth/PAGE_CardEnchantPlus.h"

#include <gtest/gtest.h>

namespace {

using Node = PAGE_CardEnchantPlus::C_CardPieceShorEnchantPlustData;
using Use = std::vector<std::pair<int32_t, int32_t>>;

Node Entry(int32_t card, int32_t count, int32_t points) {
  Node node;
  node.card_idn = card;
  node.piece_count = count;
  node.enchantplus_point = points;
  return node;
}

TEST(CardEnchantPlusGreedyTest, TakesTheLargestPiecesThenTopsUpWithTheSmallest) {
  struct Case {
    const char* name;
    std::vector<Node> selection;
    int32_t target;
    Use use;
  };
  const std::vector<Case> cases = {
      {"3 x 40 and 2 x 15 for 100: the second pass orders the answer", {Entry(7, 3, 40), Entry(8, 2, 15)}, 100, {{8, 2}, {7, 2}}},
      {"an exact fit needs no second pass", {Entry(7, 3, 40), Entry(8, 2, 10)}, 100, {{7, 2}, {8, 2}}},
      {"a short first pass is topped up from the smallest", {Entry(7, 1, 50), Entry(8, 1, 30)}, 60, {{8, 1}, {7, 1}}},
      {"a piece worth nothing is never taken", {Entry(7, 3, 40), Entry(9, 5, 0)}, 100, {{7, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use use;
    for (const CS_CardPieceShortData& piece : PAGE_CardEnchantPlus::CalcOptimizeEnchantPlusCardpiece(c.selection, c.target)) {
      use.emplace_back(piece.card_idn, piece.piece_count);
    }
    EXPECT_EQ(use, c.use);
  }
}

}  // namespace
