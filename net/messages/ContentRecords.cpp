// Operations of the mission, notice, dungeon, dispatch, tower and account records.
#include <algorithm>

#include "net/messages/CS_AddictionStepData.h"
#include "net/messages/CS_AddictionUpdateData.h"
#include "net/messages/CS_AttendanceRewardData.h"
#include "net/messages/CS_AttendnaceData.h"
#include "net/messages/CS_DispatchMissionConditionData.h"
#include "net/messages/CS_DispatchMissionData.h"
#include "net/messages/CS_EventDungeonTimeData.h"
#include "net/messages/CS_PostBaseData.h"
#include "net/messages/CS_SequenceAttendanceData.h"
#include "net/messages/CS_SoulTower2PlayData.h"
#include "net/messages/CS_SoulTower2_FloorData.h"
#include "net/messages/CS_SoulTowerPlayData.h"
#include "net/messages/CS_UNoticeData.h"
#include "net/messages/CS_UNoticeImageData.h"
#include "net/messages/RecordTime.h"

using KVL::DateTime;

// ---- missions, attendance, notices and posts ---------------------------------------------------

bool CS_AttendnaceData::IsEnable(DateTime now) const {
  // The flag opens the calendar whatever the dates and counts say.
  if (is_today_enabled) return true;
  // Whole calendar days matter, not 24 hours: a check at 22:00 on 1 May allows the next at 08:00
  // on 2 May. A full calendar, such as 7 of 7, stays closed until it is refreshed.
  return record_time::DaysBetween(last_checked_time, now) >= 1 &&
         last_checked_num < max_checked_num;
}

// Tells whether the calendar has to start a new round; it only reads, so the caller does the
// refresh.
bool CS_AttendnaceData::NeedRefresh(DateTime now) const {
  switch (attendance_kind) {
    case eATTENDANCE_KIND::FixedDayMonth:
      // Due either when the next reset is reached, that moment included, or when the last check
      // predates the current period. With resets on 1 May and 1 June, a last check on 30 April
      // makes it due on 2 May, one on 1 May does not.
      return now >= next_fixedday_reset_time || last_checked_time < curr_fixedday_reset_time;
    case eATTENDANCE_KIND::Continue:
      // The complement of IsEnable for a new day: with the count below the maximum a check is
      // allowed, at the maximum a refresh is needed. On the day of the last check neither holds
      // through the dates.
      return record_time::DaysBetween(last_checked_time, now) >= 1 &&
             last_checked_num >= max_checked_num;
    default:
      return false;
  }
}

bool CS_SequenceAttendanceData::IsTakeEnable() const {
  // Claimable rewards are numbered above take_num and up to seq_num. With take_num 3 and seq_num 5
  // these are 4 and 5; 3 is already taken and 7 not yet reached.
  return take_num < seq_num &&
         std::any_of(reward_list.begin(), reward_list.end(), [&](const CS_AttendanceRewardData& r) {
           return r.attendance_num > take_num && r.attendance_num <= seq_num;
         });
}

// Removes expired notices as it checks, so pointers obtained from FindNotice must not be kept
// across this call.
bool CS_UNoticeData::CheckExpiredAndEmpty(DateTime now) {
  if (!notice_image_list) return true;
  std::erase_if(*notice_image_list, [&](const CS_UNoticeImageData& n) {
    // The end is exclusive: a notice ending exactly now goes. One without time_data never expires,
    // and begin_time plays no part.
    return n.time_data && n.time_data->end_time <= now;
  });
  if (!notice_image_list->empty()) return false;
  // An emptied list becomes absent, so that after a true result the list never remains as a
  // present but empty one.
  notice_image_list.reset();
  return true;
}

// Returns the first notice with this number, as a pointer into the list; it holds only while the
// list is unchanged.
const CS_UNoticeImageData* CS_UNoticeData::FindNotice(std::int32_t notice_idn) const {
  if (!notice_image_list) return nullptr;
  const auto it =
      std::find_if(notice_image_list->begin(), notice_image_list->end(),
                   [&](const CS_UNoticeImageData& n) { return n.notice_idn == notice_idn; });
  return it == notice_image_list->end() ? nullptr : &*it;
}

ePOST_CATEGORY_TYPE CS_PostBaseData::GetPostCategory() const {
  switch (reward.reward_type) {
    // The reward is always there in this form; type None stands for "no reward".
    case eREWARD_TYPE::None:
      return ePOST_CATEGORY_TYPE::None;
    case eREWARD_TYPE::BP:
      return ePOST_CATEGORY_TYPE::BP;
    case eREWARD_TYPE::Gold:
    case eREWARD_TYPE::Gem:
    case eREWARD_TYPE::BlueGem:
    case eREWARD_TYPE::GCP:
      return ePOST_CATEGORY_TYPE::Money;
    case eREWARD_TYPE::SP:
    case eREWARD_TYPE::RP:
    case eREWARD_TYPE::AP:
    case eREWARD_TYPE::TP:
    case eREWARD_TYPE::RP2:
    case eREWARD_TYPE::RP3:
      return ePOST_CATEGORY_TYPE::Point;
    case eREWARD_TYPE::SweepTicket:
    case eREWARD_TYPE::Ether:
    case eREWARD_TYPE::Honor:
    case eREWARD_TYPE::MileagePoint:
      return ePOST_CATEGORY_TYPE::Special;
    // Every type not named above lands here, card rewards for example, so a newly added currency
    // or point type counts as a gift until it gets its own case.
    default:
      return ePOST_CATEGORY_TYPE::Gift;
  }
}

