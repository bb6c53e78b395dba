// The world dungeon map and its stage chooser through the real hit-test: the icons of the icon
// table, the way home, the chooser re-opened after a battle, and the ready button's rules.
#include "screens/dungeons/PAGE_WorldDungeonMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/TolvTime.h"
#include "battle/engine/BattleData.h"
#include "data/AchievementInfoManager.h"
#include "data/DungeonDropInfoManager.h"
#include "data/DungeonInfo.h"
#include "data/EquipmentInfoManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "screens/dungeons/DungeonResultPort.h"
#include "screens/dungeons/DungeonScene_test.h"
#include "screens/dungeons/PAGE_Support.h"
#include "screens/dungeons/POPUP_WorldDungeonStage.h"
#include "ui/TemplateParts.h"
#include "ui/Tooltip.h"
#include "ui/TooltipManager.h"

namespace {

using dungeon_testing::Account;
using dungeon_testing::Contains;
using dungeon_testing::DungeonScene;

// The path ends at the Icon child because the picture carries the collider and the button.
constexpr const char* kForest = "**/PAGE_WorldDungeonMap/Icons/01.Forest/Icon";
constexpr const char* kReady = "**/POPUP_WorldDungeonStage/Frame/Btn_Ready";

// Today's record of stage 1 of dungeon 1.
void StageOneToday(int32_t plays, uint8_t stars) {
  CS_WorldDungeonStageData stage;
  stage.stage_idx = 1;
  stage.daily_play_count = plays;
  stage.result_star = stars;
  // Completion follows from the stars, so a call with 0 stars describes a stage that was played
  // but not cleared.
  stage.is_complete = stars > 0;
  // The play count is a daily one, so the record is stamped with the present time to count as
  // today's.
  stage.last_stage_start_check_time = TolvTime::REAL_TIME();
  PlayerDungeonData::Instance().UpdateWorldDungeonStage(
      1, std::vector<CS_WorldDungeonStageData>{stage});
}

// The map loaded with its achievements answered, and the chooser of dungeon 1 open on it.
void OpenChooserOfDungeonOne(engine::testing::Harness& h, DungeonScene& s) {
  // Capturing must begin before the page loads, because the page asks for the achievements while
  // loading and Answer needs that request.
  s.CaptureRequests();
  ASSERT_TRUE(s.Load("PAGE_WorldDungeonMap"));
  s.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
  h.Frames(3);
  h.Tap(kForest);
  ASSERT_TRUE(s.shell.RunUntilPopup());
}

// Runs texts of the form dungeon, stage, difficulty through the conversion. A part that is absent
// or cannot be used falls back by itself: "1|300|VeryHard" keeps dungeon 1 and VeryHard, but its
// stage becomes 1, since 300 is beyond the 255 a byte holds. A dungeon that is no number becomes
// 0.
TEST(WorldDungeonMapShortcutTest, TheShortcutTextGivesDungeonStageAndDifficultyWithSafeDefaults) {
  struct Case {
    const char* text;
    int32_t dungeon;
    uint8_t stage;
    eDUNGEON_DIFFICULTY difficulty;
  };
  const Case cases[] = {
      {"", 0, 0, eDUNGEON_DIFFICULTY::Normal},
      {"1|3|Hard", 1, 3, eDUNGEON_DIFFICULTY::Hard},
      {"2", 2, 1, eDUNGEON_DIFFICULTY::Normal},
      {"1|0", 1, 1, eDUNGEON_DIFFICULTY::Normal},
      {"1|300|VeryHard", 1, 1, eDUNGEON_DIFFICULTY::VeryHard},  // a stage the byte cannot hold
      {"1|-4", 1, 1, eDUNGEON_DIFFICULTY::Normal},
      {"1|2|Max", 1, 2, eDUNGEON_DIFFICULTY::Normal},  // no playable difficulty
      {"1|2|77", 1, 2, eDUNGEON_DIFFICULTY::Normal},
      {"x|y|z", 0, 1, eDUNGEON_DIFFICULTY::Normal},
  };
  PAGE_WorldDungeonMap page;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ValueArray params = page.ConvertShortcutParams(c.text);
    // The size is asserted first because the lines below index three parameters. The fourth one,
    // the target list, has its own test.
    ASSERT_GE(params.size(), 3u);
    // As yields a pointer that is null when the parameter holds another type, so the dereference
    // also relies on the exact types: a 32-bit dungeon, a byte for the stage and the enum.
    EXPECT_EQ(*params[0].As<int32_t>(), c.dungeon);
    EXPECT_EQ(*params[1].As<uint8_t>(), c.stage);
    EXPECT_EQ(*params[2].As<eDUNGEON_DIFFICULTY>(), c.difficulty);
  }
}

