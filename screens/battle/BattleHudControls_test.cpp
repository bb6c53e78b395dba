// The HUD root's controls through real taps and the page's routines: the pause menu's slots and
// boxes, the auto, loop and speed buttons, the step line and clock, the reward drops of a step
// answer, and the continue offer.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "base/GlobalData.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "data/LocalizeText.h"
#include "engine/anim/Animation.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRoot.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/PlatformMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerUiPort.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_CardReward.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"
#include "screens/results/ResultTemplates.h"
#include "screens/results/UI_BattleDefeat_Raid.h"
#include "ui/PopupManager.h"
#include "ui/UIButtonText.h"

namespace {

using battle_testing::Contains;
using battle_testing::Count;

// Load hooks the page up to two lists: finished_ takes the names of routines that have ended and
// decided_ takes the lines of the battle's decision. The tests tap or call the HUD and then wait
// until one of these lists, the HUD or a popup shows the result.
class BattleHudControlsTest : public ::testing::Test {
 protected:
  // The decision hook is static and its lambda holds this fixture's address, so it must be cleared
  // before the fixture goes. The loop switch lives in a singleton and would otherwise turn auto on
  // in the next test.
  void TearDown() override {
    PAGE_Battle::onBattleDecided = nullptr;
    BattleData::Instance().mLoopBattle = false;
  }
  // Three strong own cards against `steps` steps of two monsters; `setup` adjusts the battle before
  // the page takes it.
  bool Load(eBattleMode mode, int steps, bool weakEnemies,
            const std::function<void(Battle&)>& setup = {}) {
    std::vector<CS_CardBaseData> own(3, battle_test::Stats(100, 3000, 400, 50, 2));
    std::vector<std::vector<CS_CardBaseData>> enemy;
    // With 150 HP the monsters fall quickly, for tests that need a step to be won. With 30000 the
    // battle goes on while a test works the HUD.
    const int hp = weakEnemies ? 150 : 30000;
    for (int s = 0; s < steps; ++s)
      enemy.push_back(std::vector<CS_CardBaseData>(2, battle_test::Stats(100, hp, 50, 10, 3)));
    // The battle is put into the singleton and adjusted before the page loads, as the page takes
    // it from there.
    BattleData::Instance().mBattle = s_.kit.Make(mode, own, enemy);
    if (setup) setup(*BattleData::Instance().mBattle);
    if (!(s_.shell.InitGame() && s_.shell.Boot())) return false;
    s_.shell.main->LoadPage("PAGE_Battle");
    if (!s_.shell.RunUntilPage("PAGE_Battle", 120)) return false;
    // This hook sits on the page object and can be set only once the page exists. The opening is
    // still running then, so its end is recorded and Started can find it.
    s_.Page()->mOnRoutineFinished = [this](const std::string& name) { finished_.push_back(name); };
    PAGE_Battle::onBattleDecided = [this](const std::string& line) { decided_.push_back(line); };
    return true;
  }
  // One weak own card against a monster that wipes it, in a world dungeon whose first continue
  // costs 10 gems.
  bool LoadLosingBattleWithAContinue() {
    BattleData::Instance().mBattle.reset();
    std::vector<CS_CardBaseData> own = {battle_test::Stats(100, 50, 10, 0, 3)};
    BattleData::Instance().mBattle =
        s_.kit.Make(eBattleMode::WorldDungeon, own, {{battle_test::Stats(100, 30000, 900, 50, 1)}});
    CS_BattleContinueCostData cost;
    cost.continue_count = 1;
    cost.reward_type = eREWARD_TYPE::Gem;
    cost.reward_count = 10;
    BattleData::Instance().mBattle->mContinueCostList = {cost};
    if (!(s_.shell.InitGame() && s_.shell.Boot())) return false;
    s_.shell.main->LoadPage("PAGE_Battle");
    // Neither of Load's hooks is set on this path. A test that wants the decision has to install
    // that hook itself, and Started would wait in vain because finished_ stays empty.
    return s_.shell.RunUntilPage("PAGE_Battle", 120);
  }
  // This depends on the routine hook set by Load. Names are only added to finished_, so once the
  // opening has ended this stays true.
  bool Started() {
    return h_.RunUntil([&] { return Contains(finished_, "Process_BattleBegin"); }, 60 * 10,
                       "the opening");
  }
  // Without a toast, or with one that has no text label, the answer is an empty string, so a
  // search for a key in it simply fails.
  std::string Toast() const {
    Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  UIBattle_UI& Hud() { return *s_.Page()->m_BattleUI; }

  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
  std::vector<std::string> finished_;
  std::vector<std::string> decided_;
};

// ---- the pause menu ----

TEST_F(BattleHudControlsTest, ThePauseMenuFillsItsSlotsByMode) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  struct Case {
    eBattleMode mode;
    bool retry;
    bool setup;
  } cases[] = {
      {eBattleMode::WorldDungeon, true, true}, {eBattleMode::HeavenialDungeon, true, true},
      {eBattleMode::Simulation, true, false},  {eBattleMode::EventDungeon, false, true},
      {eBattleMode::Duel, false, true},
  };
  // The menu is filled again for each mode without loading a new page. Each entry keeps its slot:
  // in an event dungeon slot 2, the retry, is hidden while slot 3, the set-up, stays shown, so
  // hidden entries do not move the later ones up.
  Battle& battle = *s_.GetBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    battle.mBattleMode = c.mode;
    Hud().InitPauseMenu();
    const auto& slots = Hud().PauseMenuList();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_TRUE(slots[0]->gameObject().activeSelf());
    EXPECT_EQ(slots[0]->GetText(), "Battle_PauseContinue");
    EXPECT_TRUE(slots[1]->gameObject().activeSelf());
    EXPECT_EQ(slots[1]->GetText(), "Battle_PauseExit");
    EXPECT_EQ(slots[2]->gameObject().activeSelf(), c.retry);
    EXPECT_EQ(slots[3]->gameObject().activeSelf(), c.setup);
    EXPECT_FALSE(Hud().IsUIPause());
  }
  battle.mBattleMode = eBattleMode::WorldDungeon;
}

