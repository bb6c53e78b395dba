/*
 * Drives the world dungeon result panel through its popup without a server: the account, tables
 * and battle state are written straight into the singletons, and the panel's outward calls are
 * read back as text from s_.calls. A test builds a result with Record, hands it to Open and runs
 * frames until the presentation and the buttons' fade are over. It then compares widgets, recorded
 * calls and BattleData, where the loop flag and the return marker live. That state must be set
 * before the panel opens, because the panel starts from it. Tests with several cases reuse one
 * scene, so they reset what a case changed and close the popups before the next.
 */
#include "screens/results/UI_BattleResult_WorldDungeon.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AlarmManager.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/TableFixture_testing.h"
#include "engine/app/KeyCode.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerGameBuffData.h"
#include "player/PlayerPorts.h"
#include "screens/home/POPUP_AccountLevelUp.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/ResultsScene_test.h"
#include "screens/results/UI_BattleDefeat_WorldDungeon.h"
#include "ui/UIGameBuffTip.h"

namespace {

using results_testing::Contains;
using results_testing::Count;

// What value means depends on the type: for a card or a card piece it is the card's idn, as in
// CardIDN with 5001, while gold and gems pass 0 and use the count alone.
CS_RewardData Reward(eREWARD_TYPE type, int value, int count) {
  CS_RewardData reward;
  reward.reward_type = type;
  reward.reward_value = value;
  reward.reward_count = count;
  return reward;
}

// The fixture's default is a normal clear of dungeon 1, stage 2, by an account at level 12. The
// bar stood at 0.2 before the battle and stands at 0.37 now, so even a result without a level-up
// has something to count.
class WorldDungeonPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Start());
    // The level texts are compared literally in the tests, so their patterns are fixed here:
    // "Lv.{0}" with 12 gives "Lv.12".
    LoadStringTable({{"POPUP_BattleResult_WorldDungeon_Level", "Lv.{0}"},
                     {"POPUP_BattleResult_WorldDungeon_MAXLevel", "MAX"}});
    // Dungeon 1 has three stages; dungeon 2 follows it.
    LoadTable<DungeonInfoManager>(R"(<Row IDN="1" ID="Forest" Stage="1" Step="1" UseSP="6"/>)"
                                  R"(<Row IDN="1" ID="Forest" Stage="2" Step="1" UseSP="6"/>)"
                                  R"(<Row IDN="1" ID="Forest" Stage="3" Step="1" UseSP="6"/>)"
                                  R"(<Row IDN="2" ID="Cave" Stage="1" Step="1" UseSP="8"/>)");
    Login(12, 60);
    BattleData& battle = BattleData::Instance();
    // Dungeon 1, stage 2 is the stage the retry and next-stage buttons start from, which gives
    // "start:1:2:0" and "start:1:3:0" in the button test. Record names the same stage.
    battle.SetPrevStageInfo({1, 2, eDUNGEON_DIFFICULTY::Normal, 0, true});
    BattleData::PrevBattleInfo prev;
    prev.m_BattleMode = eBattleMode::WorldDungeon;
    prev.m_AccountLevel = 12;
    prev.m_AccountExpAmount = 0.2f;
    battle.SetPrevBattleInfo(prev);
  }
  void TearDown() override {
    // One test installs the player ports, so they are reset after every test, along with the
    // account, the cards and the dungeon table.
    PlayerPorts::Reset();
    PlayerCardData::Instance().ClearFromLogout();
    PlayerData::Instance().ClearFromLogout();
    DungeonInfoManager::ClearInstance();
  }

  // The account as its login answer gives it: level 12 of at most 30, at 37 % of the level.
  static void Login(int level, int sp, int levelMax = 30,
                    eGameConfigFlag flags = static_cast<eGameConfigFlag>(0)) {
    // The exp bounds do not depend on the level passed: the bar is at (1370 - 1000) / (2000 -
    // 1000) = 0.37 for any of them. A levelMax equal to the level gives an account at its maximum.
    G2C_AccountLoginAck ack;
    ack.nick_name = "Aster";
    ack.level = static_cast<std::int16_t>(level);
    ack.level_begin_exp = 1000;
    ack.level_next_exp = 2000;
    ack.exp = 1370;
    ack.point_data.sp = sp;
    ack.point_data.sp_max = 60;
    ack.game_config.account_level_max = static_cast<std::uint8_t>(levelMax);
    ack.game_config.gameconfig_flags = flags;
    PlayerData::Instance().SetupFromLogin(ack);
  }

  // A forced tutorial still needed: the login's config gives its last step, the login post the
  // account's.
  static void Tutorial(eFORCED_DIALOGUE_TYPE type, int lastStep) {
    G2C_AccountLoginAck ack;
    ack.nick_name = "Aster";
    ack.level = 12;
    ack.game_config.account_level_max = 30;
    CS_ForcedDialogueCompleteStepConfig complete;
    complete.dialogue_type = type;
    // The tutorial counts as complete at step 10, so any lastStep below that leaves it needed,
    // such as the 5 and the 0 the tests pass.
    complete.complete_step = 10;
    ack.game_config.forced_dialogue_complete_list =
        std::vector<CS_ForcedDialogueCompleteStepConfig>{complete};
    PlayerData::Instance().SetupFromLogin(ack);
    // Sent after the login, in the order of a real one: the login says where the tutorial ends,
    // this notice where the account stands in it.
    G2C_AccountLoginPostNotify post;
    CS_ForcedDialogueData step;
    step.dialogue_type = type;
    step.last_step = lastStep;
    post.forced_dialogue_list = {step};
    PlayerData::Instance().SetupFromLoginPost(post);
  }
  // Builds the text under which a reported step is recorded. The type goes in as its number, so an
  // expectation written with this helper follows the enum if its values move.
  static std::string StepCall(eFORCED_DIALOGUE_TYPE type, int step) {
    return "dialogue.Step:" + std::to_string(static_cast<int>(type)) + ":" + std::to_string(step);
  }

  // Moves the record into the popup, so a test has to finish it beforehand. The callback counts
  // how often the popup reports its closing. Null comes back if no result popup or another panel
  // appears, which each caller asserts against.
  UI_BattleResult_WorldDungeon* Open(std::unique_ptr<Popup_WorldDungeonResultProperty> record) {
    record->m_Callback = [this](int, const ValueArray&) { ++callbacks_; };
    POPUP_BattleResult::OpenPopup(std::move(record));
    EXPECT_TRUE(s_.RunUntilPopup());
    POPUP_BattleResult* popup = s_.Current<POPUP_BattleResult>();
    return popup != nullptr ? dynamic_cast<UI_BattleResult_WorldDungeon*>(popup->CurrentUI())
                            : nullptr;
  }
  // The stage matches the one SetUp gives BattleData. The exp data is present but holds no level
  // data, which means no level-up; a test that wants one emplaces account_level_data itself.
  std::unique_ptr<Popup_WorldDungeonResultProperty> Record(
      std::vector<CS_RewardData> rewards = {}) {
    auto record = std::make_unique<Popup_WorldDungeonResultProperty>(eBattleMode::WorldDungeon);
    record->m_DungeonIDN = 1;
    record->m_StageIDX = 2;
    record->m_RewardList = std::move(rewards);
    record->m_ExpData.emplace();
    return record;
  }
  // The presentation and the buttons' fade: from then on the back key counts.
  bool RunUntilPresented(UI_BattleResult_WorldDungeon* panel) {
    // Returns false if the limit of 900 is reached first, so callers assert on it. The back key is
    // part of the condition because it becomes possible later than the follow-up popups, when the
    // buttons have fully faded in.
    return h_.RunUntil([&] { return panel->PresentationEnded() && panel->BackKeyPossible(); }, 900,
                       "the presentation ended");
  }
  std::string Toast() const {
    Alarm* alarm = AlarmManager::Instance()->GetAlarm();
    return alarm != nullptr ? alarm->m_Text->text() : std::string();
  }

  engine::testing::Harness h_;
  results_testing::ResultsScene s_{h_};
  int callbacks_ = 0;
};

