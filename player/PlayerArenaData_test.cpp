/*
 * Drives the PlayerArenaData singleton with the messages a server would send, then reads back the
 * standing, cached ranking pages, battle histories, request flags and display names. The fixture
 * starts from an empty login, and the tests that loop over case tables log in again in each round,
 * because the model is one shared instance and would carry the last round's state along. The
 * portal test also swaps the UI ports and the network hook for recorders that write into one event
 * list, so the order of lock, request, unlock and page is checked as a whole. Those recorders
 * point at local variables and must be taken down before the variables go.
 */
#include "player/PlayerArenaData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerContentPorts.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using T = eARENA_LEAGUE_TIER;
using L = eARENA_LEAGUE_TYPE;

// The season index is fixed at 3, so a ranking page belongs to the current season only when its
// season_idx is 3 as well. The finish time is the largest date, which keeps the season from ending
// during a test.
CS_ArenaPlayerInfo Standing(L league, T tier, uint8_t division, int32_t ranking = 10) {
  CS_ArenaPlayerInfo info;
  info.season_index = 3;
  info.league = league;
  info.tier = tier;
  info.division = division;
  info.ranking = ranking;
  info.season_finish_time = KVL::DateTime::MaxValue();
  return info;
}

CS_ArenaBattleHistoryData History(int64_t idx) {
  CS_ArenaBattleHistoryData h;
  h.history_idx = idx;
  return h;
}

class PlayerArenaDataTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the kit is already in place when the login reaches
  // the model.
  PlayerArenaDataTest() { arena.SetupFromLogin(G2C_AccountLoginAck{}); }
  // The ports and the string table are shared by the whole process. Without this cleanup, the
  // names loaded by one test would still be found by the next.
  ~PlayerArenaDataTest() override {
    PlayerContentPorts::Reset();
    KVL::ClientStringData::ClearInstance();
  }
  // Each call sends a fresh answer without promotion data or a finish record, so what an earlier
  // answer left in the model can be seen to stay or go.
  void Info(std::optional<CS_ArenaPlayerInfo> info, eArenaFlag flags = eArenaFlag::None) {
    G2C_ArenaInfoGetAck ack;
    ack.arena_info = info;
    ack.flags = flags;
    arena.UpdateArenaInfo(ack);
  }

  PlayerTestKit kit;
  PlayerArenaData& arena = PlayerArenaData::Instance();
};

// A lower division number ranks higher: Rookie 1 against Rookie 2 gives 1. The tier decides first,
// so Rookie 1 against Bronze 5 gives -1 and Platinum 9 still beats Silver 1. A None tier on either
// side gives -100, which is no ordering and must not be read as "lower".
TEST_F(PlayerArenaDataTest, TierAndDivisionComparison) {
  struct Case {
    T l_tier;
    uint8_t l_div;
    T r_tier;
    uint8_t r_div;
    int result;
  };
  const Case cases[] = {
      {T::Rookie, 1, T::Rookie, 2, 1},   {T::Rookie, 1, T::Bronze, 5, -1},
      {T::Bronze, 5, T::Rookie, 1, 1},   {T::Gold, 3, T::Gold, 1, -1},
      {T::Gold, 1, T::Gold, 1, 0},       {T::Diamond, 1, static_cast<T>(7), 1, -1},
      {T::None, 1, T::Gold, 1, -100},    {T::Gold, 1, T::None, 1, -100},
      {T::Platinum, 9, T::Silver, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerArenaData::CompareTierAndDivision(c.l_tier, c.l_div, c.r_tier, c.r_div),
              c.result)
        << static_cast<int>(c.l_tier) << "/" << int(c.l_div) << " vs " << static_cast<int>(c.r_tier)
        << "/" << int(c.r_div);
  }
}