// The pause menu's buttons keep their keys: a language switch shows them in the new language.
TEST_F(BattleHudControlsTest, ThePauseMenuShowsItsTextsAgainInTheNewLanguage) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  const auto& slots = Hud().PauseMenuList();
  ASSERT_EQ(slots.size(), 4u);
  // The first table shows that the buttons look their texts up when the broadcast comes. The
  // second shows that they still know their keys after real words have replaced them.
  AddToStringTable({{"Battle_PauseContinue", "Continue"}, {"Battle_PauseExit", "Leave"}});
  UIRoot::Broadcast("OnLocalizeUpdate");
  EXPECT_EQ(slots[0]->GetText(), "Continue");
  EXPECT_EQ(slots[1]->GetText(), "Leave");
  AddToStringTable({{"Battle_PauseContinue", "Weiter"}, {"Battle_PauseExit", "Verlassen"}});
  UIRoot::Broadcast("OnLocalizeUpdate");
  EXPECT_EQ(slots[0]->GetText(), "Weiter");
  EXPECT_EQ(slots[1]->GetText(), "Verlassen");
}

TEST_F(BattleHudControlsTest, PauseTappedHoldsTheBattleContinueResumesAndExitAfterItsBoxLoses) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  ASSERT_TRUE(Started());
  PAGE_Battle& page = *s_.Page();
  h_.Tap("**/MenuButtons/Grid/Btn_Pause");
  EXPECT_TRUE(Hud().IsUIPause());
  EXPECT_TRUE(page.IsPause());
  EXPECT_FLOAT_EQ(Hud().m_Menus.m_PauseBackground->alpha(), 0.5f);
  // The time is taken after the pause has begun and compared after 30 frames, so it shows whether
  // the battle's clock really stands, not only that the menu is open.
  const double played = s_.GetBattle()->Time_ActiveTotal();
  h_.Frames(30);
  EXPECT_DOUBLE_EQ(s_.GetBattle()->Time_ActiveTotal(), played) << "the paused battle stands still";
  h_.Tap("**/PauseMenu/Grid/0_Continue");
  EXPECT_FALSE(Hud().IsUIPause());
  EXPECT_FALSE(page.IsPause());
  h_.Frames(30);

  // The back key opens the menu too; its exit asks first, and only OK leaves.
  EXPECT_TRUE(page.HandleBackKeyClicked());
  ASSERT_TRUE(Hud().IsUIPause());
  h_.Frames(30);
  h_.Tap("**/PauseMenu/Grid/1_Exit");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_NE(s_.shell.MessageText().find("Battle_BattleQuitMsg"), std::string::npos)
      << s_.shell.MessageText();
  s_.shell.Answer(2, 0);  // cancel
  EXPECT_TRUE(Hud().IsUIPause());
  // A cancelled exit must leave no trace: the menu is still open and the exit type still reads
  // Continue, so leaving the pause later would not end the battle.
  EXPECT_EQ(page.PauseExitType(), PAGE_Battle::eBattlePauseMenuType::Continue);
  h_.Tap("**/PauseMenu/Grid/1_Exit");
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  s_.shell.Answer(2, 1);  // OK
  EXPECT_FALSE(Hud().IsUIPause());
  EXPECT_EQ(page.PauseExitType(), PAGE_Battle::eBattlePauseMenuType::BattleExit);
  // Closing the menu only records the exit. The page decides the battle some time later and
  // reports it through the hook, so the test waits for the line and then looks for the loss in it.
  ASSERT_TRUE(h_.RunUntil([&] { return !decided_.empty(); }, 60 * 5, "the decision"));
  EXPECT_NE(decided_[0].find(" lose "), std::string::npos) << decided_[0];
}

// The exit box asks by mode: a duel-2 round that its run spares asks as any battle does.
TEST_F(BattleHudControlsTest, TheExitBoxAsksInTheWordsOfTheBattlesMode) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  // The settings are handed out as const, so the cast is what lets the test change the live
  // object. It belongs to a singleton, and the flags are therefore set back at the end.
  auto& duel2 = const_cast<CS_Duel2ConfigData&>(PlayerDuel2Data::Instance().Config());
  struct Case {
    eBattleMode mode;
    bool spared;
    const char* key;
  } cases[] = {
      {eBattleMode::Duel2, false, "Battle_BattleQuitDuel2Msg"},
      {eBattleMode::Duel2, true, "Battle_BattleQuitMsg"},
      {eBattleMode::StackDmageRaid, false, "Battle_BattleQuitStackDamageRaidMsg"},
      {eBattleMode::WorldDungeon, true, "Battle_BattleQuitMsg"},
  };
  Battle& battle = *s_.GetBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    battle.mBattleMode = c.mode;
    duel2.flags = c.spared ? eDuel2ConfigFlag::NoDeadWhenDefeat : eDuel2ConfigFlag{};
    Hud().OnPauseExit();
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    const std::string text = s_.shell.MessageText();
    EXPECT_NE(text.find(c.key), std::string::npos) << text;
    if (std::string(c.key) == "Battle_BattleQuitMsg") {
      EXPECT_EQ(text.find("Duel2"), std::string::npos) << text;
    }
    s_.shell.Answer(2, 0);  // cancel
  }
  duel2.flags = eDuel2ConfigFlag{};
  battle.mBattleMode = eBattleMode::WorldDungeon;
}

