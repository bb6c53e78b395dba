// The battle page's routines played through the page's frame step: a battle on auto to its end,
// a manual card's command phase, the step completion's wait for its answer, and the decisions of
// the finishing routine.
#include <gtest/gtest.h>

#include <array>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "battle/engine/Battle.h"
#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "battle/engine/DeckBuilder.h"
#include "data/SoulTowerInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPath.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerRequestCapture_test.h"
#include "player/PlayerSoulTowerData.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleVerdict.h"
#include "screens/battle_hud/UIBattle_Command.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_UI.h"

namespace {

using battle_testing::Contains;
using Pause = PAGE_Battle::eBattlePauseMenuType;
using Reason = eBATTLE_FORCED_FINISHED_REASON;

// Shared set-up for the tests that play the page: Load puts a battle in place, boots the shell and
// opens the page, then two hooks log what happens. finished_ collects the names of the routines as
// they end, in order, and decided_ collects the decision lines. The tests step frames through h_
// and wait on those logs instead of counting frames.
class BattleRoutinesTest : public ::testing::Test {
 protected:
  // The hook is static and its lambda holds this fixture's pointer, so it must be emptied before
  // the fixture is destroyed, or a later decision would call into a dead object.
  void TearDown() override { PAGE_Battle::onBattleDecided = nullptr; }
  // Own cards strong enough to win quickly against `steps` enemy steps of two weak monsters.
  bool Load(eBattleMode mode, int steps, bool weakEnemies = true) {
    // The first argument is the card's idn and the second its hit points. Each list holds copies
    // of one card, so cards within a side differ only by their place in the deck.
    std::vector<CS_CardBaseData> own(3, battle_test::Stats(100, 3000, 400, 50, 2));
    std::vector<std::vector<CS_CardBaseData>> enemy;
    // 150 hit points let a battle on auto end soon, while 30000 keep the enemies alive for tests
    // that need the battle still running when they check it.
    const int hp = weakEnemies ? 150 : 30000;
    for (int s = 0; s < steps; ++s)
      enemy.push_back(std::vector<CS_CardBaseData>(2, battle_test::Stats(100, hp, 50, 10, 3)));
    // The battle has to be in BattleData before the page is loaded; the tests reach it afterwards
    // through the scene.
    BattleData::Instance().mBattle = s_.kit.Make(mode, own, enemy);
    if (!(s_.shell.InitGame() && s_.shell.Boot())) return false;
    s_.shell.main->LoadPage("PAGE_Battle");
    if (!s_.shell.RunUntilPage("PAGE_Battle", 120)) return false;
    // This hook sits on the page itself, so it can only be set once the page exists. Routines that
    // ended before this point are not in finished_.
    s_.Page()->mOnRoutineFinished = [this](const std::string& name) { finished_.push_back(name); };
    PAGE_Battle::onBattleDecided = [this](const std::string& line) { decided_.push_back(line); };
    return true;
  }

  // The harness is declared before the scene because the scene is built from it. Members are
  // destroyed in reverse, so the scene also goes first.
  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
  std::vector<std::string> finished_;
  std::vector<std::string> decided_;
};

TEST_F(BattleRoutinesTest, AWorldBattleOnAutoPlaysOutToItsDecisionAndEveryRoutineGivesBack) {
  // The stage finish goes out and waits for its answer, so the page stays on the finished battle.
  PlayerRequestCapture requests;
  // Tracking starts before the page loads, so a finish request sent at any time during the battle
  // is counted, and a second one would show up in the size check below.
  requests.Track<C2G_WorldDungeonStageFinish>();
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1));
  // Set on the running battle and read back from the finish request at the end: 7001 must come out
  // as it went in.
  CS_RewardData required;
  required.reward_type = eREWARD_TYPE::UseItem;
  required.reward_value = 7001;
  required.reward_count = 1;
  s_.GetBattle()->DungeonRequireRewardItem = required;
  // The player's deck the battle was entered with, one card of it with some experience.
  CS_CardDeckData deck;
  // The stored deck carries the index of the battle's own deck, and idn 100 is the idn Load gives
  // the own cards. These two values tie the player's data to the battle being played.
  deck.deck_idx = static_cast<std::uint8_t>(s_.GetBattle()->mPlayerCardDeck_1->m_DeckIndex);
  deck.card_idn_1 = 100;
  CS_CardData card;
  // The cast assigns only the base part of the card, so the fields the derived type adds, such as
  // exp, are set separately.
  static_cast<CS_CardBaseData&>(card) = battle_test::Stats(100, 3000, 400, 50, 2);
  card.exp = 55;
  PlayerCardData::Instance().UpdateCardList({deck}, {card}, {}, {});
  PAGE_Battle& page = *s_.Page();
  page.SetAutoBattle(true);
  // At 60 frames a second this allows two minutes of play. The wait ends as soon as the routine is
  // logged, so the limit only matters when the battle hangs.
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleFinished"); }, 60 * 120,
                          "the finish"));
  Battle& battle = *s_.GetBattle();
  EXPECT_TRUE(battle.IsFinished());
  ASSERT_EQ(decided_.size(), 1u) << "decided once";
  EXPECT_EQ(decided_[0], "battle: WorldDungeon win turns=" + std::to_string(battle.Turn_Total));
  EXPECT_GT(battle.Turn_Total, 0);
  // Auto battle may choose either command for a card, so one of the two is enough.
  EXPECT_TRUE(Contains(finished_, "Process_FireAttack") ||
              Contains(finished_, "Process_FireSkill"));
  for (const char* name : {"Process_BattleBegin", "Process_CardActivated"}) {
    EXPECT_TRUE(Contains(finished_, name)) << name << " in " << ::testing::PrintToString(finished_);
  }
  EXPECT_FALSE(page.IsBattleBegin()) << "the simulation stops at the finish";
  EXPECT_EQ(page.CurrentRoutine(), nullptr);
  // Compares the hit points each widget last showed with the simulation's. A card beaten down to
  // -30 counts as 0 here, since the widget is expected to stop at zero.
  for (int side = 0; side < 2; ++side) {
    for (UIBattle_Card* card : page.m_CardDecks[side]->GetBattleCards()) {
      EXPECT_EQ(card->LastHP(), std::max(0, card->GetCard()->HP()))
          << "the widgets played every card action";
    }
  }
  ASSERT_EQ(requests.Sent<C2G_WorldDungeonStageFinish>().size(), 1u);
  // The request is copied out of the list, so the checks below do not depend on how long the
  // returned list lives.
  const C2G_WorldDungeonStageFinish finish = requests.Sent<C2G_WorldDungeonStageFinish>()[0];
  // Three is the number of own cards Load puts in the deck.
  EXPECT_EQ(finish.all_card_count, 3);
  ASSERT_TRUE(finish.selected_require_item) << "the start's chosen item goes back";
  EXPECT_EQ(finish.selected_require_item->reward_value, 7001);
  // The result's gauges start from the deck's cards as they were before the battle.
  const auto& prev = BattleData::Instance().mPrevBattleInfo;
  ASSERT_TRUE(prev);
  // One entry and not three: the list comes from the player's stored deck, where only card_idn_1
  // was filled, not from the battle's three cards.
  ASSERT_EQ(prev->m_BattleCardList.size(), 1u);
  EXPECT_EQ(prev->m_BattleCardList[0].m_CardData.card_idn, 100);
  EXPECT_EQ(prev->m_BattleCardList[0].m_Exp, 55);
  // The player's card data is a singleton that outlives the test, so the deck and card added here
  // are removed again.
  PlayerCardData::Instance().ClearFromLogout();
}