TEST_F(PlayerArenaDataTest, InformationAnswerAndRequestFlags) {
  EXPECT_TRUE(arena.IsArenaClosed());
  EXPECT_EQ(arena.GetArenaRequestFlag(),
            eArenaRequestFlag::ReqAllInfo | eArenaRequestFlag::ReqPromotionData);

  G2C_ArenaInfoGetAck ack;
  ack.arena_info = Standing(L::Rookie, T::Rookie, 2);
  CS_ArenaLeagueTierDivision target;
  target.target_league = L::Rookie;
  target.target_tier = T::Rookie;
  target.target_division = 2;  // where the player already is: dropped
  ack.promotion_process_data = target;
  CS_ArenaPromotionData below;
  below.tier = T::Rookie;
  below.division = 3;
  ack.promotion_list = std::vector<CS_ArenaPromotionData>{below};  // nothing above: dropped
  // Set only so that the next answer, which carries no finish record, can be shown to clear it.
  ack.season_finish_info = CS_ArenaSeasonFinishInfo{};
  arena.UpdateArenaInfo(ack);
  EXPECT_FALSE(arena.PromotionProcessData().has_value());
  EXPECT_FALSE(arena.GetCurrentPromotionList().has_value());
  EXPECT_EQ(arena.GetArenaRequestFlag(),
            eArenaRequestFlag::ReqSeasonRoundData);  // promotion data counts as received

  Info(std::nullopt,
       eArenaFlag::Closed);  // keeps the standing, replaces flags and the finish record
  EXPECT_EQ(arena.ArenaPlayerInfo()->division, 2);
  EXPECT_TRUE(arena.HasFlag(eArenaFlag::Closed));
  EXPECT_TRUE(arena.IsArenaClosed());
  EXPECT_FALSE(arena.ArenaSeasonFinishInfo().has_value());
}

TEST_F(PlayerArenaDataTest, RankingPagesKeepTheSeasonAndEmptyPages) {
  Info(Standing(L::Master, T::Gold, 2));
  // Season 2 is older than the standing's season 3. The page is sent first, so the later season 3
  // page has something to push out.
  G2C_ArenaUserListGetAck old_season;
  old_season.season_idx = 2;
  old_season.league = L::Master;
  old_season.tier = T::Silver;
  arena.UpdateUserList(old_season);
  // This answer names page 3 of 5 but carries no user list. It must be stored as an empty page, so
  // that a page known to be empty differs from one never received.
  G2C_ArenaUserListGetAck page3;
  page3.season_idx = 3;
  page3.league = L::Master;
  page3.tier = T::Gold;
  page3.division = 2;
  page3.page = 3;
  page3.total_page = 5;
  arena.UpdateUserList(page3);
  EXPECT_EQ(arena.GetUserListContainer(L::Master, T::Silver, 0), nullptr);  // the old season went
  int32_t total = 0;
  const CS_ArenaUserPage* empty = arena.GetUserListPage(L::Master, T::Gold, 2, 3, total);
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->user_list.empty());
  EXPECT_EQ(total, 5);
  // Page 4 was never received, so the result is null, yet the total is still 5 because the
  // container for this division is known.
  EXPECT_EQ(arena.GetUserListPage(L::Master, T::Gold, 2, 4, total), nullptr);
  EXPECT_EQ(total, 5);
  // No container exists for this division. The total is written all the same and falls from 5 to
  // 1, so a caller never keeps the count of another division.
  EXPECT_EQ(arena.GetUserListPage(L::Rookie, T::Rookie, 1, 1, total), nullptr);
  EXPECT_EQ(total, 1);
}

TEST_F(PlayerArenaDataTest, ABattleUpdatesTheStandingAndCounts) {
  Info(Standing(L::Rookie, T::Rookie, 3));
  CS2C_ArenaBattleFinishedNotify won;
  won.is_victory = true;
  won.league = L::Rookie;
  won.tier = T::Rookie;
  won.division = 2;
  won.ranking = 4;
  won.update_rating_point = 1200;
  arena.UpdateFromBattleFinished(won);
  EXPECT_EQ(arena.ArenaPlayerInfo()->division, 2);
  EXPECT_EQ(arena.ArenaPlayerInfo()->rating_point, 1200);
  EXPECT_EQ(arena.ArenaPlayerInfo()->victory_count, 1);
  // The same message is sent again with only the flag added, so the victory count staying at 1 can
  // come from nothing else.
  won.notify_flags = eArenaBattleFinishedNotifyFlag::PromotionBattle;
  arena.UpdateFromBattleFinished(won);
  EXPECT_EQ(arena.ArenaPlayerInfo()->victory_count, 1);  // a promotion battle counts no win

  won.need_cache_reset = true;
  arena.UpdateFromBattleFinished(won);
  EXPECT_TRUE(arena.NeedServerCacheReset);
  // The battle key is given a value other than 0 first, so the check below proves that
  // ClearFromBattle resets it. With the cache reset pending, the same call also leaves no standing
  // behind.
  arena.BattleKey = 7;
  arena.ClearFromBattle();
  EXPECT_FALSE(arena.ArenaPlayerInfo().has_value());
  EXPECT_EQ(arena.BattleKey, 0);
}

