/*
 * Drives the event dungeon result, its sweep variant and the event dungeon defeat through real
 * popups in a test scene. The fixture prepares a login, a battle snapshot, a saved deck and the
 * dungeon's entry limits; helpers build a popup record, open it and wait until the panel is up or
 * its buttons answer. Outgoing calls, sounds and toasts are gathered as strings in s_.calls, which
 * the tests search. Most tests loop over a table of cases in one scene, so they reset the shared
 * state per case and close all popups at its end. The player and battle singletons are shared by
 * all of it, which is why markers are set to "unset" before an exit is tested.
 */
#include "screens/results/UI_BattleResult_EventDungeon.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ImagesInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/KeyCode.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/SaveData.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UI_BattleDefeat_EventDungeon.h"
#include "screens/results/UI_BattleDefeat_WorldDungeon.h"

namespace {

using results_testing::Contains;
using results_testing::Count;
using results_testing::Reward;

// The expected "eventStart:61:..." strings spell this id out, so they have to change with it.
constexpr int kDungeon = 61;

// The state before the battle (level 12 at 0.2) differs on purpose from the logged-in state (level
// 12 at 0.37), so a test can tell which of the two a widget shows.
class EventDungeonPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // The two level texts differ by a prefix, which shows which LevelKey() the panel used. Keys
    // not listed here appear as themselves, and the tip tests rely on that.
    LoadStringTable({{"POPUP_BattleResult_EventDungeon_Level", "Lv.{0}"},
                     {"POPUP_BattleResult_EventDungeonSweep_Level", "Sweep Lv.{0}"},
                     {"POPUP_BattleResult_EventDungeon_MAXLevel", "MAX"}});
    Login(std::nullopt);
    BattleData& battle = BattleData::Instance();
    BattleData::PrevBattleInfo prev;
    prev.m_BattleMode = eBattleMode::EventDungeon;
    prev.m_AccountLevel = 12;
    prev.m_AccountExpAmount = 0.2f;
    battle.SetPrevBattleInfo(prev);
    // Records the request and its deck in one string, for example "eventStart:61:101:102", and
    // reports it as sent. No answer follows unless a test delivers one itself.
    battle.mPorts.SendEventDungeonBattleStart = [this](const C2G_EventDungeonBattleStart& request) {
      std::string cards;
      for (std::int32_t idn : request.selected_card_idn_list) cards += ":" + std::to_string(idn);
      s_.calls.push_back("eventStart:" + std::to_string(request.dungeon_idn) + cards);
      return true;
    };
    battle.mPorts.ShowToast = [this](const std::string& key) {
      s_.calls.push_back("battle.Toast:" + key);
    };
    SaveData::Instance().EventDungeonDeckInitial(2);
    // These ids must come back in the start request, which proves that Retry uses the saved deck.
    SaveData::Instance().GetEventDungeonSelected()->card_idns = {101, 102};
    // Dungeon 61: three plays a day, two per time window.
    G2C_EventDungeonDataGetAck details;
    CS_EventDungeonData dungeon;
    dungeon.dungeon_idn = kDungeon;
    dungeon.entrance_data.daily_max_enter = 3;
    dungeon.entrance_data.time_max_enter = 2;
    details.event_dungeon_data_list = std::vector<CS_EventDungeonData>{dungeon};
    PlayerEventDungeonData::Instance().Apply(details);
  }
  // The singletons outlive the fixture, so the login, the tip table and the tip position are
  // cleared to keep them out of the next test.
  void TearDown() override {
    PlayerData::Instance().ClearFromLogout();
    ImagesInfoManager::ClearInstance();
    PlayerData::Instance().LastDefeatImage = 0;
  }

  // Level 12 of at most 30 (or levelMax), at 37 % of the level; the basic guide pending up to the
  // given step.
  static void Login(std::optional<int> basicGuideSteps, int levelMax = 30,
                    eGameConfigFlag flags = static_cast<eGameConfigFlag>(0)) {
    G2C_AccountLoginAck ack;
    ack.nick_name = "Aster";
    ack.level = 12;
    // The fraction is the part of the current level already earned: (1370 - 1000) / (2000 - 1000)
    // = 0.37.
    ack.level_begin_exp = 1000;
    ack.level_next_exp = 2000;
    ack.exp = 1370;
    ack.point_data.sp_max = 60;
    ack.game_config.account_level_max = static_cast<std::uint8_t>(levelMax);
    ack.game_config.gameconfig_flags = flags;
    // With nullopt the list of completed dialogues stays unset and the guide is not due. A step
    // such as 9 creates the list with one entry, and the guide then counts as pending.
    if (basicGuideSteps) {
      auto& guide = ack.game_config.forced_dialogue_complete_list.emplace().emplace_back();
      guide.dialogue_type = eFORCED_DIALOGUE_TYPE::BasicGuide;
      guide.complete_step = static_cast<std::uint8_t>(*basicGuideSteps);
    }
    PlayerData::Instance().SetupFromLogin(ack);
  }

  // Returns once the popup is up, with the presentation still ahead. The sweep panel derives from
  // the result panel, so one pointer type serves both; a different panel gives null, which the
  // callers check with ASSERT_NE. Each run of the popup's callback adds to callbacks_.
  UI_BattleResult_EventDungeon* Open(std::unique_ptr<PopupBattleResultProperty> record) {
    record->m_Callback = [this](int, const ValueArray&) { ++callbacks_; };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<UI_BattleResult_EventDungeon*>(popup->CurrentUI())
                            : nullptr;
  }
  std::unique_ptr<PopupBattleResultProperty> Record(bool sweep,
                                                    std::vector<CS_RewardData> rewards = {},
                                                    std::vector<CS_RewardData> battleEvent = {}) {
    std::unique_ptr<PopupBattleResultProperty> record;
    // The type of the record selects the panel. The sweep's record gets no dungeon or stage.
    if (sweep) {
      record = std::make_unique<Popup_EventDungeonSweepResultProperty>();
    } else {
      auto result = std::make_unique<Popup_EventDungeonResultProperty>();
      result->m_DungeonIDN = kDungeon;
      result->m_StageIDX = 1;
      record = std::move(result);
    }
    record->m_RewardList = std::move(rewards);
    record->m_BattleEventRewardList = std::move(battleEvent);
    // Exp data is present by default, with no level data in it, so nothing counts as a level-up
    // until a test adds some. The test without experience resets it.
    record->m_ExpData.emplace();
    return record;
  }
  // The defeat's counterpart of Open, with the same callback counter and the same null result for
  // an unexpected panel.
  UI_BattleDefeat_EventDungeon* OpenDefeat() {
    auto record = std::make_unique<Popup_EventDungeonDefeatProperty>();
    record->m_DungeonIDN = kDungeon;
    record->m_StageIDX = 1;
    record->m_Callback = [this](int, const ValueArray&) { ++callbacks_; };
    POPUP_BattleDefeat::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleDefeat* popup = s_.Current<POPUP_BattleDefeat>();
    return popup != nullptr ? dynamic_cast<UI_BattleDefeat_EventDungeon*>(popup->CurrentUI())
                            : nullptr;
  }
  // Opens the result (or the defeat) and waits until its buttons answer; the panel's path.
  std::string OpenReady(bool defeat) {
    // The defeat has just a fade to wait for, hence 120 frames against 900 for the result, which
    // first presents its rewards. Both paths end in "Buttons/", so a caller appends the button's
    // name.
    if (defeat) {
      UI_BattleDefeat_EventDungeon* panel = OpenDefeat();
      EXPECT_NE(panel, nullptr);
      if (panel != nullptr) {
        EXPECT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 120, "the fade"));
      }
      return "**/Board/UIRoot/UI_BattleDefeat_EventDungeon/Buttons/";
    }
    UI_BattleResult_EventDungeon* panel = Open(Record(false, {Reward(eREWARD_TYPE::Gold, 0, 300)}));
    EXPECT_NE(panel, nullptr);
    if (panel != nullptr) {
      EXPECT_TRUE(h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation"));
    }
    return "**/Board/UIRoot/UI_BattleResult_EventDungeon/Buttons/";
  }
  // Writes each entry as "type:value", with "*" added when its battle-event mark is visible and
  // "?" when it holds no reward. The count is left out, so two golds of different amounts would
  // read the same.
  static std::vector<std::string> Entries(const UI_BattleResult_EventDungeon& panel) {
    std::vector<std::string> out;
    for (const engine::Ref<UIPWDR_RewardResult>& entry : panel.RewardEntries()) {
      const std::optional<CS_RewardData>& r = entry->RewardData();
      std::string text = r ? std::to_string(static_cast<int>(r->reward_type)) + ":" +
                                 std::to_string(r->reward_value)
                           : "?";
      if (UISprite* mark = entry->m_BattleEventIcon.get(); mark != nullptr && mark->alpha() > 0.5f)
        text += "*";
      out.push_back(text);
    }
    return out;
  }

  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  int callbacks_ = 0;
};

