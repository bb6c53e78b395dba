/*
 * Opens the lost world dungeon panel through its defeat popup in a test scene and checks what each
 * way out of it does. The fixture fills small dungeon and image tables, opens the popup for a
 * given stage and hands back the panel. The tests then wait for the fade, tap a button or press
 * Escape, and read the outcome from the recorded scene calls, the return marker in BattleData and
 * the popup's callback. The tables and the tip position live in shared instances, so they are set
 * before a test and cleared after it.
 */
#include "screens/results/UI_BattleDefeat_WorldDungeon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DungeonInfoManager.h"
#include "data/ImagesInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/KeyCode.h"
#include "engine/ui/UILabel.h"
#include "kvl/testing/StringTable.h"
#include "player/PlayerData.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/ResultsScene_test.h"

namespace {

using results_testing::Contains;
using results_testing::Count;

// Dungeon 1 has three stages and dungeon 2 has two, so a previous stage can lie in the same
// dungeon or at the end of the one before.
class WorldDungeonDefeatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    LoadTable<DungeonInfoManager>(R"(<Row IDN="1" ID="Forest" Stage="1" Step="1"/>)"
                                  R"(<Row IDN="1" ID="Forest" Stage="2" Step="1"/>)"
                                  R"(<Row IDN="1" ID="Forest" Stage="3" Step="1"/>)"
                                  R"(<Row IDN="2" ID="Cave" Stage="1" Step="1"/>)"
                                  R"(<Row IDN="2" ID="Cave" Stage="2" Step="1"/>)");
    // The tip test relies on this order, A, B, C, and on there being three rows.
    LoadTable<ImagesInfoManager>(R"(<Row UIName="POPUP_BattleDefeat" ID="A" Image="tip_a"/>)"
                                 R"(<Row UIName="POPUP_BattleDefeat" ID="B" Image="tip_b"/>)"
                                 R"(<Row UIName="POPUP_BattleDefeat" ID="C" Image="tip_c"/>)");
    // The tip position belongs to the player model and outlives a panel, so a value left by
    // another test would shift the first tip.
    PlayerData::Instance().LastDefeatImage = 0;
  }
  void TearDown() override {
    DungeonInfoManager::ClearInstance();
    ImagesInfoManager::ClearInstance();
    PlayerData::Instance().LastDefeatImage = 0;
  }

  // Stores the stage in BattleData and in the popup's record, then runs frames until the popup is
  // up. Returns null when the popup holds another kind of panel, so callers check the result
  // before using it.
  UI_BattleDefeat_WorldDungeon* Open(int dungeon, int stage, eDUNGEON_DIFFICULTY difficulty) {
    BattleData::Instance().SetPrevStageInfo({dungeon, stage, difficulty, 0, false});
    auto record = std::make_unique<Popup_WorldDungeonDefeatProperty>(eBattleMode::WorldDungeon);
    record->m_DungeonIDN = dungeon;
    record->m_StageIDX = static_cast<std::uint8_t>(stage);
    record->m_DungeonDifficulty = difficulty;
    record->m_Callback = [this](int, const ValueArray&) { ++callbacks_; };
    POPUP_BattleDefeat::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleDefeat* popup = s_.Current<POPUP_BattleDefeat>();
    return popup != nullptr ? dynamic_cast<UI_BattleDefeat_WorldDungeon*>(popup->CurrentUI())
                            : nullptr;
  }

  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  int callbacks_ = 0;
};

TEST_F(WorldDungeonDefeatTest, EachButtonWritesItsReturnMarkerAndTheBackKeyWaitsForTheFade) {
  struct Case {
    const char* button;  // null: the back key
    bool afterFade;
    const char* marker;  // null: stays open
    const char* start;
  };
  // The start strings read dungeon, stage, difficulty, with Normal as 0: from stage 2 of dungeon 1
  // a retry gives start:1:2:0 and the previous stage start:1:1:0. Those two buttons leave the
  // marker alone.
  const Case cases[] = {
      {"Btn_WorldMap", true, "PAGE_WorldDungeonMap", nullptr},
      {"Btn_MainLobby", true, "PAGE_Main", nullptr},
      {"Btn_Retry", true, nullptr, "start:1:2:0"},
      {"Btn_PrevStage", true, nullptr, "start:1:1:0"},
      {nullptr, true, "PAGE_WorldDungeonMap", nullptr},
      {nullptr, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button != nullptr ? c.button : "back key") +
                 (c.afterFade ? "" : " before the fade"));
    s_.calls.clear();
    callbacks_ = 0;
    // A value no button writes, so an untouched marker can be told from a written one.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UI_BattleDefeat_WorldDungeon* panel = Open(1, 2, eDUNGEON_DIFFICULTY::Normal);
    ASSERT_NE(panel, nullptr);
    if (c.afterFade) {
      ASSERT_TRUE(
          h_.RunUntil([&] { return panel->BackKeyPossible(); }, 120, "the buttons faded in"));
      // The log was cleared before opening, so a click sound found here would come from the
      // opening and spoil the count of one below.
      EXPECT_FALSE(Contains(s_.calls, "sound.UI_Button_B"));
    } else {
      // Three frames are too few for the fade to end, so Escape arrives while the back key is
      // still off.
      h_.Frames(3);
      EXPECT_FALSE(panel->BackKeyPossible());
    }
    if (c.button != nullptr) {
      s_.TapThrough(std::string("**/Board/UIRoot/UI_BattleDefeat_WorldDungeon/Buttons/") +
                    c.button);
      EXPECT_EQ(Count(s_.calls, "sound.UI_Button_B"), 1);
    } else {
      h_.Key(engine::KeyCode::Escape);
    }
    h_.Frames(30);
    if (c.marker != nullptr) {
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
      EXPECT_EQ(s_.CurrentPopup(), nullptr);
      EXPECT_EQ(callbacks_, 1);
    } else {
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "unset");
      EXPECT_NE(s_.CurrentPopup(), nullptr);
    }
    if (c.start != nullptr) {
      EXPECT_TRUE(Contains(s_.calls, c.start));
    }
    // Some cases leave the popup open, and it has to go before the next case opens its own.
    s_.CloseAll();
  }
}

