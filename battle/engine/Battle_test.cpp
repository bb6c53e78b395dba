#include "battle/engine/Battle.h"

#include <gtest/gtest.h>

#include "battle/engine/BattleTestKit_test.h"
#include "kvl/data/Log.h"
#include "net/messages/CS_BattleDamageMeterData.h"

namespace {

using namespace battle_test;
using Kinds = std::vector<std::string>;

// Warnings that contain a word (the kit's cards have no card rows, which also warns).
struct LogCapture {
  std::vector<std::string> warnings;
  explicit LogCapture(std::string word) {
    KVL::Log::_LogWarning = [this, word](const std::string& s) {
      if (s.find(word) != std::string::npos) warnings.push_back(s);
    };
  }
  ~LogCapture() { KVL::Log::_LogWarning = nullptr; }
};

std::vector<CS_CardBaseData> One(std::int32_t idn) {
  return {Stats(idn, 1000, 100, 50, 10)};
}

void KillSide(Battle&, CardDeck* deck) {
  for (auto& c : deck->mCardList) c->SetDead(nullptr, eBattleAllDeadType::None);
}

// Clearing the first of two enemy steps, by mode: which records the change queues.
TEST(BattleStepMachineTest, EnemyStepClearedByMode) {
  struct Row {
    eBattleMode mode;
    int steps;
    Kinds kinds;
    int code;
  };
  const Row rows[] = {
      {eBattleMode::WorldDungeon, 2, {"BattleComplete", "NextBattle"}, 1},
      {eBattleMode::HeavenialDungeon, 2, {"BattleComplete", "NextBattle"}, 1},
      {eBattleMode::EventDungeon, 2, {"NextBattle"}, 1},
      {eBattleMode::Duel, 2, {"NextBattle"}, 1},
      {eBattleMode::SoulTower, 1, {"BattleComplete"}, 1},
      {eBattleMode::TrainingCenter, 1, {"BattleFinished"}, 4},
      {eBattleMode::WorldDungeon,
       1,
       {"BattleFinished"},
       4},  // the last step sends no BattleComplete
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(ToName(r.mode) + " steps " + std::to_string(r.steps));
    Kit kit;
    std::vector<std::vector<CS_CardBaseData>> steps(static_cast<std::size_t>(r.steps), One(201));
    auto b = kit.Make(r.mode, One(101), steps);
    b->Begin(1);
    EXPECT_EQ(TakeKinds(*b), Kinds{"BattleBegin"});
    EXPECT_EQ(b->CheckAllDead(false), 0);
    KillSide(*b, b->mPlayerCardDeck_2);
    EXPECT_EQ(b->CheckAllDead(false), r.code);
    EXPECT_EQ(TakeKinds(*b), r.kinds);
    // Asked again on later frames: the same answer and nothing queued.
    EXPECT_EQ(b->CheckAllDead(false), r.code);
    EXPECT_EQ(b->CheckAllDead(true), r.code);
    EXPECT_TRUE(TakeKinds(*b).empty());
  }
}

TEST(BattleStepMachineTest, NextStepAdvancesBeforeItsBegin) {
  Kit kit;
  auto b = kit.Make(eBattleMode::WorldDungeon, One(101), {One(201), One(202), One(203)});
  b->Begin(1);
  b->ClearActions();
  CardDeck* first = b->mPlayerCardDeck_2;
  KillSide(*b, first);
  b->CheckAllDead(false);
  ASSERT_EQ(b->mBattleActionList.size(), 2u);
  EXPECT_EQ(b->mBattleActionList[0]->floatValue, 1);          // the step beaten
  EXPECT_EQ(b->mBattleActionList[1]->owner_battle_index, 1);  // the side moving on
  EXPECT_EQ(b->mBattleActionList[1]->owner_card_index, 2);    // its new step
  EXPECT_EQ(b->CurrentEnemyStep(), 2);
  EXPECT_EQ(b->GetLastDefeatEnemyDeck(), first);
  b->ClearActions();
  EXPECT_EQ(b->Tick(1.0f), 0);  // nothing runs until the new deck begins
  b->NextBegin(true);
  ASSERT_EQ(b->mBattleActionList.size(), 1u);
  EXPECT_EQ(b->mBattleActionList[0]->floatValue, -1);
  EXPECT_EQ(b->mBattleActionList[0]->owner_battle_index, 1);
  EXPECT_EQ(b->mBattleActionList[0]->intValue, 2);
  EXPECT_EQ(b->CheckAllDead(false), 0);
}

TEST(BattleStepMachineTest, OwnSideLosesDrawsAndContinues) {
  {
    Kit kit;
    auto b = kit.Make(eBattleMode::WorldDungeon, One(101), {One(201)});
    b->Begin(1);
    b->ClearActions();
    KillSide(*b, b->mPlayerCardDeck_1);
    KillSide(*b, b->mPlayerCardDeck_2);
    EXPECT_EQ(b->CheckAllDead(false), 4);
    ASSERT_EQ(b->mBattleActionList.size(), 1u);
    const BattleAction& f = *b->mBattleActionList[0];
    EXPECT_EQ(f.owner_battle_index, 0);  // the losing side
    EXPECT_EQ(f.intValue, static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::AllDead));
    EXPECT_TRUE(f.skill_invalid);  // both last decks fell: a draw
  }
  {
    Kit kit;
    auto b = kit.Make(eBattleMode::Raid, One(101), {One(201)});
    CS_BattleContinueCostData cost;
    cost.continue_count = 1;
    b->mContinueCostList.push_back(cost);
    b->mBattleMode = eBattleMode::WorldDungeon;  // client-run, so that the battle itself decides
    b->Begin(1);
    b->ClearActions();
    KillSide(*b, b->mPlayerCardDeck_1);
    b->mPlayerCardDeck_1->mCardList[0]->ClearActions();
    EXPECT_EQ(b->CheckAllDead(false), 3);
    EXPECT_EQ(TakeKinds(*b), Kinds{"BattleContinueCheck"});
    EXPECT_EQ(b->CheckAllDead(false), 3);
    b->Respawn();
    EXPECT_EQ(TakeKinds(*b), Kinds{"BattleRespawn"});
    Card& card = *b->mPlayerCardDeck_1->mCardList[0];
    EXPECT_EQ(TakeCardKinds(card), Kinds{"Respawn"});
    EXPECT_EQ(card.HP(), card.HPMax());
    EXPECT_EQ(b->CurrentContinueCount, 1);
    EXPECT_EQ(b->CheckAllDead(false), 0);
    EXPECT_TRUE(
        b->IsContinueAvailable());  // a threshold table: the server's answer limits continues
  }
}