// Runs every case on the result and on the defeat, since both offer Retry with the same rules.
TEST_F(EventDungeonPanelTest, RetryGoesToTheSupporterPageOrThroughTheEntryCheckOnBothPanels) {
  struct Case {
    const char* name;
    eSUPPORTER_TYPE supporter;
    std::uint8_t dailyPlayed;
    std::uint8_t timePlayed;
    std::optional<eEventDungeonStartResult> answer;
    const char* expect;  // a call made
    const char* marker;  // null: the popup stays open
  };
  // The limits come from SetUp: three plays a day and two per time window. So 3 and 0 fails on the
  // day, 0 and 2 fails on the window, and 1 and 1 passes. Without an answer to the request the
  // popup remains open, because it closes in the start callback.
  const Case cases[] = {
      {"a supporter battle skips the check", eSUPPORTER_TYPE::Friend, 0, 0, std::nullopt, nullptr,
       "PAGE_Support"},
      {"the daily limit refuses", eSUPPORTER_TYPE::None, 3, 0, std::nullopt,
       "ui.Toast:PAGE_EventDungeon_IsNotAvailableDailyMaxCount", nullptr},
      {"the time window's limit refuses", eSUPPORTER_TYPE::None, 0, 2, std::nullopt,
       "ui.Toast:PAGE_EventDungeon_IsNotAvailableTimeMaxCount", nullptr},
      {"the check passes and the start goes out with the saved deck", eSUPPORTER_TYPE::None, 1, 1,
       std::nullopt, "eventStart:61:101:102", nullptr},
      {"a missing supporter closes without a marker", eSUPPORTER_TYPE::None, 0, 0,
       eEventDungeonStartResult::SupportNotFound, "battle.Toast:PAGE_Support_SupportNotFound",
       "unset"},
  };
  for (bool defeat : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(defeat ? "defeat: " : "result: ") + c.name);
      // Calls and the callback count are cleared for each case, or the exact counts below would
      // include earlier cases.
      s_.calls.clear();
      callbacks_ = 0;
      BattleData& battle = BattleData::Instance();
      battle.LAST_PAGE_ENTER_BATTLE = "unset";
      battle.LAST_DUNGEON_SUPPORT_TYPE = c.supporter;
      // Has to precede the tap, as the entry check compares these play counts with the limits.
      PlayerEventDungeonData::Instance().UpdatePlayData(kDungeon, c.dailyPlayed, c.timePlayed);
      const std::string buttons = OpenReady(defeat);
      s_.TapThrough(buttons + "Btn_Retry");
      h_.Frames(3);
      EXPECT_EQ(Count(s_.calls, "sound.UI_Button_B"), 1);
      // Checked in both directions: the request goes out when there is no supporter and both
      // counts are below their limits, and in no other case.
      EXPECT_EQ(Contains(s_.calls, "eventStart:61:101:102"),
                c.supporter == eSUPPORTER_TYPE::None && c.dailyPlayed < 3 && c.timePlayed < 2);
      // Plays the server's refusal. The panel then closes through its start callback with success
      // false, so the marker keeps the value "unset".
      if (c.answer) {
        G2C_EventDungeonBattleStartAck ack;
        ack.result = *c.answer;
        battle.OnEventDungeonBattleStartAck(ack);
      }
      h_.Frames(30);
      if (c.expect != nullptr) {
        EXPECT_TRUE(Contains(s_.calls, c.expect));
      }
      if (c.marker != nullptr) {
        EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, c.marker);
        EXPECT_EQ(s_.CurrentPopup(), nullptr);
        EXPECT_EQ(callbacks_, 1);
      } else {
        // No exit took place, so the marker must be untouched as well as the popup open.
        EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, "unset");
        EXPECT_NE(s_.CurrentPopup(), nullptr);
      }
      // TearDown does not reset the supporter type, so it is put back here before it can reach
      // another test.
      battle.LAST_DUNGEON_SUPPORT_TYPE = eSUPPORTER_TYPE::None;
      s_.CloseAll();
    }
  }
}

