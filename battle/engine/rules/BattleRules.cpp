/*
 * Stateless arithmetic that turns stats, function values and levels into whole stats, chance
 * thresholds, gauge times and amounts, so calls may come in any order. For a hit, BaseOfHit picks
 * the stat that feeds HitInputs::base, then HitAmount multiplies in DefenseFactor, LevelFactor and
 * the other factors and rounds once at the end. Range checks come before the conversions to
 * integer, because converting an out-of-range double is undefined in C++. Guards written as !(x >
 * 0) send NaN, which fails the comparison, down the same branch as zero.
 */
#include "battle/engine/rules/BattleRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BattleRules {

namespace {

constexpr double kInt32Max = 2147483647.0;

double Clamp(double v, double lo, double hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// A double into int32 by truncation, saturating; NaN gives 0.
std::int32_t TruncSaturate(double x) {
  // Must come first: NaN would fail both range tests below and reach the cast.
  if (!(x == x)) return 0;
  if (x >= kInt32Max) return std::numeric_limits<std::int32_t>::max();
  if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(x));
}

}  // namespace

std::int32_t Amount(double x) {
  if (!(x > 0)) return 0;
  // 2147483646.6 passes this test and rounds to 2147483647, which still fits.
  if (x >= kInt32Max) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::llround(x));
}

