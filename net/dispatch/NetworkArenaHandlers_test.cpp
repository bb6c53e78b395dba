/*
 * Delivers arena messages through a game server and checks two things for each: the ordered list
 * of recorded calls (points, chat lines, listeners) and the player data left behind, printed as
 * one string. Most cases are table rows run by RunRows, which takes a function that delivers, the
 * expected calls, a function that prints the state, the expected state and, where needed, a
 * function that fills the data beforehand. Setup writes straight to the player data and not
 * through messages, so it adds no listener line. The league notice has its own loop, since it also
 * needs a chat and a string table in place before delivery.
 */
#include <gtest/gtest.h>

#include "kvl/testing/StringTable.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerHallOfFameData.h"

namespace {

using namespace handlertest;

// The earlier time is the one held before a message and the later one comes with the message, so a
// printed state shows at once which of the two was kept.
const KVL::DateTime kEarlier(2026, 6, 1, 9, 0, 0);
const KVL::DateTime kLater(2026, 6, 3, 21, 15, 0);

// An unset time prints as "min", which makes a cleared or never written time visible in the
// expected strings. The year is left out: the later time prints as "06-03 21:15".
std::string Stamp(KVL::DateTime t) {
  return t == KVL::DateTime::MinValue() ? std::string("min") : t.ToString("MM-dd HH:mm");
}

// Writes system lines into the same list as points and listeners, so one comparison checks both
// the text and its place in the order. It keeps a reference to that list, which must outlive the
// chat.
class SystemLineChat : public RecordingChat {
 public:
  explicit SystemLineChat(Calls& calls) : RecordingChat(calls), calls_(calls) {}
  void PushMessageSystem(const std::string& text, bool notification,
                         eCHATTING_MESSAGE_TYPE filter) override {
    calls_.Add(KVL::Format("chat system \"{0}\"{1} filter {2}", text,
                           notification ? " notified" : "", KVL::EnumText::ToString(filter)));
  }

 private:
  Calls& calls_;
};

class ArenaHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    // The expected "listener ..." entries come from these subscriptions, so a new case that
    // expects one needs its message type added here.
    ListenAll<G2C_ArenaBattleRewardApply, G2C_ArenaLabEnterAck, G2C_ArenaLabBanCardVoteAck,
              G2C_ArenaLabBattleSearchAck, G2C_ArenaLabRoundRewardAck, G2C_ArenaLeagueDemoteNotify,
              G2C_HallOfFameArenaAck, G2C_HallOfFameArenaLabAck, G2C_HallOfFameArenaSeasonAck,
              G2C_ArenaBattleHistoryInfoGetAck, G2C_ArenaLabGetUserRankingAck>();
  }
};

TEST_F(ArenaHandlersTest, ABattleRewardPushSnapshotsTheLevelOnlyWithExperience) {
  // The returned function captures both flags by value because it runs later, from the table,
  // after this call has returned.
  const auto push = [](bool with_exp, bool card_only) {
    return [with_exp, card_only](GameServer& g) {
      G2C_ArenaBattleRewardApply ack;
      ack.apply_data = GoldReward(4);
      ack.exp_card_only = card_only;
      // The payload is the same for full and card-only experience, so the card-only row shows that
      // the flag alone keeps the level at 6.
      if (with_exp) {
        ack.exp_data.emplace();
        ack.exp_data->account_exp = 300;
        ack.exp_data->account_level_data.emplace();
        ack.exp_data->account_level_data->account_level = 7;
        ack.exp_data->account_level_data->update_sp_by_levelup = 5;
      }
      Deliver(g, ack);
    };
  };
  // Prints the snapshot beside the live level, so a snapshot taken after the update would show up
  // as 7 and not 6.
  const auto level = [] {
    const PlayerData& account = PlayerData::Instance();
    const auto& prev = account.mPrevAccountLevelData();
    return KVL::Format("snapshot {0} level {1} exp {2}",
                       prev ? std::to_string(prev->m_AccountLevel) : "none", account.AccountLevel(),
                       account.AccountExp());
  };
  const std::string heard = "listener G2C_ArenaBattleRewardApply";
  // Puts the account at level 6 with 120 experience before a row runs. It takes no snapshot, which
  // is why the row without experience can expect "snapshot none".
  const auto hold = [] {
    CS_ExpData before;
    before.account_exp = 120;
    before.account_level_data.emplace();
    before.account_level_data->account_level = 6;
    PlayerData::Instance().UpdateExpData(before, false, false);
  };
  // The level-up points come before the gold because the handler applies experience first and the
  // reward second. The card-only row has no such points, as the account level does not rise.
  RunRows(
      {
          {"with experience",
           push(true, false),
           {"point SP=5", "point SP=5", "point Gold=4", heard},
           level,
           "snapshot 6 level 7 exp 300"},
          {"card experience only",
           push(true, true),
           {"point Gold=4", heard},
           level,
           "snapshot 6 level 6 exp 120"},
          {"without experience",
           push(false, false),
           {"point Gold=4", heard},
           level,
           "snapshot none level 6 exp 120"},
      },
      hold);
}

