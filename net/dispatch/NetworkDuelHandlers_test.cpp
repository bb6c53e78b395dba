/*
 * Checks what each duel, block-list, hall-of-fame and challenge packet does to the player models,
 * and in which order its side effects happen. Most tests are tables given to RunRows: a row
 * delivers one packet, then its expected calls and its state text are compared. Points, warnings,
 * chat and shell calls and listeners all write to the one shared call list, so a row fixes their
 * order too. The last argument of RunRows rebuilds the starting state for each row, which lets
 * rows be added or moved freely. The incoming challenge is instead pushed by a sandbox game
 * server, because its refusal has to be seen on the wire.
 */
#include <gtest/gtest.h>

#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDuelData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/SaveData.h"

namespace {

using namespace handlertest;

// The held state carries the earlier time and the packets the later one, so a state text shows at
// once which of the two has survived.
const KVL::DateTime kEarlier(2026, 5, 1, 9, 0, 0);
const KVL::DateTime kLater(2026, 5, 2, 18, 30, 0);

// MinValue is written as "min" to make a cleared time stand out from a real one. Other times leave
// out the year: kLater reads "05-02 18:30".
std::string Stamp(KVL::DateTime t) {
  return t == KVL::DateTime::MinValue() ? std::string("min") : t.ToString("MM-dd HH:mm");
}

// The shell's answer to a challenge that can be fought.
class ChallengeShell : public RecordingShell {
 public:
  // The base and this class both write to the caller's list, held by reference, so the list has to
  // outlive the shell.
  explicit ChallengeShell(Calls& calls) : RecordingShell(calls), calls_(calls) {}
  // The "GameMain" prefix matters, since the challenge test filters the call list by it. The
  // nickname proves that the pushed packet itself arrived.
  void PvPRequestNotifyOpen(const G2C_PvPRequestNotify& push) override {
    calls_.Add("GameMain::PvPRequestNotifyOpen " + push.req_nickname);
  }

 private:
  Calls& calls_;
};

class RecordingBlockChat : public RecordingChat {
 public:
  explicit RecordingBlockChat(Calls& calls) : RecordingChat(calls), calls_(calls) {}
  // All four arguments are written down, is_setup included, so a row also notices if a single
  // block is ever passed on as the filling of the list.
  void UpdateBlockUser(eChatBlockUserResult result, eChatBlockUserCommand command,
                       const std::string& nickname, bool is_setup) override {
    calls_.Add(KVL::Format("ChattingManager::UpdateBlockUser {0} {1} {2} setup {3}",
                           KVL::EnumText::ToString(result), KVL::EnumText::ToString(command),
                           nickname, is_setup));
  }

 private:
  Calls& calls_;
};

class DuelHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    // Log warnings join the common call list. Rows for packets that lack a record can thus demand
    // the exact warning and its place before the listener.
    KVL::Log::_LogWarning = [this](const std::string& text) { calls.Add("warning " + text); };
    // A packet leaves a "listener" line only if its type is named here, so a new row that expects
    // one needs its type added. G2C_PvPRequestNotify is named although it is not forwarded:
    // without a listener in place, its silence would prove nothing.
    ListenAll<G2C_DuelInfoGetAck, G2C_DuelBattleStartAck, G2C_DuelBattleResultAck,
              G2C_DuelChallengeResetAck, G2C_ChatBlockUserAck, G2C_PvPRequestNotify,
              G2C_PvPBlockUserUnblockAck, G2C_Duel2BattleStartAck, G2C_Duel2BattleResultAck,
              G2C_Duel2BattleResumeAck, G2C_HallOfFameDuelAck, G2C_Duel2EnterAck,
              G2C_Duel2ResetChallengeAck, G2C_Duel2ResurrectionAck>();
  }
  void TearDown() override {
    // Saved arena decks live in a singleton and would otherwise carry over into the next test,
    // where they decide whether a challenge is refused.
    SaveData::Reset();
    HandlersFixture::TearDown();
  }
  void InstallPorts() override {
    HandlersFixture::InstallPorts();
    // The base installs its ports first and this shell then takes the place of the one there. The
    // raw pointer has to be taken before the move, which empties the unique_ptr; from then on the
    // port owns the object and shell only refers to it.
    auto challenges = std::make_unique<ChallengeShell>(calls);
    shell = challenges.get();
    NetworkShellPort::Install(std::move(challenges));
  }
};

