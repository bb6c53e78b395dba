// The dungeon table: dungeons, stages and steps built from rows, monsters with their added skills,
// difficulty rules, the boss, the texts and the table-wide look-ups.
#include "data/DungeonInfoManager.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/DungeonDropItemInfo.h"
#include "data/FakePorts_testing.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

using Strings = std::vector<std::string>;
using D = eDUNGEON_DIFFICULTY;

// Adds a small card table to the dungeon fixture, because monster records are resolved through
// CardInfoManager. "Ghost" appears in the rows below but has no card here, which the test of the
// missing card relies on.
class DungeonTest : public TableTest<DungeonInfoManager> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The card table is a singleton shared by the tests, so it is emptied before loading and again
    // in TearDown.
    CardInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(TableXml(
        "TBL_Card",
        R"(<Row IDN="11" ID="Slime"/><Row IDN="12" ID="Wolf"/><Row IDN="13" ID="Bear"/>)"));
  }
  void TearDown() override {
    CardInfoManager::ClearInstance();
    TableTest::TearDown();
  }
};

// Dungeon 1001: stage 1 with steps 1 and 2; stage 2 with step 1 only. Dungeon 5: stage 3.
constexpr const char* kRows =
    R"(<Row IDN="1001" ID="Forest" Stage="1" UseSP="6" Step="1" BGImage="bg1" MobID_1="Slime" MobLv_1="3" MobID_2="Ghost" MobID_3="Wolf" MobEnchant_3="2"/>)"
    R"(<Row IDN="1001" ID="x" Stage="1" UseSP="9" Step="2" BGBoard="board2" MobID_1="Wolf" MobID_2="Bear" MobAddPSkill1_2="p1" MobAddPSkill3_2="p3"/>)"
    R"(<Row IDN="1001" ID="x" Stage="1" Step="2" MobID_1="Repeat"/>)"
    R"(<Row IDN="1001" ID="x" Stage="2" UseSP="4" Step="1" MobID_1="Slime" MobID_2="Wolf"/>)"
    R"(<Row IDN="1001" ID="x" Stage="0" Step="1" MobID_1="Lost"/><Row IDN="1001" Stage="3" Step="1"/>)"
    R"(<Row IDN="5" ID="Cave" Stage="3" UseSP="2" Step="0"/>)"
    R"(<Row IDN="0" ID="Zero" Stage="1"/>)"
    R"(<Row IDN="6" ID="" Stage="1"/>)";

TEST_F(DungeonTest, RowsBuildDungeonsStagesAndSteps) {
  // Has to exist before Load to catch the warnings written while parsing.
  KVL::testing::LogCapture log;
  Load(kRows);
  // Nine rows: three are rejected for their keys, and the other six belong to dungeons 1001 and 5.
  ASSERT_EQ(table().Count(), 2);
  // The later rows call the dungeon "x", but it is filed under the "ID" of its first row.
  const DungeonInfo& forest = *table().GetInfoByStrKey("Forest");
  // Stages 1 and 2. The stage 0 row is ignored, and the stage 3 row is rejected for its missing
  // "ID".
  ASSERT_EQ(forest.Stages.size(), 2u);
  const DungeonStageInfo& one = *forest.GetStageInfo(1);
  EXPECT_EQ(one.UseSP, 6);  // from the row that made the stage
  // Step 1 and twice step 2: a repeated number adds another step instead of replacing the first.
  ASSERT_EQ(one.DungeonStepList.size(), 3u);
  EXPECT_EQ(one.DungeonStepList[1].UseSP, 9);
  EXPECT_EQ(one.GetStepInfo(2)->MonsterList[0].MobID,
            "Wolf");  // the first step of a repeated number
  EXPECT_EQ(one.DungeonStepList[0].ExpRatio, 1.0f);
  const DungeonMonsterInfo& bear = one.DungeonStepList[1].MonsterList[1];
  EXPECT_EQ(bear.MobIndex, 2);
  // In "MobAddPSkill3_2" the first number is the skill and the second the monster. The missing
  // skill 2 leaves no hole in the list and does not end it.
  EXPECT_EQ(bear.MobAddPassiveSkillList, (Strings{"p1", "p3"}));
  // Without any such attribute the list is unset, not empty.
  EXPECT_FALSE(bear.MobAddActiveSkillList.has_value());
  EXPECT_TRUE(forest.IsValid());
  // A row with step 0 still creates its stage, just without a step.
  EXPECT_TRUE(table().GetInfoByIntKey(5)->GetStageInfo(3)->DungeonStepList.empty());
  // Warnings come in row order. The stage 0 row is absent because its keys are valid and the
  // dungeon ignores it without a message.
  EXPECT_EQ(log.warnings,
            (Strings{"DungeonInfo invalid IDN:1001 ID:", "DungeonInfo invalid IDN:0 ID:Zero",
                     "DungeonInfo invalid IDN:6 ID:"}));
}