// The content pack's drop rows of dungeon 1 (stages 1 to 3).
void LoadContentDrops() {
  // The rows come from the source tree, so tests that use them depend on the real content: dungeon
  // 1 has to keep drops in stages 1, 2 and 3 for Normal.
  std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config/TBL_DungeonDrop.xml");
  std::stringstream rows;
  rows << in.rdbuf();
  DungeonDropInfoManager::Instance().ImmediateLoad(rows.str());
}

// Stage 0 and a given stage differ in the target list: "1|0" lists the stages 1, 2 and 3, while
// "1|2|Hard" lists just 2. A text without a stage, such as "1", counts as stage 1 and not as all
// of them.
TEST(WorldDungeonMapShortcutTest, AWorldDungeonWithDropsGetsItsTargetStagesAsTheFourthParameter) {
  LoadContentDrops();
  struct Case {
    const char* text;
    std::vector<uint8_t> stages;  // empty: no target list
    eDUNGEON_DIFFICULTY difficulty;
  };
  const Case cases[] = {
      {"1|0", {1, 2, 3}, eDUNGEON_DIFFICULTY::Normal},  // every stage that drops
      {"1|2|Hard", {2}, eDUNGEON_DIFFICULTY::Hard},    {"1", {1}, eDUNGEON_DIFFICULTY::Normal},
      {"4|1", {}, eDUNGEON_DIFFICULTY::Normal},     // no drop rows
      {"1001|1", {}, eDUNGEON_DIFFICULTY::Normal},  // heavenial: no targets from the text
      {"", {}, eDUNGEON_DIFFICULTY::Normal},
  };
  PAGE_WorldDungeonMap page;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ValueArray params = page.ConvertShortcutParams(c.text);
    // The count is four even without targets; the last parameter then simply holds no target list.
    ASSERT_EQ(params.size(), 4u);
    const auto* targets = params[3].As<std::vector<DungeonDropItemInfo>>();
    if (c.stages.empty()) {
      EXPECT_EQ(targets, nullptr);
      // Without a target list the checks below would dereference null.
      continue;
    }
    ASSERT_NE(targets, nullptr);
    // One entry carries all the stages of the dungeon; there is not one entry per stage.
    ASSERT_EQ(targets->size(), 1u);
    const DungeonDropItemInfo& target = targets->front();
    EXPECT_EQ(target.dungeonIdn, 1);
    EXPECT_EQ(target.dungeonStageIDXes, c.stages);
    EXPECT_EQ(target.dungeonDifficulty, c.difficulty);
    EXPECT_EQ(target.dungeonName,
              DungeonInfo::GetDungeonInfoOnlyKey(1, DungeonInfo::eDungeonInfoCategory::Name));
    EXPECT_GE(*params[1].As<uint8_t>(), 1) << "the page's own stage is never 0";
  }
  // The manager is shared by the whole process, so the rows loaded here are dropped before the
  // next test.
  DungeonDropInfoManager::ClearInstance();
}

// Open starts the shell, logs in, loads the map and answers its achievement request; OpenChooser
// then taps the first dungeon and must follow it. Tests that need something in place between login
// and loading, such as a stored selection or a shortcut, run those steps themselves and leave Open
// out.
class WorldDungeonMapTest : public ::testing::Test {
 protected:
  void Open(const Account& account = {}) {
    ASSERT_TRUE(s_.Start());
    DungeonScene::Login(account);
    s_.CaptureRequests();
    ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
    // Exactly one request is expected from loading. It has to be answered before the page can be
    // used, since input stays locked until then.
    ASSERT_EQ(s_.Sent("C2G_AchievementGet").size(), 1u);
    s_.Answer("C2G_AchievementGet", G2C_AchievementGetAck{});
    h_.Frames(3);
  }
  POPUP_WorldDungeonStage* Chooser() const {
    // The cast gives null both when no popup is open and when the current one is of another kind,
    // so a null check covers the two cases.
    return dynamic_cast<POPUP_WorldDungeonStage*>(s_.shell.objects.popups->CurrentPopup());
  }
  void OpenChooser() {
    h_.Tap(kForest);
    ASSERT_TRUE(s_.shell.RunUntilPopup());
    ASSERT_NE(Chooser(), nullptr);
  }