TEST_F(EventDungeonPanelTest, AStartedRetryMarksTheRetryAndAFailedBuildDoesNot) {
  for (bool built : {true, false}) {
    SCOPED_TRACE(built);
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UI_BattleResult_EventDungeon* panel = Open(Record(false));
    ASSERT_NE(panel, nullptr);
    // Calls the callback directly, which tests the two outcomes without a request or an answer.
    // The popup closes in both; the marker is the one difference.
    panel->OnDungeonStartCallback(built);
    h_.Frames(30);
    EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE,
              built ? "PAGE_EventDungeonMap_Retry" : "unset");
    EXPECT_EQ(s_.CurrentPopup(), nullptr);
  }
}

// Covers buttons and back key on both variants, before and after the buttons have faded in.
TEST_F(EventDungeonPanelTest, EachExitWritesItsMarkerAndTheSweepLeavesTheOpenersMarker) {
  struct Case {
    bool sweep;
    const char* button;  // null: the back key
    bool afterFade;
    const char* marker;  // null: stays open
  };
  // The back key must match "Btn_EventDungeon" on the result and "Btn_OK" on the sweep. The rows
  // with false press it during the presentation, where it must do nothing. For the sweep, "unset"
  // after closing proves that no marker was written.
  const Case cases[] = {
      {false, "Btn_EventDungeon", true, "PAGE_EventDungeon"},
      {false, "Btn_MainLobby", true, "PAGE_Main"},
      {false, nullptr, true, "PAGE_EventDungeon"},
      {false, nullptr, false, nullptr},
      {true, "Btn_OK", true, "unset"},
      {true, nullptr, true, "unset"},
      {true, nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sweep ? "sweep " : "result ") +
                 (c.button != nullptr ? c.button : "back key") +
                 (c.afterFade ? "" : " during the presentation"));
    s_.calls.clear();
    callbacks_ = 0;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UI_BattleResult_EventDungeon* panel =
        Open(Record(c.sweep, {Reward(eREWARD_TYPE::Gold, 0, 300)}));
    ASSERT_NE(panel, nullptr);
    if (c.afterFade) {
      ASSERT_TRUE(
          h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation ended"));
    } else {
      // Three frames are far too few for the presentation to end, so the key arrives while it is
      // still blocked.
      h_.Frames(3);
    }
    if (c.button != nullptr) {
      s_.TapThrough(
          std::string("**/Board/UIRoot/") +
          (c.sweep ? "UI_BattleResult_EventDungeonSweep" : "UI_BattleResult_EventDungeon") +
          "/Buttons/" + c.button);
    } else {
      h_.Key(engine::KeyCode::Escape);
    }
    h_.Frames(30);
    if (c.marker != nullptr) {
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, c.marker);
      // A full exit shows in three ways: the marker, no popup left, and the callback run exactly
      // once.
      EXPECT_EQ(s_.CurrentPopup(), nullptr);
      EXPECT_EQ(callbacks_, 1);
    } else {
      EXPECT_NE(s_.CurrentPopup(), nullptr);
      EXPECT_EQ(callbacks_, 0);
    }
    s_.CloseAll();
  }
}

