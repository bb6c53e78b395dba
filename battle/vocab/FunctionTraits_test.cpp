#include "battle/vocab/FunctionTraits.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/vocab/SkillFunctionBase.h"
#include "net/messages/EnumInfo.h"

namespace {

using F = eFUNCTION_TYPE;

TEST(FunctionTraitsTest, EveryFunctionHasItsOwnRow) {
  std::set<std::int64_t> rows;
  for (const FunctionTraits& row : FunctionTraits::All()) {
    EXPECT_EQ(&FunctionTraits::Of(row.function), &row) << ToName(row.function);
    rows.insert(static_cast<std::int64_t>(row.function));
  }
  std::set<std::int64_t> members;
  for (const KVL::EnumMember& m : GetEnumInfo(F{}).names.members) members.insert(m.value);
  EXPECT_EQ(rows, members);
}

TEST(FunctionTraitsTest, UnknownFunctionIsAPlainPercentStat) {
  for (int value : {-1, 101, 5000}) {
    const FunctionTraits& t = FunctionTraits::Of(static_cast<F>(value));
    EXPECT_EQ(t.value_type, eFUNCTION_VALUE_TYPE::Percent) << value;
    EXPECT_EQ(t.state, eCARD_STATE_TYPE::None) << value;
    EXPECT_EQ(t.flags, 0u) << value;
  }
}

// The flat functions are read as given, every other function in hundredths.
TEST(FunctionTraitsTest, ValueTypeIsValueExactlyForTheFlatFunctions) {
  const std::set<F> flat = {
      F::RemoveBuff,
      F::RemoveDeBuff,
      F::AddMaxHP,
      F::AddAttackPower,
      F::AddDefensePower,
      F::Taunt,
      F::Aim,
      F::Stun,
      F::Sleep,
      F::Silence,
      F::Exhaust,
      F::ImmuneAll,
      F::HitActSkill,
      F::BlockActSkill,
      F::EvadeActSkill,
      F::AttackActSkill,
      F::CriticalActSkill,
      F::CounterActSkill,
      F::DieActSkill,
      F::StartBattleActSkill,
      F::HPChangeActSkill,
      F::FireBeforeActSkill,
      F::FireAfterActSkill,
      F::ActivatedActSkill,
      F::DeactivatedActSkill,
      F::ResurrectionActSkill,
      F::MarkerDamage,
      F::MarkerState,
      F::MarkerDeBuff,
      F::Freeze,
      F::InstantKill,
      F::Solidarity,
      F::EvadeChance,
      F::CriticalChance,
      F::BlockChance,
      F::CounterChance,
      F::DamageImmuneChance,
      F::TimerActiveSkill,
      F::HealActSkill,
      F::NormalAttackFireActSkill,
      F::SkillFireActSkill,
      F::FriendTargetActSkill,
      F::RemoveTaunt,
      F::RemoveAim,
      F::RemoveStun,
      F::RemoveSleep,
      F::RemoveSilence,
      F::RemoveExhaust,
      F::RemoveFreeze,
      F::RemoveInstantKill,
      F::RemoveDotDamage,
  };
  for (const FunctionTraits& row : FunctionTraits::All()) {
    const auto expected =
        flat.count(row.function) ? eFUNCTION_VALUE_TYPE::Value : eFUNCTION_VALUE_TYPE::Percent;
    EXPECT_EQ(SkillFunctionBase::GetValueType(row.function), expected) << ToName(row.function);
  }
}

TEST(FunctionTraitsTest, FamilyQuestions) {
  struct Case {
    F function;
    eCARD_STATE_TYPE state;
    bool marker, count, remove, act;
  };
  const Case cases[] = {
      {F::Attack, eCARD_STATE_TYPE::Damage, false, false, false, false},
      {F::HealPercent, eCARD_STATE_TYPE::Heal, false, false, false, false},
      {F::Stun, eCARD_STATE_TYPE::Stun, false, false, false, false},
      {F::Freeze, eCARD_STATE_TYPE::Freeze, false, false, false, false},
      {F::ShieldAttackPower, eCARD_STATE_TYPE::Shield, false, false, false, false},
      {F::MarkerState, eCARD_STATE_TYPE::MarkerState, true, false, false, false},
      {F::BlockChance, eCARD_STATE_TYPE::None, false, true, false, false},
      {F::RemoveBuff, eCARD_STATE_TYPE::DeleteBuff, false, false, true, false},
      {F::RemoveDeBuff, eCARD_STATE_TYPE::DeleteDeBuff, false, false, true, false},
      {F::RemoveStun, eCARD_STATE_TYPE::None, false, false, true, false},
      {F::TimerActiveSkill, eCARD_STATE_TYPE::None, false, false, false, true},
      {F::FriendTargetActSkill, eCARD_STATE_TYPE::None, false, false, false, true},
      {F::RatioElastic, eCARD_STATE_TYPE::None, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.function));
    EXPECT_EQ(SkillFunctionBase::GetStateType(c.function), c.state);
    EXPECT_EQ(SkillFunctionBase::IsMarkerSkill(c.function), c.marker);
    EXPECT_EQ(SkillFunctionBase::IsCountBuffFunction(c.function), c.count);
    EXPECT_EQ(SkillFunctionBase::IsRemoveBuffFunction(c.function), c.remove);
    EXPECT_EQ(SkillFunctionBase::IsActSkill(c.function), c.act);
  }
}

