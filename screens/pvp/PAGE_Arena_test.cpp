// The arena page against the sandbox's game and arena servers over real sockets: the search from
// its first request to the battle built from the enter answer, and every way a search or an entry
// ends short of it, after which the page takes friend-battle requests again.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "battle/engine/BattleData.h"
#include "battle/engine/CardDeck.h"
#include "engine/time/Time.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerGameBuffData.h"
#include "player/SaveData.h"
#include "screens/pvp/ArenaElements.h"
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PvpScene_test.h"
#include "screens/pvp/PvpScreensPort.h"

namespace {

using pvp_testing::PvpScene;

// The game server's arena: a Rookie player of division 3 searching 30 s, retrying every 3 s; the
// arena server takes the reconnect and names the opponent. `search`, `cancel` and `arena` are the
// parts a case changes.
std::string Scenario(const std::string& search, const std::string& cancel,
                     const std::string& arena) {
  return R"({
  "game": {"requests": {
    "C2G_ArenaInfoGet": {"answer": [{"message": "G2C_ArenaInfoGetAck", "fields": {
      "arena_info": {"use_point": 1, "league": "Rookie", "tier": "Rookie", "division": 3, "ranking": 12,
                     "rating_point": 150, "victory_count": 2, "defeat_count": 1, "option_flags": "NotMatchAI",
                     "searching_timeout_seconds": 30, "searching_retry_seconds": 3,
                     "season_start_time": "2020-01-01T00:00:00", "season_finish_time": "2099-01-01T00:00:00"}}}]},
    "C2G_ArenaUserListGet": {"answer": [{"message": "G2C_ArenaUserListGetAck", "fields": {
      "league": "Rookie", "tier": "Rookie", "division": 3, "page": 1, "total_page": 1,
      "page_user": {"current_page": 1, "user_list": [
        {"user_nickname": "Ash", "user_level": 31, "ranking": 11, "rating_point": 160},
        {"user_nickname": "Wren", "user_level": 30, "ranking": 12, "rating_point": 150, "is_player": true}]}}}]},
    "C2G_ArenaOpenTimeCheck": {"answer": [{"message": "G2C_ArenaOpenTimeCheckAck", "fields": {"result": "Success"}}]},
    "C2G_ArenaSearchEnemy": )" +
         search + R"(,
    "C2G_ArenaSearchCancel": )" +
         cancel + R"(
  }},
  "arena": {"requests": )" +
         arena + R"(}
})";
}

const std::string kMatchOnStep2 =
    R"({"cases": [{"when": {"step": 2}, "answer": [{"message": "G2C_ArenaSearchEnemyAck",
    "fields": {"search_result": "Success", "arena_key": 9001, "arena_host_name": "$arena.host", "arena_port": "$arena.port16"}}]}],
    "answer": []})";
const std::string kNoMatch = R"({"answer": []})";
const std::string kCancelled =
    R"({"answer": [{"message": "G2C_ArenaSearchCancelAck", "fields": {"cancel_complete": true}}]})";
const std::string kEnterArena = R"({
    "C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck", "fields": {"socket_userindex": 7}}]},
    "C2CS_ArenaEnter": {"answer": [{"message": "CS2C_ArenaEnterAck", "fields": {
      "background_image_name": "bg_arena", "random_seed": 4242, "sync_time_per_seconds": 2.5, "pause_timeout_sec": 20,
      "league": "Rookie",
      "arena_self": {"battle_index": 0, "tier": "Rookie", "division": 3, "user_nickname": "Wren", "player_idx": 100027,
                     "card_list": [{"card_idn": 101, "level": 10, "max_hp": 2000, "attack_power": 300, "defense_power": 200,
                                    "active_time": 10}]},
      "arena_enemy": {"battle_index": 1, "tier": "Rookie", "division": 3, "user_nickname": "Ash", "player_idx": 200001,
                      "card_list": [{"card_idn": 102, "level": 10, "max_hp": 1800, "attack_power": 280, "defense_power": 210,
                                     "active_time": 11}]}}}]}})";

