#include "battle/vocab/FunctionTraits.h"

#include <array>

namespace {

using F = eFUNCTION_TYPE;
using S = eCARD_STATE_TYPE;
using FT = FunctionTraits;
constexpr auto V = eFUNCTION_VALUE_TYPE::Value;
constexpr auto P = eFUNCTION_VALUE_TYPE::Percent;
constexpr auto Tick = eSKILL_ACTION_TYPE::Tick;
constexpr auto Cont = eSKILL_ACTION_TYPE::Continue;

constexpr FT Row(F f, eFUNCTION_VALUE_TYPE v, S s, eSKILL_ACTION_TYPE d, std::uint32_t flags,
                 F subject = F::None) {
  return FT{f, v, s, d, flags, subject};
}
constexpr FT Hit(F f) {
  return Row(f, P, S::Damage, Tick, FT::kDamage);
}
constexpr FT Stat(F f, eFUNCTION_VALUE_TYPE v = P) {
  return Row(f, v, S::None, Cont, FT::kStat);
}
constexpr FT Act(F f) {
  return Row(f, V, S::None, Cont, FT::kActSkill);
}
constexpr FT Immune(F f, F subject, eFUNCTION_VALUE_TYPE v = P) {
  return Row(f, v, S::None, Cont, FT::kImmunity, subject);
}
constexpr FT Remove(F f, F subject, S s = S::None) {
  return Row(f, V, s, Cont, FT::kRemove, subject);
}
constexpr FT Control(F f, S s) {
  return Row(f, V, s, Cont, FT::kCrowdControl);
}
constexpr FT Count(F f) {
  return Row(f, V, S::None, Cont, FT::kCountBuff);
}

// Indexed by value: each row's function equals its index (checked below).
constexpr std::array<FT, 101> kRows = {{
    Row(F::None, P, S::None, Cont, 0),
    Hit(F::Attack),
    Hit(F::AttackPierce),
    Hit(F::AttackAmp),
    Hit(F::AttackDrain),
    Row(F::Heal, P, S::Heal, Tick, FT::kHeal),
    Row(F::HealPercent, P, S::Heal, Tick, FT::kHeal),
    Row(F::GainActive, P, S::None, Tick, 0),
    Row(F::Resurrection, P, S::None, Cont, 0),
    Stat(F::HitRate),
    Stat(F::EvadeRate),
    Stat(F::AddMaxHP, V),
    Stat(F::AddAttackPower, V),
    Stat(F::AddDefensePower, V),
    Stat(F::RatioMaxHP),
    Stat(F::RatioAttackPower),
    Stat(F::RatioDefensePower),
    Stat(F::CounterRate),
    Stat(F::BlockRate),
    Stat(F::CriticalRate),
    Stat(F::RatioCriticalAmp),
    Stat(F::RatioActiveTime),
    Stat(F::RatioSkillTime),
    Stat(F::RatioHeal),
    Stat(F::IncDamage),
    Stat(F::DecDamage),
    Row(F::Taunt, V, S::Taunt, Cont, 0),
    Row(F::Aim, V, S::Aim, Cont, 0),
    Control(F::Stun, S::Stun),
    Control(F::Sleep, S::Sleep),
    Control(F::Silence, S::Silence),
    Control(F::Exhaust, S::Exhaust),
    Immune(F::ImmuneStun, F::Stun),
    Immune(F::ImmuneSleep, F::Sleep),
    Immune(F::ImmuneSilence, F::Silence),
    Immune(F::ImmuneExhaust, F::Exhaust),
    Immune(F::ImmuneWeaken, F::None),
    Immune(F::ImmuneCC, F::None),
    Immune(F::ImmuneAll, F::None, V),
    Act(F::HitActSkill),
    Act(F::BlockActSkill),
    Act(F::EvadeActSkill),
    Act(F::AttackActSkill),
    Act(F::CriticalActSkill),
    Act(F::CounterActSkill),
    Act(F::DieActSkill),
    Row(F::MarkerDamage, V, S::MarkerDamage, Cont, FT::kMarker),
    Row(F::MarkerState, V, S::MarkerState, Cont, FT::kMarker),
    Row(F::MarkerDeBuff, V, S::MarkerDeBuff, Cont, FT::kMarker),
    Act(F::StartBattleActSkill),
    Act(F::HPChangeActSkill),
    Act(F::FireBeforeActSkill),
    Act(F::FireAfterActSkill),
    Act(F::ActivatedActSkill),
    Act(F::DeactivatedActSkill),
    Act(F::ResurrectionActSkill),
    Row(F::Shield, P, S::Shield, Cont, FT::kShield),
    Hit(F::AttackDefense),
    Row(F::ShieldMaxHP, P, S::Shield, Cont, FT::kShield),
    Row(F::ShieldAttackPower, P, S::Shield, Cont, FT::kShield),
    Remove(F::RemoveBuff, F::None, S::DeleteBuff),
    Control(F::Freeze, S::Freeze),
    Immune(F::ImmuneFreeze, F::Freeze),
    Control(F::InstantKill, S::InstantKill),
    Immune(F::ImmuneInstantKill, F::InstantKill),
    Row(F::Solidarity, V, S::None, Cont, 0),
    Row(F::Sacrifice, P, S::None, Cont, 0),
    Count(F::EvadeChance),
    Count(F::CriticalChance),
    Count(F::BlockChance),
    Count(F::CounterChance),
    Count(F::DamageImmuneChance),
    Stat(F::RatioElastic),
    Stat(F::RatioRecover),
    Stat(F::RatioHPDrain),
    Stat(F::RatioDamageReflection),
    Immune(F::ImmuneDotDamage, F::None),
    Remove(F::RemoveDeBuff, F::None, S::DeleteDeBuff),
    Hit(F::AttackHPRatio),
    Hit(F::AttackHPRatioMax),
    Hit(F::AttackHPRatioEnemy),
    Hit(F::AttackHPRatioEnemyMax),
    Hit(F::AttackShield),
    Row(F::TimerActiveSkill, V, S::None, Tick, FT::kActSkill),
    Act(F::HealActSkill),
    Act(F::NormalAttackFireActSkill),
    Act(F::SkillFireActSkill),
    Act(F::FriendTargetActSkill),
    Row(F::AddCoolTime, P, S::None, Cont, 0),
    Immune(F::ImmuneMarkerDamage, F::MarkerDamage),
    Immune(F::ImmuneMarkerState, F::MarkerState),
    Immune(F::ImmuneMarkerDeBuff, F::MarkerDeBuff),
    Remove(F::RemoveTaunt, F::Taunt),
    Remove(F::RemoveAim, F::Aim),
    Remove(F::RemoveStun, F::Stun),
    Remove(F::RemoveSleep, F::Sleep),
    Remove(F::RemoveSilence, F::Silence),
    Remove(F::RemoveExhaust, F::Exhaust),
    Remove(F::RemoveFreeze, F::Freeze),
    Remove(F::RemoveInstantKill, F::InstantKill),
    Remove(F::RemoveDotDamage, F::None),
}};

constexpr bool RowsInValueOrder() {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (static_cast<std::size_t>(kRows[i].function) != i) return false;
  }
  return true;
}
static_assert(RowsInValueOrder(), "a row of the function table is out of place");

}  // namespace

const FunctionTraits& FunctionTraits::Of(eFUNCTION_TYPE function) {
  static constexpr FunctionTraits kGeneric{eFUNCTION_TYPE::None, P, S::None, Cont, 0, F::None};
  const auto index = static_cast<std::int64_t>(function);
  if (index < 0 || index >= static_cast<std::int64_t>(kRows.size())) return kGeneric;
  return kRows[static_cast<std::size_t>(index)];
}

std::span<const FunctionTraits> FunctionTraits::All() {
  return kRows;
}
