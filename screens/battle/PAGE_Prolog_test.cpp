// The prologue page's steps without videos: decks that cannot be read skip the battle, and the
// page loaded back from its battle goes home.
#include "screens/battle/PAGE_Prolog.h"

#include <gtest/gtest.h>

#include "app/ShellScene_test.h"
#include "battle/engine/BattleData.h"
#include "kvl/data/ClientStringData.h"
#include "screens/battle/BattleTemplates.h"

namespace {

class PAGE_PrologTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBattleTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
    shell_testing::RegisterRecordingPage("PAGE_Battle");
    ASSERT_TRUE(s_.InitGame() && s_.Boot());
  }
  engine::testing::Harness h_;
  shell_testing::ShellScene s_{h_};
};

TEST_F(PAGE_PrologTest, DecksThatCannotBeReadSkipTheBattleAndThePrologueEndsAtHome) {
  KVL::ClientStringData::Instance().UpdateLocalizeString("PROLOGCODE_SelfDeck", {"101,5,2200,380,260"});
  KVL::ClientStringData::Instance().UpdateLocalizeString("PROLOGCODE_EnemyDeck", {});
  s_.main->LoadPage("PAGE_Prolog");
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 120));
  EXPECT_EQ(BattleData::Instance().mBattle, nullptr) << "no battle was built";
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_Prolog");
}

TEST_F(PAGE_PrologTest, LoadedBackFromItsBattleThePageGoesHome) {
  s_.main->LoadPage("PAGE_Prolog", {true});
  ASSERT_TRUE(s_.RunUntilPage("PAGE_Main", 120));
  EXPECT_EQ(BattleData::Instance().mBattle, nullptr) << "no second battle";
}

}  // namespace