TEST_F(DuelHandlersTest, DuelAnswersKeepTheirStepsAndOnlyASuccessfulResetFreesTheNextChallenge) {
  // Each value here differs from what the packets bring or from a cleared model, so that both a
  // change and its absence can be read off. The single held deck is there to show that information
  // without a deck list does not wipe it.
  const auto hold = [] {
    PlayerDuelData& duel = PlayerDuelData::Instance();
    duel.ChallengeAvailableFromLogin = true;
    duel.CurrentDuelDeckNeedReset = true;
    CS_DuelDeckData deck;
    deck.deck_type = eDuelDeckType::Attack;
    duel.DuelDeckListUpdate(std::vector<CS_DuelDeckData>{deck});
    duel.SetLastChallengeTime(kEarlier);
  };
  // The count is asked for as of kLater, the same time that the packets' daily record carries.
  const auto state = [] {
    const PlayerDuelData& duel = PlayerDuelData::Instance();
    return KVL::Format("available {0} ranker {1}/{2} decks {3} last {4} day {5}",
                       duel.ChallengeAvailableFromLogin, duel.LastSetTotalRanker,
                       duel.LastSetInRankerValue, duel.DuelDeckList().size(),
                       Stamp(duel.LastChallengeTime()),
                       PlayerData::Instance().GetDailyCountCheckCount(
                           eDailyCountCheckType::DuelFreeChallenge, kLater));
  };
  CS_DailyCountCheckData today;
  today.check_type = eDailyCountCheckType::DuelFreeChallenge;
  today.check_time = kLater;
  // The state text reads one above the count sent: 2 here appears as "day 3", and a row that
  // brings no daily record shows "day 1".
  today.count = 2;

  // The deck list is deliberately left unset. The row expects the ranking and the time to change
  // and "decks 1" to stay.
  G2C_DuelInfoGetAck info;
  info.ranker_total = 500;
  info.in_ranker_value = 3;
  info.last_challenge_time = kLater;
  G2C_DuelBattleStartAck start;
  start.daily_count_check_data = today;
  G2C_DuelBattleResultAck result;
  result.reward_apply_data = GoldReward(40);
  result.last_challenge_time = kLater;
  G2C_DuelChallengeResetAck reset;
  reset.result = eDuelChallengeResetResult::Success;
  reset.daily_count_data = today;
  reset.reward_apply_data = GoldReward(7);
  // A copy that differs in the result alone, so whatever differs between the two reset rows is due
  // to the result. Both pay 7 gold and show day 3; the time becomes "min" in the first and stays
  // 05-01 09:00 in the second.
  G2C_DuelChallengeResetAck freeReset = reset;
  freeReset.result = eDuelChallengeResetResult::DailyFreeEnabled;

  RunRows(
      {
          {"information without decks keeps the held ones",
           [&](GameServer& g) { Deliver(g, info); },
           {"listener G2C_DuelInfoGetAck"},
           state,
           "available False ranker 500/3 decks 1 last 05-02 18:30 day 1"},
          {"battle start counts the day",
           [&](GameServer& g) { Deliver(g, start); },
           {"listener G2C_DuelBattleStartAck"},
           state,
           "available True ranker 0/0 decks 1 last 05-01 09:00 day 3"},
          {"battle result pays and stamps",
           [&](GameServer& g) { Deliver(g, result); },
           {"point Gold=40", "listener G2C_DuelBattleResultAck"},
           state,
           "available True ranker 0/0 decks 1 last 05-02 18:30 day 1"},
          {"paid reset: available at once",
           [&](GameServer& g) { Deliver(g, reset); },
           {"point Gold=7", "listener G2C_DuelChallengeResetAck"},
           state,
           "available True ranker 0/0 decks 1 last min day 3"},
          {"free reset: the time stays",
           [&](GameServer& g) { Deliver(g, freeReset); },
           {"point Gold=7", "listener G2C_DuelChallengeResetAck"},
           state,
           "available True ranker 0/0 decks 1 last 05-01 09:00 day 3"},
      },
      hold);
}

