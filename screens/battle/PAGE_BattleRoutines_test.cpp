// The battle page's routines played through the page's frame step: a battle on auto to its end,
// a manual card's command phase, the step completion's wait for its answer, and the decisions of
// the finishing routine.
#include <gtest/gtest.h>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/DeckBuilder.h"
#include "data/SoulTowerInfoManager.h"
#include "data/TableFixture_testing.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleVerdict.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"

namespace {

using battle_testing::Contains;
using Pause = PAGE_Battle::eBattlePauseMenuType;
using Reason = eBATTLE_FORCED_FINISHED_REASON;

class BattleRoutinesTest : public ::testing::Test {
 protected:
  void TearDown() override { PAGE_Battle::onBattleDecided = nullptr; }
  // Own cards strong enough to win quickly against `steps` enemy steps of two weak monsters.
  bool Load(eBattleMode mode, int steps, bool weakEnemies = true) {
    std::vector<CS_CardBaseData> own(3, battle_test::Stats(100, 3000, 400, 50, 2));
    std::vector<std::vector<CS_CardBaseData>> enemy;
    const int hp = weakEnemies ? 150 : 30000;
    for (int s = 0; s < steps; ++s)
      enemy.push_back(std::vector<CS_CardBaseData>(2, battle_test::Stats(100, hp, 50, 10, 3)));
    BattleData::Instance().mBattle = s_.kit.Make(mode, own, enemy);
    if (!(s_.shell.InitGame() && s_.shell.Boot())) return false;
    s_.shell.main->LoadPage("PAGE_Battle");
    if (!s_.shell.RunUntilPage("PAGE_Battle", 120)) return false;
    s_.Page()->mOnRoutineFinished = [this](const std::string& name) { finished_.push_back(name); };
    PAGE_Battle::onBattleDecided = [this](const std::string& line) { decided_.push_back(line); };
    return true;
  }

  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
  std::vector<std::string> finished_;
  std::vector<std::string> decided_;
};

TEST_F(BattleRoutinesTest, AWorldBattleOnAutoPlaysOutToItsDecisionAndEveryRoutineGivesBack) {
  // The stage finish goes out and waits for its answer, so the page stays on the finished battle.
  PlayerRequestCapture requests;
  requests.Track<C2G_WorldDungeonStageFinish>();
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1));
  PAGE_Battle& page = *s_.Page();
  page.SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleFinished"); }, 60 * 120,
                          "the finish"));
  Battle& battle = *s_.GetBattle();
  EXPECT_TRUE(battle.IsFinished());
  ASSERT_EQ(decided_.size(), 1u) << "decided once";
  EXPECT_EQ(decided_[0], "battle: WorldDungeon win turns=" + std::to_string(battle.Turn_Total));
  EXPECT_GT(battle.Turn_Total, 0);
  EXPECT_TRUE(Contains(finished_, "Process_FireAttack") ||
              Contains(finished_, "Process_FireSkill"));
  for (const char* name : {"Process_BattleBegin", "Process_CardActivated"}) {
    EXPECT_TRUE(Contains(finished_, name)) << name << " in " << ::testing::PrintToString(finished_);
  }
  EXPECT_FALSE(page.IsBattleBegin()) << "the simulation stops at the finish";
  EXPECT_EQ(page.CurrentRoutine(), nullptr);
  for (int side = 0; side < 2; ++side) {
    for (UIBattle_Card* card : page.m_CardDecks[side]->GetBattleCards()) {
      EXPECT_EQ(card->LastHP(), std::max(0, card->GetCard()->HP()))
          << "the widgets played every card action";
    }
  }
  ASSERT_EQ(requests.Sent<C2G_WorldDungeonStageFinish>().size(), 1u);
  EXPECT_EQ(requests.Sent<C2G_WorldDungeonStageFinish>()[0].all_card_count, 3);
}

TEST_F(BattleRoutinesTest, ALostBattleIsDecidedAsALoss) {
  BattleData::Instance().mBattle =
      s_.kit.Make(eBattleMode::WorldDungeon, {battle_test::Stats(100, 50, 10, 0, 3)},
                  {{battle_test::Stats(100, 30000, 900, 50, 1)}});
  ASSERT_TRUE(s_.shell.InitGame() && s_.shell.Boot());
  s_.shell.main->LoadPage("PAGE_Battle");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Battle", 120));
  PAGE_Battle::onBattleDecided = [this](const std::string& line) { decided_.push_back(line); };
  s_.Page()->SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil([&] { return !decided_.empty(); }, 60 * 60, "the decision"));
  EXPECT_EQ(decided_[0].rfind("battle: WorldDungeon lose turns=", 0), 0u) << decided_[0];
}

