// The heavenial map: which stages are playable at a difficulty, the stage icons' titles, the stage
// request that only asks for what is missing, and the stage panel that a stage tap opens and whose
// ready button goes on with the heavenial battle mode.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/UITweener.h"
#include "net/dispatch/Network.h"
#include "net/messages/EventMissionMessages.h"
#include "platform/StartClientPorts.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerDungeonData.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/PAGE_WorldDungeonMap.h"
#include "screens/dungeons/UIPageSupportSupporterList.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::DungeonScene;

// Two heavenial dungeons of two stages each, and their map icons.
void LoadHeavenialTables() {
  // Stage 2 is the highest stage of either dungeon, which makes it the last stage for the play
  // marks, the panel's arrows and the opening of the next dungeon. The boss test loads its own
  // rows over these.
  DungeonInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Dungeon">)"
      R"(<Row IDN="1001" ID="Sky" Stage="1" UseSP="6" Step="1" MobID_1="Goblin" MobLv_1="3"/>)"
      R"(<Row IDN="1001" ID="Sky" Stage="2" UseSP="7" Step="1" MobID_1="Goblin" MobLv_1="4"/>)"
      R"(<Row IDN="1002" ID="Cloud" Stage="1" UseSP="8" Step="1" MobID_1="Goblin" MobLv_1="5"/>)"
      R"(<Row IDN="1002" ID="Cloud" Stage="2" UseSP="9" Step="1" MobID_1="Goblin" MobLv_1="6"/>)"
      R"(</DataList>)");
  // The table's y counts downwards: the title position 500,500 of 1001 is looked for at (500,
  // -500) on the map. Icon x 450 of stage 1001-2 is likewise where the title is expected once that
  // stage is open.
  WorldMapIconInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBC_WorldMapIcon">)"
      R"(<Row DungeonIDN="1001" StageIDX="1" IconPosition="300,400" TitlePosition="500,500"/><Row DungeonIDN="1001" StageIDX="2" IconPosition="450,400"/>)"
      R"(<Row DungeonIDN="1002" StageIDX="1" IconPosition="600,400"/><Row DungeonIDN="1002" StageIDX="2" IconPosition="750,400"/>)"
      R"(</DataList>)");
}

// Sets the heavenial rules the tests rest on: three stars per stage, so the two stages of a
// dungeon hold six, and 1002 as the highest dungeon at Normal and Hard. Each dungeon gets an entry
// per difficulty, four in all; VeryHard gets none.
void Configure() {
  CS_WorldDungeonConfig world;
  world.max_dungeon_idn = 1;
  world.dungeon_result_star_max = 3;
  CS_HeavenialDungeonConfig heavenial;
  heavenial.normal_max_dungeon_idn = 1002;
  heavenial.hard_max_dungeon_idn = 1002;
  heavenial.stage_result_star_max = 3;
  heavenial.require_worlddungeon_clear = 0;
  std::vector<CS_HeavenialEachDungeonConfig> each_list;
  for (int32_t idn : {1001, 1002}) {
    for (auto difficulty : {eDUNGEON_DIFFICULTY::Normal, eDUNGEON_DIFFICULTY::Hard}) {
      CS_HeavenialEachDungeonConfig each;
      each.dungeon_idn = idn;
      each.difficulty = difficulty;
      // This limit gives the ready button its (3/3) while nothing has been played, as Records
      // leaves the play count alone.
      each.daily_free_max = 3;
      each_list.push_back(each);
    }
  }
  heavenial.each_dungeon_config_list = each_list;
  PlayerDungeonData::Instance().UpdateDungeonConfig(world, heavenial);
}

// The stage records of a dungeon: (stage, difficulty, stars) of the completed ones.
struct Cleared {
  uint8_t stage;
  eDUNGEON_DIFFICULTY difficulty;
  uint8_t stars;
};
// The list replaces the dungeon's earlier one: in the playability test a case with stage 1 alone
// expects Hard closed right after a case that had starred both stages. An empty list also counts
// as known, so the map then asks nothing for that dungeon.
void Records(int32_t dungeon, const std::vector<Cleared>& cleared) {
  std::vector<CS_WorldDungeonStageData> list;
  for (const Cleared& c : cleared) {
    CS_WorldDungeonStageData stage;
    stage.stage_idx = c.stage;
    stage.difficulty = c.difficulty;
    stage.result_star = c.stars;
    stage.is_complete = true;
    stage.last_stage_start_check_time = TolvTime::REAL_TIME();
    list.push_back(stage);
  }
  PlayerDungeonData::Instance().UpdateWorldDungeonStage(dungeon, list);
}

class HeavenialMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed start leaves SetUp here, and gtest then skips the test body, so no test runs
    // against a scene that is not up.
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(Account{});
    LoadHeavenialTables();
    Configure();
  }
  // With the game connection down the shell holds no input lock for the map's unanswered
  // requests, so a test that only reads the cached records can tap without answering them.
  static void ReadRecordsOnly() { Network::Instance().DisconnectAll(0, ""); }
  // Must stay declared before s_, whose initializer takes a reference to it: members are built in
  // the order of declaration and destroyed in reverse.
  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