// Builds its own battle instead of calling Load, whose own cards are made to win: here one card
// with 50 hit points meets one with 30000. Only the decision hook is set, so finished_ stays
// empty.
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
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // turn count open.
  EXPECT_EQ(decided_[0].rfind("battle: WorldDungeon lose turns=", 0), 0u) << decided_[0];
}

// Plays one won and one lost battle to the end. Each case builds its own harness and scene, so
// calls, effects and the finished list start empty, and the effect found belongs to that case's
// outcome.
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
    // Swapping the strong and the weak card between the sides decides the outcome: the winning
    // case gives the player 30000 hit points against 50, the losing case the reverse.
    BattleData::Instance().mBattle =
        s.kit.Make(eBattleMode::WorldDungeon, {c.win ? strong : weak}, {{c.win ? weak : strong}});
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    SaveData::Instance().set_Vibration(c.vibration);
    // The key is the effect's name followed by a colon with nothing after it. Two seconds is long
    // enough to catch the finishing routine while it is still waiting.
    s.effects->durations[std::string(c.effect) + ":"] = 2.0f;
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    s.Page()->mOnRoutineFinished = [&finished](const std::string& name) {
      finished.push_back(name);
    };
    // The chat is shown as open before the battle starts, so the end has a window to close.
    s.shell.chat->shown = true;
    s.Page()->SetAutoBattle(true);
    const std::string played = std::string("effect.All:") + c.effect;
    ASSERT_TRUE(h.RunUntil([&] { return Contains(s.calls, played); }, 60 * 60, "the end effect"));
    EXPECT_TRUE(Contains(s.shell.calls, "chat.Open:0")) << "the chat window closes, not by force";
    // 90 frames are 1.5 seconds of the two, so the routine must still be waiting. About 30 frames
    // then remain, and the 60 allowed below leave room for them.
    h.Frames(90);
    EXPECT_FALSE(Contains(finished, "Process_BattleFinished"))
        << "the two-second effect still plays";
    EXPECT_TRUE(h.RunUntil([&] { return Contains(finished, "Process_BattleFinished"); }, 60,
                           "the end after the effect"));
    // Checked in both directions: with the setting on the call must be there, with it off it must
    // be missing.
    EXPECT_EQ(Contains(s.shell.calls, "platform.Vibrate"), c.vibration);
  }
}

// Follows one command phase from the pause to the fired command. The sturdy enemies keep the
// battle from ending before the checks are done.
TEST_F(BattleRoutinesTest, AManualCardHoldsTheClockWithItsBarOpenUntilAutoBattleFiresIt) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  PAGE_Battle& page = *s_.Page();
  // An active card alone is not enough, because the routine that brings it in may still be
  // playing. Only with no routine running is the page really waiting for the player.
  ASSERT_TRUE(
      h_.RunUntil([&] { return page.ActiveCard() != nullptr && page.CurrentRoutine() == nullptr; },
                  60 * 30, "an own card waits for its command"));
  EXPECT_TRUE(page.IsTimePause());
  EXPECT_TRUE(page.m_CommandContainer->IsOpen());
  // The two readings are compared for exact equality although they are doubles: a held clock adds
  // nothing, so not even a rounding difference is allowed.
  const double held = s_.GetBattle()->Time_ActiveTotal();
  h_.Frames(30);
  EXPECT_EQ(s_.GetBattle()->Time_ActiveTotal(), held) << "the battle clock waits for the command";
  const int turns = s_.GetBattle()->Turn_Total;
  page.SetAutoBattle(true);
  // The turn count rises when the command fires, so the checks below look at the page in that very
  // frame, with the card let go and the bar closed.
  ASSERT_TRUE(h_.RunUntil([&] { return s_.GetBattle()->Turn_Total > turns; }, 60 * 5,
                          "the automatic command"));
  EXPECT_EQ(page.ActiveCard(), nullptr);
  EXPECT_FALSE(page.m_CommandContainer->IsOpen());
}