TEST(FunctionTraitsTest, LinkedSkillFunctionsAreTheNineteen) {
  int count = 0;
  for (const FunctionTraits& row : FunctionTraits::All())
    count += SkillFunctionBase::IsActSkill(row.function);
  EXPECT_EQ(count, 19);
}

TEST(FunctionTraitsTest, MarkerStates) {
  for (const KVL::EnumMember& m : GetEnumInfo(eCARD_STATE_TYPE{}).names.members) {
    const auto state = static_cast<eCARD_STATE_TYPE>(m.value);
    const bool marker = state == eCARD_STATE_TYPE::MarkerDamage ||
                        state == eCARD_STATE_TYPE::MarkerState ||
                        state == eCARD_STATE_TYPE::MarkerDeBuff;
    EXPECT_EQ(SkillFunctionBase::IsMarkerState(state), marker) << m.name;
  }
}

TEST(FunctionTraitsTest, DurationActionType) {
  struct Case {
    F function;
    float duration;
    eSKILL_ACTION_TYPE expected;
  };
  const Case cases[] = {
      {F::Attack, 5, eSKILL_ACTION_TYPE::Tick},
      {F::Attack, 0, eSKILL_ACTION_TYPE::Direct},
      {F::HealPercent, -100, eSKILL_ACTION_TYPE::Tick},
      {F::Stun, 2, eSKILL_ACTION_TYPE::Continue},
      {F::Stun, -1, eSKILL_ACTION_TYPE::Direct},
      {F::TimerActiveSkill, -100, eSKILL_ACTION_TYPE::Tick},
      {F::RatioMaxHP, -100, eSKILL_ACTION_TYPE::Continue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkillFunctionBase::GetDurationActionType(c.function, c.duration), c.expected)
        << ToName(c.function) << " " << c.duration;
  }
}

}  // namespace

namespace {

// Numbers that screens, tables and servers use directly; a renumbering must fail here.
TEST(FunctionTraitsTest, NumbersOtherCodeReliesOn) {
  const std::pair<eFUNCTION_TYPE, int> fixed[] = {
      {eFUNCTION_TYPE::Heal, 5},
      {eFUNCTION_TYPE::GainActive, 7},
      {eFUNCTION_TYPE::AddMaxHP, 11},
      {eFUNCTION_TYPE::RatioDefensePower, 16},
      {eFUNCTION_TYPE::RatioActiveTime, 21},
      {eFUNCTION_TYPE::Exhaust, 31},
      {eFUNCTION_TYPE::ImmuneCC, 37},
      {eFUNCTION_TYPE::ImmuneAll, 38},
      {eFUNCTION_TYPE::MarkerDeBuff, 48},
      {eFUNCTION_TYPE::Freeze, 61},
      {eFUNCTION_TYPE::ImmuneFreeze, 62},
      {eFUNCTION_TYPE::InstantKill, 63},
      {eFUNCTION_TYPE::ImmuneInstantKill, 64},
      {eFUNCTION_TYPE::DamageImmuneChance, 71},
      {eFUNCTION_TYPE::TimerActiveSkill, 83},
  };
  for (auto [function, value] : fixed)
    EXPECT_EQ(static_cast<int>(function), value) << ToName(function);
}

}  // namespace