// Calls the static rule directly, with no page loaded. The three-star maximum decides the Hard
// cases: stage 1 alone gives 3 of the 6 normal stars and keeps 1001 closed at Hard, both stages
// give 6 and open its first stage, while hard stage 2 still waits for a hard record of stage 1.
TEST_F(HeavenialMapTest, StagesArePlayableAfterTheOneBeforeThemAndAboveNormalOnceTheDungeonIsOpen) {
  using D = eDUNGEON_DIFFICULTY;
  struct Case {
    const char* name;
    std::vector<Cleared> first, second;  // records of 1001 and 1002
    int32_t dungeon;
    uint8_t stage;
    D difficulty;
    bool playable, completed;
  };
  const Case cases[] = {
      {"stage 1 of the first dungeon with no records", {}, {}, 1001, 1, D::Normal, true, false},
      {"stage 2 waits for stage 1", {}, {}, 1001, 2, D::Normal, false, false},
      {"stage 2 after stage 1", {{1, D::Normal, 1}}, {}, 1001, 2, D::Normal, true, false},
      {"a completed stage", {{1, D::Normal, 2}}, {}, 1001, 1, D::Normal, true, true},
      {"the next dungeon waits for the last stage",
       {{1, D::Normal, 3}},
       {},
       1002,
       1,
       D::Normal,
       false,
       false},
      {"the next dungeon after the last stage",
       {{1, D::Normal, 3}, {2, D::Normal, 3}},
       {},
       1002,
       1,
       D::Normal,
       true,
       false},
      {"hard before the dungeon's normal stars",
       {{1, D::Normal, 3}},
       {},
       1001,
       1,
       D::Hard,
       false,
       false},
      {"hard once every normal star is earned",
       {{1, D::Normal, 3}, {2, D::Normal, 3}},
       {},
       1001,
       1,
       D::Hard,
       true,
       false},
      {"hard stage 2 waits for hard stage 1",
       {{1, D::Normal, 3}, {2, D::Normal, 3}},
       {},
       1001,
       2,
       D::Hard,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Records(1001, c.first);
    Records(1002, c.second);
    // Starts true so that a Playable that left its out parameter untouched would fail the cases
    // that expect false.
    bool completed = true;
    EXPECT_EQ(PWDM_HeavenialStageIcon::Playable(c.dungeon, c.stage, c.difficulty, completed),
              c.playable);
    EXPECT_EQ(completed, c.completed);
  }
}

// Walks from the map to PAGE_Support with answers given by hand: the stage records come first,
// then the achievements, then a tap on the icon opens the panel, and its ready button stores the
// selection and moves on to the next page.
TEST_F(HeavenialMapTest,
       TheMapAsksOnlyForMissingStagesShowsTheIconsAndTheStagePanelGoesOnInHeavenialMode) {
  Records(1001, {{1, eDUNGEON_DIFFICULTY::Normal, 2}});
  s_.CaptureRequests();
  s_.shell.main->LoadPage("PAGE_WorldDungeonMap",
                          {int32_t{1001}, uint8_t{0}, eDUNGEON_DIFFICULTY::Normal});
  h_.Frames(5);
  const auto asked = s_.Sent("C2G_DungeonStageInfoGet");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->As<C2G_DungeonStageInfoGet>().dungeon_idns, std::vector<int32_t>{1002})
      << "1001 is cached";
  // The acknowledgement carries no stages in this test, so the records of 1002 go into the model
  // first and are there when the answer lets the page go on.
  Records(1002, {});
  s_.Answer("C2G_DungeonStageInfoGet", G2C_DungeonStageInfoGetAck{});
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap"));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Frames(3);

  // Titles and icon names number the dungeons from 1: stage 1 of 1002 is Stage_2_1 with the title
  // 2-1.
  EXPECT_EQ(s_.Label("**/PAGE_WorldDungeonMap/Icons/Stage_2_1/Title"), "2-1");
  auto* second = h_.Find<PWDM_HeavenialStageIcon>("**/PAGE_WorldDungeonMap/Icons/Stage_1_2");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsPlayable());
  EXPECT_FALSE(
      h_.Find<PWDM_HeavenialStageIcon>("**/PAGE_WorldDungeonMap/Icons/Stage_2_1")->IsPlayable());

  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Stage_1_2");
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpen());
  h_.Seconds(0.6f);  // the panel slides in
  EXPECT_EQ(s_.Label("**/PAGE_WorldDungeonMap/DungeonStage/Title"), "TBL_Dungeon_Name_1001 1-2");
  EXPECT_EQ(s_.Label("**/PAGE_WorldDungeonMap/DungeonStage/Btn_Ready/Text"),
            "PAGE_WorldDungeonMap_StageReadyBtn (3/3)");
  h_.Tap("**/PAGE_WorldDungeonMap/DungeonStage/Btn_Ready");
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Support"));
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 1001);
  EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX, 2);
  EXPECT_EQ(h_.Find<PAGE_Support>("**/PAGE_Support")->BattleMode(), eBattleMode::HeavenialDungeon);
}

// Each stage icon's marks: the play-stage marks lit on its dungeon's last stage, the completed or
// else the playable mark showing with its animation playing, the others hidden and stopped, and
// the target alert of a drop guide likewise; a change of difficulty sets them again.
TEST_F(HeavenialMapTest, TheStageMarksShowAndAnimateByTheStagesStateAndTheLastStageIsMarked) {
  Records(1001, {{1, eDUNGEON_DIFFICULTY::Normal, 2}});
  Records(1002, {});
  // The drop guide names stage 2 of 1002 at Normal, a stage that is not playable yet: the alert
  // depends on the target, not on whether the stage is open.
  const DungeonDropItemInfo target(1002, {2}, "", "", eDUNGEON_DIFFICULTY::Normal);
  s_.shell.main->LoadPage("PAGE_WorldDungeonMap",
                          {int32_t{1001}, uint8_t{0}, eDUNGEON_DIFFICULTY::Normal,
                           std::vector<DungeonDropItemInfo>{target}});
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap"));
  h_.Frames(3);
  struct Case {
    const char* stage;
    // 1 on a dungeon's last stage and 0 elsewhere: with two stages per dungeon, Stage_1_2 and
    // Stage_2_2 are lit.
    int playMarks;  // the state of the three play-stage marks
    bool completed, playable, alert;
  };
  const Case normal[] = {
      {"Stage_1_1", 0, true, false, false},
      {"Stage_1_2", 1, false, true, false},
      {"Stage_2_1", 0, false, false, false},
      {"Stage_2_2", 1, false, false, true},
  };
  const auto check = [&](const Case& c) {
    SCOPED_TRACE(c.stage);
    auto* icon =
        h_.Find<PWDM_HeavenialStageIcon>(std::string("**/PAGE_WorldDungeonMap/Icons/") + c.stage);
    ASSERT_NE(icon, nullptr);
    for (const auto& mark : icon->m_PlayStageIcons) EXPECT_EQ(mark->activeIndex(), c.playMarks);
    EXPECT_EQ(icon->m_CompletedRoot->activeSelf(), c.completed);
    EXPECT_EQ(icon->m_CompletedAnim->isPlaying(), c.completed);
    EXPECT_EQ(icon->m_PlayableRoot->activeSelf(), c.playable);
    EXPECT_EQ(icon->m_PlayableAnim->isPlaying(), c.playable);
    EXPECT_EQ(icon->m_TargetAlertIcon->activeSelf(), c.alert);
    EXPECT_EQ(icon->m_TargetAlertAnim->isPlaying(), c.alert);
  };
  for (const Case& c : normal) check(c);
  // At Hard nothing is open yet: every mark stops, only the last stages keep their play marks.
  h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap")
      ->ChangeDifficulty(eDUNGEON_DIFFICULTY::Hard, false);
  // Looks at the same icons again, with just the play marks carried over from the Normal table.
  // The alert of Stage_2_2 goes out too, as its target was given for Normal.
  for (const Case& c : normal) check({c.stage, c.playMarks, false, false, false});
}