TEST(BattleStepMachineTest, ContinueCostsAreAThresholdTable) {
  Kit kit;
  auto b = kit.Make(eBattleMode::Raid, One(101), {One(201)});
  for (int n : {1, 3, 5}) {
    CS_BattleContinueCostData c;
    c.continue_count = n;
    b->mContinueCostList.push_back(c);
  }
  const std::pair<int, int> rows[] = {{0, -1}, {1, 1}, {2, 1}, {4, 3}, {9, 5}};
  for (auto [n, expected] : rows) {
    const CS_BattleContinueCostData* found = b->FindContinueData(n);
    EXPECT_EQ(found ? found->continue_count : -1, expected) << n;
  }
}

TEST(BattleFinishTest, ForcedAllDeadKillsTheOwnerSide) {
  struct Row {
    int side;
    eBattleAllDeadType type;
    Kinds kinds;
    int winner;  // -1: no finish
  };
  const Row rows[] = {
      {1,
       eBattleAllDeadType::ForcedDead,
       {"BattleFinished"},
       0},  // the developer win: the enemy dies
      {0, eBattleAllDeadType::ForcedDead, {"BattleFinished"}, 1},
      {1, eBattleAllDeadType::ForChangePhase, {}, -1},  // the caller adds the next phase
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.side);
    Kit kit;
    auto b = kit.Make(eBattleMode::WorldDungeon, One(101), {One(201), One(202)});
    b->Begin(1);
    b->ClearActions();
    b->ForcedAllDead(r.side, r.type);
    EXPECT_EQ(TakeKinds(*b), r.kinds);
    Card& dead = *b->CurrentDeckOf(static_cast<std::uint8_t>(r.side))->mCardList[0];
    EXPECT_TRUE(dead.IsDead());
    const auto lines = TakeCardActions(dead);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(
        lines.back().rfind("Dead flag=None iv=" + std::to_string(static_cast<int>(r.type)), 0), 0u)
        << lines.back();
    if (r.winner >= 0) {
      EXPECT_EQ(b->State(), Battle::eState::Finished);
    }
  }
}