TEST_F(DuelHandlersTest, BlockListsAndTheDuelHallOfFameReachTheirModelsAndTheChat) {
  // The chat lives on the stack of this test while the manager's instance is global, hence the
  // instance is taken back at the end.
  RecordingBlockChat chat(calls);
  // Block list and hall of fame share one text, so each row also proves that the other model was
  // left alone. Rows that were never loaded count as 0.
  const auto blocked = [] {
    std::string out = KVL::Format("{0}:", PlayerFriendData::Instance().PvPBlockTotalCount);
    for (const CS_PvPBlockUser& user : PlayerFriendData::Instance().PvPBlockUserList())
      out += " " + user.nickname;
    const auto& duel = PlayerHallOfFameData::Instance().Duel;
    return out + KVL::Format(" | hall {0} rows, last {1}, at {2}",
                             duel.rows ? duel.rows->size() : 0, duel.last_row,
                             Stamp(duel.last_update));
  };
  // The list is loaded through the same answer that the game server sends, not by setting fields.
  // It gives account 5 the name Ann and account 6 the name Bob, with a total of 2.
  const auto hold = [] {
    G2C_PvPBlockUserGetAck list;
    list.total_count = 2;
    list.count_per_page = 10;
    list.block_user_list = std::vector<CS_PvPBlockUser>(2);
    (*list.block_user_list)[0].account_idx = 5;
    (*list.block_user_list)[0].nickname = "Ann";
    (*list.block_user_list)[1].account_idx = 6;
    (*list.block_user_list)[1].nickname = "Bob";
    PlayerFriendData::Instance().Apply(list);
  };
  // The builder returns a closure that copies its argument, because the row runs it after the
  // builder has returned. Both outcomes name account 5, so success leaves "1: Bob" while a refusal
  // has to keep both names in spite of the filled list.
  const auto unblock = [](bool success) {
    return [success](GameServer& g) {
      G2C_PvPBlockUserUnblockAck ack;
      ack.is_success = success;
      ack.unblock_account_idx_list = std::vector<int64_t>{5};
      Deliver(g, ack);
    };
  };
  // Both pages bring three rows and the same update time, and only the reset mark differs. The
  // reset page is expected to show 05-02 18:30, while the later page adds its rows and leaves the
  // time at "min".
  const auto hallPage = [](bool reset, int32_t last_row) {
    return [reset, last_row](GameServer& g) {
      G2C_HallOfFameDuelAck ack;
      ack.reset = reset;
      ack.info_list = std::vector<CS_HallOfFame_DuelUserInfo>(3);
      ack.last_row = last_row;
      ack.last_update_time = kLater;
      Deliver(g, ack);
    };
  };
  const std::string heardUnblock = "listener G2C_PvPBlockUserUnblockAck";
  RunRows(
      {
          {"unblocked",
           unblock(true),
           {heardUnblock},
           blocked,
           "1: Bob | hall 0 rows, last 0, at min"},
          {"unblock refused: the list stays",
           unblock(false),
           {heardUnblock},
           blocked,
           "2: Ann Bob | hall 0 rows, last 0, at min"},
          {"chat block",
           [](GameServer& g) {
             // This row has no state text: the recorded chat call is the whole effect, and it has
             // to come before the listener.
             G2C_ChatBlockUserAck ack;
             ack.result = eChatBlockUserResult::BlockSuccess;
             ack.command = eChatBlockUserCommand::Block;
             ack.block_nickname = "Cid";
             Deliver(g, ack);
           },
           {"ChattingManager::UpdateBlockUser BlockSuccess Block Cid setup False",
            "listener G2C_ChatBlockUserAck"}},
          {"hall of fame reset page",
           hallPage(true, 3),
           {"listener G2C_HallOfFameDuelAck"},
           blocked,
           "2: Ann Bob | hall 3 rows, last 3, at 05-02 18:30"},
          {"hall of fame later page without a held one",
           hallPage(false, 3),
           {"listener G2C_HallOfFameDuelAck"},
           blocked,
           "2: Ann Bob | hall 3 rows, last 3, at min"},
      },
      [&] {
        hold();
        ChattingManager::SetInstance(&chat);
      });
  // The instance must not point at the local chat once the test has ended.
  ChattingManager::SetInstance(nullptr);
}