// A priced heavenial play goes with the start once its cost check passes; a cost the player cannot
// pay is refused and the priced play is kept for another try.
TEST_F(HeavenialMapTest, APricedPlayGoesWithTheStartOnlyWhenThePlayerCanPay) {
  struct Case {
    int32_t price;
    bool sent;
  };
  const Case cases[] = {{15000, true}, {90000, false}};  // the account holds 15200 gold
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    Records(1001, {});
    Records(1002, {});
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    // Naming stage 1 makes the panel open by itself once the achievements are answered, so the
    // ready button can be tapped without tapping an icon.
    ASSERT_TRUE(
        s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{1}, eDUNGEON_DIFFICULTY::Normal}));
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(0.6f);  // the panel slides in
    h_.Tap("**/PAGE_WorldDungeonMap/DungeonStage/Btn_Ready");
    ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Support"));
    CS_RewardData price;
    price.reward_type = eREWARD_TYPE::Gold;
    price.reward_count = c.price;
    // The config has no priced plays, so the price is put into the selection by hand, after the
    // ready tap and before the battle start reads it.
    PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM = price;
    const size_t before = s_.Sent("C2G_WorldDungeonStageStart").size();
    h_.Find<UIPageSupportSupporterList>("**/PAGE_Support/SupportList")->OnClickBattleStart();
    h_.Frames(3);
    const auto starts = s_.Sent("C2G_WorldDungeonStageStart");
    // Has to stop the test on a mismatch: starts.back() below needs at least one entry. With 15200
    // gold, 15000 gives one new start and 90000 none.
    ASSERT_EQ(starts.size() - before, c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(starts.back()->As<C2G_WorldDungeonStageStart>().selected_req_item_type,
                eREWARD_TYPE::Gold);
    } else {
      EXPECT_EQ(s_.Toast(), "PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm");
    }
    // No answer to the start is given in either pass, so a sent price is still held at this point
    // as well as a refused one.
    EXPECT_TRUE(PlayerDungeonData::Instance().LAST_SELECTED_REQ_ITEM.has_value())
        << "kept until a start succeeds";
  }
}

// The records make 1002-2 the furthest stage that can be entered: 1001 is fully cleared and 1002-1
// completed. The arrows cross from one dungeon to the next, and an arrow with nowhere to go is
// hidden.
TEST_F(HeavenialMapTest, ThePanelsArrowsStepToTheNeighbouringEnterableStages) {
  using D = eDUNGEON_DIFFICULTY;
  Records(1001, {{1, D::Normal, 3}, {2, D::Normal, 3}});
  Records(1002, {{1, D::Normal, 1}});
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{1}, D::Normal}));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  ASSERT_TRUE(panel->IsOpen());
  h_.Seconds(0.6f);  // the panel slides in
  struct Step {
    const char* tap;  // nullptr: only look
    int32_t dungeon;
    uint8_t stage;
    bool prev, next;
  };
  // The steps build on each other, so their order matters: next goes 1001-1, 1001-2, 1002-1,
  // 1002-2, and prev then returns to 1002-1.
  const Step steps[] = {
      {nullptr, 1001, 1, false, true},  // the first stage of heavenial dungeon 1001 has no previous
                                        // one
      {"Btn_StageNext", 1001, 2, true, true},
      {"Btn_StageNext", 1002, 1, true, true},
      {"Btn_StageNext", 1002, 2, true, false},  // not complete yet, and the last stage of the
                                                // highest dungeon
      {"Btn_StagePrev", 1002, 1, true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.dungeon) + "-" + std::to_string(step.stage));
    if (step.tap != nullptr)
      h_.Tap(std::string("**/PAGE_WorldDungeonMap/DungeonStage/") + step.tap);
    EXPECT_EQ(panel->DungeonIDN(), step.dungeon);
    EXPECT_EQ(panel->StageIDX(), step.stage);
    EXPECT_EQ(h_.Find("**/PAGE_WorldDungeonMap/DungeonStage/Btn_StagePrev")->activeSelf(),
              step.prev);
    EXPECT_EQ(h_.Find("**/PAGE_WorldDungeonMap/DungeonStage/Btn_StageNext")->activeSelf(),
              step.next);
  }
}

TEST_F(HeavenialMapTest, TheBackKeyFirstClosesTheStagePanel) {
  Records(1001, {});
  Records(1002, {});
  s_.CaptureRequests();
  ASSERT_TRUE(
      s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{1}, eDUNGEON_DIFFICULTY::Normal}));
  EXPECT_TRUE(s_.Sent("C2G_DungeonStageInfoGet").empty()) << "nothing missing, nothing asked";
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  ASSERT_TRUE(panel->IsOpen()) << "the stage asked for opens once the achievements are in";
  // True says that the key was used up, here on closing the panel; with nothing left to close, the
  // second call returns false and the key goes on to the page's own handling.
  EXPECT_TRUE(page->HandleBackKeyClicked());
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(page->HandleBackKeyClicked()) << "then the key is the page's";
}

