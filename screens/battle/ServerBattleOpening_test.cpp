// A server-run battle's start: from the page's begin the popup waits for the other side, and the
// server's opening, which comes only once every side is in, takes it away; the battle chat channel
// is joined at the begin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "net/dispatch/ChatTestKit_test.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EnumInfo.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_UI.h"

namespace {

TEST(ServerBattleOpening, ThePeerPopupShowsFromTheBeginUntilTheServersOpening) {
  engine::testing::Harness h;
  battle_testing::BattleScene s(h);
  ASSERT_TRUE(s.Load(eBattleMode::Arena, 1, 1));
  PAGE_Battle& page = *s.Page();
  std::vector<std::string> finished;
  page.mOnRoutineFinished = [&](const std::string& name) { finished.push_back(name); };
  ASSERT_TRUE(page.IsBattleBegin());
  h.Frames(10);
  EXPECT_TRUE(page.m_BattleUI->IsNetworkStatePopupShown()) << "only the own account is online";

  BattleAction begin;
  begin.action_type = eBattleActionType::BattleBegin;
  begin.owner_battle_index = 0;
  begin.floatValue = 1;
  begin.intValue = 1;
  CS2C_BattleActionNotify notify;
  notify.action_list = {begin};
  page.CS2C_BattleActionNotifyHandler(notify);
  ASSERT_TRUE(h.RunUntil([&] { return battle_testing::Contains(finished, "Process_BattleBegin"); },
                         60 * 20, "the server's opening"));
  EXPECT_FALSE(page.m_BattleUI->IsNetworkStatePopupShown());
}

// The page's begin joins the battle chat channel once in the server-run modes and in the crack
// boss, whose raid shares its chat; the client's own battles stay out of it.
TEST(ServerBattleOpening, TheBeginJoinsTheBattleChatChannelInTheModesThatHaveOne) {
  struct Case {
    eBattleMode mode;
    bool joins;
  } cases[] = {
      {eBattleMode::Arena, true},
      {eBattleMode::Raid, true},
      {eBattleMode::PvPBattle, true},
      {eBattleMode::ArenaLab, true},
      {eBattleMode::RaidGuildCrackBoss, true},
      {eBattleMode::WorldDungeon, false},
      {eBattleMode::Duel2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    engine::testing::Harness h;
    battle_testing::BattleScene s(h);
    chat_testing::BattleChannelChat chat;
    ASSERT_TRUE(s.Load(c.mode, 1, 1));
    ASSERT_TRUE(s.Page()->IsBattleBegin());
    h.Frames(10);
    EXPECT_EQ(chat.entered, c.joins ? std::vector<bool>{true} : std::vector<bool>{});
  }
}

}  // namespace
