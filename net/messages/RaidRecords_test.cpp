/*
 * Pins how the raid, guild boss and card sync records answer questions about time windows, seats,
 * seasons and flags. Each test fills public fields directly, calls the record's methods with an
 * explicit now where time matters, and compares the results with fixed values. No test reads the
 * system clock, so results do not depend on the day of the run. Many checks sit exactly on a
 * boundary, because the windows include their begin and exclude their end.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_GuildBoss2PlayData.h"
#include "net/messages/CS_GuildBossRaidConfig.h"
#include "net/messages/CS_GuildBossRaidValue.h"
#include "net/messages/CS_RGCB_SYNC_STATE_DATA.h"
#include "net/messages/CS_RaidOpenTime.h"
#include "net/messages/CS_RaidPlayer.h"
#include "net/messages/CS_RaidPlayerListShort.h"
#include "net/messages/CS_StackDamageRaidInfoData.h"
#include "net/messages/CS_StackDamageRaidPlayData.h"
#include "net/messages/CS_TimeBeginEnd.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "net/messages/SC_RGCB_SYNC_CARD_DATA.h"
#include "net/messages/SC_RGCB_SYNC_STATE_DATA.h"

namespace {

using KVL::DateTime;

// Sets both bounds as given without ordering them, so a case may pass any pair it likes.
CS_TimeBeginEnd Window(DateTime begin, DateTime end) {
  CS_TimeBeginEnd window;
  window.begin_time = begin;
  window.end_time = end;
  return window;
}

// Each row fixes both results of IsAvailableTime: the returned open state and the end written
// through the second argument. The end matters in closed rows too, since a known window reports
// its end even when now lies outside it.
TEST(RaidRecordsTest, OpenTimes) {
  // 2024-05-01 is a Wednesday.
  const DateTime wednesdayNoon(2024, 5, 1, 12, 0, 0);
  // Thursday is the day missing from the weekly list, so the "weekly other day" row must be
  // closed.
  const DateTime thursdayNoon(2024, 5, 2, 12, 0, 0);
  // Daily windows use only the time of day. The 2000-01-01 date is a carrier, and the expected
  // ends show 14:00 moved onto the date of now, 2024-05-01.
  const auto daily = Window(DateTime(2000, 1, 1, 10, 0, 0), DateTime(2000, 1, 1, 14, 0, 0));
  // An empty window or days means that the record has none, which differs from a window with unset
  // times ("daily unset").
  struct Case {
    const char* name;
    eRAID_TIME_TYPE type;
    std::optional<CS_TimeBeginEnd> window;
    std::optional<std::vector<DayOfWeek>> days;
    DateTime now;
    bool open;
    DateTime end;
  };
  // Two groups need care. A daily window from 22:00 to 02:00 puts both times on the date of now,
  // so at 23:00 the end is 02:00 that same morning and the row is closed. A weekly record without
  // a window is open for the whole listed day and ends at the next midnight, while one with a
  // window still reports 14:00 when asked at 09:00, before opening.
  const Case cases[] = {
      {"none", eRAID_TIME_TYPE::None, daily, {}, wednesdayNoon, false, DateTime::MinValue()},
      {"time inside",
       eRAID_TIME_TYPE::Time,
       Window(DateTime(2024, 5, 1), DateTime(2024, 5, 2)),
       {},
       wednesdayNoon,
       true,
       DateTime(2024, 5, 2)},
      {"time at its end",
       eRAID_TIME_TYPE::Time,
       Window(DateTime(2024, 5, 1), wednesdayNoon),
       {},
       wednesdayNoon,
       false,
       wednesdayNoon},
      {"time without window",
       eRAID_TIME_TYPE::Time,
       {},
       {},
       wednesdayNoon,
       false,
       DateTime::MinValue()},
      {"daily inside",
       eRAID_TIME_TYPE::Daily,
       daily,
       {},
       wednesdayNoon,
       true,
       DateTime(2024, 5, 1, 14, 0, 0)},
      {"daily after",
       eRAID_TIME_TYPE::Daily,
       daily,
       {},
       DateTime(2024, 5, 1, 15, 0, 0),
       false,
       DateTime(2024, 5, 1, 14, 0, 0)},
      {"daily across midnight",
       eRAID_TIME_TYPE::Daily,
       Window(DateTime(2000, 1, 1, 22, 0, 0), DateTime(2000, 1, 2, 2, 0, 0)),
       {},
       DateTime(2024, 5, 1, 23, 0, 0),
       false,
       DateTime(2024, 5, 1, 2, 0, 0)},
      {"daily unset",
       eRAID_TIME_TYPE::Daily,
       CS_TimeBeginEnd{},
       {},
       wednesdayNoon,
       false,
       DateTime::MinValue()},
      {"weekly all day",
       eRAID_TIME_TYPE::Weekly,
       {},
       std::vector{DayOfWeek::Wednesday},
       wednesdayNoon,
       true,
       DateTime(2024, 5, 2)},
      {"weekly other day",
       eRAID_TIME_TYPE::Weekly,
       {},
       std::vector{DayOfWeek::Wednesday},
       thursdayNoon,
       false,
       DateTime::MinValue()},
      {"weekly without days",
       eRAID_TIME_TYPE::Weekly,
       daily,
       {},
       wednesdayNoon,
       false,
       DateTime::MinValue()},
      {"weekly window", eRAID_TIME_TYPE::Weekly, daily,
       std::vector{DayOfWeek::Monday, DayOfWeek::Wednesday}, DateTime(2024, 5, 1, 9, 0, 0), false,
       DateTime(2024, 5, 1, 14, 0, 0)},
  };
  for (const Case& c : cases) {
    CS_RaidOpenTime time;
    time.time_type = c.type;
    time.beginend_time = c.window;
    time.open_week_list = c.days;
    // A new end for each row keeps a value written by one case from satisfying the next.
    DateTime end;
    EXPECT_EQ(time.IsAvailableTime(c.now, end), c.open) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
}

// Fills just the fields that the seat lookups compare or return; the rest keep their defaults.
CS_RaidPlayer Seat(std::int64_t player, eRAID_USER_STATE state, const char* name) {
  CS_RaidPlayer seat;
  seat.player_idx = player;
  seat.user_state = state;
  seat.user_nickname = name;
  return seat;
}

// Covers the lookups over the seat list, first with no players and then with three seats in
// different states.
TEST(RaidRecordsTest, RoomSeats) {
  P_RaidRoomEnterData room;
  EXPECT_FALSE(room.IsLeader(1));
  EXPECT_EQ(room.GetLeaderNickname(), "");
  // With no players the result is nullopt, not an empty vector, so callers must test it before
  // use.
  EXPECT_EQ(room.CollectPlayerIdx(0), std::nullopt);
  // Player 2 is the leader although disconnected: LeaderDisconnected still counts as leading,
  // while Join and AIJoin do not.
  room.raid_player_list = {Seat(1, eRAID_USER_STATE::Join, "a"),
                           Seat(2, eRAID_USER_STATE::LeaderDisconnected, "b"),
                           Seat(3, eRAID_USER_STATE::AIJoin, "c")};
  EXPECT_TRUE(room.IsLeader(2));
  EXPECT_FALSE(room.IsLeader(1));
  EXPECT_EQ(room.GetLeaderNickname(), "b");
  // The argument is the player to leave out. The others come back in seat order, and the AIJoin
  // seat is among them.
  EXPECT_EQ(room.CollectPlayerIdx(2), (std::vector<std::int64_t>{1, 3}));
  // ASSERT stops the test here on null, because the next step writes through the pointer. That
  // write must show up in raid_player_list, which proves that GetPlayer returns the stored seat
  // and not a copy.
  ASSERT_NE(room.GetPlayer(3), nullptr);
  room.GetPlayer(3)->is_ready = true;
  EXPECT_TRUE(room.raid_player_list[2].is_ready);
  EXPECT_EQ(room.GetPlayer(9), nullptr);

  CS_RaidPlayer seat = Seat(5, eRAID_USER_STATE::Join, "e");
  seat.card_idn = 77;
  const CS_RaidPlayerListShort entry = seat.ToListShort();
  EXPECT_EQ(entry.card_idn, 77);
  EXPECT_EQ(entry.nickname, "e");
  EXPECT_EQ(entry.user_state, eRAID_USER_STATE::Join);
}

// Checks the season dates together with the daily opening hours, then the reward and damage
// answers that depend on guild membership.
TEST(RaidRecordsTest, StackDamageSeason) {
  CS_StackDamageRaidInfoData info;
  info.begin_time = DateTime(2024, 5, 1);
  info.end_time = DateTime(2024, 5, 10);
  // Only the time of day of the open and close times counts, so their year 2000 date does not
  // clash with the May 2024 season.
  info.open_time = DateTime(2000, 1, 1, 9, 0, 0);
  info.close_time = DateTime(2000, 1, 1, 21, 0, 0);
  // Opening is inclusive and closing exclusive: 09:00 enters, 21:00 does not. The two noon checks
  // further down fall within the daily hours and fail on the season dates alone.
  EXPECT_TRUE(info.IsEnterEnable(DateTime(2024, 5, 3, 9, 0, 0)));
  EXPECT_FALSE(info.IsEnterEnable(DateTime(2024, 5, 3, 21, 0, 0)));
  EXPECT_FALSE(info.IsEnterEnable(DateTime(2024, 5, 3, 8, 0, 0)));
  EXPECT_FALSE(info.IsEnterEnable(DateTime(2024, 4, 30, 12, 0, 0)));
  EXPECT_FALSE(info.IsEnterEnable(DateTime(2024, 5, 10, 12, 0, 0)));
  // Asked while already open at noon on 3 May, the next opening is 09:00 on the following day.
  EXPECT_EQ(info.GetNextOpenTime(DateTime(2024, 5, 3, 12, 0, 0)), DateTime(2024, 5, 4, 9, 0, 0));

  CS_GuildBoss2PlayData play;
  play.season_idx = 3;
  play.reward_season_idx = 2;
  play.total_damage = 500;
  EXPECT_TRUE(play.IsEnableGetRewardState());
  EXPECT_EQ(play.GetTotalDamage(), 500);
  // Leaving the guild hides the result without erasing it. total_damage stays 500, GetTotalDamage
  // reads 0, and setting Joined again brings back both the reward state and the 500.
  play.exit_guild_type = eEXIT_GUILD_TYPE::Leaved;
  EXPECT_FALSE(play.IsEnableGetRewardState());
  EXPECT_EQ(play.GetTotalDamage(), 0);
  // Read through the base, as the raid model keeps it, the record still answers its own way.
  const CS_StackDamageRaidPlayData& base = play;
  EXPECT_FALSE(base.IsEnableGetRewardState());
  EXPECT_EQ(base.GetTotalDamage(), 0);
  play.exit_guild_type = eEXIT_GUILD_TYPE::Joined;
  EXPECT_TRUE(base.IsEnableGetRewardState());
  EXPECT_EQ(base.GetTotalDamage(), 500);
}

// Groups small checks on separate records; the blocks share no state.
TEST(RaidRecordsTest, GuildBossAndCrackBoss) {
  CS_GuildBossRaidConfig config;
  EXPECT_EQ(config.GetStageSaveRuneCount(1), 0);
  config.stage_save_rune_list.emplace();
  // Stage 2 appears twice to fix the rule for duplicates: the first entry wins, so the count is 5
  // and not 9.
  for (auto [stage, rune] : {std::pair{1, 3}, std::pair{2, 5}, std::pair{2, 9}}) {
    auto& entry = config.stage_save_rune_list->emplace_back();
    entry.stage = static_cast<std::uint8_t>(stage);
    entry.save_rune = static_cast<std::uint8_t>(rune);
  }
  EXPECT_EQ(config.GetStageSaveRuneCount(2), 5);
  CS_GuildBossRaidValue value;
  value.expire_time = DateTime(2024, 5, 2);
  // Open needs both an unexpired time and fewer runes played than the limit passed in. Two played
  // is below 3 but not below 2, and now equal to expire_time is already closed.
  value.played_guild_raid_rune = 2;
  EXPECT_TRUE(value.IsOpend(DateTime(2024, 5, 1), 3));
  EXPECT_FALSE(value.IsOpend(DateTime(2024, 5, 1), 2));
  EXPECT_FALSE(value.IsOpend(DateTime(2024, 5, 2), 3));

  SC_RGCB_SYNC_CARD_DATA card;
  card.SetFlag(eRGCB_SYNC_FLAG::IsBoss);
  card.SetFlag(eRGCB_SYNC_FLAG::Hide);
  card.UnsetFlag(eRGCB_SYNC_FLAG::Hide);
  EXPECT_EQ(card.flags, eRGCB_SYNC_FLAG::IsBoss);

  SC_RGCB_SYNC_STATE_DATA state;
  // The hp of 40 is set before the copy to show that SetFromCS leaves it alone while it overwrites
  // card_idx, card_idn and damage.
  state.hp = 40;
  CS_RGCB_SYNC_STATE_DATA server;
  server.card_idx = 4;
  server.card_idn = 1001;
  server.damage = 250;
  state.SetFromCS(server);
  EXPECT_EQ(std::tie(state.card_idx, state.card_idn, state.damage, state.hp),
            std::make_tuple(4, 1001, 250, 40));
}

}  // namespace