TEST_F(HeavenialMapTest, ThePanelSlidesBetweenItsMarksAndItsStoryOpensByItsButtonsAndClosesWithIt) {
  Records(1001, {});
  Records(1002, {});
  s_.CaptureRequests();
  ASSERT_TRUE(
      s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{1}, eDUNGEON_DIFFICULTY::Normal}));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpen());
  // Tells whether the sliding object stands at a mark, by local x alone and within one unit,
  // because a spring nears its goal without having to land on it exactly.
  const auto at = [&](const engine::Ref<engine::GameObject>& mark) {
    return std::abs(panel->m_PositionObj->transform().localPosition().x -
                    mark->transform().localPosition().x) < 1.0f;
  };
  EXPECT_FALSE(at(panel->m_ShowPosition)) << "it slides rather than jumps";
  // Its spring (strength 8) brings it within a unit of the mark in about a second, later than a
  // half-second tween would.
  h_.Seconds(0.6f);
  EXPECT_FALSE(at(panel->m_ShowPosition)) << "still on its way";
  h_.Seconds(0.6f);
  EXPECT_TRUE(at(panel->m_ShowPosition));
  EXPECT_FLOAT_EQ(panel->m_StoryPanel->alpha(), 0.0f);

  struct Step {
    const char* tap;
    bool shown;
  };
  // The button toggles the story, first open and then shut; the third tap opens it again so that
  // the story's own close button has something to close.
  const Step steps[] = {{"Btn_Story", true},
                        {"Btn_Story", false},
                        {"Btn_Story", true},
                        {"StoryPanel/Btn_Close", false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tap);
    h_.Tap(std::string("**/PAGE_WorldDungeonMap/DungeonStage/") + step.tap);
    EXPECT_EQ(panel->IsShowStory(), step.shown);
    EXPECT_FLOAT_EQ(panel->m_StoryPanel->alpha(), step.shown ? 1.0f : 0.0f);
    EXPECT_EQ(panel->m_StoryBtnSprite->activeIndex(), step.shown ? 1 : 0);
    EXPECT_EQ(panel->m_StoryBtnIconSprite->activeIndex(), step.shown ? 1 : 0);
  }
  EXPECT_EQ(panel->m_StoryText->Label()->text(), "TBL_Dungeon_Description_1001");

  // The story is opened once more so that a single back key has both the story and the panel to
  // close.
  h_.Tap("**/PAGE_WorldDungeonMap/DungeonStage/Btn_Story");
  ASSERT_TRUE(panel->IsShowStory());
  EXPECT_TRUE(page->HandleBackKeyClicked());
  EXPECT_FALSE(panel->IsShowStory()) << "the story closes with the panel";
  h_.Seconds(1.2f);
  EXPECT_TRUE(at(panel->m_HidePosition));
  EXPECT_FLOAT_EQ(panel->m_Panel->alpha(), 0.0f);
}

// The record of achievement 501 (the first dungeon's normal stars).
void StarRecord(uint8_t step, bool completed, bool finished) {
  // Empties the achievement data first, so each call leaves the record of 501 as the sole state;
  // without it a finished entry could stay on from an earlier case.
  PlayerAchieveData::Instance().ClearFromLogout();
  CS_AchievementContainer container;
  CS_AchievementData data;
  data.achievement_idn = 501;
  data.achieve_step = step;
  data.is_completed = completed;
  container.updated_list = std::vector<CS_AchievementData>{data};
  // The finished list stays unset unless asked for. emplace() creates the vector inside the
  // optional and emplace_back() returns the new entry, whose idn is then set.
  if (finished) container.finished_list.emplace().emplace_back().achievement_idn = 501;
  PlayerAchieveData::Instance().UpdateAchievement(container);
}

// Follows a dungeon's star achievement from the count of stars to the taking of a step. The
// progress bar measures against the last step: 2 and 3 normal stars make 5, and the table's second
// step asks for 6, so the bar stands at 5/6.
TEST_F(HeavenialMapTest, ADungeonPanelCountsItsDifficultysStarsAndItsStepsFollowTheRecord) {
  using D = eDUNGEON_DIFFICULTY;
  // Both rows share the idn 501 and differ by step, and the group name ties them to the Normal
  // stars of the first dungeon; 1002 has no row, hence no steps.
  AchievementInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Achievement">)"
      R"(<Row IDN="501" AchieveGroup="Heavenial1_ClearStar" AchieveStep="1" AchieveValue="3" RewardType="Gold" RewardCount="100"/>)"
      R"(<Row IDN="501" AchieveGroup="Heavenial1_ClearStar" AchieveStep="2" AchieveValue="6" RewardType="Gold" RewardCount="200"/>)"
      R"(</DataList>)");
  Records(1001, {{1, D::Normal, 2}, {2, D::Normal, 3}, {1, D::Hard, 1}});
  Records(1002, {});
  StarRecord(1, true, false);
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{0}, D::Normal}));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Frames(2);
  auto* info = h_.Find<PWDM_HeavenialDungeonInfo>("**/PAGE_WorldDungeonMap/Icons/Dungeon_1");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->StarsEarned(), 5) << "the hard star is not the normal map's";
  EXPECT_EQ(info->m_TotalStarCount->text(), "x5");
  EXPECT_FLOAT_EQ(info->m_AchieveProgress->value(), 5.0f / 6.0f);
  ASSERT_EQ(info->Steps().size(), 2u);
  EXPECT_EQ(
      h_.Find<PWDM_HeavenialDungeonInfo>("**/PAGE_WorldDungeonMap/Icons/Dungeon_2")->Steps().size(),
      0u)
      << "the second dungeon's stars have no achievement in the table";

  // One record of 501 describes both steps: a step below achieve_step counts as taken, the step
  // itself is takeable when completed, and the finished list marks the last one taken too. So step
  // 2 completed gives done1 and take2, and with finished set, done1 and done2.
  struct Case {
    const char* name;
    uint8_t step;
    bool completed, finished;
    bool take1, done1, take2, done2;
  } cases[] = {
      {"step 1 reached", 1, true, false, true, false, false, false},
      {"step 1 under way", 1, false, false, false, false, false, false},
      {"step 1 taken, step 2 reached", 2, true, false, false, true, true, false},
      {"every step taken", 2, true, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarRecord(c.step, c.completed, c.finished);
    info->RefreshAchievement();
    const PWDM_HeavenialAchieveReward& first = *info->Steps()[0];
    const PWDM_HeavenialAchieveReward& second = *info->Steps()[1];
    EXPECT_EQ(first.IsTakeEnable(), c.take1);
    EXPECT_FLOAT_EQ(first.m_FinishedIcon->alpha(), c.done1 ? 1.0f : 0.0f);
    EXPECT_EQ(second.IsTakeEnable(), c.take2);
    EXPECT_FLOAT_EQ(second.m_FinishedIcon->alpha(), c.done2 ? 1.0f : 0.0f);
  }

  // A takeable step's tap asks for its achievement's reward; the answer refreshes the steps.
  StarRecord(1, true, false);
  info->RefreshAchievement();
  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Dungeon_1/Achieve/Steps/Step_1");
  const auto taken = s_.Sent("C2G_AchievementTakeReward");
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0]->As<C2G_AchievementTakeReward>().achievement_idn, 501);
  EXPECT_TRUE(DungeonScene::InputLocked());
  // The new record must be in the model before the answer arrives, because the answer refreshes
  // the steps from it. With step 2 under way, step 1 shows as taken.
  StarRecord(2, false, false);
  G2C_AchievementTakeRewardAck ack;
  ack.reward_data.emplace();
  s_.Answer("C2G_AchievementTakeReward", ack);
  h_.Frames(3);
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_FLOAT_EQ(info->Steps()[0]->m_FinishedIcon->alpha(), 1.0f);
  EXPECT_FALSE(info->Steps()[0]->IsTakeEnable());
  // The table is a singleton shared by the whole test program, so it is dropped here to keep
  // achievement 501 out of tests that expect no star steps.
  AchievementInfoManager::ClearInstance();
}