// Two enemy steps are needed, since clearing the first must lead to a next step and not to the end
// of the battle.
TEST_F(BattleRoutinesTest, AClearedStepWaitsForItsAnswerThenTheNextDeckComesIn) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 2));
  PAGE_Battle& page = *s_.Page();
  page.SetAutoBattle(true);
  // Stops while the completion routine is still current. Waiting for its name in finished_ would
  // never succeed here, because the routine does not end without the answer.
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        return page.CurrentRoutine() != nullptr &&
               page.CurrentRoutine()->name == "Process_BattleComplete";
      },
      60 * 60, "the step completion"));
  // Two seconds pass without an answer and the same routine must still be current.
  h_.Frames(120);
  ASSERT_NE(page.CurrentRoutine(), nullptr);
  EXPECT_EQ(page.CurrentRoutine()->name, "Process_BattleComplete") << "no answer, no time-out";
  // A relogin meanwhile sends the request again (and takes the flag), once per relogin.
  for (int relogin = 0; relogin < 2; ++relogin) {
    PlayerDungeonData::Instance().IsRelogin = true;
    h_.Frames(2);
    EXPECT_FALSE(PlayerDungeonData::Instance().IsRelogin) << relogin;
  }
  // Remembered before the answer arrives, so the deck shown afterwards can be told apart from the
  // beaten one.
  CardDeck* beaten = s_.GetBattle()->GetLastDefeatEnemyDeck();
  G2C_WorldDungeonStageStepAck ack;
  ack.battle_mode = eBattleMode::WorldDungeon;
  // The answer is handed straight to the page's handler, which is what lets the waiting routine go
  // on.
  page.G2C_WorldDungeonStageStepAckHandler(ack);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_NextBattle"); }, 60 * 5,
                          "the next step"));
  // These compare pointers: the widget must show the very deck object the battle now fights, not
  // one with equal cards.
  const CardDeck* shown = page.GetEnemyDeck()->GetCardDeck();
  EXPECT_NE(shown, beaten);
  EXPECT_EQ(shown, s_.GetBattle()->mPlayerCardDeck_2);
  EXPECT_EQ(page.GetEnemyDeck()->CardCount(), 2);
  // Auto battle is still on, so the second step plays itself out and the battle ends as a win.
  ASSERT_TRUE(h_.RunUntil([&] { return !decided_.empty(); }, 60 * 120, "the finish"));
  EXPECT_EQ(decided_[0].rfind("battle: WorldDungeon win", 0), 0u);
}

// A tower's next floor rises in on that floor's board before its enemies come in.
TEST_F(BattleRoutinesTest, ATowersNextFloorRisesInOnItsOwnBoard) {
  // One floor is enough, since the next one comes from the answer and not from the battle's own
  // list of decks.
  ASSERT_TRUE(Load(eBattleMode::SoulTower, 1));
  // The row's IDN is the floor number the answer names below. Its board and screen effect are the
  // two values looked for at the end.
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
  // Makes sure the board is a different one before the answer, so finding 1302 later proves that
  // it changed.
  EXPECT_NE(page.m_BattleBoard->BoardImage(), "1302");
  G2C_SoulTowerNextFloorAck ack;
  ack.next_floor = 2;
  CS_MonsterCardData monster;
  // Only the base part is assigned; what the monster type adds keeps its defaults.
  static_cast<CS_CardBaseData&>(monster) = battle_test::Stats(100, 150, 50, 10, 3);
  ack.monster_card_list = std::vector<CS_MonsterCardData>(2, monster);
  BattleData::Instance().mContent = &s_.kit.content;  // the next floor's monsters are made from it
  page.G2C_SoulTowerNextFloorAckHandler(ack);
  const bool risen = h_.RunUntil([&] { return page.m_BattleBoard->BoardImage() == "1302"; },
                                 60 * 10, "the next floor's board");
  ASSERT_TRUE(risen) << ::testing::PrintToString(finished_);
  EXPECT_TRUE(Contains(s_.calls, "effect.Load:SC_Floor2"));
  // BattleData outlives this test while the content belongs to the fixture's kit, so the pointer
  // must not stay behind. The table is dropped for the same reason, as other tests would otherwise
  // find the row for floor 2.
  BattleData::Instance().mContent = nullptr;
  SoulTowerInfoManager::ClearInstance();
}

// Checks the decision functions directly on plain inputs, without a scene or frames.
TEST(BattleVerdictTest, WinsCustomWinsAndReturnPagesByMode) {
  // ownerIndex names the side that lost: 1 against ownIndex 0 is a win, 0 against 0 a loss. In a
  // server-run battle the target counts too: ownerIndex 1 loses with targetIndex 0 and wins with
  // 255. customWin is a separate result, and in no row here are both true. Inputs a row does not
  // name keep their defaults.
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
  // The description is printed on failure, since the rows have no other name.
  for (const Case& c : cases) {
    const battle_verdict::Verdict v = battle_verdict::Decide(c.in);
    EXPECT_EQ(v.isWin, c.isWin) << c.what;
    EXPECT_EQ(v.customWin, c.customWin) << c.what;
  }
  // The page the player came from is used only where the mode accepts it. A world dungeon goes
  // back to its map, but falls back to PAGE_Main when the last page is empty or is PAGE_Arena. The
  // prologue has a page of its own, and a simulation gives an empty name even when a last page is
  // known.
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
  // Pins the exact text of the line, whose beginning the played battles above compare against.
  EXPECT_EQ(battle_verdict::DecidedLine(eBattleMode::Prolog, false, 7),
            "battle: Prolog lose turns=7");
}