class ArenaSearchTest : public ::testing::Test {
 protected:
  void Open(const std::string& scenario, const std::vector<CS_GameBuffData>& buffs = {},
            int32_t ap = 10) {
    ASSERT_TRUE(s_.Start());
    if (english_) english.emplace();
    pvp_testing::Account account;
    account.ap = ap;
    PvpScene::Login(account);
    // The login answer's buffs, as its network handler hands them to the buff model.
    if (!buffs.empty()) PlayerGameBuffData::Instance().UpdateBuff(buffs);
    SaveData::Instance().ArenaDeckUpdate(1, {101, 102, 103});
    s_.Live(scenario);
    ASSERT_TRUE(s_.Load("PAGE_Arena"));
    page_ = PAGE_Arena::Current();
    ASSERT_NE(page_, nullptr);
    ASSERT_TRUE(s_.Until(
        [&] { return page_->IsBeginFinished() && !page_->m_RankerScroll->IsLookingForRanking(); },
        "the arena info and its ranking"));
  }
  // The start button through the hit-test, then frames until the first search request is on the
  // wire.
  void StartSearch() {
    h_.Tap("UIRoot/GameMain/PageRoot/PAGE_Arena/BigStart/Btn");
    ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 1; }, "the first search request"));
  }
  std::vector<Json> Searches() const { return s_.Received("game", "C2G_ArenaSearchEnemy"); }

  engine::testing::Harness h_;
  PvpScene s_{h_};
  PAGE_Arena* page_ = nullptr;
  bool english_ = false;  // the English table once the shell is up, for the texts as shown
  std::optional<ScopedEnglishStringTable> english;
};

TEST_F(ArenaSearchTest,
       ASearchPollsEveryRetryIntervalAndAMatchEntersTheBattleThroughTheArenaServer) {
  Open(Scenario(kMatchOnStep2, kCancelled, kEnterArena));
  EXPECT_EQ(s_.Label("UIRoot/GameMain/PageRoot/PAGE_Arena/**/Ranker_0/Name"), "Ash");
  const int framesBefore = engine::Time::frameCount();
  StartSearch();
  EXPECT_LE(engine::Time::frameCount() - framesBefore, 3)
      << "the first request leaves in the search's first frame";
  const Json first = Searches().front()["fields"];
  EXPECT_EQ(first["step"], 1);
  EXPECT_EQ(first["wait"], true);
  EXPECT_EQ(first["search_type"], "Normal");
  EXPECT_EQ(first["card_list"], Json::array({101, 102, 103}));
  EXPECT_EQ(first["charge_price_type"], "Gem");
  EXPECT_FALSE(page_->PvPAvailable()) << "a search refuses friend battles";
  // The second request about the retry interval later, not before.
  s_.Frames(150);
  EXPECT_EQ(Searches().size(), 1u);
  ASSERT_TRUE(s_.Until([&] { return Searches().size() >= 2; }, "the second search request", 120));
  EXPECT_EQ(Searches()[1]["fields"]["step"], 2);
  EXPECT_EQ(Searches()[1]["fields"]["wait"], false);

  // The match: the arena server hears the reconnect with the connection's earlier socket index,
  // then the enter request with the key the game server handed out.
  const bool reached =
      s_.Until([&] { return s_.CurrentPage() == "PAGE_Battle"; }, "the battle page", 900);
  if (!reached) {
    for (const std::string& line : s_.live->log) std::printf("SANDBOX %s\n", line.c_str());
    std::printf("searching=%d entering=%d key=%lld\n", page_->IsSearching(),
                page_->IsEnterBattleProcessing(),
                static_cast<long long>(PlayerArenaData::Instance().BattleKey));
    for (const std::string& line : h_.log().errors()) std::printf("ERR %s\n", line.c_str());
    for (const std::string& line : h_.log().warnings()) std::printf("WARN %s\n", line.c_str());
  }
  ASSERT_TRUE(reached);
  const auto reconnects = s_.Received("arena", "C2CS_ContentReconnect");
  ASSERT_EQ(reconnects.size(), 1u);
  const auto enters = s_.Received("arena", "C2CS_ArenaEnter");
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]["fields"]["arena_key"], 9001);
  EXPECT_EQ(enters[0]["fields"]["player_idx"], 100027);
  const BattleData& data = BattleData::Instance();
  ASSERT_NE(data.mBattle, nullptr);
  EXPECT_EQ(data.mBattle->mBattleMode, eBattleMode::Arena);
  EXPECT_EQ(data.mBattle->mBattleKey, 9001) << "the arena battle carries the key its commands name";
  EXPECT_FLOAT_EQ(data.mBattle->SyncTimePerSeconds, 2.5f);
  EXPECT_FLOAT_EQ(data.AppPauseTimeoutSec, 20.0f);
  EXPECT_EQ(data.mBattle->Seed(), 4242);
  ASSERT_TRUE(data.ArenaUserEnemy.has_value());
  EXPECT_EQ(data.ArenaUserEnemy->user_nickname, "Ash");
  EXPECT_EQ(PlayerArenaData::Instance().BattleKey, 9001);
}