TEST(BattleFinishTest, NothingFollowsAFinish) {
  Kit kit;
  kit.AddSkill(1001, eSKILL_TARGET_TYPE::Enemy,
               {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 100)});
  auto b = kit.Make(eBattleMode::WorldDungeon, One(101), {One(201)});
  b->Begin(1);
  b->ClearActions();
  // The page's pause exit finishes the battle...
  auto finish = b->POP_BattleAction();
  finish->action_type = eBattleActionType::BattleFinished;
  finish->owner_battle_index = 0;
  finish->intValue = static_cast<int>(eBATTLE_FORCED_FINISHED_REASON::PauseExit);
  ASSERT_TRUE(b->AddBattleAction(std::move(finish), false));
  b->ClearActions();
  // ... and nothing after it emits anything: no second finish from any path.
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  b->ForcedAllDead(1, eBattleAllDeadType::ForcedDead);
  b->ForcedBattleFinished(1, eBATTLE_FORCED_FINISHED_REASON::SoulTowerFinished, -1);
  b->CheckTurnCount();
  EXPECT_EQ(b->CheckAllDead(false), 4);
  EXPECT_EQ(b->Tick(5), 0);
  EXPECT_FALSE(b->FireAttack(own, nullptr));
  EXPECT_EQ(b->FindActivatedCard(true), nullptr);
  EXPECT_FALSE(b->TickReal(1, KVL::DateTime()));
  EXPECT_TRUE(b->mBattleActionList.empty());
}

TEST(BattleFinishTest, TurnLimitAndTimeLimits) {
  {
    Kit kit;
    auto b = kit.Make(eBattleMode::TrainingCenter, One(101), {One(250)});
    b->Turn_Max = 2;
    std::vector<std::pair<int, int>> reported;
    b->mOnTurnCountAddCallback = [&](int total, int max) { reported.emplace_back(total, max); };
    b->Begin(1);
    Card& own = *b->mPlayerCardDeck_1->mCardList[0];
    Card& enemy = *b->mPlayerCardDeck_2->mCardList[0];
    b->FireAttack(enemy, &own);  // the enemy's commands do not count
    b->CheckTurnCount();
    b->FireAttack(own, &enemy);
    b->CheckTurnCount();
    b->ClearActions();
    b->FireAttack(own, &enemy);
    b->CheckTurnCount();
    b->CheckTurnCount();
    const Kinds kinds = TakeKinds(*b);
    ASSERT_EQ(kinds, (Kinds{"FireAttack", "BattleFinished"}));
    EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
  }
  for (bool window : {true, false}) {
    SCOPED_TRACE(window);
    Kit kit;
    auto b = kit.Make(eBattleMode::TrainingCenter, One(101), {One(250)});
    const KVL::DateTime start(2024, 5, 1, 10, 0, 0);
    if (window) {
      b->SetFinishTimeout(start, start.AddSeconds(2));
    } else {
      b->Timeout_PlayTotal = 2;
    }
    b->Begin(1);
    b->ClearActions();
    EXPECT_TRUE(
        b->TickReal(5, start.AddSeconds(5)));  // play time counts from the opening routine on
    b->mBattlePlayTimeRealStart = true;
    EXPECT_TRUE(b->TickReal(1, start.AddSeconds(1)));
    EXPECT_FALSE(b->TickReal(1.5f, start.AddSeconds(2.5)));
    ASSERT_EQ(b->mBattleActionList.size(), 1u);
    const auto reason = window ? eBATTLE_FORCED_FINISHED_REASON::TimeFinished
                               : eBATTLE_FORCED_FINISHED_REASON::TimeExpired;
    EXPECT_EQ(b->mBattleActionList[0]->intValue, static_cast<int>(reason));
    EXPECT_EQ(b->mBattleActionList[0]->floatValue, 2.5f);
    EXPECT_FALSE(b->TickReal(1, start.AddSeconds(4)));
  }
}