// Covers no star, some stars, and more stars than the template has sprites for: with five earned,
// three are shown and three effects play.
TEST_F(WorldDungeonPanelTest, TheEarnedStarsPlayAndNoMoreThanTheTemplateHolds) {
  struct Case {
    int earned;
    int shown;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{5, 3}}) {
    SCOPED_TRACE(c.earned);
    // The recorded calls pile up across cases; without clearing them the effect counts of a later
    // case would include the earlier ones.
    s_.calls.clear();
    auto record = Record();
    record->m_StartCount = c.earned;
    UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    // With no star earned there is nothing to wait for, and the wait for the first star would run
    // into its limit.
    if (c.shown > 0) {
      // Each star lands on its clip, and its effect waits for the clip's end.
      UISprite& first = *panel->m_StarSprite[0];
      ASSERT_TRUE(h_.RunUntil([&] { return first.alpha() > 0.5f; }, 900, "the first star shows"));
      h_.Frames(1);
      // Halfway through its clip the star is still larger than its final size of 1, and the effect
      // must not have played yet.
      EXPECT_GT(first.transform().localScale().x, 1.0f);
      EXPECT_EQ(Count(s_.calls, "effect.Emitter:UI_BattleResultStar:Act_1"), 0);
    }
    ASSERT_TRUE(RunUntilPresented(panel));
    for (int i = 0; i < 3; ++i) {
      // An unearned star differs by its alpha alone. Its sprite is the lit one too, so the sprite
      // name cannot tell the two apart.
      EXPECT_FLOAT_EQ(panel->m_StarSprite[i]->alpha(), i < c.shown ? 1.0f : 0.0f) << i;
      EXPECT_EQ(panel->m_StarSprite[i]->spriteName(), "icon_star_on") << i;
    }
    for (int i = 0; i < c.shown; ++i)
      EXPECT_FLOAT_EQ(panel->m_StarSprite[i]->transform().localScale().x, 1.0f) << i;
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(Count(s_.calls, "effect.Emitter:UI_BattleResultStar:Act_" + std::to_string(i)),
                i <= c.shown ? 1 : 0);
    }
    s_.CloseAll();
  }
}

TEST_F(WorldDungeonPanelTest, OnlyTheFirstGoldGetsAnEntryAndAWideRowScrollsOneCellPerEntry) {
  std::vector<CS_RewardData> rewards = {Reward(eREWARD_TYPE::EquipmentIDN, 7, 1),
                                        Reward(eREWARD_TYPE::Gold, 0, 500),
                                        Reward(eREWARD_TYPE::Gold, 0, 80)};
  // Makes eight rewards in all. The gold of 500 moves to the front, the gold of 80 gets no entry,
  // and the equipment and the five pieces follow, which gives seven entries.
  for (int i = 0; i < 5; ++i) rewards.push_back(Reward(eREWARD_TYPE::CardPieceIDN, 101 + i, 3));
  UI_BattleResult_WorldDungeon* panel = Open(Record(rewards));
  ASSERT_NE(panel, nullptr);
  const std::vector<engine::Ref<UIPWDR_RewardResult>>& entries = panel->RewardEntries();
  ASSERT_EQ(entries.size(), 7u) << "the gold first, once, then every other reward";
  EXPECT_EQ(entries[0]->RewardData()->reward_count, 500);
  EXPECT_EQ(entries[1]->RewardData()->reward_type, eREWARD_TYPE::EquipmentIDN);
  // The row's shift is measured from its own starting place, so the check does not depend on where
  // the template puts it. Two steps of 140 to the left make the -280 below.
  const float before = panel->m_RewardScoll->transform().localPosition().x;
  ASSERT_TRUE(RunUntilPresented(panel));
  // Seven cells of 140 in a view 700 wide: the sixth and seventh entries each move the row.
  EXPECT_FLOAT_EQ(panel->m_RewardScoll->transform().localPosition().x - before, -280.0f);
  for (const engine::Ref<UIPWDR_RewardResult>& entry : entries)
    EXPECT_FLOAT_EQ(entry->m_RewardRoot->alpha(), 1.0f);
  s_.CloseAll();
}

