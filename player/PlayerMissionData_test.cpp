/*
 * Checks the mission model's merging, ordering and texts. The first test feeds one mixed list
 * through UpdateMission and follows it through sorting, a taken reward, a removal and a change of
 * date, each step relying on the state the last one left. The second needs no missions, only a
 * string table, since the text methods are static.
 */
#include "player/PlayerMissionData.h"

#include <gtest/gtest.h>

#include <vector>

#include "kvl/testing/StringTable.h"
#include "player/PlayerTestKit_test.h"

namespace {

CS_MissionData Mission(int32_t idn, eMISSION_CYCLE_TYPE cycle, bool completed, bool taken,
                       eMissionBaseType base = eMissionBaseType::Normal) {
  CS_MissionData mission;
  mission.mission_idn = idn;
  mission.cycle_type = cycle;
  mission.is_completed = completed;
  mission.is_taked = taken;
  mission.mission_base_type = base;
  return mission;
}

// Reduces a result to its idns so that content and order are compared in one expectation.
std::vector<int32_t> Idns(const std::vector<const CS_MissionData*>& list) {
  std::vector<int32_t> idns;
  for (const CS_MissionData* m : list) idns.push_back(m->mission_idn);
  return idns;
}

class PlayerMissionDataTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerMissionData& missions = PlayerMissionData::Instance();
};

TEST_F(PlayerMissionDataTest, ListsPutUntakenThenCompletedFirst) {
  const auto D = eMISSION_CYCLE_TYPE::Daily;
  const auto W = eMISSION_CYCLE_TYPE::Weekly;
  missions.HasCompleteMission = true;
  missions.UpdateMission(
      std::vector<CS_MissionData>{Mission(5, D, true, true), Mission(4, D, false, false),
                                  Mission(3, D, true, false), Mission(2, W, true, false),
                                  Mission(10001, D, true, false),
                                  Mission(7, D, false, false, eMissionBaseType::ArenaLab)},
      PlayerTestKit::kNow);
  EXPECT_FALSE(missions.HasCompleteMission);
  // 3 is untaken and completed; 4 and 7 are untaken but open, so their idns decide; 5 is taken and
  // goes last. 10001 is over the limit and 2 is weekly.
  EXPECT_EQ(Idns(missions.GetMissionListByCycleType(D)), (std::vector<int32_t>{3, 4, 7, 5}));
  // 7 drops out as an ArenaLab mission. 3, 10001 and 2 tie on state, so the daily ones precede the
  // weekly 2 despite the larger idn.
  EXPECT_EQ(Idns(missions.GetSortedMissionList()), (std::vector<int32_t>{3, 10001, 2, 4, 5}));
  EXPECT_TRUE(missions.IsExistCompleteMission(W));
  // 2 is the only weekly mission, so taking it leaves that cycle with nothing ready, while the
  // daily 3 and 10001 still are.
  missions.OnTakeMissionReward(2);
  EXPECT_FALSE(missions.IsExistCompleteMission(W));
  const eMISSION_CYCLE_TYPE cycles[] = {W, eMISSION_CYCLE_TYPE::Monthly};
  EXPECT_FALSE(missions.IsExistCompleteMission(cycles));
  EXPECT_TRUE(missions.IsExistCompleteMission());
  EXPECT_EQ(missions.GetArenaLabMissionList()->size(), 1u);
  EXPECT_EQ(missions.GetArenaRookieLeagueMission(), nullptr);

  CS_MissionData removed = Mission(4, D, false, false);
  removed.is_removed = true;
  missions.UpdateMission(std::vector<CS_MissionData>{removed}, PlayerTestKit::kNow);
  EXPECT_EQ(missions.GetMissionData(4), nullptr);
  EXPECT_FALSE(missions.IsNeedRefreshMission());
  kit.Advance(12 * 3600);  // past midnight
  EXPECT_TRUE(missions.IsNeedRefreshMission());
}

TEST_F(PlayerMissionDataTest, TheDescriptionFillsTheValueWithThousandsSeparators) {
  // The mark stands twice in the text to show that every occurrence is filled.
  LoadStringTable({{"TBL_Mission_Description_12", "Win [#v] times, [#v] in all"},
                   {"TBL_Mission_Title_12", "Victor"}});
  EXPECT_EQ(PlayerMissionData::GetMissionDescription(12, 1234567),
            "Win 1,234,567 times, 1,234,567 in all");
  EXPECT_EQ(PlayerMissionData::GetMissionTitle(12), "Victor");
  EXPECT_EQ(PlayerMissionData::GetMissionIconName(13),
            "TBL_Mission_IconID_13");  // a missing key reads as itself
  // The string table is a shared instance; clearing it keeps these entries out of other tests.
  KVL::ClientStringData::ClearInstance();
}

}  // namespace