// The menu buttons run down a column in name order in the versus battles and along a row in
// reverse name order elsewhere: the skip button stands before the pause button there.
TEST(BattleHudMenuButtons, TheMenuRowRunsInReverseNameOrderAndTheVersusColumnInNameOrder) {
  const struct {
    eBattleMode mode;
    bool column;
  } cases[] = {{eBattleMode::WorldDungeon, false}, {eBattleMode::Duel, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    ASSERT_TRUE(s.Load(c.mode, 1, 1, /*holdRecords=*/true));
    const engine::Transform& grid = s.Page()->m_BattleUI->m_Menus.m_MenuBtnGrid->transform();
    const engine::Transform* pause = nullptr;
    const engine::Transform* skip = nullptr;
    // The buttons are found by name and not by their index, since the order of the children is
    // close to what is being tested.
    for (int i = 0; i < grid.childCount(); ++i) {
      const engine::Transform* child = grid.GetChild(i);
      if (child->name() == "Btn_Pause") pause = child;
      if (child->name() == "Btn_Skip") skip = child;
    }
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(skip, nullptr);
    // Btn_Pause comes before Btn_Skip by name. In the column it therefore has the larger y, as y
    // grows upwards; in the row the order is reversed and the skip button has the smaller x.
    if (c.column) {
      EXPECT_GT(pause->localPosition().y, skip->localPosition().y) << "pause above skip";
      EXPECT_FLOAT_EQ(pause->localPosition().x, skip->localPosition().x);
    } else {
      EXPECT_LT(skip->localPosition().x, pause->localPosition().x) << "skip left of pause";
      EXPECT_FLOAT_EQ(pause->localPosition().y, skip->localPosition().y);
    }
  }
}

// A dungeon shows its gold and item counters side by side at the top left, the condition button
// hidden and out of the row.
TEST_F(BattleHudControlsTest, ADungeonsTopRowShowsItsCountersSideBySide) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  ASSERT_TRUE(Started());
  ASSERT_TRUE(Hud().m_Menus.m_UITable);
  const UIWidget& gold = *Hud().m_Rewards.m_RewardGoldFrame;
  const UIWidget& item = *Hud().m_Rewards.m_RewardFrame;
  EXPECT_TRUE(gold.gameObject().activeInHierarchy());
  EXPECT_TRUE(item.gameObject().activeInHierarchy());
  EXPECT_FALSE(Hud().m_Menus.m_DungeonCondition->gameObject().activeSelf());
  const float pad = Hud().m_Menus.m_UITable->padding.x;
  EXPECT_FLOAT_EQ(gold.transform().localPosition().x, pad + gold.width() / 2.0f);
  // The padding stands on both sides of the gold counter and again before the item counter. With a
  // padding of 5, a gold width of 100 and an item width of 80, gold sits at 5 + 50 = 55 and the
  // item at 100 + 15 + 40 = 155.
  EXPECT_FLOAT_EQ(item.transform().localPosition().x, gold.width() + 3 * pad + item.width() / 2.0f);
  EXPECT_FLOAT_EQ(item.transform().localPosition().y, gold.transform().localPosition().y);
}

// ---- auto, loop and speed ----

TEST_F(BattleHudControlsTest, WithTheLoopSwitchOnAutoIsForcedAndTheAutoButtonIgnoresTaps) {
  // The switch is turned on before the page loads, so that the opening already finds it. The
  // battle must also carry CanLoop, which the set-up below gives it.
  BattleData::Instance().mLoopBattle = true;
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false,
                   [](Battle& b) { b.mBattleFlags = eBattleFlags::CanLoop; }));
  ASSERT_TRUE(Started());
  PAGE_Battle& page = *s_.Page();
  EXPECT_TRUE(page.IsCurrentAutoBattle()) << "the loop forces auto";
  // The auto sprite has three states: 2 while the loop forces auto, 1 for auto chosen alone and 0
  // for off. The taps below pass through them in that order.
  EXPECT_EQ(Hud().m_Menus.m_AutoBtnSprite->activeIndex(), 2);
  h_.Tap("**/LB_Buttons/0_Btn_Auto");
  EXPECT_TRUE(page.IsCurrentAutoBattle()) << "auto cannot be switched off under the loop";
  // The loop switched off: auto stays on and shows as plain auto.
  h_.Tap("**/LB_Buttons/1_Btn_Loop");
  EXPECT_FALSE(BattleData::Instance().mLoopBattle);
  EXPECT_TRUE(page.IsCurrentAutoBattle());
  EXPECT_EQ(Hud().m_Menus.m_AutoBtnSprite->activeIndex(), 1);
  EXPECT_EQ(Hud().m_Menus.m_AutoBtnText->effectStyle(), UILabel::Effect::Outline);
  h_.Tap("**/LB_Buttons/0_Btn_Auto");
  EXPECT_FALSE(page.IsCurrentAutoBattle());
  EXPECT_EQ(Hud().m_Menus.m_AutoBtnSprite->activeIndex(), 0);
}

