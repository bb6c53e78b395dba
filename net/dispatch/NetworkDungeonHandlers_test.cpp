/*
 * Delivers hand-built dungeon acks to a test game server and checks what the handlers change in
 * the player stores, which points and alarms they touch, and when the listeners hear of it.
 * Several tests give RunRows a table whose rows hold a name, an action, the expected call log, a
 * probe and the text the probe must return. The probes read the same singletons that the handlers
 * write, so a row's expected text counts on a fresh player, prepared by the setup function passed
 * last where one is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/TolvTime.h"
#include "data/DungeonInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/data/Log.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerGameItemData.h"

namespace {

using namespace handlertest;
using D = eDUNGEON_DIFFICULTY;
using Start = eWorldDungeonStageStartAckResult;

// The table loaded in SetUp gives this dungeon three stages, so stage 2 stands for a middle stage
// and stage 3 for the last one.
constexpr int32_t kDungeon = 1002;

PlayerDungeonData& Dungeon() {
  return PlayerDungeonData::Instance();
}

// Dungeon 1002 cached with its normal stage 2 played 1 time.
void CacheDungeon() {
  // The start check time keeps its default, which Stage() prints as 00:00. A row that expects
  // "plays 1 at 00:00" therefore shows that the handler left the cached stage alone.
  CS_WorldDungeonStageData stage;
  stage.stage_idx = 2;
  stage.difficulty = D::Normal;
  stage.daily_play_count = 1;
  Dungeon().UpdateWorldDungeonStage(kDungeon, std::vector<CS_WorldDungeonStageData>{stage});
}

// "plays N at HH:mm" of the cached stage, or "not cached".
std::string Stage(uint8_t stage_idx = 2) {
  // The lookup uses the same dungeon and difficulty as CacheDungeon. A null result becomes text,
  // so a probe can compare the uncached case like any other.
  const CS_WorldDungeonStageData* stage = Dungeon().GetStageData(kDungeon, stage_idx, D::Normal);
  if (stage == nullptr) return "not cached";
  return KVL::Format("plays {0} at {1}", stage->daily_play_count,
                     stage->last_stage_start_check_time.ToString("HH:mm"));
}

// Adds to HandlersFixture a listener for each ack delivered here, which yields the "listener ..."
// entries of the expected call logs, and a small dungeon table for the last-stage check.
class DungeonHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    ListenAll<G2C_WorldDungeonStageStartAck, G2C_WorldDungeonStageFinishAck,
              G2C_WorldDungeonSweepApplyAck, G2C_WorldDungeonSweepDirectAck,
              G2C_EventDungeonBattleStartAck, G2C_EventDungeonBattleFinishedAck,
              G2C_DungeonStageInfoGetAck>();
    DungeonInfoManager::ClearInstance();
    // The flag is set after ClearInstance and before the load, so that it lands on the instance
    // that then reads the XML rows. Stage 3 of dungeon 1002 stands before stage 2 in the rows: the
    // last stage has to be found by its number, not by its position in the table.
    DungeonInfoManager::Instance().UseXMLReader = true;
    // Dungeon 1002 ends with stage 3; 1001 with stage 1.
    DungeonInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Dungeon",
        R"(<Row IDN="1001" ID="Forest" Stage="1" Step="1"/>)"
        R"(<Row IDN="1002" ID="Cave" Stage="1" Step="1"/><Row IDN="1002" ID="x" Stage="3" Step="1"/>)"
        R"(<Row IDN="1002" ID="x" Stage="2" Step="1"/>)"));
  }
  void TearDown() override {
    // Drops the rows loaded in SetUp, so that they do not reach tests of other suites in the same
    // process.
    DungeonInfoManager::ClearInstance();
    HandlersFixture::TearDown();
  }
};

// Three outcomes are told apart: a success applies the count, start time, points and supporter
// data; the daily limit applies the count and start time alone; another refusal applies nothing.
// The listener hears of it in each case, after the points.
TEST_F(DungeonHandlersTest, AStageStartAppliesByResultInTheStatedOrder) {
  const KVL::DateTime started(2026, 5, 1, 9, 30, 0);
  // Builds an action for RunRows. The inner lambda captures by copy because it runs after this
  // call has returned, when the parameters are gone.
  const auto start = [started](Start result, bool with_ack_data) {
    return [=](GameServer& g) {
      G2C_WorldDungeonStageStartAck ack;
      ack.result = result;
      ack.dungeon_idn = kDungeon;
      ack.stage_idx = 2;
      ack.difficulty = D::Normal;
      ack.daily_play_count = 5;
      ack.stage_start_time = started;
      // The record is optional in the message, so the rows can also test a success that comes
      // without it. SP, gold and the supporter timeout all travel inside it.
      if (with_ack_data) {
        ack.ack_data.emplace();
        ack.ack_data->update_sp = 31;
        ack.ack_data->update_gold = 800;
        ack.ack_data->support_update_data.emplace().gm_support_timeout_minutes = 45;
      }
      Deliver(g, ack);
    };
  };
  // Puts the stage and the supporter timeout into one text, so that a single comparison also
  // catches a timeout that changed when it should not.
  const auto probe = [] {
    return Stage() + KVL::Format(" gm {0}", Dungeon().m_GMSupportTimeoutMin);
  };
  const std::string heard = "listener G2C_WorldDungeonStageStartAck";
  // The cached stage starts at 1 play and the ack says 5. With the limit result the text becomes
  // "plays 5 at 09:30 gm 0": the count and time are taken, but the 45 minutes in the ack are not.
  // With BattleDataError it stays "plays 1 at 00:00 gm 0".
  RunRows(
      {
          {"started",
           start(Start::Success, true),
           {"point SP=31", "point Gold=800", heard},
           probe,
           "plays 5 at 09:30 gm 45"},
          {"at the daily limit: only the server's count",
           start(Start::StageLimitCount, true),
           {heard},
           probe,
           "plays 5 at 09:30 gm 0"},
          {"refused", start(Start::BattleDataError, true), {heard}, probe, "plays 1 at 00:00 gm 0"},
          {"started without its record: the count only",
           start(Start::Success, false),
           {heard},
           probe,
           "plays 5 at 09:30 gm 0"},
      },
      CacheDungeon);
  // At the limit, a stage that is not cached stays uncached.
  ResetPlayer();
  // Calls the action directly, without CacheDungeon, so the handler finds no stage to update and
  // must not create one.
  start(Start::StageLimitCount, false)(game());
  EXPECT_EQ(Stage(), "not cached");
}

// A dungeon opens when the battle mode is WorldDungeon, the stage is the last in the table and the
// dungeon lies beyond the last completed one. Each case after the first breaks one of these
// conditions or has no table row.
TEST_F(DungeonHandlersTest, AStageFinishOpensTheNextDungeonOnlyForANewLastWorldStage) {
  const struct {
    const char* name;
    int32_t dungeon;
    uint8_t stage;
    eBattleMode mode;
    // The value stored before the ack. With 1001 stored, finishing stage 3 of 1002 moves it to
    // 1002 and sets the new-open flag; with 1002 stored, finishing stage 1 of 1001 must not move
    // it back.
    int32_t last_complete;
    int32_t expected_last;
    bool opened;
  } cases[] = {
      {"the last stage of a new dungeon", kDungeon, 3, eBattleMode::WorldDungeon, 1001, kDungeon,
       true},
      {"a stage before the last", kDungeon, 2, eBattleMode::WorldDungeon, 1001, 1001, false},
      {"a replay of a completed dungeon", 1001, 1, eBattleMode::WorldDungeon, kDungeon, kDungeon,
       false},
      {"the dungeon completed last time", kDungeon, 3, eBattleMode::WorldDungeon, kDungeon,
       kDungeon, false},
      {"another battle mode", kDungeon, 3, eBattleMode::HeavenialDungeon, 1001, 1001, false},
      {"a dungeon without a table row", 1003, 1, eBattleMode::WorldDungeon, 1001, 1001, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves a changed last dungeon and a raised flag behind, so each case starts
    // from a reset player.
    ResetPlayer();
    Dungeon().WorldDungeonLastCompleteIDN = c.last_complete;
    G2C_WorldDungeonStageFinishAck ack;
    ack.dungeon_idn = c.dungeon;
    ack.stage_idx = c.stage;
    ack.battle_mode = c.mode;
    Deliver(game(), ack);
    EXPECT_EQ(Dungeon().WorldDungeonLastCompleteIDN, c.expected_last);
    EXPECT_EQ(Dungeon().WorldDungeonNewOpen, c.opened);
  }
}

TEST_F(DungeonHandlersTest, AStageFinishPaysTheStageThenEachAchievementWithItsAlarm) {
  const KVL::DateTime charged(2026, 5, 1, 10, 0, 0);
  // Gives SP a known amount, to show that the charge time alone changes. The log is cleared next,
  // because this update would otherwise stand in it ahead of the handler's entries.
  PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, 12);
  calls.list.clear();
  G2C_WorldDungeonStageFinishAck ack;
  ack.dungeon_idn = kDungeon;
  ack.stage_idx = 2;
  ack.battle_mode = eBattleMode::WorldDungeon;
  ack.sp_last_charge_time = charged;
  // The four rewards carry the gold amounts 1 to 4, so the call log tells which reward was applied
  // at which step: base, stage, then the two achievements.
  ack.reward_apply_data = GoldReward(1);
  ack.stage_reward_apply_data = GoldReward(2);
  CS_AchievementReward first;
  first.reward_data = GoldReward(3);
  CS_AchievementReward second;
  second.reward_data = GoldReward(4);
  ack.complete_achievement_list = std::vector<CS_AchievementReward>{first, second};
  Deliver(game(), ack);
  const std::string alarms = "IconAlarmManager::AllUpdate";
  // The SP point keeps its amount and takes the charge time.
  EXPECT_EQ(WithoutIndicator(),
            (std::vector<std::string>{"point SP=12", "point Gold=1", "point Gold=2", "point Gold=3",
                                      alarms, "point Gold=4", alarms,
                                      "listener G2C_WorldDungeonStageFinishAck"}));
  EXPECT_EQ(PlayerData::Instance().GetPointData(ePOINT_TYPE::SP).m_LastChargeTime, charged);
  // Delivers the same ack again without rewards or achievements. The cleared log makes the count
  // cover this second delivery alone, and the zero shows that the alarm update belongs to the
  // achievements, not to the finish itself.
  calls.list.clear();
  ack.complete_achievement_list.reset();
  ack.reward_apply_data.reset();
  ack.stage_reward_apply_data.reset();
  Deliver(game(), ack);
  EXPECT_EQ(calls.Count(alarms), 0u);
}

TEST_F(DungeonHandlersTest, SweepsCountThePlayWithTheRightCheckTime) {
  // Set to a time that differs from the 08:05 in the direct ack, so the probe shows which of the
  // two sources the check time came from.
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 5, 1, 14, 15, 0));
  const auto apply = [](GameServer& g) {
    G2C_WorldDungeonSweepApplyAck ack;
    ack.update_sweep_ticket_count = 7;
    ack.dungeon_idn = kDungeon;
    ack.stage_idx = 2;
    ack.difficulty = D::Normal;
    ack.daily_play_count = 3;
    ack.update_sp = 20;
    ack.reward_apply_data = GoldReward(9);
    Deliver(g, ack);
  };
  const auto direct = [](Start result) {
    return [result](GameServer& g) {
      G2C_WorldDungeonSweepDirectAck ack;
      ack.result = result;
      ack.update_sweep_ticket_count = 6;
      ack.dungeon_idn = kDungeon;
      ack.difficulty = D::Normal;
      ack.update_sp = 18;
      CS_WorldDungeonStageUpdatedData updated;
      // The direct sweep reports its stages in a list, each with its own count and start time,
      // while the apply ack names one stage and has no time.
      updated.stage_idx = 2;
      updated.daily_play_count = 4;
      updated.stage_start_time = KVL::DateTime(2026, 5, 1, 8, 5, 0);
      ack.updated_stage_list = std::vector<CS_WorldDungeonStageUpdatedData>{updated};
      ack.reward_apply_data = GoldReward(8);
      Deliver(g, ack);
    };
  };
  // The apply carries no start time: the arrival on the server clock is the check time.
  const auto probe = [] { return Stage().substr(0, 16); };
  // The limit row gets the same tickets, SP and gold in its ack as the successful one. Its log
  // holds the listener alone, yet the stage still moves from 1 play to 4 at 08:05.
  RunRows(
      {
          {"applied",
           apply,
           {"point SweepTicket=7", "point SP=20", "point Gold=9",
            "listener G2C_WorldDungeonSweepApplyAck"},
           probe,
           "plays 3 at 14:15"},
          {"direct",
           direct(Start::Success),
           {"point SweepTicket=6", "point SP=18", "point Gold=8",
            "listener G2C_WorldDungeonSweepDirectAck"},
           probe,
           "plays 4 at 08:05"},
          {"direct at the daily limit: the counts only",
           direct(Start::StageLimitCount),
           {"listener G2C_WorldDungeonSweepDirectAck"},
           probe,
           "plays 4 at 08:05"},
      },
      CacheDungeon);
}

// Covers the start result, the sweep flag and the finish record in combination, because a swept
// run applies its finish inside the start ack.
TEST_F(DungeonHandlersTest, AnEventDungeonStartAppliesByResultAndASweptRunFinishesAtOnce) {
  constexpr int32_t kEvent = 300;
  const auto start = [](eEventDungeonStartResult result, bool sweep, bool finished) {
    return [=](GameServer& g) {
      G2C_EventDungeonBattleStartAck ack;
      ack.result = result;
      ack.update_point = CS_Point::Make(ePOINT_TYPE::Gem, 70);
      ack.update_gold = 500;
      ack.play_data_dungeon_idn = kEvent;
      ack.daily_play_count = 1;
      ack.time_play_count = 1;
      ack.support_update_data.emplace().gm_support_timeout_minutes = 15;
      ack.is_sweep = sweep;
      ack.update_dungeon_sweep_ticket = 4;
      // Kept apart from the sweep flag so that a row can send a sweep without its finish. The
      // start counts are 1 and the finish counts 2, so "plays 2" shows that the finish was applied
      // over the start.
      if (finished) {
        ack.finish_data.emplace();
        ack.finish_data->play_data_dungeon_idn = kEvent;
        ack.finish_data->daily_play_count = 2;
        ack.finish_data->time_play_count = 2;
        ack.finish_data->exp_data.emplace();
        ack.finish_data->reward_apply_data = GoldReward(11);
      }
      ack.reward_apply_data = GoldReward(12);
      Deliver(g, ack);
    };
  };
  const auto probe = [] {
    const CS_EventDungeonPlayData* play = PlayerEventDungeonData::Instance().GetPlayData(kEvent);
    return KVL::Format("plays {0} gm {1} item {2}", play ? play->daily_play_count : 0,
                       Dungeon().m_GMSupportTimeoutMin,
                       PlayerGameItemData::Instance().ItemList().size());
  };
  const std::string heard = "listener G2C_EventDungeonBattleStartAck";
  using E = eEventDungeonStartResult;
  // The swept row fixes the order: start points, sweep tickets, the finish reward of 11 gold, then
  // the start's own reward of 12. The setup puts one item in the bag; "item 0" appears just for
  // GameItemNotEnough, while another refusal keeps it.
  RunRows(
      {
          {"started",
           start(E::Success, false, false),
           {"point Gem=70", "point Gold=500", "point Gold=12", heard},
           probe,
           "plays 1 gm 15 item 1"},
          {"swept",
           start(E::Success, true, true),
           {"point Gem=70", "point Gold=500", "point SweepTicket=4", "point Gold=11",
            "point Gold=12", heard},
           probe,
           "plays 2 gm 15 item 1"},
          // Without its finish record a swept run changes neither the tickets nor the experience.
          {"swept without its finish",
           start(E::Success, true, false),
           {"point Gem=70", "point Gold=500", "point Gold=12", heard},
           probe,
           "plays 1 gm 15 item 1"},
          {"items short: the expired ones go",
           start(E::GameItemNotEnough, false, false),
           {heard},
           probe,
           "plays 0 gm 0 item 0"},
          {"refused",
           start(E::TimeNotAvailable, false, false),
           {heard},
           probe,
           "plays 0 gm 0 item 1"},
      },
      [] { PlayerGameItemData::Instance().UpdateItem(4001, 2); });  // no table row: expired
}

// A failed win condition leaves the whole finish record unapplied: neither the 5 gold nor the
// count of 3 arrives, but the listener still hears of the ack.
TEST_F(DungeonHandlersTest, AnEventDungeonFinishWithAFailedWinConditionKeepsTheCounts) {
  const auto finish = [](bool failed) {
    return [failed](GameServer& g) {
      G2C_EventDungeonBattleFinishedAck ack;
      ack.is_win_condition_failed = failed;
      ack.finish_data.play_data_dungeon_idn = 300;
      ack.finish_data.daily_play_count = 3;
      ack.finish_data.reward_apply_data = GoldReward(5);
      Deliver(g, ack);
    };
  };
  const auto plays = [] {
    const CS_EventDungeonPlayData* play = PlayerEventDungeonData::Instance().GetPlayData(300);
    return std::to_string(play ? play->daily_play_count : 0);
  };
  const std::string heard = "listener G2C_EventDungeonBattleFinishedAck";
  std::vector<std::string> warnings;
  // Collects the warnings in a list, so that the test can check both their number and their text.
  KVL::Log::_LogWarning = [&](const std::string& text) { warnings.push_back(text); };
  RunRows({
      {"won", finish(false), {"point Gold=5", heard}, plays, "3"},
      {"win condition failed", finish(true), {heard}, plays, "0"},
  });
  // The won run lacked its experience record.
  ASSERT_EQ(warnings.size(), 1u);
  // Both acks lack the record, but one warning came for two runs: the failed run stops before it
  // looks for the experience.
  EXPECT_NE(warnings[0].find("exp_data"), std::string::npos);
}

TEST_F(DungeonHandlersTest, HeavenialStageInformationMarksTheStagesCachedEvenWhenEmpty) {
  // No stage list is set here. The flag must still be raised, as an empty answer is an answer too.
  G2C_DungeonStageInfoGetAck ack;
  ack.dungeon_contents = ePORTAL_CONTENS::Heavenial;
  Deliver(game(), ack);
  EXPECT_TRUE(Dungeon().HeavenialStageCached);
  ResetPlayer();
  _P_DungeonStageInfoData entry;
  entry.dungeon_idn = kDungeon;
  // One default stage is enough for the dungeon to count as cached. The WorldDungeon contents must
  // fill that cache without raising the Heavenial flag.
  entry.stage_data_list = std::vector<CS_WorldDungeonStageData>(1);
  ack.dungeon_contents = ePORTAL_CONTENS::WorldDungeon;
  ack.dungeon_data_list = std::vector<_P_DungeonStageInfoData>{entry};
  Deliver(game(), ack);
  EXPECT_FALSE(Dungeon().HeavenialStageCached);
  EXPECT_TRUE(Dungeon().IsCachedDungeon(kDungeon));
  EXPECT_EQ(calls.Count("listener G2C_DungeonStageInfoGetAck"), 2u);
}

}  // namespace