// ---- dungeons and dispatch ---------------------------------------------------------------------

bool CS_EventDungeonTimeData::IsAvailable(DateTime now) const {
  switch (time_type) {
    case eEVENTDUNGEON_TIME_TYPE::Time:
      // The begin is included and the end is not, so two windows that meet at one moment never
      // overlap.
      return begin_time <= now && now < end_time;
    case eEVENTDUNGEON_TIME_TYPE::Weekly:
      // An absent day list allows every day, whereas a present but empty one allows none.
      if (open_days_for_weekly) {
        // The day is carried over by its number, which requires both sides to number the weekdays
        // alike.
        const auto today = static_cast<DayOfWeek>(static_cast<int>(now.GetDayOfWeek()));
        if (std::find(open_days_for_weekly->begin(), open_days_for_weekly->end(), today) ==
            open_days_for_weekly->end()) {
          return false;
        }
      }
      // A permitted weekday still has to pass the daily hours.
      [[fallthrough]];
    case eEVENTDUNGEON_TIME_TYPE::Daily:
      // This pair marks a window open all day and must be tested first, before the two values are
      // reduced to their time of day.
      if (begin_time == DateTime::MinValue() && end_time == DateTime::MaxValue()) return true;
      // Both ends are placed on the date of now, so only their time of day counts: 20:00 to 23:30
      // entered for a day in 2000 is open today at 23:00.
      return record_time::At(now, begin_time) <= now && now < record_time::At(now, end_time);
    default:
      return true;
  }
}

// Counts the conditions whose is_condition_left is false: flags false, true, false give 2. An
// absent list gives 0.
int CS_DispatchMissionData::GetCardCount() const {
  if (!condition_list) return 0;
  return static_cast<int>(
      std::count_if(condition_list->begin(), condition_list->end(),
                    [](const CS_DispatchMissionConditionData& c) { return !c.is_condition_left; }));
}

std::vector<CS_DispatchMissionConditionData> CS_DispatchMissionData::GetConditionList(
    bool left) const {
  // The result holds copies in list order, so changing them leaves the mission as it was; an
  // absent list gives an empty result.
  std::vector<CS_DispatchMissionConditionData> list;
  if (condition_list) {
    std::copy_if(
        condition_list->begin(), condition_list->end(), std::back_inserter(list),
        [&](const CS_DispatchMissionConditionData& c) { return c.is_condition_left == left; });
  }
  return list;
}

// ---- towers ------------------------------------------------------------------------------------

std::int32_t CS_SoulTower2PlayData::AvailableFloor() const {
  // A tower without floors offers none, which also keeps the later cap at 1 or more.
  if (max_floor < 1) return 0;
  if (!floor_clear_list || floor_clear_list->empty()) return 1;
  std::int32_t highest = 0;
  for (const CS_SoulTower2_FloorData& f : *floor_clear_list) {
    // Floors that were only started are passed over. The highest clear decides even if lower
    // floors are missing: clears of 4 and 6 open floor 7.
    if (f.is_cleared) highest = std::max(highest, f.floor);
  }
  // Clearing the top floor would give one too many: with max_floor 30 and floor 30 cleared, 31 is
  // cut back to 30.
  return std::min(highest + 1, max_floor);
}

bool CS_SoulTower2PlayData::ExistClear(std::int32_t floor) const {
  // A record alone is not enough, since starting a floor already creates one.
  return floor_clear_list && std::any_of(floor_clear_list->begin(), floor_clear_list->end(),
                                         [&](const CS_SoulTower2_FloorData& f) {
                                           return f.floor == floor && f.is_cleared;
                                         });
}

// The pointer leads into the list, so it may dangle once UpdateFloorData_Start adds another floor.
const CS_SoulTower2_FloorData* CS_SoulTower2PlayData::GetFloorData(std::int32_t floor) const {
  if (!floor_clear_list) return nullptr;
  const auto it = std::find_if(floor_clear_list->begin(), floor_clear_list->end(),
                               [&](const CS_SoulTower2_FloorData& f) { return f.floor == floor; });
  return it == floor_clear_list->end() ? nullptr : &*it;
}

// Sums clear_star over all floor records, and gives 0 without a list.
int CS_SoulTower2PlayData::GetAllStartCount() const {
  int stars = 0;
  if (floor_clear_list) {
    for (const CS_SoulTower2_FloorData& f : *floor_clear_list) stars += f.clear_star;
  }
  return stars;
}