TEST_F(BattleHudControlsTest, TheSpeedButtonCyclesAndARefusedSpeedKeepsItsIndex) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  ASSERT_TRUE(Started());
  // The list holds only the faster speeds. Index 0 is the normal speed of 1, index 1 gives 1.5 and
  // index 2 gives 2.0, and the next tap goes back to 0. The number of lit icons is the index plus
  // one.
  BattleData::Instance().mBattleConfig.client_config.allow_battle_speed_list =
      std::vector<float>{1.5f, 2.0f};
  PAGE_Battle& page = *s_.Page();
  // Speed works only together with auto, so auto has to be on before the speed button is tapped.
  h_.Tap("**/LB_Buttons/0_Btn_Auto");
  ASSERT_TRUE(page.IsCurrentAutoBattle());
  struct Step {
    int index;
    float scale;
    int icons;
  } steps[] = {{1, 1.5f, 2}, {2, 2.0f, 3}, {0, 1.0f, 1}, {1, 1.5f, 2}};
  for (const Step& step : steps) {
    h_.Tap("**/LB_Buttons/2_Btn_Speed");
    EXPECT_EQ(page.CurrentBattleSpeedIdx(), step.index);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.scale);
    int active = 0;
    for (const auto& icon : Hud().m_Menus.m_SpeedIcons)
      active += icon->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, step.icons) << step.index;
  }
  // Auto off: speed is not allowed without it; normal speed, but the index stays for later.
  h_.Tap("**/LB_Buttons/0_Btn_Auto");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(page.CurrentBattleSpeedIdx(), 1);
  EXPECT_FLOAT_EQ(Hud().m_Menus.m_SpeedBtnSprite->alpha(), 0.0f);
  h_.Tap("**/LB_Buttons/0_Btn_Auto");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f) << "auto back on applies the kept index";
}

TEST_F(BattleHudControlsTest, ARefusedAutoOrLoopAnswersWithTheModesToast) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false,
                   [](Battle& b) { b.mBattleFlags = eBattleFlags::CannotAuto; }));
  ASSERT_TRUE(Started());
  EXPECT_FALSE(Hud().m_Menus.m_AutoBtnSprite->gameObject().activeSelf())
      << "a refused auto button takes no taps";
  struct Case {
    eBattleMode mode;
    const char* toast;
  } cases[] = {
      {eBattleMode::WorldDungeon, "Battle_CannotWhenTutorial"},
      {eBattleMode::Duel2, "Battle_CannotAutoAlarm_Duel"},
      {eBattleMode::PvPBattle, "Battle_CannotAutoAlarm_PvPBattle"},
      {eBattleMode::ArenaLab, "Battle_CannotAutoAlarm_ArenaLab"},
  };
  Battle& battle = *s_.GetBattle();
  for (const Case& c : cases) {
    battle.mBattleMode = c.mode;
    // The button is hidden and cannot be tapped, so its handler is called directly. The toast is
    // chosen by the mode at the time of the call, and auto must stay off whichever toast appears.
    Hud().OnAutoBattleClicked();
    EXPECT_NE(Toast().find(c.toast), std::string::npos) << ToName(c.mode) << ": " << Toast();
    EXPECT_FALSE(s_.Page()->IsCurrentAutoBattle());
  }
  battle.mBattleMode = eBattleMode::WorldDungeon;
  Hud().OnLoopBattleClicked();
  EXPECT_NE(Toast().find("Battle_CannotWhenTutorial"), std::string::npos)
      << "no loop and no auto: " << Toast();
  // With CannotAuto set, the loop click was answered with the auto refusal. Without any flag auto
  // is allowed but CanLoop is still missing, so the same click now gives the loop's own toast.
  battle.mBattleFlags = eBattleFlags::None;
  Hud().OnLoopBattleClicked();
  EXPECT_NE(Toast().find("Battle_CannotLoopAlarm_WorldDungeon"), std::string::npos) << Toast();
  EXPECT_FALSE(BattleData::Instance().mLoopBattle);
}

// ---- step line and clock ----

TEST_F(BattleHudControlsTest, TheStepLineFollowsTheStepsAndTheClockShowsOnlyWithALimit) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 2, true, [](Battle& b) {
    b.DungeonStageStepMax = 2;
    b.Timeout_PlayTotal = 90;
  }));
  pugi::xml_document strings;
  // The checks look for the numbers, so the text needs a {0} where they can go. With this entry
  // the line reads "Step 1/2".
  ASSERT_TRUE(strings.load_string(
      R"(<DataList><Battle><T id="DungeonBattleStep">Step {0}</T></Battle></DataList>)"));
  KVL::ClientStringData::Instance().LoadData(strings, KVL::ClientStringData::Instance().Localize());
  LocalizeText& line = *Hud().m_DungeonInfo.m_DungeonStepText;
  // The line was filled before the entry above was loaded, so it has to look up its text again.
  line.UpdateText();
  auto* step = line.gameObject().GetComponent<UILabel>();
  EXPECT_EQ(line.InternalKey(), "Battle_DungeonBattleStep");
  EXPECT_NE(step->text().find("1/2"), std::string::npos) << step->text();
  ASSERT_TRUE(Started());
  EXPECT_TRUE(Hud().m_TimeFrame->gameObject().activeSelf()) << "a play-time limit shows the clock";
  EXPECT_TRUE(Hud().DungeonInfoEnabled());
  // The limit is 90 s, so the clock starts at 01:30. Searching backwards from position 0 tests for
  // the beginning of the text, which stays "01:" for the first half minute of play.
  EXPECT_EQ(Hud().m_TimeText->text().rfind("01:", 0), 0u)
      << "it counts down: " << Hud().m_TimeText->text();
  Hud().UpdateBattleStep(2);
  EXPECT_NE(step->text().find("2/2"), std::string::npos) << step->text();
}

