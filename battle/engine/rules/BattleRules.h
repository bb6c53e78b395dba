#pragma once
// BattleRules: the battle's numbers. Inputs are the stats and function values of the cards involved
// (function values already in engine units: a percent-valued function's 15 is 0.15); outputs are
// whole amounts. Everything is evaluated in double in the order written, from float inputs widened
// exactly, and turned into an integer once, explicitly.
//
// Sections: amounts and chances · stats · gauges · hits · heals and after-effects · clamps.
#include <cstdint>

#include "net/messages/Enums.h"

namespace BattleRules {

// ---- amounts and chances ----------------------------------------------------------------------

// Rounded to nearest (halves away from zero) and kept within 0 .. INT32_MAX; NaN gives 0.
std::int32_t Amount(double x);
// An int64 total written into an int32 field: saturates at the int32 bounds, never wraps.
std::int32_t Saturate(std::int64_t total);
// A chance as the threshold of a draw NextRange(1, 10000) <= threshold: llround(p × 10000),
// within 0 .. 10000. At 0 the chance fails and at 10000 it succeeds, both without a draw.
std::int32_t ChanceThreshold(double p);
inline bool ChanceNeedsDraw(std::int32_t threshold) {
  return threshold > 0 && threshold < 10000;
}

// ---- stats --------------------------------------------------------------------------------------

// max(floor, B + A + trunc(R × (B + A))) with B the record value, A the flat and R the ratio
// function value; no floor for defence (has_floor false).
std::int32_t StatValue(std::int32_t base, double add, double ratio, bool has_floor,
                       std::int32_t floor);
// The monster floor of a stat: trunc(min_stat × base); 0 when min_stat is not above 0.
std::int32_t MinStatFloor(float min_stat, std::int32_t base);

// ---- gauges -------------------------------------------------------------------------------------

// Gauges count in units where one second at normal speed is 1,000,000 and one millisecond at speed
// s adds llround(s × 1000).
std::int64_t GaugeFull(double seconds);
// The speed of a gauge from its ratio function (RatioActiveTime or RatioSkillTime): max(1 + r,
// 0.5).
std::int64_t GaugeRatePerMs(double ratio);
// Whole milliseconds until a gauge at progress reaches full at the rate (at least 1).
std::int64_t MsUntilFull(std::int64_t progress, std::int64_t full, std::int64_t rate);
// Seconds to milliseconds, rounded; negative and NaN give 0.
std::int64_t Milliseconds(double seconds);

// ---- hits ---------------------------------------------------------------------------------------

struct HitInputs {
  double base = 0;           // the hit's base: ATK × v, DEF × v, HP × v, ... (see BaseOfHit)
  std::int32_t attack = 0;   // the attacker's attack power
  std::int32_t defense = 0;  // the target's defence power
  bool pierce = false;       // ignores defence
  std::int32_t attacker_level = 1;
  std::int32_t target_level = 1;
  double level_const = 0;     // battle_levelmultiply_const; 0 switches the level factor off
  bool ignore_level = false;  // the battle flag IgnoreDamageLevelMultiply
  double inc_damage = 0;      // IncDamage of the attacker
  double dec_damage = 0;      // DecDamage of the target
  bool critical = false;
  double critical_amp = 0;         // RatioCriticalAmp of the attacker
  double critical_amp_adjust = 1;  // adjust_ratio_critical_amp, 1 when the configuration has none
  bool block = false;
};

// The base of a damage function: v × the stat the function names. Attack-type functions read the
// attacker's attack (AttackPierce, AttackAmp and AttackDrain too), AttackDefense its defence,
// AttackHPRatio/Max its HP/max HP, AttackHPRatioEnemy/Max the target's, AttackShield the attacker's
// shield. A function that is not a damage function gives 0.
struct HitStats {
  std::int32_t attack = 0, defense = 0, hp = 0, hp_max = 0, shield = 0;
};
double BaseOfHit(eFUNCTION_TYPE function, double value, const HitStats& attacker,
                 const HitStats& target);

double DefenseFactor(std::int32_t attack, std::int32_t defense, bool pierce);  // A / (A + D)
double LevelFactor(std::int32_t attacker_level, std::int32_t target_level, double level_const,
                   bool ignore);
// The amount of a hit: base × M × L × K × Cr × Bl, at least 1 when the base is above 0.
std::int32_t HitAmount(const HitInputs& in);

// Chances of a direct hit (the evade chance is the target's, clamped, minus the attacker's hit
// rate).
double EvadeChance(double target_evade_rate, double attacker_hit_rate);

// ---- heals and after-effects --------------------------------------------------------------------

// base × (1 + RatioHeal of the healer) × (1 + RatioRecover of the healed).
std::int32_t HealAmount(double base, double ratio_heal, double ratio_recover);
// What a hit's applied damage gives back: llround(applied × ratio), within 0 .. INT32_MAX.
std::int32_t Portion(std::int32_t applied, double ratio);

// ---- clamps -------------------------------------------------------------------------------------

// The bounds that a rule reads a function value within (the 26 rows of the status functions):
// RatioActiveTime and RatioSkillTime keep 1 + v at 0.5 or more, EvadeRate stays within 0 .. 0.5,
// RatioCriticalAmp, IncDamage, DecDamage, RatioHPDrain and RatioDamageReflection have no bound,
// the other rates and the immunities stay at 0 or more. Other functions are read as they are.
double ClampFunctionValue(eFUNCTION_TYPE function, double value);

}  // namespace BattleRules