// Builds two decks by hand and joins them with the server's records. All four cards share idn 100,
// so a match by idn alone would give wrong rows; only the card index and the step together tell
// them apart.
TEST_F(BattleRoutinesTest, MeterRowsMatchTheirRecordByCardIndexAndStep) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1));
  const DeckBuilder builder(s_.kit.content, s_.GetBattle()->mCardConfig);
  // The second argument is the step, which comes back as the row's deck_group_idx. The decks stay
  // owned here, and the page gets plain pointers to them.
  auto step1 = builder.MakeDeck(0, 1);
  auto step2 = builder.MakeDeck(0, 2);
  for (auto* deck : {step1.get(), step2.get()}) {
    deck->AddCard(builder.MakeCard(battle_test::Stats(100, 10, 1, 1, 1), eBATTLE_CARD_TYPE::Self));
    deck->AddCard(builder.MakeCard(battle_test::Stats(100, 10, 1, 1, 1), eBATTLE_CARD_TYPE::Self));
  }
  // Makes a record holding a single damage entry, addressed by card index and step.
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
  // Each value spells its own address, ten times the step plus the card index: 21 is step 2, card
  // 1. A row joined to the wrong record is therefore visible from its number.
  const std::vector<CS_BattleDamageMeterCardData> meters = {meter(1, 1, 11), meter(0, 2, 20),
                                                            meter(1, 2, 21)};
  const std::vector<C_BattleDamageMeterCardData> rows =
      s_.Page()->_CreateBattleMaxDamageMeterCardList({step1.get(), step2.get()}, meters);
  ASSERT_EQ(rows.size(), 4u);
  const int expected[4] = {-1, 11, 20, 21};  // step 1 card 0 has no record
  // Rows come deck by deck and, within a deck, card by card. For i = 2 that is step 2, card 0,
  // with the value 20.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].deck_group_idx, i / 2 + 1);
    EXPECT_EQ(rows[i].card_idx, i % 2);
    // A card without a record still gets its row, only with an empty list, so the number of rows
    // stays equal to the number of cards.
    if (expected[i] < 0) {
      EXPECT_TRUE(rows[i].meter_list.empty()) << i;
    } else {
      ASSERT_EQ(rows[i].meter_list.size(), 1u) << i;
      EXPECT_EQ(rows[i].meter_list[0].total_value, expected[i]) << i;
    }
  }
  // Both inputs are needed: empty decks with records give nothing, and neither does a deck without
  // records.
  EXPECT_FALSE(s_.Page()->CreateBattleMaxDamageMeterDeck({}, meters)) << "no decks, no meter deck";
  EXPECT_FALSE(s_.Page()->CreateBattleMaxDamageMeterDeck({step1.get()}, std::nullopt))
      << "no list, no meter deck";
}

}  // namespace

namespace {

TEST_F(BattleRoutinesTest, TheSpeedButtonCyclesThroughTheAllowedSpeedsBackToNormal) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  // The list holds only the extra speeds. Index 0 is normal speed, and index n takes entry n - 1,
  // so 1 gives 1.5 and 2 gives 2.0.
  BattleData::Instance().mBattleConfig.client_config.allow_battle_speed_list =
      std::vector<float>{1.5f, 2.0f};
  PAGE_Battle& page = *s_.Page();
  // Pressing 3 goes past the two entries and wraps to index 0. The last row also leaves the time
  // scale, which is global, at 1 for the tests that follow.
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
  // Two separate effects are listed: whether the page pauses, and whether the battle's play clock
  // stops with it. A world dungeon pauses while its play clock runs on; an arena battle does
  // neither.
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
    // The mode is changed on the one running battle, so a single loaded page serves all the rows.
    // It is put back after the loop.
    battle.mBattleMode = c.mode;
    page.DoPause(true);
    EXPECT_EQ(page.IsPause(), c.pauses);
    EXPECT_EQ(battle.Time_PlayTotal_Pause, c.playClockPaused);
    // Also called for the arena, where nothing was paused; releasing must leave both flags off
    // there as well.
    page.DoPause(false);
    EXPECT_FALSE(page.IsPause());
    EXPECT_FALSE(battle.Time_PlayTotal_Pause);
  }
  battle.mBattleMode = eBattleMode::WorldDungeon;
}

TEST_F(BattleRoutinesTest, ThePauseMenuExitFinishesTheBattleOnceAsALoss) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  // Stands in for the real map page, so the shell has something to switch to when the battle is
  // left.
  shell_testing::RegisterRecordingPage("PAGE_WorldDungeonMap");
  // For this mode the last page decides where the exit leads, so it must be set before the exit is
  // asked for.
  BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
  PAGE_Battle& page = *s_.Page();
  h_.Frames(5);
  page.DoPauseExit(Pause::BattleExit);
  // The repeated call stands for a second press before the page has left; the decision must still
  // be logged only once.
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

// A tap on a command tooltip's plain words, beside its links, is a tap on the battle's background:
// the chosen command is let go.
TEST_F(BattleRoutinesTest, ATapBesideTheLinksOfACommandTooltipTakesTheChoiceBack) {
  // The sturdy enemies keep the battle going while the tooltip is laid out and tapped.
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  PAGE_Battle& page = *s_.Page();
  ASSERT_TRUE(
      h_.RunUntil([&] { return page.ActiveCard() != nullptr && page.CurrentRoutine() == nullptr; },
                  60 * 30, "an own card waits for its command"));
  // The bar has to be in place first, because the tap below uses the real screen position of the
  // tooltip's words.
  ASSERT_TRUE(s_.WaitForCommandBars());
  ASSERT_NE(page.SelectedCommand(), nullptr) << "the attack is preselected";
  UIBattle_Command& attack = *page.m_CommandContainer->Commands()[0];
  UILabel& text = *attack.m_TooltipText;
  // One link in the middle with plain words on both sides, so the label has places that are a link
  // and places that are not.
  text.set_text("Strikes [url=skilltag@Stun]one enemy[/url] with all of the card's might");
  attack.Tooltip_Draw(true);
  h_.Seconds(0.3f);
  // A point of the words that is no link.
  const std::array<engine::Vector3, 4> corners = text.worldCorners();
  // Corner 1 is the top left, 2 the top right and 0 the bottom left. The point lies nine tenths
  // across and three tenths down: on a label 100 wide and 20 high, 90 to the right and 6 below the
  // top.
  const engine::Vector3 at =
      corners[1] + (corners[2] - corners[1]) * 0.9f + (corners[0] - corners[1]) * 0.3f;
  // Guards the choice of the point. If the text wrapped so that the link lay here, the tap would
  // test the link instead.
  ASSERT_TRUE(text.GetUrlAtPosition(at).empty());
  // The tap needs screen coordinates, so the point is projected by the camera that draws the
  // label's own layer.
  engine::Camera* camera = UICamera::FindCameraForLayer(text.gameObject().layer())->cachedCamera();
  const engine::Vector3 screen = camera->WorldToScreenPoint(at);
  const engine::Vector2 point(screen.x, screen.y);
  // Comparing with an empty string rather than a bool puts the reason in the failure message when
  // something else would take the touch.
  ASSERT_EQ(UIPath::WhyNoClick(text.gameObject(), point), "") << "the words take the touch";
  h_.TapAt(point);
  EXPECT_EQ(page.SelectedCommand(), nullptr);
  EXPECT_NE(page.ActiveCard(), nullptr) << "the card keeps its turn";
}