TEST_F(BattleHudControlsTest, ABattleWithoutLimitsNeverShowsTheClock) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  ASSERT_TRUE(Started());
  // The extra frames give a clock that came up late the time to show itself.
  h_.Frames(90);
  EXPECT_FALSE(Hud().m_TimeFrame->gameObject().activeSelf());
  EXPECT_FALSE(Hud().UITimeUpdateEnabled());
}

// ---- rewards ----

TEST(BattleCardRewardTest, DropsSpreadByHowManyFall) {
  const engine::Vector3 from{1.0f, 2.0f, 3.0f};
  struct Case {
    int total;
    int index;
    float x;
  } cases[] = {
      {1, 0, 1.0f},         {2, 0, 0.9f},         {2, 1, 1.1f},
      {5, 0, 1.0f - 0.25f}, {5, 2, 1.0f - 0.05f}, {5, 4, 1.0f + 0.15f},
  };
  for (const Case& c : cases) {
    const engine::Vector3 at = UIBattle_CardReward::DropPoint(from, c.total, c.index, -1.0f);
    EXPECT_NEAR(at.x, c.x, 1e-5f) << c.total << "/" << c.index;
    EXPECT_FLOAT_EQ(at.y, -1.0f);
    EXPECT_FLOAT_EQ(at.z, 3.0f);
  }
}

CS_RewardData Reward(eREWARD_TYPE type, int value, int count) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_value = value;
  reward.reward_count = count;
  return reward;
}

TEST_F(BattleHudControlsTest, RewardsDropOneIconPerTicketFlyIntoTheCounterAndGoBack) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  UIBattle_UI& hud = Hud();
  ASSERT_EQ(hud.IdleRewardCount(), UIBattle_UI::kRewardPoolCount);
  EXPECT_FLOAT_EQ(hud.TakeReward(), 0.0f) << "nothing waits";
  UIBattle_Card* card = s_.Page()->GetEnemyDeck()->GetCard(0);
  ASSERT_NE(card, nullptr);
  // The count decides the icons for tickets but not for card pieces: five tickets make five icons,
  // zero tickets make none, and three pieces of one card make one. The time counts entries
  // instead, giving 0.1 + 3 * 0.2 = 0.7 s.
  const std::vector<CS_RewardData> rewards = {Reward(eREWARD_TYPE::SweepTicket, 0, 5),
                                              Reward(eREWARD_TYPE::SweepTicket, 0, 0),
                                              Reward(eREWARD_TYPE::CardPieceIDN, 100, 3)};
  EXPECT_NEAR(hud.ShowReward(*card, rewards, 0.1f), 0.1f + 3 * 0.2f, 1e-5f)
      << "every reward, also an empty one, adds 0.2 s";
  EXPECT_EQ(hud.WaitingRewardCount(), 6) << "five tickets and one card piece";
  EXPECT_FLOAT_EQ(hud.m_Rewards.m_RewardRoot->alpha(), 1.0f);
  std::vector<UIBattle_CardReward*> dropped;
  const engine::Transform& root = hud.m_Rewards.m_RewardRoot->transform();
  for (int i = 0; i < root.childCount(); ++i) {
    auto* icon = root.GetChild(i)->gameObject().GetComponent<UIBattle_CardReward>();
    // Icons that are not in use may hang under the same root, so only the active ones are taken as
    // dropped.
    if (icon != nullptr && icon->gameObject().activeSelf()) dropped.push_back(icon);
  }
  ASSERT_EQ(dropped.size(), 6u);
  for (UIBattle_CardReward* icon : dropped) {
    EXPECT_TRUE(icon->GetComponent<engine::Animation>()->isPlaying()) << "a waiting drop glows";
  }
  engine::Animation& arrive = *hud.m_Rewards.m_RewardIcon->GetComponent<engine::Animation>();
  EXPECT_FALSE(arrive.isPlaying());
  h_.Frames(60);
  // The returned time covers all six icons: 6 * 0.2 = 1.2 s. The waiting count falls to 0 at once,
  // although the icons are still on their way; the counter rises only as each one arrives.
  EXPECT_NEAR(hud.TakeReward(), 5 * 0.2f + 0.2f, 1e-5f) << "one after another, 0.2 s apart";
  EXPECT_EQ(hud.WaitingRewardCount(), 0);
  ASSERT_TRUE(
      h_.RunUntil([&] { return hud.RewardItemCountValue() == 1; }, 60, "the first icon arrived"));
  EXPECT_TRUE(arrive.isPlaying()) << "the counter icon punches on an arrival";
  ASSERT_TRUE(
      h_.RunUntil([&] { return hud.RewardItemCountValue() == 6; }, 120, "every icon arrived"));
  // The counter counts icons and not amounts, so the three card pieces add 1 to the five tickets.
  EXPECT_EQ(hud.m_Rewards.m_RewardText->text(), "6");
  for (UIBattle_CardReward* icon : dropped) {
    EXPECT_FALSE(icon->GetComponent<engine::Animation>()->isPlaying())
        << "a taken drop stops glowing";
  }
  EXPECT_EQ(hud.IdleRewardCount(), UIBattle_UI::kRewardPoolCount);
  EXPECT_EQ(Count(s_.calls, "sound.UI_ItemGet"), 6);
  hud.RewardFinish();
  EXPECT_FLOAT_EQ(hud.m_Rewards.m_RewardRoot->alpha(), 0.0f);

  // Gold counts up to the new total each time; a second gain starts from the first's total.
  const auto shownGold = [&] {
    std::string text = hud.m_Rewards.m_RewardGoldText->text();
    // The label groups its digits with commas, and std::stoi stops at the first one: "1,200" would
    // be read as 1.
    std::erase(text, ',');
    return std::stoi(text);
  };
  hud.PlayRewardGold(1200, 0.5f);
  h_.Frames(12);
  EXPECT_GT(shownGold(), 0) << "it counts";
  EXPECT_LT(shownGold(), 1200) << "over the given time";
  // The second gain comes while the first is still counting. The display must go on from the first
  // gain's full total, so it lies between 1200 and 1500 even though it was below 1200 a moment
  // ago.
  hud.PlayRewardGold(300, 0.5f);
  h_.Frames(12);
  EXPECT_GE(shownGold(), 1200);
  EXPECT_LT(shownGold(), 1500);
  h_.Frames(60);
  EXPECT_EQ(hud.m_Rewards.m_RewardGoldText->text(), "1,500");

  // Rewards of the same kind are added into one entry, so 5 and 7 gold become 12, while the card
  // piece gets an entry of its own. The entries keep the order in which their kinds first came.
  hud.AddHitDropTakedReward(Reward(eREWARD_TYPE::Gold, 0, 5));
  hud.AddHitDropTakedReward(Reward(eREWARD_TYPE::Gold, 0, 7));
  hud.AddHitDropTakedReward(Reward(eREWARD_TYPE::CardPieceIDN, 100, 1));
  ASSERT_EQ(hud.TakedHitDropRewardList().size(), 2u);
  EXPECT_EQ(hud.TakedHitDropRewardList()[0].reward_count, 12);
}