// ---- The incoming challenge, against the sandbox's game server.

std::string ChallengeScenario() {
  // The scenario is JSON put together from two pieces: kWorlds supplies the first members, hence
  // the comma that opens the raw text. The challenge is listed under after_verify, so the server
  // pushes it on its own once the client is verified, without any request from the test.
  return std::string("{") + kWorlds + R"(,
    "game": {"after_verify": [{"message": "G2C_PvPRequestNotify",
                               "fields": {"pvp_type": "PvPFriend", "req_account_idx": 4242,
                                          "req_nickname": "Rival", "wait_timeout_seconds": 30}}]}
  })";
}

TEST_F(DuelHandlersTest, AChallengeWithoutADeckToFightIsRefusedOnTheWireAndNoListenerHearsIt) {
  // Each case sets one of the two ways to be able to fight, or neither. A single card such as the
  // 31 in the second deck is enough, while decks made of zeros count the same as no decks.
  const struct {
    const char* name;
    bool randomDeck;
    std::vector<std::vector<int32_t>> savedDecks;
    bool refused;
  } cases[] = {
      {"random decks allowed, none saved", true, {}, false},
      {"a saved arena deck with a card", false, {{0, 0, 0}, {0, 31, 0}}, false},
      {"saved arena decks of zeros only", false, {{0, 0, 0}, {0}}, true},
      {"no saved arena deck", false, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Player and saved data are global, so they are reset for each case. Without that, the deck
    // with card 31 would still be there in the third case and its challenge would not be refused.
    ResetPlayer();
    SaveData::Reset();
    // The limit is set after the reset and before the decks are stored; the cases use two decks at
    // most.
    SaveData::SetLimits({.arena_deck_max = 3});
    for (size_t i = 0; i < c.savedDecks.size(); ++i) {
      // Arena decks are numbered from 1, the vector from 0.
      SaveData::Instance().ArenaDeckUpdate(static_cast<int32_t>(i + 1), c.savedDecks[i]);
    }
    // The flag reaches the friend model by way of a friend list answer, as it does in play. The
    // configuration is optional in that packet and has to be created before its flags can be set.
    if (c.randomDeck) {
      G2C_FriendInGameListGetAck friends;
      friends.friend_config.emplace();
      friends.friend_config->flags = eFriendFlag::PvPUseRandomDeck;
      PlayerFriendData::Instance().Apply(friends);
    }
    NetworkRun run(Scenario::Parse(ChallengeScenario(), "."));
    // Whatever the setup has recorded is dropped before the connection opens, so the list holds
    // only what the challenge causes.
    calls.list.clear();
    Network::Instance().ConnectToGameServer("127.0.0.1", run.sandbox->Port(SandboxRole::Game),
                                            kWorldKey);
    if (c.refused) {
      // This has to be an ASSERT, because the next line reads the first recorded response, which
      // exists only once the wait has succeeded.
      ASSERT_TRUE(run.Until([&] { return run.Received("game", "C2G_PvPResponse") == 1; }));
      const Json answer = run.sandbox->Record().Of("game", "C2G_PvPResponse")[0]["fields"];
      EXPECT_EQ(answer["result"], "EmptyCards");
      EXPECT_EQ(answer["pvp_type"], "PvPFriend");
      EXPECT_EQ(answer["req_account_idx"], 4242);
      EXPECT_EQ(answer["req_nickname"], "Rival");
      // The refusal goes out without the shell or any listener taking part.
      EXPECT_EQ(calls.Starting({"GameMain", "listener"}), std::vector<std::string>{});
    } else {
      ASSERT_TRUE(run.Until([&] { return calls.Has("GameMain::PvPRequestNotifyOpen Rival"); }));
      // A refusal sent by mistake would need some time to reach the server. Twenty further frames
      // give it that time, so the zero checked next carries weight.
      run.Frames(20);
      EXPECT_EQ(run.Received("game", "C2G_PvPResponse"), 0u);
      EXPECT_EQ(calls.Starting({"GameMain", "listener"}),
                std::vector<std::string>{"GameMain::PvPRequestNotifyOpen Rival"});
    }
  }
  // The registration is checked directly as well, apart from what the listener did or did not
  // hear.
  EXPECT_FALSE(network().IsForwarded(G2C_PvPRequestNotify::kvlPacketAttribute.GetPacketIdRaw()));
}

// ---- Duel 2.

CS_Duel2EnterCardData Entered(uint8_t group, int32_t card_idn, int32_t hp) {
  CS_Duel2EnterCardData card;
  card.deck_group_idx = group;
  card.card_idn = card_idn;
  card.runtime_card_data.runtime_card_hp = hp;
  return card;
}

// A synced state names its card by card_idn alone and carries no deck group, so the model has to
// find the entered card by that number.
CS_Duel2SyncRuntimeCardData Synced(int32_t card_idn, int32_t hp) {
  CS_Duel2SyncRuntimeCardData state;
  state.card_idn = card_idn;
  state.runtime_card_data.runtime_card_hp = hp;
  return state;
}

// Entered: cards 101 and 102 in group 1, 201 in group 2; round 1 against enemy card 901, a
// pending resume; the configuration's flags as given.
void HoldRun(eDuel2ConfigFlag flags) {
  // The run is set up through UpdateInfo, the path of the real information answer. The records
  // below are optional in the packet, so each is created before it is filled.
  G2C_Duel2InfoGetAck info;
  info.duel2_flags = eDuel2Flag::ResumeExist | eDuel2Flag::EnterSet;
  info.update_config_data.emplace();
  info.update_config_data->flags = flags;
  info.enter_data.emplace();
  info.enter_data->enter_card_list = {Entered(1, 101, 50), Entered(1, 102, 40),
                                      Entered(2, 201, 30)};
  info.play_round_data.emplace();
  info.play_round_data->round_data.round_idx = 1;
  CS_Duel2CardShortData enemy;
  enemy.card_idn = 901;
  // The enemy starts at -1, the same value that a reset expects for a fresh card. It is distinct
  // from 0, the hp of a fallen card, so a synced 0 shows up as a change.
  enemy.runtime_card_data.runtime_card_hp = -1;
  info.play_round_data->enemy_card_short_list = {enemy};
  PlayerDuel2Data::Instance().UpdateInfo(info);
}

// Writes the whole run as one line. The part on round 1 is left out when the model holds no such
// round, which is how a reset that drops the rounds becomes visible.
std::string RunState() {
  PlayerDuel2Data& duel2 = PlayerDuel2Data::Instance();
  std::string out = "entered";
  for (const CS_Duel2EnterCardData& card : duel2.EnterData().enter_card_list) {
    out += KVL::Format(" {0}:{1}", card.card_idn, card.runtime_card_data.runtime_card_hp);
  }
  const PlayerDuel2Data::RoundContainer* round = duel2.GetRoundContainer(1);
  if (round != nullptr) {
    // The enemy's number 901 is fixed text, and at(0) needs at least one enemy in the round. Both
    // fit the single enemy that HoldRun supplies.
    out += KVL::Format(" | round 1 enemy 901:{0} battle cards {1} clear {2}",
                       round->enemy_card_list.at(0).runtime_card_data.runtime_card_hp,
                       round->enemy_battle_card_list.size(), round->round_data.is_clear);
  }
  return out + KVL::Format(" | resume pending {0} entry pending {1}",
                           duel2.HasFlag(eDuel2Flag::ResumeExist),
                           duel2.HasFlag(eDuel2Flag::EnterSet));
}

TEST_F(DuelHandlersTest,
       Duel2BattleAnswersCarryTheirStatesOverAndAResumeIsSettledWhateverItsResult) {
  // Two blank battle cards are sent and only their number is checked. Round 1 is held and shows 2,
  // while round 4 is not held and leaves the state untouched.
  const auto start = [](int32_t round) {
    return [round](GameServer& g) {
      G2C_Duel2BattleStartAck ack;
      ack.battle_start_data.round_idx = round;
      ack.battle_start_data.enemy_card_list.resize(2);
      Deliver(g, ack);
    };
  };
  // The clear mark follows with_sync, so "clear False" in the row without states comes from the
  // packet itself. That row proves instead that the 9 gold is still paid and that the listener
  // still hears the answer after the warning.
  const auto result = [](bool with_sync) {
    return [with_sync](GameServer& g) {
      G2C_Duel2BattleResultAck ack;
      ack.round_idx = 1;
      ack.is_clear = with_sync;
      ack.reward_apply_data = GoldReward(9);
      if (with_sync) {
        ack.result_sync_data.emplace();
        // Card 101 falls from 50 to 10, and 102 and 201 are not named and keep 40 and 30. Number
        // 555 belongs to no entered card and must leave no trace. The enemy 901 goes from -1 to 0.
        ack.result_sync_data->mine_runtime_sync_data = std::vector{Synced(101, 10), Synced(555, 1)};
        ack.result_sync_data->enemy_runtime_sync_data = std::vector{Synced(901, 0)};
      }
      Deliver(g, ack);
    };
  };
  // Group 1 is named for every outcome, so the rows for Success and InvalidResumeData also show
  // that its cards lose their hp on a cancel alone.
  const auto resume = [](eDuel2ResumeResult outcome, bool with_data) {
    return [outcome, with_data](GameServer& g) {
      G2C_Duel2BattleResumeAck ack;
      ack.result = outcome;
      ack.cancel_deck_group_idx = 1;
      if (with_data) {
        ack.resume_data.emplace();
        ack.resume_data->round_idx = 1;
        // Three cards, against the two of a battle start, keep the counts of the two packets
        // apart.
        ack.resume_data->enemy_card_list.resize(3);
      }
      Deliver(g, ack);
    };
  };
  const std::string started = "listener G2C_Duel2BattleStartAck";
  const std::string finished = "listener G2C_Duel2BattleResultAck";
  const std::string resumed = "listener G2C_Duel2BattleResumeAck";
  // The state just as HoldRun leaves it. The resume part is appended row by row, since it changes
  // even where nothing else does.
  const std::string untouched =
      "entered 101:50 102:40 201:30 | round 1 enemy 901:-1 battle cards 0 clear False";
  RunRows(
      {
          {"start keeps the enemy's battle cards",
           start(1),
           {started},
           RunState,
           "entered 101:50 102:40 201:30 | round 1 enemy 901:-1 battle cards 2 clear False | "
           "resume pending True entry "
           "pending True"},
          {"start of a round without a container keeps none",
           start(4),
           {started},
           RunState,
           untouched + " | resume pending True entry pending True"},
          {"result: reward, clear, then the states",
           result(true),
           {"point Gold=9", finished},
           RunState,
           "entered 101:10 102:40 201:30 | round 1 enemy 901:0 battle cards 0 clear True | resume "
           "pending True entry "
           "pending True"},
          {"result without its states: warned, still heard",
           result(false),
           {"point Gold=9",
            "warning G2C_Duel2BattleResultAck without result_sync_data: its steps that need it are "
            "skipped",
            finished},
           RunState,
           untouched + " | resume pending True entry pending True"},
          {"resumed",
           resume(eDuel2ResumeResult::Success, true),
           {resumed},
           RunState,
           "entered 101:50 102:40 201:30 | round 1 enemy 901:-1 battle cards 3 clear False | "
           "resume pending False entry "
           "pending True"},
          {"resumed without its data: warned",
           resume(eDuel2ResumeResult::Success, false),
           {"warning G2C_Duel2BattleResumeAck without resume_data: its steps that need it are "
            "skipped",
            resumed},
           RunState,
           untouched + " | resume pending False entry pending True"},
          {"cancelled: the group falls",
           resume(eDuel2ResumeResult::CancelSuccess, true),
           {resumed},
           RunState,
           "entered 101:0 102:0 201:30 | round 1 enemy 901:-1 battle cards 0 clear False | resume "
           "pending False entry "
           "pending True"},
          {"invalid: only settled",
           resume(eDuel2ResumeResult::InvalidResumeData, true),
           {resumed},
           RunState,
           untouched + " | resume pending False entry pending True"},
      },
      [] { HoldRun(eDuel2ConfigFlag{}); });

  // A separate table is needed because the starting state differs: the same cancel as above now
  // meets the sparing flag, so 101 and 102 keep 50 and 40 and only the pending resume goes.
  RunRows(
      {
          {"cancelled under the sparing flag: every card keeps its hp",
           resume(eDuel2ResumeResult::CancelSuccess, true),
           {resumed},
           RunState,
           untouched + " | resume pending False entry pending True"},
      },
      [] { HoldRun(eDuel2ConfigFlag::NoDeadWhenResumeCancel); });
}

TEST_F(DuelHandlersTest, Duel2RunAnswersEnterResetAndResurrectTheEnteredCards) {
  // Adds the two counters to the text of the run. HoldRun does not set them, so they start at 0.
  const auto counts = [] {
    const PlayerDuel2Data& duel2 = PlayerDuel2Data::Instance();
    return RunState() + KVL::Format(" | resets {0} resurrections {1}", duel2.ResetChallengeCount,
                                    duel2.ResurrectionCount);
  };
  // The refused answer carries the same counters and gold as the successful one. Expecting 0
  // resets, no point call and unchanged hp therefore proves that the model passes over the whole
  // content of a refusal.
  const auto reset = [](eDuel2ResetResult result) {
    return [result](GameServer& g) {
      G2C_Duel2ResetChallengeAck ack;
      ack.result = result;
      ack.reset_challenge_count = 3;
      ack.resurrection_count = 1;
      ack.reward_apply_data = GoldReward(6);
      Deliver(g, ack);
    };
  };
  // The one new card replaces the three held ones, and entering also ends the pending entry. The
  // resurrection count is not set here and stays 0.
  G2C_Duel2EnterAck enter;
  enter.update_enter_time = KVL::DateTime(2026, 5, 3, 8, 0, 0);
  enter.reset_challenge_count = 2;
  enter.update_enter_data.emplace();
  enter.update_enter_data->enter_card_list = {Entered(1, 301, -1)};
  // Only group 1 comes back: 101 and 102 return to -1, while 201 in group 2 keeps its 30.
  G2C_Duel2ResurrectionAck resurrection;
  resurrection.deck_group_idx = 1;
  resurrection.resurrection_count = 2;
  resurrection.apply_reward_data = GoldReward(4);
  // Shared by the rows in which round 1 survives. The successful reset leaves it out because its
  // rounds are gone.
  const std::string round = " | round 1 enemy 901:-1 battle cards 0 clear False";
  RunRows(
      {
          {"entered",
           [&](GameServer& g) { Deliver(g, enter); },
           {"listener G2C_Duel2EnterAck"},
           counts,
           "entered 301:-1" + round +
               " | resume pending True entry pending False | resets 2 resurrections 0"},
          {"reset: rounds gone, every card fresh",
           reset(eDuel2ResetResult::Success),
           {"point Gold=6", "listener G2C_Duel2ResetChallengeAck"},
           counts,
           "entered 101:-1 102:-1 201:-1 | resume pending True entry pending True | resets 3 "
           "resurrections 1"},
          {"reset refused",
           reset(eDuel2ResetResult::NotAvailableResetTime),
           {"listener G2C_Duel2ResetChallengeAck"},
           counts,
           "entered 101:50 102:40 201:30" + round +
               " | resume pending True entry pending True | resets 0 resurrections 0"},
          {"resurrected group",
           [&](GameServer& g) { Deliver(g, resurrection); },
           {"point Gold=4", "listener G2C_Duel2ResurrectionAck"},
           counts,
           "entered 101:-1 102:-1 201:30" + round +
               " | resume pending True entry pending True | resets 0 resurrections 2"},
      },
      [] { HoldRun(eDuel2ConfigFlag{}); });
}

}  // namespace