// The reward row's buff tips: the gold buff on the first tip, the equipment-drop buff on the next,
// the card-exp buff on its own tip; each shows once the rewards are revealed, the unused one not.
TEST_F(WorldDungeonPanelTest, TheRewardsBuffTipsShowTheActiveGoldEquipmentAndCardExpBuffs) {
  // Four buffs are active, but they go to different places: gold and equipment drop fill the first
  // two of the three reward tips, card exp has its own tip, and battle exp shows beside the exp
  // gained. The third reward tip has nothing left to show.
  PlayerPorts::Install();  // the exp tip reads the account's buffs as the client does
  std::vector<CS_GameBuffData> buffs;
  for (eGameBuffType type : {eGameBuffType::DungeonGoldUp, eGameBuffType::DungeonEquipDrop,
                             eGameBuffType::CardExpUp, eGameBuffType::DungeonBattleExpUp}) {
    CS_GameBuffData buff;
    buff.update_type = eGameBuffUpdateType::Add;
    buff.buff_type = type;
    buff.buff_value = 0.2f;
    // An end far in the future keeps the buffs active whenever the test runs.
    buff.end_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
    buffs.push_back(buff);
  }
  PlayerGameBuffData::Instance().UpdateBuff(buffs);
  UI_BattleResult_WorldDungeon* panel =
      Open(Record({Reward(eREWARD_TYPE::Gold, 0, 500), Reward(eREWARD_TYPE::EquipmentIDN, 7, 1)}));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->m_GameBuffTips.size(), 3u) << "the template's three tips";
  ASSERT_NE(panel->m_CardExpBuffTip.get(), nullptr);
  ASSERT_TRUE(RunUntilPresented(panel));
  EXPECT_TRUE(panel->m_GameBuffTips[0]->gameObject().activeSelf()) << "the gold buff";
  EXPECT_EQ(panel->m_GameBuffTips[0]->IconCategory(), "gamebuff_goldup");
  EXPECT_TRUE(panel->m_GameBuffTips[1]->gameObject().activeSelf()) << "the equipment-drop buff";
  EXPECT_EQ(panel->m_GameBuffTips[1]->IconCategory(), "gamebuff_equipdrop");
  EXPECT_FALSE(panel->m_GameBuffTips[2]->gameObject().activeSelf()) << "nothing prepared";
  EXPECT_TRUE(panel->m_CardExpBuffTip->gameObject().activeSelf());
  // This tip is not a member of the panel; it is found among the children of the label with the
  // exp gained.
  UIGameBuffTip* expTip = panel->m_PlusExp->GetComponentInChildren<UIGameBuffTip>(true);
  ASSERT_NE(expTip, nullptr);
  EXPECT_TRUE(expTip->gameObject().activeSelf()) << "the battle exp buff beside the exp gained";
  EXPECT_EQ(expTip->m_Label->text(), "+0.20%");
  ASSERT_NE(panel->m_RewardScoll->horizontalScrollBar.get(), nullptr);
  EXPECT_FLOAT_EQ(panel->m_RewardScoll->horizontalScrollBar->alpha(), 1.0f)
      << "two entries fit, yet the row's scroll bar shows";
  s_.CloseAll();
  // TearDown does not clear the buffs, so this test removes its own; otherwise they would still be
  // active in later ones.
  PlayerGameBuffData::Instance().ClearFromLogout();
}

TEST_F(WorldDungeonPanelTest, TheAccountBarCountsThroughTheLevelsGained) {
  struct Case {
    const char* name;
    // Zero leaves the level data out of the record, so the panel stays with the account's level
    // and its bar at 0.37.
    int newLevel;  // 0: no level-up
    float prevAmount;
    const char* level;
    float bar;
    bool sound;
  };
  // In the first case the bar already stands at its end, so nothing counts and the gauge sound
  // must stay silent. In the last it goes from 0.8 of level 12 up to level 15 and stops at (1250 -
  // 1000) / 1000 = 0.25.
  const Case cases[] = {
      {"the same level and bar", 0, 0.37f, "Lv.12", 0.37f, false},
      {"the same level, further on", 0, 0.2f, "Lv.12", 0.37f, true},
      {"three levels", 15, 0.8f, "Lv.15", 0.25f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    // A copy of the present state with one value changed, so that the battle mode and the level
    // before the battle are kept.
    BattleData::PrevBattleInfo prev = *BattleData::Instance().mPrevBattleInfo;
    prev.m_AccountExpAmount = c.prevAmount;
    BattleData::Instance().SetPrevBattleInfo(prev);
    auto record = Record();
    if (c.newLevel > 0) {
      // The account's exp total after the battle, to be read against the new level's bounds of
      // 1000 to 2000 set below.
      record->m_ExpData->account_exp = 1250;
      record->m_ExpData->account_level_data.emplace();
      record->m_ExpData->account_level_data->account_level = c.newLevel;
      record->m_ExpData->account_level_data->account_level_begin_exp = 1000;
      record->m_ExpData->account_level_data->account_level_next_exp = 2000;
    }
    UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_PlayerLevel->text(), "Lv.12") << "the level before the battle first";
    ASSERT_TRUE(RunUntilPresented(panel));
    // The end of the presentation is not taken as the end of the bar's count; a further second
    // lets it reach its final value.
    h_.Seconds(1.0f);
    EXPECT_EQ(panel->m_PlayerLevel->text(), c.level);
    EXPECT_NEAR(panel->m_ExpProgressBar->value(), c.bar, 0.001f);
    EXPECT_EQ(Contains(s_.calls, "loop.UI_GaugeUp:UI_WorldDungeonResult_Exp"), c.sound);
    s_.CloseAll();
  }
}

