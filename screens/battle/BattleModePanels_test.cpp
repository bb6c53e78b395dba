// The HUD's mode panels as the battle page hosts them: one panel per mode group, made with the HUD
// and released with it; the guild crack boss's history lines and a versus battle's chat reach them.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "kvl/data/ClientStringData.h"
#include "net/dispatch/ChattingManager.h"
#include "net/messages/CS_Chatting.h"
#include "net/messages/ContentMessages.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleServerRules.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/battle_hud/UIBattle_UIRaidMode.h"
#include "screens/battle_hud/UIBattle_VSUser.h"

namespace {

class BattleModePanelsTest : public ::testing::Test {
 protected:
  UIBattle_UI& Hud() { return *s_.Page()->m_BattleUI; }

  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST(BattleModePanels, EachModeGroupGetsItsPanelAndLeavingThePageReleasesIt) {
  enum Panel { None, Raid, Arena, Duel, Training };
  const struct {
    eBattleMode mode;
    Panel panel;
  } cases[] = {
      {eBattleMode::WorldDungeon, None}, {eBattleMode::RaidGuildCrackBoss, Raid}, {eBattleMode::Duel, Duel},
      {eBattleMode::TrainingCenter, Training},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine::testing::Harness h;
    battle_testing::BattleScene s{h};
    ASSERT_TRUE(s.Load(c.mode, 2, 1, /*holdRecords=*/true));
    UIBattle_UI& hud = *s.Page()->m_BattleUI;
    EXPECT_EQ(hud.RaidMode() != nullptr, c.panel == Raid);
    EXPECT_EQ(hud.DuelMode() != nullptr, c.panel == Duel);
    EXPECT_EQ(hud.TrainingCenterMode() != nullptr, c.panel == Training);
    EXPECT_EQ(hud.ArenaMode(), nullptr);
    EXPECT_EQ(hud.ModeUI() != nullptr, c.panel != None);
    engine::Ref<UIBase> panel(hud.ModeUI());
    shell_testing::RegisterRecordingPage("PAGE_Test");
    s.shell.main->LoadPage("PAGE_Test");
    ASSERT_TRUE(s.shell.RunUntilPage("PAGE_Test", 120));
    if (panel) EXPECT_FALSE(panel->gameObject().activeInHierarchy()) << "released with the HUD";
  }
}

TEST_F(BattleModePanelsTest, CrackBossPlayersAndOthersDamageShowInTheHistoryWithoutTheirMarkup) {
  ASSERT_TRUE(s_.Load(eBattleMode::RaidGuildCrackBoss, 2, 1, /*holdRecords=*/true));
  pugi::xml_document strings;
  ASSERT_TRUE(strings.load_string(R"(<DataList><Battle><T id="PlayerEnterBattleAlarm">{0} joined</T>)"
                                  R"(<T id="PlayerExitBattleAlarm">{0} left</T>)"
                                  R"(<T id="GuildCrackBossPlayerCount">{0} fighting</T>)"
                                  R"(<T id="PlayerDamageNotifyAlarm">{0} hit {1} for {2}</T></Battle></DataList>)"));
  KVL::ClientStringData::ClearInstance();
  ASSERT_TRUE(KVL::ClientStringData::Instance().LoadData(strings, "English"));
  using T = eRaidGuildCrackBossPlayerNotifyType;
  EXPECT_EQ(battle_server::CrackBossPlayerLine(T::PlayerEnter, "[ff0000]Ann[-]"), "Ann joined");
  EXPECT_EQ(battle_server::CrackBossPlayerLine(T::PlayerExit, "Bo"), "Bo left");
  EXPECT_EQ(battle_server::CrackBossPlayerLine(static_cast<T>(7), "Bo"), "");
  EXPECT_EQ(battle_server::CrackBossDamageLine("[b]Cy[/b]", "Golem", 1200), "Cy hit Golem for 1200");

  UIBattle_UIRaidMode* raid = Hud().RaidMode();
  ASSERT_NE(raid, nullptr);
  CS2C_RaidGuildCrackBossPlayerNotify players;
  players.notify_type = T::PlayerEnter;
  players.nickname_list = {"Ann"};
  players.battle_player_count = 3;
  s_.Page()->CS2C_RaidGuildCrackBossPlayerNotifyHandler(players);
  EXPECT_EQ(raid->m_HistoryComp->m_HistoryText->text(), "Ann joined");
  EXPECT_EQ(raid->m_BattlePlayerCountText->text(), "3 fighting");
}

TEST_F(BattleModePanelsTest, AVersusBattlesChatReachesItsSendersFrameOnlyForBattleLines) {
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  UIBattle_UIArenaMode* arena = Hud().ArenaMode();
  ASSERT_NE(arena, nullptr);
  UIBattle_VSUser& right = *arena->m_VSUsers[1];
  right.m_Nickname->set_text("Rival");
  CS_Chatting line;
  line.message_type = eCHATTING_MESSAGE_TYPE::Guild;
  line.sender = "Rival";
  line.message_txt = "[ff0000]gg";
  ChattingManager::NotifyMessage(line);
  EXPECT_FALSE(right.ChatShown()) << "only battle lines";
  line.message_type = eCHATTING_MESSAGE_TYPE::Battle;
  ChattingManager::NotifyMessage(line);
  EXPECT_TRUE(right.ChatShown());
  EXPECT_EQ(right.m_ChatText->text(), "[ff0000]gg") << "shown as typed";
  EXPECT_FALSE(arena->m_VSUsers[0]->ChatShown());
  shell_testing::RegisterRecordingPage("PAGE_Test");
  s_.shell.main->LoadPage("PAGE_Test");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Test", 120));
  ChattingManager::NotifyMessage(line);  // the page has let go of the chat: nothing runs
}

}  // namespace
