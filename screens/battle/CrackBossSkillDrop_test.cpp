// The guild crack boss drops its hit rewards after an own skill as after an own attack: once the
// firing has played, the next queued reward flies from a card that was hit into the HUD's tally,
// in the close-up and in the wide presentation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "player/SaveData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_CardReward.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"

namespace {

// Builds a gold reward whose count doubles as its label, so the test can tell which queue entry
// was dropped.
CS_RewardData Gold(int count) {
  CS_RewardData reward;
  reward.reward_type = eREWARD_TYPE::Gold;
  reward.reward_count = count;
  return reward;
}

TEST(CrackBossSkillDrop, AnOwnSkillOnTheBossDropsTheNextQueuedReward) {
  struct Case {
    const char* what;
    eSKILL_TARGET_TYPE target;
  } cases[] = {{"close-up", eSKILL_TARGET_TYPE::Enemy}, {"wide", eSKILL_TARGET_TYPE::Enemy_All}};
  // Each presentation gets its own harness and scene, so the tally and the flights of the close-up
  // cannot be counted again in the wide case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    // The same target goes to the skill and to its one action; it is all that differs between the
    // two cases.
    s.kit.AddSkill(
        3, c.target,
        {battle_test::Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 100, c.target)}, 10);
    s.kit.AddCard(101, {3});
    const eBattleMode mode = eBattleMode::RaidGuildCrackBoss;
    BattleData& data = BattleData::Instance();
    data.mBattle = s.kit.Make(mode, {battle_test::Stats(101, 1000, 100, 50, 10)},
                              {{battle_test::Stats(100, 100000, 100, 50, 30)}});
    data.mBattle->DungeonStageIdx = 1;
    // With auto off the own card waits for a command, which leaves the firing to the taps below.
    SaveData::Instance().SetAutoBattle(mode, false);
    // Two unequal rewards show both how many were taken and from which end: after one firing
    // Gold(7) must remain and Gold(5) must be in the tally.
    data.GuildCrackBossBattleHitDropQueue = {Gold(5), Gold(7)};
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    PAGE_Battle& page = *s.Page();
    std::vector<std::string> finished;
    page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
    // The turn has come only when a card is active, a command is selected and no routine is still
    // running, so the taps meet an idle page.
    ASSERT_TRUE(h.RunUntil(
        [&] {
          return page.ActiveCard() != nullptr && page.SelectedCommand() != nullptr &&
                 page.CurrentRoutine() == nullptr;
        },
        60 * 60, "the own card's turn"));
    ASSERT_EQ(page.ActiveCard(), page.m_CardDecks[0]->GetCard(0));
    UIBattle_Command* skill = nullptr;
    for (UIBattle_Command* command : page.m_CommandContainer->Commands()) {
      if (command != nullptr && command->CommandType() == eCOMMAND_TYPE::Skill) skill = command;
    }
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(page.m_BattleUI->TakedHitDropRewardList().empty());
    // The first tap only selects the skill, replacing the command the turn opened with.
    page.OnCommandSelected(*skill);
    page.OnCommandSelected(*skill);  // the second tap fires
    ASSERT_TRUE(h.RunUntil([&] { return battle_testing::Contains(finished, "Process_FireSkill"); },
                           60 * 30, "the firing"));
    EXPECT_EQ(data.GuildCrackBossBattleHitDropQueue.size(), 1u) << "one drop per firing";
    ASSERT_EQ(page.m_BattleUI->TakedHitDropRewardList().size(), 1u);
    EXPECT_EQ(page.m_BattleUI->TakedHitDropRewardList()[0].reward_count, 5) << "the queue's first";
    UILabel* count = page.m_BattleUI->RaidMode()->m_GuildCrackBossInfo.m_RewardCountText.get();
    ASSERT_NE(count, nullptr);
    // The tally list is already filled when the firing ends, but the label follows later, so it is
    // given up to 300 more frames. It counts rewards and not gold: one drop of 5 gold reads "1".
    EXPECT_TRUE(h.RunUntil([&] { return count->text() == "1"; }, 60 * 5,
                           "the raid panel counts the arrival"));
    EXPECT_NE(page.m_BattleUI->m_Rewards.m_RewardText->text(), "1")
        << "the crack boss counts on its own panel";
    // The drop flew to the raid panel's reward mark, not to the HUD's reward counter.
    const engine::GameObject* mark =
        page.m_BattleUI->RaidMode()->m_GuildCrackBossInfo.m_RewardPosition.get();
    ASSERT_NE(mark, nullptr);
    int flights = 0;
    // Other widgets may own position tweens too, so only those on a reward card count as flights.
    // The tween keeps its end point after landing, which lets the target be checked now.
    for (TweenPosition* fly : engine::FindObjectsOfType<TweenPosition>(true)) {
      if (fly->gameObject().GetComponent<UIBattle_CardReward>() == nullptr) continue;
      ++flights;
      EXPECT_EQ(fly->to, mark->transform().position());
    }
    // Without this count the loop above would pass even if no reward had flown at all.
    EXPECT_EQ(flights, 1);
    // The battle data is a singleton that outlives this scene, so the unused Gold(7) is removed
    // before other tests can meet it.
    data.GuildCrackBossBattleHitDropQueue.clear();
  }
}

}  // namespace