// The free-entrance buff spares the AP (the player has none here) and says so in every search
// request; a server that finds the buff spent refuses the search, and the buff is dropped.
TEST_F(ArenaSearchTest, AFreeEntranceSearchesWithoutAPAndARefusedBuffIsDropped) {
  CS_GameBuffData free;
  free.update_type = eGameBuffUpdateType::Add;
  free.buff_type = eGameBuffType::ArenaFreeEntrance;
  free.buff_value = 1.0f;
  free.end_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
  const std::string refused = R"({"answer": [{"message": "G2C_ArenaSearchEnemyAck",
      "fields": {"search_result": "GameBuffInvalid"}}]})";
  Open(Scenario(refused, kCancelled, "{}"), {free}, 0);
  ASSERT_TRUE(PlayerGameBuffData::Instance().HasBuff(eGameBuffType::ArenaFreeEntrance));
  StartSearch();
  EXPECT_EQ(Searches().front()["fields"]["gamebuff_free"], true);
  ASSERT_TRUE(s_.Until([&] { return !page_->IsSearching(); }, "the refused search's end"));
  EXPECT_EQ(s_.Toast(), "PAGE_Arena_CannotFreeEntranceEvent");
  EXPECT_FALSE(PlayerGameBuffData::Instance().HasBuff(eGameBuffType::ArenaFreeEntrance));
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaSearchCancel").empty());
  s_.Frames(30);
  EXPECT_TRUE(page_->PvPAvailable());
}

// An info answer that asks for the missions first: the page gets them and goes on with the info
// (its ranking, its begin) once they are answered.
TEST_F(ArenaSearchTest, AnInfoAnswerThatNeedsTheMissionsGoesOnOnceTheyAreAnswered) {
  std::string scenario = Scenario(kNoMatch, kCancelled, "{}");
  const std::string info = R"("fields": {
      "arena_info")";
  const size_t at = scenario.find(info);
  ASSERT_NE(at, std::string::npos);
  scenario.replace(at, info.size(), R"("fields": {"flags": "NeedMissionGet", "arena_info")");
  const std::string missions =
      R"("C2G_MissionGet": {"answer": [{"message": "G2C_MissionGetAck", "fields": {}}]},
    "C2G_ArenaUserListGet")";
  scenario.replace(scenario.find(R"("C2G_ArenaUserListGet")"), 22, missions);
  Open(scenario);
  EXPECT_EQ(s_.Received("game", "C2G_MissionGet").size(), 1u);
}

// A promotion pushed while a search runs cancels the search (not as a time-out) first; its box
// opens only once the cancel is answered.
TEST_F(ArenaSearchTest, APromotionPushedDuringASearchCancelsItAndShowsItsBoxAfterTheCancelAnswer) {
  Open(Scenario(kNoMatch, kNoMatch, "{}"));
  StartSearch();
  G2C_ArenaLeagueDemoteNotify push;
  push.is_promote = true;
  push.demote_league_info.target_league = eARENA_LEAGUE_TYPE::Rookie;
  push.demote_league_info.target_tier = eARENA_LEAGUE_TIER::Rookie;
  push.demote_league_info.target_division = 2;
  NetworkHandler::Instance().Received_G2C_Packet(push);
  const auto cancels = [&] { return s_.Received("game", "C2G_ArenaSearchCancel"); };
  ASSERT_TRUE(s_.Until([&] { return cancels().size() == 1; }, "the cancel request"));
  EXPECT_EQ(cancels()[0]["fields"]["is_timeout"], false);
  s_.Frames(30);
  EXPECT_EQ(s_.shell.MessageText(), "") << "no box while the cancel is awaited";
  G2C_ArenaSearchCancelAck done;
  done.cancel_complete = true;
  NetworkHandler::Instance().Received_G2C_Packet(done);
  ASSERT_TRUE(s_.Until(
      [&] {
        return s_.shell.MessageText().find("COMMON_Arena_PromoteNotify") != std::string::npos;
      },
      "the promotion box"));
  EXPECT_FALSE(page_->IsSearching());
}