TEST_F(EventDungeonPanelTest, TheRowShowsTheFirstGoldTheOthersThenTheMarkedBattleEventRewards) {
  // Entries() writes reward types as numbers, so the expected strings are built from the enum
  // instead of fixed digits.
  const int equipment = static_cast<int>(eREWARD_TYPE::EquipmentIDN);
  const int gold = static_cast<int>(eREWARD_TYPE::Gold);
  const int item = static_cast<int>(eREWARD_TYPE::GameItem);
  struct Case {
    const char* name;
    bool sweep;
    bool guidePending;
    std::vector<std::string> entries;
  };
  // The plain result also has the guide pending, yet expects no equipment: the extra entry needs
  // both the sweep and the guide.
  const Case cases[] = {
      {"result",
       false,
       true,
       {std::to_string(gold) + ":0", std::to_string(item) + ":7", std::to_string(item) + ":8*"}},
      {"sweep without the guide",
       true,
       false,
       {std::to_string(gold) + ":0", std::to_string(item) + ":7", std::to_string(item) + ":8*"}},
      {"sweep with the guide pending",
       true,
       true,
       {std::to_string(gold) + ":0", std::to_string(equipment) + ":5001",
        std::to_string(item) + ":7", std::to_string(item) + ":8*"}},
  };
  // The answer for the key that SetReward asks for; its first value, 5001, becomes the id of the
  // equipment shown.
  s_.dialogue->guides[{206, 5}] = {5001, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new login per case replaces the guide's state left by the case before.
    Login(c.guidePending ? std::optional<int>(9) : std::nullopt);
    // The second gold, of 50, must not get an entry but still counts in RealRewardList(), which
    // therefore has three rewards against two ordinary entries in the row.
    const std::vector<CS_RewardData> rewards = {Reward(eREWARD_TYPE::Gold, 0, 300),
                                                Reward(eREWARD_TYPE::GameItem, 7, 1),
                                                Reward(eREWARD_TYPE::Gold, 0, 50)};
    UI_BattleResult_EventDungeon* panel =
        Open(Record(c.sweep, rewards, {Reward(eREWARD_TYPE::GameItem, 8, 2)}));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Entries(*panel), c.entries);
    ASSERT_TRUE(panel->RealRewardList().has_value());
    EXPECT_EQ(panel->RealRewardList()->size(), rewards.size());  // the guide's entry is shown only
    s_.CloseAll();
  }
}