// The end-of-battle push against the cached ranking pages: an unchanged standing updates the
// player's own row only; a changed ranking, division or league empties the cache; a new league also
// drops the promotion list, so that the next information request asks for it again.
TEST_F(PlayerArenaDataTest, ABattlePushKeepsTheRankingPagesOnlyForAnUnchangedStanding) {
  // "kept" tells whether the old page can still be read after the push, "asksPromotion" whether
  // the promotion list is requested again. The first row repeats the starting standing of Rookie 3
  // at ranking 10. The next two change one value each, and the league row keeps ranking 10 so that
  // the ranking cannot be the cause.
  struct Case {
    const char* what;
    int32_t ranking;
    L league;
    T tier;
    uint8_t division;
    bool kept;
    bool asksPromotion;
  };
  const Case cases[] = {
      {"an unchanged standing", 10, L::Rookie, T::Rookie, 3, true, false},
      {"a new ranking", 9, L::Rookie, T::Rookie, 3, false, false},
      {"a new division", 10, L::Rookie, T::Rookie, 2, false, false},
      {"a new league", 10, L::Master, T::Bronze, 5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous row moved the standing and may have emptied the cache, so each round starts
    // from a new login.
    arena.SetupFromLogin(G2C_AccountLoginAck{});
    G2C_ArenaInfoGetAck info;
    info.arena_info = Standing(L::Rookie, T::Rookie, 3, 10);
    // Rookie 1 lies above the player's Rookie 3, so the list is worth keeping. A list with nothing
    // above the player would be dropped on arrival.
    CS_ArenaPromotionData above;
    above.tier = T::Rookie;
    above.division = 1;
    info.promotion_list = std::vector<CS_ArenaPromotionData>{above};
    arena.UpdateArenaInfo(info);
    G2C_ArenaUserListGetAck page;
    page.season_idx = 3;
    page.league = L::Rookie;
    page.tier = T::Rookie;
    page.division = 3;
    page.page = 1;
    page.total_page = 1;
    CS_ArenaUser other;
    other.ranking = 9;
    other.rating_point = 160;
    CS_ArenaUser me;
    me.ranking = 10;
    me.rating_point = 150;
    me.is_player = true;
    // emplace creates the optional page first; the next line reaches through it and needs it to
    // hold a value.
    page.page_user.emplace().current_page = 1;
    page.page_user->user_list = {other, me};
    arena.UpdateUserList(page);

    CS2C_ArenaBattleFinishedNotify push;
    push.is_victory = true;
    push.update_rating_point = 175;
    push.ranking = c.ranking;
    push.league = c.league;
    push.tier = c.tier;
    push.division = c.division;
    arena.UpdateFromBattleFinished(push);
    int32_t total = 0;
    // The lookup uses the old division even when the push moved the player, so null means that the
    // cache was emptied, not that another key was asked.
    const CS_ArenaUserPage* held = arena.GetUserListPage(L::Rookie, T::Rookie, 3, 1, total);
    if (c.kept) {
      // ASSERT leaves the test at once, which keeps the lines below from reading through a null
      // page or past the end of the list.
      ASSERT_NE(held, nullptr);
      ASSERT_EQ(held->user_list.size(), 2u);
      EXPECT_EQ(held->user_list[0].rating_point, 160) << "another player's row is left alone";
      EXPECT_EQ(held->user_list[1].rating_point, 175);
    } else {
      EXPECT_EQ(held, nullptr);
    }
    EXPECT_EQ(arena.ArenaPlayerInfo()->rating_point, 175);
    EXPECT_EQ(arena.ArenaPlayerInfo()->division, c.division);
    EXPECT_EQ(HasAnyFlag(arena.GetArenaRequestFlag(), eArenaRequestFlag::ReqPromotionData),
              c.asksPromotion);
  }
}

TEST_F(PlayerArenaDataTest, BattleHistoriesMergeByIndex) {
  PlayerArenaData::ArenaBattleHistoryContainer& c =
      arena.GetArenaBattleHistoryContainer(L::Master, T::Gold, 1);
  EXPECT_EQ(c.GetBeginIdx(), -1);
  // A fresh container answers -1, and with the server's begin index at -1 it answers 0.
  c.server_begin_idx = -1;
  EXPECT_EQ(c.GetBeginIdx(), 0);
  c.UpdateHistory(true, KVL::DateTime::MinValue(),
                  std::vector<CS_ArenaBattleHistoryData>{History(5), History(6), History(7)}, 3);
  // An overlapping page: 7 again and 8, 9 new; 7 stays once.
  c.UpdateHistory(true, KVL::DateTime::MinValue(),
                  std::vector<CS_ArenaBattleHistoryData>{History(7), History(8), History(9)}, 3);
  // Pages arrive oldest first, but the list is held newest first, so 5, 6, 7 followed by 7, 8, 9
  // reads 9, 8, 7, 6, 5.
  std::vector<int64_t> idxs;
  for (const CS_ArenaBattleHistoryData& h : c.history_list) idxs.push_back(h.history_idx);
  EXPECT_EQ(idxs, (std::vector<int64_t>{9, 8, 7, 6, 5}));
  EXPECT_EQ(c.GetBeginIdx(), 5);
  // With 5 to 9 held, the begin index was 5 while the server's last value was 3. After this call
  // passes 5, the oldest index already held, the answer becomes -1.
  c.UpdateHistory(false, KVL::DateTime::MinValue(), std::nullopt, 5);
  EXPECT_EQ(c.GetBeginIdx(), -1);
  // A gap after the held ones starts over.
  c.UpdateHistory(true, KVL::DateTime::MinValue(),
                  std::vector<CS_ArenaBattleHistoryData>{History(12)}, 5);
  ASSERT_EQ(c.history_list.size(), 1u);
  EXPECT_EQ(c.GetLastIdx(), 12);
  // The same league, tier and division must lead to the same object, so the reference taken at the
  // top stays usable through all the updates.
  EXPECT_EQ(&arena.GetArenaBattleHistoryContainer(L::Master, T::Gold, 1), &c);
}

TEST_F(PlayerArenaDataTest, TierNamesHideTheDivisionWhenConfigured) {
  // The division text carries its own leading space, so the name is a plain join of "Gold" and "
  // II".
  LoadStringTable({{"COMMON_ArenaTier_Gold", "Gold"},
                   {"COMMON_ArenaDivision_2", " II"},
                   {"COMMON_ArenaLeague_Master", "Master"}});
  EXPECT_EQ(PlayerArenaData::GetArenaTierName(T::Gold, 2), "Gold II");
  G2C_AccountLoginAck login;
  CS_ArenaLeagueConfig league;
  league.league = L::Master;
  CS_ArenaTierConfig tier;
  tier.tier = T::Gold;
  CS_ArenaDivisionConfig division;
  division.division = 2;
  division.flags = eArenaDivisionConfigFlag::NotShowDivisionText;
  // push_back copies, so each level is filled in completely before it is added to the one above. A
  // later change to "division" would not reach the login message.
  tier.division_list.push_back(division);
  league.tier_list.push_back(tier);
  login.arena_config.league_config_list.push_back(league);
  arena.SetupFromLogin(login);
  EXPECT_EQ(PlayerArenaData::GetArenaTierName(T::Gold, 2), "Gold");
  EXPECT_EQ(PlayerArenaData::GetArenaLeagueName(L::Master), "Master");
}

// ---- the arena's portal: the portal popup when the server lists portals, else the arena page

struct PortalContentUi : PlayerContentUiPort {
  // Not owned: it points at the event list of the running test, which must outlive this port.
  std::vector<std::string>* events;
  bool labGuideDue = false;
  explicit PortalContentUi(std::vector<std::string>* e) : events(e) {}
  // Only the lab's content can be due; a question about other content is answered with false.
  bool CheckUnLockContent(std::string_view content) override {
    return labGuideDue && content == "PvP_ArenaLab";
  }
  void OpenPortalPopup(ePORTAL_TYPE portal) override {
    events->push_back("portal popup " + std::to_string(static_cast<int>(portal)));
  }
};

TEST_F(PlayerArenaDataTest, TheArenaPortalOpensThePortalsTheServerListsElseTheArena) {
  // "sent" is what the network hook returns for the request. "portals" tells an empty list from an
  // absent one, although both lead to the arena page.
  struct Case {
    const char* name;
    bool labGuideDue;
    bool sent;
    std::optional<std::vector<CS_PortalData>> portals;  // of the answer
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"portals listed",
       false,
       true,
       std::vector<CS_PortalData>(2),
       {"lock", "C2G_ArenaPortalListGet forced", "unlock", "portal popup 4"}},
      {"no portal",
       false,
       true,
       std::vector<CS_PortalData>{},
       {"lock", "C2G_ArenaPortalListGet forced", "unlock", "page PAGE_Arena"}},
      {"no list at all",
       false,
       true,
       std::nullopt,
       {"lock", "C2G_ArenaPortalListGet forced", "unlock", "page PAGE_Arena"}},
      {"not sent", false, false, std::nullopt, {"lock", "C2G_ArenaPortalListGet forced", "unlock"}},
      {"the lab's first guide due", true, true, std::nullopt, {"lock", "C2G_ArenaLabDataGet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The login drops the list held from the round before. Otherwise the second round would send
    // its request unforced and fail.
    arena.SetupFromLogin(G2C_AccountLoginAck{});
    std::vector<std::string> events;
    PlayerUiPort::Install(std::make_unique<LockAndPageUi>(&events));
    auto content = std::make_unique<PortalContentUi>(&events);
    // The guide flag is set before Install takes the port over, because the pointer is empty after
    // the move.
    content->labGuideDue = c.labGuideDue;
    PlayerContentUiPort::Install(std::move(content));
    std::function<void(const void*)> answer;
    // The hook captures this round's locals by reference, so it has to be cleared before the round
    // ends.
    PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
      std::string line(request.name);
      if (request.name == "C2G_ArenaPortalListGet" &&
          static_cast<const C2G_ArenaPortalListGet*>(request.packet)->forced) {
        line += " forced";
      }
      events.push_back(line);
      answer = request.answer;
      return c.sent;
    };
    arena.LoadPortal();
    // The guide row sends C2G_ArenaLabDataGet, whose listener expects another answer type, so this
    // one must not be passed to it. That is why its events stop after the request, with the lock
    // still on.
    if (c.sent && !c.labGuideDue) {
      ASSERT_TRUE(answer);
      G2C_ArenaPortalListGetAck ack;
      ack.portal_list = c.portals;
      arena.Apply(ack);  // the dispatch applies an answer to the model before its listener hears it
      answer(&ack);
    }
    EXPECT_EQ(events, c.events);
    PlayerNetwork::Capture = nullptr;
    PlayerUiPort::Reset();
    PlayerContentUiPort::Reset();
  }
  // A list once held is asked for again unforced.
  std::vector<std::string> events;
  PlayerUiPort::Install(std::make_unique<LockAndPageUi>(&events));
  // An empty list counts as held too.
  arena.UpdateAreanPortal(std::vector<CS_PortalData>{});
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    events.push_back(
        static_cast<const C2G_ArenaPortalListGet*>(request.packet)->forced ? "forced" : "unforced");
    // The request counts as sent but is never answered, so no "unlock" follows in the events.
    return true;
  };
  arena.LoadPortal();
  EXPECT_EQ(events, (std::vector<std::string>{"lock", "unforced"}));
  PlayerNetwork::Capture = nullptr;
  PlayerUiPort::Reset();
}

}  // namespace
