/*
 * Opens the training centre result panel through the real battle result popup and checks its
 * ranking, boss name, damage count and exits. Each test first puts a season, and perhaps a held
 * ranking, into the player model with Hold, then gets the live panel from Open and steps frames
 * until the state it wants appears. The model, the card table and BattleData are singletons, so
 * the fixture resets the first two and the exit test sets its own BattleData marker. Each round
 * ends with CloseAll so that the next Open starts from a closed popup.
 */
#include "screens/results/UI_BattleResult_TrainingCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CardInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/KeyCode.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerTrainingCenterData.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"

namespace {

using results_testing::Count;

// Owns the scene and counts the popup's callbacks. SetUp loads only the strings and the one card
// that the expectations name.
class TrainingCenterPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // The ranking format turns 9 into "#9", and the name key ends in the ID of the card row below,
    // which is how boss card 900 comes to read "Iron Golem".
    LoadStringTable({{"POPUP_BattleResult_TrainingCenter_Ranking", "#{0}"},
                     {"TBL_Card_Name_Golem", "Iron Golem"}});
    LoadTable<CardInfoManager>(R"(<Row IDN="900" ID="Golem" Grade="5"/>)");
  }
  void TearDown() override {
    // Both singletons outlive the fixture, so the card table and the held season are reset here
    // for whichever test runs next.
    CardInfoManager::ClearInstance();
    Hold(std::nullopt, 0);
  }

  // The model's season (its boss card) and, when given, the ranking it holds.
  static void Hold(std::optional<int> ranking, int bossCard) {
    G2C_TrainingCenterInfoGetAck ack;
    ack.flags = eTrainingCenterFlag::ResSeason;
    ack.season_data.emplace().boss_data.boss_card_idn = bossCard;
    // Without a ranking the whole rank block stays out of the ack, which differs from sending a
    // ranking of 0.
    if (ranking) ack.rank_data.emplace().my_rank_data.emplace().ranking = *ranking;
    PlayerTrainingCenterData::Instance().UpdateInfo(ack);
  }

  // Returns null when no popup opened or when it shows another panel type, so callers assert on
  // the result before using it. Errors logged by then are reported as test failures.
  UI_BattleResult_TrainingCenter* Open(int damage, int ranking) {
    auto record = std::make_unique<Popup_TrainingCenterProperty>();
    record->m_TotalDamage = damage;
    record->m_TotalRanker = 500;
    record->m_CurrentRanking = ranking;
    record->m_Callback = [this](int, const ValueArray&) { ++callbacks_; };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    for (const std::string& e : h_.log().errors()) ADD_FAILURE() << e;
    return popup != nullptr ? dynamic_cast<UI_BattleResult_TrainingCenter*>(popup->CurrentUI())
                            : nullptr;
  }

  // Must stay declared before s_, which is constructed from it; members are built in declaration
  // order and destroyed in reverse.
  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  int callbacks_ = 0;
};

TEST_F(TrainingCenterPanelTest, TheArrowAndTheHeldRankingShowOnlyWhenTheRankingChanged) {
  struct Case {
    const char* name;
    std::optional<int> held;
    int bossCard;
    const char* left;
    bool arrow;
    const char* boss;
  };
  // Every case opens with a new ranking of 9. A held 15 stays on the left with 9 on the right,
  // while a held 9 or none leaves a single "#9".
  const Case cases[] = {
      {"changed from 15 to 9", 15, 900, "#15", true, "Iron Golem"},
      {"unchanged", 9, 900, "#9", false, "Iron Golem"},
      {"no ranking held", std::nullopt, 900, "#9", false, "Iron Golem"},
      {"a boss missing from the card table", 15, 901, "#15", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.held, c.bossCard);
    UI_BattleResult_TrainingCenter* panel = Open(1234, 9);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_txtLeftRanking->gameObject().GetComponent<UILabel>()->text(), c.left);
    EXPECT_EQ(panel->m_objArrow->activeSelf(), c.arrow);
    EXPECT_EQ(panel->m_txtRightRanking->gameObject().activeSelf(), c.arrow);
    if (c.arrow) {
      EXPECT_EQ(panel->m_txtRightRanking->gameObject().GetComponent<UILabel>()->text(), "#9");
    }
    EXPECT_EQ(panel->m_txtBossName->gameObject().GetComponent<UILabel>()->text(), c.boss);
    s_.CloseAll();
  }
}