// The panel shows the stage's monsters, the boss first on the dungeon's last stage, and each
// equipment that may drop at the difficulty once.
TEST_F(HeavenialMapTest, ThePanelListsTheStagesMonstersBossFirstAndItsDropsOnce) {
  ReadRecordsOnly();
  // Stage 2 gets three monsters, with levels 4, 9 and 4, so the level alone tells which one leads
  // the list: MobID_2 is the middle one of its single step.
  DungeonInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Dungeon">)"
      R"(<Row IDN="1001" ID="Sky" Stage="1" UseSP="6" Step="1" MobID_1="Goblin" MobLv_1="3"/>)"
      R"(<Row IDN="1001" ID="Sky" Stage="2" UseSP="7" Step="1" MobID_1="Goblin" MobLv_1="4" MobID_2="Goblin" MobLv_2="9" MobID_3="Goblin" MobLv_3="4"/>)"
      R"(</DataList>)");
  EquipmentInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Equipment">)"
      R"(<Row IDN="7" ID="Sword" SocketType="Weapon" Grade="3"/><Row IDN="8" ID="Helm" SocketType="Armor" Grade="5"/>)"
      R"(</DataList>)");
  // The second literal goes on with the same Row, as adjacent string literals are joined: stage 2
  // drops Sword, Helm and Sword again at Normal, and Axe at Hard.
  DungeonDropInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_DungeonDrop">)"
      R"(<Row IDN="1001" ID="Sky" Stage="2" Normal_EquipID_1="Sword" Normal_EquipRate_1="30" Hard_EquipID_1="Axe" )"
      R"(Normal_EquipID_2="Helm" Normal_EquipRate_2="5" Normal_EquipID_3="Sword" Normal_EquipRate_3="1"/>)"
      R"(</DataList>)");
  Records(1001, {{1, eDUNGEON_DIFFICULTY::Normal, 2}});
  Records(1002, {});
  s_.shell.main->LoadPage("PAGE_WorldDungeonMap",
                          {int32_t{1001}, uint8_t{0}, eDUNGEON_DIFFICULTY::Normal});
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap"));
  h_.Frames(3);
  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Stage_1_2");
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpen());

  // The boss is the middle monster of the last step; it leads, the others follow in table order.
  ASSERT_EQ(panel->MonsterList().size(), 3u);
  EXPECT_EQ(panel->MonsterList()[0].MobLv, 9);
  EXPECT_EQ(panel->MonsterList()[1].MobLv, 4);
  auto* boss = h_.Find<UI_CardSmall>("**/DungeonStage/Monsters/Boss");
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->gameObject().activeInHierarchy());
  // The boss mark stands over the leading card, and only on the boss stage.
  auto* mark = h_.Find<UISprite>("**/DungeonStage/BossMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->gameObject().activeInHierarchy());
  EXPECT_EQ(mark->spriteName(), "icon_boss");
  EXPECT_NEAR(mark->transform().position().x, boss->transform().position().x, 0.5f);
  EXPECT_GT(mark->transform().position().y, boss->transform().position().y);
  // Setup switches the open panel between stages without going through the map. Stage 2 has to be
  // set again after the look at stage 1, as the drops checked below belong to it.
  panel->Setup(1001, 1, eDUNGEON_DIFFICULTY::Normal);
  h_.Frames(2);
  EXPECT_FALSE(mark->gameObject().activeInHierarchy()) << "stage 1 is no boss stage";
  panel->Setup(1001, 2, eDUNGEON_DIFFICULTY::Normal);
  h_.Frames(2);

  // The hard-only axe is left out, the second sword entry too; the higher grade comes first.
  std::vector<std::string> drops;
  for (const DungeonDropEquipInfo& entry : panel->DropEquipmentList())
    drops.push_back(entry.EquipID);
  EXPECT_EQ(drops, (std::vector<std::string>{"Helm", "Sword"}));
  auto* first = h_.Find<UIRewardListItem>("**/DungeonStage/Drops/Drop_1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->gameObject().activeInHierarchy());
  ASSERT_TRUE(first->RewardData());
  EXPECT_EQ(first->RewardData()->reward_type, eREWARD_TYPE::EquipmentIDN);
  // The first cell must carry Helm: for equipment, reward_value holds the idn, 8 here, not the
  // grade of 5.
  EXPECT_EQ(first->RewardData()->reward_value, 8);
  EXPECT_NE(h_.Find<UIRewardListItem>("**/DungeonStage/Drops/Drop_2"), nullptr);
}

// Opening a stage brings it beside the panel and its dungeon's title over it; closing takes them
// back.
TEST_F(HeavenialMapTest, TheOpenPanelBringsItsStageIntoViewAndClosingTakesTheMapBack) {
  ReadRecordsOnly();
  Records(1001, {{1, eDUNGEON_DIFFICULTY::Normal, 2}});
  Records(1002, {});
  ASSERT_TRUE(
      s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{0}, eDUNGEON_DIFFICULTY::Normal}));
  h_.Frames(3);
  auto* info = h_.Find<PWDM_HeavenialDungeonInfo>("**/PAGE_WorldDungeonMap/Icons/Dungeon_1");
  ASSERT_NE(info, nullptr);
  // The title's place on the map (the icon table's title position); the page opened on stage 1.
  const engine::Vector3 home{500, -500, 0};
  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Stage_1_2");
  h_.Seconds(2.0f);
  // 450 is the icon x of stage 1001-2 in the table; the title follows along x and keeps its
  // height, as the next check shows.
  EXPECT_NEAR(info->m_Root->transform().localPosition().x, 450.0f, 1.0f)
      << "the title stands over the stage";
  EXPECT_NEAR(info->m_Root->transform().localPosition().y, home.y, 0.01f);
  auto* icons = h_.Find("**/PAGE_WorldDungeonMap/Icons");
  ASSERT_NE(icons, nullptr);
  const float moved = icons->transform().localPosition().x;
  // The map rests at -720, half the screen width of 1440. With the panel's offset of 370, stage x
  // 450 asks for -720 - (450 - 370) = -800, so a value below -720 shows that it moved the right
  // way.
  EXPECT_LT(moved, -720.0f) << "the map slid so the stage clears the panel";

  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  page->BackToTheBGOnHeavenial();
  h_.Seconds(2.0f);
  EXPECT_NEAR(info->m_Root->transform().localPosition().x, home.x, 1.0f);
  // A stage with no icon moves nothing.
  page->DoStageMoveToMapCenter(false, true, 1009, 1, 0, 700);
  h_.Seconds(0.5f);
  EXPECT_NEAR(info->m_Root->transform().localPosition().x, home.x, 1.0f);
}

