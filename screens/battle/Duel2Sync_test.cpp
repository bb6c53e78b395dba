// The duel-2 battle's sync timer: started with the battle only when the configuration asks for
// syncs, counted down once a second, and set back to the configured period at each sync.
#include <gtest/gtest.h>

#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerDuel2Data.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"

namespace {

// Sends the configuration through the same answer message the game uses, so PlayerDuel2Data takes
// it in by its normal path. StartDuel2Sync reads it, so call this first.
void Configure(eDuel2ConfigFlag flags, int every) {
  G2C_Duel2InfoGetAck info;
  CS_Duel2ConfigData& config = info.update_config_data.emplace();
  config.flags = flags;
  config.sync_every_seconds = every;
  PlayerDuel2Data::Instance().UpdateInfo(info);
}

TEST(Duel2SyncTest, TheTimerRunsOnlyWhenAskedForAndRestartsAtEachSync) {
  // The last three rows each change one thing in the first row (flag, period or mode), and each
  // alone must keep the timer at 0.
  const struct {
    const char* what;
    eBattleMode mode;
    eDuel2ConfigFlag flags;
    int every;
    float started;
  } cases[] = {
      {"status syncs every 3 s", eBattleMode::Duel2, eDuel2ConfigFlag::BattleStatusSync, 3, 3},
      {"runtime syncs every 2 s", eBattleMode::Duel2, eDuel2ConfigFlag::RuntimeDataSync, 2, 2},
      {"no sync flag", eBattleMode::Duel2, eDuel2ConfigFlag{}, 3, 0},
      {"no period", eBattleMode::Duel2, eDuel2ConfigFlag::BattleStatusSync, 0, 0},
      {"another mode", eBattleMode::Duel, eDuel2ConfigFlag::BattleStatusSync, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::Harness h;
    battle_testing::BattleScene s{h};
    ASSERT_TRUE(s.Load(c.mode, 2, 2, /*holdRecords=*/true));
    Configure(c.flags, c.every);
    PAGE_Battle& page = *s.Page();
    page.StartDuel2Sync();
    EXPECT_EQ(page.SyncDataTimeout(), c.started);
    // A timer that never started must also ignore the one-second step, not count below zero.
    if (c.started <= 0) {
      page.SendSyncDataToServerOneSeconds();
      EXPECT_EQ(page.SyncDataTimeout(), 0.0f) << "stays off";
      continue;
    }
    // With a period of 3 this loop expects 2, then 1. The third call, after the loop, syncs and
    // must read 3 again, so 0 is never seen from outside.
    for (int second = 1; second < c.every; ++second) {
      page.SendSyncDataToServerOneSeconds();
      EXPECT_EQ(page.SyncDataTimeout(), c.started - static_cast<float>(second));
    }
    page.SendSyncDataToServerOneSeconds();  // the sync's second
    EXPECT_EQ(page.SyncDataTimeout(), c.started) << "set back to the period";
  }
}

}  // namespace