TEST_F(BattleRoutinesTest,
       TheCommandPhaseTakesTapsAnInvalidTargetRefusesTheBackgroundTakesBackASecondTapFires) {
  // Walks through one command phase in order: refused target, choice taken back, first tap, second
  // tap. Each step relies on the state the one before it left.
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
  // Goes through the same handler a tap on the card would use, while the attack is still selected.
  own->OnCardClicked();
  Alarm* alarm = s_.shell.objects.alarms->GetAlarm();
  ASSERT_NE(alarm, nullptr);
  // The text is searched for the message's key, and the refusal must leave the selected command as
  // it was.
  EXPECT_NE(alarm->m_Text->text().find("Battle_InvalidTargetAlarm"), std::string::npos);
  EXPECT_NE(page.SelectedCommand(), nullptr);

  // The background takes the choice back; the card keeps its turn.
  page.OnBackgroundClicked();
  EXPECT_EQ(page.SelectedCommand(), nullptr);
  EXPECT_NE(page.ActiveCard(), nullptr);

  // The turn count tells selecting from firing: it must stay the same after the first tap and rise
  // by one after the second.
  const int turns = s_.GetBattle()->Turn_Total;
  h_.Tap("**/CommandContainer/Grid/Command_0");
  EXPECT_NE(page.SelectedCommand(), nullptr) << "the first tap selects";
  EXPECT_EQ(s_.GetBattle()->Turn_Total, turns);
  // Two taps are needed only because the background took the preselected attack back. With the
  // preselection still standing, a single tap would have fired.
  h_.Tap("**/CommandContainer/Grid/Command_0");
  EXPECT_EQ(s_.GetBattle()->Turn_Total, turns + 1) << "the second tap fires";
  EXPECT_EQ(page.ActiveCard(), nullptr);
  ASSERT_TRUE(
      h_.RunUntil([&] { return Contains(finished_, "Process_FireAttack"); }, 60 * 5, "the attack"));
  // Read after the attack routine has ended, since the clock was held for the whole command phase.
  EXPECT_FALSE(page.IsTimePause()) << "the attack released the clock";
}

// A tap on the preselected attack fires it: the bar's closing keeps the fired button in place,
// plays its fire effect on its group and fades it out over the effect's second half, while the
// other buttons slide back out.
TEST_F(BattleRoutinesTest, AFiredCommandStaysOnTheClosingBarAndPlaysItsFireEffectOnItsGroup) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  // With 0.8 seconds the effect's halves meet at 0.4, so the check after 0.3 seconds still falls
  // into the first half.
  s_.effects->durations["UI_OrderAct:Act"] = 0.8f;
  PAGE_Battle& page = *s_.Page();
  ASSERT_TRUE(
      h_.RunUntil([&] { return page.ActiveCard() != nullptr && page.CurrentRoutine() == nullptr; },
                  60 * 30, "an own card waits for its command"));
  ASSERT_TRUE(s_.WaitForCommandBars());
  UIBattle_Command& attack = *page.m_CommandContainer->Commands()[0];
  UIBattle_Command& skill = *page.m_CommandContainer->Commands()[1];
  ASSERT_EQ(page.SelectedCommand(), &attack) << "the attack is preselected";
  ASSERT_EQ(skill.CommandType(), eCOMMAND_TYPE::Skill);
  // An open button stands at a negative x and a closed one at 0, so this value tells a button that
  // stayed from one that slid out.
  const float inPlace = attack.transform().localPosition().x;
  ASSERT_LT(inPlace, 0.0f);
  const int turns = s_.GetBattle()->Turn_Total;
  // Emptied just before the tap, so the effect found below can only have been started by it.
  s_.calls.clear();
  // One tap is enough here because the attack is already preselected.
  h_.Tap("**/CommandContainer/Grid/Command_0");
  ASSERT_EQ(s_.GetBattle()->Turn_Total, turns + 1) << "the tap fired";
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(s_.calls, "effect.Clone:UI_OrderAct:Act"); },
                          60 * 2, "the fire effect"));
  // The effect must be attached to this button's own group, compared by address.
  EXPECT_EQ(s_.effects->cloneTargets["UI_OrderAct:Act"], &attack.Group());
  h_.Seconds(0.3f);
  EXPECT_EQ(attack.m_Widget->alpha(), 1.0f) << "shown through the effect's first half";
  EXPECT_FLOAT_EQ(attack.transform().localPosition().x, inPlace) << "the fired button stays";
  EXPECT_EQ(skill.transform().localPosition().x, 0.0f) << "the others slid back out";
  // It fades out over the effect's second half, until the next card's bar shows it again.
  float faded = 1.0f;
  // Samples up to one second in steps of 0.05 and keeps the lowest alpha seen. It stops once the
  // bar opens for the next card, because that shows the button fully again and would hide the
  // fade.
  for (int i = 0; i < 20 && !page.m_CommandContainer->IsOpen(); ++i) {
    faded = std::min(faded, attack.m_Widget->alpha());
    h_.Seconds(0.05f);
  }
  EXPECT_LT(faded, 1.0f) << "fading over the effect's second half";
}

}  // namespace

