/*
 * Runs the battle page inside a test scene and checks what it queues, holds, loads and gives back.
 * A test loads a battle of some mode, steps frames or calls the page directly, then reads the
 * calls the scene recorded, the names of finished routines and the page's own counters. Tests that
 * compare modes or regions build a new harness and scene for each case and leave the fixture's
 * scene unloaded. Region, loop flag, legacy switch and tables are process-wide, so tests that
 * change them must set them back for the tests that follow. The last part opens the command bar on
 * one card and taps its buttons.
 */
#include "screens/battle/PAGE_Battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/ShellBattlePort.h"
#include "base/BundleAssetMaker.h"
#include "base/GlobalData.h"
#include "battle/engine/ActiveSkillBase.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/SkillFunctions.h"
#include "data/DungeonInfoManager.h"
#include "data/TableFixture_testing.h"
#include "data/TalkInfoManager.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/SaveData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/BattleShellPort.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"

namespace {

using battle_testing::Contains;
using battle_testing::Count;

// Matches a part of the message in any captured entry, whatever its severity. The log gathers over
// the whole test, so a test that asks about one step has to clear it first.
bool LogHas(const engine::testing::LogCapture& log, std::string_view text) {
  for (const auto& entry : log.entries()) {
    if (entry.condition.find(text) != std::string::npos) return true;
  }
  return false;
}

// Holds one scene per test, not yet loaded: each test picks its own mode and deck sizes, and the
// helpers that reach for the battle or the page work only after that load.
class PAGE_BattleTest : public ::testing::Test {
 protected:
  // Gives an empty string when no alarm is up or it has no label, so a search in the result fails
  // as a normal expectation and not on a null pointer.
  std::string Toast() const {
    Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  // Takes the action from the battle itself, so the battle must exist. Only the type is set here;
  // a test that needs an owner or targets fills them in afterwards.
  std::unique_ptr<BattleAction> Action(eBattleActionType type) {
    std::unique_ptr<BattleAction> action = s_.GetBattle()->POP_BattleAction();
    action->action_type = type;
    return action;
  }
  // Queues the actions as the battle would and collects them in the same frame.
  void Collect(std::vector<std::unique_ptr<BattleAction>> actions) {
    // The actions go straight into the battle's list and the page collects them in the same call.
    // No frame runs in between, so the caller can read the queued routines before any of them
    // starts to play.
    Battle& battle = *s_.GetBattle();
    for (auto& action : actions) battle.mBattleActionList.push_back(std::move(action));
    s_.Page()->CollectBattleAction();
  }

  // The scene is built from the harness, so the harness has to be declared first; it is then also
  // destroyed last.
  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST_F(PAGE_BattleTest, PostInitBuildsBothDecksThePoolsAndTheArrowsThenBeginQueuesTheOpening) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 3, 2));
  PAGE_Battle& page = *s_.Page();
  EXPECT_EQ(page.PostInitStep(), 9);
  // The two numbers given to the load are the deck sizes: 3 cards for side 0, the player's, and 2
  // for side 1, the enemy's. Together they take 5 widgets out of the card pool, which is what the
  // idle count below is short by.
  EXPECT_EQ(page.m_CardDecks[0]->CardCount(), 3);
  EXPECT_EQ(page.m_CardDecks[1]->CardCount(), 2);
  EXPECT_FALSE(page.m_CardDecks[0]->IsEnemy());
  EXPECT_TRUE(page.m_CardDecks[1]->IsEnemy());
  EXPECT_EQ(page.m_CardDecks[0]->EnemyDeck(), page.m_CardDecks[1].get());
  EXPECT_EQ(page.IdleBattleCards(), PAGE_Battle::kCardPoolCount - 5);
  EXPECT_EQ(page.IdleBuffs(), PAGE_Battle::kBuffPoolCount);
  EXPECT_EQ(page.IdleBuffEffects(), PAGE_Battle::kBuffEffectPoolCount);
  // The curves are indexed from 0 but their line names count from 1, so the last of the five,
  // index 4, is TargetLine_5.
  EXPECT_EQ(page.TargetCurves().size(), 5u);
  EXPECT_EQ(page.TargetCurves()[4]->LineName(), "TargetLine_5");
  EXPECT_TRUE(page.IsBattleBegin());
  EXPECT_TRUE(Contains(s_.calls, "sound.Load:BG_Battle"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Clones:UI_CardBurning:2"));
  // The card widgets show the cards' values once the monitors have run.
  UIBattle_Card* card = page.m_CardDecks[0]->GetCard(0);
  // An assertion and not an expectation, because the next line reads through the pointer.
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->LastHPMax(), card->GetCard()->HPMax());
}

TEST_F(PAGE_BattleTest, ThePageRunsTheBattleHeadlessAndEveryRoutineGivesBackWhatItHeld) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 3, 3));
  PAGE_Battle& page = *s_.Page();
  // Gathers the name of each routine as the page reports its end. The hook is set before any frame
  // is stepped here, so the opening routine is reported too.
  std::vector<std::string> finished;
  page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
  // On auto an activation fires at once; a manual one holds the clock for the player's command.
  page.SetAutoBattle(true);
  // Stops at the moment the firing is reported as finished, so the checks below see what the page
  // still holds right then, with no spare frames in which a late release could hide.
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished, "Process_FireSkill"); }, 60 * 30,
                          "a card was activated and fired"));
  EXPECT_TRUE(Contains(finished, "Process_CardActivated"));
  EXPECT_TRUE(s_.GetBattle()->IsRunning()) << "the opening routine began the battle's clock";
  EXPECT_FALSE(page.IsTimePause()) << "the firing released the clock";
  EXPECT_TRUE(page.IsBattleClickEnable());
  EXPECT_EQ(page.CurrentRoutine(), nullptr);
  EXPECT_EQ(s_.GetBattle()->CurrentBattleAction, eBattleActionType::FireSkill);
}