TEST(BattleEndEffects, TheEndWaitsForItsOwnEffectAfterClosingTheChatAndShakesWhenTheSettingAllows) {
  const struct {
    bool win;
    const char* effect;
    bool vibration;
  } cases[] = {{true, "UI_BattleWin", true}, {false, "UI_BattleLose", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.effect);
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    std::vector<std::string> finished;
    const CS_CardBaseData strong = battle_test::Stats(100, 30000, 900, 50, 1);
    const CS_CardBaseData weak = battle_test::Stats(100, 50, 10, 0, 3);
    BattleData::Instance().mBattle =
        s.kit.Make(eBattleMode::WorldDungeon, {c.win ? strong : weak}, {{c.win ? weak : strong}});
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    SaveData::Instance().set_Vibration(c.vibration);
    s.effects->durations[std::string(c.effect) + ":"] = 2.0f;
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    s.Page()->mOnRoutineFinished = [&finished](const std::string& name) {
      finished.push_back(name);
    };
    s.shell.chat->shown = true;
    s.Page()->SetAutoBattle(true);
    const std::string played = std::string("effect.All:") + c.effect;
    ASSERT_TRUE(h.RunUntil([&] { return Contains(s.calls, played); }, 60 * 60, "the end effect"));
    EXPECT_TRUE(Contains(s.shell.calls, "chat.Open:0")) << "the chat window closes, not by force";
    h.Frames(90);
    EXPECT_FALSE(Contains(finished, "Process_BattleFinished"))
        << "the two-second effect still plays";
    EXPECT_TRUE(h.RunUntil([&] { return Contains(finished, "Process_BattleFinished"); }, 60,
                           "the end after the effect"));
    EXPECT_EQ(Contains(s.shell.calls, "platform.Vibrate"), c.vibration);
  }
}

TEST_F(BattleRoutinesTest, AManualCardHoldsTheClockWithItsBarOpenUntilAutoBattleFiresIt) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  PAGE_Battle& page = *s_.Page();
  ASSERT_TRUE(
      h_.RunUntil([&] { return page.ActiveCard() != nullptr && page.CurrentRoutine() == nullptr; },
                  60 * 30, "an own card waits for its command"));
  EXPECT_TRUE(page.IsTimePause());
  EXPECT_TRUE(page.m_CommandContainer->IsOpen());
  const double held = s_.GetBattle()->Time_ActiveTotal();
  h_.Frames(30);
  EXPECT_EQ(s_.GetBattle()->Time_ActiveTotal(), held) << "the battle clock waits for the command";
  const int turns = s_.GetBattle()->Turn_Total;
  page.SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil([&] { return s_.GetBattle()->Turn_Total > turns; }, 60 * 5,
                          "the automatic command"));
  EXPECT_EQ(page.ActiveCard(), nullptr);
  EXPECT_FALSE(page.m_CommandContainer->IsOpen());
}

TEST_F(BattleRoutinesTest, AClearedStepWaitsForItsAnswerThenTheNextDeckComesIn) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 2));
  PAGE_Battle& page = *s_.Page();
  page.SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        return page.CurrentRoutine() != nullptr &&
               page.CurrentRoutine()->name == "Process_BattleComplete";
      },
      60 * 60, "the step completion"));
  h_.Frames(120);
  ASSERT_NE(page.CurrentRoutine(), nullptr);
  EXPECT_EQ(page.CurrentRoutine()->name, "Process_BattleComplete") << "no answer, no time-out";
  // A relogin meanwhile sends the request again (and takes the flag), once per relogin.
  for (int relogin = 0; relogin < 2; ++relogin) {
    PlayerDungeonData::Instance().IsRelogin = true;
    h_.Frames(2);
    EXPECT_FALSE(PlayerDungeonData::Instance().IsRelogin) << relogin;
  }
  CardDeck* beaten = s_.GetBattle()->GetLastDefeatEnemyDeck();
  G2C_WorldDungeonStageStepAck ack;
  ack.battle_mode = eBattleMode::WorldDungeon;
  page.G2C_WorldDungeonStageStepAckHandler(ack);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_NextBattle"); }, 60 * 5,
                          "the next step"));
  const CardDeck* shown = page.GetEnemyDeck()->GetCardDeck();
  EXPECT_NE(shown, beaten);
  EXPECT_EQ(shown, s_.GetBattle()->mPlayerCardDeck_2);
  EXPECT_EQ(page.GetEnemyDeck()->CardCount(), 2);
  ASSERT_TRUE(h_.RunUntil([&] { return !decided_.empty(); }, 60 * 120, "the finish"));
  EXPECT_EQ(decided_[0].rfind("battle: WorldDungeon win", 0), 0u);
}

