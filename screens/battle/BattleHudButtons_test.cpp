// The HUD's condition button (a tooltip of the mode's condition, toggled by its sprite) and the
// chat button, as the battle page hosts them.
#include <gtest/gtest.h>

#include "battle/engine/Battle.h"
#include "data/SoulTower2InfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/ui/UITable.h"
#include "screens/battle/BattleScene_test.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"
#include "ui/TooltipProperty.h"

namespace {

// The scene offers its own Load, so this fixture adds only the way to the HUD. Hud() dereferences
// the page and may be called only after that Load has succeeded. The tower table is a singleton
// and is cleared after each test, even one that never filled it.
class BattleHudButtonsTest : public ::testing::Test {
 protected:
  void TearDown() override { SoulTower2InfoManager::ClearInstance(); }
  UIBattle_UI& Hud() { return *s_.Page()->m_BattleUI; }

  engine::testing::Harness h_;
  battle_testing::BattleScene s_{h_};
};

TEST_F(BattleHudButtonsTest, TheConditionButtonShowsWhereTheModeHasAConditionAndTogglesItsTooltip) {
  // Floor 12 has a time limit and floor 13 has none. The test switches between them to show the
  // button once with a condition and once without.
  LoadTable<SoulTower2InfoManager>(R"(<Row IDN="12" Floor="12" Step="1" TimeLimit="90"/>)"
                                   R"(<Row IDN="13" Floor="13" Step="1"/>)");
  ASSERT_TRUE(s_.Load(eBattleMode::SoulTower2, 1, 1, /*holdRecords=*/true));
  s_.GetBattle()->DungeonIDN = 12;
  UIBattle_UI& hud = Hud();
  EXPECT_EQ(hud.ConditionButtonIndex(), 0);
  EXPECT_EQ(hud.ConditionText(), "Battle_BattleTimeLimitTooltip");
  // The dungeon's idn was set after the page had loaded, so the HUD is started by hand here to lay
  // out its top row for floor 12.
  hud.BattleUIStart(s_.Page()->m_CardDecks[0].get(), s_.Page()->m_CardDecks[1].get());
  UISpriteMulti& button = *hud.m_Menus.m_DungeonCondition;
  ASSERT_TRUE(button.gameObject().activeInHierarchy());
  // The tower shows no counters: the top row packs the button into the first place.
  ASSERT_TRUE(hud.m_Menus.m_UITable);
  const UITable& top = *hud.m_Menus.m_UITable;
  EXPECT_FALSE(hud.m_Rewards.m_RewardGoldFrame->gameObject().activeSelf());
  // A place in the row begins with the padding and the position is the button's middle. With a
  // padding of 5 and a width of 60, for example, x is 35.
  EXPECT_FLOAT_EQ(button.transform().localPosition().x,
                  top.padding.x + static_cast<float>(button.width()) / 2);
  // A press opens the condition in a tooltip and the sprite shows it open; the tooltip's
  // background, which takes the next touch, closes it and the sprite follows.
  h_.Frames(2);
  h_.Tap("**/DungeonCondition");
  EXPECT_EQ(button.activeIndex(), 1);
  EXPECT_EQ(s_.shell.HelpTooltip(), std::vector<std::string>{"Battle_BattleTimeLimitTooltip"});
  // It hangs from its marker by its top-left corner.
  ASSERT_TRUE(hud.m_Menus.m_DungeonConditionTooltipPosition);
  // The tooltip's own record is read to check its placing: a custom position with the top-left
  // corner as pivot, at the world position of the marker in the HUD.
  const TooltipProperty* shown = TooltipManager::Current()->FirstLayer()->CurrentProperty();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->TooltipPosition(), TooltipProperty::eTooltipPosition::Custom);
  EXPECT_EQ(shown->CustomPivot(), TooltipProperty::eTooltipPivot::TopLeft);
  EXPECT_EQ(shown->CustomWorldPosition(),
            hud.m_Menus.m_DungeonConditionTooltipPosition->transform().position());
  h_.Frames(2);
  // The button itself is not pressed here. Its sprite must go back to 0 because the tooltip
  // closed, so the HUD has to hear of the closing.
  h_.Tap("**/Tooltip/Background");
  EXPECT_EQ(button.activeIndex(), 0);
  EXPECT_EQ(s_.shell.HelpTooltip(), std::vector<std::string>{});

  // The index and text are worked out from the battle at each call, so changing the idn or the
  // mode is enough and nothing is reloaded. Without a condition the index is -1 and the text is
  // empty.
  s_.GetBattle()->DungeonIDN = 13;
  EXPECT_EQ(hud.ConditionButtonIndex(), -1);
  EXPECT_EQ(hud.ConditionText(), "");
  s_.GetBattle()->mBattleMode = eBattleMode::EventDungeon;
  EXPECT_EQ(hud.ConditionButtonIndex(), -1) << "an event dungeon the player does not know";
  s_.GetBattle()->mBattleMode = eBattleMode::WorldDungeon;
  EXPECT_EQ(hud.ConditionButtonIndex(), -1);
}

TEST_F(BattleHudButtonsTest, TheChatButtonTogglesTheChatUntilTheBattleHasFinished) {
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  UIBattle_UI& hud = Hud();
  s_.shell.calls.clear();
  hud.OnChatClicked();
  EXPECT_TRUE(battle_testing::Contains(s_.shell.calls, "chat.Open:1"));
  s_.shell.calls.clear();
  // The action is set directly, so no battle has to be played to its end. The log was cleared just
  // before, as the first click's entry would otherwise still be found.
  s_.GetBattle()->CurrentBattleAction = eBattleActionType::BattleFinished;
  hud.OnChatClicked();
  EXPECT_FALSE(battle_testing::Contains(s_.shell.calls, "chat.Open:1"))
      << "not over a finished battle";
}

TEST_F(BattleHudButtonsTest, ALongPressOnTheChatIconOpensTheQuickChatBesideItInTheNetworkBattles) {
  struct Case {
    eBattleMode mode;
    bool macro;
  } cases[] = {{eBattleMode::Arena, true},
               {eBattleMode::Raid, true},
               {eBattleMode::RaidGuildCrackBoss, true},
               {eBattleMode::PvPBattle, true},
               {eBattleMode::ArenaLab, true},
               {eBattleMode::Duel, false},
               {eBattleMode::WorldDungeon, false}};
  ASSERT_TRUE(s_.Load(eBattleMode::Arena, 1, 1, /*holdRecords=*/true));
  UIBattle_UI& hud = Hud();
  // The hold below is sent to the button through the UI, so the button is made active first,
  // whatever the loaded battle decided about it.
  hud.m_ChattingBtn->SetActive(true);
  h_.Frames(2);
  // The mode of the running battle is swapped for each row, so the press must look at the mode
  // when it happens. The log is cleared each time, and a hold of one second has to give exactly
  // one request in the listed network modes and none in a duel or dungeon.
  for (const Case& c : cases) {
    SCOPED_TRACE(ToName(c.mode));
    s_.GetBattle()->mBattleMode = c.mode;
    s_.shell.calls.clear();
    h_.Hold("**/Btn_Chatting", 1.0f);
    EXPECT_EQ(battle_testing::Count(s_.shell.calls, "chat.Macro:Btn_Chatting:battle:5"),
              c.macro ? 1 : 0);
  }
}

}  // namespace