TEST_F(PAGE_BattleTest, ReleasingThePageBringsEveryPooledWidgetBack) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 3, 2));
  PAGE_Battle& page = *s_.Page();
  UIBattle_Card& card = *page.m_CardDecks[0]->GetCard(1);
  card.AddBuff(7, 0, eFUNCTION_TYPE::EvadeChance, eSKILL_BUFF_TYPE::Buff, 5, 5, 1, nullptr);
  card.AddBuff(8, 0, eFUNCTION_TYPE::MarkerDamage, eSKILL_BUFF_TYPE::DeBuff, 5, 5, 3, nullptr);
  // Four icons and their four copies make 4 x 2 = 8 widgets out of the buff pool, the number the
  // idle count below is short by.
  EXPECT_EQ(card.UIBuffList().size(), 4u);
  // Each icon has its copy in the card's large view.
  EXPECT_EQ(page.IdleBuffs(), PAGE_Battle::kBuffPoolCount - 8);
  EXPECT_EQ(page.IdleBuffEffects(), PAGE_Battle::kBuffEffectPoolCount - 1);
  shell_testing::RegisterRecordingPage("PAGE_Test");
  // Moving to another page is what releases the battle page, so the page and card references above
  // must not be used after this line.
  s_.shell.main->LoadPage("PAGE_Test");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Test", 120));
  // Read through a static record, as there is no current battle page left to ask once the other
  // page is up.
  const PAGE_Battle::PoolBalance pools = PAGE_Battle::LastReleasedPools();
  // Compares all pools at once. Two empty records would be equal as well, so the next line also
  // checks that the card pool was really made at its full size.
  EXPECT_EQ(pools.idle, pools.made);
  EXPECT_EQ(pools.made[0], PAGE_Battle::kCardPoolCount);
  EXPECT_EQ(PAGE_Battle::Current(), nullptr);
  EXPECT_TRUE(Contains(s_.calls, "sound.Unload:UI_CardDead"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Destroy:UI_BattleStart"));
}

TEST_F(PAGE_BattleTest, NoServerListenerOutlivesItsPageEvenWhenThePageIsReleasedUnhidden) {
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  // Asks the process-wide handler table for the raw packet id. A handler left there would still be
  // found after its page is gone, which is what this test is about.
  const auto listening = [] {
    return NetworkHandler::Instance().HasHandler(
        MessageDirection::CS2C, CS2C_BattleTimeSyncNotify::kvlPacketAttribute.GetPacketIdRaw());
  };
  ASSERT_TRUE(listening()) << "shown: the page hears the server";
  s_.Page()->UnInit();  // released without HidePage
  EXPECT_FALSE(listening());
}

// The three cases run one after another on the same page, so each must play its routines to the
// end before the next one collects.
TEST_F(PAGE_BattleTest, CollectionQueuesOneRoutinePerTypeWithARowCutsAtTheFinishAndHoldsTheClock) {
  // The finish's stage request waits for an answer, so the page stays for the later cases.
  PlayerRequestCapture requests;
  // The request capture above is set up before this load, so it is in place before the page can
  // send anything.
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 2, 2));
  PAGE_Battle& page = *s_.Page();
  // The queue is compared as a whole below, so the opening's own routine must have left it before
  // the first case collects.
  h_.Frames(3);
  using T = eBattleActionType;
  struct Case {
    const char* what;
    std::vector<T> types;
    std::vector<std::string> queued;
  } cases[] = {
      {"the finish ends the walk",
       {T::CardActivated, T::BattleFinished, T::FireAttack},
       {"Process_CardActivated", "Process_BattleFinished"}},
      {"types without a routine are ignored",
       {T::BossDefeat, T::SeasonFinished, T::ChangePhase},
       {"Process_ChangePhase"}},
      {"every row",
       {T::BattleComplete, T::NextBattle, T::FireDefense, T::CastingSkill, T::CastingEndSkill,
        T::S_CardActivated, T::S_CardActivatedTimeout, T::BattleContinueCheck, T::BattleRespawn,
        T::BattleStepReward, T::BossAnnounce, T::ForcedAllDead, T::ResurrectionCard,
        T::BattleEvent},
       {"Process_BattleComplete", "Process_NextBattle", "Process_FireDefense",
        "Process_CastingSkill", "Process_CastingEndSkill", "Process_S_CardActivated",
        "Process_S_CardActivatedTimeout", "Process_BattleContinueCheck", "Process_BattleRespawn",
        "Process_BattleStepReward", "Process_BossAnnounce", "Process_ForcedAllDead",
        "Process_ResurrectionCard", "Process_BattleEvent"}},
  };
  // A case lists the action types in the order they are queued and the routines expected from them
  // in the same order.
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<BattleAction>> actions;
    for (T type : c.types) actions.push_back(Action(type));
    Collect(std::move(actions));
    // In the first case FireAttack stands behind the finish and gets no routine, yet the battle's
    // list must be empty afterwards: what follows the finish is dropped, not kept for a later
    // collection. In the second case only ChangePhase has a row, so three actions give one
    // routine.
    EXPECT_EQ(page.QueuedRoutineNames(), c.queued) << c.what;
    EXPECT_TRUE(page.IsTimePause()) << c.what;
    EXPECT_TRUE(s_.GetBattle()->mBattleActionList.empty()) << c.what;
    // The step completion waits for its answer, which the test gives.
    ASSERT_TRUE(h_.RunUntil(
        [&] {
          // The routine that plays is held apart from the queue and may be null between two
          // routines, hence the check before its name is read.
          const PAGE_Battle::ActionRoutine* current = page.CurrentRoutine();
          if (current != nullptr && current->name == "Process_BattleComplete") {
            // The answer goes directly into the page's handler with an empty message. The
            // condition is asked again and again, so the answer comes once the completion has
            // become the current routine and not before.
            page.G2C_WorldDungeonStageStepAckHandler(G2C_WorldDungeonStageStepAck{});
          }
          // An empty queue alone would not do: the last routine has left the queue while it is
          // still playing, and the next case would start on top of it.
          return page.QueuedRoutineNames().empty() && !current;
        },
        60 * 10, c.what));
  }
}