TEST_F(EventDungeonPanelTest, AnEmptyRewardListHidesTheRowAndTheButtonsStillFadeIn) {
  // The battle-event reward is passed on purpose: with no ordinary reward SetReward returns early,
  // so even this one gets no entry.
  UI_BattleResult_EventDungeon* panel =
      Open(Record(false, {}, {Reward(eREWARD_TYPE::GameItem, 8, 2)}));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->RewardEntries().empty());
  EXPECT_FLOAT_EQ(panel->m_RewardScoll->panel()->alpha(), 0.0f);
  // With an empty row there is nothing to reveal, and the presentation must still run through to
  // the buttons.
  ASSERT_TRUE(
      h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation ended"));
  EXPECT_FLOAT_EQ(panel->m_ButtonWidget->alpha(), 1.0f);
}

TEST_F(EventDungeonPanelTest, TheSweepBarFillsPerLevelWithoutALevelCounter) {
  struct Case {
    bool sweep;
    const char* loop;
    const char* levelText;
  };
  // The result counts its label up to the new level 14. The sweep's label stays at 12, the level
  // before the battle, although its bar fills for both levels.
  const Case cases[] = {
      {false, "loop.UI_GaugeUp:POPUP_BattleResult_EventDungeon_Exp", "Lv.14"},
      {true, "loop.UI_GaugeUp:POPUP_BattleResult_EventDungeonSweep_Exp", "Sweep Lv.12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sweep);
    s_.calls.clear();
    auto record = Record(c.sweep, {Reward(eREWARD_TYPE::Gold, 0, 300)});
    // Creating the level data is what marks the answer as a level-up. The bar must end at (3500 -
    // 3000) / (4000 - 3000) = 0.5 in both variants.
    CS_AccountLevelData& up = record->m_ExpData->account_level_data.emplace();
    up.account_level = 14;
    up.account_level_begin_exp = 3000;
    up.account_level_next_exp = 4000;
    record->m_ExpData->account_exp = 3500;
    record->m_ExpData->reward_account_exp = 2130;
    UI_BattleResult_EventDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_PlusExp->text(), "+2130");
    ASSERT_TRUE(
        h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation ended"));
    // The presentation does not wait for the exp task, so the bar gets extra frames to reach its
    // end.
    h_.Frames(90);
    // Exactly one start of the gauge sound for the whole count, not one per level.
    EXPECT_EQ(Count(s_.calls, c.loop), 1);
    EXPECT_EQ(panel->m_PlayerLevel->text(), c.levelText);
    EXPECT_NEAR(panel->m_ExpProgressBar->value(), 0.5f, 0.01f);
    s_.CloseAll();
  }
}

// The account block as it was before the battle: the exp gained (the total's rise when the game
// config asks for it), the bar at the fraction before, and at the maximum level a full bar with the
// maximum text, before and after the count.
TEST_F(EventDungeonPanelTest, TheAccountBlockShowsTheExpGainedAndTheBarAsBeforeTheBattle) {
  struct Case {
    const char* name;
    int levelMax;
    bool totalRise;
    const char* plus;
    float bar;
    const char* percent;
    float barAfter;
    const char* percentAfter;
  };
  // The rise is 1500 - 1370 = 130 against a reward of 240, so the two sources cannot be confused.
  // The bar goes from the snapshot's 0.2 to the login's 0.37. A maximum of 12 equals the account's
  // level, which gives the full bar and "MAX" from the start.
  const Case cases[] = {
      {"the reward's exp", 30, false, "+240", 0.2f, "20 %", 0.37f, "37 %"},
      {"the total's rise", 30, true, "+130", 0.2f, "20 %", 0.37f, "37 %"},
      {"at the maximum level", 12, false, "+240", 1.0f, "MAX", 1.0f, "MAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Login(std::nullopt, c.levelMax,
          c.totalRise ? eGameConfigFlag::DisableShowRewardExpWhenAccountMax
                      : static_cast<eGameConfigFlag>(0));
    // Changes only the total in a copy of the snapshot; level 12 and the fraction 0.2 stay.
    BattleData::PrevBattleInfo prev = *BattleData::Instance().mPrevBattleInfo;
    prev.m_AccountExp = 1370;
    BattleData::Instance().SetPrevBattleInfo(prev);
    auto record = Record(false, {Reward(eREWARD_TYPE::Gold, 0, 300)});
    record->m_ExpData->account_exp = 1500;
    record->m_ExpData->reward_account_exp = 240;
    UI_BattleResult_EventDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_PlayerName->text(), "Aster");
    EXPECT_EQ(panel->m_PlayerLevel->text(), "Lv.12");
    EXPECT_EQ(panel->m_PlusExp->text(), c.plus);
    EXPECT_FLOAT_EQ(panel->m_PlusExp->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->m_PlusExpIcon->alpha(), 1.0f);
    // Read right after opening, before the count has moved the bar.
    EXPECT_NEAR(panel->m_ExpProgressBar->value(), c.bar, 0.001f);
    EXPECT_EQ(panel->m_ExpPercent->text(), c.percent);
    ASSERT_TRUE(
        h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation ended"));
    // Gives the exp task, which nothing awaits, time to finish before the end values are read.
    h_.Seconds(1.0f);
    EXPECT_NEAR(panel->m_ExpProgressBar->value(), c.barAfter, 0.001f);
    EXPECT_EQ(panel->m_ExpPercent->text(), c.percentAfter);
    s_.CloseAll();
  }
}

// An answer without experience: the gained exp is hidden (also where the game config asks for the
// total's rise), nothing counts, no gauge sound and no level-up popup; the bar stays as before.
TEST_F(EventDungeonPanelTest, AResultWithoutExperienceHidesTheGainAndCountsNothing) {
  // With this flag the gain would be worked out from the answer's total, so the test also covers
  // that path when there is no answer data to read.
  Login(std::nullopt, 30, eGameConfigFlag::DisableShowRewardExpWhenAccountMax);
  for (bool sweep : {false, true}) {
    SCOPED_TRACE(sweep ? "sweep" : "result");
    s_.calls.clear();
    auto record = Record(sweep, {Reward(eREWARD_TYPE::Gold, 0, 300)});
    record->m_ExpData.reset();
    UI_BattleResult_EventDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->m_PlusExp->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel->m_PlusExpIcon->alpha(), 0.0f);
    ASSERT_TRUE(
        h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation ended"));
    h_.Seconds(1.0f);
    // Both variants' sound keys are checked in both runs, so a sound under the wrong key would be
    // noticed too.
    EXPECT_FALSE(Contains(s_.calls, "loop.UI_GaugeUp:POPUP_BattleResult_EventDungeon_Exp"));
    EXPECT_FALSE(Contains(s_.calls, "loop.UI_GaugeUp:POPUP_BattleResult_EventDungeonSweep_Exp"));
    EXPECT_EQ(s_.Current<POPUP_AccountLevelUp>(), nullptr);
    // Still the snapshot's 0.2, not the login's 0.37, which shows that no count ran.
    EXPECT_NEAR(panel->m_ExpProgressBar->value(), 0.2f, 0.001f);
    s_.CloseAll();
  }
}

// Two levels gained: the bar fills twice within 0.5 s while the level counts up, then rises from 0
// to the new level's fraction; the level-up popup follows the rewards.
TEST_F(EventDungeonPanelTest, TwoLevelsGainedFillTheBarTwiceBesideTheLevelCounter) {
  auto record = Record(false, {Reward(eREWARD_TYPE::Gold, 0, 300)});
  CS_AccountLevelData& up = record->m_ExpData->account_level_data.emplace();
  up.account_level = 14;
  up.account_level_begin_exp = 3000;
  up.account_level_next_exp = 4000;
  up.update_sp_by_levelup = 64;
  record->m_ExpData->account_exp = 3500;
  UI_BattleResult_EventDungeon* panel = Open(std::move(record));
  ASSERT_NE(panel, nullptr);
  float last = panel->m_ExpProgressBar->value();
  int drops = 0, framesCounting = 0;
  bool sawMiddleLevel = false;
  ASSERT_TRUE(h_.RunUntil(
      [&] {
        const float value = panel->m_ExpProgressBar->value();
        // A wrap from a full bar to an almost empty one is a large fall; the margin of 0.05
        // ignores small differences.
        if (value < last - 0.05f) ++drops;
        // Starts with the first change of the bar and from then on counts every frame, including
        // those where the bar rests.
        if (value != last || framesCounting > 0) ++framesCounting;
        last = value;
        // Kept once true, because "Lv.13" shows only for part of the count.
        sawMiddleLevel = sawMiddleLevel || panel->m_PlayerLevel->text() == "Lv.13";
        // Stops at the new level, so the later restart from 0 for the last run is not counted as a
        // second drop.
        return panel->m_PlayerLevel->text() == "Lv.14";
      },
      300, "the new level shown"));
  EXPECT_TRUE(sawMiddleLevel);
  EXPECT_EQ(drops, 1) << "one wrap between the two passes before the new level shows";
  EXPECT_LE(framesCounting, 34) << "both passes within 0.5 s";
  ASSERT_TRUE(
      h_.RunUntil([&] { return panel->PresentationEnded(); }, 900, "the presentation ended"));
  // The last run ends at (3500 - 3000) / (4000 - 3000) = 0.5, shown as "50 %".
  EXPECT_NEAR(panel->m_ExpProgressBar->value(), 0.5f, 0.001f);
  EXPECT_EQ(panel->m_ExpPercent->text(), "50 %");
  EXPECT_NE(s_.Current<POPUP_AccountLevelUp>(), nullptr);
  s_.CloseAll();
}

// The defeat's exits: Event dungeon and Main lobby write their markers; the back key does what
// Event dungeon does once the fade-in has ended and nothing before.
TEST_F(EventDungeonPanelTest, TheDefeatsExitsWriteTheirMarkersAndTheBackKeyWaitsForTheFade) {
  struct Case {
    const char* button;  // null: the back key
    bool afterFade;
    const char* marker;  // null: stays open
  };
  // The last two rows press the same key after and during the fade, so the wait for the fade is
  // the one thing that separates them.
  const Case cases[] = {
      {"Btn_EventDungeon", true, "PAGE_EventDungeon"},
      {"Btn_MainLobby", true, "PAGE_Main"},
      {nullptr, true, "PAGE_EventDungeon"},
      {nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button != nullptr ? c.button : "back key") +
                 (c.afterFade ? "" : " during the fade"));
    s_.calls.clear();
    callbacks_ = 0;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "unset";
    UI_BattleDefeat_EventDungeon* panel = OpenDefeat();
    ASSERT_NE(panel, nullptr);
    if (c.afterFade) {
      ASSERT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 120, "the fade"));
    } else {
      h_.Frames(3);
      // Makes sure the early key press really falls into the fade; otherwise that row would prove
      // nothing.
      EXPECT_LT(panel->m_Root->alpha(), 1.0f) << "still fading in";
    }
    if (c.button != nullptr) {
      s_.TapThrough(std::string("**/Board/UIRoot/UI_BattleDefeat_EventDungeon/Buttons/") +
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
      // An ignored key must leave all three traces of an exit absent: marker, closing and
      // callback.
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "unset");
      EXPECT_NE(s_.CurrentPopup(), nullptr);
      EXPECT_EQ(callbacks_, 0);
    }
    s_.CloseAll();
  }
}