  // The harness is declared before the scene because the scene's initializer takes it, and members
  // are built in order of declaration. The scene is also destroyed first.
  engine::testing::Harness h_;
  DungeonScene s_{h_};
};

TEST_F(WorldDungeonMapTest, TheTableIconsUpToTheHighestDungeonOpenUpToTheNextToPlay) {
  Open();
  auto* forest = h_.Find<PWDM_DungeonIcon>("**/PAGE_WorldDungeonMap/Icons/01.Forest");
  ASSERT_NE(forest, nullptr);
  EXPECT_TRUE(forest->DungeonEnabled());
  EXPECT_EQ(s_.Label("**/PAGE_WorldDungeonMap/Icons/01.Forest/NameFrame/Name"),
            "TBL_Dungeon_Name_1");
  EXPECT_NE(h_.Find("**/PAGE_WorldDungeonMap/Icons/Kerkin"), nullptr);
  // Find returns inactive nodes as well, so a hidden part is proved by its own active flag and not
  // by a failed search.
  EXPECT_FALSE(h_.Find("**/PAGE_WorldDungeonMap/Icons/DungeonInfoTemplate")->activeSelf())
      << "the heavenial panels' template stays out of the world map";
  EXPECT_FALSE(h_.Find("**/PAGE_WorldDungeonMap/DifficultyTabs")->activeSelf())
      << "the world map has no difficulties";
  EXPECT_FALSE(DungeonScene::InputLocked()) << "the achievements' answer unlocks";
  EXPECT_EQ(s_.shell.objects.popups->CurrentPopup(), nullptr) << "nothing was selected before";
}

TEST_F(WorldDungeonMapTest, AShortcutLoadKeepsItsTargetStagesOnThePage) {
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  // The drops have to be loaded before the shortcut is used, because the target stages are worked
  // out from them when the text is converted.
  LoadContentDrops();
  s_.CaptureRequests();
  s_.shell.main->LoadPageByShortcut("PAGE_WorldDungeonMap", "1|0");
  // The page opens the shortcut's stage once the server has told its stages.
  ASSERT_TRUE(h_.RunUntil([&] { return !s_.Sent("C2G_WorldDungeonStageInfoGet").empty(); }, 120));
  // An answer without stage data is enough: the page waits for the reply itself and then finishes
  // loading.
  s_.Answer("C2G_WorldDungeonStageInfoGet", G2C_WorldDungeonStageInfoGetAck{});
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_WorldDungeonMap"));
  h_.Frames(3);
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->TargetDropItemList().size(), 1u);
  // The 0 in the shortcut has been widened to the stages that drop, and the page still holds that
  // list after the conversion's parameters are gone.
  EXPECT_EQ(page->TargetDropItemList().front().dungeonStageIDXes, (std::vector<uint8_t>{1, 2, 3}));
  DungeonDropInfoManager::ClearInstance();
}

TEST_F(WorldDungeonMapTest, TheTownLeadsHome) {
  Open();
  // The town has an Icon child like a dungeon, but a tap on it changes the page instead of opening
  // the chooser.
  h_.Tap("**/PAGE_WorldDungeonMap/Icons/Kerkin/Icon");
  EXPECT_TRUE(s_.shell.RunUntilPage("PAGE_Main"));
}

