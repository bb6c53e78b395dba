// The battle page's scenes: the skill effect's placement, the close-up of a single-target skill,
// the battle camera's moves, the application pause's allowance, and the battle event's answer.
#include <gtest/gtest.h>

#include "framework/media/tween/FlitterMiniContainer.h"

#include "base/TolvTime.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/DeckBuilder.h"
#include "data/CardInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "framework/media/image/WQ_CameraMove.h"
#include "net/messages/CS_BattleEventData.h"
#include "net/messages/CS_BattleEventGroupData.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/_P_RaidGuildCrackBossBattleActionData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_BattleFront.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_CardLarge.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/UI_CardLarge.h"

namespace {

using battle_testing::Contains;
using Hits = PAGE_Battle::SkillEffectPlacement::Hits;

// With neither merge nor wide effect, the Self, Friend and Enemy rows put the hit on the large
// view. The other rows place it on the targets: a merged wide Friend skill gives First, while a
// merged wide Enemy skill gives All. None yields no hit even though its effect is wide.
TEST(SkillEffectPlacementTest, TheHitPlacementFollowsTheTargetTypeAndWhetherTheFiringWasMerged) {
  using T = eSKILL_TARGET_TYPE;
  struct Case {
    T type;
    bool merged;
    bool wide;
    Hits hits;
    // True in the rows whose hits are First or All, and false for LargeView and None.
    bool firstScale;
    // Own-side targets keep the owner's reversal in every row. An Enemy target has it only in the
    // large view: unmerged and not wide gives true, merged and wide gives false.
    bool reversedAsOwner;
  } cases[] = {
      {T::Self, false, false, Hits::LargeView, false, true},
      {T::Self, false, true, Hits::First, true, true},
      {T::Self, true, true, Hits::All, true, true},
      {T::Friend, true, true, Hits::First, true, true},
      {T::Friend, false, false, Hits::LargeView, false, true},
      {T::Friend_All, false, true, Hits::All, true, true},
      {T::Enemy, false, false, Hits::LargeView, false, true},
      {T::Enemy, true, true, Hits::All, true, false},
      {T::Enemy_All, false, true, Hits::All, true, false},
      {T::Enemy_All, true, true, Hits::All, true, false},
      {T::None, false, true, Hits::None, false, false},
  };
  for (const Case& c : cases) {
    const PAGE_Battle::SkillEffectPlacement place =
        PAGE_Battle::PlaceSkillEffect(c.type, c.merged, c.wide);
    // The rows carry no names, so a failure is identified by the enum's number plus its flags,
    // such as the number followed by " merged wide".
    const std::string label = std::to_string(static_cast<int>(c.type)) +
                              (c.merged ? " merged" : "") + (c.wide ? " wide" : "");
    EXPECT_EQ(place.hits, c.hits) << label;
    EXPECT_EQ(place.scaleOfFirstTarget, c.firstScale) << label;
    EXPECT_EQ(place.hitReversedAsOwner, c.reversedAsOwner) << label;
  }
}

// Shared fixture: it brings a battle up on the real page and records the name of each routine that
// finishes. A test calls Load first, then drives the page through the harness, mostly by running
// until a condition holds.
class BattleScenesTest : public ::testing::Test {
 protected:
  // Without a battle of its own, a test gets three own cards against one enemy deck of two. The
  // result is false when the shell does not start or the page does not come up, so callers assert
  // it before touching the page.
  bool Load(eBattleMode mode, std::unique_ptr<Battle> battle = nullptr) {
    if (!battle) {
      battle = s_.kit.Make(
          mode, std::vector<CS_CardBaseData>(3, battle_test::Stats(100, 3000, 100, 50, 2)),
          {std::vector<CS_CardBaseData>(2, battle_test::Stats(100, 30000, 50, 10, 3))});
    }
    // BattleData takes ownership here, before the shell boots and the page loads, so the battle is
    // already in place when the page comes up. A test that needs the battle afterwards must keep a
    // raw pointer or ask the scene for it.
    BattleData::Instance().mBattle = std::move(battle);
    if (!(s_.shell.InitGame() && s_.shell.Boot())) return false;
    s_.shell.main->LoadPage("PAGE_Battle");
    if (!s_.shell.RunUntilPage("PAGE_Battle", 120)) return false;
    // The hook can be set only once the page exists, so routines that finished earlier are not in
    // the list. The list is not cleared within a test: a name found in it means "finished at some
    // time since the load".
    s_.Page()->mOnRoutineFinished = [this](const std::string& name) { finished_.push_back(name); };
    return true;
  }
  // BattleData is a singleton that outlives the test, so a pause deadline left here would carry
  // into the next one. Zero seconds and MaxValue together are the state without an allowance.
  void TearDown() override {
    BattleData::Instance().AppPauseTimeoutSec = 0;
    BattleData::Instance().AppPauseTimeoutTime = KVL::DateTime::MaxValue();
  }