// The server ends a search on its own (a cancel answer nobody awaited): the search ends as a
// completed cancel ends it, without a cancel request of the client's.
TEST_F(ArenaSearchTest, TheServersOwnEndOfASearchEndsIt) {
  const std::string endsOnStep2 =
      R"({"cases": [{"when": {"step": 2}, "answer": [{"message": "G2C_ArenaSearchCancelAck",
      "fields": {"cancel_complete": true}}]}], "answer": []})";
  Open(Scenario(endsOnStep2, kNoMatch, "{}"));
  StartSearch();
  ASSERT_TRUE(s_.Until([&] { return !page_->IsSearching(); }, "the server's end of the search"));
  s_.Frames(30);
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaSearchCancel").empty());
  EXPECT_EQ(page_->m_SearchText->text(), "PAGE_Arena_SearchingCancel");
  EXPECT_FLOAT_EQ(page_->m_SearchPanel->alpha(), 0.0f);
  EXPECT_FALSE(PvpScene::InputLocked());
  EXPECT_TRUE(page_->PvPAvailable());
}

// A server that refuses the time-out's cancel keeps the search: the time-out cancels once, and
// the search goes on until the player cancels it.
TEST_F(ArenaSearchTest, ARefusedTimeOutCancelIsSentOnceAndTheSearchGoesOn) {
  std::string scenario = Scenario(
      kNoMatch,
      R"({"cases": [{"nth": 1, "answer": [{"message": "G2C_ArenaSearchCancelAck", "fields": {"cancel_complete": false}}]}],
          "answer": [{"message": "G2C_ArenaSearchCancelAck", "fields": {"cancel_complete": true}}]})",
      "{}");
  const std::string timeout = R"("searching_timeout_seconds": 30)";
  scenario.replace(scenario.find(timeout), timeout.size(), R"("searching_timeout_seconds": 2)");
  Open(scenario);
  StartSearch();
  const auto cancels = [&] { return s_.Received("game", "C2G_ArenaSearchCancel"); };
  ASSERT_TRUE(s_.Until([&] { return cancels().size() == 1; }, "the time-out's cancel", 300));
  EXPECT_EQ(cancels()[0]["fields"]["is_timeout"], true);
  ASSERT_TRUE(s_.Until([&] { return !page_->IsSearchCancelWait(); }, "the refusal"));
  s_.Frames(240);
  EXPECT_EQ(cancels().size(), 1u) << "no new cancel on every frame past the time-out";
  EXPECT_TRUE(page_->IsSearching());
  h_.Tap("UIRoot/GameMain/PageRoot/PAGE_Arena/Search/Frame/Btn_Cancel");
  ASSERT_TRUE(s_.Until([&] { return !page_->IsSearching(); }, "the player's cancel"));
  ASSERT_EQ(cancels().size(), 2u);
  EXPECT_EQ(cancels()[1]["fields"]["is_timeout"], false);
}

// An enter answer that comes after the entry ended (here one without the opponent, then the
// opponent's) still builds the battle.
TEST_F(ArenaSearchTest, AnEnterAnswerAfterTheEntryEndedStillEntersTheBattle) {
  std::string arena = kEnterArena;
  const std::string enter = R"("C2CS_ArenaEnter": {"answer": [)";
  arena.replace(arena.find(enter), enter.size(), enter + R"({"message": "CS2C_ArenaEnterAck"}, )");
  Open(Scenario(kMatchOnStep2, kCancelled, arena));
  StartSearch();
  ASSERT_TRUE(s_.Until([&] { return s_.CurrentPage() == "PAGE_Battle"; }, "the battle page", 900));
  ASSERT_NE(BattleData::Instance().mBattle, nullptr);
  EXPECT_EQ(BattleData::Instance().mBattle->Seed(), 4242);
}