TEST_F(DungeonTest, DifficultiesPickTheirSteps) {
  Load(kRows);
  const DungeonStageInfo& one = *table().GetStageInfo(1001, 1);
  const DungeonStageInfo& two = *table().GetStageInfo(1001, 2);
  const struct {
    D difficulty;
    int stepMax1, stepMax2, count2;
    size_t monsters1;
  } cases[] = {{D::Normal, 1, 1, 2, 3},
               {D::Hard, 2, 0, 0, 6},
               {D::VeryHard, 3, 0, 0, 6},
               {D::None, 0, 0, 0, 3},
               {D::Max, 0, 0, 0, 3}};
  // Stage 1 holds three steps numbered 1, 2 and 2, with 3, 2 and 1 monsters. GetStepMax compares
  // the number of steps, so VeryHard reaches 3 there. Normal lists the 3 monsters of step 1; Hard
  // and VeryHard list 3 + 2 + 1 = 6. None and Max have step 0, but the lists fall back to step 1
  // and give 3.
  for (const auto& c : cases) {
    EXPECT_EQ(one.GetStepMax(c.difficulty), c.stepMax1) << static_cast<int>(c.difficulty);
    EXPECT_EQ(two.GetStepMax(c.difficulty), c.stepMax2) << static_cast<int>(c.difficulty);
    // Stage 2 has a single step, so its maximum for Hard and VeryHard is 0 and nothing is counted,
    // unlike in the lists.
    EXPECT_EQ(two.GetMonsterCount(c.difficulty), c.count2) << static_cast<int>(c.difficulty);
    EXPECT_EQ(one.GetMonsterDataList(c.difficulty).size(), c.monsters1)
        << static_cast<int>(c.difficulty);
  }
  EXPECT_EQ(two.GetMonsterList(D::VeryHard).size(), 2u);  // lists ignore the step count
  EXPECT_EQ(one.GetStepInfo(D::None), nullptr);
  EXPECT_EQ(one.GetStepInfo(D::Hard)->Step, 2);
  // "Wolf" fights in steps 1 and 2 but is listed once, at its first place.
  EXPECT_EQ(one.GetMonsterIDList(D::Hard), (Strings{"Slime", "Ghost", "Wolf", "Bear", "Repeat"}));
  EXPECT_EQ(two.GetMonsterIDList(), (Strings{"Slime", "Wolf"}));
  EXPECT_EQ(table().GetStepMax(1001, 9, D::Normal), 0);
}

TEST_F(DungeonTest, MonsterRecordsNeedACard) {
  Load(kRows);
  // Created after Load, so the warnings of the rejected rows are not captured and only those of
  // the look-up remain.
  KVL::testing::LogCapture log;
  const auto list = table().GetStageInfo(1001, 1)->GetMonsterList(D::Normal);
  ASSERT_EQ(list.size(), 2u);  // the ghost has no card
  EXPECT_EQ(list[0].card_idn, 11);
  EXPECT_EQ(list[0].level, 3);
  // The wolf is third in the row but second here, as the ghost is left out without an empty
  // record.
  EXPECT_EQ(list[1].card_idn, 12);
  EXPECT_EQ(list[1].enchant, 2);
  EXPECT_EQ(list[1].stage_step, 1);
  EXPECT_EQ(log.warnings, Strings{"Not fount CardInfo:Ghost"});
}

TEST_F(DungeonTest, TheBossIsTheMiddleMonster) {
  Load(
      R"(<Row IDN="1" ID="a" Stage="1" Step="1" MobID_1="m1" MobID_2="m2" MobID_3="m3" MobID_4="m4" MobID_5="m5"/>)"
      R"(<Row IDN="1" ID="a" Stage="1" Step="2" MobID_1="h1" MobID_2="h2"/>)"
      R"(<Row IDN="1" ID="a" Stage="1" Step="3"/>)");
  const DungeonStageInfo& stage = *table().GetStageInfo(1, 1);
  // Five monsters: 5 / 2 = 2, the index of the third.
  EXPECT_EQ(stage.GetBossMonster(D::Normal)->MobID, "m3");
  // None uses step 1 here, although GetStepInfo(D::None) is null.
  EXPECT_EQ(stage.GetBossMonster(D::None)->MobID, "m3");
  // With two monsters the first is the boss, not index 2 / 2 = 1.
  EXPECT_EQ(stage.GetBossMonster(D::Hard)->MobID, "h1");
  // Step 3 exists but has no monsters.
  EXPECT_EQ(stage.GetBossMonster(D::VeryHard), nullptr);
}

TEST_F(DungeonTest, TextsPreferTheStepsOwnImages) {
  // The static look-ups read the shared manager instance, so the rows have to be loaded first.
  Load(kRows);
  using C = DungeonInfo::eDungeonInfoCategory;
  EXPECT_EQ(DungeonInfo::GetDungeonInfo(1001, 1, C::BackGroundImage, 1, true), "bg1");
  // Step 2 sets a board but no image; the image of step 1 is not used in its place.
  EXPECT_EQ(DungeonInfo::GetDungeonInfo(1001, 1, C::BackGroundImage, 2, true),
            "TBL_Dungeon_BackGroundImage_1001");
  EXPECT_EQ(DungeonInfo::GetDungeonInfo(1001, 1, C::BackGroundBoard, 2), "board2");
  EXPECT_EQ(DungeonInfo::GetDungeonInfo(1001, C::Name), "TBL_Dungeon_Name_1001");
  // The step's own image wins even when just the key is asked for; this call always looks at stage
  // 1, step 1.
  EXPECT_EQ(DungeonInfo::GetDungeonInfoOnlyKey(1001, C::BackGroundImage), "bg1");
  // Dungeon 77 is unknown, so no step is found and the key is built from the number as given.
  EXPECT_EQ(DungeonInfo::GetDungeonInfoOnlyKey(77, C::ScreenEffect), "TBL_Dungeon_ScreenEffect_77");
}