// Two kinds of buttons are told apart here. World map and main lobby write a marker, close the
// popup and fire the callback once. Retry and next stage ask for a stage start, and the popup
// stays open with the marker untouched. The back key does the same as the world map button, but
// not before the fade is over.
TEST_F(WorldDungeonPanelTest, EachButtonWritesItsReturnMarkerAndTheBackKeyWaitsForTheButtons) {
  struct Case {
    const char* button;  // null: the back key
    bool afterFade;
    const char* marker;  // null: the popup stays open
    const char* start;   // a stage start request instead
  };
  const Case cases[] = {
      {"Btn_WorldMap", true, "PAGE_WorldDungeonMap", nullptr},
      {"Btn_MainLobby", true, "", nullptr},
      {"Btn_Retry", true, nullptr, "start:1:2:0"},
      {"Btn_NextStage", true, nullptr, "start:1:3:0"},
      {nullptr, true, "PAGE_WorldDungeonMap", nullptr},
      {nullptr, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button != nullptr ? c.button : "back key") +
                 (c.afterFade ? "" : " before the fade"));
    s_.calls.clear();
    callbacks_ = 0;
    BattleData& battle = BattleData::Instance();
    // A value the panel does not write. The main lobby's marker is the empty string, so an empty
    // starting value could not show whether it was written.
    battle.LAST_PAGE_ENTER_BATTLE = "unset";
    battle.mLoopBattle = false;
    UI_BattleResult_WorldDungeon* panel = Open(Record({Reward(eREWARD_TYPE::Gold, 0, 500)}));
    ASSERT_NE(panel, nullptr);
    if (c.afterFade) {
      ASSERT_TRUE(RunUntilPresented(panel));
      EXPECT_TRUE(panel->BackKeyPossible());
    } else {
      // Five frames after opening the buttons have not faded in, so the Escape below must have no
      // effect.
      h_.Frames(5);
      EXPECT_FALSE(panel->BackKeyPossible());
    }
    // Switched on after opening, so that the presentation itself runs without a loop and the
    // button is what has to clear the flag.
    battle.mLoopBattle = true;
    if (c.button != nullptr) {
      s_.TapThrough(std::string("**/Board/UIRoot/UI_BattleResult_WorldDungeon/Buttons/") +
                    c.button);
      EXPECT_EQ(Count(s_.calls, "sound.UI_Button_B"), 1);
      EXPECT_FALSE(battle.mLoopBattle) << "every button stops the loop";
    } else {
      h_.Key(engine::KeyCode::Escape);
    }
    // Gives the closing or the start request time to go through before the state is compared.
    h_.Frames(30);
    if (c.marker != nullptr) {
      EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, c.marker);
      EXPECT_EQ(s_.CurrentPopup(), nullptr);
      EXPECT_EQ(callbacks_, 1);
    } else {
      EXPECT_EQ(battle.LAST_PAGE_ENTER_BATTLE, "unset");
      EXPECT_NE(s_.Current<POPUP_BattleResult>(), nullptr);
    }
    if (c.start != nullptr) {
      EXPECT_TRUE(Contains(s_.calls, c.start)) << "the restart asks for the stage";
    }
    battle.mLoopBattle = false;
    s_.CloseAll();
  }
}

// Checks which tutorial step is chosen and what happens to the loop battle. The gacha guide
// appears during a loop and lets it run, the first world's ending is held back until no loop runs,
// and an unlock popup stops the loop.
TEST_F(WorldDungeonPanelTest, TheTutorialLadderTakesTheFirstStepThatApplies) {
  using T = eFORCED_DIALOGUE_TYPE;
  struct Case {
    const char* name;
    std::vector<T> forced;
    bool unlockPopup;
    bool loopBefore;
    const char* call;  // null: no tutorial step
    bool loopAfter;
  };
  // The expected call holds the guide, its step and the button pointed at:
  // "dialogue.Guide:1301:1:Btn_MainLobby" is step 1 of guide 1301 on the main lobby button.
  const Case cases[] = {
      {"the gacha guide", {T::GachaGuide}, false, true, "dialogue.Guide:1:1:Btn_MainLobby", true},
      {"the first world's ending",
       {T::World1_Ending},
       false,
       false,
       "dialogue.Guide:1301:1:Btn_MainLobby",
       false},
      {"the first world's ending waits while the loop runs",
       {T::World1_Ending},
       false,
       true,
       nullptr,
       true},
      {"an unlock popup stops the loop", {}, true, true, "dialogue.UnlockPopup", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    // Replaces the whole set, so that a tutorial forced by the case before is no longer needed in
    // this one.
    s_.dialogue->forced = {c.forced.begin(), c.forced.end()};
    s_.dialogue->unlockPopup = c.unlockPopup;
    BattleData::Instance().mLoopBattle = c.loopBefore;
    UI_BattleResult_WorldDungeon* panel = Open(Record());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntilPresented(panel));
    if (c.call != nullptr) {
      EXPECT_TRUE(Contains(s_.calls, c.call));
    } else {
      // rfind with position 0 can match at the very start and nowhere else, so npos means the call
      // does not begin with this prefix.
      for (const std::string& call : s_.calls)
        EXPECT_EQ(call.rfind("dialogue.Guide", 0), std::string::npos) << call;
    }
    EXPECT_EQ(BattleData::Instance().mLoopBattle, c.loopAfter);
    if (c.unlockPopup) {
      // The panel handed this callback over when it asked for the unlock popup. Calling it plays
      // the player closing that popup.
      ASSERT_TRUE(s_.dialogue->unlockClosed);
      s_.dialogue->unlockClosed(0, {});
      h_.Frames(30);
      EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "")
          << "the unlock popup leaves for the main page";
      EXPECT_EQ(s_.CurrentPopup(), nullptr);
    }
    BattleData::Instance().mLoopBattle = false;
    s_.CloseAll();
  }
}

