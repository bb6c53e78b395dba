#include "battle/engine/CardAI.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle/engine/BattleTestKit_test.h"
#include "battle/engine/SkillResolver.h"

namespace {

using namespace battle_test;
using F = eFUNCTION_TYPE;
using AT = eSKILL_ACTION_TYPE;
using TT = eSKILL_TARGET_TYPE;

// Own card 101 with skills 0 (an enemy strike, cool 5) and 1 (a heal of allies under 70 %, cool 5);
// an ally and two enemies (the second with less HP).
struct Scene {
  Kit kit;
  std::unique_ptr<Battle> battle;
  Card* own;
  Card* ally;
  Card* enemy_a;
  Card* enemy_b;
  Scene() {
    kit.AddSkill(1001, TT::Enemy, {Act(AT::Direct, F::Attack, 100)}, 5);
    kit.AddSkill(1002, TT::Friend, {Act(AT::Direct, F::Heal, 100)}, 5).ai_hp = 70;
    kit.AddCard(101, {1001, 1002});
    battle =
        kit.Make(eBattleMode::Duel, {Stats(101, 1000, 100, 0, 10), Stats(102, 1000, 100, 0, 10)},
                 {{Stats(201, 1000, 100, 0, 10), Stats(202, 900, 100, 0, 10)}});
    battle->Begin(1);
    own = battle->mPlayerCardDeck_1->mCardList[0].get();
    ally = battle->mPlayerCardDeck_1->mCardList[1].get();
    enemy_a = battle->mPlayerCardDeck_2->mCardList[0].get();
    enemy_b = battle->mPlayerCardDeck_2->mCardList[1].get();
  }
};

TEST(CardAITest, Choices) {
  struct Row {
    const char* what;
    std::function<void(Scene&)> setup;
    eCOMMAND_TYPE command;
    int skill;  // -1: none
    std::function<std::vector<Card*>(Scene&)> targets;
  };
  const auto enemies = [](Scene& s) { return std::vector<Card*>{s.enemy_a, s.enemy_b}; };
  const Row rows[] = {
      {"the first usable skill, with every eligible target", [](Scene&) {}, eCOMMAND_TYPE::Skill, 0,
       enemies},
      {"a cooling skill is skipped; the heal waits for a hurt ally",
       [](Scene& s) { s.own->GetActiveSkill(0)->StartCoolTime(); }, eCOMMAND_TYPE::Attack, -1,
       [](Scene& s) { return std::vector<Card*>{s.enemy_b}; }},
      {"AI_HP limits the targets",
       [](Scene& s) {
         s.own->GetActiveSkill(0)->StartCoolTime();
         s.ally->m_HP = 500;
       },
       eCOMMAND_TYPE::Skill, 1, [](Scene& s) { return std::vector<Card*>{s.ally}; }},
      {"with AISkillOwnerHPUnder it gates the owner instead",
       [](Scene& s) {
         s.own->GetActiveSkill(0)->StartCoolTime();
         s.own->m_SecretValue = eCardSecretValueFlag::AISkillOwnerHPUnder;
         s.own->m_HP = 600;
       },
       eCOMMAND_TYPE::Skill, 1,
       [](Scene& s) {
         return std::vector<Card*>{s.own, s.ally};
       }},
      {"silence leaves the attack", [](Scene& s) { s.own->AddStaticFunctionValue(F::Silence, 1); },
       eCOMMAND_TYPE::Attack, -1, [](Scene& s) { return std::vector<Card*>{s.enemy_b}; }},
      {"the NormalAttack attribute",
       [](Scene& s) { s.own->mAttribute = eCARD_ATTRIBUTE_FLAG::NormalAttack; },
       eCOMMAND_TYPE::Attack, -1, [](Scene& s) { return std::vector<Card*>{s.enemy_b}; }},
      {"an auto-skill attribute leaves that skill only",
       [](Scene& s) {
         s.own->mAttribute = eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_2;
         s.ally->m_HP = 500;
       },
       eCOMMAND_TYPE::Skill, 1, [](Scene& s) { return std::vector<Card*>{s.ally}; }},
      {"AISkillOrdered goes on after the last skill used",
       [](Scene& s) {
         s.own->m_SecretValue = eCardSecretValueFlag::AISkillOrdered;
         s.own->mLastUsedSkillIndex = 0;
         s.ally->m_HP = 500;
       },
       eCOMMAND_TYPE::Skill, 1, [](Scene& s) { return std::vector<Card*>{s.ally}; }},
      {"the chain target of a player's card",
       [](Scene& s) {
         s.own->GetActiveSkill(0)->StartCoolTime();
         s.battle->FireAttack(*s.ally, s.enemy_a);
       },
       eCOMMAND_TYPE::Attack, -1, [](Scene& s) { return std::vector<Card*>{s.enemy_a}; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Scene s;
    r.setup(s);
    SkillBase* skill = nullptr;
    std::vector<Card*> targets;
    const std::int64_t before = s.battle->RandomModule.Value();
    EXPECT_EQ(s.own->FindAI_Fire(skill, targets), r.command);
    EXPECT_EQ(skill ? skill->mIndex : -1, r.skill);
    EXPECT_EQ(targets, r.targets(s));
    EXPECT_EQ(s.battle->RandomModule.Value(), before);  // the AI draws nothing
  }
}

TEST(CardAITest, MonstersDoNotChainUnlessTheGameSaysSo) {
  for (bool monsters_chain : {false, true}) {
    Scene s;
    if (monsters_chain) s.battle->mGameConfigFlags = eGameConfigFlag::MonsterCanDoAutoChainTarget;
    s.battle->FireAttack(*s.enemy_a, s.own);  // the enemy side's chain target is now the own card
    s.own->m_HP = 1000;
    s.ally->m_HP = 950;
    EXPECT_EQ(s.battle->Resolver().AttackTarget(*s.enemy_b), monsters_chain ? s.own : s.ally);
  }
}

TEST(CardAITest, NoTargetPassesTheTurn) {
  Scene s;
  s.battle->ClearActions();
  RunUntilEvent(*s.battle, 0.5f);
  for (Card* e : {s.enemy_a, s.enemy_b}) e->SetDead(nullptr, eBattleAllDeadType::None);
  ASSERT_TRUE(s.own->IsGaugeFull());
  SkillBase* skill = nullptr;
  std::vector<Card*> targets;
  EXPECT_EQ(s.own->FindAI_Fire(skill, targets), eCOMMAND_TYPE::Attack);
  EXPECT_TRUE(targets.empty());
  EXPECT_FALSE(s.own->IsGaugeFull());  // so the page's "no target" path cannot stall the battle
}

TEST(CardAITest, AutoFirstSkillComesFirst) {
  Scene s;
  s.own->mLastUsedSkillIndex = 5;
  s.own->m_SecretValue = eCardSecretValueFlag::AISkillOrdered;
  s.ally->m_HP = 500;
  s.battle->mPlayerCardDeck_1->SetupAutoFirstSkill(true);
  SkillBase* skill = nullptr;
  std::vector<Card*> targets;
  s.own->FindAI_Fire(skill, targets);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->mIndex, 0);
  EXPECT_EQ(CardAI::AutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_3 |
                                         eCARD_ATTRIBUTE_FLAG::Locked),
            2);
  EXPECT_EQ(CardAI::AutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG::Favorite), -1);
}

}  // namespace
