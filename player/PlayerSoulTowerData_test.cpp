#include "player/PlayerSoulTowerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/GameShell.h"
#include "data/SoulTower2InfoManager.h"
#include "data/SoulTowerInfoManager.h"
#include "data/TableFixture_testing.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/BattleTables_test.h"
#include "player/PlayerCardData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

// Toasts and page loads go into one list, so a test can check both the outcome and that nothing
// else was shown beside it.
struct Toasts : PlayerUiPort {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    shown.push_back(player_testing::PageLine(page, parameters));
  }
};

// Keeps the sequence of switches rather than the last state, so a test can tell notices restored
// from notices never silenced.
struct Notices : GameShell {
  std::vector<bool> progress;
  void EnabledUEventProgressNotification(bool enabled) override { progress.push_back(enabled); }
};

// Without a deck argument the record holds no deck at all, which is different from an empty deck.
CS_SoulTower2_FloorData Floor(int32_t floor, int32_t defeats,
                              std::optional<std::vector<int32_t>> deck = {}) {
  CS_SoulTower2_FloorData f;
  f.floor = floor;
  f.defeat_count = defeats;
  f.deck_card_idns = std::move(deck);
  return f;
}

class PlayerSoulTowerDataTest : public ::testing::Test {
 protected:
  PlayerSoulTowerDataTest() {
    auto toasts = std::make_unique<Toasts>();
    // The raw pointer is taken before the move because Install takes over ownership; it stays
    // usable until the destructor resets the port.
    ui = toasts.get();
    PlayerUiPort::Install(std::move(toasts));
    auto notices = std::make_unique<Notices>();
    shell = notices.get();
    GameShell::Install(std::move(notices));
    // Floor 3 doubles the max HP per defeat; floor 4 has no defeat buff.
    LoadTable<SoulTower2InfoManager>(
        R"(<Row IDN="3" Floor="3" Step="1" DefeatBuffFuncValue_1="RatioMaxHP;2" MobID_1="G"/>)"
        R"(<Row IDN="4" Floor="4" Step="1" MobID_1="G"/>)");
    towers.SetupFromLogin(G2C_AccountLoginAck{});
  }
  ~PlayerSoulTowerDataTest() override {
    PlayerUiPort::Reset();
    GameShell::Reset();
    SoulTowerInfoManager::ClearInstance();
    SoulTower2InfoManager::ClearInstance();
    // The capture lambdas refer to locals of the test by reference, so they must not outlive it.
    PlayerNetwork::Capture = nullptr;
  }
  void Tower2(std::vector<CS_SoulTower2_FloorData> floors) {
    CS_SoulTower2PlayData play;
    play.floor_clear_list = std::move(floors);
    towers.UpdatePlay2Info(play);
  }

  PlayerTestKit kit;
  Toasts* ui = nullptr;
  Notices* shell = nullptr;
  PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
};

// Walks tower 1 through floors 19, 20 and 21 with 20 required. Only the step from 19 to 20 may
// report the unlock, since the last step already starts from an open tower.
TEST_F(PlayerSoulTowerDataTest, ClimbingAcrossTheRequirementUnlocksTower2Once) {
  int32_t floor = -5;
  EXPECT_TRUE(towers.IsTower2Locked(floor));
  EXPECT_EQ(floor, -5);  // no portal data: untouched
  CS_SoulTowerPortalData portal;
  portal.tower_2_require_tower_1_floor = 20;
  towers.UpdatePortal(portal);
  CS_SoulTowerPlayData play;
  play.last_clear_floor = 19;
  towers.UpdatePlayInfo(play);
  EXPECT_FALSE(towers.TempTower2Unlokced);
  play.last_clear_floor = 20;
  towers.UpdatePlayInfo(play);
  EXPECT_TRUE(towers.TempTower2Unlokced);
  EXPECT_FALSE(towers.IsTower2Locked(floor));
  EXPECT_EQ(floor, 20);
  play.last_clear_floor = 21;
  towers.UpdatePlayInfo(play);
  EXPECT_FALSE(towers.TempTower2Unlokced);
}