  // Declared before the scene, which is built from a reference to it. Members are constructed in
  // this order and destroyed in reverse, so the harness outlives the scene.
  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
  std::vector<std::string> finished_;
};

// The close-up lasts only part of the routine, so the wait's condition doubles as a sampler: on
// each poll it notes the two cards and whether both are large, and it ends the wait once the
// routine is reported finished.
TEST_F(BattleScenesTest, ASingleTargetSkillMeetsItsTargetLargeAtTheFrontAndBothGoBack) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon));
  PAGE_Battle& page = *s_.Page();
  UIBattle_BattleFront& front = *page.m_BattleFront;
  bool sawBothLarge = false;
  float blackout = 0;
  // Auto battle makes skills fire without any taps from the test.
  page.SetAutoBattle(true);
  UIBattle_Card* owner = nullptr;
  UIBattle_Card* target = nullptr;
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        // There may be no current routine, and a routine may carry no action, so both are checked
        // before the card indexes are read.
        const PAGE_Battle::ActionRoutine* routine = page.CurrentRoutine();
        if (routine != nullptr && routine->type == eBattleActionType::FireSkill &&
            routine->action) {
          owner = page.FindBattleCard(routine->action->owner_battle_index,
                                      routine->action->owner_card_index);
          target = page.FindBattleCard(routine->action->target_battle_index,
                                       routine->action->target_card_index);
          if (owner != nullptr && target != nullptr && owner->IsCardLarge() &&
              target->IsCardLarge()) {
            sawBothLarge = true;
            // The darkening fades in and out, so the highest value seen is kept; the last sample
            // alone could already be near zero.
            blackout = std::max(blackout, front.m_LargeCardBackBlackout->alpha());
          }
        }
        return Contains(finished_, "Process_FireSkill");
      },
      60 * 120, "a skill firing"));
  EXPECT_TRUE(sawBothLarge) << "owner and target show large at the front";
  EXPECT_GT(blackout, 0.0f) << "the front darkens behind them";
  ASSERT_NE(owner, nullptr);
  EXPECT_FALSE(owner->IsCardLarge()) << "back on its deck";
  EXPECT_FALSE(target->IsCardLarge());
  EXPECT_FALSE(owner->CardLarge()->gameObject().activeSelf()) << "the large view is put away";
  page.DoPause(true);  // nothing else fires while the fade ends
  // Gives the fade time to end, since the check that follows wants an alpha of exactly zero.
  h_.Seconds(0.5f);
  EXPECT_EQ(front.m_LargeCardBackBlackout->alpha(), 0.0f);
  EXPECT_NE(owner->FrontRight(), target->FrontRight()) << "the two stand on opposite sides";
  // If the owner is on the player's side, IsEnemy is false and the target must stand on the right.
  // If the owner is an enemy, the target is the player's card and must stand on the left.
  EXPECT_EQ(target->FrontRight(), !owner->Battle_Deck()->IsEnemy())
      << "the enemy side's card on the right";
}