TEST(BattleQueueTest, WhoMayQueue) {
  Kit kit;
  auto arena = kit.Make(eBattleMode::Arena, One(101), {One(201)});
  auto record = [&](Battle& b) {
    auto a = b.POP_BattleAction();
    a->action_type = eBattleActionType::CardActivated;
    return a;
  };
  EXPECT_FALSE(
      arena->AddBattleAction(record(*arena), false));  // server-run: only the server queues
  EXPECT_TRUE(arena->AddBattleAction(record(*arena), true));
  arena->Begin(1);  // the server sends the opening
  EXPECT_EQ(TakeKinds(*arena), Kinds{"CardActivated"});
  arena->AddBattleActionLock = true;
  EXPECT_FALSE(arena->AddBattleAction(record(*arena), true));
  EXPECT_FALSE(arena->AddBattleAction(nullptr, true));

  auto dungeon = kit.Make(eBattleMode::WorldDungeon, One(101), {One(201)});
  auto used = dungeon->POP_BattleAction();
  used->action_type = eBattleActionType::FireSkill;
  used->skill_idx = 3;
  used->target_card_list = {1, 2};
  dungeon->PUSH_BattleAction(std::move(used));
  auto again = dungeon->POP_BattleAction();  // the pooled record comes back cleared
  EXPECT_EQ(BattleRecordText::Of(*again), "0 o=255:255 t=255:255 fv=0 iv=0 sk=255 inv=0 list=[]");
  const Card* owner = dungeon->mPlayerCardDeck_1->mCardList[0].get();
  auto addressed = dungeon->POP_BattleAction(owner, dungeon->mPlayerCardDeck_2->mCardList[0].get());
  EXPECT_EQ(addressed->owner_battle_index, 0);
  EXPECT_EQ(addressed->target_battle_index, 1);
}

TEST(BattleRandomTest, SeedZeroIsReplaced) {
  LogCapture log("seed");
  Kit kit;
  auto b = kit.Make(eBattleMode::WorldDungeon, One(101), {One(201)}, 0);
  EXPECT_EQ(b->Seed(), Battle::kReplacementSeed);
  EXPECT_EQ(b->RandomModule.Value(), Battle::kReplacementSeed);
  ASSERT_EQ(log.warnings.size(), 1u);
  // With seed 0 every chance would pass; the replaced generator gives both outcomes.
  int passed = 0;
  for (int i = 0; i < 200; ++i) passed += b->Roll(0.5);
  EXPECT_GT(passed, 50);
  EXPECT_LT(passed, 150);
}

