/*
 * Checks the damage meter rules with inputs and expected results, without a widget or harness.
 * Each test calls one rule directly; the raid order test compares card indexes, since these
 * identify a card whatever slot it lands in.
 */
#include "screens/battle_hud/BattleDamageMeterRules.h"

#include <gtest/gtest.h>

namespace {

// The rows stand on both sides of the limit: 999,999 is still written in full, 1,000,000 is the
// first in thousands, and 2,500,999 shows that the rest is cut and not rounded up.
TEST(DamageMeterRules, ValuesReadInThousandsFromAMillion) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {999'999, "999,999"},
               {1'000'000, "1,000K"},
               {2'500'000, "2,500K"},
               {2'500'999, "2,500K"},
               {1'234'567'890, "1,234,567K"}};
  for (const auto& c : cases) EXPECT_EQ(damage_meter::ValueText(c.value), c.text) << c.value;
}

TEST(DamageMeterRules, TheTopValueAndItsTiesGetTheTopLookAndNothingFillsWithoutAValue) {
  const struct {
    std::int64_t value;
    std::int64_t max;
    int look;
    const char* preset;
    float fill;
  } cases[] = {
      {500, 1000, 0, "BeigeWeak", 0.5f},
      {1000, 1000, 1, "GuildName", 1.0f},  // the top and a tie
      {0, 0, 0, "BeigeWeak", 0.0f},
      {0, 1000, 0, "BeigeWeak", 0.0f},
  };
  for (const auto& c : cases) {
    const damage_meter::Bar bar = damage_meter::BarOf(c.value, c.max);
    EXPECT_EQ(bar.look, c.look) << c.value << "/" << c.max;
    EXPECT_EQ(bar.colorPreset, c.preset);
    EXPECT_FLOAT_EQ(bar.fill, c.fill);
  }
}

TEST(DamageMeterRules, OnlyTheConfiguredTypesShowInValueOrder) {
  using T = eCardMeterTypeFlag;
  EXPECT_TRUE(damage_meter::ShownTypes(T::None).empty());
  EXPECT_EQ(damage_meter::ShownTypes(T::Heal), std::vector<T>{T::Heal});
  // The value 3 has both flags set; the result must list Damage first.
  EXPECT_EQ(damage_meter::ShownTypes(static_cast<T>(3)), (std::vector<T>{T::Damage, T::Heal}));
}

TEST(DamageMeterRules, ARaidSidesCardsFollowThePlayersOrderAndNoCardIsLost) {
  const auto card = [](std::int32_t index, std::int64_t player) {
    C_BattleDamageMeterCardData c;
    c.card_idx = index;
    c.player_idx = player;
    return c;
  };
  // Card 2 has player 0, which no order can claim, so it lands in a slot left over. With the order
  // 33, 22, 11 the cards 3, 1 and 0 take slots 0 to 2 and card 2 fills slot 3.
  const std::vector<C_BattleDamageMeterCardData> cards = {card(0, 11), card(1, 22), card(2, 0),
                                                          card(3, 33)};
  const auto indexes = [](const std::vector<C_BattleDamageMeterCardData>& list) {
    std::vector<std::int32_t> out;
    for (const auto& c : list) out.push_back(c.card_idx);
    return out;
  };
  const struct {
    std::vector<std::int64_t> order;
    std::vector<std::int32_t> expected;
  } cases[] = {
      {{33, 22, 11}, {3, 1, 0, 2}},
      {{0, 33}, {0, 3, 1, 2}},              // a 0 leaves its slot to the rest
      {{44, 22}, {0, 1, 2, 3}},             // an unknown player takes nothing
      {{0, 0, 0, 0, 0, 11}, {0, 1, 2, 3}},  // a position past the last slot drops no card
  };
  for (const auto& c : cases)
    EXPECT_EQ(indexes(damage_meter::OrderByPlayers(cards, c.order)), c.expected);
}

}  // namespace