TEST_F(BattleScenesTest, TheCameraMovesTowardABoardPointScaledAndBackHome) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon));
  PAGE_Battle& page = *s_.Page();
  WQ_CameraMove* mover = page.BattleCameraMover();
  ASSERT_NE(mover, nullptr) << "made with the battle camera";
  EXPECT_FALSE(mover->m_UseTarget);
  EXPECT_TRUE(mover->m_UseSmoothing);
  ASSERT_NE(page.BattleCameraBlur(), nullptr);
  // The expected depth is taken relative to the camera's home, so the test does not depend on
  // where the scene puts it. With a home z of -10, a scale of 0.05 would give -9.5.
  const float homeZ = mover->OriginalPosition().z;
  // The board point (100, -50) becomes the camera target (20, -10), a fifth of each coordinate.
  // The call returns the last argument it was given, as the reset does with its only one.
  EXPECT_EQ(page.BattleCameraMove(100, -50, 12345, 0.05f, 0.2f), 0.2f);
  // m_Position is where the camera is heading. It is set by the call itself, so no frames need to
  // run before it is read.
  EXPECT_FLOAT_EQ(mover->m_Position.x, 20.0f);
  EXPECT_FLOAT_EQ(mover->m_Position.y, -10.0f);
  EXPECT_FLOAT_EQ(mover->m_Position.z, homeZ - homeZ * 0.05f) << "the given z is not used";
  EXPECT_EQ(page.BattleCameraMoveReset(0.5f), 0.5f);
}

TEST_F(BattleScenesTest, TheBackgroundRidesOnTheBattleCameraAndTheBoardDrawsWithIt) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon));
  PAGE_Battle& page = *s_.Page();
  WQ_CameraMove* mover = page.BattleCameraMover();
  ASSERT_NE(mover, nullptr);
  // The background must be a child of the camera to follow it, and it shares the battle layer with
  // the board. The decks are checked to be on another layer.
  const engine::Transform& background = page.m_Panels[PAGE_Battle::Panel_Background]->transform();
  EXPECT_EQ(background.parent(), &mover->transform()) << "under the battle camera";
  EXPECT_EQ(background.localPosition().x, 0.0f);
  EXPECT_EQ(background.localPosition().y, 0.0f);
  EXPECT_EQ(background.gameObject().layer(), PAGE_Battle::kBattleLayer);
  EXPECT_EQ(page.m_BattleBoard->m_TweenContainer->gameObject().layer(), PAGE_Battle::kBattleLayer);
  EXPECT_EQ(page.m_Panels[PAGE_Battle::Panel_BoardTop]->gameObject().layer(),
            PAGE_Battle::kBattleLayer);
  EXPECT_NE(page.m_Panels[PAGE_Battle::Panel_SelfDeck]->gameObject().layer(),
            PAGE_Battle::kBattleLayer)
      << "the decks stay with the interface camera";
  // World positions are captured before the move, because a child's local position would stay the
  // same while its parent moves.
  const engine::Vector3 before = background.position();
  const engine::Vector3 cameraBefore = mover->transform().position();
  page.DoPause(true);  // no routine moves the camera meanwhile
  page.BattleCameraMove(100, -50, 0, 0.05f, 0.2f);
  h_.Seconds(1.0f);
  // Without this the comparison below could pass with both displacements at zero.
  ASSERT_NE(mover->transform().position(), cameraBefore);
  const engine::Vector3 moved = background.position() - before;
  const engine::Vector3 camera = mover->transform().position() - cameraBefore;
  EXPECT_NEAR(moved.x, camera.x, 1e-3) << "the background moves with the camera";
  EXPECT_NEAR(moved.y, camera.y, 1e-3);
}

// Switching auto battle off sends the battle camera home.
TEST_F(BattleScenesTest, SwitchingAutoOffSendsTheCameraHome) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon));
  PAGE_Battle& page = *s_.Page();
  WQ_CameraMove* mover = page.BattleCameraMover();
  ASSERT_NE(mover, nullptr);
  // Auto battle is turned on first so that the later call really switches it off.
  page.SetAutoBattle(true);
  page.BattleCameraMove(100, -50, 0, 0.05f, 0.2f);
  // Proves the target has left home; otherwise the last check would hold even if switching off did
  // nothing.
  ASSERT_FLOAT_EQ(mover->m_Position.x, 20.0f);
  page.SetAutoBattle(false);
  // Compares the target, not the transform, so the order to go home must be given within
  // SetAutoBattle itself.
  EXPECT_EQ(mover->m_Position, mover->OriginalPosition());
}