TEST_F(PAGE_BattleTest, DynamicSelfFiringsOfOneSkillMergeUnlessTheLegacySwitchIsOn) {
  // Added before the load so that the battle is built with the skill known. Its target type is
  // Self, which is the kind of firing the merge applies to.
  SkillDesign& self = s_.kit.AddSkill(900, eSKILL_TARGET_TYPE::Self, {});
  self.effect_id = "SK_Self";
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 3, 2));
  PAGE_Battle& page = *s_.Page();
  h_.Frames(3);
  // Builds a firing of skill 900 from side 0 at one card of the same side. The target stands both
  // as the single index and as a list of one, and the list is what grows when firings merge.
  const auto firing = [&](std::uint8_t target, std::uint8_t skillIdx) {
    auto action = Action(eBattleActionType::FireSkill);
    action->owner_battle_index = 0;
    action->target_battle_index = 0;
    action->target_card_index = target;
    action->target_card_list = {target};
    action->skill_idx = skillIdx;
    action->intValue = 900;
    return action;
  };
  for (bool legacy : {false, true}) {
    // A static switch, read while the actions are collected, so it has to be set before Collect.
    SkillFunctionFactoryManager::g_TimerActionToSelfLegacy = legacy;
    std::vector<std::unique_ptr<BattleAction>> actions;
    actions.push_back(firing(0, 200));
    actions.push_back(firing(1, 201));
    actions.push_back(firing(1, 202));  // a target already merged adds nothing
    Collect(std::move(actions));
    // Set back before the checks, because a failing assertion leaves the test at once and would
    // otherwise leave the switch on for later tests.
    SkillFunctionFactoryManager::g_TimerActionToSelfLegacy = false;
    if (!legacy) {
      ASSERT_EQ(page.QueuedRoutineNames(), std::vector<std::string>{"Process_FireSkill"});
      const PAGE_Battle::ActionRoutine& routine = *page.QueuedRoutine(0);
      // The firing at card 0 is the one that stays. The firing at card 1 with index 201 joins it,
      // so the list becomes {0, 1}; the one with index 202 aims at card 1 again and is dropped.
      EXPECT_EQ(routine.action->target_card_list, (std::vector<std::uint8_t>{0, 1}));
      // Holds just what was added to the first firing, so card 0 has no entry here. The size is
      // asserted because the next lines read element 0.
      ASSERT_EQ(routine.merged.size(), 1u);
      EXPECT_EQ(routine.merged[0].target_card_idx, 1);
      EXPECT_EQ(routine.merged[0].skill_idx, 201);
    } else {
      EXPECT_EQ(page.QueuedRoutineNames().size(), 3u) << "played one by one";
    }
    // The opening's banners take their time before the firings play.
    ASSERT_TRUE(h_.RunUntil(
        [&] { return page.QueuedRoutineNames().empty() && !page.CurrentRoutine(); }, 60 * 5));
  }
}