// The record raises the account from 12 to 13 with no loop battle running; the level-up popup has
// to follow without a button being pressed.
TEST_F(WorldDungeonPanelTest, ALevelUpOpensTheLevelUpPopupUnlessTheLoopSkipsIt) {
  auto record = Record();
  record->m_ExpData->account_exp = 1250;
  record->m_ExpData->account_level_data.emplace();
  record->m_ExpData->account_level_data->account_level = 13;
  record->m_ExpData->account_level_data->update_sp_by_levelup = 66;
  UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntilPresented(panel));
  // The popup may need some frames to open after the presentation, so it is waited for instead of
  // being expected at once.
  ASSERT_TRUE(h_.RunUntil([&] { return s_.Current<POPUP_AccountLevelUp>() != nullptr; }, 60,
                          "the level-up popup"));
  s_.CloseAll();
}

// Pins the order at the end of the presentation: the follow-up popup opens while the buttons are
// still fading in, and the back key is freed when their alpha reaches 1. It holds for both kinds
// of popup, so the wait cannot depend on which one opens.
TEST_F(WorldDungeonPanelTest, TheFollowUpPopupsOpenAsTheButtonsBeginToFadeAndOnlyTheBackKeyWaits) {
  struct Case {
    const char* name;
    bool levelUp;
  };
  for (const Case& c : {Case{"an unlock popup", false}, Case{"the level-up popup", true}}) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    // The cases exclude each other: either the dialogue reports an unlock popup or the record
    // holds a level-up. Otherwise one popup could stand in the way of the other.
    s_.dialogue->unlockPopup = !c.levelUp;
    auto record = Record();
    if (c.levelUp) {
      record->m_ExpData->account_exp = 1250;
      record->m_ExpData->account_level_data.emplace();
      record->m_ExpData->account_level_data->account_level = 13;
    }
    UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(h_.RunUntil(
        [&] {
          return c.levelUp ? s_.Current<POPUP_AccountLevelUp>() != nullptr
                           : Contains(s_.calls, "dialogue.UnlockPopup");
        },
        900, "the follow-up popup"));
    EXPECT_LT(panel->m_ButtonWidget->alpha(), 1.0f) << "the buttons are still fading in";
    EXPECT_FALSE(panel->BackKeyPossible());
    EXPECT_TRUE(h_.RunUntil([&] { return panel->BackKeyPossible(); }, 60, "the fade's end"));
    EXPECT_FLOAT_EQ(panel->m_ButtonWidget->alpha(), 1.0f);
    // The unlock case leaves its answer switched on in the scene's dialogue, so both that and the
    // loop flag are reset for the next round.
    s_.dialogue->unlockPopup = false;
    BattleData::Instance().mLoopBattle = false;
    s_.CloseAll();
  }
}

TEST_F(WorldDungeonPanelTest, ACompletedAchievementsRewardsShowUnderItsTitle) {
  LoadTable<AchievementInfoManager>(
      R"(<Row IDN="1204" AchieveGroup="StageClear" Category="Adventure" AchieveStep="1" AchieveValue="3"/>)");
  // As the clear answer lists them: the achievement with its rewards, and one the table lacks.
  CS_AchievementReward known;
  known.achievement_idn = 1204;
  known.complete_step = 1;
  known.real_reward_list = std::vector<CS_RewardData>{Reward(eREWARD_TYPE::Gem, 0, 20)};
  known.reward_data.emplace();
  // This idn has no row in the table, so no title can be made. The rewards are still shown, as a
  // plain "ui.Rewards:1".
  CS_AchievementReward unknown;
  unknown.achievement_idn = 9999;
  unknown.real_reward_list = std::vector<CS_RewardData>{Reward(eREWARD_TYPE::Gold, 0, 10)};
  auto record = Record({Reward(eREWARD_TYPE::Gold, 0, 500)});
  record->m_CompleteAchievement = {known, unknown};
  UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntilPresented(panel));
  const std::vector<std::string> expected = {"ui.Rewards:1:TBL_Achievement_Title_1204",
                                             "ui.Rewards:1"};
  std::vector<std::string> shown;
  for (const std::string& call : s_.calls) {
    if (call.rfind("ui.Rewards", 0) == 0) shown.push_back(call);
  }
  // Comparing the filtered list as a whole also fixes the order and rules out a further reward
  // popup.
  EXPECT_EQ(shown, expected);
  // TearDown clears the dungeon table but not this one, so the test drops it itself.
  AchievementInfoManager::ClearInstance();
  s_.CloseAll();
}