// The season-end popup as the modes' screens open it: what it was opened for, and its close.
class RecordedSeasonFinish : public PvpScreensPort {
 public:
  struct Opened {
    int count = 0;
    eSeasonFinishType type = eSeasonFinishType::ArenaSeason;
    delegatePopupCallback closed;
  };
  explicit RecordedSeasonFinish(Opened& opened) : opened_(opened) {}
  void OpenSeasonFinish(eSeasonFinishType type, std::function<void()>,
                        delegatePopupCallback closed) override {
    ++opened_.count;
    opened_.type = type;
    opened_.closed = std::move(closed);
  }

 private:
  Opened& opened_;
};

struct Closing {
  const char* flags;
  int opened;  // season-end popups
  PvpScreensPort::eSeasonFinishType type;
};

void PrintTo(const Closing& closing, std::ostream* out) {
  *out << closing.flags;
}

class ArenaClosedTest : public ArenaSearchTest, public ::testing::WithParamInterface<Closing> {
 protected:
  ~ArenaClosedTest() override { PvpScreensPort::Reset(); }
};

// An info answer of a closed arena: a season's or a round's end empties the ranking and the
// information and opens the season-end popup of the end it names; the begin waits for its close.
TEST_P(ArenaClosedTest, AClosedArenaShowsTheEndItNames) {
  const Closing& c = GetParam();
  RecordedSeasonFinish::Opened opened;
  PvpScreensPort::Install(std::make_unique<RecordedSeasonFinish>(opened));
  std::string scenario = Scenario(kNoMatch, kCancelled, "{}");
  const std::string info = R"("fields": {
      "arena_info")";
  scenario.replace(scenario.find(info), info.size(),
                   std::string(R"("fields": {"flags": ")") + c.flags + R"(", "arena_info")");
  ASSERT_TRUE(s_.Start());
  PvpScene::Login();
  s_.Live(scenario);
  ASSERT_TRUE(s_.Load("PAGE_Arena"));
  page_ = PAGE_Arena::Current();
  ASSERT_NE(page_, nullptr);
  if (c.opened == 0) {
    ASSERT_TRUE(s_.Until([&] { return page_->IsBeginFinished(); }, "the begin's end"));
    EXPECT_EQ(opened.count, 0);
    return;
  }
  ASSERT_TRUE(s_.Until([&] { return opened.count > 0; }, "the season-end popup"));
  EXPECT_EQ(opened.type, c.type);
  EXPECT_EQ(s_.Label("UIRoot/GameMain/PageRoot/PAGE_Arena/**/Information/RatingPoint"), "-");
  EXPECT_EQ(s_.Label("UIRoot/GameMain/PageRoot/PAGE_Arena/**/Information/Ranking"), "-");
  EXPECT_TRUE(s_.Received("game", "C2G_ArenaUserListGet").empty())
      << "no ranking of a closed arena";
  EXPECT_FALSE(page_->IsBeginFinished()) << "the begin waits for the popup";
  opened.closed(1, {});
  ASSERT_TRUE(s_.Until([&] { return page_->IsBeginFinished(); }, "the begin's end"));
  EXPECT_EQ(opened.count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ArenaClosedTest,
    ::testing::Values(
        Closing{"Closed|SeasonFinished", 1, PvpScreensPort::eSeasonFinishType::ArenaSeason},
        Closing{"Closed|RoundFinished", 1, PvpScreensPort::eSeasonFinishType::ArenaRound},
        Closing{"Closed|SeasonFinished|RoundFinished", 1,
                PvpScreensPort::eSeasonFinishType::ArenaRound},
        Closing{"Closed", 0, PvpScreensPort::eSeasonFinishType::ArenaSeason}));

// Each way a search or an entry ends without a battle: what the player is told, whether the cancel
// went out as a time-out, and the page back to taking friend battles with its overlay closed.
struct Failure {
  const char* name;
  std::string search;
  std::string cancel;
  std::string arena;
  bool tapCancel;     // the cancel button, else the search runs out
  const char* toast;  // the toast at the end ("" for none)
  const char* text;   // the overlay's last text
  bool box;           // a message box instead
  int cancels;        // cancel requests sent
  bool timeoutMark;   // the cancel's is_timeout
  bool lateAnswer;    // a match pushed after the cancel completed, to be ignored
};

void PrintTo(const Failure& failure, std::ostream* out) {
  *out << failure.name;
}

class ArenaSearchFailureTest : public ArenaSearchTest,
                               public ::testing::WithParamInterface<Failure> {};

TEST_P(ArenaSearchFailureTest, EndsTheSearchAndTakesFriendBattlesAgain) {
  const Failure& c = GetParam();
  Open(Scenario(c.search, c.cancel, c.arena));
  StartSearch();
  if (c.tapCancel) {
    s_.Frames(10);  // the overlay's frame fades in
    h_.Tap("UIRoot/GameMain/PageRoot/PAGE_Arena/Search/Frame/Btn_Cancel");
  }
  const auto ended = [&] { return !page_->IsSearching() && !page_->IsEnterBattleProcessing(); };
  ASSERT_TRUE(s_.Until(ended, "the search's end", 2400));
  if (c.lateAnswer) {
    // A match the server sends after the cancel completed is ignored.
    G2C_ArenaSearchEnemyAck late;
    late.search_result = eArenaSearchEnemyAckResult::Success;
    late.arena_key = 5;
    NetworkHandler::Instance().Received_G2C_Packet(late);
    s_.Frames(10);
    EXPECT_TRUE(s_.Received("arena", "C2CS_ContentReconnect").empty());
  }
  s_.Frames(30);
  EXPECT_TRUE(page_->PvPAvailable()) << c.name;
  EXPECT_FALSE(page_->IsEnterBattleTimeEnabled()) << c.name;
  EXPECT_FALSE(PvpScene::InputLocked()) << c.name;
  EXPECT_FLOAT_EQ(page_->m_SearchPanel->alpha(), 0.0f) << c.name << ": the overlay closed";
  EXPECT_EQ(s_.CurrentPage(), "PAGE_Arena") << c.name;
  EXPECT_EQ(page_->m_SearchText->text(), c.text) << c.name;
  if (c.box) {
    EXPECT_NE(s_.shell.MessageText().find("PAGE_Arena_ArenaServerDisconnected"), std::string::npos)
        << c.name;
  } else {
    EXPECT_EQ(s_.Toast(), c.toast) << c.name << " / box: " << s_.shell.MessageText();
  }
  const auto cancels = s_.Received("game", "C2G_ArenaSearchCancel");
  ASSERT_EQ(static_cast<int>(cancels.size()), c.cancels) << c.name;
  if (c.cancels > 0) {
    EXPECT_EQ(cancels[0]["fields"]["is_timeout"], c.timeoutMark) << c.name;
  }
}

const std::string kMatchToClosedPort =
    R"({"cases": [{"when": {"step": 1}, "answer": [{"message": "G2C_ArenaSearchEnemyAck",
    "fields": {"search_result": "Success", "arena_key": 9001, "arena_host_name": "127.0.0.1", "arena_port": 1}}]}], "answer": []})";