TEST_F(PAGE_BattleTest, AThrowingRoutineIsDroppedWithWhatItHeldAndPausesOnlyWhereAPauseEnds) {
  struct Case {
    eBattleMode mode;
    bool paused;
  } cases[] = {{eBattleMode::WorldDungeon, true}, {eBattleMode::Arena, false}};
  for (const Case& c : cases) {
    // Each mode needs its own battle, and a pause left from one case must not reach the other.
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    ASSERT_TRUE(s.Load(c.mode, 2, 2));
    PAGE_Battle& page = *s.Page();
    // The opening plays its spawn first.
    ASSERT_TRUE(h.RunUntil(
        [&] { return page.CurrentRoutine() == nullptr && page.QueuedRoutineNames().empty(); },
        60 * 5, "the opening"));
    // The hook throws for the boss announcement alone, so the phase change queued behind it can
    // show whether the page goes on. It is set after the opening has played out.
    page.mOnRoutineStart = [](PAGE_Battle::ActionRoutine& routine) {
      if (routine.type == eBattleActionType::BossAnnounce)
        throw std::runtime_error("no boss scene");
    };
    std::vector<std::string> finished;
    page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
    Battle& battle = *s.GetBattle();
    // These go in through the battle's own entry and the page collects them during its frames,
    // unlike the helper above that collects at once.
    for (eBattleActionType type :
         {eBattleActionType::BossAnnounce, eBattleActionType::ChangePhase}) {
      auto action = battle.POP_BattleAction();
      action->action_type = type;
      battle.AddBattleAction(std::move(action), true);
    }
    h.Frames(4);
    // A routine that failed is still reported as finished, under its name with ":failed" added, so
    // whoever waits for its end hears of it.
    EXPECT_TRUE(Contains(finished, "Process_BossAnnounce:failed")) << ToName(c.mode);
    EXPECT_EQ(page.IsPause(), c.paused) << ToName(c.mode);
    EXPECT_EQ(page.CurrentRoutine(), nullptr) << "the failed routine is not kept";
    EXPECT_TRUE(page.IsBattleClickEnable());
    EXPECT_TRUE(LogHas(h.log(), "no boss scene")) << "the failure is reported";
    // Where the page pauses, the next routine waits for the pause's end; elsewhere it plays on.
    EXPECT_EQ(Contains(finished, "Process_ChangePhase"), !c.paused) << ToName(c.mode);
    // Ending the pause must be enough to let the waiting routine play: two frames later the phase
    // change is done, without being queued again.
    if (c.paused) {
      page.DoPause(false);
      h.Frames(2);
      EXPECT_TRUE(Contains(finished, "Process_ChangePhase"));
    }
    EXPECT_FALSE(page.IsTimePause());
  }
}

TEST_F(PAGE_BattleTest, TheShellPortPausesOnlyBattlesThatPauseAndReadsTheLoadedBattle) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 2, 2));
  // The port is given neither page nor battle; it finds the loaded one by itself, which the mode
  // check shows before anything is asked of it.
  BattleShellPort port;
  ASSERT_EQ(port.CurrentBattleMode(), eBattleMode::WorldDungeon);
  port.PauseBattle();
  EXPECT_TRUE(s_.Page()->IsPause());
  // The pause is lifted through the page, so the next request is made on a running battle.
  s_.Page()->DoPause(false);
  port.ForcedAllDead(1);
  // No frame runs after the request, so the page has not collected it yet and the action can be
  // looked at in the battle's list. The port's argument 1 must arrive as the side that owns it.
  ASSERT_EQ(s_.GetBattle()->mBattleActionList.size(), 1u);
  EXPECT_EQ(s_.GetBattle()->mBattleActionList[0]->action_type, eBattleActionType::ForcedAllDead);
  EXPECT_EQ(s_.GetBattle()->mBattleActionList[0]->owner_battle_index, 1);
}

