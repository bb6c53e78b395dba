/*
 * Checks the hall of fame model by feeding it hand-made answers and reading its public state,
 * without a network. The paging tests walk through tables whose steps build on each other, so the
 * order of the rows is part of the test. The others cover what a login and a logout leave behind,
 * the statistics cache with its request interval, and the result check on guild details.
 */
#include "player/PlayerHallOfFameData.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/messages/AccountMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerTestKit_test.h"

namespace {

// The rows are value-initialised, since the paging tests look at their number and not at their
// content.
std::vector<CS_HallOfFame_ArenaSeasonUserInfo> Rows(size_t count) {
  return std::vector<CS_HallOfFame_ArenaSeasonUserInfo>(count);
}

class PlayerHallOfFameDataTest : public ::testing::Test {
 protected:
  // Declared before fame, so the kit is set up before the model is first asked for and is torn
  // down after the fixture's other members.
  PlayerTestKit kit;
  PlayerHallOfFameData& fame = PlayerHallOfFameData::Instance();
};

TEST_F(PlayerHallOfFameDataTest, PagesAppendOnlyBeyondTheHeldRow) {
  struct Step {
    bool reset;
    std::optional<size_t> rows;  // none: the answer has no rows
    int32_t last_row;
    std::optional<size_t> held;  // rows held afterwards, none: no list
    int32_t held_row;
  };
  // One list runs through all steps: 20 rows, then 40, then three answers that change nothing,
  // then a reset. Moving a step changes what the later ones expect.
  const Step steps[] = {
      {true, 20, 20, 20, 20},
      {false, 20, 40, 40, 40},
      {false, 20, 40, 40, 40},  // repeated
      {false, 20, 20, 40, 40},  // late
      {false, std::nullopt, 60, 40, 40},
      {true, std::nullopt, 5, std::nullopt, 5},  // a reset with no rows empties to null
  };
  for (const Step& s : steps) {
    G2C_HallOfFameArenaSeasonAck ack;
    ack.reset = s.reset;
    if (s.rows) ack.info_list = Rows(*s.rows);
    ack.last_row = s.last_row;
    ack.last_update_time = KVL::DateTime(2026, 1, 1, 0, 0, 0);
    fame.Apply(ack);
    // Compared as optionals, so that a missing list and a list of 0 rows count as different
    // results.
    EXPECT_EQ(
        fame.ArenaSeason.rows ? std::optional<size_t>(fame.ArenaSeason.rows->size()) : std::nullopt,
        s.held);
    EXPECT_EQ(fame.ArenaSeason.last_row, s.held_row);
  }
  // Only the time of the reset answers is stored, and here the steps all carry the same one.
  EXPECT_EQ(fame.ArenaSeason.last_update, KVL::DateTime(2026, 1, 1, 0, 0, 0));
}

TEST_F(PlayerHallOfFameDataTest, OnlyAResetTakesTheOwnEntryAndTheUpdateTime) {
  struct Step {
    bool reset;
    std::optional<int32_t> my_ranking;  // none: the answer names no own entry
    int32_t last_row;
    int day;  // of the answer's last_update_time
    std::optional<int32_t> held_ranking;
    int held_day;
    size_t held_rows;
  };
  // The second step brings ranking 1 and day 2, yet ranking 3 and day 1 stay while the rows grow
  // from 10 to 20. The third is a reset without an own entry: the ranking goes to null, the day to
  // 3 and the rows back to 10.
  const Step steps[] = {
      {true, 3, 10, 1, 3, 1, 10},
      {false, 1, 20, 2, 3, 1, 20},  // a later page: rows only
      {true, std::nullopt, 10, 3, std::nullopt, 3, 10},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.day);
    G2C_HallOfFameGuildAck ack;
    ack.reset = s.reset;
    if (s.my_ranking) {
      ack.myInfo.emplace();
      ack.myInfo->ranking = *s.my_ranking;
    }
    ack.info_list = std::vector<CS_HallOfFame_UserGuildInfo>(10);
    ack.last_row = s.last_row;
    ack.last_update_time = KVL::DateTime(2026, 4, s.day, 9, 0, 0);
    fame.Apply(ack);
    EXPECT_EQ(fame.mMyGuild ? std::optional<int32_t>(fame.mMyGuild->ranking) : std::nullopt,
              s.held_ranking);
    EXPECT_EQ(fame.Guild.last_update, KVL::DateTime(2026, 4, s.held_day, 9, 0, 0));
    // Stops the test here when the list is missing, because the next line reads through the
    // optional.
    ASSERT_TRUE(fame.Guild.rows.has_value());
    EXPECT_EQ(fame.Guild.rows->size(), s.held_rows);
  }
}

