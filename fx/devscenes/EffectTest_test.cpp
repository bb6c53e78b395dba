/*
 * Wires the panel by hand from plain scene objects, then takes it through Init(), UnSetCards() and
 * Uninit(). The background, board and panel references stay unset, which the panel has to accept.
 */
#include "fx/devscenes/EffectTest.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "ui/WidgetScene_test.h"

namespace {

TEST(EffectTestTest, LaysOutTheBoardAndGivesTheCardsBack) {
  engine::testing::Harness harness;
  widgets_testing::WidgetScene scene;
  engine::testing::UIScene& ui = scene.screens.ui;
  engine::GameObject& panelObject = ui.Object("EffectTest");
  auto& enemy = ui.Object("Enemy", &panelObject.transform()).AddComponent<UIGrid>();
  auto& self = ui.Object("Self", &panelObject.transform()).AddComponent<UIGrid>();
  engine::GameObject& left = ui.Object("DualLeft", &panelObject.transform());
  engine::GameObject& right = ui.Object("DualRight", &panelObject.transform());
  engine::GameObject& single = ui.Object("Single", &panelObject.transform());
  panelObject.AddComponent<UIWidget>();
  auto& test = panelObject.AddComponent<EffectTest>();
  test.m_EnemyGrid = &enemy;
  test.m_SelfGrid = &self;
  test.m_DualLeft = &left;
  test.m_DualRight = &right;
  test.m_SingleCard = &single;
  test.Init();
  EXPECT_TRUE(test.IsGUIEnabled());
  EXPECT_EQ(test.EnemyMiddles().size(), 4u);
  EXPECT_EQ(test.SelfMiddles().size(), 4u);
  // A fatal check, because the lines below index into the list.
  ASSERT_EQ(test.CardLargeList().size(), 3u);
  // Index 0 is the left holder and index 2 the single one, following the order in which Init()
  // visits them.
  EXPECT_EQ(test.CardLargeList()[0]->transform().parent(), &left.transform());
  EXPECT_EQ(test.CardLargeList()[2]->transform().parent(), &single.transform());
  EXPECT_FALSE(left.activeSelf());
  EXPECT_EQ(enemy.transform().childCount(), 4);
  // Called while the lists are still full, so it reaches all eleven cards: eight middle and three
  // large.
  test.UnSetCards();
  test.Uninit();
  EXPECT_TRUE(test.EnemyMiddles().empty());
  EXPECT_TRUE(test.CardLargeList().empty());
}

}  // namespace
