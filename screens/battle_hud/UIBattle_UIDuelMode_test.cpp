/*
 * Builds a duel panel by hand in a test scene, with a versus sprite and two player frames, then
 * takes it through init, battle start and one chat line. It checks that the versus sprite stays
 * hidden until the start and that the line shows only on the frame whose nickname equals the
 * sender.
 */
#include "screens/battle_hud/UIBattle_UIDuelMode.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"

namespace {

TEST(DuelModeTest, TheVersusFrameShowsFromTheStartAndChatReachesOnlyItsSendersFrame) {
  engine::testing::Harness h;
  engine::testing::UIScene ui;
  UIPanel& panel = ui.Panel("Hud", 1);
  engine::GameObject& root = ui.Object("Duel", &panel.transform());
  UIBattle_UIDuelMode& duel = root.AddComponent<UIBattle_UIDuelMode>();
  duel.m_VSFrame = &ui.Widget<UISprite>("VS", {0, 0}, 60, 60, 1, &root.transform());
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& frame = ui.Object("User" + std::to_string(i), &root.transform());
    UIBattle_VSUser& user = frame.AddComponent<UIBattle_VSUser>();
    user.m_Nickname = &ui.Widget<UILabel>("Name", {0, 0}, 100, 20, 1, &frame.transform());
    user.m_ChatBalloon = &ui.Widget<UISprite>("Balloon", {0, 0}, 100, 60, 1, &frame.transform());
    user.m_ChatText = &ui.Widget<UILabel>("Chat", {0, 0}, 100, 20, 2, &frame.transform());
    duel.m_VSUsers[i] = &user;
  }
  duel.UIInit(eBattleMode::Duel2);
  EXPECT_FALSE(duel.m_VSFrame->gameObject().activeSelf());
  // Null decks will do, since only the versus sprite is checked after the start.
  duel.BattleStart(nullptr, nullptr);
  EXPECT_TRUE(duel.m_VSFrame->gameObject().activeSelf());

  duel.m_VSUsers[1]->m_Nickname->set_text("Bryn");
  duel.OnBattleChat("Bryn", "[ff0000]hi[-]");
  EXPECT_FALSE(duel.m_VSUsers[0]->ChatShown());
  ASSERT_TRUE(duel.m_VSUsers[1]->ChatShown());
  // Looking for "hi" inside the text lets the color markup around it stay or go.
  EXPECT_EQ(duel.m_VSUsers[1]->m_ChatText->text().find("hi") != std::string::npos, true);
}

}  // namespace