TEST_F(PlayerSoulTowerDataTest, RequestFlagsNameWhatIsMissing) {
  // Six pieces of data are missing and each sets its own bit, which makes 63.
  EXPECT_EQ(static_cast<int>(towers.MakeRequestFlag()), 63);
  G2C_SoulTowerInfoGetAck one;
  one.play_data = CS_SoulTowerPlayData{};
  one.reqpeat_reward_reset = true;
  // An empty list is enough to count as received, provided the reset mark is set; without the mark
  // it would not be stored.
  one.repeat_reward_list = std::vector<CS_SoulTowerFloorRepeatRewardData>{};
  one.portal_data = CS_SoulTowerPortalData{};
  towers.Apply(one);
  G2C_SoulTower_2_InfoGetAck two;
  two.config = CS_SoulTower2Config{};
  two.play_2_data = CS_SoulTower2PlayData{};
  two.reqpeat_reward_reset = true;
  two.repeat_reward_list = std::vector<CS_SoulTowerFloorRepeatRewardData>{};
  towers.Apply(two);
  EXPECT_EQ(static_cast<int>(towers.MakeRequestFlag()), 0);
  PlayerDataBaseManager::ClearFromLogout();  // repeat rewards and the tower 2 configuration go too
  EXPECT_EQ(static_cast<int>(towers.MakeRequestFlag()), 63);
}

TEST_F(PlayerSoulTowerDataTest, FloorDecksAndDefeatBuffs) {
  // Floor 3 has a deck and 7 defeats, floor 4 neither, floor 5 has 2 defeats but no deck. The
  // search from 5 therefore passes 4 and ends at 3.
  Tower2({Floor(3, 7, std::vector<int32_t>{11, 12}), Floor(4, 0), Floor(5, 2)});
  EXPECT_EQ(towers.Tower2_GetFloorCardIdns(5, true), (std::vector<int32_t>{11, 12}));
  EXPECT_FALSE(towers.Tower2_GetFloorCardIdns(5, false).has_value());
  // Floors start at 1, so 0 is rejected before any search.
  EXPECT_FALSE(towers.Tower2_GetFloorCardIdns(0, true).has_value());

  EXPECT_FLOAT_EQ(towers.GetSoulTower2DefeatBuffList(3, true)->front().func_value,
                  14.0f);  // no cap: x7
  // The answer brings just a configuration; the play data it lacks leaves the floor records above
  // in place, so the 7 defeats are now cut to 5.
  G2C_SoulTower_2_InfoGetAck capped;
  capped.config.emplace();
  capped.config->max_defeat_buff_count = 5;
  towers.Apply(capped);
  EXPECT_FLOAT_EQ(towers.GetSoulTower2DefeatBuffList(3, true)->front().func_value, 10.0f);  // x5
  // Floor 4 has no defeats, so the list is dropped before its table row matters.
  EXPECT_FALSE(towers.GetSoulTower2DefeatBuffList(4, true).has_value());
}

TEST_F(PlayerSoulTowerDataTest, ARefreshedFloorUserListDropsTheFloorDetailsFetchedBefore) {
  const auto counts = [](int32_t floor, int32_t users) {
    P_SoulTowerFloorUsersShortData entry;
    entry.floor = floor;
    entry.user_count = users;
    return std::vector<P_SoulTowerFloorUsersShortData>{entry};
  };
  P_SoulTowerFloorUserData climber;
  climber.player_idx = 7001;
  climber.nickname = "Climber";
  climber.clear_time_seconds = 95.5f;
  struct Case {
    bool is_refresh;
    bool details_kept;
    int32_t users_on_floor_3;
  };
  // The same new count of 40 is offered twice. Without the refresh mark the old 12 and the details
  // stay; with it, 40 takes over and the details go. The ranking is stored both times.
  for (const Case& c : {Case{false, true, 12}, Case{true, false, 40}}) {
    SCOPED_TRACE(c.is_refresh);
    // Seeding with a refresh gives each round the same start: 12 users and no details left from
    // the round before.
    towers.UpdateFloorUsersShortData(true, counts(3, 12), std::nullopt);
    towers.UpdateFloorDetail(3, std::vector<P_SoulTowerFloorUserData>{climber}, std::nullopt);
    P_SoulTowerFloorRankData rank;
    rank.my_ranking = 250;
    rank.total_ranker = 9000;
    rank.in_ranker_value = 30;
    towers.UpdateFloorUsersShortData(c.is_refresh, counts(3, 40), rank);
    EXPECT_EQ(towers.FindFloorDetail(3) != nullptr, c.details_kept);
    ASSERT_NE(towers.FindFloorUserCount(3), nullptr);
    EXPECT_EQ(towers.FindFloorUserCount(3)->user_count, c.users_on_floor_3);
    EXPECT_EQ(towers.MyRanking, 250);
    EXPECT_EQ(towers.TotalRankingUser, 9000);
    EXPECT_EQ(towers.InRankerValue, 30);
  }
}

