// The daily count of a stage as the stage screens show it, and the loop-battle row's rule, read
// from the dungeon model as the server's configurations and stage records leave it.
#include "screens/dungeons/DungeonStageCount.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerTestKit_test.h"
#include "screens/dungeons/PAGE_Support.h"

namespace {

// The world id lies below the max_dungeon_idn of 3 that Configure sets; 1001 is the single dungeon
// of its heavenial config.
constexpr int32_t kWorld = 1;
constexpr int32_t kHeavenial = 1001;

// A price entry in gems for a priced list. Leaving max_play_count at 0 sets no bound: in the reset
// list below, the entry of 20 with a count of 1 serves the first reset and the entry of 80 the
// later ones.
CS_PriorityRequireItemData Price(int32_t gems, uint8_t max_play_count = 0) {
  CS_PriorityRequireItemData entry;
  entry.reward_type = eREWARD_TYPE::Gem;
  entry.reward_count = gems;
  entry.max_play_count = max_play_count;
  return entry;
}

class DungeonStageCountTest : public ::testing::Test {
 protected:
  // A world dungeon config with the Normal daily limit, and a heavenial config of one dungeon with
  // its limit and optional priced-play (idn 1) and priced-reset (idn 2) lists.
  void Configure(int32_t world_limit, int32_t heavenial_limit, bool play_list, bool reset_list,
                 eDungeonConfigHasFlag flags = eDungeonConfigHasFlag::None) {
    CS_WorldDungeonConfig world;
    world.max_dungeon_idn = 3;
    world.dungeon_result_star_max = 3;
    // With a world_limit of -1, which means unlimited, this sweep maximum is what Check reports as
    // both left and sweepCount.
    world.default_dungeon_config.dungeon_max_sweep_count = 7;
    world.default_dungeon_config.dungeon_normal_dailymax = world_limit;
    world.has_flags = flags;
    CS_HeavenialDungeonConfig heavenial;
    CS_HeavenialEachDungeonConfig each;
    each.dungeon_idn = kHeavenial;
    each.difficulty = eDUNGEON_DIFFICULTY::Normal;
    each.daily_free_max = heavenial_limit;
    each.sweep_max = 4;
    each.sweep_ticket_cost_count = 2;
    // An idn of 0 names no list, so the dungeon has no priced play or reset even though both lists
    // are sent. The 1 and 2 must equal the idns given to play and reset below, or the dungeon
    // would not find its prices.
    each.reward_for_play_idn = play_list ? 1 : 0;
    each.reward_for_reset_idn = reset_list ? 2 : 0;
    heavenial.each_dungeon_config_list = std::vector<CS_HeavenialEachDungeonConfig>{each};
    CS_WorldDungeonRequireRewardData play;
    play.idn = 1;
    play.req_list = {Price(50)};
    CS_WorldDungeonRequireRewardData reset;
    reset.idn = 2;
    // The order matters, because the first entry that applies is the cost: with the unbounded 80
    // in front, the first reset would cost 80 instead of 20.
    reset.req_list = {Price(20, 1), Price(80)};
    heavenial.require_play_item_list = std::vector<CS_WorldDungeonRequireRewardData>{play};
    heavenial.require_reset_item_list = std::vector<CS_WorldDungeonRequireRewardData>{reset};
    PlayerDungeonData::Instance().UpdateDungeonConfig(world, heavenial);
  }
  // Today's plays and resets of stage 1, last started days_ago server days back.
  static void Played(int32_t dungeon, int32_t plays, int32_t resets, int days_ago,
                     uint8_t stars = 2) {
    CS_WorldDungeonStageData stage;
    stage.stage_idx = 1;
    stage.difficulty = eDUNGEON_DIFFICULTY::Normal;
    stage.result_star = stars;
    stage.is_complete = true;
    stage.daily_play_count = plays;
    stage.daily_reset_count = resets;
    // The start time decides whether the two counts above still hold. With days_ago 1 and a limit
    // of 5, five plays leave 5 of 5, since they belong to an earlier server day.
    stage.last_stage_start_check_time = PlayerTestKit::kNow.AddDays(-days_ago);
    PlayerDungeonData::Instance().UpdateWorldDungeonStage(
        dungeon, std::vector<CS_WorldDungeonStageData>{stage});
  }

