/*
 * Checks the remaining-time label of a UIBattle_Buff icon: each case sets it up with a duration
 * and a time left, in one case ticks it, and compares the text shown. Times appear as whole
 * seconds, and a zero duration shows an empty text.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "engine/testing/UIScene.h"
#include "screens/battle_hud/UIBattle_Buff.h"

namespace {

class BattleBuffTimeTest : public ::testing::Test {
 protected:
  BattleBuffTimeTest() {
    UIPanel& panel = ui_.Panel("Hud", 1);
    engine::GameObject& root = ui_.Object("Buff", &panel.transform());
    buff_ = &root.AddComponent<UIBattle_Buff>();
    buff_->m_TimeText = &ui_.Widget<UILabel>("Time", {0, 0}, 40, 20, 1, &root.transform());
  }
  void Setup(float duration, float remain) {
    buff_->Setup(nullptr, false, 7, eFUNCTION_TYPE::None, eSKILL_BUFF_TYPE::Buff, duration, remain,
                 0, 1, "", nullptr, false);
  }
  std::string Shown() const { return buff_->m_TimeText->text(); }

  // Declared before ui_, so it is constructed first and destroyed last, and the scene lives within
  // the harness's lifetime.
  engine::testing::Harness h_;
  engine::testing::UIScene ui_;
  UIBattle_Buff* buff_ = nullptr;
};

TEST_F(BattleBuffTimeTest, TheLabelFollowsTheWholeSecondsLeftAsTheBuffTicks) {
  Setup(10, 3.4f);
  EXPECT_EQ(Shown(), "3");
  buff_->Tick(0.5f, false, 0);  // 2.9
  EXPECT_EQ(Shown(), "3");
  buff_->Tick(0.5f, false, 0);  // 2.4
  EXPECT_EQ(Shown(), "2");
  // 2.4 less 5 is below zero, yet the label stops at "0".
  buff_->Tick(5.0f, false, 0);  // run out
  EXPECT_EQ(Shown(), "0");
}

TEST_F(BattleBuffTimeTest, ASetupShowsItsOwnTimeEvenWhenTheSecondsMatchTheLastBuff) {
  Setup(10, 2.2f);
  EXPECT_EQ(Shown(), "2");
  // The pooled icon is handed to another buff whose label was changed meanwhile.
  buff_->m_TimeText->set_text("stale");
  Setup(8, 2.1f);
  EXPECT_EQ(Shown(), "2");
  // A buff without a duration shows no time, and one with a duration after it shows its own.
  Setup(0, 0);
  EXPECT_EQ(Shown(), "");
  Setup(5, 0.4f);
  EXPECT_EQ(Shown(), "0");
}

TEST_F(BattleBuffTimeTest, HalfSecondsRoundAsThePrintedTextDoes) {
  const struct {
    float remain;
    // 2.5, 3.5 and 0.5 are exact in a float, so they are real ties and go to the even neighbour.
    const char* shown;
  } cases[] = {{2.5f, "2"}, {3.5f, "4"}, {0.5f, "0"}, {1.49f, "1"}, {1.51f, "2"}};
  for (const auto& c : cases) {
    Setup(10, c.remain);
    EXPECT_EQ(Shown(), c.shown) << c.remain;
  }
}

}  // namespace