namespace {

// With the battle's leave to change cards, a tap on another activated own card (no command chosen)
// hands it the command bar and puts the active one aside; a tap on the active card puts it aside
// and lets the clock run. Without that leave the same taps change nothing.
TEST(BattleRoutines, AnActivatedOwnCardTakesTheCommandBarOnlyWhenTheBattleAllowsTheChange) {
  // Runs the same taps twice, with and without the flag. The second run ends after the first tap,
  // as there is no changed card to go on with.
  for (const bool allowed : {true, false}) {
    SCOPED_TRACE(allowed ? "the change allowed" : "no change allowed");
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    std::vector<std::string> finished;
    std::vector<CS_CardBaseData> own(3, battle_test::Stats(100, 3000, 400, 50, 2));
    BattleData::Instance().mBattle =
        s.kit.Make(eBattleMode::WorldDungeon, own,
                   {std::vector<CS_CardBaseData>(2, battle_test::Stats(100, 30000, 50, 10, 20))});
    // Set before the page loads. The assignment replaces the whole set of flags, so this is the
    // only one left on.
    if (allowed)
      BattleData::Instance().mBattle->mBattleFlags = eBattleFlags::CanActivatedCardChange;
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    PAGE_Battle& page = *s.Page();
    // What the deactivation leaves, read as it ends (the clock then runs and may activate another).
    UIBattle_Card* activeAfterPuttingAside = nullptr;
    bool pausedAfterPuttingAside = true;
    // Set directly on the page, because this test has no fixture; it logs the names and takes a
    // snapshot at one routine's end.
    page.mOnRoutineFinished = [&](const std::string& name) {
      finished.push_back(name);
      // The text must match the name the page reports letter for letter, unusual spelling
      // included, or the snapshot is never taken.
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
    // Looks for a second own card that is ready as well, since only an activated card can take
    // over the bar.
    for (UIBattle_Card* card : page.GetSelfDeck()->GetBattleCards()) {
      if (card != first && card->GetCard()->IsReady()) other = card;
    }
    ASSERT_NE(other, nullptr) << "a second own card is activated";

    // The choice is dropped first, because with an attack selected the tap on an own card would be
    // read as choosing a target.
    page.OnBackgroundClicked();
    ASSERT_EQ(page.SelectedCommand(), nullptr);
    other->OnCardClicked();
    if (!allowed) {
      // Half a second is given for a change to begin, so its absence means something.
      h.Frames(30);
      EXPECT_EQ(page.ActiveCard(), first);
      EXPECT_FALSE(Contains(finished, "Process_ActiveCardChange"));
      continue;
    }
    // The bar slides out for the first card and in again for the other.
    ASSERT_TRUE(h.RunUntil([&] { return Contains(finished, "Process_ActiveCardChange"); }, 60 * 5,
                           "the change of the active card"));
    EXPECT_EQ(page.ActiveCard(), other);
    // The first card is marked as put aside by hand, while the bar now belongs to the other one.
    EXPECT_TRUE(first->GetCard()->m_ManualActivated) << "the first card is put aside";
    ASSERT_NE(page.SelectedCommand(), nullptr);
    EXPECT_EQ(page.SelectedCommand()->CommandType(), eCOMMAND_TYPE::Attack);
    EXPECT_TRUE(page.IsTimePause());

    // The change preselected an attack for the new card, so the choice has to be dropped again
    // before that card is tapped.
    page.OnBackgroundClicked();
    other->OnCardClicked();
    ASSERT_TRUE(h.RunUntil([&] { return Contains(finished, "Process_AcitveCardDeactive"); }, 60 * 5,
                           "the card put aside"));
    // Uses the values caught as the routine ended. The clock runs again from there, so reading the
    // page now could already show another active card.
    EXPECT_EQ(activeAfterPuttingAside, nullptr);
    EXPECT_TRUE(other->GetCard()->m_ManualActivated);
    EXPECT_FALSE(pausedAfterPuttingAside) << "the clock runs again";
  }
}

}  // namespace

namespace {

// The pause menu's exit from a battle the server runs tells that server the player left; where it
// cannot be told, and always in a raid, the battle is left at once for the mode's page.
TEST(BattlePauseExit, AServerBattleLeftThroughTheMenuThatCannotTellItsServerLeavesAtOnce) {
  // The last page is not simply returned to: a raid entered from its room leaves for the lobby,
  // and a PvP battle with PAGE_Arena as last page goes to PAGE_Main.
  const struct Case {
    eBattleMode mode;
    const char* last;
    const char* page;
  } cases[] = {
      {eBattleMode::Raid, "PAGE_RaidRoom", "PAGE_RaidLobby"},
      {eBattleMode::Arena, "PAGE_Arena", "PAGE_Arena"},
      {eBattleMode::PvPBattle, "PAGE_Arena", "PAGE_Main"},
      {eBattleMode::RaidGuildCrackBoss, "PAGE_RaidLobby", "PAGE_RaidLobby"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    // The pages that can be reached are replaced by recording ones, so the switch can be seen
    // without building the real screens.
    for (const char* page : {"PAGE_Main", "PAGE_RaidLobby", "PAGE_Arena"})
      shell_testing::RegisterRecordingPage(page);
    ASSERT_TRUE(s.Load(c.mode, 1, 1, true));
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = c.last;
    s.Page()->DoPauseExit(PAGE_Battle::eBattlePauseMenuType::BattleExit);
    EXPECT_TRUE(s.shell.RunUntilPage(c.page, 300));
    // BattleData is shared between the cases, so the name is cleared before the next one.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
  }
}

// A soul tower left through the menu past its first floor is no longer offered for resuming; one
// left on its first floor keeps the offer.
TEST(BattlePauseExit, ASoulTowerLeftPastItsFirstFloorCancelsItsResume) {
  for (const bool pastFirst : {true, false}) {
    SCOPED_TRACE(pastFirst ? "second floor" : "first floor");
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    const std::vector<CS_CardBaseData> floor(1, battle_test::Stats(100, 30000, 50, 10, 3));
    // Two floors with equal enemies, so the two cases differ only in the floor the battle stands
    // on.
    BattleData::Instance().mBattle = s.kit.Make(
        eBattleMode::SoulTower, {battle_test::Stats(100, 3000, 400, 50, 2)}, {floor, floor});
    Battle& battle = *BattleData::Instance().mBattle;
    battle.AddBattleActionLock = true;
    ASSERT_TRUE(s.shell.InitGame() && s.shell.Boot());
    s.shell.main->LoadPage("PAGE_Battle");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Battle", 120));
    // Moves the battle to its second floor by pointing the enemy side at the last deck instead of
    // playing the first floor. The step is worked out from that deck, which the assertion below
    // confirms.
    if (pastFirst) battle.mPlayerCardDeck_2 = battle.mEnemyCardDeckList.back().get();
    ASSERT_EQ(battle.CurrentEnemyStep(), pastFirst ? 2 : 1);
    PlayerSoulTowerData::Instance().ResumeSoulTower = true;
    // Created right before the exit, so requests sent while booting are not among the recorded
    // names.
    PlayerRequestCapture requests;
    s.Page()->DoPauseExit(PAGE_Battle::eBattlePauseMenuType::BattleExit);
    // The request and the cleared flag go together: past the first floor the cancel is sent and
    // the offer withdrawn, on the first floor neither happens.
    EXPECT_EQ(Contains(requests.names, "C2G_SoulTowerResumeCanceled"), pastFirst);
    EXPECT_EQ(PlayerSoulTowerData::Instance().ResumeSoulTower, !pastFirst);
    // The flag lives in a singleton and the first-floor case leaves it on, so it is reset here.
    PlayerSoulTowerData::Instance().ResumeSoulTower = false;
  }
}

// An arena battle opens with the decks that come next shown waiting, and the step the server moves
// a side to is the one its deck widget then shows.
TEST_F(BattleRoutinesTest, AnArenaOpeningShowsTheNextDecksAndItsNextStepIsTheServersStep) {
  ASSERT_TRUE(Load(eBattleMode::Arena, 3));
  PAGE_Battle& page = *s_.Page();
  Battle& battle = *s_.GetBattle();
  const std::uint8_t enemy = battle.EnemyBattleIndex();
  // Wraps a single action in the message the server would send and hands it to the page's handler.
  // For a next step, the card argument carries the step number.
  const auto notify = [&](eBattleActionType type, std::uint8_t owner, std::uint8_t card, float f) {
    BattleAction action;
    action.action_type = type;
    action.owner_battle_index = owner;
    action.owner_card_index = card;
    action.floatValue = f;
    action.intValue = 1;
    CS2C_BattleActionNotify message;
    message.action_list = std::vector<BattleAction>{action};
    page.CS2C_BattleActionNotifyHandler(message);
  };
  notify(eBattleActionType::BattleBegin, battle.MyBattleIndex(), 0, 1);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleBegin"); }, 60 * 30,
                          "the opening"));
  UIBattle_UI& hud = *page.m_BattleUI;
  // Index 0 is the own side and 1 the enemy's. With one own deck and three enemy steps, only the
  // enemy has something waiting.
  EXPECT_FALSE(hud.m_WatingDecks[0]->IsValid()) << "no own deck comes next";
  ASSERT_TRUE(hud.m_WatingDecks[1]->IsValid()) << "the enemy's second step waits";
  EXPECT_TRUE(hud.m_WatingDecks[1]->IsOpen());