// The cases share one page and run in order. Each one pauses the application, optionally moves the
// deadline into the past, and resumes. Only an allowance above zero whose deadline has passed ends
// the battle: "no allowance" has a past deadline too, yet the battle goes on.
TEST_F(BattleScenesTest, AResumeAfterThePauseAllowanceEndsTheBattleElseItGoesOn) {
  struct Case {
    const char* name;
    float allowance;
    bool outlasted;
    bool ends;
  } cases[] = {
      // The last case ends the battle.
      {"within the allowance", 60, false, false},
      {"no allowance", 0, true, false},
      {"past the allowance", 60, true, true},
  };
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon));
  shell_testing::RegisterRecordingPage("PAGE_WorldDungeonMap");
  // The page to return to when the battle ends; a recording page is registered under this name, so
  // the last case can arrive there.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
  PAGE_Battle& page = *s_.Page();
  ASSERT_TRUE(
      h_.RunUntil([&] { return page.m_BattleUI->BattleUIStarted(); }, 60 * 20, "the HUD's start"));
  for (const Case& c : cases) {
    h_.Frames(30);
    // The case before leaves the pause menu open. It is closed here so that the check below sees
    // the menu opened by this case's own pause.
    if (page.m_BattleUI->IsUIPause()) page.m_BattleUI->OnPauseClose();
    BattleData& data = BattleData::Instance();
    data.AppPauseTimeoutSec = c.allowance;
    page.OnApplicationPause(true);
    // With 60 seconds the deadline must lie between now and MaxValue; with zero it must stay at
    // MaxValue.
    if (c.allowance > 0) {
      EXPECT_GT(data.AppPauseTimeoutTime, TolvTime::REAL_TIME()) << c.name;
      EXPECT_LT(data.AppPauseTimeoutTime, KVL::DateTime::MaxValue()) << c.name;
    } else {
      EXPECT_EQ(data.AppPauseTimeoutTime, KVL::DateTime::MaxValue()) << c.name;
    }
    EXPECT_TRUE(page.m_BattleUI->IsUIPause()) << c.name << ": the pause menu opens";
    // Puts the deadline one second back instead of waiting out the 60 seconds.
    if (c.outlasted) data.AppPauseTimeoutTime = TolvTime::REAL_TIME().AddSeconds(-1);
    page.OnApplicationPause(false);
    EXPECT_EQ(data.AppPauseTimeoutTime, KVL::DateTime::MaxValue())
        << c.name << ": the allowance is spent";
    if (c.ends) {
      // Read straight after the resume, with no frame in between: the running routine and the
      // queue are dropped at once, before the page changes.
      EXPECT_EQ(page.CurrentRoutine(), nullptr) << c.name;
      EXPECT_TRUE(page.QueuedRoutineNames().empty()) << c.name;
      EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap", 300))
          << c.name << ": back to the map";
    } else {
      h_.Frames(10);
      EXPECT_EQ(s_.shell.main->CurrentPageName(), "PAGE_Battle") << c.name;
    }
  }
}

