/*
 * Checks the BattleRules functions against tables of hand-worked numbers, with emphasis on the
 * edges: rounding halves, NaN, saturation, floors and clamps. Most tests loop over rows and stream
 * the input or a label into the expectation, so a failure names its row. The tests share no state
 * and can run in any order. A deliberate change to a formula or bound needs its expected numbers
 * worked out again here.
 */
#include "battle/engine/rules/BattleRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace BattleRules;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(BattleRulesTest, AmountsRoundHalfAwayAndSaturate) {
  // The last two rows reach the maximum by different paths: 3e9 is cut off by the range check,
  // while 2147483646.6 is below the limit and gets there by rounding.
  const std::pair<double, std::int32_t> rows[] = {
      {0.4, 0}, {0.5, 1},          {2.5, 3},    {1199.9999, 1200},
      {-3, 0},  {std::nan(""), 0}, {3e9, kMax}, {2147483646.6, kMax},
  };
  for (auto [x, expected] : rows) EXPECT_EQ(Amount(x), expected) << x;
  EXPECT_EQ(Saturate(std::int64_t{kMax} + 5), kMax);
  EXPECT_EQ(Saturate(-(std::int64_t{1} << 40)), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Saturate(12345), 12345);
}

// A chance draws only strictly between "never" and "always".
TEST(BattleRulesTest, ChanceThresholds) {
  struct Row {
    double p;
    std::int32_t threshold;
    bool draws;
  };
  // Rows sit on both sides of the rounding edge: 0.00004 gives 0.4 and so 0, while 0.00005 gives
  // 0.5 and so 1. At the top, 0.99996 already rounds to 10000 and needs no draw.
  const Row rows[] = {{0, 0, false},       {0.00004, 0, false},     {0.00005, 1, true},
                      {0.5, 5000, true},   {0.99996, 10000, false}, {1, 10000, false},
                      {1.3, 10000, false}, {-0.2, 0, false},        {std::nan(""), 0, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(ChanceThreshold(r.p), r.threshold) << r.p;
    EXPECT_EQ(ChanceNeedsDraw(ChanceThreshold(r.p)), r.draws) << r.p;
  }
}

TEST(BattleRulesTest, StatsTruncateTheRatioPartAndFloor) {
  struct Row {
    std::int32_t base;
    double add, ratio;
    bool has_floor;
    std::int32_t floor, expected;
  };
  const Row rows[] = {
      {2886, 0, 0.1, true, 1, 3174},    // 2886 + trunc(288.6)
      {1000, 50, -0.25, true, 1, 788},  // 1050 + trunc(-262.5) = 1050 - 262
      {100, -500, 0, true, 1, 1},       // max HP never below 1
      {300, -400, 0, true, 0, 0},       // attack never below 0
      {100, -150, 0.5, false, 0, -75},  // defence has no floor: -50 + trunc(-25)
      {kMax, 1e10, 0, true, 1, kMax},   // saturates
  };
  for (const Row& r : rows) {
    EXPECT_EQ(StatValue(r.base, r.add, r.ratio, r.has_floor, r.floor), r.expected)
        << r.base << " " << r.add << " " << r.ratio;
  }
  // 0.5 x 2001 is 1000.5, and the floor truncates where Amount would round up to 1001.
  EXPECT_EQ(MinStatFloor(0.5f, 2001), 1000);
  EXPECT_EQ(MinStatFloor(0, 2001), 0);
}

TEST(BattleRulesTest, GaugeSpeedAndFillTimes) {
  // An active time of 10 s fills in 20 s, 10 s and 6.667 s at RatioActiveTime -0.8 (clamped to
  // half speed), 0 and +0.5.
  const std::int64_t full = GaugeFull(10.0);
  EXPECT_EQ(full, 10'000'000);
  // Rates are 500, 500, 1000 and 1500 units per ms; the last needs 6666.67 ms, rounded up to 6667.
  const std::pair<double, std::int64_t> rows[] = {
      {-0.8, 20'000}, {-0.5, 20'000}, {0, 10'000}, {0.5, 6'667}};
  for (auto [ratio, ms] : rows) EXPECT_EQ(MsUntilFull(0, full, GaugeRatePerMs(ratio)), ms) << ratio;
  // NaN falls to half speed rather than normal speed, since the guard is a negated comparison.
  EXPECT_EQ(GaugeRatePerMs(std::nan("")), 500);
  EXPECT_EQ(GaugeFull(0), 1);  // a card without an active time is ready at once, never divides by 0
  EXPECT_EQ(Milliseconds(1.5), 1500);
  EXPECT_EQ(Milliseconds(-2), 0);
}

TEST(BattleRulesTest, HitAmounts) {
  // Builds a plain hit, lets the row's edit change only the fields it is about, and returns the
  // amount. The baseline has defence factor 0.5 and other factors 1, so it deals 500; a new
  // default here shifts most rows.
  auto hit = [](auto edit) {
    HitInputs in;
    in.base = 1000;
    in.attack = 1000;
    in.defense = 1000;
    edit(in);
    return HitAmount(in);
  };
  struct Row {
    const char* what;
    std::int32_t expected;
    std::int32_t got;
  };
  const Row rows[] = {
      {"normal: A / (A + D) halves", 500, hit([](HitInputs&) {})},
      {"pierce ignores defence", 1000, hit([](HitInputs& in) { in.pierce = true; })},
      {"critical and block", 500, hit([](HitInputs& in) { in.critical = in.block = true; })},
      {"critical amp adjusted", 1250, hit([](HitInputs& in) {
         // 1000 x 0.5 x (2 + 1 x 0.5) = 1250: the adjustment scales only the amp, not the basic
         // doubling.
         in.critical = true;
         in.critical_amp = 1;
         in.critical_amp_adjust = 0.5;
       })},
      {"inc and dec damage", 600, hit([](HitInputs& in) {
         // The two add up within one factor, 1 + 0.3 - 0.1 = 1.2, giving 600; multiplying them
         // separately would give 585.
         in.inc_damage = 0.3;
         in.dec_damage = 0.1;
       })},
      {"dec damage floors K at 0, a hit still deals 1", 1,
       hit([](HitInputs& in) { in.dec_damage = 3; })},
      {"level factor", 550, hit([](HitInputs& in) {
         // Five levels ahead gives 1 + 0.02 x 5 = 1.1, so 500 becomes 550.
         in.level_const = 0.02;
         in.attacker_level = 10;
         in.target_level = 5;
       })},
      {"level factor clamps at 1.5", 750, hit([](HitInputs& in) {
         // 1 + 0.02 x 98 = 2.96 before the clamp.
         in.level_const = 0.02;
         in.attacker_level = 99;
         in.target_level = 1;
       })},
      {"level factor off by flag", 500, hit([](HitInputs& in) {
         in.level_const = 0.02;
         in.attacker_level = 99;
         in.ignore_level = true;
       })},
      {"no base, no damage", 0, hit([](HitInputs& in) { in.base = 0; })},
      {"attack 0 counts as 1", 1, hit([](HitInputs& in) {
         // Attack counted as 1 gives 2 x 1 / 1001, about 0.002; that rounds to 0 and the minimum
         // lifts it to 1.
         in.attack = 0;
         in.base = 2;
       })},
      {"saturates", kMax, hit([](HitInputs& in) {
         // Pierce sets the defence factor to 1, so the whole 1e12 reaches the saturation in
         // Amount.
         in.base = 1e12;
         in.pierce = true;
       })},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.expected) << r.what;
}

TEST(BattleRulesTest, BaseOfEachDamageFunction) {
  // The ten stats all differ, so reading the wrong field or the wrong side changes the result.
  // Order is attack, defence, HP, max HP, shield.
  const HitStats a{200, 100, 900, 1000, 50};
  const HitStats t{300, 150, 400, 2000, 0};
  using F = eFUNCTION_TYPE;
  const std::pair<F, double> rows[] = {
      {F::Attack, 100},
      {F::AttackPierce, 100},
      {F::AttackAmp, 100},
      {F::AttackDrain, 100},
      {F::AttackDefense, 50},
      {F::AttackHPRatio, 450},
      {F::AttackHPRatioMax, 500},
      {F::AttackHPRatioEnemy, 200},
      {F::AttackHPRatioEnemyMax, 1000},
      {F::AttackShield, 25},
      {F::Heal, 0},
  };
  for (auto [f, expected] : rows)
    EXPECT_DOUBLE_EQ(BaseOfHit(f, 0.5, a, t), expected) << static_cast<int>(f);
}

TEST(BattleRulesTest, ChancesHealsAndPortions) {
  // Clamping after the subtraction would give 0.5 here instead of 0.4.
  EXPECT_DOUBLE_EQ(EvadeChance(0.8, 0.1),
                   0.4);  // evade rate clamps at 0.5 before the hit rate counts
  // A negative hit rate counts as 0 and does not raise the evade chance to 0.5.
  EXPECT_DOUBLE_EQ(EvadeChance(0.3, -0.2), 0.3);
  EXPECT_EQ(HealAmount(100, 0.5, 0.2), 180);
  // The healer's factor is 1 - 2 = -1, so the product is -100 and the heal is 0, never damage.
  EXPECT_EQ(HealAmount(100, -2, 0), 0);
  // 500.5 rounds away from zero to 501.
  EXPECT_EQ(Portion(1001, 0.5), 501);
  EXPECT_EQ(Portion(100, -1), 0);
}

TEST(BattleRulesTest, StatusFunctionBounds) {
  using F = eFUNCTION_TYPE;
  // Covers each kind of bound, plus AddMaxHP for the default branch, which must hand a negative
  // value through unchanged.
  const std::tuple<F, double, double> rows[] = {
      {F::RatioActiveTime, -0.9, -0.5},
      {F::RatioSkillTime, 0.3, 0.3},
      {F::EvadeRate, 0.9, 0.5},
      {F::EvadeRate, -0.1, 0},
      {F::BlockRate, -0.2, 0},
      {F::IncDamage, -0.2, -0.2},
      {F::DecDamage, 2, 2},
      {F::ImmuneStun, -1, 0},
      {F::AddMaxHP, -500, -500},
  };
  for (auto [f, v, expected] : rows)
    EXPECT_DOUBLE_EQ(ClampFunctionValue(f, v), expected) << static_cast<int>(f);
}

}  // namespace