// The achievement records of the dungeon clear (600) and forest star (601) groups.
void AchievementRecords(uint8_t clear_step, bool clear_done, bool clear_finished, uint8_t star_step,
                        bool star_done) {
  // Earlier records are cleared first, so every call sets the full state of both groups and
  // nothing from the previous case remains.
  PlayerAchieveData::Instance().ClearFromLogout();
  CS_AchievementContainer container;
  std::vector<CS_AchievementData> list;
  // Both tuples must have the same element types, or the braced list would not compile as a range.
  for (auto [idn, step, done] :
       {std::tuple{600, clear_step, clear_done}, std::tuple{601, star_step, star_done}}) {
    CS_AchievementData data;
    data.achievement_idn = idn;
    data.achieve_step = step;
    data.is_completed = done;
    list.push_back(data);
  }
  container.updated_list = list;
  // The first emplace creates the optional list, the second adds one entry to it. Group 600 then
  // appears as finished while its last step is still in the updated list.
  if (clear_finished) container.finished_list.emplace().emplace_back().achievement_idn = 600;
  PlayerAchieveData::Instance().UpdateAchievement(container);
}

TEST_F(WorldDungeonMapTest, AnIconShowsItsDungeonsNextAchievementAndTakesItOnlyWhenComplete) {
  // For the clear group the value is a dungeon number, for the star group a count of stars. The
  // icon of dungeon 1 shows the clear reward while the current clear step asks for dungeon 1. At
  // clear step 2 the value is 2, another dungeon, so the icon turns to its star group, whose steps
  // ask for 3 and 6 stars.
  AchievementInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Achievement">)"
      R"(<Row IDN="600" AchieveGroup="DungeonClear" AchieveStep="1" AchieveValue="1" RewardType="Gold" RewardCount="100"/>)"
      R"(<Row IDN="600" AchieveGroup="DungeonClear" AchieveStep="2" AchieveValue="2" RewardType="Gold" RewardCount="200"/>)"
      R"(<Row IDN="601" AchieveGroup="Dungeon1_ClearStar" AchieveStep="1" AchieveValue="3" RewardType="Gold" RewardCount="30"/>)"
      R"(<Row IDN="601" AchieveGroup="Dungeon1_ClearStar" AchieveStep="2" AchieveValue="6" RewardType="Gold" RewardCount="60"/>)"
      R"(</DataList>)");
  AchievementRecords(1, false, false, 1, false);
  Open();
  // Icon and page are looked up once and used throughout the test, which relies on
  // RefreshAchievement updating the same icon in place.
  auto* forest = h_.Find<PWDM_DungeonIcon>("**/PAGE_WorldDungeonMap/Icons/01.Forest");
  auto* page = h_.Find<PAGE_WorldDungeonMap>("**/PAGE_WorldDungeonMap");
  ASSERT_NE(forest, nullptr);
  constexpr const char* kReward = "**/PAGE_WorldDungeonMap/Icons/01.Forest/Reward";
  struct Case {
    const char* name;
    uint8_t clear_step;
    bool clear_done, clear_finished;
    uint8_t star_step;
    bool star_done;
    eACHIEVE_GROUP_TYPE group;
    const char* caption;
    const char* star_caption;
    bool value_shown;
  };
  const Case cases[] = {
      {"the clear step asks for this dungeon", 1, false, false, 1, false,
       eACHIEVE_GROUP_TYPE::DungeonClear, "PAGE_WorldDungeonMap_Reward_ClearDungeon", "", false},
      {"the clear step is done", 1, true, false, 1, false, eACHIEVE_GROUP_TYPE::DungeonClear,
       "PAGE_WorldDungeonMap_Reward_Get", "", false},
      {"the clear step asks for the next dungeon: the stars", 2, false, false, 2, false,
       eACHIEVE_GROUP_TYPE::Dungeon1_ClearStar, "", "PAGE_WorldDungeonMap_Reward_ClearStar", true},
      {"every clear step taken, a star step done", 2, true, true, 1, true,
       eACHIEVE_GROUP_TYPE::Dungeon1_ClearStar, "PAGE_WorldDungeonMap_Reward_Get", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The records have to be set before the refresh, since the refresh reads them.
    AchievementRecords(c.clear_step, c.clear_done, c.clear_finished, c.star_step, c.star_done);
    page->RefreshAchievement();
    EXPECT_EQ(forest->AchieveGroupType(), c.group);
    EXPECT_TRUE(forest->m_RewardIcon->gameObject().activeSelf());
    EXPECT_EQ(s_.Label(std::string(kReward) + "/Caption"), c.caption);
    // Searching backwards from position 0 is a test for a prefix, so whatever the label shows
    // after the caption's key does not matter.
    EXPECT_EQ(s_.Label(std::string(kReward) + "/StarCaption/2_Title").rfind(c.star_caption, 0), 0u);
    EXPECT_EQ(forest->m_StarRewardIcon->gameObject().activeSelf(), *c.star_caption != '\0');
    // The reward's amount is hidden through its alpha, so the label's active flag would tell
    // nothing.
    EXPECT_FLOAT_EQ(forest->m_RewardIcon->m_RewardValue->alpha(), c.value_shown ? 1.0f : 0.0f);
  }
  // In the last case the clear group is finished and the star group stands at step 1, whose row
  // asks for 3 stars.
  EXPECT_EQ(PAGE_WorldDungeonMap::WorldIconAchievement(1)->step.AchieveValue, 3);

  // A star reward not yet earned: the tap asks for nothing and shows the reward's tooltip, whose
  // background takes the next touch and closes it.
  AchievementRecords(2, false, false, 1, false);
  page->RefreshAchievement();
  h_.Tap(kReward);
  EXPECT_TRUE(s_.Sent("C2G_AchievementTakeReward").empty());
  ASSERT_NE(s_.shell.objects.tooltips->FirstLayer()->CurrentProperty(), nullptr);
  h_.Frames(2);
  h_.Tap("**/Tooltip/Background");
  EXPECT_EQ(s_.shell.objects.tooltips->FirstLayer()->CurrentProperty(), nullptr);
  h_.Frames(2);

  // A complete one: taken; an answer without reward data only unlocks.
  AchievementRecords(2, false, false, 1, true);
  page->RefreshAchievement();
  h_.Tap(kReward);
  ASSERT_EQ(s_.Sent("C2G_AchievementTakeReward").size(), 1u);
  // The request must name 601, the star group that the icon shows, and not the clear group 600.
  EXPECT_EQ(
      s_.Sent("C2G_AchievementTakeReward")[0]->As<C2G_AchievementTakeReward>().achievement_idn,
      601);
  EXPECT_TRUE(DungeonScene::InputLocked());
  // This answer has no reward data: the lock goes, but the reward stays on the icon, which is why
  // it can be tapped again below.
  s_.Answer("C2G_AchievementTakeReward", G2C_AchievementTakeRewardAck{});
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_TRUE(forest->m_RewardIcon->gameObject().activeSelf());

  // With reward data the reward goes, and the page shows the next step.
  s_.shell.objects.tooltips->Close();  // the open tooltip's background would take the next touch
  h_.Tap(kReward);
  // The records move on to step 2 before the answer is given, because the page reads them again
  // when the reward arrives.
  AchievementRecords(2, false, false, 2, false);
  G2C_AchievementTakeRewardAck ack;
  ack.reward_data.emplace();
  s_.Answer("C2G_AchievementTakeReward", ack);
  h_.Frames(3);
  EXPECT_FALSE(DungeonScene::InputLocked());
  EXPECT_TRUE(forest->m_RewardIcon->gameObject().activeSelf());
  // Star step 2 is recorded as not done, so the icon must have left the complete state of step 1.
  EXPECT_FALSE(forest->IsComplete());
  EXPECT_EQ(s_.Label(std::string(kReward) + "/StarCaption/2_Title")
                .rfind("PAGE_WorldDungeonMap_Reward_ClearStar", 0),
            0u);

  // Once every step is taken the icon shows no reward.
  PlayerAchieveData::Instance().ClearFromLogout();
  page->RefreshAchievement();
  EXPECT_FALSE(forest->m_RewardIcon->gameObject().activeSelf());
  // The table is shared too and is cleared so that later tests do not see these steps.
  AchievementInfoManager::ClearInstance();
}