TEST_F(PAGE_BattleTest, EffectsLoadFivePerFrameAndWaitAfterTheFirstOfEachFive) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 1, 1));
  PAGE_Battle& page = *s_.Page();
  struct Case {
    int perFrame;
    std::vector<long> loadedAfterEachStep;
  } cases[] = {{5, {1, 6, 11, 12}}, {-1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
  // With 5 per frame the waits come after effects 1, 6 and 11, and the rest, here one effect,
  // loads in the last step: 1, 6, 11, 12. With -1 there is a wait after every effect, so the count
  // rises by one each time.
  for (const Case& c : cases) {
    LoadEffectInfo list;
    for (int i = 0; i < 12; ++i)
      list.AddEffect("FX_" + std::to_string(i), eBattleEffectType::Skill);
    const auto loaded = [&] {
      long n = 0;
      // A find from the end that may only match at position 0 is a prefix test, so just the loads
      // of this test's own effects are counted and other recorded calls are not.
      for (const std::string& call : s_.calls) n += call.rfind("effect.Load:FX_", 0) == 0 ? 1 : 0;
      return n;
    };
    // Both cases load the same twelve names, so without this the second count would start at 12.
    s_.calls.clear();
    std::vector<long> seen;
    engine::Task task = page._Process_LoadEffect_Async(list, nullptr, c.perFrame, false);
    // The routine runs up to its first wait when it is called, so one effect is already loaded
    // before the first step.
    seen.push_back(loaded());
    while (task.Step()) seen.push_back(loaded());
    // The step that ends the routine returns false and records nothing in the loop, so what it
    // loaded is added here. When the wait after the twelfth effect has already shown 12, adding it
    // again would give one entry too many.
    if (seen.back() != 12) seen.push_back(loaded());
    EXPECT_EQ(seen, c.loadedAfterEachStep) << c.perFrame;
  }
}

TEST_F(PAGE_BattleTest, EachEffectLoadsItsOwnFileOnItsCamerasLayerAndACustomIdKeepsASecondCopy) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 1, 1));
  PAGE_Battle& page = *s_.Page();
  // Panels that draw nothing share one queue, so each gets its own here and the list loads again.
  for (std::size_t i = 0; i < page.m_Panels.size(); ++i) {
    // Gives the panels queues 3000, 3100, 3200 and so on, far enough apart that an effect placed
    // by the wrong panel shows up as a different number.
    page.m_Panels[i]->renderQueue = UIPanel::RenderQueue::Explicit;
    page.m_Panels[i]->startingRenderQueue = 3000 + static_cast<int>(i) * 100;
  }
  s_.calls.clear();
  // Stepped to its end in a bare loop; no frames pass, so nothing else of the page moves
  // meanwhile.
  engine::Task load = page.LoadDefaultEffect();
  while (load.Step()) {
  }
  page._LoadEffect("NA_Test", eBattleEffectType::NormalAttack, "", 1);
  page._LoadEffect("SK_Test", eBattleEffectType::Skill, "", 1);
  page._LoadEffect("SW_Test", eBattleEffectType::SkillWide, "", 1);
  const auto R = [&](PAGE_Battle::ePanel panel) {
    // Effects are expected five below the queue of their panel: a panel at 3100 gives "3095".
    return std::to_string(page.PanelQueue(panel) - 5);
  };
  // The effects that can lie over the whole board list one queue for each of these three panels,
  // then a fourth that differs from effect to effect.
  const std::string board = R(PAGE_Battle::Panel_Board) + "/" + R(PAGE_Battle::Panel_EnemyDeck) +
                            "/" + R(PAGE_Battle::Panel_SelfDeck) + "/";
  // The first two entries load the same file under two keys and differ in layer and in the last
  // queue, so one copy cannot stand in for the other.
  const std::string cases[] = {
      // key:file:layer:queues
      "UI_CardBurning_Large:UI_CardBurning:0:" + board + R(PAGE_Battle::Panel_Top),
      "UI_CardBurning:UI_CardBurning:1:" + board + R(PAGE_Battle::Panel_BoardTop),
      "UI_CardActive:UI_CardActive:1:" + board + R(PAGE_Battle::Panel_BoardTop),
      "UI_BattleStart:UI_BattleStart:0:" + board + R(PAGE_Battle::Panel_Top),
      "BF_Damage:BF_Damage:1:" + R(PAGE_Battle::Panel_BoardTop),
      "UI_OrderAct:UI_OrderAct:0:" + R(PAGE_Battle::Panel_CommandFront),
      "NA_Test:NA_Test:1:" + R(PAGE_Battle::Panel_Top),
      "SK_Test:SK_Test:0:" + R(PAGE_Battle::Panel_Top),
      "SW_Test:SW_Test:1:" + board + R(PAGE_Battle::Panel_BoardTop) + "/base" +
          R(PAGE_Battle::Panel_Top),
  };
  for (const std::string& c : cases) EXPECT_TRUE(Contains(s_.calls, "effect.Place:" + c)) << c;
  // The page remembers effects by their key and not by their file, so the large copy has a name of
  // its own in the list.
  const auto& names = page.LoadEffectName();
  EXPECT_NE(std::find(names.begin(), names.end(), "UI_CardBurning_Large"), names.end());
}

TEST_F(PAGE_BattleTest, TheSyncLoadDestroysFirstAndLoadsTheListUnlessOnlyDestroying) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 1, 1));
  PAGE_Battle& page = *s_.Page();
  LoadEffectInfo list;
  // The count of 3 includes the loaded effect itself, so two clones are expected on top of it.
  list.AddEffect("FX_A", eBattleEffectType::Skill, 3);
  page._Process_LoadEffect_Sync(list, nullptr, false);
  page._Process_LoadEffectClone_Sync(list);
  EXPECT_TRUE(Contains(s_.calls, "effect.Load:FX_A"));
  EXPECT_TRUE(Contains(s_.calls, "effect.Clones:FX_A:2"));
  s_.calls.clear();
  const std::vector<std::string> destroy = {"FX_A"};
  LoadEffectInfo next;
  next.AddEffect("FX_B", eBattleEffectType::Skill);
  page._Process_LoadEffect_Sync(next, &destroy, true);
  // The whole record is compared, not searched: with the last argument true the destroy is the
  // single call, and FX_B from the list is not loaded.
  EXPECT_EQ(s_.calls, (battle_testing::Calls{"effect.Destroy:FX_A"}));
  const auto& names = page.LoadEffectName();
  // A destroyed effect must also leave the list of loaded names, or the page would go on treating
  // it as present.
  EXPECT_EQ(std::find(names.begin(), names.end(), "FX_A"), names.end());
  page._Process_LoadEffect_Sync(next, nullptr, false);
  EXPECT_TRUE(Contains(s_.calls, "effect.Load:FX_B"));
}