TEST_F(PlayerHallOfFameDataTest, TheLoginKeepsSomeListsTheLogoutNone) {
  G2C_HallOfFameArenaAck arena;
  arena.reset = true;
  arena.myInfo = CS_HallOfFame_ArenaUserInfo{};
  arena.info_list = std::vector<CS_HallOfFame_ArenaUserInfo>(3);
  arena.last_row = 3;
  fame.Apply(arena);
  G2C_HallOfFameArenaSeasonAck season;
  season.reset = true;
  season.info_list = Rows(2);
  season.last_row = 2;
  fame.Apply(season);
  fame.SetupFromLogin(G2C_AccountLoginAck{});
  EXPECT_FALSE(fame.Arena.rows.has_value());
  EXPECT_FALSE(fame.mMyArena.has_value());
  EXPECT_TRUE(fame.ArenaSeason.rows.has_value());
  // The cursor outlives the rows at a login; only the logout below brings it back to 0.
  EXPECT_EQ(fame.Arena.last_row, 3);
  // Goes through the manager rather than the model itself, so this also shows that the model is
  // among those the manager clears.
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_FALSE(fame.ArenaSeason.rows.has_value());
  EXPECT_EQ(fame.ArenaSeason.last_row, 0);
  EXPECT_EQ(fame.Arena.last_row, 0);
}

TEST_F(PlayerHallOfFameDataTest, StatisticsCacheAndRequestInterval) {
  CS_ContentStatsData stats;
  stats.contents_type = eContentStatsUI_TabFlag::Arena;
  stats.int_value_1 = 1;
  fame.UpdateContentsStats(stats, KVL::DateTime(2026, 3, 1, 0, 0, 0));
  CS_ContentStatsData other = stats;
  other.int_value_1 = 2;
  // A second key with the same time is added beside the first, so both are held from here on.
  fame.UpdateContentsStats(other, KVL::DateTime(2026, 3, 1, 0, 0, 0));
  EXPECT_NE(fame.FindContentsStats(eContentStatsUI_TabFlag::Arena, 1, 0), nullptr);
  // The same server time, read relative to a later receipt.
  fame.UpdateContentsStats(
      other, KVL::DateTime(2026, 3, 1, 0, 0, 0).AddTicks(3 * KVL::TimeSpan::TicksPerMillisecond));
  EXPECT_NE(fame.FindContentsStats(eContentStatsUI_TabFlag::Arena, 1, 0), nullptr);
  fame.UpdateContentsStats(other, KVL::DateTime(2026, 3, 2, 0, 0, 0));  // recomputed: the rest goes
  EXPECT_EQ(fame.FindContentsStats(eContentStatsUI_TabFlag::Arena, 1, 0), nullptr);
  EXPECT_NE(fame.FindContentsStats(eContentStatsUI_TabFlag::Arena, 2, 0), nullptr);

  G2C_AccountLoginAck login;
  login.game_config.contents_stat_get_timeout_minutes = 5;
  // The interval's length is read from PlayerData, so the login goes there and not to the model
  // under test.
  PlayerData::Instance().SetupFromLogin(login);
  EXPECT_TRUE(fame.IsContentsStatsGetEnable(eContentStatsUI_TabFlag::Raid, 0, 0));
  fame.SetContentsStatsNextGetTime(eContentStatsUI_TabFlag::Raid, 0, 0);
  // 299 of the 300 seconds have passed, so the key is still closed. One more second reaches the
  // limit exactly, which already opens it.
  kit.Advance(5 * 60 - 1);
  EXPECT_FALSE(fame.IsContentsStatsGetEnable(eContentStatsUI_TabFlag::Raid, 0, 0));
  kit.Advance(1);
  EXPECT_TRUE(fame.IsContentsStatsGetEnable(eContentStatsUI_TabFlag::Raid, 0, 0));
}

TEST_F(PlayerHallOfFameDataTest, GuildDetailsOnlyFromASuccessfulAnswer) {
  G2C_GuildShortInfoGetAck ack;
  ack.guild_data.emplace();
  ack.guild_data->guild_idx = 5;
  ack.result = eGuildResult::Invalid;
  fame.UpdateGuildDetailInfo(ack);
  EXPECT_FALSE(fame.IsExistGuildDetailInfo(5));
  // The same answer is sent again with only the result and the user list changed, so the refusal
  // above came from the result.
  ack.result = eGuildResult::Success;
  ack.user_list = std::vector<CS_Guild_User>(2);
  fame.UpdateGuildDetailInfo(ack);
  EXPECT_TRUE(fame.IsExistGuildDetailInfo(5));
  EXPECT_EQ(fame.GetGuildUserInfo(5)->size(), 2u);
}

}  // namespace