// A stored tip position past the table (the table shrank) starts again at the first tip, whose
// image the loader is set up with.
TEST_F(EventDungeonPanelTest, ATipPositionPastTheTableStartsAgainAtTheFirstTip) {
  // Two rows allow positions 0 and 1, so the stored 5 set below lies past the end.
  LoadTable<ImagesInfoManager>(R"(<Row UIName="POPUP_BattleDefeat" ID="A" Image="tip_a"/>)"
                               R"(<Row UIName="POPUP_BattleDefeat" ID="B" Image="tip_b"/>)");
  PlayerData::Instance().LastDefeatImage = 5;
  UI_BattleDefeat_EventDungeon* panel = OpenDefeat();
  ASSERT_NE(panel, nullptr);
  h_.Frames(5);
  // The row's ID "A" becomes "TipA" in the text keys, and these show as themselves because the
  // string table does not contain them.
  EXPECT_EQ(panel->m_TipTitle->text(), "POPUP_BattleDefeat_EventDungeon_TipA_Title");
  EXPECT_EQ(panel->m_TipDescription->text(), "POPUP_BattleDefeat_EventDungeon_TipA_Description");
  ASSERT_NE(panel->m_Imageloader.get(), nullptr);
  // The loader's tag ends in the row's Image value, so it confirms that picture and text come from
  // the same tip.
  EXPECT_EQ(panel->m_Imageloader->ImageTag(), "defeatimage_tip_a");
  // Opening the panel moves the position on: tip 0 was shown and 1 is stored for the next defeat.
  EXPECT_EQ(PlayerData::Instance().LastDefeatImage, 1);
  s_.CloseAll();
}