const std::string kMatchAtOnce =
    R"({"cases": [{"when": {"step": 1}, "answer": [{"message": "G2C_ArenaSearchEnemyAck",
    "fields": {"search_result": "Success", "arena_key": 9001, "arena_host_name": "$arena.host", "arena_port": "$arena.port16"}}]}],
    "answer": []})";

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaSearchFailureTest,
    ::testing::Values(
        Failure{"time-out", kNoMatch, kCancelled, "{}", false, "PAGE_Arena_NoBattleUser",
                "PAGE_Arena_SearchingCancel", false, 1, true, false},
        Failure{"cancelled, then a late match", kNoMatch, kCancelled, "{}", true, "",
                "PAGE_Arena_SearchingCancel", false, 1, false, true},
        Failure{
            "refused cancel, then the time-out", kNoMatch,
            R"({"cases": [{"nth": 1, "answer": [{"message": "G2C_ArenaSearchCancelAck", "fields": {"cancel_complete": false}}]}],
                    "answer": [{"message": "G2C_ArenaSearchCancelAck", "fields": {"cancel_complete": true}}]})",
            "{}", true, "PAGE_Arena_NoBattleUser", "PAGE_Arena_SearchingCancel", false, 2, false,
            false},
        Failure{"connect failure", kMatchToClosedPort, kCancelled, "{}", false, "",
                "PAGE_Arena_ArenaConnectFailed", false, 0, false, false},
        Failure{"closed by the server (code 0)", kMatchAtOnce, kCancelled,
                R"({"C2CS_ContentReconnect": {"fault": {"type": "disconnect", "code": 0}}})", false,
                "PAGE_Arena_ArenaWaitEnemyDisconnectAlarm", "", false, 0, false, false},
        Failure{
            "disconnected with a code", kMatchAtOnce, kCancelled,
            R"({"C2CS_ContentReconnect": {"fault": {"type": "disconnect", "code": 2001, "text": "full"}}})",
            false, "", "", true, 0, false, false},
        Failure{"enter answer without an opponent", kMatchAtOnce, kCancelled,
                R"({"C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck"}]},
                    "C2CS_ArenaEnter": {"answer": [{"message": "CS2C_ArenaEnterAck"}]}})",
                false, "", "PAGE_Arena_SearchingCancel", false, 0, false, false}),
    [](const ::testing::TestParamInfo<Failure>& info) {
      std::string name;
      for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// ---- promotion progress and Rookie mission panels

class ArenaRookiePanelsTest : public ArenaSearchTest {
 protected:
  // The test scenario's info answer with `fields` added before its player info, and a missions
  // answer holding `missions`.
  static std::string WithInfo(const std::string& fields, const std::string& missions,
                              const std::string& take = R"({"answer": []})") {
    std::string scenario = Scenario(kNoMatch, kCancelled, "{}");
    const std::string info = R"("fields": {
      "arena_info")";
    scenario.replace(scenario.find(info), info.size(),
                     R"("fields": {"flags": "NeedMissionGet", )" + fields + R"(, "arena_info")");
    const std::string requests =
        R"("C2G_MissionGet": {"answer": [{"message": "G2C_MissionGetAck", "fields": {"mission_list": )" +
        missions + R"(}}]}, "C2G_MissionTakeReward": )" + take + R"(,
    "C2G_ArenaUserListGet")";
    scenario.replace(scenario.find(R"("C2G_ArenaUserListGet")"), 22, requests);
    return scenario;
  }
};