// A tower's next floor rises in on that floor's board before its enemies come in.
TEST_F(BattleRoutinesTest, ATowersNextFloorRisesInOnItsOwnBoard) {
  ASSERT_TRUE(Load(eBattleMode::SoulTower, 1));
  LoadTable<SoulTowerInfoManager>(
      R"(<Row IDN="2" FloorType="General" BackGroundBoard="1302" ScreenEffect="SC_Floor2"/>)");
  PAGE_Battle& page = *s_.Page();
  page.SetAutoBattle(true);
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        return page.CurrentRoutine() != nullptr &&
               page.CurrentRoutine()->name == "Process_BattleComplete";
      },
      60 * 60, "the floor's completion"));
  EXPECT_NE(page.m_BattleBoard->BoardImage(), "1302");
  G2C_SoulTowerNextFloorAck ack;
  ack.next_floor = 2;
  CS_MonsterCardData monster;
  static_cast<CS_CardBaseData&>(monster) = battle_test::Stats(100, 150, 50, 10, 3);
  ack.monster_card_list = std::vector<CS_MonsterCardData>(2, monster);
  BattleData::Instance().mContent = &s_.kit.content;  // the next floor's monsters are made from it
  page.G2C_SoulTowerNextFloorAckHandler(ack);
  const bool risen = h_.RunUntil([&] { return page.m_BattleBoard->BoardImage() == "1302"; },
                                 60 * 10, "the next floor's board");
  ASSERT_TRUE(risen) << ::testing::PrintToString(finished_);
  EXPECT_TRUE(Contains(s_.calls, "effect.Load:SC_Floor2"));
  BattleData::Instance().mContent = nullptr;
  SoulTowerInfoManager::ClearInstance();
}