TEST_F(PAGE_BattleTest, TheModesMusicPlaysWithItsFadeAndStopsAtOnceOnlyWhenAsked) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 1, 1));
  EXPECT_TRUE(Contains(s_.calls, "music.StopMain")) << "the lobby music does not play under it";
  EXPECT_TRUE(Contains(s_.calls, "music.Play:BG_Battle:1.0"));
  EXPECT_FALSE(Contains(s_.calls, "sound.BG_Battle")) << "music is no one-shot";
  // The two stops swap their last two flags. The one with false, true is expected to fade out and
  // destroy the music, the one with true, false to stop it now.
  s_.Page()->PlayMusic(false, false, true);
  s_.Page()->PlayMusic(false, true, false);
  EXPECT_TRUE(Contains(s_.calls, "music.Stop:BG_Battle:fade:destroy:0.5"));
  EXPECT_TRUE(Contains(s_.calls, "music.Stop:BG_Battle:now:0.5"));
}

TEST_F(PAGE_BattleTest,
       TheFirstPageParameterLeavesOutEmitterCopiesAndTheConfigFlagTheDecksEffects) {
  struct Case {
    bool cloneIgnore;
    bool notPreload;
    bool clones;
    bool deckEffect;
  } cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, true, false}};
  for (const Case& c : cases) {
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    // Gives card 100 an effect that belongs to the deck alone, so its load tells whether the
    // decks' effects were loaded ahead.
    s.kit.content.Add([] {
      CardDesign card;
      card.idn = 100;
      card.effect_id = "NA_Card100";
      card.active_skills = {2};
      return card;
    }());
    s.MakeBattle(eBattleMode::WorldDungeon, 2, 2);
    // Booted by hand and not through the scene's load, because the configuration flag has to be
    // set after the boot and before the page loads. The flag is written in both directions, since
    // the battle data is shared between the cases.
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    // The game's battle configuration, as the server's answer left it.
    BattleData::Instance().mBattleConfig.global_battle_flag =
        c.notPreload ? eGlobalBattleConfigFlag::NotPreloadEffect : eGlobalBattleConfigFlag{};
    s.calls.clear();
    s.shell.main->LoadPage("PAGE_Battle", {c.cloneIgnore});
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    EXPECT_EQ(Contains(s.calls, "effect.Clones:UI_CardDestroy:2"), c.clones);
    EXPECT_EQ(Contains(s.calls, "effect.Load:NA_Card100"), c.deckEffect);
    // Loaded in all three cases: the parameter and the flag take away copies and deck effects, not
    // the page's own effects.
    EXPECT_TRUE(Contains(s.calls, "effect.Load:UI_OrderAct"));
  }
}

// Notes the name of each animated actor asked for and hands back a plain object under the wanted
// parent, so no bundle is needed. The list belongs to the test and is held by reference, so the
// maker must be removed before the list goes.
class NamingSkelvaMaker : public BundleAssetMaker {
 public:
  explicit NamingSkelvaMaker(std::vector<std::string>& made) : made_(made) {}
  engine::GameObject* MakeSkelva(engine::Transform& parent, std::string_view name) override {
    made_.emplace_back(name);
    return &engine::GameObject::Create(std::string(name), &parent);
  }

 private:
  std::vector<std::string>& made_;
};

// A battle of the mode on stage 1 of dungeon 1001, whose begin, lose and win talks are scenes 501,
// 502 and 503.
Battle& StageBattle(battle_testing::BattleScene& s, eBattleMode mode) {
  // The table is a process-wide single instance, so an earlier test's rows are cleared before the
  // one row goes in. Tests that call this clear it again at their end.
  DungeonInfoManager::ClearInstance();
  DungeonInfoManager::Instance().ImmediateLoad(TableXml(
      "TBL_Dungeon",
      R"(<Row IDN="1001" ID="Forest" Stage="1" Step="1" MobID_1="Slime" BattleBeginScene="501")"
      R"( BattleWinScene="503" BattleLoseScene="502"/>)"));
  Battle& battle = s.MakeBattle(mode, 1, 1);
  battle.DungeonIDN = 1001;
  battle.DungeonStageIdx = 1;
  battle.DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
  return battle;
}