TEST_F(BattleHudControlsTest, AModeWithoutDropsMakesNoIcons) {
  ASSERT_TRUE(Load(eBattleMode::EventDungeon, 1, false));
  UIBattle_Card* card = s_.Page()->GetEnemyDeck()->GetCard(0);
  ASSERT_NE(card, nullptr);
  // A count of -1 tells a mode that never made its icons from one whose icons are all in use.
  // ShowReward then adds no time and returns the delay it was given.
  EXPECT_EQ(Hud().IdleRewardCount(), -1);
  EXPECT_FLOAT_EQ(Hud().ShowReward(*card, Reward(eREWARD_TYPE::CardPieceIDN, 100, 1), 0.3f), 0.3f);
  EXPECT_EQ(Hud().WaitingRewardCount(), 0);
}

TEST_F(BattleHudControlsTest, AStepAnswerDropsItsRewardsFromTheBeatenCardsBeforeTheNextDeck) {
  ASSERT_TRUE(
      Load(eBattleMode::WorldDungeon, 2, true, [](Battle& b) { b.DungeonStageStepMax = 2; }));
  PAGE_Battle& page = *s_.Page();
  page.SetAutoBattle(true);
  // The answer may be handed in only while the completion routine runs, as that routine shows the
  // rewards. The routine can be null between two others, hence the check before its name is read.
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        return page.CurrentRoutine() != nullptr &&
               page.CurrentRoutine()->name == "Process_BattleComplete";
      },
      60 * 60, "the step completion"));
  s_.calls.clear();
  G2C_WorldDungeonStageStepAck ack;
  ack.battle_mode = eBattleMode::WorldDungeon;
  CS_WorldDungeonStepReward first;
  // This record gives two icons, one for the card pieces and one for the equipment. Its gold and
  // experience make no icons and are shown by effects of their own.
  first.monster_idx = 1;
  first.monster_card_idn = 100;
  first.gold_point = 50;
  first.exp = 10;
  first.card_piece = 2;
  first.equipment_idn = 7001;
  first.equipment_count = 1;
  CS_WorldDungeonStepReward outside;  // no such card: counted, not shown
  outside.monster_idx = 9;
  outside.gold_point = 30;
  outside.exp = 5;
  ack.reward_list = {first, outside};
  page.G2C_WorldDungeonStageStepAckHandler(ack);
  // The record with index 9 has no card to drop from, so the waiting count stops at 2 and gold
  // shows once. Its gold still reaches the total, which becomes 50 + 30 = 80.
  ASSERT_TRUE(h_.RunUntil([&] { return Hud().WaitingRewardCount() == 2; }, 30, "the drops"));
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_GoldDrop:Act"), 1)
      << "gold shows on the card that exists";
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleComplete"); }, 60 * 10,
                          "the completion"));
  EXPECT_EQ(Hud().RewardItemCountValue(), 2) << "the card piece and the equipment arrived";
  EXPECT_EQ(Hud().GoldValue(), 80) << "both records' gold";
  // The experience goes from card to card 0.38 s apart, the routine not waiting for it.
  h_.Seconds(1.0f);
  EXPECT_EQ(Count(s_.calls, "effect.Clone:UI_GetExp:Act"), 3)
      << "experience once, on each own card";
  EXPECT_FLOAT_EQ(Hud().m_Rewards.m_RewardRoot->alpha(), 0.0f)
      << "the rewards are put away before the next deck";
  EXPECT_EQ(Hud().IdleRewardCount(), UIBattle_UI::kRewardPoolCount);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_NextBattle"); }, 60 * 5,
                          "the next step"));
}