// The two panels have their own texts but share PlayerData's LastDefeatImage, so a defeat in one
// kind of dungeon moves the other one on as well.
TEST_F(EventDungeonPanelTest, BothDungeonDefeatPanelsShareOneSequenceOfTips) {
  LoadTable<ImagesInfoManager>(R"(<Row UIName="POPUP_BattleDefeat" ID="A" Image="tip_a"/>)"
                               R"(<Row UIName="POPUP_BattleDefeat" ID="B" Image="tip_b"/>)"
                               R"(<Row UIName="POPUP_BattleDefeat" ID="C" Image="tip_c"/>)");
  PlayerData::Instance().LastDefeatImage = 0;
  struct Step {
    bool eventDungeon;
    const char* title;
  };
  // Positions 0, 1 and 2 give A, B and C, with B on the world dungeon's panel. The fourth defeat
  // is past the three rows and starts again at A.
  const Step steps[] = {{true, "POPUP_BattleDefeat_EventDungeon_TipA_Title"},
                        {false, "POPUP_BattleDefeat_WorldDungeon_TipB_Title"},
                        {true, "POPUP_BattleDefeat_EventDungeon_TipC_Title"},
                        {true, "POPUP_BattleDefeat_EventDungeon_TipA_Title"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.title);
    if (step.eventDungeon) {
      UI_BattleDefeat_EventDungeon* panel = OpenDefeat();
      ASSERT_NE(panel, nullptr);
      h_.Frames(5);
      EXPECT_EQ(panel->m_TipTitle->text(), step.title);
    } else {
      // The world dungeon case sets the previous stage before opening, with the same dungeon 1 and
      // stage 2 as its record below.
      BattleData::Instance().SetPrevStageInfo({1, 2, eDUNGEON_DIFFICULTY::Normal, 0, false});
      auto record = std::make_unique<Popup_WorldDungeonDefeatProperty>(eBattleMode::WorldDungeon);
      record->m_DungeonIDN = 1;
      record->m_StageIDX = 2;
      POPUP_BattleDefeat::OpenPopup(std::move(record));
      ASSERT_TRUE(s_.RunUntilPopup());
      auto* popup = s_.Current<POPUP_BattleDefeat>();
      ASSERT_NE(popup, nullptr);
      // Confirms that this record opened the world dungeon's panel, so the title checked below
      // comes from the other class.
      auto* panel = dynamic_cast<UI_BattleDefeat_WorldDungeon*>(popup->CurrentUI());
      ASSERT_NE(panel, nullptr);
      h_.Frames(5);
      EXPECT_EQ(panel->m_TipTitle->text(), step.title);
    }
    // Closes the defeat before the next step, which must open a panel of its own to move the
    // sequence on.
    s_.CloseAll();
  }
}

}  // namespace