std::int32_t Saturate(std::int64_t total) {
  if (total > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (total < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(total);
}

std::int32_t ChanceThreshold(double p) {
  if (!(p > 0)) return 0;
  // Also keeps large chances out of llround; 0.99996 gets past it but rounds 9999.6 up to 10000
  // all the same.
  if (p >= 1) return 10000;
  return static_cast<std::int32_t>(std::llround(p * 10000.0));
}

std::int32_t StatValue(std::int32_t base, double add, double ratio, bool has_floor,
                       std::int32_t floor) {
  const double sum = static_cast<double>(base) + add;
  // Truncation goes toward zero, so a malus is softened too: 1050 at -0.25 gives -262.5, cut to
  // -262, and the stat is 788.
  const double bonus = std::trunc(ratio * sum);
  std::int32_t value = TruncSaturate(sum + bonus);
  if (has_floor && value < floor) value = floor;
  return value;
}

std::int32_t MinStatFloor(float min_stat, std::int32_t base) {
  if (!(min_stat > 0)) return 0;
  return TruncSaturate(static_cast<double>(min_stat) * static_cast<double>(base));
}

std::int64_t GaugeFull(double seconds) {
  if (!(seconds > 0)) return 1;
  // The cap keeps the product at 1e15 or less, well inside int64; the lower bound of 1 covers tiny
  // times that round to 0.
  return std::max<std::int64_t>(1, std::llround(std::min(seconds, 1e9) * 1e6));
}

std::int64_t GaugeRatePerMs(double ratio) {
  double speed = 1.0 + ratio;
  // Catches NaN as well as slow speeds, so the rate is at least 500 and can serve as the divisor
  // in MsUntilFull.
  if (!(speed >= 0.5)) speed = 0.5;
  return std::llround(std::min(speed, 1e6) * 1000.0);
}

std::int64_t MsUntilFull(std::int64_t progress, std::int64_t full, std::int64_t rate) {
  if (progress >= full) return 1;
  // Division rounded up, so the gauge is really full at the answer: 10,000,000 at rate 1500 takes
  // 6666.67 ms and gives 6667. The rate must be above 0.
  return (full - progress + rate - 1) / rate;
}

std::int64_t Milliseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  return std::llround(std::min(seconds, 1e12) * 1000.0);
}

double BaseOfHit(eFUNCTION_TYPE function, double value, const HitStats& a, const HitStats& t) {
  switch (function) {
    case eFUNCTION_TYPE::Attack:
    case eFUNCTION_TYPE::AttackPierce:
    case eFUNCTION_TYPE::AttackAmp:
    case eFUNCTION_TYPE::AttackDrain:
      return value * a.attack;
    case eFUNCTION_TYPE::AttackDefense:
      return value * a.defense;
    case eFUNCTION_TYPE::AttackHPRatio:
      return value * a.hp;
    case eFUNCTION_TYPE::AttackHPRatioMax:
      return value * a.hp_max;
    case eFUNCTION_TYPE::AttackHPRatioEnemy:
      return value * t.hp;
    case eFUNCTION_TYPE::AttackHPRatioEnemyMax:
      return value * t.hp_max;
    case eFUNCTION_TYPE::AttackShield:
      return value * a.shield;
    default:
      return 0;
  }
}

double DefenseFactor(std::int32_t attack, std::int32_t defense, bool pierce) {
  const double a = std::max(attack, 1);
  // StatValue can return a negative defence when it has no floor; counting it as 0 keeps the
  // factor at 1 or less. With attack at least 1 the divisor cannot be 0.
  const double d = pierce ? 0.0 : std::max(defense, 0);
  return a / (a + d);
}

double LevelFactor(std::int32_t attacker_level, std::int32_t target_level, double level_const,
                   bool ignore) {
  if (ignore || level_const == 0) return 1.0;
  // Levels are widened before subtracting, so the difference cannot overflow int32.
  const double l =
      1.0 + level_const * (static_cast<double>(attacker_level) - static_cast<double>(target_level));
  return Clamp(l, 0.5, 1.5);
}

std::int32_t HitAmount(const HitInputs& in) {
  if (!(in.base > 0)) return 0;
  const double m = DefenseFactor(in.attack, in.defense, in.pierce);
  const double l = LevelFactor(in.attacker_level, in.target_level, in.level_const, in.ignore_level);
  // Without the floor, dec_damage above 1 + inc_damage would turn the product negative.
  const double k = std::max(0.0, 1.0 + in.inc_damage - in.dec_damage);
  const double cr = in.critical ? 2.0 + in.critical_amp * in.critical_amp_adjust : 1.0;
  const double bl = in.block ? 0.5 : 1.0;
  const double x = in.base * m * l * k * cr * bl;
  // A positive base deals at least 1 even when the factors shrink the product to 0.
  return std::max(1, Amount(x));
}

double EvadeChance(double target_evade_rate, double attacker_hit_rate) {
  // May be negative, for example 0.3 - 0.4; ChanceThreshold turns that into 0.
  return Clamp(target_evade_rate, 0.0, 0.5) - std::max(attacker_hit_rate, 0.0);
}

std::int32_t HealAmount(double base, double ratio_heal, double ratio_recover) {
  return Amount(base * (1.0 + ratio_heal) * (1.0 + ratio_recover));
}

std::int32_t Portion(std::int32_t applied, double ratio) {
  return Amount(static_cast<double>(applied) * ratio);
}

double ClampFunctionValue(eFUNCTION_TYPE function, double value) {
  using F = eFUNCTION_TYPE;
  switch (function) {
    case F::RatioActiveTime:
    case F::RatioSkillTime:
      // The same bound as the half-speed floor in GaugeRatePerMs.
      return std::max(value, -0.5);
    case F::EvadeRate:
      return Clamp(value, 0.0, 0.5);
    case F::RatioCriticalAmp:
    case F::IncDamage:
    case F::DecDamage:
    case F::RatioHPDrain:
    case F::RatioDamageReflection:
      return value;
    case F::HitRate:
    case F::CounterRate:
    case F::BlockRate:
    case F::CriticalRate:
    case F::RatioElastic:
    case F::RatioHeal:
    case F::RatioRecover:
    case F::ImmuneWeaken:
    case F::ImmuneDotDamage:
    case F::ImmuneStun:
    case F::ImmuneSleep:
    case F::ImmuneSilence:
    case F::ImmuneExhaust:
    case F::ImmuneFreeze:
    case F::ImmuneInstantKill:
    case F::ImmuneMarkerDamage:
    case F::ImmuneMarkerState:
    case F::ImmuneMarkerDeBuff:
      return std::max(value, 0.0);
    default:
      return value;
  }
}

}  // namespace BattleRules