// Three promotion entries sit at 0, 50 and 100 of the bar; the second's level share counts the
// levels gained since the first entry's level; titles name the tier or the Master league with a
// met condition in green or a missing account level in red.
TEST_F(ArenaRookiePanelsTest, PromotionEntriesSitAlongTheBarWithTheirConditionsInTheTitles) {
  english_ = true;
  Open(WithInfo(R"("promotion_list": [
        {"idx": 1, "league": "Rookie", "tier": "Rookie", "division": 3, "is_completed": true,
         "condition_list": [{"condition_type": "AccountLevel", "value": 10}]},
        {"idx": 2, "league": "Rookie", "tier": "Rookie", "division": 2,
         "condition_list": [{"condition_type": "AccountLevel", "value": 40},
                            {"condition_type": "PromotionBattleWin", "value": 1}]},
        {"idx": 3, "league": "Master", "tier": "Bronze", "division": 3,
         "condition_list": [{"condition_type": "AccountLevel", "value": 50}]}])",
                "[]"));
  UIPageArenaElementPromotionProgress& promotion = *page_->m_PromotionProgress;
  EXPECT_EQ(promotion.m_Root->alpha(), 1.0f);
  EXPECT_EQ(page_->m_TierInfo->m_Root->alpha(), 0.0f) << "the promotion panel stands in its place";
  UIRewardProgressManager& bar = *promotion.m_RewardProgressManager;
  ASSERT_EQ(bar.GetPointItemListCount(), 3);
  const float width = static_cast<float>(bar.m_Progress->backgroundWidget->width());
  ASSERT_EQ(PlayerData::Instance().AccountLevel(), 30);
  // Level 30 of the way from 10 to 40: 20/30 of 0.8 × 50 = 26 points.
  EXPECT_FLOAT_EQ(bar.m_Progress->value(), 0.26f + bar.m_RewardShowBorder.x / width);
  EXPECT_EQ(bar.m_Progress->foregroundWidget->width(), bar.m_Progress->backgroundWidget->width())
      << "the fill is cut, so the points keep their places along the whole bar";
  std::vector<std::string> titles;
  std::vector<float> places;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* reward = bar.GetPointItemListObject(i);
    ASSERT_NE(reward, nullptr);
    UIRewardProgressItem* point =
        reward->transform().parent()->gameObject().GetComponent<UIRewardProgressItem>();
    ASSERT_NE(point, nullptr);
    titles.push_back(point->m_Title->text());
    places.push_back(point->transform().localPosition().x);
  }
  EXPECT_FLOAT_EQ(places[0], bar.m_RewardShowBorder.x);
  EXPECT_FLOAT_EQ(places[1], width / 2);
  EXPECT_FLOAT_EQ(places[2], width - bar.m_RewardShowBorder.y);
  EXPECT_NE(titles[0].find("Condition met"), std::string::npos) << titles[0];
  EXPECT_NE(titles[1].find("Account level 40 required"), std::string::npos) << titles[1];
  EXPECT_EQ(titles[2].rfind("Promotion to the ", 0), 0u) << titles[2];
  EXPECT_EQ(titles[2].find('\n'), std::string::npos) << "a Master entry names no level";
}