TEST(BattleVerdictTest, WinsCustomWinsAndReturnPagesByMode) {
  struct Case {
    const char* what;
    battle_verdict::Inputs in;
    bool isWin;
    bool customWin;
  } cases[] = {
      {"the enemy side lost",
       {.mode = eBattleMode::WorldDungeon, .ownerIndex = 1, .ownIndex = 0},
       true,
       false},
      {"the own side lost",
       {.mode = eBattleMode::WorldDungeon, .ownerIndex = 0, .ownIndex = 0},
       false,
       false},
      {"server-run: a named loser with a target is a loss",
       {.mode = eBattleMode::Arena,
        .serverRun = true,
        .ownerIndex = 1,
        .targetIndex = 0,
        .ownIndex = 0},
       false,
       false},
      {"server-run: the enemy lost",
       {.mode = eBattleMode::Arena, .serverRun = true, .ownerIndex = 1, .targetIndex = 255},
       true,
       false},
      {"an arena draw is a loss",
       {.mode = eBattleMode::Arena, .serverRun = true, .ownerIndex = 255, .isDraw = true},
       false,
       false},
      {"a tower lost from its second step",
       {.mode = eBattleMode::SoulTower, .ownerIndex = 0, .enemyStep = 2},
       false,
       true},
      {"a tower left by the pause menu",
       {.mode = eBattleMode::SoulTower,
        .ownerIndex = 0,
        .pauseExit = Pause::BattleExit,
        .enemyStep = 3},
       false,
       false},
      {"a crack boss ended by its season",
       {.mode = eBattleMode::RaidGuildCrackBoss,
        .ownerIndex = 0,
        .reason = Reason::CrackBossSeasonFinished},
       false,
       false},
      {"a crack boss otherwise",
       {.mode = eBattleMode::RaidGuildCrackBoss, .ownerIndex = 0, .reason = Reason::AllDead},
       false,
       true},
      {"an event dungeon won by defeats in time",
       {.mode = eBattleMode::EventDungeon,
        .ownerIndex = 0,
        .defeatedEnemies = 2,
        .timeDefeatWin = true},
       false,
       true},
      {"an event dungeon without that condition",
       {.mode = eBattleMode::EventDungeon, .ownerIndex = 0, .defeatedEnemies = 2},
       false,
       false},
      {"an event dungeon with nothing defeated",
       {.mode = eBattleMode::EventDungeon,
        .ownerIndex = 0,
        .defeatedEnemies = 0,
        .timeDefeatWin = true},
       false,
       false},
      {"training always", {.mode = eBattleMode::TrainingCenter, .ownerIndex = 0}, false, true},
  };
  for (const Case& c : cases) {
    const battle_verdict::Verdict v = battle_verdict::Decide(c.in);
    EXPECT_EQ(v.isWin, c.isWin) << c.what;
    EXPECT_EQ(v.customWin, c.customWin) << c.what;
  }
  struct Page {
    eBattleMode mode;
    const char* last;
    const char* page;
  } pages[] = {
      {eBattleMode::Prolog, "", "PAGE_Prolog"},
      {eBattleMode::Simulation, "PAGE_Main", ""},
      {eBattleMode::WorldDungeon, "PAGE_WorldDungeonMap", "PAGE_WorldDungeonMap"},
      {eBattleMode::WorldDungeon, "", "PAGE_Main"},
      {eBattleMode::HeavenialDungeon, "PAGE_Inventory", "PAGE_Inventory"},
      {eBattleMode::WorldDungeon, "PAGE_Arena", "PAGE_Main"},
      {eBattleMode::TrainingCenter, "", "PAGE_Main"},
  };
  for (const Page& p : pages)
    EXPECT_EQ(battle_verdict::ReturnPage(p.mode, p.last), p.page) << ToName(p.mode);
  EXPECT_EQ(battle_verdict::DecidedLine(eBattleMode::Prolog, false, 7),
            "battle: Prolog lose turns=7");
}

TEST_F(BattleRoutinesTest, MeterRowsMatchTheirRecordByCardIndexAndStep) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1));
  const DeckBuilder builder(s_.kit.content, s_.GetBattle()->mCardConfig);
  auto step1 = builder.MakeDeck(0, 1);
  auto step2 = builder.MakeDeck(0, 2);
  for (auto* deck : {step1.get(), step2.get()}) {
    deck->AddCard(builder.MakeCard(battle_test::Stats(100, 10, 1, 1, 1), eBATTLE_CARD_TYPE::Self));
    deck->AddCard(builder.MakeCard(battle_test::Stats(100, 10, 1, 1, 1), eBATTLE_CARD_TYPE::Self));
  }
  const auto meter = [](int idx, int step, int value) {
    CS_BattleDamageMeterCardData m;
    m.card_idn = 100;
    m.card_idx = idx;
    m.deck_group_idx = static_cast<std::uint8_t>(step);
    CS_BattleDamageMeterData d;
    d.meter_type = eCardMeterTypeFlag::Damage;
    d.total_value = value;
    m.max_meter_list = std::vector<CS_BattleDamageMeterData>{d};
    return m;
  };
  const std::vector<CS_BattleDamageMeterCardData> meters = {meter(1, 1, 11), meter(0, 2, 20),
                                                            meter(1, 2, 21)};
  const std::vector<C_BattleDamageMeterCardData> rows =
      s_.Page()->_CreateBattleMaxDamageMeterCardList({step1.get(), step2.get()}, meters);
  ASSERT_EQ(rows.size(), 4u);
  const int expected[4] = {-1, 11, 20, 21};  // step 1 card 0 has no record
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].deck_group_idx, i / 2 + 1);
    EXPECT_EQ(rows[i].card_idx, i % 2);
    if (expected[i] < 0) {
      EXPECT_TRUE(rows[i].meter_list.empty()) << i;
    } else {
      ASSERT_EQ(rows[i].meter_list.size(), 1u) << i;
      EXPECT_EQ(rows[i].meter_list[0].total_value, expected[i]) << i;
    }
  }
  EXPECT_FALSE(s_.Page()->CreateBattleMaxDamageMeterDeck({}, meters)) << "no decks, no meter deck";
  EXPECT_FALSE(s_.Page()->CreateBattleMaxDamageMeterDeck({step1.get()}, std::nullopt))
      << "no list, no meter deck";
}

}  // namespace