// A result without rewards hides the row and presents no achievement either, even when the clear
// completed one.
TEST_F(WorldDungeonPanelTest, WithoutRewardsTheRowHidesAndNoAchievementIsPresented) {
  CS_AchievementReward achievement;
  achievement.achievement_idn = 1204;
  achievement.real_reward_list = std::vector<CS_RewardData>{Reward(eREWARD_TYPE::Gem, 0, 20)};
  auto record = Record();
  record->m_CompleteAchievement = {achievement};
  UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
  ASSERT_NE(panel, nullptr);
  // Checked right after opening: the row is hidden from the start, not faded out in the course of
  // the presentation.
  EXPECT_FLOAT_EQ(panel->m_RewardScoll->panel()->alpha(), 0.0f);
  ASSERT_TRUE(RunUntilPresented(panel));
  EXPECT_TRUE(panel->RewardEntries().empty());
  for (const std::string& call : s_.calls) EXPECT_NE(call.rfind("ui.Rewards", 0), 0u) << call;
  s_.CloseAll();
}

// The record has the gold reward and no apply data. The panel must create that data, put the story
// card into it once, and append the card to the real rewards, so the card is treated like one that
// was won.
TEST_F(WorldDungeonPanelTest, TheStoryCardOfANewPlayerIsAddedOnceToAnApplyRecordMadeForIt) {
  s_.dialogue->forced = {eFORCED_DIALOGUE_TYPE::World1_Story_1_Guide};
  // The guide row supplies the reward: card 5001, once.
  s_.dialogue->guides[{10061, 2}] = {5001, 1};
  // The result carries rewards but no apply record.
  UI_BattleResult_WorldDungeon* panel = Open(Record({Reward(eREWARD_TYPE::Gold, 0, 500)}));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->RewardApplyData().has_value());
  ASSERT_TRUE(panel->RewardApplyData()->new_card_list.has_value());
  ASSERT_EQ(panel->RewardApplyData()->new_card_list->size(), 1u);
  EXPECT_EQ(panel->RewardApplyData()->new_card_list->front().card_idn, 5001);
  ASSERT_TRUE(panel->RealRewardList().has_value());
  EXPECT_EQ(panel->RealRewardList()->back().reward_type, eREWARD_TYPE::CardIDN);
  EXPECT_NE(panel->GuideReward(), nullptr);
  // The step is reported while the panel opens, before the presentation has run.
  EXPECT_TRUE(Contains(
      s_.calls, "dialogue.Step:" +
                    std::to_string(static_cast<int>(eFORCED_DIALOGUE_TYPE::World1_Story_1_Guide)) +
                    ":1"));
  // The popup for a new card belongs to the presentation, so its call can be expected only after
  // this wait.
  ASSERT_TRUE(RunUntilPresented(panel));
  EXPECT_TRUE(Contains(s_.calls, "ui.CardMake:5001")) << "the story card is presented";
  s_.CloseAll();
}

// The deck row counts every card from its state before the battle: the cards of the exp list to
// the state the account now holds, the updated cards to the state their record gives.
TEST_F(WorldDungeonPanelTest, TheDeckRowCountsEachCardFromBeforeTheBattleToItsNewState) {
  // A card of that level and exp, its level's exp running from 100 to 200.
  auto card = [](int idn, int level, int exp) {
    CS_CardData data;
    data.card_idn = idn;
    data.level = static_cast<std::int16_t>(level);
    data.exp = exp;
    data.level_prev_exp = 100;
    data.level_next_exp = 200;
    return data;
  };
  // The cards' maximum level comes with the login's card config, which the fixture's own login
  // does not pass to PlayerCardData.
  G2C_AccountLoginAck login;
  login.card_config.card_level_max = 30;
  PlayerCardData::Instance().SetupFromLogin(login);
  G2C_AccountLogin2Ack owned;
  // After the battle: 501 at 60 %; 502 as the account held it before its update arrived.
  owned.card_data_list = {card(501, 10, 160), card(502, 4, 100), card(503, 7, 150)};
  PlayerCardData::Instance().SetupFromLogin2(owned);
  BattleData::PrevBattleInfo prev = *BattleData::Instance().mPrevBattleInfo;
  // The starting points: 501 at (120 - 100) / 100 = 20 %, 502 at level 4 with 0 %, and 503 at 50
  // %. Card 503 is the same before and after and appears in neither list of the record.
  prev.m_BattleCardList = {BattleData::PrevBattleCardData::Of(card(501, 10, 120)),
                           BattleData::PrevBattleCardData::Of(card(502, 4, 100)),
                           BattleData::PrevBattleCardData::Of(card(503, 7, 150))};
  BattleData::Instance().SetPrevBattleInfo(prev);
  auto record = Record();
  CS_CardExpData gained;
  // For a card in the exp list the record carries the gain and no new state. The end is read from
  // the account, where 501 already has 160, hence 60 %.
  gained.card_idn = 501;
  gained.exp = 40;
  record->m_ExpData->card_exp_list = std::vector<CS_CardExpData>{gained};
  // The account still holds 502 at level 4, so its end has to come from this record: level 5 at
  // (150 - 100) / 100 = 50 %.
  record->m_ExpData->update_card_list = std::vector<CS_CardData>{card(502, 5, 150)};
  UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntilPresented(panel));
  EXPECT_FLOAT_EQ(panel->m_CardScroll->panel()->alpha(), 1.0f);
  DP2ListItemBase* row = panel->m_CardScroll->GetItem(0);
  ASSERT_NE(row, nullptr);
  UIPWDR_CardResultGroup* group = row->ItemComponent<UIPWDR_CardResultGroup>();
  ASSERT_NE(group, nullptr);
  const auto shown = [&](int cell) { return group->Cell(cell)->m_ExpPercentText->text(); };
  // Waits for the two moving cards together, as their counts can go on after the presentation and
  // need not end in the same frame.
  ASSERT_TRUE(h_.RunUntil([&] { return shown(0) == "60 %" && shown(1) == "50 %"; }, 300,
                          "the cards' counts"))
      << shown(0) << " " << shown(1);
  EXPECT_EQ(shown(2), "50 %") << "a card without gain keeps its state";
  s_.CloseAll();
}