// The tabs switch the map's difficulty: the stage icons' playability and the dungeons' star
// achievements follow, and the tabs stay out of the way while the stage panel is open.
TEST_F(HeavenialMapTest, TheDifficultyTabsSwitchTheStagesAndTheStarAchievements) {
  s_.CaptureRequests();
  using D = eDUNGEON_DIFFICULTY;
  // The table has a Hard group and no Normal one, so the step count itself shows which difficulty
  // the dungeon's title reads: 0 steps at Normal, 1 at Hard.
  AchievementInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Achievement">)"
      R"(<Row IDN="502" AchieveGroup="HeavenialHard1_ClearStar" AchieveStep="1" AchieveValue="3" RewardType="Gold" RewardCount="100"/>)"
      R"(</DataList>)");
  Records(1001, {{1, D::Normal, 3}, {2, D::Normal, 3}});
  Records(1002, {});
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{0}, D::Normal}));
  EXPECT_TRUE(s_.Sent("C2G_DungeonStageInfoGet").empty()) << "both dungeons' stages are cached";
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Frames(3);
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->m_DifficultyTabs->activeSelf()) << "the panel opened on the last stage played";
  // The tabs are hidden while the panel is open, so it has to be closed before a tab can be
  // tapped.
  page->BackToTheBGOnHeavenial();
  EXPECT_TRUE(page->m_DifficultyTabs->activeSelf());
  auto* info = h_.Find<PWDM_HeavenialDungeonInfo>("**/PAGE_WorldDungeonMap/Icons/Dungeon_1");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->Steps().empty()) << "no normal star achievement in the table";

  h_.Tap("**/PAGE_WorldDungeonMap/DifficultyTabs/Tab_Hard");
  EXPECT_EQ(page->Difficulty(), D::Hard);
  EXPECT_TRUE(h_.Find<PWDM_HeavenialStageIcon>("**/Icons/Stage_1_1")->IsPlayable())
      << "every normal star earned";
  EXPECT_FALSE(h_.Find<PWDM_HeavenialStageIcon>("**/Icons/Stage_1_2")->IsPlayable())
      << "hard stage 1 first";
  EXPECT_FALSE(h_.Find<PWDM_HeavenialStageIcon>("**/Icons/Stage_1_1")->IsCompleted())
      << "the normal record is not hard's";
  EXPECT_EQ(info->Steps().size(), 1u);

  // A stage opened at hard hides the tabs; its panel shows the hard stage.
  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Stage_1_1");
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->Difficulty(), D::Hard);
  EXPECT_FALSE(page->m_DifficultyTabs->activeSelf());
  AchievementInfoManager::ClearInstance();
}

// A stage chosen at another difficulty (the stage panel's own difficulty buttons) sets every stage
// icon up again for that difficulty, and the tabs stay hidden behind the open panel.
TEST_F(HeavenialMapTest, AStageChosenAtAnotherDifficultySetsTheStageIconsUpForIt) {
  s_.CaptureRequests();
  using D = eDUNGEON_DIFFICULTY;
  Records(1001, {{1, D::Normal, 3}, {2, D::Normal, 3}});
  Records(1002, {});
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{0}, D::Normal}));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Frames(3);
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  ASSERT_NE(page, nullptr);
  auto* first = h_.Find<PWDM_HeavenialStageIcon>("**/Icons/Stage_1_1");
  auto* second = h_.Find<PWDM_HeavenialStageIcon>("**/Icons/Stage_1_2");
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(second->IsCompleted()) << "cleared at normal";
  ASSERT_TRUE(second->IsPlayable());

  // One call has to switch the page's difficulty and set the icons up again: afterwards stage 1 is
  // open at Hard through the six normal stars, while stage 2 waits for a hard record.
  page->OnDungeonStageClicked(1001, 1, D::Hard);
  EXPECT_EQ(page->Difficulty(), D::Hard);
  EXPECT_FALSE(first->IsCompleted()) << "the normal record is not hard's";
  EXPECT_TRUE(first->IsPlayable());
  EXPECT_FALSE(second->IsPlayable()) << "hard stage 1 first";
  EXPECT_FALSE(page->m_DifficultyTabs->activeSelf());
}