namespace {

TEST_F(BattleRoutinesTest, TheSpeedButtonCyclesThroughTheAllowedSpeedsBackToNormal) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  BattleData::Instance().mBattleConfig.client_config.allow_battle_speed_list =
      std::vector<float>{1.5f, 2.0f};
  PAGE_Battle& page = *s_.Page();
  struct Step {
    int pressed;
    int index;
    float scale;
  } steps[] = {{1, 1, 1.5f}, {2, 2, 2.0f}, {3, 0, 1.0f}, {0, 0, 1.0f}};
  for (const Step& step : steps) {
    EXPECT_EQ(page.UpdateBattleSpeed(step.pressed), step.index) << step.pressed;
    EXPECT_EQ(page.CurrentBattleSpeedIdx(), step.index);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.scale) << step.pressed;
  }
}

TEST_F(BattleRoutinesTest, PauseHoldsTheBattleByMode) {
  struct Case {
    eBattleMode mode;
    bool pauses;
    bool playClockPaused;
  } cases[] = {
      {eBattleMode::WorldDungeon, true, false},
      {eBattleMode::SoulTower, true, true},
      {eBattleMode::EventDungeon, true, true},
      {eBattleMode::Arena, false, false},
  };
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  PAGE_Battle& page = *s_.Page();
  Battle& battle = *s_.GetBattle();
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    battle.mBattleMode = c.mode;
    page.DoPause(true);
    EXPECT_EQ(page.IsPause(), c.pauses);
    EXPECT_EQ(battle.Time_PlayTotal_Pause, c.playClockPaused);
    page.DoPause(false);
    EXPECT_FALSE(page.IsPause());
    EXPECT_FALSE(battle.Time_PlayTotal_Pause);
  }
  battle.mBattleMode = eBattleMode::WorldDungeon;
}

TEST_F(BattleRoutinesTest, ThePauseMenuExitFinishesTheBattleOnceAsALoss) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  shell_testing::RegisterRecordingPage("PAGE_WorldDungeonMap");
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
  PAGE_Battle& page = *s_.Page();
  h_.Frames(5);
  page.DoPauseExit(Pause::BattleExit);
  page.DoPauseExit(Pause::BattleExit);
  ASSERT_TRUE(h_.RunUntil([&] { return !decided_.empty(); }, 60 * 5, "the decision"));
  EXPECT_EQ(decided_.size(), 1u);
  EXPECT_NE(decided_[0].find(" lose "), std::string::npos) << decided_[0];
  EXPECT_EQ(page.PauseExitType(), Pause::BattleExit);
  // A lost stage left through the menu goes straight back to the map, without a popup.
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap", 300));
  EXPECT_EQ(BattleData::Instance().mBattle, nullptr) << "the battle data is cleared";
  EXPECT_TRUE(BattleData::Instance().LAST_PAGE_ENTER_BATTLE.empty());
}

}  // namespace

namespace {

TEST_F(BattleRoutinesTest,
       TheCommandPhaseTakesTapsAnInvalidTargetRefusesTheBackgroundTakesBackASecondTapFires) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  PAGE_Battle& page = *s_.Page();
  ASSERT_TRUE(
      h_.RunUntil([&] { return page.ActiveCard() != nullptr && page.CurrentRoutine() == nullptr; },
                  60 * 30, "an own card waits for its command"));
  h_.Frames(5);
  ASSERT_NE(page.SelectedCommand(), nullptr) << "the attack is preselected";
  EXPECT_EQ(page.SelectedCommand()->CommandType(), eCOMMAND_TYPE::Attack);
  ASSERT_NE(page.EnemyTargetedCard(), nullptr) << "the enemy deck picked a target";

  // An own card is no target of an attack.
  UIBattle_Card* own = page.GetSelfDeck()->GetCard(1);
  ASSERT_NE(own, nullptr);
  own->OnCardClicked();
  Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
  ASSERT_NE(alarm, nullptr);
  EXPECT_NE(alarm->m_Text->text().find("Battle_InvalidTargetAlarm"), std::string::npos);
  EXPECT_NE(page.SelectedCommand(), nullptr);

