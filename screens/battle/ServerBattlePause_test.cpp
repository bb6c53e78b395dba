// An arena battle left in the background past its allowance: the popup that waits for an offline
// peer goes, the arena line is dropped and the player is told the battle is gone.
#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "engine/ui/UIWidget.h"
#include "player/PlayerArenaData.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_LoadingState.h"
#include "screens/battle_hud/UIBattle_UI.h"

namespace {

TEST(ServerBattlePause, APauseOutlastingItsAllowanceHidesThePeerPopupAndSaysTheBattleIsGone) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  ASSERT_TRUE(s.Load(eBattleMode::Arena, 1, 1));
  PAGE_Battle& page = *s.Page();
  UIBattle_LoadingState* loading = page.m_BattleUI->m_DungeonInfo.m_LoadingState.get();
  ASSERT_NE(loading, nullptr);
  page.m_BattleUI->ShowNetworkStatePopup(true);
  ASSERT_TRUE(loading->IsShow());
  EXPECT_FLOAT_EQ(loading->m_ArenaLoadingPopup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(loading->m_RaidLoadingPopup->alpha(), 0.0f)
      << "an arena battle waits on the arena popup";

  BattleData& data = BattleData::Instance();
  data.AppPauseTimeoutSec = 30;
  page.OnApplicationPause(true);
  data.AppPauseTimeoutTime = TolvTime::REAL_TIME().AddSeconds(-1);
  page.OnApplicationPause(false);
  EXPECT_FALSE(loading->IsShow());
  EXPECT_EQ(s.shell.MessageText(), "Battle_NotFoundArenaBattle");
  EXPECT_TRUE(PlayerArenaData::Instance().NeedServerCacheReset);
  data.AppPauseTimeoutSec = 0;
  data.AppPauseTimeoutTime = KVL::DateTime::MaxValue();
  PlayerArenaData::Instance().NeedServerCacheReset = false;
}

}  // namespace
