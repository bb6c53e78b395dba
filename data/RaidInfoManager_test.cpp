// The raid tables: groups, stages and steps from rows, monsters and drops, the look-ups, and the
// announce percentages.
#include "data/RaidInfoManager.h"

#include <gtest/gtest.h>

#include "data/CardInfoManager.h"
#include "data/RaidAnnounceInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/LogCapture.h"

namespace {

class RaidTest : public TableTest<RaidInfoManager> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    CardInfoManager::ClearInstance();
    CardInfoManager::Instance().ImmediateLoad(
        TableXml("TBL_Card", R"(<Row IDN="31" ID="Golem"/>)"));
  }
  void TearDown() override {
    CardInfoManager::ClearInstance();
    TableTest::TearDown();
  }
};

constexpr const char* kRows =
    R"(<Row IDN="3" ID="Prison" ContentType="PrisonBoss" ListOrder="5" StageGroup="1" Stage="3" Step="2" ReqLevel="20" )"
    R"(BGI_Motion="Rotate" MobID_1="Golem" MobLv_1="40" MobMinStat_1="0.5" MobSecret_1="5" MobID_2="Ghost" GachaIDN_1="700" GachaIDN_2="0"/>)"
    R"(<Row IDN="3" ID="Prison" StageGroup="1" Stage="3" Step="2" MobID_1="Golem" MobSecret_1="256"/>)"
    R"(<Row IDN="3" ID="Prison" StageGroup="2" Stage="7" Step="1" ReqLevel="10" DescriptionID="Hard"/>)"
    R"(<Row IDN="3" ID="Prison" StageGroup="4" Stage="0" Step="1"/>)"
    R"(<Row IDN="4" ID="Other" ContentType="PrisonBoss" ListOrder="1"/>)"
    R"(<Row IDN="5" ID="Third" ContentType="PrisonBoss" ListOrder="5"/>)"
    R"(<Row IDN="6" ID="Guild" ContentType="GuildBoss"/>)"
    R"(<Row IDN="0" ID="Zero"/><Row IDN="7" ID=""/>)";

TEST_F(RaidTest, GroupsStagesAndSteps) {
  KVL::testing::LogCapture log;
  Load(kRows);
  EXPECT_EQ(log.warnings,
            (std::vector<std::string>{"RaidInfo invalid or already exist IDN:0 ID:Zero",
                                      "RaidInfo invalid or already exist IDN:7 ID:"}));
  const RaidInfo& raid = *table().FindRaidInfo(3);
  ASSERT_EQ(raid.GetGroupCount(), 3);  // the group of a stage-0 row is still made
  EXPECT_TRUE(raid.GetGroup(2)->RaidStageList.empty());
  EXPECT_EQ(raid.GetGroup(-1), nullptr);
  EXPECT_EQ(raid.GetGroup(raid.GetGroupCount()), nullptr);
  const RaidStageInfo& three = *raid.GetStage(3);
  ASSERT_EQ(three.RaidStepList.size(), 2u);
  EXPECT_EQ(three.RaidStepList[0].Step, 1);  // the stage's first step is 1 whatever the row says
  EXPECT_EQ(three.RaidStepList[1].Step, 2);
  EXPECT_EQ(three.BGI_Motion, eBGIMotion::Rotate);
  EXPECT_EQ(three.RaidDescription, "Normal");
  EXPECT_EQ(raid.GetStage(7)->RaidDescription, "Hard");
  EXPECT_EQ(three.RaidStepList[0].RaidDropGachaList, std::vector<int>{700});
  EXPECT_EQ(three.RaidStepList[0].RaidMobList[0].MobSecret,
            eCardSecretValueFlag::BattleCardInfoHidden | eCardSecretValueFlag::AISkillOwnerHPUnder);
  EXPECT_EQ(three.RaidStepList[1].RaidMobList[0].MobSecret, eCardSecretValueFlag::None);
  EXPECT_EQ(raid.GetGroupFromStage(7)->StageGroup, 2);
  EXPECT_EQ(raid.GetGroupFromStage(9), nullptr);
  EXPECT_EQ(raid.RaidStageList().size(), 2u);
  EXPECT_EQ(table().FindRaidStep(3, 3, 2), &three.RaidStepList[1]);
  EXPECT_EQ(table().FindRaidStep(3, 3, 3), nullptr);
  EXPECT_EQ(table().FindRaidStage(99, 3), nullptr);
}

TEST_F(RaidTest, AvailabilityOrderAndMonsters) {
  Load(kRows);
  EXPECT_TRUE(table().FindRaidInfo(3)->IsAvailableRaid(10));
  EXPECT_FALSE(table().FindRaidInfo(3)->IsAvailableRaid(9));
  EXPECT_FALSE(table().FindRaidInfo(4)->IsAvailableRaid(99)) << "no stages";
  EXPECT_EQ(table().GetRaidIDNs(eRAID_CONTENT_TYPE::PrisonBoss), (std::vector<int>{4, 3, 5}));
  EXPECT_TRUE(table().GetRaidIDNs(eRAID_CONTENT_TYPE::InstanceBoss).empty());
  KVL::testing::LogCapture log;
  const auto monsters = table().FindRaidStage(3, 3)->GetMonsterList();
  ASSERT_EQ(monsters.size(), 2u);
  EXPECT_EQ(monsters[0].card_idn, 31);
  EXPECT_EQ(monsters[0].level, 40);
  EXPECT_EQ(monsters[0].min_stat, 0.5f);
  EXPECT_EQ(monsters[0].stage_step, 1);
  EXPECT_EQ(monsters[1].stage_step, 2);
  EXPECT_EQ(log.warnings, std::vector<std::string>{"Not fount CardInfo:Ghost"});
}

using RaidAnnounceTest = TableTest<RaidAnnounceInfoManager>;

TEST_F(RaidAnnounceTest, DistinctPercentagesAndABadRowEndsTheLoad) {
  Load(
      R"(<Row IDN="3" ID="Prison" HpRate="50"/><Row IDN="3" ID="Prison" HpRate="50"/><Row IDN="3" ID="x" HpRate="20"/>)"
      R"(<Row IDN="3" ID="x"/><Row IDN="4" ID="y" HpRate="-5"/>)");
  EXPECT_EQ(table().GetInfoByIntKey(3)->AnnounceHPRateList, (std::vector<int>{50, 20}));
  EXPECT_TRUE(table().GetInfoByIntKey(4)->AnnounceHPRateList.empty());
  try {
    Load(R"(<Row IDN="9" ID="z" HpRate="1"/><Row IDN="0" ID="bad"/>)");
    ADD_FAILURE() << "expected the load to end";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "RaidAnnounceInfo invalid IDN:0 ID:bad");
  }
  EXPECT_NE(table().GetInfoByIntKey(3), nullptr) << "the table keeps its rows";
  EXPECT_EQ(table().GetInfoByIntKey(9), nullptr);
}

}  // namespace
