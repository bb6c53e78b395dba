/*
 * These tests drive the attendance, notice, post, dungeon, dispatch, tower and play-time records
 * through short sequences of changes and check the state after each step. All times are fixed
 * DateTime values passed in as the current time, so the results do not depend on the clock. Within
 * a test the steps build on each other: the tower tests in particular carry earlier clears
 * forward, so moving or removing a call changes what later lines expect. Two tests run through
 * tables of cases instead.
 */
#include <gtest/gtest.h>
#include "net/messages/CS_AddictionUpdateData.h"
#include "net/messages/CS_AttendnaceData.h"
#include "net/messages/CS_DispatchMissionData.h"
#include "net/messages/CS_EventDungeonTimeData.h"
#include "net/messages/CS_PostData.h"
#include "net/messages/CS_SequenceAttendanceData.h"
#include "net/messages/CS_SoulTower2PlayData.h"
#include "net/messages/CS_SoulTower2_FloorData.h"
#include "net/messages/CS_SoulTowerPlayData.h"
#include "net/messages/CS_SoulTowerSeasonData.h"
#include "net/messages/CS_UNoticeData.h"
#include "net/messages/CS_UNoticeTimeData.h"

namespace {

using KVL::DateTime;

// Makes a notice period; only its end matters to the expiry checks below.
CS_UNoticeTimeData NoticeTime(DateTime begin, DateTime end) {
  CS_UNoticeTimeData time;
  time.begin_time = begin;
  time.end_time = end;
  return time;
}

TEST(ContentRecordsTest, Attendance) {
  CS_AttendnaceData calendar;
  calendar.attendance_kind = eATTENDANCE_KIND::Continue;
  calendar.max_checked_num = 7;
  calendar.last_checked_num = 3;
  calendar.last_checked_time = DateTime(2024, 5, 1, 22, 0, 0);
  // Only ten hours after the last check, but on the next calendar day, which is what counts; 23:00
  // on the same day is refused below.
  const DateTime today(2024, 5, 2, 8, 0, 0);
  EXPECT_TRUE(calendar.IsEnable(today));
  EXPECT_FALSE(calendar.NeedRefresh(today));
  EXPECT_FALSE(calendar.IsEnable(DateTime(2024, 5, 1, 23, 0, 0)));
  // With 7 of 7 checks the two answers swap: nothing more can be checked, and a new round is due.
  calendar.last_checked_num = 7;
  EXPECT_FALSE(calendar.IsEnable(today));
  EXPECT_TRUE(calendar.NeedRefresh(today));
  // The flag overrides even the full count.
  calendar.is_today_enabled = true;
  EXPECT_TRUE(calendar.IsEnable(today));

  CS_AttendnaceData fixed;
  fixed.attendance_kind = eATTENDANCE_KIND::FixedDayMonth;
  fixed.curr_fixedday_reset_time = DateTime(2024, 5, 1);
  fixed.next_fixedday_reset_time = DateTime(2024, 6, 1);
  // One day before the current reset, so the last check belongs to the previous period.
  fixed.last_checked_time = DateTime(2024, 4, 30);
  EXPECT_TRUE(fixed.NeedRefresh(DateTime(2024, 5, 2)));
  fixed.last_checked_time = DateTime(2024, 5, 1);
  EXPECT_FALSE(fixed.NeedRefresh(DateTime(2024, 5, 2)));
  // The moment of the next reset itself already counts as due.
  EXPECT_TRUE(fixed.NeedRefresh(DateTime(2024, 6, 1)));

  CS_SequenceAttendanceData sequence;
  sequence.seq_num = 5;
  sequence.take_num = 3;
  sequence.reward_list.resize(2);
  // Neither reward can be taken: number 3 is not above take_num 3, and number 7 is beyond seq_num
  // 5.
  sequence.reward_list[0].attendance_num = 3;
  sequence.reward_list[1].attendance_num = 7;
  EXPECT_FALSE(sequence.IsTakeEnable());
  // Number 5 equals seq_num, and the upper bound is included.
  sequence.reward_list[1].attendance_num = 5;
  EXPECT_TRUE(sequence.IsTakeEnable());
}

TEST(ContentRecordsTest, ImageNoticesExpire) {
  CS_UNoticeData notices;
  // An absent list already counts as empty.
  EXPECT_TRUE(notices.CheckExpiredAndEmpty(DateTime(2024, 5, 1)));
  notices.notice_image_list.emplace(2);
  (*notices.notice_image_list)[0].notice_idn = 1;
  (*notices.notice_image_list)[1].notice_idn = 2;
  (*notices.notice_image_list)[1].time_data =
      NoticeTime(DateTime(2024, 4, 1), DateTime(2024, 5, 1));
  // The second notice ends exactly now and is removed; the first has no period and keeps the list
  // from being empty.
  EXPECT_FALSE(notices.CheckExpiredAndEmpty(DateTime(2024, 5, 1)));
  EXPECT_EQ(notices.FindNotice(2), nullptr);
  EXPECT_NE(notices.FindNotice(1), nullptr);
  (*notices.notice_image_list)[0].time_data =
      NoticeTime(DateTime(2024, 4, 1), DateTime(2024, 5, 2));
  EXPECT_TRUE(notices.CheckExpiredAndEmpty(DateTime(2024, 5, 3)));
  // Removing the last notice drops the list itself, not just its entries.
  EXPECT_FALSE(notices.notice_image_list.has_value());
}

TEST(ContentRecordsTest, PostCategories) {
  // One reward type for each category; CardIDN has no case of its own and so shows the default,
  // Gift.
  const std::pair<eREWARD_TYPE, ePOST_CATEGORY_TYPE> cases[] = {
      {eREWARD_TYPE::None, ePOST_CATEGORY_TYPE::None},
      {eREWARD_TYPE::BP, ePOST_CATEGORY_TYPE::BP},
      {eREWARD_TYPE::GCP, ePOST_CATEGORY_TYPE::Money},
      {eREWARD_TYPE::RP3, ePOST_CATEGORY_TYPE::Point},
      {eREWARD_TYPE::MileagePoint, ePOST_CATEGORY_TYPE::Special},
      {eREWARD_TYPE::CardIDN, ePOST_CATEGORY_TYPE::Gift},
  };
  for (auto [type, category] : cases) {
    CS_PostData post;
    post.reward.reward_type = type;
    EXPECT_EQ(post.GetPostCategory(), category) << ToName(type);
  }
}

TEST(ContentRecordsTest, EventDungeonWindows) {
  // The current time for all cases, 23:00 on a Wednesday.
  const DateTime wednesday(2024, 5, 1, 23, 0, 0);
  struct Case {
    const char* name;
    eEVENTDUNGEON_TIME_TYPE type;
    DateTime begin, end;
    // Absent means no limit on the weekday, which differs from a list without days.
    std::optional<std::vector<DayOfWeek>> days;
    bool open;
  };
  // The "time" window ends exactly at the tested moment and is closed because the end is
  // exclusive. The window from 22:00 to 02:00 is closed too: both hours are set on the same date,
  // and 23:00 is not before 02:00.
  const Case cases[] = {
      {"none", eEVENTDUNGEON_TIME_TYPE::None, DateTime(), DateTime(), {}, true},
      {"time", eEVENTDUNGEON_TIME_TYPE::Time, DateTime(2024, 5, 1), wednesday, {}, false},
      {"daily across midnight",
       eEVENTDUNGEON_TIME_TYPE::Daily,
       DateTime(2000, 1, 1, 22, 0, 0),
       DateTime(2000, 1, 1, 2, 0, 0),
       {},
       false},
      {"daily all day",
       eEVENTDUNGEON_TIME_TYPE::Daily,
       DateTime::MinValue(),
       DateTime::MaxValue(),
       {},
       true},
      {"daily evening",
       eEVENTDUNGEON_TIME_TYPE::Daily,
       DateTime(2000, 1, 1, 20, 0, 0),
       DateTime(2000, 1, 1, 23, 30, 0),
       {},
       true},
      {"weekly without days",
       eEVENTDUNGEON_TIME_TYPE::Weekly,
       DateTime(2000, 1, 1, 20, 0, 0),
       DateTime(2000, 1, 1, 23, 30, 0),
       {},
       true},
      {"weekly other day", eEVENTDUNGEON_TIME_TYPE::Weekly, DateTime::MinValue(),
       DateTime::MaxValue(), std::vector{DayOfWeek::Sunday}, false},
      {"weekly listed day", eEVENTDUNGEON_TIME_TYPE::Weekly, DateTime::MinValue(),
       DateTime::MaxValue(), std::vector{DayOfWeek::Wednesday}, true},
  };
  for (const Case& c : cases) {
    CS_EventDungeonTimeData time;
    time.time_type = c.type;
    time.begin_time = c.begin;
    time.end_time = c.end;
    time.open_days_for_weekly = c.days;
    // The case name is printed on failure, as the loop would otherwise not show which row was
    // wrong.
    EXPECT_EQ(time.IsAvailable(wednesday), c.open) << c.name;
  }
}

TEST(ContentRecordsTest, DispatchConditions) {
  CS_DispatchMissionData mission;
  EXPECT_EQ(mission.GetCardCount(), 0);
  // Two conditions have the flag false and one has it true, so the card count is 2 and the list
  // for true holds only value 2.
  for (auto [value, left] : {std::pair{1, false}, std::pair{2, true}, std::pair{3, false}}) {
    if (!mission.condition_list) mission.condition_list.emplace();
    auto& condition = mission.condition_list->emplace_back();
    condition.condition_value = value;
    condition.is_condition_left = left;
  }
  EXPECT_EQ(mission.GetCardCount(), 2);
  ASSERT_EQ(mission.GetConditionList(true).size(), 1u);
  EXPECT_EQ(mission.GetConditionList(true)[0].condition_value, 2);
}

TEST(ContentRecordsTest, SecondTowerFloors) {
  CS_SoulTower2PlayData tower;
  // A fresh tower has no floors to offer; with max_floor set and nothing cleared, floor 1 opens.
  EXPECT_EQ(tower.AvailableFloor(), 0);
  tower.max_floor = 30;
  EXPECT_EQ(tower.AvailableFloor(), 1);
  const std::int32_t deck[] = {1, 2, 3};
  // Starting does not check AvailableFloor, so the test can go straight to the top floor.
  tower.UpdateFloorData_Start(30, deck);
  EXPECT_FALSE(tower.ExistClear(30));
  // Floor 29 was never started, so there is no record to finish.
  EXPECT_EQ(tower.UpdateFloorData_Finish(29, DateTime(2024, 5, 1), 3, 50), nullptr);
  tower.UpdateFloorData_Finish(30, DateTime(2024, 5, 1), 2, 50);
  EXPECT_TRUE(tower.ExistClear(30));
  EXPECT_EQ(tower.AvailableFloor(), 30);  // not past the top
  // More stars on a slower clear: both taken, so the slower time is recorded.
  tower.UpdateFloorData_Finish(30, DateTime(2024, 5, 2), 3, 70);
  // This pointer is used to the end of the test, which works because no further floor is added to
  // the list.
  const CS_SoulTower2_FloorData* floor = tower.GetFloorData(30);
  EXPECT_EQ(floor->clear_star, 3);
  EXPECT_FLOAT_EQ(floor->battle_clear_seconds, 70);
  // The date of the first clear survives the later one on 2 May.
  EXPECT_EQ(floor->first_clear_time, DateTime(2024, 5, 1));
  tower.UpdateFloorData_Finish(30, DateTime(2024, 5, 3), 1, 90);  // neither faster nor more stars
  EXPECT_EQ(floor->clear_star, 3);
  const std::int32_t other[] = {4};
  // Starting the same floor again must reuse its record, hence the comparison of addresses; only
  // the deck is replaced.
  EXPECT_EQ(&tower.UpdateFloorData_Start(30, other), floor);
  EXPECT_EQ(floor->deck_card_idns, std::vector<std::int32_t>{4});
  // There is a single floor record, and the clear with 1 star did not replace its 3 stars.
  EXPECT_EQ(tower.GetAllStartCount(), 3);
}

TEST(ContentRecordsTest, FirstTowerBest) {
  CS_SoulTowerPlayData tower;
  tower.max_floor = 50;
  // Starts as true so that the first call can show that it leaves the value untouched.
  bool season = true;
  EXPECT_TRUE(tower.UpdateLastFloor(10, 80, season));
  EXPECT_TRUE(season);  // left alone without season data
  tower.season_data = CS_SoulTowerSeasonData{};
  tower.season_data->last_clear_floor = 10;
  tower.season_data->last_clear_time = -1;
  // 90 seconds does not beat the overall 80 on floor 10, yet the season takes it, so the two
  // results differ.
  EXPECT_FALSE(tower.UpdateLastFloor(10, 90, season));
  EXPECT_TRUE(season);  // a season time of -1 takes any time
  EXPECT_FLOAT_EQ(tower.season_data->last_clear_time, 90);
  // 60 beats both the overall 80 and the season's 90.
  EXPECT_TRUE(tower.UpdateLastFloor(10, 60, season));
  // Floor 9 is below the best floor, so even 10 seconds counts for nothing, and the season result
  // is set to false.
  EXPECT_FALSE(tower.UpdateLastFloor(9, 10, season));
  EXPECT_FALSE(season);
  EXPECT_EQ(tower.GetLastFloor(), 10);
  tower.UpdateQuickClear(4, 12);
  EXPECT_EQ(tower.season_data->season_idx, 4);
}

TEST(ContentRecordsTest, PlayTimeProtection) {
  CS_AddictionUpdateData data;
  const DateTime now(2024, 5, 1, 12, 0, 0);
  data.online_second = 100;
  EXPECT_EQ(data.GetOnlineTimeSecond(now), 100);  // never updated
  data.last_update_time = DateTime(2024, 5, 1, 11, 0, 0);
  // One hour gives 3600 seconds on top of the stored 100, and the 999 milliseconds are dropped.
  EXPECT_EQ(data.GetOnlineTimeSecond(now.AddMilliseconds(999)), 3700);
  // Without a step list there is no current step.
  EXPECT_EQ(data.GetCurrStep(now), nullptr);
  for (auto [step, begin] : {std::pair{1, 0}, std::pair{2, 3600}, std::pair{3, 10800}}) {
    if (!data.update_step_config_list) data.update_step_config_list.emplace();
    auto& entry = data.update_step_config_list->emplace_back();
    entry.step = static_cast<std::uint8_t>(step);
    entry.begin_online_second = begin;
  }
  // The last update was an hour before now and adds 3600, so the stored value is chosen to give
  // 5000 in total, between the starts 3600 and 10800.
  data.online_second = 5000 - 3600;
  EXPECT_EQ(data.GetCurrStep(now)->step, 2);
  // A total of exactly 10800 already belongs to the step that begins there.
  data.online_second = 10800 - 3600;
  EXPECT_EQ(data.GetCurrStep(now)->step, 3);
  data.Clear();
  EXPECT_EQ(data, CS_AddictionUpdateData{});
}

}  // namespace