TEST_F(TrainingCenterPanelTest,
       TheDamageCountsUpWithGroupSeparatorsAfterThePauseAndAReusedPanelStartsAtZero) {
  Hold(std::nullopt, 900);
  // The second round follows one that ended on 2,345,678, so its first check fails if the old text
  // survives a reopening.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    UI_BattleResult_TrainingCenter* panel = Open(2345678, 9);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_txtDamage->text(), "0");
    h_.Frames(6);  // inside the 0.2 s pause
    EXPECT_EQ(panel->m_txtDamage->text(), "0");
    // Set only by a text other than the start and end values, so a jump straight to the total
    // would fail the test.
    bool between = false;
    float widest = panel->m_damageTitle->localPosition().x;
    ASSERT_TRUE(h_.RunUntil(
        [&] {
          const std::string shown = panel->m_txtDamage->text();
          if (shown != "0" && shown != "2,345,678") between = true;
          return shown == "2,345,678";
        },
        120, "the damage counted up"));
    EXPECT_TRUE(between);
    EXPECT_LT(panel->m_damageTitle->localPosition().x,
              widest);  // the caption moved left as the number grew
    s_.CloseAll();
  }
}

TEST_F(TrainingCenterPanelTest, ADamageOfOneJumpsWithoutCounting) {
  Hold(std::nullopt, 900);
  UI_BattleResult_TrainingCenter* panel = Open(1, 9);
  ASSERT_NE(panel, nullptr);
  // From 0 to 1 there is no value in between to show, so only the final text is checked.
  ASSERT_TRUE(
      h_.RunUntil([&] { return panel->m_txtDamage->text() == "1"; }, 30, "the damage shown"));
  s_.CloseAll();
}

TEST_F(TrainingCenterPanelTest, OkReturnsToTheTrainingCentreAndMainLobbyLeavesTheMarkerEmpty) {
  Hold(std::nullopt, 900);
  struct Case {
    const char* button;  // null: the back key
    bool afterFade;
    const char* marker;  // null: stays open
  };
  const Case cases[] = {
      {"Btn_OK", true, "PAGE_TrainigCenter"},
      {"Btn_MainLobby", true, ""},
      {nullptr, true, "PAGE_TrainigCenter"},
      {nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button != nullptr ? c.button : "back key") +
                 (c.afterFade ? "" : " early"));
    s_.calls.clear();
    callbacks_ = 0;
    // A sentinel: it tells a marker that was never written from one that an exit wrote.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UI_BattleResult_TrainingCenter* panel = Open(50, 9);
    ASSERT_NE(panel, nullptr);
    if (c.afterFade) {
      ASSERT_TRUE(
          h_.RunUntil([&] { return panel->PresentationEnded(); }, 120, "the buttons faded in"));
    } else {
      // Two frames are too few for the buttons to appear, so the back key must be ignored here.
      h_.Frames(2);
    }
    if (c.button != nullptr) {
      s_.TapThrough(std::string("**/Board/UIRoot/UI_BattleResult_TrainingCenter/Buttons/") +
                    c.button);
      EXPECT_EQ(Count(s_.calls, "sound.UI_Button_B"), 1);
    } else {
      h_.Key(engine::KeyCode::Escape);
    }
    h_.Frames(30);
    if (c.marker != nullptr) {
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
      EXPECT_EQ(callbacks_, 1);
    } else {
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "unset");
      EXPECT_NE(s_.CurrentPopup(), nullptr);
    }
    s_.CloseAll();
  }
}

}  // namespace
