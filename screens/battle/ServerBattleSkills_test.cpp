// A server-run battle's skill casts and firings, driven by the server's notifications: the page
// mirrors the cast onto the card (its casting and target, run down by the server's clock) and the
// firing's cool-down onto the skill, and shows the other side's command clock no longer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "net/messages/ContentMessages.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"

namespace {

// Builds an action from card 0 of side 0 against card 0 of side 1, with skill 0. The meaning of
// the value depends on the type: the casting time for CastingSkill, the cool-down for FireSkill.
// Tests overwrite single fields for the odd cases.
BattleAction Action(eBattleActionType type, float value = 0) {
  BattleAction a;
  a.action_type = type;
  a.owner_battle_index = 0;
  a.owner_card_index = 0;
  a.target_battle_index = 1;
  a.target_card_index = 0;
  a.skill_idx = 0;
  a.floatValue = value;
  return a;
}

CS2C_BattleActionNotify Notify(std::vector<BattleAction> actions) {
  CS2C_BattleActionNotify notify;
  notify.action_list = std::move(actions);
  return notify;
}

TEST(ServerBattleSkills, TheServersCastRunsOnItsClockAndTheFiringLeavesTheServersCoolDown) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  ASSERT_TRUE(s.Load(eBattleMode::Arena, 1, 1));
  PAGE_Battle& page = *s.Page();
  std::vector<std::string> finished;
  page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
  // Waits for the named routine to have ended and for no other to be running. The names pile up in
  // finished and are not cleared, so a name that had already ended once would pass at once; each
  // wait below uses a new one.
  const auto until = [&](const char* routine) {
    return h.RunUntil(
        [&] {
          return battle_testing::Contains(finished, routine) && page.CurrentRoutine() == nullptr;
        },
        60 * 20, routine);
  };
  Battle& battle = *s.GetBattle();
  Card& own = *battle.mPlayerCardDeck_1->mCardList[0];
  Card& enemy = *battle.mPlayerCardDeck_2->mCardList[0];
  ActiveSkillBase* skill = own.GetActiveSkill(0);
  ASSERT_NE(skill, nullptr);

  BattleAction begin = Action(eBattleActionType::BattleBegin, 1);
  begin.intValue = 1;
  page.CS2C_BattleActionNotifyHandler(Notify({begin}));
  ASSERT_TRUE(until("Process_BattleBegin"));

  page.CS2C_BattleActionNotifyHandler(Notify({Action(eBattleActionType::CastingSkill, 3)}));
  ASSERT_TRUE(until("Process_CastingSkill"));
  EXPECT_EQ(own.mCastingSkill, skill);
  EXPECT_EQ(own.mCastingTarget, &enemy);
  EXPECT_NEAR(skill->RemainCastingTime(), 3.0f, 1e-4);
  EXPECT_FALSE(page.m_CommandContainer->IsOpen());

  // Only the server's clock runs the cast down.
  h.Seconds(2.0f);
  // Two seconds of local frames must leave the full 3 s, or the cast would be run down twice: by
  // the frames and by the server's sync.
  EXPECT_NEAR(skill->RemainCastingTime(), 3.0f, 1e-4);
  CS2C_BattleTimeSyncNotify sync;
  sync.sync_delta_time = 1.0f;
  sync.sync_playing_time_real = 1.0f;
  page.CS2C_BattleTimeSyncNotifyHandler(sync);
  EXPECT_NEAR(skill->RemainCastingTime(), 2.0f, 1e-3);

  // The cast's end and the firing travel in one notification, in that order, so the casting state
  // is cleared and the cool-down set by the time Process_FireSkill has ended.
  BattleAction fire = Action(eBattleActionType::FireSkill, 6);
  fire.target_card_list = {0};
  page.CS2C_BattleActionNotifyHandler(Notify({Action(eBattleActionType::CastingEndSkill), fire}));
  ASSERT_TRUE(until("Process_FireSkill"));
  EXPECT_EQ(own.mCastingSkill, nullptr);
  EXPECT_FALSE(skill->IsCasting());
  EXPECT_NEAR(skill->RemainCoolTime(), 6.0f, 1e-4)
      << "the server's cool-down, not the skill's own 10 s";
  // 6 s left of the skill's own 10 s make 0.6, so the share is still measured against the skill's
  // full cool-down.
  EXPECT_NEAR(skill->RemainCoolTimePercent(), 0.6f, 1e-4);
}

// A firing the server refused, or one of an owner the page does not know, changes no skill.
TEST(ServerBattleSkills, AnInvalidFiringLeavesTheSkillsAlone) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  ASSERT_TRUE(s.Load(eBattleMode::Arena, 1, 1));
  PAGE_Battle& page = *s.Page();
  std::vector<std::string> finished;
  page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
  ActiveSkillBase* skill = s.GetBattle()->mPlayerCardDeck_1->mCardList[0]->GetActiveSkill(0);
  ASSERT_NE(skill, nullptr);
  BattleAction begin = Action(eBattleActionType::BattleBegin, 1);
  begin.intValue = 1;
  page.CS2C_BattleActionNotifyHandler(Notify({begin}));
  BattleAction refused = Action(eBattleActionType::FireSkill, 6);
  refused.skill_invalid = true;
  BattleAction stranger = Action(eBattleActionType::FireSkill, 6);
  // The deck was loaded with one card a side, so index 9 names no card.
  stranger.owner_card_index = 9;
  page.CS2C_BattleActionNotifyHandler(Notify({refused, stranger}));
  // Both firings must have run to their end first; checked earlier, a cool-down of 0 would only
  // show that nothing had played yet.
  ASSERT_TRUE(h.RunUntil([&] { return battle_testing::Count(finished, "Process_FireSkill") == 2; },
                         60 * 20, "both firings"));
  EXPECT_EQ(skill->RemainCoolTime(), 0.0f);
}

}  // namespace
