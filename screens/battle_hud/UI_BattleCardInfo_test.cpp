/*
 * Tests two calculations behind the card info window: which card comes next or previous across
 * both sides, and the turn or cast time shown for a card. They are called as free functions on
 * hidden flags or on a Card filled by hand, so no window is built.
 */
#include "screens/battle_hud/UI_BattleCardInfo.h"

#include <gtest/gtest.h>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Card.h"

namespace {

TEST(BattleCardInfoWalk, NextAndPreviousGoThroughBothSidesPastHiddenCards) {
  // Own side: 3 cards, the second hidden; the other side: 2 cards, the first hidden.
  const std::vector<bool> hidden[2] = {{false, true, false}, {true, false}};
  const struct {
    BattleCardPlace from;
    bool forward;
    std::optional<BattleCardPlace> to;
  } cases[] = {
      {{0, 0}, true, BattleCardPlace{0, 2}},  // skips the hidden second card
      {{0, 2},
       true,
       BattleCardPlace{1, 1}},  // then the other side from its start, past its hidden first
      {{1, 1},
       true,
       BattleCardPlace{0, 0}},  // the other side's end leads back to the own side's start
      {{0, 0}, false, BattleCardPlace{1, 1}},  // backwards: the other side from its end
      {{0, 2}, false, BattleCardPlace{0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextBattleCardPlace(hidden, c.from, c.forward, false), c.to)
        << c.from.first << ":" << c.from.second << (c.forward ? " next" : " prev");
  }
  // The last argument lets the walk stop on hidden cards: from {0, 0} it goes to {0, 1}, which the
  // first case above skips.
  EXPECT_EQ(NextBattleCardPlace(hidden, {0, 0}, true, true), (BattleCardPlace{0, 1}))
      << "development builds";
}

// A walk that finds no other visible card comes round to its start and returns it, in both
// directions. There is no result only when neither side has a card.
TEST(BattleCardInfoWalk, WithEveryOtherCardHiddenTheWalkStaysPut) {
  const std::vector<bool> hidden[2] = {{false, true}, {true, true}};
  EXPECT_EQ(NextBattleCardPlace(hidden, {0, 0}, true, false), (BattleCardPlace{0, 0}));
  EXPECT_EQ(NextBattleCardPlace(hidden, {0, 0}, false, false), (BattleCardPlace{0, 0}));
  const std::vector<bool> none[2] = {{}, {}};
  EXPECT_EQ(NextBattleCardPlace(none, {0, 0}, true, false), std::nullopt);
}

// The expected totals fit base time / (1 + ratio), with the speed held at half or more. A ratio of
// 1 turns 10 into 5; -0.9 would give 100 but stops at 10 / 0.5 = 20. The time left is the total
// times the part not yet done.
TEST(BattleCardInfoTurn, TheBlockShowsTheTurnOrTheCastAtTheCardsSpeed) {
  SkillDesign design;
  design.type = eSKILL_TYPE::Active;
  design.casting_time = 4;
  const struct {
    const char* what;
    float gauge;        // the active-time fraction
    float ratioActive;  // RatioActiveTime
    float ratioSkill;   // RatioSkillTime
    float castLeft;     // < 0: not casting
    CardInfoTurnTime turn;
  } cases[] = {
      {"a quarter of the turn gone", 0.25f, 0, 0, -1, {false, 10, 7.5f, 0.25f}},
      {"twice as fast", 0.5f, 1, 0, -1, {false, 5, 2.5f, 0.5f}},
      {"slowed down to the floor of half speed", 0, -0.9f, 0, -1, {false, 20, 20, 0}},
      {"a full gauge", 1, 0, 0, -1, {false, 10, 0, 1}},
      {"casting, three quarters left", 0.25f, 0, 0, 0.75f, {true, 4, 3, 0.25f}},
      {"casting at double skill speed", 0.25f, 0, 1, 0.5f, {true, 2, 1, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CS_CardBaseData data;
    data.active_time = 10;
    Card card(data, eBATTLE_CARD_TYPE::Self);
    card.m_ActiveTime = 10;
    card.mGaugeFull = 1'000'000;
    card.mGaugeProgress = static_cast<std::int64_t>(c.gauge * 1'000'000);
    card.AddStaticFunctionValue(eFUNCTION_TYPE::RatioActiveTime, c.ratioActive);
    card.AddStaticFunctionValue(eFUNCTION_TYPE::RatioSkillTime, c.ratioSkill);
    ActiveSkillBase skill(design, 0, eSkillFromType::Own);
    // Zero or more means casting, so a cast with nothing left would still count as one.
    if (c.castLeft >= 0) {
      skill.mCastFull = 4'000'000;
      // Progress counts up while castLeft counts down: 0.75 left is stored as 1,000,000 of
      // 4,000,000.
      skill.mCastProgress = static_cast<std::int64_t>((1 - c.castLeft) * 4'000'000);
      card.mCastingSkill = &skill;
    }
    const CardInfoTurnTime turn = CardInfoTurnTimeOf(card);
    EXPECT_EQ(turn.casting, c.turn.casting);
    EXPECT_NEAR(turn.total, c.turn.total, 1e-4);
    EXPECT_NEAR(turn.remain, c.turn.remain, 1e-4);
    EXPECT_NEAR(turn.bar, c.turn.bar, 1e-4);
    // The skill is declared after the card and so is destroyed first. Clearing the pointer keeps
    // the card from holding a dead skill while it is destroyed.
    card.mCastingSkill = nullptr;
  }
}

}  // namespace