// ---- continue ----

class RecordingStores : public PlayerUiPort {
 public:
  // The list is kept by reference, so the vector must outlive this object.
  explicit RecordingStores(std::vector<std::string>& opened) : opened_(opened) {}
  // No store is opened. The call is noted and its closing callback is kept, so the test itself
  // decides when the store closes by calling closed_.
  bool OpenGemStore(bool, Closed closed) override {
    opened_.push_back("gems");
    closed_ = std::move(closed);
    return true;
  }
  Closed closed_;

 private:
  std::vector<std::string>& opened_;
};

TEST_F(BattleHudControlsTest, AWipedSideIsOfferedAContinueAndDecliningLoses) {
  ASSERT_TRUE(LoadLosingBattleWithAContinue());
  // LoadLosingBattleWithAContinue sets no decision hook, so it is installed here; both the check
  // for an open decision and the final one read the list it fills.
  PAGE_Battle::onBattleDecided = [this](const std::string& line) { decided_.push_back(line); };
  s_.Page()->SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil([&] { return PopupManager::Instance()->CurrentPopup() != nullptr; },
                          60 * 60, "the offer"));
  EXPECT_NE(s_.shell.MessageText().find("Battle_ContinueMsg"), std::string::npos)
      << s_.shell.MessageText();
  EXPECT_TRUE(decided_.empty()) << "the battle waits for the answer";
  const double played = s_.GetBattle()->Time_PlayTotal();
  h_.Frames(30);
  EXPECT_DOUBLE_EQ(s_.GetBattle()->Time_PlayTotal(), played)
      << "the play time stops during the offer";

  // A cost that fell short leads to the store, and closing it offers the continue again.
  std::vector<std::string> opened;
  auto stores = std::make_unique<RecordingStores>(opened);
  // The pointer is taken before Install receives the object, as the unique_ptr is empty after the
  // move. It may be used only until Reset gives the port up.
  RecordingStores* recorder = stores.get();
  PlayerUiPort::Install(std::move(stores));
  // The check's callback is called directly with nothing to pay from, which stands for a purchase
  // that fell short. The store then opens, and its close callback must bring the same question
  // back.
  s_.Page()->OnContinueEnoughCheckCallback(0, {});
  EXPECT_EQ(opened, std::vector<std::string>{"gems"});
  s_.shell.Answer(2, 0);  // the first offer goes
  recorder->closed_();
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  EXPECT_NE(s_.shell.MessageText().find("Battle_ContinueMsg"), std::string::npos);
  PlayerUiPort::Reset();

  s_.shell.Answer(2, 0);  // no
  ASSERT_TRUE(h_.RunUntil([&] { return !decided_.empty(); }, 60 * 5, "the decision"));
  EXPECT_NE(decided_[0].find(" lose "), std::string::npos) << decided_[0];
}

TEST_F(BattleHudControlsTest, TheContinueAnswerBringsTheOwnCardsBack) {
  ASSERT_TRUE(LoadLosingBattleWithAContinue());
  s_.Page()->SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil([&] { return PopupManager::Instance()->CurrentPopup() != nullptr; },
                          60 * 60, "the offer"));
  Card& card = *s_.GetBattle()->mPlayerCardDeck_1->mCardList[0];
  // The card must really be dead before the answer is handed in, or the check after it would pass
  // without any respawn.
  ASSERT_TRUE(card.IsDead());
  // The game server's answer to an accepted continue.
  s_.Page()->G2C_BattleContinueAckHandler(G2C_BattleContinueAck{});
  EXPECT_FALSE(card.IsDead()) << "the respawn restores the cards";
  // The offer had stopped the play time, so the continue must also let that clock run again.
  EXPECT_FALSE(s_.GetBattle()->Time_PlayTotal_Pause);
}

TEST_F(BattleHudControlsTest, TheContinueOfferWaitsForTheDefeatEffectsOwnEndWithTheChatClosed) {
  BattleData::Instance().mBattle.reset();
  BattleData::Instance().mBattle =
      s_.kit.Make(eBattleMode::WorldDungeon, {battle_test::Stats(100, 50, 10, 0, 3)},
                  {{battle_test::Stats(100, 30000, 900, 50, 1)}});
  CS_BattleContinueCostData cost;
  cost.continue_count = 1;
  cost.reward_type = eREWARD_TYPE::Gem;
  cost.reward_count = 10;
  BattleData::Instance().mBattle->mContinueCostList = {cost};
  ASSERT_TRUE(s_.shell.InitGame() && s_.shell.Boot());
  // The effect's length is set after the boot and before the page loads. This is the one step that
  // sets this set-up apart from LoadLosingBattleWithAContinue, which is therefore not used here.
  s_.effects->durations["UI_BattleLose:"] = 2.0f;
  s_.shell.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Battle", 120));
  // The chat is marked as open so that the page has something to close; the closing appears in the
  // log as chat.Open:0.
  s_.shell.chat->shown = true;
  s_.Page()->SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(s_.calls, "effect.All:UI_BattleLose"); }, 60 * 60,
                          "the defeat effect"));
  EXPECT_TRUE(Contains(s_.shell.calls, "chat.Open:0"));
  // These frames end within the effect's two seconds, so an offer that ignored its length would
  // already be up. The wait that follows then covers the rest of the effect.
  h_.Frames(90);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr)
      << "the two-second effect still plays";
  EXPECT_TRUE(h_.RunUntil(
      [&] { return s_.shell.MessageText().find("Battle_ContinueMsg") != std::string::npos; }, 60,
      "the offer after the effect"));
}

