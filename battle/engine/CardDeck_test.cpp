#include "battle/engine/CardDeck.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle/engine/BattleTestKit_test.h"
#include "battle/engine/Trajectory.h"

namespace {

using namespace battle_test;

TEST(CardDeckTest, TotalsSumInSixtyFourBitsAndSaturate) {
  CardDeck deck(0, 1);
  for (int i = 0; i < 3; ++i)
    deck.AddCard(std::make_unique<Card>(Stats(1, 2'000'000'000, 1, 1, 1), eBATTLE_CARD_TYPE::Self));
  std::int32_t hp = 0, hp_max = 0;
  deck.CalcTotalHP(hp, hp_max);
  EXPECT_EQ(hp, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(hp_max, std::numeric_limits<std::int32_t>::max());
  for (int i = 0; i < 2; ++i) deck.AddMarkUse(eCardActionDamageFlag::MarkerState, 2'000'000'000);
  ASSERT_EQ(deck.mMarkUsedHistoryDataList.size(), 1u);
  EXPECT_EQ(deck.mMarkUsedHistoryDataList[0].actived_count, 2);
  EXPECT_EQ(deck.mMarkUsedHistoryDataList[0].total_use_count,
            std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(deck.mCardList[2]->m_Index, 2);
  EXPECT_EQ(deck.FindCard(3), nullptr);
  EXPECT_EQ(deck.FindCard(-1), nullptr);
}

TEST(CardDeckTest, WipedMeansDeadAndNotWaitingToRevive) {
  CardDeck deck(1, 1);
  Card& a = deck.AddCard(std::make_unique<Card>(Stats(1, 10, 1, 1, 1), eBATTLE_CARD_TYPE::Monster));
  Card& b = deck.AddCard(std::make_unique<Card>(Stats(2, 10, 1, 1, 1), eBATTLE_CARD_TYPE::Monster));
  a.m_HP = 0;
  EXPECT_FALSE(deck.IsWiped());
  b.m_HP = 0;
  b.mWaitResurrection = true;
  EXPECT_FALSE(deck.IsWiped());
  b.mWaitResurrection = false;
  EXPECT_TRUE(deck.IsWiped());
  EXPECT_EQ(deck.GetDeadCount(), 2);
}

TEST(TrajectoryTest, ArcBetweenTwoPoints) {
  const engine::Vector3 from{0, 0, 0}, to{4, 0, 0};
  const engine::Vector3 mid = Trajectory::GetTrajectoryPoint(from, to, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 2);
  EXPECT_FLOAT_EQ(mid.y, 2);  // 4 · 0.5 · 4 · 0.25
  const engine::Vector3 end = Trajectory::GetTrajectoryPoint(from, to, 0.5f, 1);
  EXPECT_FLOAT_EQ(end.x, 4);
  EXPECT_FLOAT_EQ(end.y, 0);
  EXPECT_FLOAT_EQ(Trajectory::GetTrajectoryVelocity(from, to, 0.5f).y, 8);
}

}  // namespace