// The preparation page gets no parameters, so dungeon, stage, difficulty and stars have to reach
// it through PlayerDungeonData. The test checks these stored fields as well as the empty parameter
// list.
TEST_F(WorldDungeonMapTest, ReadyStoresTheChoiceAndLoadsThePreparationPageWithNoParameters) {
  Open();
  OpenChooser();
  EXPECT_EQ(Chooser()->StageIDX(), 1);
  // The page to return to is already stored when the chooser is open, before the ready button is
  // touched.
  EXPECT_EQ(BattleData::Instance().LAST_PAGE_ENTER_BATTLE, "PAGE_WorldDungeonMap");
  EXPECT_EQ(s_.Label("**/POPUP_WorldDungeonStage/Frame/Btn_Ready/Text"),
            "PAGE_WorldDungeonMap_StageReadyBtn");
  s_.TapClosing(kReady);
  ASSERT_TRUE(s_.shell.RunUntilPage("PAGE_Support"));
  const PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  EXPECT_EQ(dungeon.LAST_SELECTED_DUNGEON_IDN, 1);
  EXPECT_EQ(dungeon.LAST_SELECTED_STAGE_IDX, 1);
  EXPECT_EQ(dungeon.LAST_SELECTED_DIFFICULTY, eDUNGEON_DIFFICULTY::Normal);
  // No record of the stage was made, so its stars are 0.
  EXPECT_EQ(dungeon.LAST_SELECTED_STAGE_STARS, 0);
  auto* page = h_.Find<PAGE_Support>("**/PAGE_Support");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->Params().empty());
  EXPECT_EQ(page->BattleMode(), eBattleMode::WorldDungeon);
}