TEST_F(DungeonTest, TableWideLookUps) {
  // Before loading, the table-wide look-ups answer 0.
  EXPECT_EQ(table().GetLastDungeonIDN(), 0);
  EXPECT_EQ(table().GetSPMin(), 0);
  Load(kRows);
  EXPECT_EQ(table().GetLastDungeonIDN(), 1001);
  // The stages cost 6, 4 and 2. The 9 on the second row belongs to a step and does not count.
  EXPECT_EQ(table().GetSPMin(), 2);
  EXPECT_EQ(table().GetLastStageIdx(1001), 2);
  EXPECT_EQ(table().GetLastStageIdx(999), 255);
  EXPECT_EQ(table().GetLastStage(1001), 2);
  EXPECT_EQ(table().GetLastStage(999), 0);
  EXPECT_EQ(table().GetInfoByIntKey(1001)->GetMaxStep(), 3);
  // Monster index 3 is the "3" of "MobID_3", counted from 1. The id has to match too, and its case
  // matters, as the next check shows.
  EXPECT_EQ(table().GetInfoByIntKey(1001)->GetMonsterInfo(1, 1, 3, "Wolf")->MobEnchant, 2);
  EXPECT_EQ(table().GetInfoByIntKey(1001)->GetMonsterInfo(1, 1, 3, "wolf"), nullptr);
  EXPECT_EQ(table().GetStepInfo(1001, 2, 1)->MonsterList.size(), 2u);
  EXPECT_EQ(table().GetStepInfo(1001, 2, 2), nullptr);
  DungeonInfo empty;
  EXPECT_EQ(empty.GetLastStage(), 0);
  EXPECT_EQ(empty.GetMaxStep(), 1);
  // DungeonInfo has no DebugInfo of its own, so the loaded dungeons add nothing after the header.
  // The stage's text is therefore checked on the stage itself.
  EXPECT_EQ(table().DebugInfo(), "= DungeonInfo =\n");
  EXPECT_NE(table().GetStageInfo(1001, 2)->DebugInfo().find(
                "=> StageInfo Stage:2 UseSP:4\n=> Step Info : 1\n"),
            std::string::npos);
}

TEST_F(DungeonTest, StaminaAndOpenDifficultiesComeFromThePlayer) {
  Load(kRows);
  const DungeonStageInfo& one = *table().GetStageInfo(1001, 1);
  // Without the fake installed, the player port leaves the stage's cost of 6 unchanged.
  EXPECT_EQ(one.GetUseSP(eGameBuffType::DungeonEnterSPDiscount, D::Hard), 6);
  FakePlayerTablePort& player = InstallFake<FakePlayerTablePort>();
  player.hardExtraSP = 4;
  player.halvingBuff = eGameBuffType::DungeonEnterSPDiscount;
  // The Hard surcharge is added before the buff halves the cost: (6 + 4) / 2 = 5. Halving first
  // would give 6 / 2 + 4 = 7.
  EXPECT_EQ(one.GetUseSP(eGameBuffType::DungeonEnterSPDiscount, D::Hard), 5);
  // Normal has no surcharge and None is not the halving buff, so the cost stays 6.
  EXPECT_EQ(one.GetUseSP(eGameBuffType::None, D::Normal), 6);

  DungeonDropItemInfo drop(1001, {1, 2}, "Forest", "bg", D::Hard);
  drop.CheckPlayEnable();
  EXPECT_FALSE(drop.is_play_enable);
  player.openDungeon = 1001;
  player.openDifficulty = D::Hard;
  // The flag is a stored answer: opening the dungeon shows up after another call, not by itself.
  drop.CheckPlayEnable();
  EXPECT_TRUE(drop.is_play_enable);
  // Removes the fake so that its settings do not reach later tests.
  PlayerTablePort::Reset();
}

TEST_F(DungeonTest, AddedSkillsAreProbedUpToOneLessThanTheAttributeCount) {
  // Seven attributes: added skills 1 to 6 are read, 7 is not.
  Load(
      R"(<Row IDN="1" ID="a" Stage="1" Step="1" MobID_1="m" MobAddPSkill6_1="six" MobAddASkill7_1="seven"/>)");
  const DungeonMonsterInfo& monster = table().GetStepInfo(1, 1, 1)->MonsterList[0];
  EXPECT_EQ(monster.MobAddPassiveSkillList, (Strings{"six"}));
  // The seventh skill is the row's one active skill, so not reading it leaves the whole list
  // unset.
  EXPECT_FALSE(monster.MobAddActiveSkillList.has_value());
}

}  // namespace
