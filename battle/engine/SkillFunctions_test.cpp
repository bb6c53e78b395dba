#include "battle/engine/SkillFunctions.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/engine/BattleTestKit_test.h"
#include "battle/engine/SkillResolver.h"

namespace {

using namespace battle_test;
using Kinds = std::vector<std::string>;
using F = eFUNCTION_TYPE;
using AT = eSKILL_ACTION_TYPE;
using TT = eSKILL_TARGET_TYPE;

struct Scene {
  Kit kit;
  std::unique_ptr<Battle> battle;
  Card* own = nullptr;
  Card* ally = nullptr;
  Card* enemy = nullptr;

  // An own card (ATK 200, DEF 50) with one active skill made of the action, an ally, and an enemy
  // without defence; no chance stats, so nothing draws.
  explicit Scene(const SkillActionDesign& action, TT skill_target, float cool = 0) {
    kit.AddSkill(1001, skill_target, {action}, cool);
    kit.AddSkill(1002, TT::Enemy, {Act(AT::Direct, F::Attack, 100)}, 10);
    kit.AddCard(101, {1001, 1002});
    battle =
        kit.Make(eBattleMode::Duel, {Stats(101, 1000, 200, 50, 10), Stats(102, 1000, 100, 50, 10)},
                 {{Stats(201, 1000, 100, 0, 10)}});
    battle->Begin(1);
    battle->ClearActions();
    own = battle->mPlayerCardDeck_1->mCardList[0].get();
    ally = battle->mPlayerCardDeck_1->mCardList[1].get();
    enemy = battle->mPlayerCardDeck_2->mCardList[0].get();
    for (Card* c : {own, ally, enemy}) c->ClearActions();
  }
  Card* TargetFor(TT t) {
    return t == TT::Enemy || t == TT::Enemy_All ? enemy : (t == TT::Self ? own : ally);
  }
};

// One action of each function family reaching its target: the card actions it leaves there and the
// state it leaves behind.
TEST(SkillFunctionsTest, WhatEachFunctionDoes) {
  struct Row {
    const char* what;
    SkillActionDesign action;
    TT target;
    std::function<void(Scene&)> prepare;
    Kinds kinds;
    std::function<void(Scene&)> check;
  };
  const auto none = [](Scene&) {};
  const Row rows[] = {
      {"hit",
       Act(AT::Direct, F::Attack, 100),
       TT::Enemy,
       none,
       {"Damage"},
       [](Scene& s) { EXPECT_EQ(s.enemy->HP(), 800); }},
      {"pierce ignores defence",
       Act(AT::Direct, F::AttackPierce, 100),
       TT::Enemy,
       [](Scene& s) { s.enemy->m_CardData.defense_power = 200; },
       {"Damage"},
       [](Scene& s) { EXPECT_EQ(s.enemy->HP(), 800); }},
      {"amp always crits",
       Act(AT::Direct, F::AttackAmp, 100),
       TT::Enemy,
       none,
       {"Damage"},
       [](Scene& s) {
         EXPECT_EQ(s.enemy->HP(), 600);
         EXPECT_EQ(s.enemy->mMeterList.back().value, 400);
       }},
      {"drain heals the attacker",
       Act(AT::Direct, F::AttackDrain, 100),
       TT::Enemy,
       [](Scene& s) { s.own->m_HP = 500; },
       {"Damage"},
       [](Scene& s) { EXPECT_EQ(s.own->HP(), 700); }},
      {"heal",
       Act(AT::Direct, F::Heal, 100),
       TT::Friend,
       [](Scene& s) { s.ally->m_HP = 300; },
       {"Heal"},
       [](Scene& s) { EXPECT_EQ(s.ally->HP(), 500); }},
      {"heal percent of the healed",
       Act(AT::Direct, F::HealPercent, 10),
       TT::Friend,
       [](Scene& s) { s.ally->m_HP = 300; },
       {"Heal"},
       [](Scene& s) { EXPECT_EQ(s.ally->HP(), 400); }},
      {"exhaust stops heals",
       Act(AT::Direct, F::Heal, 100),
       TT::Friend,
       [](Scene& s) {
         s.ally->m_HP = 300;
         s.ally->AddStaticFunctionValue(F::Exhaust, 1);
       },
       {"Heal"},
       [](Scene& s) { EXPECT_EQ(s.ally->HP(), 300); }},
      {"gain active",
       Act(AT::Direct, F::GainActive, 50),
       TT::Friend,
       none,
       {"SkillFunction"},
       [](Scene& s) { EXPECT_FLOAT_EQ(s.ally->GetActiveTimePercent(), 0.5f); }},
      {"revive a dead ally",
       Act(AT::Direct, F::Resurrection, 50),
       TT::Friend,
       [](Scene& s) {
         s.ally->SetDead(nullptr, eBattleAllDeadType::None);
         s.ally->ClearActions();
       },
       {"Resurrection"},
       [](Scene& s) { EXPECT_EQ(s.ally->HP(), 500); }},
      {"stun",
       Act(AT::Continue, F::Stun, 0, TT::None, 2, eSKILL_BUFF_TYPE::DeBuff),
       TT::Enemy,
       none,
       {"AddBuff", "State"},
       [](Scene& s) { EXPECT_TRUE(s.enemy->IsDisabled()); }},
      {"taunt",
       Act(AT::Continue, F::Taunt, 1, TT::None, 8),
       TT::Self,
       none,
       {"AddBuff", "State"},
       [](Scene& s) { EXPECT_GT(s.own->FunctionSum(F::Taunt), 0); }},
      {"shield of max HP",
       Act(AT::Continue, F::ShieldMaxHP, 10, TT::None, 10),
       TT::Friend,
       none,
       {"AddBuff", "Shield"},
       [](Scene& s) { EXPECT_EQ(s.ally->Shield(), 100); }},
      {"stat buff",
       Act(AT::Continue, F::RatioAttackPower, 50, TT::None, 10),
       TT::Self,
       none,
       {"AddBuff"},
       [](Scene& s) { EXPECT_EQ(s.own->AttackPower(), 300); }},
      {"unlisted function: a lasting value",
       Act(AT::Direct, F::RatioElastic, 30),
       TT::Self,
       none,
       {"AddBuff"},
       [](Scene& s) {
         EXPECT_FLOAT_EQ(s.own->GetFunctionValue(F::RatioElastic), 0.3f);
         EXPECT_TRUE(s.own->mBuffList.back().IsLasting());
       }},
      {"marker stacks",
       Act(AT::Direct, F::MarkerDamage, 2, TT::None, 12, eSKILL_BUFF_TYPE::DeBuff),
       TT::Enemy,
       none,
       {"AddBuff", "State"},
       [](Scene& s) { EXPECT_EQ(s.enemy->GetFunctionValue(F::MarkerDamage), 2); }},
      {"instant kill",
       Act(AT::Direct, F::InstantKill, 1),
       TT::Enemy,
       none,
       {"Dead"},
       [](Scene& s) { EXPECT_TRUE(s.enemy->IsDead()); }},
      {"remove the newest debuff",
       Act(AT::Direct, F::RemoveDeBuff, 1),
       TT::Friend,
       [](Scene& s) {
         for (F f : {F::Silence, F::Exhaust}) {
           BuffRequest r;
           r.function = f;
           r.buff_type = eSKILL_BUFF_TYPE::DeBuff;
           r.duration = 5;
           r.value = 1;
           s.battle->Resolver().AddBuff(*s.ally, r);
         }
         s.ally->ClearActions();
       },
       {"RemoveBuff", "SkillFunction"},
       [](Scene& s) {
         EXPECT_GT(s.ally->FunctionSum(F::Silence), 0);
         EXPECT_EQ(s.ally->FunctionSum(F::Exhaust), 0);
       }},
      {"add cool time",
       Act(AT::Direct, F::AddCoolTime, 50),
       TT::Self,
       [](Scene& s) { s.own->GetActiveSkill(1)->StartCoolTime(); },
       {"SkillCoolTimeUpdate"},
       [](Scene& s) {
         EXPECT_FLOAT_EQ(s.own->GetActiveSkill(1)->RemainCoolTime(), 10);
       }},  // clamped at CoolTime
      {"counted evades",
       Act(AT::Continue, F::EvadeChance, 2, TT::None, 10),
       TT::Self,
       none,
       {"AddBuff"},
       [](Scene& s) { EXPECT_EQ(s.own->GetFunctionValue(F::EvadeChance), 2); }},
      {"damage over time",
       Act(AT::Tick, F::Attack, 10, TT::None, 3, eSKILL_BUFF_TYPE::DeBuff),
       TT::Enemy,
       none,
       {"AddBuff"},
       [](Scene& s) { EXPECT_EQ(s.enemy->mBuffList.back().ProcessValue, 20); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Scene s(r.action, r.target);
    r.prepare(s);
    Card* target = s.TargetFor(r.target);
    ASSERT_TRUE(s.battle->FireSkill(*s.own, 0, target));
    EXPECT_EQ(TakeCardKinds(*target), r.kinds);
    r.check(s);
  }
}

TEST(SkillFunctionsTest, DamageOverTimeProcessesEachPeriod) {
  Scene s(Act(AT::Tick, F::Attack, 10, TT::None, 3, eSKILL_BUFF_TYPE::DeBuff), TT::Enemy);
  ASSERT_TRUE(s.battle->FireSkill(*s.own, 0, s.enemy));
  s.battle->ClearActions();
  s.enemy->ClearActions();
  s.own->mGaugeFull = s.ally->mGaugeFull = s.enemy->mGaugeFull =
      1'000'000'000;  // nobody gets ready
  for (int i = 0; i < 10; ++i) s.battle->Tick(1.0f);
  // Three processes of 20 (at 1, 2 and 3 s), then the buff runs out.
  EXPECT_EQ(TakeCardKinds(*s.enemy), (Kinds{"BuffProcess", "Damage", "BuffProcess", "Damage",
                                            "BuffProcess", "Damage", "RemoveBuff"}));
  EXPECT_EQ(s.enemy->HP(), 940);
}

TEST(SkillFunctionsTest, RefreshReplacesTheSameActionsBuffButNotLastingOnes) {
  Scene s(Act(AT::Continue, F::RatioAttackPower, 10, TT::None, 5), TT::Self);
  BuffRequest lasting;
  lasting.function = F::RatioAttackPower;
  lasting.buff_type = eSKILL_BUFF_TYPE::Buff;
  lasting.duration = -100;
  lasting.value = 0.1;
  lasting.skill_idn = 77;
  s.battle->Resolver().AddBuff(*s.own, lasting);
  ASSERT_TRUE(s.battle->FireSkill(*s.own, 0, nullptr));
  s.own->GetActiveSkill(0)->mCoolRemain = 0;
  s.own->ClearActions();
  ASSERT_TRUE(s.battle->FireSkill(*s.own, 0, nullptr));
  EXPECT_EQ(TakeCardKinds(*s.own), (Kinds{"RemoveBuff", "AddBuff"}));
  EXPECT_EQ(s.own->mBuffList.size(), 2u);
  // A cleanse takes the timed buff, never the lasting one.
  EXPECT_EQ(s.battle->Resolver().RemoveBuffsWhere(*s.own, 0, eRemoveType::DeleteState,
                                                  [](const Buff&) { return true; }),
            1);
  EXPECT_EQ(s.own->mBuffList.size(), 1u);
  EXPECT_TRUE(s.own->mBuffList[0].IsLasting());
}

TEST(SkillFunctionsTest, MarkersCapAndAreConsumedByAStateCondition) {
  Kit kit;
  kit.AddSkill(1001, TT::Enemy,
               {Act(AT::Direct, F::MarkerDamage, 2, TT::None, 12, eSKILL_BUFF_TYPE::DeBuff)});
  SkillActionDesign detonate = Act(AT::Direct, F::Attack, 10);
  detonate.condition.emplace().target.type = eSKILL_CONDITION_TYPE::State;
  detonate.condition->target.states = {eCARD_STATE_TYPE::MarkerDamage};
  kit.AddSkill(1002, TT::Enemy, {detonate});
  kit.AddCard(101, {1001, 1002});
  auto b = kit.Make(eBattleMode::Duel, {Stats(101, 1000, 1000, 0, 10)},
                    {{Stats(201, 100000, 100, 0, 10)}});
  b->Begin(1);
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  Card& enemy = *b->mPlayerCardDeck_2->mCardList[0];
  for (int i = 0; i < 3; ++i) {
    own.GetActiveSkill(0)->mCoolRemain = 0;
    ASSERT_TRUE(b->FireSkill(own, 0, &enemy));
  }
  EXPECT_EQ(enemy.GetFunctionValue(F::MarkerDamage), 5);  // 2 + 2 + 2, capped at the maximum stack
  enemy.ClearActions();
  ASSERT_TRUE(b->FireSkill(own, 1, &enemy));
  const auto lines = TakeCardActions(enemy);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("RemoveBuff", 0), 0u);
  // 10% of 1000, five times, with the marker flag and its count.
  EXPECT_EQ(lines[1], "Damage flag=MarkerDamage iv=500 fv=0 fv2=0 sk=255 fn=None bt=None bv=0 n=5");
  ASSERT_EQ(own.mDeck->mMarkUsedHistoryDataList.size(), 1u);
  EXPECT_EQ(own.mDeck->mMarkUsedHistoryDataList[0].total_use_count, 5);
}

// The draws of one action, in order: the condition's roll, then the hit's evade, critical and
// block (each only with a chance strictly between 0 and 1).
TEST(SkillResolverTest, DrawsHappenOnlyForChances) {
  struct Row {
    const char* what;
    std::function<void(Kit&, SkillActionDesign&)> setup;
    int draws;
  };
  const Row rows[] = {
      {"no chance at all", [](Kit&, SkillActionDesign&) {}, 0},
      {"a condition's probability",
       [](Kit&, SkillActionDesign& a) { a.condition.emplace().probability = 5000; }, 1},
      {"a certain condition",
       [](Kit&, SkillActionDesign& a) { a.condition.emplace().probability = 10000; }, 0},
      {"a failed race check stops before the roll",
       [](Kit&, SkillActionDesign& a) {
         a.condition.emplace().probability = 5000;
         a.condition->target.type = eSKILL_CONDITION_TYPE::Race;
         a.condition->target.races = {eCARD_RACE_TYPE::Dragon};
       },
       0},
      {"a value range",
       [](Kit&, SkillActionDesign& a) { a.value_range = KVL::FloatValueRange(80, 120); }, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Kit kit;
    SkillActionDesign a = Act(AT::Direct, F::Attack, 100);
    r.setup(kit, a);
    kit.AddSkill(1001, TT::Enemy, {a});
    kit.AddCard(101, {1001});
    kit.AddCard(201, {}, {}, eCARD_RACE_TYPE::Monster);
    auto b = kit.Make(eBattleMode::Duel, {Stats(101, 1000, 100, 0, 10)},
                      {{Stats(201, 1000, 100, 0, 10)}}, 99);
    b->Begin(1);
    std::int64_t v = b->RandomModule.Value();
    b->FireSkill(*b->mPlayerCardDeck_1->mCardList[0], 0, b->mPlayerCardDeck_2->mCardList[0].get());
    int draws = 0;
    while (v != b->RandomModule.Value() && draws < 10) {
      v = KVL::Random::NextValue(v);
      ++draws;
    }
    EXPECT_EQ(draws, r.draws);
  }
}

TEST(SkillResolverTest, TauntRestrictsSingleTargets) {
  Kit kit;
  auto b = kit.Make(
      eBattleMode::Duel, {Stats(101, 1000, 100, 0, 10)},
      {{Stats(201, 100, 100, 0, 10), Stats(202, 900, 100, 0, 10), Stats(203, 800, 100, 0, 10)}});
  b->Begin(1);
  SkillResolver& r = b->Resolver();
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  auto& e = b->mPlayerCardDeck_2->mCardList;
  EXPECT_EQ(r.EligibleEnemies(own).size(), 3u);
  EXPECT_EQ(r.AttackTarget(own), e[0].get());  // the lowest HP
  e[1]->AddStaticFunctionValue(F::Taunt, 1);
  e[2]->AddStaticFunctionValue(F::Aim, 1);
  EXPECT_EQ(r.EligibleEnemies(own), (std::vector<Card*>{e[1].get(), e[2].get()}));
  EXPECT_EQ(r.AttackTarget(own), e[2].get());
  e[2]->AddStaticFunctionValue(F::Freeze, 1);  // frozen: never a target
  EXPECT_EQ(r.EligibleEnemies(own), (std::vector<Card*>{e[1].get()}));
  // An attack at a card the rule forbids goes to the rule's target instead.
  ASSERT_TRUE(b->FireAttack(own, e[0].get()));
  EXPECT_EQ(b->mBattleActionList.back()->target_card_index, 1);
}

TEST(SkillResolverTest, LinkedSkillsFireAfterTheCommandAndNotFromEachOther) {
  Kit kit;
  kit.AddSkill(1017, TT::Enemy_All, {Act(AT::Direct, F::Attack, 30)});
  kit.AddSkill(2004, TT::Self, {Act(AT::Direct, F::HitActSkill, 1017)}, 0, 0, eSKILL_TYPE::Passive);
  kit.AddCard(201, {}, {2004});
  kit.AddCard(101, {}, {2004});
  auto b = kit.Make(eBattleMode::Duel, {Stats(101, 10000, 100, 0, 10)},
                    {{Stats(201, 10000, 100, 0, 10)}});
  b->Begin(1);
  b->ClearActions();
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  ASSERT_TRUE(b->FireAttack(own, nullptr));
  // The enemy is hit and answers with its linked skill, which hits the attacker; the attacker's own
  // linked skill (raised inside a linked skill) does not fire.
  ASSERT_EQ(b->mBattleActionList.size(), 2u);
  EXPECT_EQ(b->mBattleActionList[0]->action_type, eBattleActionType::FireAttack);
  const BattleAction& linked = *b->mBattleActionList[1];
  EXPECT_EQ(BattleRecordText::Of(linked),
            "FireSkill o=1:0 t=0:0 fv=0 iv=1017 sk=200 inv=0 list=[0]");
  ASSERT_FALSE(own.mCardActionList.empty());
  EXPECT_EQ(own.mCardActionList.back()->skill_index, 200);
}

TEST(SkillResolverTest, StunCancelsACastWithoutItsCoolDown) {
  Kit kit;
  kit.AddSkill(1015, TT::Enemy, {Act(AT::Direct, F::Attack, 200)}, 10, 2);
  kit.AddCard(101, {1015});
  auto b =
      kit.Make(eBattleMode::Duel, {Stats(101, 1000, 100, 0, 10)}, {{Stats(201, 1000, 100, 0, 10)}});
  b->Begin(1);
  b->ClearActions();
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  ASSERT_TRUE(b->FireSkill(own, 0, b->mPlayerCardDeck_2->mCardList[0].get()));
  EXPECT_EQ(TakeKinds(*b), Kinds{"CastingSkill"});
  EXPECT_NE(own.mCastingSkill, nullptr);
  BuffRequest stun;
  stun.function = F::Stun;
  stun.duration = 1;
  b->Resolver().AddBuff(own, stun);
  EXPECT_EQ(own.mCastingSkill, nullptr);
  EXPECT_EQ(TakeCardKinds(own), (Kinds{"AddBuff", "State", "SkillCastingCancel"}));
  EXPECT_TRUE(own.GetActiveSkill(0)->IsReady());  // no cool-down: the turn is lost, not the skill
}

TEST(SkillResolverTest, SolidaritySharesAHit) {
  Kit kit;
  auto b = kit.Make(
      eBattleMode::Duel, {Stats(101, 1000, 300, 0, 10)},
      {{Stats(201, 1000, 100, 0, 10), Stats(202, 1000, 100, 0, 10), Stats(203, 1000, 100, 0, 10)}});
  b->Begin(1);
  auto& e = b->mPlayerCardDeck_2->mCardList;
  for (int i : {0, 2}) e[static_cast<std::size_t>(i)]->AddStaticFunctionValue(F::Solidarity, 1);
  ASSERT_TRUE(b->FireAttack(*b->mPlayerCardDeck_1->mCardList[0], e[0].get()));
  EXPECT_EQ(e[0]->HP(), 850);  // keeps the rest of 300 split two ways
  EXPECT_EQ(e[1]->HP(), 1000);
  EXPECT_EQ(e[2]->HP(), 850);
  EXPECT_EQ(BattleRecordText::Flags(e[2]->mCardActionList.back()->damage_flag), "Solidarity");
}

TEST(SkillResolverTest, FrozenCardsPauseTheirOtherBuffs) {
  Kit kit;
  auto b = kit.Make(eBattleMode::Duel, {Stats(101, 1000, 100, 0, 100)},
                    {{Stats(201, 1000, 100, 0, 100)}});
  b->Begin(1);
  b->ClearActions();
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  BuffRequest freeze;
  freeze.function = F::Freeze;
  freeze.duration = 2;
  BuffRequest slow;
  slow.function = F::RatioActiveTime;
  slow.duration = 1;
  slow.value = -0.2;
  b->Resolver().AddBuff(own, slow);
  b->Resolver().AddBuff(own, freeze);
  for (int i = 0; i < 3; ++i) b->Tick(0.5f);  // 1.5 s: freeze still on, the slow paused
  EXPECT_TRUE(own.FindBuff(F::RatioActiveTime) != nullptr);
  EXPECT_EQ(own.mGaugeProgress, 0);
  for (int i = 0; i < 2; ++i)
    b->Tick(0.5f);  // 2.5 s: the freeze ended at 2 s; the slow has 0.5 s left
  EXPECT_TRUE(own.FindBuff(F::Freeze) == nullptr);
  EXPECT_TRUE(own.FindBuff(F::RatioActiveTime) != nullptr);
  // The gauge fills from the millisecond in which the freeze ran out: 501 ms at 0.8 speed.
  EXPECT_EQ(own.mGaugeProgress, 501 * 800);
}

}  // namespace