// Follows a reward event through alarm, answer and end. The battle clock must stand still while
// the question is open, and an answer that cannot be sent must not hold the battle up.
TEST_F(BattleScenesTest, AnAcceptedRewardEventWhoseAnswerCannotComeGoesOnWithoutTheReward) {
  std::unique_ptr<Battle> battle =
      s_.kit.Make(eBattleMode::EventDungeon,
                  std::vector<CS_CardBaseData>(2, battle_test::Stats(100, 30000, 10, 50, 2)),
                  {std::vector<CS_CardBaseData>(1, battle_test::Stats(100, 30000, 10, 10, 3))});
  CS_BattleEventGroupData group;
  group.group_idx = 7;
  CS_BattleEventData event;
  event.idx = 3;
  // The event becomes due by the battle's total play time, with a small value so that the alarm
  // comes soon after the start.
  event.active_type = eBATTLE_EVENT_ACTIVE_TYPE::PlayTimeTotal;
  event.active_type_value = 1;
  event.active_message = "A chest!";
  event.result_type = eBATTLE_EVENT_RESULT_TYPE::DirectReward;
  group.event_list.push_back(event);
  battle->mBattleEvent.Setup(group, 10);
  // Taken before the move below, which hands the battle over and leaves the unique_ptr null.
  Battle* raw = battle.get();
  ASSERT_TRUE(Load(eBattleMode::EventDungeon, std::move(battle)));
  PAGE_Battle& page = *s_.Page();
  UIBattle_BattleEventAlarm& alarm = *page.m_BattleUI->m_BattleEventAlarm;
  ASSERT_TRUE(h_.RunUntil([&] { return alarm.m_Root->alpha() > 0; }, 60 * 30, "the event alarm"));
  EXPECT_EQ(alarm.m_Description->text(), "A chest!");
  ASSERT_NE(page.CurrentRoutine(), nullptr);
  EXPECT_EQ(page.CurrentRoutine()->name, "Process_BattleEvent");
  // Read while the event's routine is current. Two seconds later the value must be exactly equal,
  // and after the routine's end it must grow past it.
  const double held = raw->Time_ActiveTotal();
  h_.Seconds(2.0f);
  EXPECT_EQ(raw->Time_ActiveTotal(), held) << "the clock waits for the answer";
  h_.Tap("**/BattleEventAlarm/Btn_Ok");
  // No game connection here: the request cannot go, nothing waits on it.
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleEvent"); }, 60 * 5,
                          "the event's end"));
  EXPECT_FALSE(page.IsWaitingBattleEventPacket());
  const std::optional<CS_BattleEventResultData> result = raw->mBattleEvent.GetAcceptedResult();
  ASSERT_TRUE(result);
  // The acceptance is recorded in the battle itself under the event's idx of 3, even though no
  // answer arrived.
  EXPECT_EQ(result->accepted_idx_list, (std::vector<std::int32_t>{3}));
  ASSERT_TRUE(
      h_.RunUntil([&] { return raw->Time_ActiveTotal() > held; }, 60 * 5, "the clock runs again"));
}

class BossSceneTest : public BattleScenesTest {
 protected:
  // The table must be loaded before the page is. Both dungeons have the same stage and monster,
  // and differ in that only 1001 names a scene, 301.
  void SetUp() override {
    DungeonInfoManager::ClearInstance();
    DungeonInfoManager::Instance().ImmediateLoad(
        TableXml("TBL_Dungeon",
                 R"(<Row IDN="1001" ID="Forest" Stage="1" Step="1" Scene="301" MobID_1="Slime"/>)"
                 R"(<Row IDN="1002" ID="Cave" Stage="1" Step="1" MobID_1="Slime"/>)"));
  }
  // Overriding hides the base version, so it is called explicitly to restore the pause allowance
  // as well.
  void TearDown() override {
    DungeonInfoManager::ClearInstance();
    BattleScenesTest::TearDown();
  }
  // The dungeon number and stage 1 select a row of the table above. With boss set, the second card
  // of the only enemy deck becomes the boss, so the choice cannot rely on the boss being first.
  std::unique_ptr<Battle> Dungeon(int dungeon, bool boss) {
    auto battle =
        s_.kit.Make(eBattleMode::WorldDungeon,
                    std::vector<CS_CardBaseData>(2, battle_test::Stats(100, 3000, 100, 50, 2)),
                    {std::vector<CS_CardBaseData>(2, battle_test::Stats(100, 30000, 50, 10, 3))});
    battle->DungeonIDN = dungeon;
    battle->DungeonStageIdx = 1;
    battle->DungeonDifficulty = eDUNGEON_DIFFICULTY::Normal;
    if (boss)
      battle->mEnemyCardDeckList[0]->mCardList[1]->m_BattleCardType =
          eBATTLE_CARD_TYPE::MonsterBoss;
    return battle;
  }
};

struct BossSceneCase {
  const char* name;
  int dungeon;
  bool boss;
  int scene;
};

class BossSceneChoiceTest : public BossSceneTest,
                            public ::testing::WithParamInterface<BossSceneCase> {};

// Both conditions are needed: 1001 with a boss gives 301, while 1001 without a boss and 1002 with
// one both give 0. With 0 there is no card view and the alert effect is not loaded.
TEST_P(BossSceneChoiceTest, ABossSceneIsChosenOnlyWithABossCardAndASceneNumber) {
  const BossSceneCase& c = GetParam();
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, Dungeon(c.dungeon, c.boss)));
  PAGE_Battle& page = *s_.Page();
  EXPECT_EQ(page.BossSceneNumber(), c.scene);
  EXPECT_EQ(page.BossSceneCard() != nullptr, c.scene > 0);
  EXPECT_EQ(Contains(s_.calls, "effect.Load:UI_BossAlertNew"), c.scene > 0);
  EXPECT_EQ(page.BossSceneEffectStart(), c.scene > 0 ? "UI_BossAlertNew" : "");
}