// Works on the static function alone, with a grade function passed in, so neither a page nor an
// equipment table is needed. The cases fix the order of its work: entries above the difficulty are
// dropped first, repeats next, then the rest is sorted by grade downwards and by rate upwards.
TEST(DungeonStageDrops, KeepTheFirstOfEachEquipmentUpToTheDifficultyByGradeThenRarity) {
  using D = eDUNGEON_DIFFICULTY;
  struct Case {
    const char* name;
    std::vector<DungeonDropEquipInfo> entries;
    D difficulty;
    std::vector<std::string> shown;
  };
  // Grades: a 5, b and c 3, d 1.
  const auto grade = [](std::string_view id) { return id == "a" ? 5 : id == "d" ? 1 : 3; };
  // In the repeated case b keeps its rate of 40, so c with 20 is rarer and leads; had b's later
  // entry with rate 1 won, b would come first. In the last case the Hard entry for b is out at
  // Normal and must not use up b's place.
  const Case cases[] = {
      {"higher grade first", {{D::Normal, "d", 1}, {D::Normal, "a", 90}}, D::Normal, {"a", "d"}},
      {"same grade: the rarer first",
       {{D::Normal, "b", 40}, {D::Normal, "c", 10}},
       D::Normal,
       {"c", "b"}},
      {"a repeated equipment keeps its first entry",
       {{D::Normal, "b", 40}, {D::Normal, "c", 20}, {D::Hard, "b", 1}},
       D::Hard,
       {"c", "b"}},
      {"entries above the difficulty are left out",
       {{D::Hard, "a", 1}, {D::VeryHard, "b", 1}, {D::Normal, "d", 1}},
       D::Hard,
       {"a", "d"}},
      {"a higher difficulty's entry does not hide a lower one",
       {{D::Hard, "b", 1}, {D::Normal, "b", 50}},
       D::Normal,
       {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DungeonDropStageInfo drops{KVL::XmlSelector{}};
    drops.DropEquipList = c.entries;
    std::vector<std::string> shown;
    for (const DungeonDropEquipInfo& entry :
         PWDM_DungeonStage::DropEquipments(&drops, c.difficulty, grade)) {
      shown.push_back(entry.EquipID);
    }
    EXPECT_EQ(shown, c.shown);
  }
  // A stage without drop information gives an empty list rather than a failure.
  EXPECT_TRUE(PWDM_DungeonStage::DropEquipments(nullptr, D::Normal, grade).empty());
}

// The group follows from the idn less 1000 and the difficulty: 1002 at Hard gives
// HeavenialHard2_ClearStar. At Normal, 1001 and 1005 have groups while their neighbours 1000 and
// 1006 give None, as does the difficulty Max.
TEST(HeavenialStarGroups, EachDungeonAndDifficultyHasItsOwnGroup) {
  using D = eDUNGEON_DIFFICULTY;
  using G = eACHIEVE_GROUP_TYPE;
  struct Case {
    int32_t dungeon;
    D difficulty;
    G group;
  } cases[] = {{1001, D::Normal, G::Heavenial1_ClearStar},
               {1005, D::Normal, G::Heavenial5_ClearStar},
               {1002, D::Hard, G::HeavenialHard2_ClearStar},
               {1003, D::VeryHard, G::HeavenialVeryHard3_ClearStar},
               {1006, D::Normal, G::None},
               {1000, D::Normal, G::None},
               {1001, D::Max, G::None}};
  for (const Case& c : cases)
    EXPECT_EQ(PWDM_HeavenialDungeonInfo::StarGroup(c.dungeon, c.difficulty), c.group);
}

// A heavenial map three screens wide: four stages spread across it.
class HeavenialMapMoveTest : public HeavenialMapTest {
 protected:
  // The base SetUp comes first because it starts the scene and loads the narrow icon table that
  // this one replaces. A HeavenialMapSplit of 3 times the screen width of 1440 gives the 4320 that
  // Centred counts with.
  void SetUp() override {
    HeavenialMapTest::SetUp();
    WorldMapIconInfoManager::Instance().ImmediateLoad(
        R"(<DataList version="1" data_id="TBC_WorldMapIcon" HeavenialMapSplit="3">)"
        R"(<Row DungeonIDN="1001" StageIDX="1" IconPosition="300,400"/><Row DungeonIDN="1001" StageIDX="2" IconPosition="1500,400"/>)"
        R"(<Row DungeonIDN="1002" StageIDX="1" IconPosition="2600,400"/><Row DungeonIDN="1002" StageIDX="2" IconPosition="3800,400"/>)"
        R"(</DataList>)");
    using D = eDUNGEON_DIFFICULTY;
    Records(1001, {{1, D::Normal, 3}, {2, D::Normal, 3}});
    Records(1002, {{1, D::Normal, 1}});  // 1002-2 is the next to play
    PlayerDungeonData::Instance().AddDungeonClearData(1001, 2, D::Normal, 3);  // 1002 is open
    s_.CaptureRequests();
  }
  // Reads the map's scroll as the local x of the icons' parent: the further right the view goes,
  // the more negative it gets.
  float MapX() { return h_.Find("**/PAGE_WorldDungeonMap/Icons")->transform().localPosition().x; }
  // Where the map rests with the point x of it at the screen's centre: the map is 4320 wide.
  static float Centred(float x) {
    // Clamping keeps the view on the map: x 300 would need +420 and stays at 0, giving -720; x
    // 1500 gives -780 and so -1500; x 3800 would need -3080, is held at -2880, and gives -3600.
    return -720.0f + std::clamp(720.0f - x, 1440.0f - 4320.0f, 0.0f);
  }
};

TEST_F(HeavenialMapMoveTest, TheMapGoesToTheNextStageThenToTheStagesThePlayerOpens) {
  // Asks for stage 1001-1, yet the map first lies on 1002-2, the next stage to play, at -3600 by
  // Centred.
  ASSERT_TRUE(
      s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{1}, eDUNGEON_DIFFICULTY::Normal}));
  h_.Frames(5);
  EXPECT_NEAR(MapX(), Centred(3800), 1.0f) << "laid out on the next stage to play";
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  ASSERT_FALSE(panel->IsOpen()) << "the panel waits for the achievements";

  // The answer opens the panel at the stage asked for; the stage stands beside the panel: the
  // map moves so the stage is at the panel's offset ((1440 - 700) / 2), never before its start.
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  ASSERT_TRUE(panel->IsOpen());
  h_.Seconds(2.0f);
  // Stage 1 at x 300 lies left of the offset 370; -720 - (300 - 370) would be -650 and pull the
  // map off its start, so it stays at -720.
  EXPECT_NEAR(MapX(), -720.0f, 1.0f);
  EXPECT_FALSE(h_.Find("**/PAGE_WorldDungeonMap/DifficultyTabs")->activeSelf());

  // Closed, the tabs show; a tab goes to the highest stage playable at its difficulty.
  ASSERT_TRUE(page->HandleBackKeyClicked());
  h_.Tap("**/PAGE_WorldDungeonMap/DifficultyTabs/Tab_Hard");
  h_.Seconds(2.0f);
  EXPECT_NEAR(MapX(), Centred(300), 1.0f) << "only 1001-1 is open at Hard";
  h_.Tap("**/PAGE_WorldDungeonMap/DifficultyTabs/Tab_Normal");
  h_.Seconds(2.0f);
  EXPECT_NEAR(MapX(), Centred(3800), 1.0f);

  // A stage near the map's end opens the panel: the map may go past its end, by up to the frame.
  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Stage_2_2");
  ASSERT_TRUE(panel->IsOpen());
  h_.Seconds(2.0f);
  // That is -4150, 550 beyond the -3600 at which centring ends; the stage then stands at the
  // offset of 370 and clear of the panel.
  EXPECT_NEAR(MapX(), -720.0f - (3800.0f - 370.0f), 1.0f);

  // A centring on a stage without an icon moves nothing.
  const float before = MapX();
  page->CenterOnHeavenialStage(1009, 1, true);
  h_.Frames(5);
  EXPECT_NEAR(MapX(), before, 1.0f);
}