  // The background takes the choice back; the card keeps its turn.
  page.OnBackgroundClicked();
  EXPECT_EQ(page.SelectedCommand(), nullptr);
  EXPECT_NE(page.ActiveCard(), nullptr);

  const int turns = s_.GetBattle()->Turn_Total;
  h_.Tap("**/CommandContainer/Grid/Command_0");
  EXPECT_NE(page.SelectedCommand(), nullptr) << "the first tap selects";
  EXPECT_EQ(s_.GetBattle()->Turn_Total, turns);
  h_.Tap("**/CommandContainer/Grid/Command_0");
  EXPECT_EQ(s_.GetBattle()->Turn_Total, turns + 1) << "the second tap fires";
  EXPECT_EQ(page.ActiveCard(), nullptr);
  ASSERT_TRUE(
      h_.RunUntil([&] { return Contains(finished_, "Process_FireAttack"); }, 60 * 5, "the attack"));
  EXPECT_FALSE(page.IsTimePause()) << "the attack released the clock";
}

}  // namespace

namespace {

// With the battle's leave to change cards, a tap on another activated own card (no command chosen)
// hands it the command bar and puts the active one aside; a tap on the active card puts it aside
// and lets the clock run. Without that leave the same taps change nothing.
TEST(BattleRoutines, AnActivatedOwnCardTakesTheCommandBarOnlyWhenTheBattleAllowsTheChange) {
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "the change allowed" : "no change allowed");
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    std::vector<std::string> finished;
    std::vector<CS_CardBaseData> own(3, battle_test::Stats(100, 3000, 400, 50, 2));
    BattleData::Instance().mBattle =
        s.kit.Make(eBattleMode::WorldDungeon, own,
                   {std::vector<CS_CardBaseData>(2, battle_test::Stats(100, 30000, 50, 10, 20))});
    if (allowed)
      BattleData::Instance().mBattle->mBattleFlags = eBattleFlags::CanActivatedCardChange;
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    PAGE_Battle& page = *s.Page();
    // What the deactivation leaves, read as it ends (the clock then runs and may activate another).
    UIBattle_Card* activeAfterPuttingAside = nullptr;
    bool pausedAfterPuttingAside = true;
    page.mOnRoutineFinished = [&](const std::string& name) {
      finished.push_back(name);
      if (name != "Process_AcitveCardDeactive") return;
      activeAfterPuttingAside = page.ActiveCard();
      pausedAfterPuttingAside = page.IsTimePause();
    };
    ASSERT_TRUE(
        h.RunUntil([&] { return page.ActiveCard() != nullptr && page.CurrentRoutine() == nullptr; },
                   60 * 30, "an own card waits for its command"));
    h.Frames(5);
    UIBattle_Card* first = page.ActiveCard();
    UIBattle_Card* other = nullptr;
    for (UIBattle_Card* card : page.GetSelfDeck()->GetBattleCards()) {
      if (card != first && card->GetCard()->IsReady()) other = card;
    }
    ASSERT_NE(other, nullptr) << "a second own card is activated";

    page.OnBackgroundClicked();
    ASSERT_EQ(page.SelectedCommand(), nullptr);
    other->OnCardClicked();
    h.Frames(30);
    if (!allowed) {
      EXPECT_EQ(page.ActiveCard(), first);
      EXPECT_FALSE(Contains(finished, "Process_ActiveCardChange"));
      continue;
    }
    ASSERT_TRUE(Contains(finished, "Process_ActiveCardChange"));
    EXPECT_EQ(page.ActiveCard(), other);
    EXPECT_TRUE(first->GetCard()->m_ManualActivated) << "the first card is put aside";
    ASSERT_NE(page.SelectedCommand(), nullptr);
    EXPECT_EQ(page.SelectedCommand()->CommandType(), eCOMMAND_TYPE::Attack);
    EXPECT_TRUE(page.IsTimePause());

    page.OnBackgroundClicked();
    other->OnCardClicked();
    h.Frames(30);
    ASSERT_TRUE(Contains(finished, "Process_AcitveCardDeactive"));
    EXPECT_EQ(activeAfterPuttingAside, nullptr);
    EXPECT_TRUE(other->GetCard()->m_ManualActivated);
    EXPECT_FALSE(pausedAfterPuttingAside) << "the clock runs again";
  }
}

}  // namespace