INSTANTIATE_TEST_SUITE_P(Cases, BossSceneChoiceTest,
                         ::testing::Values(BossSceneCase{"SceneAndBoss", 1001, true, 301},
                                           BossSceneCase{"NoBossCard", 1001, false, 0},
                                           BossSceneCase{"NoScene", 1002, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fake dialogue records the talk but does not finish it by itself, so the test decides when
// the opening may go on.
TEST_F(BossSceneTest, TheOpeningWaitsForTheBossTalkThenTheViewComesBackToSize) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, Dungeon(1001, true)));
  PAGE_Battle& page = *s_.Page();
  UI_CardLarge* view = page.BossSceneCard();
  ASSERT_NE(view, nullptr);
  UIWidget& alert = *page.m_BattleUI->m_BossAlertWidget;
  EXPECT_EQ(view->transform().parent(), &alert.transform()) << "the view sits under the boss alert";
  shell_testing::FakeDialogue& dialogue = *s_.shell.dialogue;
  ASSERT_TRUE(h_.RunUntil([&] { return !dialogue.talks.empty(); }, 60 * 10, "the boss talk"));
  EXPECT_EQ(dialogue.talks, (std::vector<int>{301}));
  EXPECT_FLOAT_EQ(view->transform().localScale().x, 0.8f);
  ASSERT_NE(page.m_BattleUI->m_BossAlertTween->GetAnim("move_bossalert"), nullptr);
  EXPECT_TRUE(page.m_BattleUI->m_BossAlertTween->GetAnim("move_bossalert")->IsRunning)
      << "the alert slides in";
  // Far longer than a frame or two, so an opening that did not wait for the talk would have a
  // chance to start the HUD.
  h_.Seconds(5.0f);
  EXPECT_FALSE(page.m_BattleUI->BattleUIStarted()) << "the opening waits for the talk";
  EXPECT_GT(alert.alpha(), 0.9f);
  ASSERT_TRUE(dialogue.talkFinished);
  // Stands for the end of talk 301; the checks after it cover what that releases: the HUD starts,
  // the view returns from 0.8 to full size and the alert fades.
  dialogue.talkFinished(301);
  ASSERT_TRUE(h_.RunUntil([&] { return page.m_BattleUI->BattleUIStarted(); }, 60 * 10,
                          "the opening goes on"));
  EXPECT_FLOAT_EQ(view->transform().localScale().x, 1.0f);
  EXPECT_LT(alert.alpha(), 0.1f) << "the alert faded out";
}

struct PhaseCase {
  const char* name;
  std::uint8_t phase;
  bool changes;
};

// Loads a raid whose stage 1 has one monster and stage 2 has two, so a change to phase 2 has a
// stage to build from and phase 3 has none.
class CrackBossPhaseTest : public BattleScenesTest,
                           public ::testing::WithParamInterface<PhaseCase> {
 protected:
  void SetUp() override {
    CardInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(
        TableXml("TBL_Card", R"(<Row IDN="100" ID="Golem"/>)"));
    RaidInfoManager::ClearInstance();
    RaidInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Raid",
        R"(<Row IDN="6" ID="Crack" ContentType="GuildCrackBoss" StageGroup="1" Stage="1" Step="1" MobID_1="Golem"/>)"
        R"(<Row IDN="6" ID="Crack" ContentType="GuildCrackBoss" StageGroup="1" Stage="2" Step="1" MobID_1="Golem" MobID_2="Golem"/>)"));
    // The stage's monsters come without stats; the client's ability calculator gives them some.
    DeckBuilder::g_CalcCardAbility = [](CS_CardBaseData& card) {
      // Deliberately unlike the synced 500 and 300, so the HP checks can pass only with the synced
      // values.
      card.max_hp = 1000;
      card.attack_power = 50;
      return true;
    };
  }
  void TearDown() override {
    // The calculator is static and would otherwise stay in force for later tests.
    DeckBuilder::g_CalcCardAbility = nullptr;
    CardInfoManager::ClearInstance();
    RaidInfoManager::ClearInstance();
    BattleScenesTest::TearDown();
  }
};

