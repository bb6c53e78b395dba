// The lobby's raid list order, the raid and difficulty a visit starts on, and the failure toast
// of a room connection.
#include "screens/raid/RaidLobbyRules.h"

#include <gtest/gtest.h>

#include <set>

#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/StringTable.h"

namespace {

using raid_lobby::RaidSelection;

// Raid 1: groups from level 10, 20 and 40 (first stages 1, 4, 7). Raid 2: from level 50 only.
// Raid 3: from level 1. Raid 9 has no row.
constexpr const char* kRaids =
    R"(<Row IDN="1" ID="A" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="10"/>)"
    R"(<Row IDN="1" ID="A" StageGroup="1" Stage="2" Step="1" ReqLevel="15"/>)"
    R"(<Row IDN="1" ID="A" StageGroup="2" Stage="4" Step="1" ReqLevel="20"/>)"
    R"(<Row IDN="1" ID="A" StageGroup="3" Stage="0" Step="1"/>)"
    R"(<Row IDN="1" ID="A" StageGroup="4" Stage="7" Step="1" ReqLevel="40"/>)"
    R"(<Row IDN="2" ID="B" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="50"/>)"
    R"(<Row IDN="3" ID="C" ContentType="PrisonBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)";

// The fixture loads the table again for each test, so a case can rely on just these raids and on
// raid 9 having no row.
class RaidLobbyRulesTest : public TableTest<RaidInfoManager> {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Load(kRaids);
  }
};

// Level 5 is below raid 1's first requirement of 10 and still gets stage 1. Level 39 gets stage 4,
// because group 4 asks for 40 and group 3, whose row has stage 0, is not counted. Raid 9 is looked
// up as null and gives 0.
TEST_F(RaidLobbyRulesTest, TheHighestStageIsTheLastGroupTheLevelReachesAndAtLeastTheFirst) {
  struct Case {
    int32_t raid, level, stage;
  };
  const Case cases[] = {{1, 5, 1}, {1, 10, 1}, {1, 39, 4}, {1, 40, 7}, {2, 1, 1}, {9, 99, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(raid_lobby::GetEnableStageMaxIndex(table().FindRaidInfo(c.raid), c.level), c.stage)
        << "raid " << c.raid << " level " << c.level;
  }
}

TEST_F(RaidLobbyRulesTest, AVisitStartsOnTheKeptRaidElseTheFirstOpenOneThePlayerCanPlay) {
  // Raid 3 asks for level 1 only, so when a case passes over it, the schedule is the reason and
  // not the level.
  const std::set<int32_t> closed = {3};
  const raid_lobby::IsOpen open = [&](int32_t idn) { return !closed.contains(idn); };
  struct Case {
    const char* name;
    std::vector<int32_t> list;
    RaidSelection kept;
    int32_t level;
    RaidSelection want;
  };
  // The head counts list positions with rowless raids included: in 9, 3, 2, 1 at level 30, raid 9
  // has no row, 3 is closed and 2 asks for 50, so raid 1 is chosen at head 3 with stage 4. A kept
  // stage stays as it is: stage 2 is not raised to 7 at level 60.
  const Case cases[] = {
      {"kept raid and stage", {9, 3, 1}, {1, 2}, 60, {1, 2, 2}},
      {"kept raid without stage takes the highest allowed", {1, 2}, {1, 0}, 25, {1, 4, 0}},
      {"rowless and closed raids are passed over", {9, 3, 2, 1}, {}, 30, {1, 4, 3}},
      {"a raid above the level is passed over", {2, 1}, {}, 10, {1, 1, 1}},
      {"nothing playable falls back to the first", {3, 2}, {}, 5, {3, 1, 0}},
      {"empty list", {}, {}, 50, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const RaidSelection got = raid_lobby::SelectRaid(c.list, c.kept, c.level, open);
    EXPECT_EQ(got.idn, c.want.idn) << c.name;
    EXPECT_EQ(got.stage, c.want.stage) << c.name;
    EXPECT_EQ(got.head, c.want.head) << c.name;
  }
}

// The start order 1, 2, 6, 7, 3, 5 is sorted neither way, so descending idn (7, 5, 2) and list
// order (2, 7, 5) give different results for the open raids.
TEST(RaidLobbyRulesSortTest, ScheduledBossesListOpenRaidsFirstNewestFirstAndGuildBossesOpenFirst) {
  const std::set<int32_t> open = {2, 5, 7};
  const raid_lobby::IsOpen isOpen = [&](int32_t idn) { return open.contains(idn); };
  struct Case {
    eRAID_CONTENT_TYPE type;
    raid_lobby::IsOpen open;
    std::vector<int32_t> want;
  };
  const Case cases[] = {
      {eRAID_CONTENT_TYPE::PrisonBoss2, isOpen, {7, 5, 2, 1, 6, 3}},
      {eRAID_CONTENT_TYPE::PrisonBoss3, isOpen, {7, 5, 2, 1, 6, 3}},
      {eRAID_CONTENT_TYPE::GuildBoss, isOpen, {2, 7, 5, 1, 6, 3}},
      {eRAID_CONTENT_TYPE::GuildBoss, nullptr, {1, 2, 6, 7, 3, 5}},  // no boss raid values held
      {eRAID_CONTENT_TYPE::InstanceBoss, isOpen, {1, 2, 6, 7, 3, 5}},
  };
  for (const Case& c : cases) {
    // SortRaidList works in place, so each case needs a fresh list.
    std::vector<int32_t> raids = {1, 2, 6, 7, 3, 5};
    raid_lobby::SortRaidList(c.type, raids, c.open);
    EXPECT_EQ(raids, c.want) << static_cast<int>(c.type);
  }
}

TEST(RaidLobbyRulesTextTest, AFailedEntryNamesItsCode) {
  LoadStringTable({{"PAGE_RaidLobby_RoomEnterFailedAlarm", "Could not enter"}});
  for (int32_t code : {-201, -202, -203, -204, 3001}) {
    EXPECT_EQ(raid_lobby::RoomEnterFailedText(code),
              "Could not enter(" + std::to_string(code) + ")");
  }
}

}  // namespace