// The first tutorial's two card-piece rewards: the guide points at each entry in turn, then the
// talk about them, then at the main-page button.
TEST_F(WorldDungeonPanelTest, TheFirstTutorialsPieceRewardsAreGuidedInTurnThenTheMainPage) {
  // Step 5 of 10 is done, so the tutorial is still needed and the panel goes on with step 6.
  Tutorial(eFORCED_DIALOGUE_TYPE::BasicGuide, 5);
  // Two guide rows, each giving a card's idn and a count: two pieces of 301 and three of 302.
  s_.dialogue->guides[{360, 1}] = {301, 2};
  s_.dialogue->guides[{360, 2}] = {302, 3};
  UI_BattleResult_WorldDungeon* panel = Open(Record({Reward(eREWARD_TYPE::Gold, 0, 500)}));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->RewardEntries().size(), 3u) << "the gold and the two pieces";
  EXPECT_EQ(panel->RealRewardList()->size(), 1u) << "the pieces are shown, not added";
  ASSERT_TRUE(Contains(s_.calls, StepCall(eFORCED_DIALOGUE_TYPE::BasicGuide, 6)));
  // The dialogue manager keeps the step it was told.
  PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 6);
  ASSERT_TRUE(RunUntilPresented(panel));
  ASSERT_TRUE(Contains(s_.calls, "dialogue.GuideAt:361:1"));
  // The callback is copied before it is called, because the call makes the panel store the next
  // callback in the same field. Calling through the field would replace the function while it
  // runs.
  std::function<void(int, int)> guideEnd = s_.dialogue->guideFinished;
  guideEnd(361, 1);
  ASSERT_TRUE(Contains(s_.calls, "dialogue.GuideAt:361:2")) << "then the second piece";
  // Fetched again, since the field now holds the callback for the second piece.
  guideEnd = s_.dialogue->guideFinished;
  guideEnd(361, 2);
  ASSERT_TRUE(Contains(s_.calls, "dialogue.Talk:361"));
  // Copied for the same reason as the guide callbacks; the end of the talk leads on to the main
  // lobby button.
  std::function<void(int)> talkEnd = s_.dialogue->talkFinished;
  talkEnd(361);
  EXPECT_TRUE(Contains(s_.calls, "dialogue.Guide:361:3:Btn_MainLobby"));
  s_.CloseAll();
}

// The heavenial opening tutorial: on its own stage the talk, whose end guides to the main page;
// without its guide row the tutorial is completed at once.
TEST_F(WorldDungeonPanelTest, TheHeavenialOpeningTalksOnItsStageOrCompletesWithoutItsRow) {
  using T = eFORCED_DIALOGUE_TYPE;
  struct Case {
    const char* name;
    bool row;
    int stage;  // of the row
    std::vector<std::string> calls;
  };
  const std::string complete =
      "dialogue.Complete:" + std::to_string(static_cast<int>(T::HeavenialOpenGuide));
  // The record is for dungeon 1, stage 2, so a row for stage 2 starts the talk and a row for stage
  // 3 does nothing at all. Without a row there is nothing to show, and the tutorial is reported
  // complete so that it does not stay open.
  const Case cases[] = {
      {"its stage",
       true,
       2,
       {StepCall(T::HeavenialOpenGuide, 1), "dialogue.Talk:9921",
        "dialogue.Guide:9921:2:Btn_MainLobby"}},
      {"another stage", true, 3, {}},
      {"no guide row", false, 0, {complete}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s_.calls.clear();
    // Both are left over from the case before. An old callback would be called below although this
    // case started no talk, and an old guide row would hide the case without one.
    s_.dialogue->talkFinished = nullptr;
    s_.dialogue->guides.clear();
    if (c.row) s_.dialogue->guides[{9921, 1}] = {1, c.stage};
    Tutorial(T::HeavenialOpenGuide, 0);
    UI_BattleResult_WorldDungeon* panel = Open(Record());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntilPresented(panel));
    // A talk callback exists only if the panel started the talk; the other two cases skip this.
    if (std::function<void(int)> talkEnd = s_.dialogue->talkFinished) talkEnd(9921);
    // Collects every dialogue call, not just the expected ones, so that an additional step or a
    // changed order fails too.
    std::vector<std::string> tutorial;
    for (const std::string& call : s_.calls) {
      if (call.rfind("dialogue.", 0) == 0) tutorial.push_back(call);
    }
    EXPECT_EQ(tutorial, c.calls);
    s_.CloseAll();
  }
}

// The exp gained is the reward's, or the total's rise where the game config asks for it; the bar
// starts where the battle found it, full with the maximum text at the maximum level.
TEST_F(WorldDungeonPanelTest, TheExpGainAndTheBarStartFromTheAccountBeforeTheBattle) {
  struct Case {
    const char* name;
    int levelMax;
    bool totalRise;
    const char* plus;
    float bar;
    const char* percent;
  };
  // With the flag the gain is the rise of the total, 1370 - 1240 = 130, in place of the reward's
  // 240. At the maximum level the bar is full and reads "MAX" whatever the fraction was before,
  // while the gain still shows the 240.
  const Case cases[] = {
      {"the reward's exp", 30, false, "+240", 0.2f, "20 %"},
      {"the total's rise", 30, true, "+130", 0.2f, "20 %"},
      {"at the maximum level", 12, false, "+240", 1.0f, "MAX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Login(12, 60, c.levelMax,
          c.totalRise ? eGameConfigFlag::DisableShowRewardExpWhenAccountMax
                      : static_cast<eGameConfigFlag>(0));
    BattleData::PrevBattleInfo prev = *BattleData::Instance().mPrevBattleInfo;
    // The total before the battle; without it the rise could not be worked out.
    prev.m_AccountExp = 1240;
    BattleData::Instance().SetPrevBattleInfo(prev);
    auto record = Record();
    record->m_ExpData->account_exp = 1370;
    record->m_ExpData->reward_account_exp = 240;
    UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_PlayerName->text(), "Aster");
    EXPECT_EQ(panel->m_PlusExp->text(), c.plus);
    // Read right after opening, before the count has moved the bar, so this is the 0.2 from before
    // the battle and not the account's present 0.37.
    EXPECT_NEAR(panel->m_ExpProgressBar->value(), c.bar, 0.001f);
    EXPECT_EQ(panel->m_ExpPercent->text(), c.percent);
    s_.CloseAll();
  }
}