TEST_F(WorldDungeonDefeatTest, ThePreviousStageCrossesIntoThePreviousDungeonAtNormalOnly) {
  struct Case {
    const char* name;
    int dungeon;
    int stage;
    eDUNGEON_DIFFICULTY difficulty;
    bool button;
    const char* start;
  };
  // From dungeon 2 stage 1 at Normal the target is dungeon 1 stage 3, that dungeon's last row in
  // the table. At Hard the same stage has no target. Hard shows as 1 in start:2:1:1.
  const Case cases[] = {
      {"stage 1 at Normal goes to the previous dungeon's last stage", 2, 1,
       eDUNGEON_DIFFICULTY::Normal, true, "start:1:3:0"},
      {"stage 1 at Hard has no previous stage", 2, 1, eDUNGEON_DIFFICULTY::Hard, false, nullptr},
      {"the first dungeon's first stage has none", 1, 1, eDUNGEON_DIFFICULTY::Normal, false,
       nullptr},
      {"a later stage goes one back", 2, 2, eDUNGEON_DIFFICULTY::Hard, true, "start:2:1:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The caption is compared as English text, so the string table is in place before the panel
    // opens.
    ScopedEnglishStringTable english;
    s_.calls.clear();
    UI_BattleDefeat_WorldDungeon* panel = Open(c.dungeon, c.stage, c.difficulty);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_PrevButton->activeSelf(), c.button);
    if (c.button) {
      ASSERT_TRUE(
          h_.RunUntil([&] { return panel->BackKeyPossible(); }, 120, "the buttons faded in"));
      UILabel* caption = h_.Find<UILabel>(
          "**/Board/UIRoot/UI_BattleDefeat_WorldDungeon/Buttons/Btn_PrevStage/Text");
      ASSERT_NE(caption, nullptr);
      EXPECT_EQ(caption->text(), "Previous stage");
      s_.TapThrough("**/Board/UIRoot/UI_BattleDefeat_WorldDungeon/Buttons/Btn_PrevStage");
      h_.Frames(5);
      EXPECT_TRUE(Contains(s_.calls, c.start));
    }
    s_.CloseAll();
  }
}

TEST_F(WorldDungeonDefeatTest, TheTipsTakeTurnsOnePerDefeat) {
  struct Case {
    int lastDefeatImage;
    std::vector<std::string> tips;
  };
  // With three tips the fourth defeat comes back to A. From 7 the first tip must be A; a plain
  // remainder (7 % 3 = 1) would give B.
  const Case cases[] = {
      {0, {"A", "B", "C", "A"}},
      {7, {"A", "B"}},  // beyond a list that has shrunk: from the first again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastDefeatImage);
    // Set once per case, not per tip, so the later tips prove that the panel itself moves the
    // position on.
    PlayerData::Instance().LastDefeatImage = c.lastDefeatImage;
    for (const std::string& tip : c.tips) {
      UI_BattleDefeat_WorldDungeon* panel = Open(1, 2, eDUNGEON_DIFFICULTY::Normal);
      ASSERT_NE(panel, nullptr);
      h_.Frames(5);
      // No string table is loaded here, so the labels hold their bare keys and the tip's ID can be
      // read from them.
      EXPECT_EQ(panel->m_TipTitle->text(), "POPUP_BattleDefeat_WorldDungeon_Tip" + tip + "_Title");
      EXPECT_EQ(panel->m_TipDescription->text(),
                "POPUP_BattleDefeat_WorldDungeon_Tip" + tip + "_Description");
      s_.CloseAll();
    }
  }
}

}  // namespace
