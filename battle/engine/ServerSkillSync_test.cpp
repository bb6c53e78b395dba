// The server's casts and firings mirrored onto the skills of a server-run battle: the casting the
// HUD shows, the server clock running it down, and its end by a firing or a cancel.
#include <gtest/gtest.h>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/BattleTestKit_test.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"

namespace {

using battle_test::Act;
using battle_test::Stats;

class ServerSkillSync : public ::testing::Test {
 protected:
  ServerSkillSync() {
    kit.AddSkill(
        7, eSKILL_TARGET_TYPE::Enemy,
        {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 100, eSKILL_TARGET_TYPE::Enemy)},
        10, 4);
    kit.AddSkill(
        8, eSKILL_TARGET_TYPE::Enemy,
        {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 50, eSKILL_TARGET_TYPE::Enemy)}, 6,
        2);
    kit.AddCard(100, {7, 8});
    battle = kit.Make(eBattleMode::Arena, {Stats(100, 1000, 100, 50, 10)},
                      {{Stats(100, 1000, 100, 50, 10)}});
    battle->Begin(1);
    own = battle->mPlayerCardDeck_1->mCardList[0].get();
    enemy = battle->mPlayerCardDeck_2->mCardList[0].get();
    cast = own->GetActiveSkill(0);
    other = own->GetActiveSkill(1);
  }

  battle_test::Kit kit;
  std::unique_ptr<Battle> battle;
  Card* own = nullptr;
  Card* enemy = nullptr;
  ActiveSkillBase* cast = nullptr;
  ActiveSkillBase* other = nullptr;
};

TEST_F(ServerSkillSync, ACastRunsOnTheServersClockUntilTheFiringEndsItWithTheServersCoolDown) {
  ASSERT_TRUE(battle->WithServerSide());
  ASSERT_NE(cast, nullptr);
  cast->Sync_CastingSkill_Action(*own, 4.0f, enemy);
  EXPECT_EQ(own->mCastingSkill, cast);
  EXPECT_EQ(own->mCastingTarget, enemy);
  EXPECT_FLOAT_EQ(cast->RemainCastingTime(), 4.0f);
  EXPECT_FALSE(own->IsReady());

  battle->Tick(1.0f);
  EXPECT_NEAR(cast->RemainCastingTime(), 3.0f, 1e-4);
  EXPECT_NEAR(cast->RemainCastingTimePercent(), 0.75f, 1e-4);
  // The server decides when the cast completes: a late firing finds the casting full, not fired.
  battle->Tick(10.0f);
  EXPECT_EQ(own->mCastingSkill, cast);
  EXPECT_TRUE(battle->mBattleActionList.empty());

  cast->Sync_FireSkill_Action(7.5f);
  EXPECT_EQ(own->mCastingSkill, nullptr);
  EXPECT_EQ(own->mCastingTarget, nullptr);
  EXPECT_FALSE(cast->IsCasting());
  EXPECT_FLOAT_EQ(cast->RemainCoolTime(), 7.5f);
  EXPECT_NEAR(cast->RemainCoolTimePercent(), 0.75f, 1e-4) << "a share of the skill's own cool-down";
}

TEST_F(ServerSkillSync, FiringsCancelsAndNewCastsEachLeaveOneCastingSkill) {
  struct Case {
    const char* what;
    float coolValue;
    float remainCool;  // after the firing; -1 used up
  } firings[] = {
      {"a cool-down", 3.0f, 3.0f},
      {"none left", 0.0f, 0.0f},
      {"used up", -1.0f, -1.0f},
  };
  for (const Case& c : firings) {
    SCOPED_TRACE(c.what);
    // A firing without a cast before it (no casting time) only sets the cool-down.
    other->Sync_FireSkill_Action(c.coolValue);
    EXPECT_FLOAT_EQ(other->RemainCoolTime(), c.remainCool);
    EXPECT_EQ(own->mCastingSkill, nullptr);
  }

  // A cancel ends the cast on the card too, so the gauge runs again.
  cast->Sync_CastingSkill_Action(*own, 4.0f, nullptr);
  cast->Sync_CastingCancel_Action(2.0f);
  EXPECT_EQ(own->mCastingSkill, nullptr);
  EXPECT_FALSE(cast->IsCasting());
  const std::int64_t gauge = own->mGaugeProgress;
  battle->Tick(0.5f);
  EXPECT_GT(own->mGaugeProgress, gauge);

  // A second skill's cast replaces the first one's; a cast of no time is none.
  cast->Sync_CastingSkill_Action(*own, 4.0f, enemy);
  other->Sync_CastingSkill_Action(*own, 2.0f, nullptr);
  EXPECT_EQ(own->mCastingSkill, other);
  EXPECT_FALSE(cast->IsCasting());
  EXPECT_EQ(own->mCastingTarget, nullptr);
  other->Sync_CastingSkill_Action(*own, 0.0f, enemy);
  EXPECT_EQ(own->mCastingSkill, nullptr);
  EXPECT_FALSE(other->IsCasting());
  // The first skill's late firing leaves the card's casting alone.
  other->Sync_CastingSkill_Action(*own, 2.0f, nullptr);
  cast->Sync_FireSkill_Action(1.0f);
  EXPECT_EQ(own->mCastingSkill, other);
}

}  // namespace