// While the loop battle runs, no reward popup interrupts it, and a level-up that unlocks nothing
// keeps it running without the level-up popup; one that unlocks content stops it for the popup.
TEST_F(WorldDungeonPanelTest, ALoopBattleSkipsTheRewardPopupsAndALevelUpWithoutUnlocks) {
  CS_WorldDungeonConfig config;
  config.max_dungeon_idn = 1;
  // This flag permits a running loop to skip the level-up popup. Whether it does so still depends
  // on the unlocks, which the two rounds vary.
  config.has_flags = eDungeonConfigHasFlag::LevelUpPopupSkipLoopBattle;
  PlayerDungeonData::Instance().UpdateDungeonConfig(config, std::nullopt);
  CS_AchievementReward achievement;
  achievement.achievement_idn = 1204;
  achievement.real_reward_list = std::vector<CS_RewardData>{Reward(eREWARD_TYPE::Gem, 0, 20)};
  for (const bool unlocks : {false, true}) {
    SCOPED_TRACE(unlocks ? "a level-up that unlocks" : "a level-up without unlocks");
    s_.calls.clear();
    // Sent in both rounds. The first time it holds no locked content; the second time it holds one
    // that opens at level 13, the very level the record reaches from 12.
    G2C_AccountLoginPostNotify post;
    if (unlocks) {
      CS_ClientUnlockContent content;
      content.unlock_content = "Arena";
      content.unlocked_level = 13;
      post.locked_content_list = std::vector<CS_ClientUnlockContent>{content};
    }
    PlayerData::Instance().SetupFromLoginPost(post);
    BattleData::PrevBattleInfo prev;
    prev.m_BattleMode = eBattleMode::WorldDungeon;
    prev.m_AccountLevel = 12;
    BattleData::Instance().SetPrevBattleInfo(prev);
    // Set anew each round, because the round's end switches it off.
    BattleData::Instance().mLoopBattle = true;
    auto record =
        Record({Reward(eREWARD_TYPE::Gold, 0, 500), Reward(eREWARD_TYPE::CardIDN, 5001, 1)});
    record->m_CompleteAchievement = {achievement};
    record->m_ExpData->account_exp = 1250;
    record->m_ExpData->account_level_data.emplace().account_level = 13;
    UI_BattleResult_WorldDungeon* panel = Open(std::move(record));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntilPresented(panel));
    // The level-up popup opens after the presentation; these frames give it time to appear, or
    // show that it stays away.
    h_.Frames(30);
    for (const std::string& call : s_.calls)
      EXPECT_TRUE(call.rfind("ui.CardMake", 0) != 0 && call.rfind("ui.Rewards", 0) != 0)
          << "no reward popup during the loop: " << call;
    // The loop flag and the popup go together: the loop goes on exactly when no level-up popup
    // opens.
    EXPECT_EQ(BattleData::Instance().mLoopBattle, !unlocks);
    EXPECT_EQ(s_.Current<POPUP_AccountLevelUp>() != nullptr, unlocks);
    BattleData::Instance().mLoopBattle = false;
    s_.CloseAll();
  }
}

// Within a dungeon the next stage is enough, at Hard too. After the last stage the button leads to
// the next dungeon, which needs Normal difficulty and that dungeon to be open.
TEST_F(WorldDungeonPanelTest, TheNextStageButtonGoesOnlyWhereTheNextStageIsOpen) {
  struct Case {
    const char* name;
    int stage;
    eDUNGEON_DIFFICULTY difficulty;
    int maxDungeon;  // the highest open world dungeon
    bool shown;
  };
  // Dungeon 1 has three stages in the table, so stage 2 has a successor and stage 3 is the last.
  // The Hard case keeps dungeon 2 open, which shows that the difficulty alone hides the button.
  const Case cases[] = {
      {"a stage before the last", 2, eDUNGEON_DIFFICULTY::Hard, 1, true},
      {"the last stage at Hard", 3, eDUNGEON_DIFFICULTY::Hard, 2, false},
      {"the last stage with the next dungeon open", 3, eDUNGEON_DIFFICULTY::Normal, 2, true},
      {"the last stage with the next dungeon closed", 3, eDUNGEON_DIFFICULTY::Normal, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CS_WorldDungeonConfig config;
    config.max_dungeon_idn = c.maxDungeon;
    PlayerDungeonData::Instance().UpdateDungeonConfig(config, std::nullopt);
    // The button goes by this stage, not by the record's: Record still says stage 2 in the cases
    // for stage 3, and the button is hidden there all the same.
    BattleData::Instance().SetPrevStageInfo({1, c.stage, c.difficulty, 0, true});
    BattleData::PrevBattleInfo prev;
    prev.m_BattleMode = eBattleMode::WorldDungeon;
    BattleData::Instance().SetPrevBattleInfo(prev);  // the panel before cleared it
    UI_BattleResult_WorldDungeon* panel = Open(Record());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_NextStageButton->gameObject().activeSelf(), c.shown);
    s_.CloseAll();
  }
}

}  // namespace