TEST_P(CrackBossPhaseTest, ANewPhaseBringsTheStagesMonstersAtTheirSyncedHpElseTheBattleGoesOn) {
  const PhaseCase& c = GetParam();
  ASSERT_TRUE(Load(eBattleMode::RaidGuildCrackBoss));
  PAGE_Battle& page = *s_.Page();
  Battle& battle = *s_.GetBattle();
  // Set on the live battle after loading; together with the phase these pick the raid table's row.
  battle.DungeonIDN = 6;
  battle.DungeonStageIdx = 1;
  // Waits until nothing runs or is queued, so that the opening's routines do not mix with the
  // phase change.
  ASSERT_TRUE(h_.RunUntil(
      [&] { return page.CurrentRoutine() == nullptr && page.QueuedRoutineNames().empty(); },
      60 * 10, "the opening"));
  const std::size_t decks = battle.mEnemyCardDeckList.size();
  _P_RaidGuildCrackBossBattleActionData entry;
  entry.action_type = eBattleActionType::ChangePhase;
  entry.byte_value = c.phase;
  _P_RaidGuildCrackBossBattleSyncData sync;
  sync.sync_battle_data.phase = c.phase;
  SC_RGCB_SYNC_CARD_DATA boss;
  boss.idx = 0;
  boss.card_idn = 100;
  boss.hp = 500;
  boss.hp_max = 900;
  boss.flags = eRGCB_SYNC_FLAG::IsBoss;
  // Copied from the boss, so it keeps the same card number; only the index, HP and flags tell the
  // two apart.
  SC_RGCB_SYNC_CARD_DATA minion = boss;
  minion.idx = 1;
  minion.hp = 300;
  minion.hp_max = 300;
  minion.flags = eRGCB_SYNC_FLAG{};
  sync.sync_battle_data.card_list = std::vector<SC_RGCB_SYNC_CARD_DATA>{boss, minion};
  entry.p_sync_data = sync;
  CS2C_RaidGuildCrackBossBattleActionNotify notify;
  notify.action_list = std::vector<_P_RaidGuildCrackBossBattleActionData>{entry};
  // Called directly in place of a notice from the server.
  page.CS2C_RaidGuildCrackBossBattleActionNotifyHandler(notify);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_ChangePhase"); }, 60 * 10,
                          "the phase change"));
  // Checked for both cases: the lock must be released even when the phase has no stage, or the
  // battle would take no further actions.
  EXPECT_FALSE(battle.AddBattleActionLock) << "the battle takes actions again";
  if (!c.changes) {
    EXPECT_EQ(battle.DungeonStageIdx, 1);
    EXPECT_EQ(battle.mEnemyCardDeckList.size(), decks);
    return;
  }
  EXPECT_EQ(battle.DungeonStageIdx, c.phase);
  // The new deck is appended and the earlier ones stay in the list, which is why the last entry is
  // examined.
  ASSERT_EQ(battle.mEnemyCardDeckList.size(), decks + 1);
  const CardDeck& next = *battle.mEnemyCardDeckList.back();
  ASSERT_EQ(next.mCardList.size(), 2u);
  // The entry flagged IsBoss becomes the RaidBoss and the unflagged one a plain Monster, in the
  // order of their idx.
  EXPECT_EQ(next.mCardList[0]->m_BattleCardType, eBATTLE_CARD_TYPE::RaidBoss);
  EXPECT_EQ(next.mCardList[0]->HP(), 500);
  EXPECT_EQ(next.mCardList[1]->m_BattleCardType, eBATTLE_CARD_TYPE::Monster);
  EXPECT_EQ(next.mCardList[1]->HP(), 300);
  ASSERT_TRUE(h_.RunUntil([&] { return page.GetEnemyDeck()->GetBattleCards().size() == 2u; },
                          60 * 10, "the new deck on the board"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CrackBossPhaseTest,
                         ::testing::Values(PhaseCase{"AStageOfThePhase", 2, true},
                                           PhaseCase{"NoSuchStage", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