  // The server moves the enemy on to its third step, skipping the second.
  notify(eBattleActionType::NextBattle, enemy, 3, 0);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_NextBattle"); }, 60 * 30,
                          "the next step"));
  EXPECT_EQ(battle.CurrentEnemyStep(), 3);
  // Steps count from 1 and the list from 0, so step 3 is entry 2.
  EXPECT_EQ(page.GetEnemyDeck()->GetCardDeck(), battle.mEnemyCardDeckList[2].get())
      << "the widget shows the step the server named";
}

// The crack boss's phase change kills its side through the all-dead step, which turns the card
// info window off; the new phase's cards take presses again.
TEST_F(BattleRoutinesTest, ACrackBossPhaseChangeGivesTheCardInfoWindowBack) {
  ASSERT_TRUE(Load(eBattleMode::RaidGuildCrackBoss, 1, false));
  PAGE_Battle& page = *s_.Page();
  Battle& battle = *s_.GetBattle();
  battle.DungeonStageIdx = 1;
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleBegin"); }, 60 * 30,
                          "the opening"));
  // The window must be enabled beforehand, otherwise finding it enabled at the end would say
  // nothing about the phase change.
  ASSERT_TRUE(page.m_BattleUI->BattleCardInfoEnabled());
  // Starts as false and is read inside the hook, at the moment the phase change ends, before later
  // routines can alter it.
  bool enabledAtEnd = false;
  page.mOnRoutineFinished = [&](const std::string& name) {
    finished_.push_back(name);
    if (name == "Process_ChangePhase") enabledAtEnd = page.m_BattleUI->BattleCardInfoEnabled();
  };
  // The action object is taken from the battle, filled in and moved back into its queue, so change
  // is empty afterwards.
  std::unique_ptr<BattleAction> change = battle.POP_BattleAction();
  change->action_type = eBattleActionType::ChangePhase;
  change->owner_battle_index = battle.EnemyBattleIndex();
  change->intValue = 2;
  ASSERT_TRUE(battle.AddBattleAction(std::move(change), false));
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_ChangePhase"); }, 60 * 30,
                          "the phase change"));
  EXPECT_TRUE(enabledAtEnd);
}

