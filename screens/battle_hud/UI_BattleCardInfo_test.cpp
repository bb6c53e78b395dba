#include "screens/battle_hud/UI_BattleCardInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleCardInfoWalk, NextAndPreviousGoThroughBothSidesPastHiddenCards) {
  // Own side: 3 cards, the second hidden; the other side: 2 cards, the first hidden.
  const std::vector<bool> hidden[2] = {{false, true, false}, {true, false}};
  const struct {
    BattleCardPlace from;
    bool forward;
    std::optional<BattleCardPlace> to;
  } cases[] = {
      {{0, 0}, true, BattleCardPlace{0, 2}},   // skips the hidden second card
      {{0, 2}, true, BattleCardPlace{1, 1}},   // then the other side from its start, past its hidden first
      {{1, 1}, true, BattleCardPlace{0, 0}},   // the other side's end leads back to the own side's start
      {{0, 0}, false, BattleCardPlace{1, 1}},  // backwards: the other side from its end
      {{0, 2}, false, BattleCardPlace{0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextBattleCardPlace(hidden, c.from, c.forward, false), c.to)
        << c.from.first << ":" << c.from.second << (c.forward ? " next" : " prev");
  }
  EXPECT_EQ(NextBattleCardPlace(hidden, {0, 0}, true, true), (BattleCardPlace{0, 1})) << "development builds";
}

TEST(BattleCardInfoWalk, WithEveryOtherCardHiddenTheWalkStaysPut) {
  const std::vector<bool> hidden[2] = {{false, true}, {true, true}};
  EXPECT_EQ(NextBattleCardPlace(hidden, {0, 0}, true, false), (BattleCardPlace{0, 0}));
  EXPECT_EQ(NextBattleCardPlace(hidden, {0, 0}, false, false), (BattleCardPlace{0, 0}));
  const std::vector<bool> none[2] = {{}, {}};
  EXPECT_EQ(NextBattleCardPlace(none, {0, 0}, true, false), std::nullopt);
}

}  // namespace