// A floor's detail answer replaces that floor's lists and leaves the other floors' details.
TEST_F(PlayerSoulTowerDataTest, AFloorDetailAnswerReplacesOnlyItsFloor) {
  const auto users = [](std::vector<int64_t> idxs) {
    std::vector<P_SoulTowerFloorUserData> list;
    for (int64_t idx : idxs) list.emplace_back().player_idx = idx;
    return list;
  };
  P_SoulTowerFloorUserRankData ranked;
  ranked.ranking = 17;
  EXPECT_EQ(towers.FindFloorDetail(3), nullptr);
  towers.UpdateFloorDetail(3, users({1, 2}), std::vector<P_SoulTowerFloorUserRankData>{ranked});
  towers.UpdateFloorDetail(4, users({5}), std::nullopt);
  // Comes after floor 4 was added, so floor 3 has to be found again rather than appended. It has
  // no rank list, and the one with ranking 17 must go as well.
  towers.UpdateFloorDetail(3, users({9}), std::nullopt);

  // Looked up after the last update, because adding a floor can move the records.
  const auto* third = towers.FindFloorDetail(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->m_Floor, 3);
  ASSERT_TRUE(third->m_UserList.has_value());
  ASSERT_EQ(third->m_UserList->size(), 1u);
  EXPECT_EQ(third->m_UserList->front().player_idx, 9);
  EXPECT_FALSE(third->m_RankList.has_value());
  const auto* fourth = towers.FindFloorDetail(4);
  ASSERT_NE(fourth, nullptr);
  ASSERT_TRUE(fourth->m_UserList.has_value());
  EXPECT_EQ(fourth->m_UserList->front().player_idx, 5);
}

// A tower opens only while its table has rows for every floor the server plays.
TEST_F(PlayerSoulTowerDataTest, APortalOpensItsTowerOnlyWhenTheTableHoldsItsFloors) {
  std::function<void(const void*)> answer;
  // Returning true reports the request as sent, so the input lock is left for the answer to
  // release.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    answer = request.answer;
    return true;
  };
  struct Case {
    const char* name;
    ePORTAL_CONTENS tower;
    bool tower1_rows;
    int32_t max_floor;
    bool relay;
    std::string shown;
  };
  // The answers carry no play data of their own, hence the last parameter false.
  const std::vector<Case> cases = {
      {"tower 1 without rows", ePORTAL_CONTENS::SoulTower1, false, 5, false,
       "PAGE_SoulTower_ClosedAlarm"},
      {"tower 1 with rows", ePORTAL_CONTENS::SoulTower1, true, 5, false,
       "PAGE_SoulTower ePORTAL_CONTENS(5) false"},
      {"tower 2 past its rows", ePORTAL_CONTENS::SoulTower2, true, 3, false,
       "PAGE_SoulTower_ClosedAlarm"},
      {"tower 2 within its rows", ePORTAL_CONTENS::SoulTower2, true, 2, false,
       "PAGE_SoulTower ePORTAL_CONTENS(6) false"},
      {"tower 2 through the relay", ePORTAL_CONTENS::SoulTower2, true, 2, true,
       "PAGE_PageRelay 'PAGE_SoulTower' ePORTAL_CONTENS(6) false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tower1_rows) {
      LoadTable<SoulTowerInfoManager>(R"(<Row IDN="1" Floor="1" Step="1" MobID_1="G"/>)");
    } else {
      // Takes away the rows a previous case may have loaded, so the result does not depend on the
      // order of the cases.
      SoulTowerInfoManager::ClearInstance();
    }
    // Both towers get the same floor count. Against the fixture's two tower 2 rows, 3 is too many
    // and 2 fits, while tower 1 opens with 5 floors and a single row.
    CS_SoulTowerPlayData one;
    one.max_floor = c.max_floor;
    towers.UpdatePlayInfo(one);
    CS_SoulTower2PlayData two;
    two.max_floor = c.max_floor;
    towers.UpdatePlay2Info(two);
    ui->shown.clear();
    // Emptied so that the assertion below proves this case sent its own request.
    answer = nullptr;
    towers.OnSoulTowerPortalSelected(c.tower, c.relay);
    ASSERT_TRUE(answer);
    if (c.tower == ePORTAL_CONTENS::SoulTower1) {
      G2C_SoulTowerInfoGetAck ack;
      answer(&ack);
    } else {
      G2C_SoulTower_2_InfoGetAck ack;
      answer(&ack);
    }
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown.front().substr(0, c.shown.size()), c.shown);
    // The trailing space tells the tower page from the closed notice, whose key begins with the
    // same word. Toasts are compared by their beginning, page lines in full, so extra parameters
    // would be noticed.
    if (c.shown.starts_with("PAGE_SoulTower ") || c.relay) {
      EXPECT_EQ(ui->shown.front(), c.shown);
    }
  }
}

