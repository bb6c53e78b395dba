/*
 * Checks what the tower, dispatch and event ranking messages change in the player models, and in
 * which order payments, toasts, alarms and listeners follow. Most tests hand rows to RunRows: a
 * sender that builds a message and delivers it to the game connection, the calls expected from it
 * and, where the model matters, a probe that renders the model as text beside the text expected.
 * The models are singletons, so a row starts from a fresh player plus whatever its setup function
 * puts there, and code outside the rows calls ResetPlayer itself. The reward take test goes
 * through a real connection to the sandbox's game server instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "base/TolvTime.h"
#include "kvl/data/Log.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerSoulTowerData.h"

namespace {

using namespace handlertest;

PlayerSoulTowerData& Tower() {
  return PlayerSoulTowerData::Instance();
}

// Tower 2 held with floor 4 started once with the deck 1, 2.
void HoldTower2(GameServer& g) {
  // The data goes in through the info message and its handler, so the tower model holds it the way
  // it would after a server's answer.
  G2C_SoulTower_2_InfoGetAck info;
  info.play_2_data.emplace().max_floor = 10;
  const std::vector<int32_t> deck = {1, 2};
  info.play_2_data->UpdateFloorData_Start(4, deck);
  Deliver(g, info);
}

// "floor 4: deck 1,2 cleared 0 stars 0 defeats 0 | floor 5: ..." of the held tower 2 data.
std::string Tower2Floors() {
  const std::optional<CS_SoulTower2PlayData>& play = Tower().Play_2_Data();
  // Keeps missing tower 2 data apart from data with no floors, which gives an empty string.
  if (!play) return "no tower 2";
  std::string out;
  // An absent floor list reads as an empty one. The loop keeps the temporary vector alive until it
  // ends.
  for (const CS_SoulTower2_FloorData& floor :
       play->floor_clear_list.value_or(std::vector<CS_SoulTower2_FloorData>{})) {
    std::string deck;
    for (const int32_t idn : floor.deck_card_idns.value_or(std::vector<int32_t>{})) {
      deck += (deck.empty() ? "" : ",") + std::to_string(idn);
    }
    // The separator follows each floor, the last one included. That is why the expected texts end
    // in " | " and why a probe can append its own part directly.
    out += KVL::Format("floor {0}: deck {1} cleared {2} stars {3} defeats {4} | ", floor.floor,
                       deck, floor.is_cleared ? 1 : 0, floor.clear_star, floor.defeat_count);
  }
  return out;
}

// Adds recording listeners for the messages named in SetUp. A delivered message of these types
// leaves a "listener ..." entry among the calls; the other messages, such as tower 1's next floor,
// leave none, and their rows expect none.
class TowerHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    ListenAll<G2C_SoulTower_2_BattleStartAck, G2C_SoulTower_2_BattleFinishedAck,
              G2C_SoulTower_2_BattleFailedAck, G2C_SoulTowerResumeAck, G2C_SoulTowerQuickClearAck,
              G2C_DispatchMissionSlotOpenAck, G2C_DispatchMissionChangeAck,
              G2C_UEventRankingGetAck>();
  }
};

// Covers a floor without an entry, a floor with one, a refusal and, outside the rows, a start with
// no tower 2 data held.
TEST_F(TowerHandlersTest, ATower2StartPaysInTheStatedOrderThenRecordsTheChosenDeckOnTheFloor) {
  const auto start = [](eSoulTower2StartResult result, int32_t floor) {
    // Copies the result and the floor, because the sender runs later, inside RunRows, when the
    // parameters of the outer function are gone.
    return [=](GameServer& g) {
      // The handler reads the deck from the model, so it has to be set before the message is
      // delivered. It differs from the held deck 1,2 to make a replacement visible.
      Tower().LAST_SELECTED_TOWER_2_CARDIDNS = {7, 8, 9};
      G2C_SoulTower_2_BattleStartAck ack;
      ack.result = result;
      ack.floor = floor;
      // Each payment has its own amount, and gold comes twice, as 5 and as 600, so the recorded
      // calls show which part was applied when.
      ack.reward_apply_data = GoldReward(5);
      ack.update_point = CS_Point::Make(ePOINT_TYPE::Gem, 30);
      ack.update_gold = 600;
      ack.support_update_data.emplace().gm_support_timeout_minutes = 25;
      Deliver(g, ack);
    };
  };
  const auto probe = [] {
    // The minutes show whether the support part reached the dungeon model: 25 after a success, 0
    // after a refusal.
    return Tower2Floors() +
           KVL::Format("gm {0}", PlayerDungeonData::Instance().m_GMSupportTimeoutMin);
  };
  const std::vector<std::string> paid = {"point Gold=5", "point Gem=30", "point Gold=600",
                                         "listener G2C_SoulTower_2_BattleStartAck"};
  RunRows(
      {
          {"a new floor: its entry made", start(eSoulTower2StartResult::Success, 5), paid, probe,
           "floor 4: deck 1,2 cleared 0 stars 0 defeats 0 | floor 5: deck 7,8,9 cleared 0 stars 0 "
           "defeats 0 | gm 25"},
          {"a started floor: the deck replaced", start(eSoulTower2StartResult::Success, 4), paid,
           probe, "floor 4: deck 7,8,9 cleared 0 stars 0 defeats 0 | gm 25"},
          {"refused: nothing",
           start(eSoulTower2StartResult::SupportNotFound, 5),
           {"listener G2C_SoulTower_2_BattleStartAck"},
           probe,
           "floor 4: deck 1,2 cleared 0 stars 0 defeats 0 | gm 0"},
      },
      [this] { HoldTower2(game()); });
  // Without tower 2 data the start still pays, warns and reaches its listener.
  std::vector<std::string> warnings;
  // Set only after the rows, so the count below covers just the one start that follows.
  KVL::Log::_LogWarning = [&](const std::string& text) { warnings.push_back(text); };
  // Drops the tower 2 data the last row left. The calls are cleared as well, since the comparison
  // below is with the whole list.
  ResetPlayer();
  calls.list.clear();
  start(eSoulTower2StartResult::Success, 5)(game());
  // The same calls as with tower 2 held: a missing floor record costs neither the payment nor the
  // listener.
  EXPECT_EQ(WithoutIndicator(), paid);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(Tower2Floors(), "no tower 2");
}

// The held data has floor 4 only, so floor 5 stands for a floor never started in both the finish
// and the defeat rows.
TEST_F(TowerHandlersTest, ATower2FinishRecordsOnlyAStartedFloorAndAlwaysPays) {
  const auto finish = [](int32_t floor, bool achievement) {
    return [=](GameServer& g) {
      G2C_SoulTower_2_BattleFinishedAck ack;
      ack.update_floor_data.floor = floor;
      ack.update_floor_data.clear_star = 3;
      ack.update_floor_data.battle_clear_seconds = 41.0f;
      ack.reward_apply_data = GoldReward(9);
      // An empty container is enough: its presence alone makes the handler refresh the alarms,
      // which the first row expects and the second does not.
      if (achievement) ack.achievement_update_container.emplace();
      Deliver(g, ack);
    };
  };
  const auto failed = [](int32_t floor) {
    return [floor](GameServer& g) {
      G2C_SoulTower_2_BattleFailedAck ack;
      ack.floor = floor;
      // The same count goes to both floors. It shows as 6 on floor 4 and nowhere when sent for
      // floor 5, where no entry may be created.
      ack.update_defeat_count = 6;
      Deliver(g, ack);
    };
  };
  // The text of the untouched setup, expected wherever a message must record nothing.
  const std::string floor4 = "floor 4: deck 1,2 cleared 0 stars 0 defeats 0 | ";
  RunRows(
      {
          {"a started floor cleared",
           finish(4, true),
           {"point Gold=9", "IconAlarmManager::AllUpdate",
            "listener G2C_SoulTower_2_BattleFinishedAck"},
           Tower2Floors,
           "floor 4: deck 1,2 cleared 1 stars 3 defeats 0 | "},
          {"a floor never started: nothing recorded, still paid",
           finish(5, false),
           {"point Gold=9", "listener G2C_SoulTower_2_BattleFinishedAck"},
           Tower2Floors,
           floor4},
          {"a defeat on a started floor",
           failed(4),
           {"listener G2C_SoulTower_2_BattleFailedAck"},
           Tower2Floors,
           "floor 4: deck 1,2 cleared 0 stars 0 defeats 6 | "},
          {"a defeat on a floor never started",
           failed(5),
           {"listener G2C_SoulTower_2_BattleFailedAck"},
           Tower2Floors,
           floor4},
      },
      [this] { HoldTower2(game()); });
}

TEST_F(TowerHandlersTest, ATower1ResumeAppliesOnlyTheRecordOfItsResult) {
  // The flags say which records the message carries. The rows mostly send both, to prove that the
  // result decides and not the presence of a record.
  const auto resume = [](eSoulTowerResumeResult result, bool finished, bool resumed) {
    return [=](GameServer& g) {
      G2C_SoulTowerResumeAck ack;
      ack.result = result;
      if (finished) {
        // The two records share no value: floor 12 and 4 gold here, floor 8 and key 991 below. The
        // probe and the calls thus tell which one was applied.
        ack.finished_data.emplace().update_play_data.emplace().last_clear_floor = 12;
        ack.finished_data->reward_apply_data = GoldReward(4);
      }
      if (resumed) {
        ack.resume_data.emplace().soultower_key = 991;
        ack.resume_data->play_data.emplace().last_clear_floor = 8;
      }
      Deliver(g, ack);
    };
  };
  const auto probe = [] {
    const auto& play = Tower().PlayData();
    // Floor -1 means that no play data is held, and key 0 that no key was stored.
    return KVL::Format("floor {0} key {1}", play ? play->last_clear_floor : -1,
                       Tower().SoulTowerKey());
  };
  using S = eSoulTowerResumeResult;
  const std::string heard = "listener G2C_SoulTowerResumeAck";
  std::vector<std::string> warnings;
  // One sink collects the warnings of all the rows, so the total is checked once, after them.
  KVL::Log::_LogWarning = [&](const std::string& text) { warnings.push_back(text); };
  RunRows({
      {"the last floor was finished",
       resume(S::LastFloorFinished, true, true),
       {"point Gold=4", heard},
       probe,
       "floor 12 key 0"},
      {"finished without its record",
       resume(S::LastFloorFinished, false, true),
       {heard},
       probe,
       "floor -1 key 0"},
      {"resumed", resume(S::Success, true, true), {heard}, probe, "floor 8 key 991"},
      {"resumed without its record",
       resume(S::Success, true, false),
       {heard},
       probe,
       "floor -1 key 0"},
      {"the season ended", resume(S::SeasonExpired, true, true), {heard}, probe, "floor -1 key 0"},
  });
  // One for each of the two rows whose result lacks its record. The expired season adds none, as
  // it expects no record.
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(TowerHandlersTest, Tower1RunsApplyTheirEnterAndFinishRecordsAndTheRunKey) {
  // Builds the enter record shared by the next-floor and finish senders.
  const auto enter = [](int32_t floor, int32_t gold) {
    CS_SoulTower1EnterData data;
    data.update_play_data.emplace().last_clear_floor = floor;
    data.reward_apply_data = GoldReward(gold);
    return data;
  };
  const auto next = [&](bool with_record) {
    return [=](GameServer& g) {
      G2C_SoulTowerNextFloorAck ack;
      if (with_record) ack.update_enter_data = enter(6, 3);
      Deliver(g, ack);
    };
  };
  // Needs no parameters, so it is itself the sender. It refers to the local enter function, which
  // outlives the rows.
  const auto finish = [&](GameServer& g) {
    G2C_SoulTowerFinishAck ack;
    ack.update_enter_data = enter(6, 3);
    // Floor 7 after the enter record's floor 6, and 4 gold after 3: the final floor and the order
    // of the point calls both show that the finish record was applied second.
    ack.finished_data.emplace().update_play_data.emplace().last_clear_floor = 7;
    ack.finished_data->reward_apply_data = GoldReward(4);
    Deliver(g, ack);
  };
  const auto start = [](bool success) {
    return [success](GameServer& g) {
      G2C_SoulTowerStartAck ack;
      ack.is_success = success;
      ack.soultower_key = 4242;
      Deliver(g, ack);
    };
  };
  const auto probe = [] {
    const auto& play = Tower().PlayData();
    return KVL::Format("floor {0} key {1}", play ? play->last_clear_floor : -1,
                       Tower().SoulTowerKey());
  };
  RunRows({
      {"next floor", next(true), {"point Gold=3"}, probe, "floor 6 key 0"},
      {"next floor without its record", next(false), {}, probe, "floor -1 key 0"},
      {"finished: the enter record, then the finish record",
       finish,
       {"point Gold=3", "point Gold=4"},
       probe,
       "floor 7 key 0"},
      {"started", start(true), {}, probe, "floor -1 key 4242"},
      {"start refused: no key", start(false), {}, probe, "floor -1 key 0"},
  });
  // Set by hand so that the change is visible. The answer is empty, which shows that its arrival
  // alone clears the flag.
  Tower().PlayAvailable_1_FromLogin = true;
  Deliver(game(), G2C_SoulTowerInfoGetAck{});
  EXPECT_FALSE(Tower().PlayAvailable_1_FromLogin);
}

TEST_F(TowerHandlersTest, AQuickClearWithAnErrorCodeShowsItsToastAndKeepsThePlayData) {
  const auto clear = [](eCommonError code) {
    return [code](GameServer& g) {
      G2C_SoulTowerQuickClearAck ack;
      ack.error_code = code;
      // Sent with each code, so a floor of -1 in a row means the update was skipped, not that
      // there was nothing to apply.
      ack.update_play_data.emplace().last_clear_floor = 20;
      Deliver(g, ack);
    };
  };
  const auto floor = [] {
    return std::to_string(Tower().PlayData() ? Tower().PlayData()->last_clear_floor : -1);
  };
  const std::string heard = "listener G2C_SoulTowerQuickClearAck";
  // The last row uses a number cast to the enum; its toast is expected to carry that number, where
  // the row before it carries the code's name.
  RunRows({
      {"cleared", clear(eCommonError::None), {heard}, floor, "20"},
      {"membership refused",
       clear(eCommonError::MembershipUseFailed),
       {"toast COMMON_ERROR_MembershipUseFailed", heard},
       floor,
       "-1"},
      {"another code",
       clear(static_cast<eCommonError>(4)),
       {"toast COMMON_ERROR_4", heard},
       floor,
       "-1"},
  });
}

TEST_F(TowerHandlersTest, DispatchAnswersPayOnlyOnSuccessAndRefreshTheirListsWhateverTheResult) {
  // The reward is in the message even when the result is a refusal, so a refused row without a
  // point call shows that the model held it back.
  const auto slotOpen = [](eDispatchResult result) {
    return [result](GameServer& g) {
      G2C_DispatchMissionSlotOpenAck ack;
      ack.result = result;
      ack.reward_apply_data = GoldReward(15);
      ack.slot_data_list = std::vector<CS_DispatchSlotData>(2);
      Deliver(g, ack);
    };
  };
  const auto change = [](eDispatchResult result) {
    return [result](GameServer& g) {
      G2C_DispatchMissionChangeAck ack;
      ack.result = result;
      ack.reward_apply_data = GoldReward(16);
      // Three missions come with either result. The count starts at 0 for a fresh player, so 3
      // after a refusal proves that the list was still taken over.
      ack.mission_data_list = std::vector<CS_DispatchMissionData>(3);
      Deliver(g, ack);
    };
  };
  const auto missions = [] {
    const auto& list = PlayerDispatchData::Instance().MissionDataList();
    return std::to_string(list ? list->size() : 0);
  };
  RunRows({
      {"slot opened",
       slotOpen(eDispatchResult::Success),
       {"point Gold=15", "listener G2C_DispatchMissionSlotOpenAck"}},
      {"slot refused",
       slotOpen(eDispatchResult::Invalid),
       {"listener G2C_DispatchMissionSlotOpenAck"}},
      {"missions changed",
       change(eDispatchResult::Success),
       {"point Gold=16", "listener G2C_DispatchMissionChangeAck"},
       missions,
       "3"},
      {"change refused: the missions still refreshed",
       change(eDispatchResult::Expired),
       {"listener G2C_DispatchMissionChangeAck"},
       missions,
       "3"},
  });
}

// The game server answers a reward take with its dispatch state and, on success, the reward.
std::string RewardTakeScenario(const char* result) {
  // Only the result varies. The answer offers 77 gold, two missions and an empty progress list in
  // both cases, so a difference in payment can come only from the result.
  return std::string("{") + kWorlds + R"(,
    "game": {"requests": {"C2G_DispatchMissionRewardTake": {"answer": [{
      "message": "G2C_DispatchMissionRewardTakeAck",
      "fields": {"result": ")" +
         result + R"(", "grade": 4, "exp": 150,
                 "mission_data_list": [{"mission_idn": 31}, {"mission_idn": 32}],
                 "mission_progress_data_list": [],
                 "reward_apply_data": {"update_point_list": [{"point_type": "Gold", "point": 77}]},
                 "server_time": "2031-05-06T07:08:09Z"}}]}}}
  })";
}

// Sends a real request and reads the model inside its listener, which checks both the update and
// that it comes before the listener.
TEST_F(TowerHandlersTest, ARewardTakeAnswerRefreshesTheDispatchStateWhateverItsResult) {
  const struct {
    const char* result;
    std::vector<std::string> points;
  } cases[] = {
      {"Success", {"point Gold=77"}},
      {"AlreadyTaked", {}},  // taken meanwhile: no reward, but the server's state
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    ResetPlayer();
    // The held state differs from the coming answer in each checked value: grade 3 against 4, one
    // mission against two, and mission 7 out against no progress at all.
    G2C_DispatchInfoGetAck held;
    held.grade = 3;
    held.mission_data_list = std::vector<CS_DispatchMissionData>(1);
    CS_DispatchMissionProgressData out;
    out.mission_idn = 7;
    held.mission_progress_data_list = std::vector<CS_DispatchMissionProgressData>{out};
    PlayerDispatchData::Instance().UpdateInfo(held);
    NetworkRun run(Scenario::Parse(RewardTakeScenario(c.result), "."));
    Network::Instance().ConnectToGameServer("127.0.0.1", run.sandbox->Port(SandboxRole::Game),
                                            kWorldKey);
    ASSERT_TRUE(run.Until([] { return Network::Instance().is_Connected(); }));
    // Connecting may leave calls of its own; from here on the list holds only what the request
    // causes.
    calls.list.clear();
    std::string seen;
    C2G_DispatchMissionRewardTake take;
    take.mission_idn_list = std::vector<int32_t>{7};
    ASSERT_TRUE(
        (network().SendPacket<C2G_DispatchMissionRewardTake, G2C_DispatchMissionRewardTakeAck>(
            take, [&](const G2C_DispatchMissionRewardTakeAck&) {
              const PlayerDispatchData& model = PlayerDispatchData::Instance();
              // The text is the evidence and also the signal that the answer has come: it is never
              // empty once written, and the wait below ends on that.
              seen = KVL::Format("grade {0} exp {1} missions {2} mission 7 {3}", model.Grade(),
                                 model.Exp(), model.MissionDataList()->size(),
                                 model.GetMissionProgressData(7) ? "out" : "back");
            })));
    ASSERT_TRUE(run.Until([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, "grade 4 exp 150 missions 2 mission 7 back") << "the listener sees it applied";
    // Only the point calls are compared, as a run with a real connection may record others.
    EXPECT_EQ(calls.Starting({"point"}), c.points);
  }
}

// "names | own" of an event's ranking; "none" when there is none.
std::string EventRanking(int32_t idn, int32_t index) {
  const PlayerEventData::UEvent_RankingDataContainer* ranking =
      PlayerEventData::Instance().UEvent_FindRankingData(idn, index);
  // Tells a ranking that was never made from one that exists with an empty list.
  if (ranking == nullptr) return "none";
  std::string out = KVL::Format("type {0}: ", static_cast<int>(ranking->rank_type));
  for (const auto& entry : ranking->rank_list) out += RankEntryName(entry) + " ";
  // The own entry stands after the bar, or "-" when none is held. Entries ann at 1 and me at 2,
  // with me as the player, read "type 4: ann#1 me#2 | me#2 total 50".
  return out + "| " + (ranking->my_rank ? RankEntryName(*ranking->my_rank) : std::string("-")) +
         KVL::Format(" total {0}", ranking->total_ranker);
}

CS_UEvent_UserRankData Player(int64_t account_idx, int32_t ranking, const char* nickname) {
  CS_UEvent_UserRankData entry;
  entry.account_idx = account_idx;
  entry.ranking = ranking;
  entry.nickname = nickname;
  return entry;
}

TEST_F(TowerHandlersTest, AnEventRankingKeepsThePageAndThePlayersOwnEntryUntilAnotherComes) {
  G2C_AccountLoginAck login;
  // Makes 77 the player's own index, so an entry with that index in a list counts as the player's.
  login.player_idx = 77;
  const auto answer = [](std::optional<std::vector<CS_UEvent_UserRankData>> list,
                         std::optional<CS_UEvent_UserRankData> mine, bool with_guild) {
    // Copies the list and the own entry, so the sender can run after the arguments are gone.
    return [=](GameServer& g) {
      G2C_UEventRankingGetAck ack;
      ack.event_idn = 31;
      ack.object_idx = 2;
      ack.total_ranker = 50;
      ack.user_rank_data.emplace();
      ack.user_rank_data->user_rank_list = list;
      ack.user_rank_data->user_rank_mine = mine;
      if (with_guild)
        ack.guild_rank_data.emplace().guild_rank_mine.emplace().guild_name = "ignored";
      Deliver(g, ack);
    };
  };
  const auto probe = [] { return EventRanking(31, 2); };
  const std::string heard = "listener G2C_UEventRankingGetAck";
  RunRows(
      {
          {"listed: taken from the list",
           answer(std::vector{Player(5, 1, "ann"), Player(77, 2, "me")}, {}, false),
           {heard},
           probe,
           "type 4: ann#1 me#2 | me#2 total 50"},
          {"named: wins over the list",
           answer(std::vector{Player(77, 2, "me")}, Player(77, 3, "mine"), false),
           {heard},
           probe,
           "type 4: me#2 | mine#3 total 50"},
          {"not listed, not named: the earlier stays",
           answer(std::vector{Player(5, 1, "ann")}, {}, false),
           {heard},
           probe,
           "type 4: ann#1 | before#9 total 50"},
          {"with guild data too: a player ranking",
           answer(std::nullopt, {}, true),
           {heard},
           probe,
           "type 4: | before#9 total 50"},
      },
      [&, this] {
        // The login comes first, because the own entry is recognised by the player's index. The
        // answer after it plants "before" at rank 9, the entry that must survive an answer that
        // neither lists nor names the player.
        PlayerData::Instance().SetupFromLogin(login);
        answer(std::nullopt, Player(77, 9, "before"), false)(game());
      });
  // Neither part: nothing is made.
  ResetPlayer();
  // After the reset no ranking is held, so "none" shows that an answer without a player part and a
  // guild part creates no entry.
  G2C_UEventRankingGetAck empty;
  empty.event_idn = 31;
  empty.object_idx = 2;
  Deliver(game(), empty);
  EXPECT_EQ(EventRanking(31, 2), "none");
}

TEST_F(TowerHandlersTest, AnEventRankingIsDueAgainOnceItsTimeoutHasPassed) {
  G2C_UEventRankingGetAck ack;
  ack.event_idn = 31;
  // Only the guild part is present, which makes this a guild ranking. The object index is left at
  // its default, and the entry is looked up under 0.
  ack.guild_rank_data.emplace();
  // Set before the delivery, since the timeout is measured from the moment the ranking arrives.
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 6, 1, 10, 0, 0));
  Deliver(game(), ack);
  const auto* ranking = PlayerEventData::Instance().UEvent_FindRankingData(31, 0);
  // Stops the test here when there is no entry; the checks below go through this pointer.
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->rank_type, eGameRankingType::UEventRankingGuild);
  EXPECT_FALSE(ranking->AutoRefreshAvailable());  // no UEvent configuration
  // The configuration arrives after the ranking and still applies to it: the timeout is read when
  // the question is asked, not stored with the entry.
  CS_UEventConfig config;
  config.ranking_auto_refresh_timeout = 60;
  PlayerEventData::Instance().UEvent_UpdateList(config, std::nullopt);
  // 59 of the 60 seconds have passed, so the ranking is not due yet.
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 6, 1, 10, 0, 59));
  EXPECT_FALSE(ranking->AutoRefreshAvailable());
  // Half a second of margin over the real clock that runs under the set time.
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 6, 1, 10, 0, 0).AddSeconds(60.5));
  EXPECT_TRUE(ranking->AutoRefreshAvailable());
}

}  // namespace
