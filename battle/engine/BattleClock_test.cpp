// The clock: frame time to battle milliseconds, and what stops it.
#include <gtest/gtest.h>

#include "battle/engine/Battle.h"
#include "battle/engine/BattleTestKit_test.h"
#include "battle/engine/SkillResolver.h"

namespace {

using namespace battle_test;

// The opening records are cleared because pending records hold the clock, and a test that ticked
// straight away would get 0. The active times are in seconds: 1.0 makes a card ready after 1000
// ms.
std::unique_ptr<Battle> Opened(Kit& kit, float own_active, float enemy_active) {
  auto b = kit.Make(eBattleMode::Duel, {Stats(101, 1000, 100, 0, own_active)},
                    {{Stats(201, 1000, 100, 0, enemy_active)}});
  b->Begin(1);
  b->ClearActions();
  return b;
}

TEST(BattleClockTest, FrameTimeCarriesBelowAMillisecond) {
  Kit kit;
  auto b = Opened(kit, 100, 100);
  EXPECT_EQ(b->Tick(0.0004f), 0);
  EXPECT_EQ(b->Tick(0.0004f), 0);
  EXPECT_EQ(b->Tick(0.0004f), 1);  // 1.2 ms so far
  // A negative or NaN frame adds nothing and leaves the clock where it was, so SimMs still reads 1
  // below.
  EXPECT_EQ(b->Tick(-1), 0);
  EXPECT_EQ(b->Tick(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(b->SimMs(), 1);
}

TEST(BattleClockTest, StopsAtTheMillisecondACardIsReady) {
  Kit kit;
  auto b = Opened(kit, 1.0f, 3.0f);
  EXPECT_EQ(b->Tick(5), 1000);  // the rest of the frame is dropped
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  EXPECT_TRUE(own.IsReady());
  // Milliseconds are numbered from 0, so the last of the 1000 that ran is number 999.
  EXPECT_EQ(own.mReadyMs, 999);
  EXPECT_EQ(b->Tick(5), 0);  // nothing runs while a card is ready
  ASSERT_TRUE(b->FireAttack(own, nullptr));
  EXPECT_EQ(b->Tick(5), 0);  // nor while records are pending
  b->ClearActions();
  EXPECT_EQ(b->Tick(5), 1000);
  EXPECT_EQ(b->SimMs(), 2000);
}

// However the frames fall, the events come at the same battle times.
TEST(BattleClockTest, EventTimesDoNotDependOnFrames) {
  std::vector<std::int64_t> reference;
  for (float dt : {1.0f / 30, 1.0f / 144, 0.1f, 0.0037f}) {
    Kit kit;
    auto b = Opened(kit, 1.3f, 2.1f);
    std::vector<std::int64_t> times;
    while (times.size() < 8) {
      b->Tick(dt);
      if (Card* c = b->FindActivatedCard(true)) {
        // Packs the time and the acting card into one number: battle index 1 at 1300 ms gives
        // 13001. This stays unambiguous while battle indexes are below 10.
        times.push_back(b->SimMs() * 10 + c->BattleIndex());
        b->FireAttack(*c, nullptr);
        b->ClearActions();
      }
    }
    // The first frame length sets the times that the other three are compared with.
    if (reference.empty()) reference = times;
    EXPECT_EQ(times, reference) << dt;
  }
}

TEST(BattleClockTest, ADeathOverTimeStopsTheClock) {
  Kit kit;
  auto b = Opened(kit, 100, 100);
  Card& own = *b->mPlayerCardDeck_1->mCardList[0];
  own.m_HP = 30;
  BuffRequest dot;
  dot.function = eFUNCTION_TYPE::Attack;
  dot.action_type = eSKILL_ACTION_TYPE::Tick;
  dot.duration = 10;
  dot.tick_time = 1;
  dot.process_value = 20;
  b->Resolver().AddBuff(own, dot);
  EXPECT_EQ(b->Tick(10), 2000);  // 30 HP, 20 per second: dies in the second process
  EXPECT_TRUE(own.IsDead());
  EXPECT_EQ(b->Tick(10), 0);  // a wiped side waits for CheckAllDead
  EXPECT_EQ(b->CheckAllDead(false), Battle::kFinished);
}

TEST(BattleClockTest, JumpingBetweenEventsGivesTheSameBattle) {
  std::vector<std::string> logs[2];
  for (int slow = 0; slow < 2; ++slow) {
    Kit kit;
    auto b = kit.Make(eBattleMode::Duel,
                      {Stats(101, 3000, 150, 20, 3.3f), Stats(102, 2000, 200, 10, 2.9f)},
                      {{Stats(201, 4000, 120, 30, 4.1f), Stats(202, 2500, 90, 5, 2.2f)}}, 5);
    // The second run steps through every millisecond and the first jumps between events; their
    // logs must match.
    b->mStepEveryMillisecond = slow == 1;
    b->mOnBattleActionAdded = [&](const BattleAction& a) {
      logs[slow].push_back(BattleRecordText::Of(a));
    };
    b->Begin(1);
    // 20000 frames of 1/30 s are at most about 667 s of battle time, so a battle that never ends
    // fails the check below and does not hang the test.
    for (int frame = 0; frame < 20000 && !b->IsFinished(); ++frame) {
      // Last frame's records must go first, or Tick would return 0 and the battle would stand
      // still.
      b->ClearActions();
      b->Tick(1.0f / 30);
      if (!b->HasBattleAction() && b->CheckAllDead(false) == 0) {
        if (Card* c = b->FindActivatedCard(true)) b->FireAttack(*c, nullptr);
      }
    }
    EXPECT_TRUE(b->IsFinished());
  }
  EXPECT_EQ(logs[0], logs[1]);
}

}  // namespace