// Left while the panel slides in and the map springs to its stage, the unload stops every tween
// of the page, so nothing moves any more, and takes the difficulty tabs down.
TEST_F(HeavenialMapMoveTest, TheUnloadStopsTheMapsTweensAndTakesTheTabsDown) {
  ASSERT_TRUE(
      s_.Load("PAGE_WorldDungeonMap", {int32_t{1001}, uint8_t{0}, eDUNGEON_DIFFICULTY::Normal}));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Seconds(2.0f);
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  ASSERT_NE(page, nullptr);
  auto* panel = h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage");
  // Stage 0 names no stage, so the page may have opened its panel by itself; it is closed in that
  // case, so that the tap below starts a new slide.
  if (panel->IsOpen()) {
    ASSERT_TRUE(page->HandleBackKeyClicked());
  }
  h_.Seconds(2.0f);
  ASSERT_TRUE(page->m_DifficultyTabs->activeSelf());

  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Stage_1_1");
  ASSERT_TRUE(panel->IsOpen());
  // Two frames are enough to start the motion but far too few to end it, so the unload falls in
  // the middle.
  h_.Frames(2);
  // Counts the springs and the tweens still enabled under the page, taking an enabled one as on
  // its way. The two types are gathered separately because each list holds one type.
  const auto running = [&] {
    int count = 0;
    std::vector<SpringPanel*> springs;
    page->gameObject().GetComponentsInChildren(springs, true);
    for (SpringPanel* spring : springs) count += spring->enabled() ? 1 : 0;
    std::vector<UITweener*> tweens;
    page->gameObject().GetComponentsInChildren(tweens, true);
    for (UITweener* tween : tweens) count += tween->enabled() ? 1 : 0;
    return count;
  };
  ASSERT_GT(running(), 0) << "the map and the panel are on their way";

  page->UnInit();  // as the page loader's release does
  EXPECT_EQ(running(), 0);
  EXPECT_FALSE(page->m_DifficultyTabs->activeSelf());
  // The position is taken right after the unload and compared ten frames later; a spring left
  // running would have moved the map on.
  const float x = MapX();
  h_.Frames(10);
  EXPECT_FLOAT_EQ(MapX(), x) << "the centring went no further";
}

// A drop guide changes what loading does: the map goes to a target stage and the panel stays shut,
// although stage 1 is asked for and the achievements are answered. An entry for the dungeon asked
// for has priority, and within it the highest stage wins.
TEST_F(HeavenialMapMoveTest, TheDropGuidesTargetIsMarkedAndTheMapGoesToItInsteadOfOpeningThePanel) {
  const auto drop = [](int32_t dungeon, std::vector<uint8_t> stages) {
    return DungeonDropItemInfo(dungeon, std::move(stages), "name", "back",
                               eDUNGEON_DIFFICULTY::Normal);
  };
  struct Case {
    const char* what;
    std::vector<DungeonDropItemInfo> drops;
    float target;  // x of the stage the map goes to
    std::vector<std::string> marked;
  };
  // In the first case 1002 is listed first, but 1001 was asked for, so stage 2 at x 1500 is the
  // goal and the map rests at -1500; the target in 1002 is still marked. In the second, neither
  // entry is 1001 and 1003 is out of reach, so the goal is 1002-1 at x 2600, resting at -2600.
  const Case cases[] = {
      {"the entry of the dungeon asked for, at its highest stage",
       {drop(1002, {1}), drop(1001, {1, 2})},
       1500,
       {"Stage_1_1", "Stage_1_2", "Stage_2_1"}},
      {"else the highest dungeon the player can reach",
       {drop(1002, {1}), drop(1003, {2})},
       2600,
       {"Stage_2_1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(s_.Load("PAGE_Main"));
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap",
                        {int32_t{1001}, uint8_t{1}, eDUNGEON_DIFFICULTY::Normal, c.drops}));
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Seconds(2.0f);
    EXPECT_FALSE(h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage")->IsOpen());
    EXPECT_NEAR(MapX(), Centred(c.target), 1.0f);
    // Goes through the four icons, not just the marked ones, so a mark left on a wrong stage fails
    // as well.
    for (const char* stage : {"Stage_1_1", "Stage_1_2", "Stage_2_1", "Stage_2_2"}) {
      const bool marked = std::find(c.marked.begin(), c.marked.end(), stage) != c.marked.end();
      EXPECT_EQ(h_.Find(std::string("**/PAGE_WorldDungeonMap/Icons/") + stage + "/TargetAlert")
                    ->activeSelf(),
                marked)
          << stage;
    }
  }
}

// The heavenial portal of the model (the drop guide's way in) reaches the map through the shell's
// own port: the heavenial map at the asked difficulty, with the targets of that difficulty marked.
TEST_F(HeavenialMapMoveTest, TheModelsHeavenialPortalOpensTheMapAtItsDifficultyWithItsTargets) {
  using D = eDUNGEON_DIFFICULTY;
  // Has to be installed before the portal call below, which reaches the map page through this
  // port.
  PlayerUiPort::Install(StartClientPorts::MakePlayerUi());
  ASSERT_TRUE(s_.Load("PAGE_Main"));
  // The stage is 0 and the targets mix difficulties. The page keeps both entries, but marks and
  // moves by the Hard one, so 1001-1 lights up while the two Normal stages of 1002 stay dark.
  PlayerDungeonData::Instance().OnDungeonPortalSelected(
      ePORTAL_CONTENS::Heavenial, 1001, 0, D::Hard,
      {DungeonDropItemInfo(1001, {1}, "name", "back", D::Hard),
       DungeonDropItemInfo(1002, {1, 2}, "name", "back", D::Normal)});
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap"));
  s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h_.Seconds(2.0f);
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->PortalContents(), ePORTAL_CONTENS::Heavenial);
  EXPECT_EQ(page->Difficulty(), D::Hard);
  EXPECT_EQ(page->TargetDropItemList().size(), 2u);
  EXPECT_FALSE(h_.Find<PWDM_DungeonStage>("**/PAGE_WorldDungeonMap/DungeonStage")->IsOpen());
  EXPECT_NEAR(MapX(), Centred(300), 1.0f) << "the map went to the Hard target 1001-1";
  for (const char* stage : {"Stage_1_1", "Stage_1_2", "Stage_2_1", "Stage_2_2"}) {
    EXPECT_EQ(h_.Find(std::string("**/PAGE_WorldDungeonMap/Icons/") + stage + "/TargetAlert")
                  ->activeSelf(),
              std::string(stage) == "Stage_1_1")
        << stage;
  }
}

}  // namespace