// Called when a battle begins, and needed before UpdateFloorData_Finish, which does not create
// records. The returned reference is good until the list next grows.
CS_SoulTower2_FloorData& CS_SoulTower2PlayData::UpdateFloorData_Start(
    std::int32_t floor, std::span<const std::int32_t> deck_card_idns) {
  // The deck is copied before any record changes, so the span may even view a deck stored in this
  // tower.
  std::vector<std::int32_t> deck(deck_card_idns.begin(), deck_card_idns.end());
  if (auto* held = const_cast<CS_SoulTower2_FloorData*>(GetFloorData(floor))) {
    // A repeated floor only gets the new deck; its clear state, stars and times stay, and no
    // second record appears.
    held->deck_card_idns = std::move(deck);
    return *held;
  }
  if (!floor_clear_list) floor_clear_list.emplace();
  CS_SoulTower2_FloorData& record = floor_clear_list->emplace_back();
  record.floor = floor;
  record.deck_card_idns = std::move(deck);
  return record;
}

CS_SoulTower2_FloorData* CS_SoulTower2PlayData::UpdateFloorData_Finish(std::int32_t floor,
                                                                       DateTime first_clear_time,
                                                                       std::uint8_t stars,
                                                                       float seconds) {
  auto* record = const_cast<CS_SoulTower2_FloorData*>(GetFloorData(floor));
  // A floor that was never started has no record, and nothing is stored for it.
  if (record == nullptr) return nullptr;
  // The first clear is stored without comparison, and only here is first_clear_time set; later
  // clears leave it alone.
  if (!record->is_cleared) {
    record->is_cleared = true;
    record->first_clear_time = first_clear_time;
    record->clear_star = stars;
    record->battle_clear_seconds = seconds;
  } else if (seconds < record->battle_clear_seconds || stars > record->clear_star) {
    // Both are taken together, so a faster clear with fewer stars lowers the stars.
    record->battle_clear_seconds = seconds;
    record->clear_star = stars;
  }
  return record;
}

// Returns whether the overall best improved; the season result goes out through seasonRecord. The
// two are judged separately, so either can improve without the other.
bool CS_SoulTowerPlayData::UpdateLastFloor(std::int32_t floor, float seconds, bool& seasonRecord) {
  bool best = false;
  // A higher floor wins with any time; on the same floor only a shorter time counts, and a lower
  // floor changes nothing.
  if (floor > last_clear_floor) {
    last_clear_floor = floor;
    last_clear_time = seconds;
    best = true;
  } else if (floor == last_clear_floor && seconds < last_clear_time) {
    last_clear_time = seconds;
    best = true;
  }
  // Without season data seasonRecord is not written, so the caller has to give it a value
  // beforehand.
  if (season_data) {
    seasonRecord = false;
    if (floor > season_data->last_clear_floor) {
      // A time of -1 means none is set for the season floor. It needs the separate test below,
      // because no real time is smaller than -1.
      season_data->last_clear_floor = floor;
      season_data->last_clear_time = seconds;
      seasonRecord = true;
    } else if (floor == season_data->last_clear_floor &&
               (season_data->last_clear_time == -1 || season_data->last_clear_time > seconds)) {
      season_data->last_clear_time = seconds;
      seasonRecord = true;
    }
  }
  return best;
}

// Overwrites the season number and time without comparing them, and leaves the season floor as it
// is.
void CS_SoulTowerPlayData::UpdateQuickClear(std::int32_t season, float seconds) {
  if (!season_data) return;
  season_data->season_idx = season;
  season_data->last_clear_time = seconds;
}

// ---- account -----------------------------------------------------------------------------------

std::int64_t CS_AddictionUpdateData::GetOnlineTimeSecond(DateTime now) const {
  // Counted in 64 bits: from the earliest date-time the seconds would not fit 32.
  if (last_update_time == DateTime::MinValue()) return online_second;
  // The division drops part seconds: 3600.999 seconds since the last update add 3600.
  return online_second + (now - last_update_time).Ticks() / KVL::TimeSpan::TicksPerSecond;
}

const CS_AddictionStepData* CS_AddictionUpdateData::GetCurrStep(DateTime now) const {
  if (!update_step_config_list) return nullptr;
  const std::int64_t online = GetOnlineTimeSecond(now);
  const CS_AddictionStepData* current = nullptr;
  for (const CS_AddictionStepData& step : *update_step_config_list) {
    // Picks the latest start already reached, in whatever order the steps are listed. With starts
    // 0, 3600 and 10800, an online time of 5000 gives the step at 3600. Of equal starts the first
    // stays, and null means that none is reached yet.
    if (step.begin_online_second <= online &&
        (current == nullptr || step.begin_online_second > current->begin_online_second)) {
      current = &step;
    }
  }
  return current;
}