// On auto, the player's own card shows what it chose before it fires: its bar opens with the
// command picked and the curve points at the target.
TEST_F(BattleRoutinesTest, AnOwnCardOnAutoShowsItsChoiceBeforeItFires) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  PAGE_Battle& page = *s_.Page();
  page.SetAutoBattle(true);
  // All three must hold in the same frame: the card's routine is still running, its bar is open
  // and the curve is drawn.
  const auto showing = [&] {
    const PAGE_Battle::ActionRoutine* routine = page.CurrentRoutine();
    return routine != nullptr && routine->name == "Process_CardActivated" &&
           page.m_CommandContainer->IsOpen() && page.CurveInfo().m_Draw;
  };
  ASSERT_TRUE(h_.RunUntil(showing, 60 * 30, "an own card's choice shown"));
  // Any selected command will do, as the choice is the automatic one. Entries of the list may be
  // null, hence the check.
  bool picked = false;
  for (const UIBattle_Command* command : page.m_CommandContainer->Commands())
    picked = picked || (command != nullptr && command->IsSelected());
  EXPECT_TRUE(picked) << "the chosen command shows picked";
  EXPECT_EQ(page.CurveInfo().m_EndPositions.size(), 1u);
  const int turns = s_.GetBattle()->Turn_Total;
  // A tenth of a second after the choice appears the turn must not have been counted yet; it
  // follows within the next two seconds.
  h_.Frames(6);
  EXPECT_EQ(s_.GetBattle()->Turn_Total, turns) << "it shows the choice a while before it fires";
  ASSERT_TRUE(h_.RunUntil([&] { return s_.GetBattle()->Turn_Total > turns; }, 60 * 2, "the fire"));
}

// A card aiming at itself draws its curve to a point lifted a little above it.
TEST_F(BattleRoutinesTest, ACurveToItsOwnStartIsLifted) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  PAGE_Battle& page = *s_.Page();
  const engine::Vector3 at{10, -200, 0};
  // The first end equals the start and the second does not, so one call covers both outcomes: only
  // the first may move, and only in y.
  page.TargetSelection_Draw(at, {at, {0, 200, 0}});
  ASSERT_EQ(page.CurveInfo().m_EndPositions.size(), 2u);
  EXPECT_FLOAT_EQ(page.CurveInfo().m_EndPositions[0].y, at.y + PAGE_Battle::kSelfCurveLift);
  EXPECT_FLOAT_EQ(page.CurveInfo().m_EndPositions[0].x, at.x);
  EXPECT_FLOAT_EQ(page.CurveInfo().m_EndPositions[1].y, 200.0f) << "other ends stay";
}

// The defeat before a continue set normal speed; the respawned cards play on at the speed the
// speed button shows.
TEST_F(BattleRoutinesTest, TheRespawnAfterAContinueGoesOnAtTheChosenSpeed) {
  ASSERT_TRUE(Load(eBattleMode::WorldDungeon, 1, false));
  BattleData& data = BattleData::Instance();
  // A single extra speed, so index 1 stands for 2.0.
  data.mBattleConfig.client_config.allow_battle_speed_list = std::vector<float>{2.0f};
  Battle& battle = *s_.GetBattle();
  // The flag is added to the ones the battle already has, going through the integer type. It is
  // needed because this battle does not run on auto and the chosen speed is still expected to
  // apply.
  battle.mBattleFlags =
      static_cast<eBattleFlags>(static_cast<std::int32_t>(battle.mBattleFlags) |
                                static_cast<std::int32_t>(eBattleFlags::SpeedWhenNotAuto));
  PAGE_Battle& page = *s_.Page();
  ASSERT_EQ(page.UpdateBattleSpeed(1), 1);
  data.UpdateBattleTimeScale(0);  // what the defeat does
  // Confirms that the scale really fell back to normal, so the 2.0 at the end can only come from
  // the respawn.
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  std::unique_ptr<BattleAction> respawn = battle.POP_BattleAction();
  respawn->action_type = eBattleActionType::BattleRespawn;
  ASSERT_TRUE(battle.AddBattleAction(std::move(respawn), false));
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleRespawn"); }, 60 * 10,
                          "the respawn"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
  // The time scale is global, so it is set back to normal for the tests that follow.
  data.UpdateBattleTimeScale(0);
}

// A raid's step reward holds the battle with the card info window closed, as the battle's end does.
TEST_F(BattleRoutinesTest, AStepRewardClosesTheCardInfoWindow) {
  ASSERT_TRUE(Load(eBattleMode::Arena, 1));
  PAGE_Battle& page = *s_.Page();
  Battle& battle = *s_.GetBattle();
  // Sends one action of the own side through the server message handler; the opening and the step
  // reward both arrive this way.
  const auto notify = [&](eBattleActionType type) {
    BattleAction action;
    action.action_type = type;
    action.owner_battle_index = battle.MyBattleIndex();
    action.floatValue = 1;
    action.intValue = 1;
    CS2C_BattleActionNotify message;
    message.action_list = std::vector<BattleAction>{action};
    page.CS2C_BattleActionNotifyHandler(message);
  };
  notify(eBattleActionType::BattleBegin);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleBegin"); }, 60 * 30,
                          "the opening"));
  page.ShowBattleCardInfo(*page.GetEnemyDeck()->GetCard(0));
  // The window must be open first, or finding it closed after the reward would prove nothing.
  ASSERT_TRUE(page.m_BattleUI->IsOpenUIBattleCardInfo());
  notify(eBattleActionType::BattleStepReward);
  ASSERT_TRUE(h_.RunUntil([&] { return Contains(finished_, "Process_BattleStepReward"); }, 60 * 30,
                          "the step reward"));
  EXPECT_FALSE(page.m_BattleUI->IsOpenUIBattleCardInfo());
}

}  // namespace