// The Rookie mission: its cycle tag, progress and take button follow the mission; a take sends its
// number, and the answer marks it taken, blocking the panel and disabling the button.
TEST_F(ArenaRookiePanelsTest, ACompletedMissionIsTakenOnceAndThenBlocked) {
  english_ = true;
  Open(WithInfo(
      R"("batch_count": 0)", R"([{"mission_base_type": "ArenaLeagueRookie",
        "mission_idn": 7001, "mission_value": 5, "progress_value": 7, "cycle_type": "Daily",
        "is_completed": true, "reward_info": {"reward_type": "Gold", "reward_value": 100}}])",
      R"({"answer": [{"message": "G2C_MissionTakeRewardAck", "fields": {"mission_idn": 7001}}]})"));
  UIPageArenaElementMission& mission = *page_->m_Mission;
  EXPECT_EQ(mission.m_Root->alpha(), 1.0f);
  EXPECT_EQ(s_.Label("UIRoot/GameMain/PageRoot/PAGE_Arena/**/Mission/TagName"), "Daily");
  EXPECT_EQ(s_.Label("UIRoot/GameMain/PageRoot/PAGE_Arena/**/Mission/ProgressText"), "7 / 5");
  EXPECT_FLOAT_EQ(mission.m_ProgressBar->value(), 1.0f) << "capped at full";
  EXPECT_EQ(mission.m_Block->alpha(), 0.0f);
  EXPECT_FALSE(mission.m_TakeBtnDisable->IsDisabled());
  h_.Tap("UIRoot/GameMain/PageRoot/PAGE_Arena/**/Mission/Btn_Take");
  ASSERT_TRUE(s_.Until([&] { return mission.m_Block->alpha() == 1.0f; }, "the taken mission"));
  const std::vector<Json> takes = s_.Received("game", "C2G_MissionTakeReward");
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(takes[0]["fields"]["mission_idn"], 7001);
  EXPECT_TRUE(mission.m_TakeBtnDisable->IsDisabled());
  mission.OnTakeClicked();
  s_.Frames(5);
  EXPECT_EQ(s_.Received("game", "C2G_MissionTakeReward").size(), 1u) << "taken once";
}

// Without a Rookie mission the panel is not used and the ranking keeps its large size.
TEST_F(ArenaRookiePanelsTest, WithoutAMissionThePanelStaysHidden) {
  Open(WithInfo(R"("batch_count": 0)", "[]"));
  EXPECT_EQ(page_->m_Mission->m_Root->alpha(), 0.0f);
}

}  // namespace
