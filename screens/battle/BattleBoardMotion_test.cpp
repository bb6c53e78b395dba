// The board's shakes as hits land: a normal or a critical attack, a skill on a whole side that
// deals damage, and one that only heals (no shake); and the board back in place afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/BattleTestKit_test.h"
#include "framework/media/tween/FlitterMiniContainer.h"
#include "net/messages/ContentMessages.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_Board.h"

namespace {

using battle_test::Act;
using battle_test::Stats;

// Each case sends one action to a fresh battle and gathers the names of the board tweens seen
// running until the action's routine finishes. The gathered names must then equal the expected
// ones exactly, so a wrong shake or an additional one fails as well as a missing one.
TEST(BattleBoardMotion, HitsShakeTheBoardByTheirWeightAndOnlyDamageShakesIt) {
  struct Case {
    const char* what;
    eBattleActionType type;
    int skillIdx;
    float critical;
    const char* shake;  // none: ""
  } cases[] = {
      {"a normal attack", eBattleActionType::FireAttack, 255, 0,
       UIBattle_Board::kNormalAttackShake},
      {"a critical attack", eBattleActionType::FireAttack, 255, 1,
       UIBattle_Board::kCriticalAttackShake},
      {"a damaging skill on every enemy", eBattleActionType::FireSkill, 0, 0,
       UIBattle_Board::kCriticalAttackShake},
      {"a heal on every friend", eBattleActionType::FireSkill, 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    s.kit.AddSkill(3, eSKILL_TARGET_TYPE::Enemy_All,
                   {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::Attack, 100,
                        eSKILL_TARGET_TYPE::Enemy_All)},
                   10);
    s.kit.AddSkill(4, eSKILL_TARGET_TYPE::Friend_All,
                   {Act(eSKILL_ACTION_TYPE::Direct, eFUNCTION_TYPE::HealPercent, 10,
                        eSKILL_TARGET_TYPE::Friend_All)},
                   10);
    // The order of the ids decides what skillIdx means in the table: 0 picks skill 3, the attack
    // on all enemies, and 1 picks skill 4, the heal on all friends.
    s.kit.AddCard(101, {3, 4});
    // Server-run, so that only the actions sent here play.
    BattleData::Instance().mBattle = s.kit.Make(eBattleMode::Arena, {Stats(101, 1000, 100, 50, 10)},
                                                {{Stats(100, 1000, 100, 50, 10)}});
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    PAGE_Battle& page = *s.Page();
    std::vector<std::string> finished;
    page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
    FlitterMiniContainer& shakes = *page.m_BattleBoard->m_TweenContainer;
    // Taken before the notify is handled, so it is the undisturbed position that the end of the
    // test compares with.
    const engine::Vector3 rest = shakes.transform().localPosition();

    BattleAction begin;
    begin.action_type = eBattleActionType::BattleBegin;
    begin.floatValue = 1;
    begin.intValue = 1;
    BattleAction hit;
    hit.action_type = c.type;
    hit.owner_battle_index = 0;
    hit.owner_card_index = 0;
    // The heal is aimed at the caster's own side 0, the other three cases at the enemy side 1.
    // Both sides have a single card, so the target list {0} already covers a whole side.
    hit.target_battle_index = c.skillIdx == 1 ? 0 : 1;
    hit.target_card_index = 0;
    hit.target_card_list = {0};
    hit.skill_idx = static_cast<std::uint8_t>(c.skillIdx);
    // For an attack this value carries the critical mark: the table's normal and critical attacks
    // differ in it alone, 0 against 1.
    hit.floatValue = c.critical;
    CS2C_BattleActionNotify notify;
    notify.action_list = std::vector<BattleAction>{begin, hit};
    page.CS2C_BattleActionNotifyHandler(notify);

    // A set, because a shake runs over many frames and would be recorded once for each of them in
    // a list.
    std::set<std::string> played;
    // The routine's name follows from the action type and must match what the page reports, or the
    // wait below runs into its limit.
    const std::string routine =
        c.type == eBattleActionType::FireAttack ? "Process_FireAttack" : "Process_FireSkill";
    ASSERT_TRUE(h.RunUntil(
        [&] {
          for (const auto& anim : shakes.TweenAnimList()) {
            if (anim->IsRunning) played.insert(anim->m_AnimName);
          }
          return battle_testing::Contains(finished, routine);
        },
        60 * 30, "the hit"));
    EXPECT_EQ(played,
              c.shake[0] == '\0' ? std::set<std::string>{} : std::set<std::string>{c.shake});
    // The loop ends with the routine, which says nothing about whether the tween has ended too;
    // the extra second lets a shake run out before the position is read.
    h.Seconds(1.0f);
    const engine::Vector3 now = shakes.transform().localPosition();
    EXPECT_NEAR(now.x, rest.x, 1e-3) << "the board comes to rest where it was";
    EXPECT_NEAR(now.y, rest.y, 1e-3);
  }
}

}  // namespace