TEST(BattleActivationTest, TiesBetweenReadyCards) {
  struct Row {
    const char* what;
    std::vector<CS_CardBaseData> own, enemy;
    bool card_active_random;
    int side, index;  // the card handed out
    bool draws;
  };
  const Row rows[] = {
      {"the one ready first",
       {Stats(1, 1000, 100, 50, 9)},
       {Stats(2, 1000, 100, 50, 10)},
       false,
       0,
       0,
       false},
      {"fighting power",
       {Stats(1, 1000, 100, 50, 10, 50)},
       {Stats(2, 1000, 100, 50, 10, 60)},
       false,
       1,
       0,
       false},
      {"HP", {Stats(1, 1200, 100, 50, 10)}, {Stats(2, 1000, 100, 50, 10)}, false, 0, 0, false},
      {"one side: the lower index",
       {Stats(1, 1000, 100, 50, 10), Stats(3, 1000, 100, 50, 10)},
       {Stats(2, 1000, 100, 50, 20)},
       false,
       0,
       0,
       false},
      {"both sides: a draw",
       {Stats(1, 1000, 100, 50, 10)},
       {Stats(2, 1000, 100, 50, 10)},
       false,
       -1,
       -1,
       true},
      {"CardActiveRandom skips the stats",
       {Stats(1, 1000, 100, 50, 10, 90)},
       {Stats(2, 1000, 100, 50, 10)},
       true,
       -1,
       -1,
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Kit kit;
    if (r.card_active_random)
      kit.config.global_battle_flag = eGlobalBattleConfigFlag::CardActiveRandom;
    auto b = kit.Make(eBattleMode::Duel, r.own, {r.enemy}, 77);
    b->Begin(1);
    b->ClearActions();
    RunUntilEvent(*b, 0.25f);
    const std::int64_t before = b->RandomModule.Value();
    Card* card = b->FindActivatedCard(true);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(b->RandomModule.Value() != before, r.draws);
    if (r.side >= 0) {
      EXPECT_EQ(card->BattleIndex(), r.side);
      EXPECT_EQ(card->m_Index, r.index);
    }
    EXPECT_EQ(b->FindActivatedCard(true), card);  // the same card until it acts
  }
}

TEST(BattleMeterTest, DamageIsCreditedToItsSource) {
  Kit kit;
  auto b = kit.Make(eBattleMode::WorldDungeon,
                    {Stats(101, 1000, 200, 50, 10), Stats(102, 1000, 100, 50, 10)},
                    {{Stats(201, 5000, 100, 0, 10)}});
  b->Begin(1);
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  Card& enemy = *b->mPlayerCardDeck_2->mCardList[0];
  ASSERT_TRUE(b->FireAttack(own, &enemy));
  const auto list = b->GetOnlyMaxDamageMeterList({b->mPlayerCardDeck_1}, {b->mPlayerCardDeck_2},
                                                 eCardMeterTypeFlag::Damage);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  ASSERT_TRUE((*list)[0].max_meter_list);
  EXPECT_EQ((*list)[0].max_meter_list->at(0).total_value, 5000 - enemy.HP());
  EXPECT_FALSE((*list)[1].max_meter_list);  // an empty record for a card that caused nothing
  auto collected = b->mPlayerCardDeck_2->CollectMeter(eCardMeterTypeFlag::Damage, true, true);
  ASSERT_TRUE(collected);
  EXPECT_FALSE(
      b->mPlayerCardDeck_2->CollectMeter(eCardMeterTypeFlag::Damage, true, true));  // reported once
  b->mBattleFlags = eBattleFlags::HideDamageMeter;
  EXPECT_FALSE(b->GetOnlyMaxDamageMeterList({b->mPlayerCardDeck_1}, {b->mPlayerCardDeck_2},
                                            eCardMeterTypeFlag::Damage));
}

TEST(BattleSyncTest, EntriesNamingMissingCardsAreSkipped) {
  LogCapture log("not have");
  Kit kit;
  auto b = kit.Make(eBattleMode::Arena, One(101), {One(201)});
  CS_CardStateSync good;
  good.battle_deck_idx = 1;
  good.card_idx = 0;
  good.hp = 400;
  good.hp_max = 900;
  CS_CardStateSync bad_card = good;
  bad_card.card_idx = 9;
  CS_CardStateSync bad_side = good;
  bad_side.battle_deck_idx = 7;
  b->Sync_CardStates({bad_card, good, bad_side});
  EXPECT_EQ(b->mPlayerCardDeck_2->mCardList[0]->HP(), 400);
  EXPECT_EQ(b->mPlayerCardDeck_2->mCardList[0]->HPMax(), 900);
  EXPECT_EQ(log.warnings.size(), 2u);
  b->Sync_NextBattle(5, true);
  EXPECT_EQ(log.warnings.size(), 3u);
  LogCapture skills("lacks");
  b->mPlayerCardDeck_1->mCardList[0]->DoActiveSkillSync({CS_CardActiveSkillSync{}});
  EXPECT_EQ(skills.warnings.size(), 1u);  // the card has no skill 0
}

}  // namespace