// Runs each way a start can end. A refusal must switch the notices off and on again, while a
// started battle leaves them off and empties the selection.
TEST_F(PlayerSoulTowerDataTest, Tower2StartLeavesAnEmptyDeckAndRestoresTheNoticesOnFailure) {
  BattleTables tables({11, 31});
  // The player owns card 11 alone, so the 99 in the selection below has no card behind it.
  PlayerCardData::Instance().UpdateCardList({}, {BattleTables::Card(11)}, {}, {});
  std::function<void(const void*)> answer;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    answer = request.answer;
    return true;
  };
  struct Case {
    const char* what;
    eSoulTower2StartResult result;
    bool battle_builds;
    std::string shown;
    std::vector<bool> progress;
  };
  const Case cases[] = {
      {"support gone",
       eSoulTower2StartResult::SupportNotFound,
       true,
       "PAGE_Support_SupportNotFound",
       {false, true}},
      {"friend gone",
       eSoulTower2StartResult::FriendNotFound,
       true,
       "PAGE_Support_FriendNotFound",
       {false, true}},
      {"battle cannot be built",
       eSoulTower2StartResult::Success,
       false,
       "PAGE_SoulTower_ClosedAlarm",
       {false, true}},
      {"started", eSoulTower2StartResult::Success, true, "PAGE_Battle", {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell->progress.clear();
    // Set anew for each case, because a successful start clears it.
    towers.LAST_SELECTED_TOWER_2_CARDIDNS = {11, 99};
    towers.SoulTower_2_Start(3, std::nullopt);
    G2C_SoulTower_2_BattleStartAck ack;
    ack.result = c.result;
    ack.floor = 3;
    // Without the floor's monsters the battle cannot be built.
    if (c.battle_builds) {
      auto monster = BattleTables::Card<CS_MonsterCardData>(31);
      monster.stage_step = 1;
      ack.monster_card_list = std::vector<CS_MonsterCardData>{monster};
    }
    answer(&ack);
    EXPECT_EQ(ui->shown.back(), c.shown);
    EXPECT_EQ(shell->progress, c.progress);
  }
  // These checks read what the last case left behind, so the successful start has to stay at the
  // end of the table.
  EXPECT_EQ(BattleTables::Deck(), (std::vector<int32_t>{11}));  // the card not owned is left out
  EXPECT_EQ(BattleTables::Deck(false), (std::vector<int32_t>{31}));
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_SoulTower");
  EXPECT_TRUE(towers.LAST_SELECTED_TOWER_2_CARDIDNS.empty());
}

}  // namespace