// Play record of season 3 round 2 entered once, with two cards, a current and a previous round's
// record, and votes for cards 11 (2) and 12 (1).
void HoldArenaLab() {
  G2C_ArenaLabDataGetAck data;
  // Marks all three parts as replacements, so the run starts from exactly this data whatever was
  // held before.
  data.res_flags = eArenaLabDataResFlag::ResetPlayData | eArenaLabDataResFlag::ResetPlayRoundData |
                   eArenaLabDataResFlag::ResetBanVoteData;
  data.play_data.emplace();
  data.play_data->season_idx = 3;
  data.play_data->round_idx = 2;
  data.play_data->enter_count = 1;
  data.play_data->last_enter_time = kEarlier;
  // Two default cards are enough, since the printed state shows only how many there are.
  data.play_data->card_list = std::vector<CS_ArenaLabPlayCardData>(2);
  data.play_round_data.emplace();
  data.play_round_data_prev.emplace();
  data.ban_vote_list = std::vector<CS_ArenaLabBanCardVoteData>(2);
  (*data.ban_vote_list)[0].ban_card_idn = 11;
  (*data.ban_vote_list)[0].vote_count = 2;
  (*data.ban_vote_list)[1].ban_card_idn = 12;
  (*data.ban_vote_list)[1].vote_count = 1;
  // Calls the data class directly: delivering the message would exercise the handler in the setup
  // as well.
  PlayerArenaData::Instance().UpdateArenaLabData(data);
}

// Prints the whole run in one string, so each row also proves that the parts its message should
// not touch stayed as they were. It reads the play data without a check, so HoldArenaLab must have
// run first.
std::string ArenaLabState() {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  const auto& play = arena.ArenaLab_play_data();
  std::string votes;
  // With no vote list held, the line simply ends after "votes".
  if (arena.ArenaLab_ban_vote_list()) {
    for (const CS_ArenaLabBanCardVoteData& vote : *arena.ArenaLab_ban_vote_list()) {
      votes += KVL::Format(" {0}:{1}", vote.ban_card_idn, vote.vote_count);
    }
  }
  return KVL::Format("round {0} prev {1} | entered {2} at {3} cards {4} | votes{5}",
                     arena.ArenaLab_play_round_data().has_value(),
                     arena.ArenaLab_play_round_data_prev().has_value(), play->enter_count,
                     Stamp(play->last_enter_time), play->card_list ? play->card_list->size() : 0,
                     votes);
}

