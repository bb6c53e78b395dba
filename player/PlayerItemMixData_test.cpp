/*
 * Checks when the event list has to be fetched again and when a category or a recipe is open. Time
 * comes from the test kit, which the first test moves forward, while the second passes its times
 * in directly.
 */
#include "player/PlayerItemMixData.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/PlayerTestKit_test.h"

namespace {

// The times are minutes relative to kNow; a negative begin makes an event that is already running.
CS_ItemMixEventData Event(int32_t category, int begin_minutes, int end_minutes) {
  CS_ItemMixEventData event;
  event.mix_category_idn = category;
  event.begin_time = PlayerTestKit::kNow.AddMinutes(begin_minutes);
  event.end_time = PlayerTestKit::kNow.AddMinutes(end_minutes);
  return event;
}

class PlayerItemMixDataTest : public ::testing::Test {
 protected:
  PlayerTestKit kit;
  PlayerItemMixData& mix = PlayerItemMixData::Instance();
};

TEST_F(PlayerItemMixDataTest, TheEventsAreFetchedAgainOnANewDateAlsoAcrossAMonthEnd) {
  // The 31st at 23:00: the next update is due at midnight, on the 1st.
  TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 1, 31, 23, 0, 0));
  EXPECT_TRUE(mix.IsNeedUpdateMixEventData());  // no list yet
  CS_ItemMixEventData event;
  // Ends a month later, so the event's end cannot be what triggers the update below.
  event.end_time = KVL::DateTime(2026, 3, 1);
  mix.UpdateItemMixEventData(true, {event});
  EXPECT_FALSE(mix.IsNeedUpdateMixEventData());
  // 23:59, still the date of the update.
  kit.Advance(59 * 60);
  EXPECT_FALSE(mix.IsNeedUpdateMixEventData());
  // 00:01 on the 1st: only 61 minutes after the update, but on another date, and the day number
  // has dropped from 31 to 1.
  kit.Advance(2 * 60);
  EXPECT_TRUE(mix.IsNeedUpdateMixEventData());
}

TEST_F(PlayerItemMixDataTest, OpenTimesOfEventsAndRecipes) {
  CS_ItemMixEventData running = Event(1, -10, 60);
  CS_ItemMixEventOpenTimeData window;
  window.mix_item_idn = 100;
  window.begin_time = PlayerTestKit::kNow.AddMinutes(5);
  window.end_time = PlayerTestKit::kNow.AddMinutes(30);
  running.open_time_list = {window};
  mix.UpdateItemMixEventData(false, {running, Event(2, 10, 60)});
  const KVL::DateTime now = PlayerTestKit::kNow;
  struct Row {
    int32_t category;
    int32_t recipe;
    KVL::DateTime time;
    bool open;
  };
  // Category 1 runs from 10 minutes ago to 60 minutes ahead, and recipe 100 has a window from
  // minute 5 to 30 inside it. At minute 0 the window is closed, at minute 6 it is open.
  const Row rows[] = {
      {9, 100, now, true},   // no event of the category
      {2, 100, now, false},  // the event has not begun
      {1, 200, now, true},   // the recipe has no window of its own
      {1, 100, now, false},  // its window opens later
      {1, 100, now.AddMinutes(6), true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(mix.IsItemMixOpenTimeAvaliable(row.category, row.recipe, row.time), row.open)
        << row.category << " " << row.recipe;
  }
  EXPECT_EQ(mix.GetItemMixEventEndTime(1), now.AddMinutes(60));
  EXPECT_EQ(mix.GetItemMixEventEndTime(9), KVL::DateTime::MaxValue());
}

}  // namespace
