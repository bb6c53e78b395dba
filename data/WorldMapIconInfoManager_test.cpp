// The world map icon table: icons over rows, the map settings of the header and the range look-up.
#include "data/WorldMapIconInfoManager.h"

#include <gtest/gtest.h>

#include "data/TableFixture_testing.h"

namespace {

using WorldMapTest = TableTest<WorldMapIconInfoManager>;

// Two rows share dungeon 1 and differ in title and width, one has the ignored number 0, and the
// rest cover the town, two clouds and a dungeon above 1000.
constexpr const char* kRows =
    R"(<Row DungeonIDN="1" TitlePosition="10,20" MaxWidth="800" StageIDX="1" IconPosition="1,2" ImageDepth="4"/>)"
    R"(<Row DungeonIDN="1" TitlePosition="99,99" MaxWidth="5" StageIDX="2" CloudMoveDir="Left"/>)"
    R"(<Row DungeonIDN="0" StageIDX="7"/>)"
    R"(<Row DungeonIDN="900"/><Row DungeonIDN="911"/><Row DungeonIDN="930"/><Row DungeonIDN="1001"/>)";

TEST_F(WorldMapTest, IconsTakeTheirTitleFromTheFirstRow) {
  Load(kRows);
  const WorldMapIconInfo& one = *table().GetInfoByIntKey(1);
  // The second row's "99,99" and width 5 must have no effect.
  EXPECT_EQ(one.TitlePosition.x, 10.0f);
  EXPECT_EQ(one.MaxWidth, 800);
  ASSERT_EQ(one.StageDataList.size(), 2u);
  // This row names no cloud direction, so the default applies.
  EXPECT_EQ(one.StageDataList[0].CloudMoveDir, WorldMapIconInfo::eCloudMoveDir::Both);
  EXPECT_EQ(one.StageDataList[0].IconPosition.y, 2.0f);
  EXPECT_EQ(one.StageDataList[1].CloudMoveDir, WorldMapIconInfo::eCloudMoveDir::Left);
  // Seven rows leave five icons: 1, 900, 911, 930 and 1001.
  EXPECT_EQ(table().Count(), 5);
  EXPECT_EQ(table().GetList(911, 999).size(), 2u);
  EXPECT_TRUE(table().GetList(1000, 1000).empty());
  EXPECT_EQ(table().GetList(900, 900)[0]->DungeonIDN, WorldMapIconInfoManager::KERKIN_IDN);
}

TEST_F(WorldMapTest, SettingsComeFromTheHeaderAndStayWithARefusedFile) {
  Load(kRows);
  // Without settings in the header both splits fall back to 1, not 0.
  EXPECT_EQ(table().WorldMapSplit, 1);
  EXPECT_EQ(table().HeavenialMapSplit, 1);
  table().ImmediateLoad(
      R"(<DataList version="2" data_id="TBC_WorldMapIcon" WorldMapImage="map" WorldMapSplit="4" )"
      R"(CloudDurationRange="3,6" HeavenialMapHardImage="hh" HeavenialMapSplit="2"><Row DungeonIDN="5"/></DataList>)");
  EXPECT_EQ(table().WorldMapImage, "map");
  EXPECT_EQ(table().WorldMapSplit, 4);
  EXPECT_EQ(table().CloudDurationRange.y, 6.0f);
  // CloudLengthRange is missing from the header and so stays a zero vector.
  EXPECT_EQ(table().CloudLengthRange.x, 0.0f);
  EXPECT_EQ(table().HeavenialMapHardImage, "hh");
  EXPECT_EQ(table().HeavenialMapSplit, 2);
  // The text breaks off inside the second row, after the header with "broken" and one whole row
  // have already gone by.
  EXPECT_THROW(
      table().ImmediateLoad(
          R"(<DataList data_id="TBC_WorldMapIcon" WorldMapImage="broken"><Row DungeonIDN="5"/><Row)"),
      std::exception);
  // The image is still the one from the last good load, which shows that the waiting settings were
  // not taken over.
  EXPECT_EQ(table().WorldMapImage, "map");
  EXPECT_EQ(table().Count(), 1);
}

}  // namespace