TEST_F(ArenaHandlersTest, ArenaLabAnswersChangeTheRunOnlyOnTheResultsTheirRowsName) {
  // The payload is full whatever the result, so a refused entry that leaves the count at 1 and
  // gives no gold shows that the result decided it and not missing data.
  const auto enter = [](eArenaLabResultType result) {
    return [result](GameServer& g) {
      G2C_ArenaLabEnterAck ack;
      ack.result = result;
      ack.season_idx = 3;
      ack.round_idx = 2;
      ack.update_enter_count = 4;
      ack.update_enter_time = kLater;
      ack.reward_apply_data = GoldReward(5);
      Deliver(g, ack);
    };
  };
  // Covers three cases in one message: card 11 goes to 0 and is dropped, card 13 is new with 3,
  // and card 12 is not named and keeps its 1.
  const auto vote = [](eArenaLabResultType result) {
    return [result](GameServer& g) {
      G2C_ArenaLabBanCardVoteAck ack;
      ack.result = result;
      ack.vote_card_list.resize(2);
      ack.vote_card_list[0].card_idn = 11;
      ack.vote_card_list[0].vote_count = 0;
      ack.vote_card_list[1].card_idn = 13;
      ack.vote_card_list[1].vote_count = 3;
      Deliver(g, ack);
    };
  };
  // The answer carries only a result, so an emptied deck can come from nothing else.
  const auto search = [](eArenaLabResultType result) {
    return [result](GameServer& g) {
      G2C_ArenaLabBattleSearchAck ack;
      ack.result = result;
      Deliver(g, ack);
    };
  };
  // The reward is attached to refused answers too; the refused row expects no gold, which checks
  // the handler's early return.
  const auto reward = [](eArenaLabResultType result) {
    return [result](GameServer& g) {
      G2C_ArenaLabRoundRewardAck ack;
      ack.result = result;
      ack.reward_apply_data = GoldReward(8);
      Deliver(g, ack);
    };
  };
  using R = eArenaLabResultType;
  // The state as HoldArenaLab leaves it, expected wherever a message must change nothing.
  const std::string held =
      "round True prev True | entered 1 at 06-01 09:00 cards 2 | votes 11:2 12:1";
  // The two paid round rewards differ in what ends: Success clears the current record and sets the
  // entry time to "min" while the entry count stays 1, and SuccessPrevRoundReward clears only the
  // previous record. Refused messages still reach the listener, so those rows expect exactly that
  // one call.
  RunRows(
      {
          {"entered",
           enter(R::Success),
           {"point Gold=5", "listener G2C_ArenaLabEnterAck"},
           ArenaLabState,
           "round True prev True | entered 4 at 06-03 21:15 cards 2 | votes 11:2 12:1"},
          {"entry refused",
           enter(R::SeasonClosed),
           {"listener G2C_ArenaLabEnterAck"},
           ArenaLabState,
           held},
          {"votes: a count of 0 drops the card",
           vote(R::Success),
           {"listener G2C_ArenaLabBanCardVoteAck"},
           ArenaLabState,
           "round True prev True | entered 1 at 06-01 09:00 cards 2 | votes 12:1 13:3"},
          {"votes refused",
           vote(R::BanVoteMax),
           {"listener G2C_ArenaLabBanCardVoteAck"},
           ArenaLabState,
           held},
          {"search without cards empties the deck",
           search(R::NotExistsCards),
           {"listener G2C_ArenaLabBattleSearchAck"},
           ArenaLabState,
           "round True prev True | entered 1 at 06-01 09:00 cards 0 | votes 11:2 12:1"},
          {"search otherwise",
           search(R::RoundClosed),
           {"listener G2C_ArenaLabBattleSearchAck"},
           ArenaLabState,
           held},
          {"round reward: the current round ends",
           reward(R::Success),
           {"point Gold=8", "listener G2C_ArenaLabRoundRewardAck"},
           ArenaLabState,
           "round False prev True | entered 1 at min cards 2 | votes 11:2 12:1"},
          {"previous round's reward: only its record ends",
           reward(R::SuccessPrevRoundReward),
           {"point Gold=8", "listener G2C_ArenaLabRoundRewardAck"},
           ArenaLabState,
           "round True prev False | entered 1 at 06-01 09:00 cards 2 | votes 11:2 12:1"},
          {"round reward refused",
           reward(R::InvalidPlayData),
           {"listener G2C_ArenaLabRoundRewardAck"},
           ArenaLabState,
           held},
      },
      HoldArenaLab);
}