  // gtest builds a new fixture for each test, so the kit is constructed before the test body and
  // destroyed after it.
  PlayerTestKit kit;
};

TEST_F(DungeonStageCountTest, LimitsPlaysSweepsAndTheReadyFace) {
  struct Case {
    const char* name;
    ePORTAL_CONTENS contents;
    int32_t dungeon;
    int32_t worldLimit, heavenialLimit;
    bool playList, resetList;
    int32_t plays, resets, daysAgo;
    int32_t left, sweepCount;
    std::string readyText;
    // Empty when no price is expected; costIsReset is then not compared, as the loop moves on
    // first.
    std::optional<int32_t> costGems;
    bool costIsReset;
  };
  const std::string ready = "PAGE_WorldDungeonMap_StageReadyBtn";
  const Case cases[] = {
      {"unlimited: the sweep maximum, no count", ePORTAL_CONTENS::WorldDungeon, kWorld, -1, 0,
       false, false, 9, 0, 0, 7, 7, ready, std::nullopt, false},
      {"limit 5 with 2 plays", ePORTAL_CONTENS::WorldDungeon, kWorld, 5, 0, false, false, 2, 0, 0,
       3, 3, ready + " (3/5)", std::nullopt, false},
      {"limit 5 used up, no priced lists", ePORTAL_CONTENS::WorldDungeon, kWorld, 5, 0, false,
       false, 5, 0, 0, 0, 0, ready + " (0/5)", std::nullopt, false},
      {"plays of an earlier server day count as none", ePORTAL_CONTENS::WorldDungeon, kWorld, 5, 0,
       false, false, 5, 1, 1, 5, 5, ready + " (5/5)", std::nullopt, false},
      {"heavenial used up: the priced play", ePORTAL_CONTENS::Heavenial, kHeavenial, 0, 3, true,
       true, 3, 0, 0, 0, 0, ready + " (0/3)", 50, false},
      {"heavenial used up: the first reset's price", ePORTAL_CONTENS::Heavenial, kHeavenial, 0, 3,
       false, true, 3, 0, 0, 0, 0, ready + " (0/3)", 20, true},
      {"heavenial used up: a later reset's price", ePORTAL_CONTENS::Heavenial, kHeavenial, 0, 3,
       false, true, 3, 1, 0, 0, 0, ready + " (0/3)", 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player data outlives a pass, so each pass writes the config and the stage record again
    // before it checks.
    Configure(c.worldLimit, c.heavenialLimit, c.playList, c.resetList);
    Played(c.dungeon, c.plays, c.resets, c.daysAgo);
    // Gems enough for any price, so that each list's first applying entry is the cost.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gem, 1000);
    const DungeonStageCount count = DungeonStageCount::Check(
        c.contents, c.dungeon, 1, eDUNGEON_DIFFICULTY::Normal, PlayerTestKit::kNow);
    EXPECT_EQ(count.left, c.left);
    EXPECT_EQ(count.sweepCount, c.sweepCount);
    EXPECT_EQ(count.ReadyText(), c.readyText);
    // Stops the test when just one side has a price, so past the continue both optionals hold a
    // value and may be dereferenced.
    ASSERT_EQ(count.readyCost.has_value(), c.costGems.has_value());
    if (!count.readyCost) continue;
    EXPECT_EQ(count.readyCost->reward_count, *c.costGems);
    EXPECT_EQ(count.readyCostIsReset, c.costIsReset);
    EXPECT_EQ(count.ReadyCostCaption(),
              c.costIsReset ? "PAGE_WorldDungeonMap_StageReadyResetBtn" : ready);
  }
}

// The stage was played at kNow of the same day, so its five plays still count at 23:59:30. Adding
// 20 seconds stays on that day, at 23:59:50, while 40 seconds reach 00:00:10 of the next, where
// the old count is stale and a new Check gives 5 again.
TEST_F(DungeonStageCountTest, ACheckIsDueAgainOnceTheServerDayChanges) {
  Configure(5, 0, false, false);
  Played(kWorld, 5, 0, 0);
  // 23:59:30 of the stage's day: a day boundary lies 30 seconds ahead.
  const KVL::DateTime lateEvening =
      PlayerTestKit::kNow.Date().AddHours(23).AddMinutes(59).AddSeconds(30);
  const DungeonStageCount count = DungeonStageCount::Check(
      ePORTAL_CONTENS::WorldDungeon, kWorld, 1, eDUNGEON_DIFFICULTY::Normal, lateEvening);
  EXPECT_EQ(count.left, 0);
  EXPECT_FALSE(count.NeedsRecheck(lateEvening.AddSeconds(20)));
  ASSERT_TRUE(count.NeedsRecheck(lateEvening.AddSeconds(40)));
  const DungeonStageCount next =
      DungeonStageCount::Check(ePORTAL_CONTENS::WorldDungeon, kWorld, 1,
                               eDUNGEON_DIFFICULTY::Normal, lateEvening.AddSeconds(40));
  EXPECT_EQ(next.left, 5);
}

TEST_F(DungeonStageCountTest, TheLoopRowNeedsTheConfigStarsNoSupporterAndPlaysLeft) {
  const auto loop = eDungeonConfigHasFlag::CanLoopBattle;
  // Joins the two flags as integers and casts back, so starMax both allows loop battles and asks
  // for the full three stars; loop alone is content with one star.
  const auto starMax = static_cast<eDungeonConfigHasFlag>(
      static_cast<int32_t>(loop) |
      static_cast<int32_t>(eDungeonConfigHasFlag::LoopUnlockWhenStageStarMax));
  struct Case {
    const char* name;
    eBattleMode mode;
    eDungeonConfigHasFlag flags;
    int32_t stars;
    int32_t supporter;
    int32_t heavenialPlays;
    bool expected;
  };
  const Case cases[] = {
      {"world dungeon, a starred stage", eBattleMode::WorldDungeon, loop, 1, 0, 0, true},
      {"no loop battles in the config", eBattleMode::WorldDungeon, eDungeonConfigHasFlag::None, 3,
       0, 0, false},
      {"a stage without stars", eBattleMode::WorldDungeon, loop, 0, 0, 0, false},
      {"a chosen supporter", eBattleMode::WorldDungeon, loop, 3, 106, 0, false},
      {"star maximum asked, not reached", eBattleMode::WorldDungeon, starMax, 2, 0, 0, false},
      {"star maximum reached", eBattleMode::WorldDungeon, starMax, 3, 0, 0, true},
      {"heavenial with plays left", eBattleMode::HeavenialDungeon, loop, 1, 0, 2, true},
      {"heavenial with its limited plays used up", eBattleMode::HeavenialDungeon, loop, 1, 0, 3,
       false},
      {"other modes never", eBattleMode::EventDungeon, loop, 3, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configure(5, 3, false, false, c.flags);
    // The heavenial limit is 3, so two plays leave one and three leave none. The world dungeon
    // rows write 0 plays here, and this test gives the world dungeon itself no record.
    Played(kHeavenial, c.heavenialPlays, 0, 0);
    PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
    // IsLoopBattleAllowed receives just the mode; stage, stars and supporter come from this last
    // selection, so these fields are set again in each pass lest one row's supporter carry over to
    // the next.
    dungeon.LAST_SELECTED_DUNGEON_IDN =
        c.mode == eBattleMode::HeavenialDungeon ? kHeavenial : kWorld;
    dungeon.LAST_SELECTED_STAGE_IDX = 1;
    dungeon.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
    dungeon.LAST_SELECTED_STAGE_STARS = c.stars;
    dungeon.LAST_SELECTED_SUPPORT_IDN = c.supporter;
    EXPECT_EQ(PAGE_Support::IsLoopBattleAllowed(c.mode), c.expected);
  }
}

}  // namespace