// The chooser shows the chosen stage's possible drops as equipment icons, best grade first, each
// once; the slots beyond them, and an equipment the table lacks, stay hidden; another stage
// shows its own.
TEST_F(WorldDungeonMapTest, TheChooserShowsTheStagesDropsAsEquipmentIcons) {
  EquipmentInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Equipment">)"
      R"(<Row IDN="7" ID="Sword" SocketType="Weapon" Grade="3"/><Row IDN="8" ID="Helm" SocketType="Armor" Grade="5"/>)"
      R"(</DataList>)");
  // Stage 1 lists Sword, Helm, Sword and Lost. Lost has no equipment row and the second Sword is a
  // repeat, which leaves two icons. Helm has grade 5 and Sword grade 3, so the slots read 8, 7 and
  // then two hidden ones.
  DungeonDropInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_DungeonDrop">)"
      R"(<Row IDN="1" ID="Forest" Stage="1" Normal_EquipID_1="Sword" Normal_EquipRate_1="30" )"
      R"(Normal_EquipID_2="Helm" Normal_EquipRate_2="5" Normal_EquipID_3="Sword" Normal_EquipRate_3="1" Normal_EquipID_4="Lost"/>)"
      R"(</DataList>)");
  Open();
  OpenChooser();
  // Turns the slots, in order, into equipment numbers, with 0 for a slot that has no icon or a
  // hidden one, so one comparison checks content, order and hiding.
  const auto shown = [&] {
    std::vector<int> idns;
    for (const auto& slot : Chooser()->m_DropItems) {
      UI_Equip* icon = slot->Equipment();
      idns.push_back(icon != nullptr && icon->IsShow() ? icon->EquipmentIDN() : 0);
    }
    return idns;
  };
  EXPECT_EQ(shown(), (std::vector<int>{8, 7, 0, 0}));
  // Stage 1 is recorded as cleared with three stars first, which makes stage 2 the next one to
  // play.
  StageOneToday(0, 3);
  Chooser()->OnStageClicked(2);
  EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0, 0})) << "stage 2 drops nothing";
}