TEST_F(BattleHudControlsTest, TheRaidDefeatsResurrectionButtonOffersTheBattlePagesContinue) {
  ASSERT_TRUE(Load(eBattleMode::Raid, 1, false, [](Battle& b) {
    CS_BattleContinueCostData cost;
    cost.continue_count = 1;
    cost.reward_type = eREWARD_TYPE::BlueGem;
    cost.reward_count = 30;
    b.mContinueCostList = {cost};
  }));
  // The result popups are built from templates, which have to be registered before one is opened.
  RegisterResultTemplates();
  auto defeat = std::make_unique<Popup_RaidDefeatProperty>();
  // The defeat popup is opened by hand, so no raid has to be lost. Only the way from its button to
  // the page's continue offer is under test, and for that the page must have been loaded with a
  // continue cost.
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
  ASSERT_TRUE(s_.shell.RunUntilPopup(120));
  UI_BattleDefeat_Raid* panel = PopupManager::Instance()
                                    ->CurrentPopup()
                                    ->gameObject()
                                    .GetComponentInChildren<UI_BattleDefeat_Raid>(true);
  ASSERT_NE(panel, nullptr);
  panel->OnResurrectionClick();
  ASSERT_TRUE(h_.RunUntil(
      [&] { return s_.shell.MessageText().find("Battle_ContinueMsg") != std::string::npos; }, 60,
      "the continue's cost box"))
      << "the page takes the popup's continue";

  // The raid server's refusal is a toast; the game server is not asked.
  s_.Page()->CS2C_BattleContinueAckHandler(CS2C_BattleContinueAck{});
  EXPECT_EQ(Toast(), "Battle_ContinueFaild");
}

TEST_F(BattleHudControlsTest,
       TheRaidsFinishFillsItsResultRecordHoldsAStepRewardAndALossGetsTheDefeatRecord) {
  ASSERT_TRUE(Load(eBattleMode::Raid, 1, false));
  RegisterResultTemplates();
  CS2C_RaidBattleFinishedNotify won;
  won.is_victory = true;
  won.player_count = 3;
  won.reward_select_timeout = 12;
  won.addiction_rate = 0.5f;
  // The second argument tells a fresh notice from the step routine's own call. With true a final
  // victory opens its popup at once, but a step reward is held back; the routine later passes
  // false and the popup opens.
  s_.Page()->DoRaidBattleStepReward(won, true);
  ASSERT_TRUE(s_.shell.RunUntilPopup(120));
  auto* result =
      dynamic_cast<Popup_RaidProperty*>(PopupManager::Instance()->CurrentPopup()->GetProperty());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->m_PlayerCount, 3);
  EXPECT_EQ(result->m_SelectTimeout, 12);
  EXPECT_FALSE(result->m_IsStepReward);
  EXPECT_FLOAT_EQ(result->m_AddictionRate, 0.5f);
  EXPECT_TRUE(result->HasAddictionProtect()) << "a reduced rate marks the rewards as protected";
  EXPECT_TRUE(result->m_Callback) << "its close ends the battle";
  // The popup is closed and given a few frames to go, so that the next CurrentPopup is either null
  // or a new one and not this result.
  PopupManager::Instance()->CloseAll(true);
  h_.Frames(5);

  CS2C_RaidBattleFinishedNotify step = won;
  step.is_step_reward = true;
  // This notice is a copy of the victory with the rate put back to 1. At 0.5 the result carried
  // the protection, while at the full rate there is no reward change to apply.
  step.addiction_rate = 1.0f;
  s_.Page()->DoRaidBattleStepReward(step, true);
  h_.Frames(5);
  EXPECT_EQ(PopupManager::Instance()->CurrentPopup(), nullptr)
      << "a step reward waits for the step's routine";
  s_.Page()->DoRaidBattleStepReward(step, false);
  ASSERT_TRUE(s_.shell.RunUntilPopup(120));
  result =
      dynamic_cast<Popup_RaidProperty*>(PopupManager::Instance()->CurrentPopup()->GetProperty());
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->m_IsStepReward);
  EXPECT_FALSE(result->m_RewardApplyData) << "the full rate leaves the rewards as they are";
  PopupManager::Instance()->CloseAll(true);
  h_.Frames(5);

  // A notice left at its defaults is no victory, so the same call now opens the defeat popup, with
  // the record type that belongs to it.
  s_.Page()->DoRaidBattleStepReward(CS2C_RaidBattleFinishedNotify{}, true);
  ASSERT_TRUE(s_.shell.RunUntilPopup(120));
  auto* defeat = dynamic_cast<Popup_RaidDefeatProperty*>(
      PopupManager::Instance()->CurrentPopup()->GetProperty());
  ASSERT_NE(defeat, nullptr);
  EXPECT_EQ(defeat->m_BattleMode, eBattleMode::Raid);
  EXPECT_TRUE(defeat->m_BattleFinish) << "the raid defeat ends the battle through its own callback";
}

}  // namespace