// A dungeon battle records its dungeon as the last played one of its kind, and in the regions
// with stage talks loads the animated actors of the stage's opening and losing talks ahead.
TEST(PAGE_BattleStartUp, ADungeonBattleIsTheLastPlayedOfItsKindAndItsStageTalksActorsLoadAhead) {
  // The dungeon number must land in the record of its own kind and leave the other at 0. The duel
  // has the same dungeon and a region with stage talks, yet records nothing and loads no actor.
  struct Case {
    eBattleMode mode;
    eGlobalType region;
    int lastDungeon;
    int lastHeavenial;
    std::vector<std::string> actors;
  } cases[] = {
      {eBattleMode::WorldDungeon, eGlobalType::WL, 1001, 0, {"Ria", "Kai"}},
      {eBattleMode::HeavenialDungeon, eGlobalType::CN, 0, 1001, {"Ria", "Kai"}},
      {eBattleMode::WorldDungeon, eGlobalType::_NOT_USED_KR, 1001, 0, {}},
      {eBattleMode::Duel, eGlobalType::WL, 0, 0, {}},
  };
  // Remembered so that each case can put the region back after its run.
  const eGlobalType region = GlobalData::g_GlobalType();
  for (const Case& c : cases) {
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    TalkInfoManager::ClearInstance();
    TalkInfoManager::Instance().UseXMLReader = true;
    // Scene 503, the winning talk, has the actor Far. No case expects that name, so loading the
    // winning talk ahead would fail the comparison.
    TalkInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBL_Talk"><Row Scene="501" Sequence="1" SkelvaActor="Ria"/>)"
        R"(<Row Scene="502" Sequence="1" SkelvaActor="Kai"/><Row Scene="503" Sequence="1" SkelvaActor="Far"/></DataList>)");
    StageBattle(s, c.mode);
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    GlobalData::set_g_GlobalType(c.region);
    std::vector<std::string> made;
    // Installed after the boot, so the list holds just the names asked for from the battle page's
    // load onwards.
    BundleAssetMaker::Install(std::make_unique<NamingSkelvaMaker>(made));
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    EXPECT_EQ(SaveData::Instance().LastPlayedDungeonIDN(), c.lastDungeon)
        << static_cast<int>(c.mode);
    EXPECT_EQ(SaveData::Instance().LastPlayedHeavenialIDN(), c.lastHeavenial)
        << static_cast<int>(c.mode);
    EXPECT_EQ(made, c.actors) << static_cast<int>(c.mode) << " in region "
                              << static_cast<int>(c.region);
    GlobalData::set_g_GlobalType(region);
    // Has to come before the end of the loop body, where the list that the maker writes to is
    // destroyed.
    BundleAssetMaker::Reset();
  }
  DungeonInfoManager::ClearInstance();
  TalkInfoManager::ClearInstance();
}

// In the regions with stage talks a dungeon battle opens with its stage's opening talk and waits
// for it; not in a loop battle, and not elsewhere.
TEST(PAGE_BattleStartUp, ADungeonBattleOpensWithItsStagesOpeningTalkWhereStageTalksShow) {
  struct Case {
    eGlobalType region;
    bool loop;
    bool talks;
  } cases[] = {
      {eGlobalType::WL, false, true},
      {eGlobalType::WL, true, false},
      {eGlobalType::_NOT_USED_KR, false, false},
  };
  const eGlobalType region = GlobalData::g_GlobalType();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.region)) + (c.loop ? " loop" : ""));
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    StageBattle(s, eBattleMode::WorldDungeon);
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    GlobalData::set_g_GlobalType(c.region);
    BattleData::Instance().mLoopBattle = c.loop;
    s.shell.dialogue->exists = true;
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    std::vector<std::string> finished;
    s.Page()->mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
    // Looks for scene 501, the opening talk of the stage row, among the talks asked for so far.
    const auto talked = [&] {
      const std::vector<int>& talks = s.shell.dialogue->talks;
      return std::find(talks.begin(), talks.end(), 501) != talks.end();
    };
    if (c.talks) {
      ASSERT_TRUE(h.RunUntil(talked, 60 * 10, "the opening talk"));
      // The talk stays open for 30 frames, so an opening that does not wait would have time to
      // move on and be noticed.
      h.Frames(30);
      EXPECT_FALSE(battle_testing::Contains(finished, "Process_BattleBegin"))
          << "the opening waits for the talk";
      // Plays the part of the dialogue telling the page that the talk is over; without it the
      // opening would stay waiting and the check below would run out of time.
      s.shell.dialogue->talkFinished(501);
    }
    EXPECT_TRUE(
        h.RunUntil([&] { return battle_testing::Contains(finished, "Process_BattleBegin"); },
                   60 * 30, "the opening"));
    // Asked after the opening has finished, so in the cases without talks it shows that none was
    // requested on the whole way there.
    EXPECT_EQ(talked(), c.talks);
    BattleData::Instance().mLoopBattle = false;
    GlobalData::set_g_GlobalType(region);
  }
  DungeonInfoManager::ClearInstance();
}

// ---- the command bar, through the real hit-test ----