TEST_F(ArenaHandlersTest, TheLeagueChangeNoticeMovesTheStandingAndTellsTheChat) {
  // Known short texts make the whole chat line predictable. The division text starts with its own
  // space, so joining "Gold" and " II" gives "Gold II".
  LoadStringTable({{"COMMON_Arena_PromoteNotify", "Up to {0}, {1}"},
                   {"COMMON_Arena_DemoteNotify", "Down to {0}, {1}"},
                   {"COMMON_ArenaLeague_Master", "Master League"},
                   {"COMMON_ArenaTier_Gold", "Gold"},
                   {"COMMON_ArenaDivision_2", " II"}});
  SystemLineChat chat(calls);
  const struct {
    const char* name;
    bool promote;
    const char* color;
    // Whether the player has a standing before the notice; without one, the notice must not create
    // it.
    bool held;
    std::string line;
    std::string standing;
  } cases[] = {
      {"promotion in colour", true, "FFCC00", true,
       "chat system \"[FFCC00]Up to Master League, Gold II[-]\" notified filter None",
       "Master Gold 2"},
      {"demotion without colour", false, "", true,
       "chat system \"Down to Master League, Gold II\" notified filter None", "Master Gold 2"},
      {"no standing held: only the line", false, "", false,
       "chat system \"Down to Master League, Gold II\" notified filter None", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without a standing, so a result left by the previous case cannot pass for
    // this one's.
    ResetPlayer();
    // The chat is a local of this test, so the pointer is set back to null after the loop and does
    // not outlive it.
    ChattingManager::SetInstance(&chat);
    if (c.held) {
      G2C_ArenaInfoGetAck info;
      info.arena_info.emplace();
      // Starts at Rookie, far from the target, so the expected "Master Gold 2" can only come from
      // the notice.
      info.arena_info->league = eARENA_LEAGUE_TYPE::Rookie;
      info.arena_info->tier = eARENA_LEAGUE_TIER::Rookie;
      PlayerArenaData::Instance().UpdateArenaInfo(info);
    }
    // Drops whatever the setup recorded, leaving the calls of the delivery alone to compare.
    calls.list.clear();
    G2C_ArenaLeagueDemoteNotify push;
    push.is_promote = c.promote;
    push.chat_color = c.color;
    push.demote_league_info.target_league = eARENA_LEAGUE_TYPE::Master;
    push.demote_league_info.target_tier = eARENA_LEAGUE_TIER::Gold;
    push.demote_league_info.target_division = 2;
    Deliver(game(), push);
    // The order matters here: the chat line is written by the handler, before the message goes on
    // to the listeners.
    EXPECT_EQ(WithoutIndicator(),
              (std::vector<std::string>{c.line, "listener G2C_ArenaLeagueDemoteNotify"}));
    const auto& info = PlayerArenaData::Instance().ArenaPlayerInfo();
    EXPECT_EQ(info ? KVL::Format("{0} {1} {2}", KVL::EnumText::ToString(info->league),
                                 KVL::EnumText::ToString(info->tier), info->division)
                   : std::string("none"),
              c.standing);
  }
  // Without a chat the standing still moves and the listeners still hear it.
  ChattingManager::SetInstance(nullptr);
  // The last loop case recorded calls too; without this they would be compared with the single one
  // expected below.
  calls.list.clear();
  G2C_ArenaLeagueDemoteNotify push;
  Deliver(game(), push);
  EXPECT_EQ(WithoutIndicator(), std::vector<std::string>{"listener G2C_ArenaLeagueDemoteNotify"});
  // The string table is shared by the process, so it is cleared to keep these texts from later
  // tests.
  KVL::ClientStringData::ClearInstance();
}

TEST_F(ArenaHandlersTest, RankingsHistoriesAndHallsOfFameTakeTheirPages) {
  // Prints all three halls as rows@time next to the player's own rank, so a page stored in the
  // wrong hall shows up twice: missing in one and extra in another.
  const auto halls = [] {
    const PlayerHallOfFameData& hall = PlayerHallOfFameData::Instance();
    const auto rows = [](const auto& list) {
      return KVL::Format("{0}@{1}", list.rows ? list.rows->size() : 0, Stamp(list.last_update));
    };
    const PlayerArenaData& arena = PlayerArenaData::Instance();
    const auto& mine = arena.ArenaLabMyRanking();
    return KVL::Format("arena {0} lab {1} season {2} | my lab rank {3} {4} wins {5}",
                       rows(hall.Arena), rows(hall.ArenaLab), rows(hall.ArenaSeason),
                       mine ? mine->ranking : 0, mine ? mine->guild_name : "-",
                       mine ? mine->win_count : 0);
  };
  // The message and row types cannot be deduced from the one bool argument, so callers name them
  // through page.operator()<...>. Row must be the element type of that message's info_list.
  const auto page = []<class PT, class Row>(bool reset) {
    return [reset](GameServer& g) {
      PT ack;
      ack.reset = reset;
      ack.info_list = std::vector<Row>(2);
      ack.last_row = 2;
      // Sent with every page, but only a reset page stores it: the later season page keeps its two
      // rows while its time stays "min".
      ack.last_update_time = kLater;
      Deliver(g, ack);
    };
  };
  RunRows({
      {"arena reset",
       page.operator()<G2C_HallOfFameArenaAck, CS_HallOfFame_ArenaUserInfo>(true),
       {"listener G2C_HallOfFameArenaAck"},
       halls,
       "arena 2@06-03 21:15 lab 0@min season 0@min | my lab rank 0 - wins 0"},
      {"arena lab reset",
       page.operator()<G2C_HallOfFameArenaLabAck, CS_HallOfFame_ArenaLabUserInfo>(true),
       {"listener G2C_HallOfFameArenaLabAck"},
       halls,
       "arena 0@min lab 2@06-03 21:15 season 0@min | my lab rank 0 - wins 0"},
      {"season, a later page",
       page.operator()<G2C_HallOfFameArenaSeasonAck, CS_HallOfFame_ArenaSeasonUserInfo>(false),
       {"listener G2C_HallOfFameArenaSeasonAck"},
       halls,
       "arena 0@min lab 0@min season 2@min | my lab rank 0 - wins 0"},
      {"my arena lab rank",
       [](GameServer& g) {
         // Leaves the page of other players at its default and fills only the player's own record,
         // which the handler copies field by field.
         G2C_ArenaLabGetUserRankingAck ack;
         ack.my_data.emplace();
         ack.my_data->ranking = 17;
         ack.my_data->guild_name = "Owls";
         ack.my_data->win_count = 6;
         Deliver(g, ack);
       },
       {"listener G2C_ArenaLabGetUserRankingAck"},
       halls,
       "arena 0@min lab 0@min season 0@min | my lab rank 17 Owls wins 6"},
  });

  // A history of a league, tier and division never asked for before.
  G2C_ArenaBattleHistoryInfoGetAck history;
  history.league = eARENA_LEAGUE_TYPE::Master;
  history.tier = eARENA_LEAGUE_TIER::Silver;
  history.division = 3;
  // Together with the time below this describes a fresh list; the container is expected to hold
  // both entries and that time.
  history.get_new = true;
  history.last_update_time = kLater;
  history.battle_history_list = std::vector<CS_ArenaBattleHistoryData>(2);
  (*history.battle_history_list)[0].history_idx = 8;
  (*history.battle_history_list)[1].history_idx = 9;
  calls.list.clear();
  Deliver(game(), history);
  EXPECT_EQ(WithoutIndicator(),
            std::vector<std::string>{"listener G2C_ArenaBattleHistoryInfoGetAck"});
  // Looks the history up by the same league, tier and division the message named, which checks
  // that it was filed under that key.
  const auto& held = PlayerArenaData::Instance().GetArenaBattleHistoryContainer(
      eARENA_LEAGUE_TYPE::Master, eARENA_LEAGUE_TIER::Silver, 3);
  EXPECT_EQ(held.history_list.size(), 2u);
  EXPECT_EQ(held.last_update_time, kLater);
}

}  // namespace