// Each case has its own harness, scene and login, because the account differs and must be in place
// before the page loads. A case expects either a toast or, when its popup is set, a recorded call
// that opens the purchase.
TEST(WorldDungeonChooserRefusalTest, TheReadyButtonRefusesWithAToastOrThePurchasePopup) {
  struct Case {
    const char* name;
    Account account;
    int32_t playsToday;
    std::string toast;
    const char* popup;
  };
  Account emptyDeck;
  emptyDeck.deck = {0, 0, 0};
  Account noSP;
  noSP.sp = 3;
  Account limited;
  // The limit of 5 is met exactly by the 5 plays of its case, so the refusal must come at the
  // limit and not one play beyond it.
  limited.dailyMax = 5;
  const Case cases[] = {
      {"empty deck", emptyDeck, 0, "PAGE_WorldDungeonMap_StageDeckIsEmpty", nullptr},
      {"SP short", noSP, 0, "", "ui.PurchaseSP"},
      {"daily plays used up, no priced lists", limited, 5,
       "PAGE_WorldDungeonMap_StageNotEnoughEnterAlarm", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    DungeonScene s(h);
    ASSERT_TRUE(s.Start());
    DungeonScene::Login(c.account);
    // The record is made after the login and before the chooser opens, so the chooser sees today's
    // plays from the start.
    StageOneToday(c.playsToday, 0);
    OpenChooserOfDungeonOne(h, s);
    h.Tap(kReady);
    h.Frames(5);
    if (c.popup != nullptr) {
      EXPECT_TRUE(Contains(s.calls, c.popup));
    } else {
      EXPECT_EQ(s.Toast(), c.toast);
    }
    EXPECT_EQ(s.CurrentPage(), "PAGE_WorldDungeonMap");
    // The dungeon number is still 0, so the refusal came before the choice was stored.
    EXPECT_EQ(PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN, 0) << "nothing was chosen";
  }
}

// Opens the result popup by its name and keeps what the sweep handed it.
class RecordingSweepResult final : public DungeonResultPort {
 public:
  // Stays unset until a sweep hands over a result, so a refused sweep can be told apart from an
  // accepted one.
  std::optional<SweepResult> last;
  bool OpenSweepResult(SweepResult result) override {
    auto record = std::make_unique<PopupProperty>();
    record->m_PopupName = "POPUP_BattleResult";
    // The callback is copied before the result is moved away on the next line; the other way round
    // it could be lost. It runs when the popup closes, which ends the sweep.
    record->m_Callback = result.closed;
    last = std::move(result);
    PopupManager::Instance()->OpenPopup(std::move(record));
    return true;
  }
};

// Sends one sweep per result code and gives the same full answer each time. Success must pass the
// answer's data to the port and open the result; the other codes must show a toast and leave no
// trace. The limit code has a text of its own, while the rest show the name of the code.
TEST(WorldDungeonSweepTest, OnlyASuccessfulSweepAnswerOpensTheResult) {
  using R = eWorldDungeonStageStartAckResult;
  struct Case {
    R result;
    bool opensResult;
    std::string toast;
  };
  const Case cases[] = {
      {R::Success, true, ""},
      {R::StageLimitCount, false, "POPUP_BattleResult_NotEnoughPlayCount"},
      {R::BattleDataError, false, "BattleDataError"},
      {R::SupportNotFound, false, "SupportNotFound"},
      {R::FriendNotFound, false, "FriendNotFound"},
      {R::ClientGotoSupport, false, "ClientGotoSupport"},
      {R::ClientGotoDungeon, false, "ClientGotoDungeon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    engine::testing::Harness h;
    DungeonScene s(h);
    // The battle-result screens' popup, as a plain popup of that name opened with what the port
    // was handed.
    engine::TemplateRegistry::Register(
        "Prefabs/POPUP/POPUP_BattleResult", [](engine::TemplateBuilder& b) {
          template_parts::PopupRoot<PopupBase>(b, "POPUP_BattleResult", 400, 300);
        });
    // The port is owned by DungeonResultPort once installed. This pointer just looks at what was
    // recorded and must not be used after Reset.
    auto* port = new RecordingSweepResult;
    DungeonResultPort::Install(std::unique_ptr<DungeonResultPort>(port));
    ASSERT_TRUE(s.Start());
    Account account;
    account.sweepTickets = 5;
    DungeonScene::Login(account);
    // Stage 1 cleared with all its stars today.
    StageOneToday(0, 3);
    OpenChooserOfDungeonOne(h, s);
    // The chooser opens at the next stage to play; the cleared one is chosen by its button.
    ASSERT_EQ(
        dynamic_cast<POPUP_WorldDungeonStage*>(s.shell.objects.popups->CurrentPopup())->StageIDX(),
        2);
    h.Tap("**/POPUP_WorldDungeonStage/Frame/Stages/Stage_1");
    h.Tap("**/POPUP_WorldDungeonStage/Frame/Btn_SweepOnce");
    const auto sent = s.Sent("C2G_WorldDungeonSweepDirect");
    // The toast is added to the message because a sweep refused by the client would send nothing
    // and tell its reason there.
    ASSERT_EQ(sent.size(), 1u) << s.Toast();
    const C2G_WorldDungeonSweepDirect& request = sent[0]->As<C2G_WorldDungeonSweepDirect>();
    ASSERT_EQ(request.sweep_stage_list.size(), 1u);
    EXPECT_EQ(request.sweep_stage_list[0].stage_idx, 1);
    EXPECT_EQ(request.sweep_stage_list[0].sweep_count, 1);
    EXPECT_TRUE(DungeonScene::InputLocked());
    G2C_WorldDungeonSweepDirectAck ack;
    // Experience, level and rewards are filled in for refusals as well, so the result code alone
    // must decide. The differing numbers, such as 900, 12 and 350, would reveal fields that were
    // mixed up.
    ack.result = c.result;
    ack.deck_idx = 1;
    ack.apply_key = 7001;
    ack.exp_simulation_data.account_exp = 900;
    ack.apply_account_exp_data.account_level_data.emplace().account_level = 12;
    CS_RewardData gold;
    gold.reward_type = eREWARD_TYPE::Gold;
    gold.reward_count = 350;
    ack.reward_list.emplace().push_back(gold);
    s.Answer("C2G_WorldDungeonSweepDirect", ack);
    h.Frames(10);
    PopupBase* current = s.shell.objects.popups->CurrentPopup();
    ASSERT_NE(current, nullptr);
    // Comparing the two truth values checks both directions: the result popup is there after
    // success and absent after a refusal, when another popup is still open.
    EXPECT_EQ(current->PopupName() == "POPUP_BattleResult", c.opensResult);
    EXPECT_FALSE(DungeonScene::InputLocked());
    if (!c.opensResult) {
      EXPECT_EQ(s.Toast(), c.toast);
      EXPECT_FALSE(BattleData::Instance().mPrevBattleInfo.has_value())
          << "a refused sweep records no battle";
      EXPECT_FALSE(port->last.has_value());
      // Both ways out of the loop body reset the port, so the next case installs its own.
      DungeonResultPort::Reset();
      continue;
    }
    // The result is the answer's: its experience, account level, rewards, deck and apply key.
    ASSERT_TRUE(port->last.has_value());
    const DungeonResultPort::SweepResult& result = *port->last;
    EXPECT_EQ(result.mode, eBattleMode::WorldDungeon);
    EXPECT_EQ(result.exp.account_exp, 900);
    ASSERT_TRUE(result.accountLevel.has_value());
    EXPECT_EQ(result.accountLevel->account_level, 12);
    ASSERT_EQ(result.rewards.size(), 1u);
    EXPECT_EQ(result.rewards[0].reward_count, 350);
    EXPECT_EQ(result.deckIdx, 1);
    EXPECT_EQ(result.applyKey, 7001);
    // The account and the deck as they were before, for the result's gauges.
    const auto& before = BattleData::Instance().mPrevBattleInfo;
    ASSERT_TRUE(before.has_value());
    // The level is compared with the player's own and not with the answer's 12, because this
    // record holds the state from before the sweep.
    EXPECT_EQ(before->m_AccountLevel, PlayerData::Instance().AccountLevel());
    EXPECT_EQ(before->m_AccountMaxSP, PlayerData::Instance().GetMaxPoint(ePOINT_TYPE::SP));
    EXPECT_EQ(before->m_BattleCardList.size(), 3u) << "the three cards of deck 1";
    // Its close records the dungeon as the last played one and ends the sweep.
    current->Close();
    h.Frames(10);
    EXPECT_EQ(SaveData::Instance().LastPlayedDungeonIDN(), 1);
    EXPECT_FALSE(BattleData::Instance().mPrevBattleInfo.has_value());
    DungeonResultPort::Reset();
  }
}

// The last selection is stored after the login and before loading, standing in for a finished
// battle. The chooser must then open by itself, with no tap on an icon and no shortcut.
TEST_F(WorldDungeonMapTest, ComingBackFromABattleReopensTheChooserOfTheLastStage) {
  ASSERT_TRUE(s_.Start());
  DungeonScene::Login(Account{});
  PlayerDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = 1;
  PlayerDungeonData::Instance().LAST_SELECTED_STAGE_IDX = 1;
  s_.CaptureRequests();
  ASSERT_TRUE(s_.Load("PAGE_WorldDungeonMap"));
  ASSERT_TRUE(s_.shell.RunUntilPopup());
  ASSERT_NE(Chooser(), nullptr);
  EXPECT_EQ(Chooser()->DungeonIDN(), 1);
  EXPECT_EQ(Chooser()->StageIDX(), 1);
}

}  // namespace