class CommandBarTest : public PAGE_BattleTest {
 protected:
  // Opens the bar for the first card of the player's deck with exactly the given number of active
  // skills, whatever number an earlier call left behind.
  UIBattle_Card& OpenFor(int activeSkills) {
    PAGE_Battle& page = *s_.Page();
    UIBattle_Card& card = *page.m_CardDecks[0]->GetCard(0);
    Card& model = *card.GetCard();
    // Fills up with copies of skill 2, each with its own position in the list. The loop brings the
    // list to at least the wanted length, so the resize below can only shorten it and leaves no
    // null entries.
    while (static_cast<int>(model.mActiveSkillList.size()) < activeSkills) {
      model.mActiveSkillList.push_back(std::make_unique<ActiveSkillBase>(
          *s_.kit.content.FindSkill(2), static_cast<int>(model.mActiveSkillList.size()),
          SkillBase::eSkillFromType::Added));
    }
    model.mActiveSkillList.resize(activeSkills);
    // Closed first, so that the bar is built again from the changed skill list.
    page.m_CommandContainer->Close(nullptr);
    page.m_CommandContainer->Open(card, nullptr, {}, false);
    // An expectation, because the assertion form of the test library returns without a value and
    // cannot be used in a function that returns one.
    EXPECT_TRUE(s_.WaitForCommandBars());
    return card;
  }
  // A button that is not active counts as None, whatever type it still carries, so the result has
  // one entry per slot and can be compared as a whole.
  std::vector<eCOMMAND_TYPE> Types() const {
    std::vector<eCOMMAND_TYPE> types;
    for (UIBattle_Command* command : s_.Page()->m_CommandContainer->Commands()) {
      types.push_back(command->IsActived() ? command->CommandType() : eCOMMAND_TYPE::None);
    }
    return types;
  }
};

// Attack takes one of six slots, which leaves five. Four skills use 1 + 4 and defence gets the
// sixth; five skills fill the bar and push defence out; with six skills the last one finds no slot
// and is logged.
TEST_F(CommandBarTest, TheBarHoldsAttackTheSkillsThatFitDefenceInASlotLeftOverAndLogsTheRest) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 1, 1));
  using C = eCOMMAND_TYPE;
  struct Case {
    int skills;
    std::vector<C> slots;
    bool warned;
  } cases[] = {
      {1, {C::Attack, C::Skill, C::Defense, C::None, C::None, C::None}, false},
      {3, {C::Attack, C::Skill, C::Skill, C::Skill, C::Defense, C::None}, false},
      {4, {C::Attack, C::Skill, C::Skill, C::Skill, C::Skill, C::Defense}, false},
      {5, {C::Attack, C::Skill, C::Skill, C::Skill, C::Skill, C::Skill}, false},
      {6, {C::Attack, C::Skill, C::Skill, C::Skill, C::Skill, C::Skill}, true},
  };
  for (const Case& c : cases) {
    // A warning from an earlier case must not count for this one.
    h_.log().Clear();
    OpenFor(c.skills);
    EXPECT_EQ(Types(), c.slots) << c.skills;
    EXPECT_EQ(LogHas(h_.log(), "do not fit"), c.warned) << c.skills;
  }
}

TEST_F(CommandBarTest, ACoolingSkillTappedShowsTheRefusalAndInAutoBattleNothingHappens) {
  ASSERT_TRUE(s_.Load(eBattleMode::WorldDungeon, 1, 1));
  PAGE_Battle& page = *s_.Page();
  std::vector<std::string> selected;
  // The same hook also reports chosen commands, as "OnCommandSelected:" with the type, so an empty
  // list means that no button fired.
  page.mOnRoutineFinished = [&](const std::string& name) { selected.push_back(name); };
  UIBattle_Card& card = OpenFor(1);
  ActiveSkillBase& skill = *card.GetCard()->mActiveSkillList[0];
  skill.mCoolFull = 10000;
  skill.mCoolRemain = 4000;
  // The bar was opened while the skill was still ready. It is opened again so that its buttons are
  // set up with 4000 of 10000 cooling time left.
  page.m_CommandContainer->Close(nullptr);
  page.m_CommandContainer->Open(card, nullptr, {}, false);
  ASSERT_TRUE(s_.WaitForCommandBars());
  // Slot 0 is the attack, so the card's one skill sits in slot 1.
  UIBattle_Command& command = *page.m_CommandContainer->Commands()[1];
  ASSERT_TRUE(command.CannotFire());
  EXPECT_EQ(command.CannotFireReasonTextKey(), "Battle_CannotSkillFireAlarm");

  s_.calls.clear();
  h_.Tap("**/CommandContainer/Grid/Command_1");
  EXPECT_NE(Toast().find("Battle_CannotSkillFireAlarm"), std::string::npos) << Toast();
  EXPECT_TRUE(Contains(s_.calls, "sound.UI_Button_E"));
  EXPECT_TRUE(selected.empty());

  // The attack button fires its handler.
  h_.Tap("**/CommandContainer/Grid/Command_0");
  EXPECT_TRUE(Contains(selected, "OnCommandSelected:Attack"));

  h_.Frames(120);  // the toast goes
  // On auto the same two taps are repeated. Neither the refusal sound nor the attack's handler may
  // come, though both did a moment ago.
  page.SetAutoBattle(true);
  s_.calls.clear();
  selected.clear();
  h_.Tap("**/CommandContainer/Grid/Command_1");
  h_.Tap("**/CommandContainer/Grid/Command_0");
  EXPECT_FALSE(Contains(s_.calls, "sound.UI_Button_E"));
  EXPECT_TRUE(selected.empty());
}

}  // namespace
