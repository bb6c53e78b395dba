// Operations of the shop, membership and event records.
#include <algorithm>

#include "net/messages/CS_IAPPackagePopupConditionData.h"
#include "net/messages/CS_IAPPackagePopupData.h"
#include "net/messages/CS_MembershipAttendanceInfo.h"
#include "net/messages/CS_MembershipBuffData.h"
#include "net/messages/CS_MembershipBuffInfo.h"
#include "net/messages/CS_MembershipGroupInfo.h"
#include "net/messages/CS_MembershipPackageInfo.h"
#include "net/messages/CS_MembershipRenewInfo.h"
#include "net/messages/CS_MembershipTypeInfo.h"
#include "net/messages/CS_PlayerEventData.h"
#include "net/messages/CS_PlayerEventRewardData.h"
#include "net/messages/CS_PlayerEventTimeTakeInfo.h"
#include "net/messages/CS_PointChargePlusData.h"
#include "net/messages/CS_PointChargePriceData.h"
#include "net/messages/CS_UEventData_Mileage.h"
#include "net/messages/CS_UEventDayMissionInfo.h"
#include "net/messages/CS_UEventDetailData.h"
#include "net/messages/CS_UEventMileagePointData.h"
#include "net/messages/CS_UEventObjectPlayerData.h"
#include "net/messages/CS_UEventObject_Base.h"
#include "net/messages/FindIn.h"
#include "net/messages/RecordTime.h"

using KVL::DateTime;

// ---- shops -------------------------------------------------------------------------------------

std::int32_t CS_PointChargePriceData::ChargePlusPrice(std::int32_t charge_number) const {
  // Finds the surcharge step with the highest count that charge_number has reached, whatever the
  // list order. With steps at 2 for 50 and at 5 for 100, charge 4 pays 50 and charge 7 pays 100.
  // The strict comparison keeps the earlier of two steps with the same count.
  const CS_PointChargePlusData* best = nullptr;
  if (charge_plus_list) {
    for (const CS_PointChargePlusData& entry : *charge_plus_list) {
      if (entry.count <= charge_number && (best == nullptr || entry.count > best->count))
        best = &entry;
    }
  }
  // When no step is reached the result is the largest 32-bit signed value, not 0. Check for it
  // before adding it to another price, or the sum overflows.
  return best ? best->price : 2147483647;
}

// ---- membership and packages -------------------------------------------------------------------

bool CS_IAPPackagePopupData::IsExistCondition(eIAPPackagePopupCondition condition) const {
  const auto is = [&](const CS_IAPPackagePopupConditionData& c) {
    return c.condition == condition;
  };
  // A condition may sit in either list; the second is searched only when the first has no match.
  return FindIn(condition_list, is) != nullptr || FindIn(seconds_condition_list, is) != nullptr;
}

// The result points into renew_info_list, so it is valid only while that list is neither changed
// nor destroyed. It is nullptr when no entry matches.
const CS_MembershipRenewInfo* CS_MembershipPackageInfo::FindRenewData(std::int32_t idn) const {
  return FindIn(renew_info_list, [&](const CS_MembershipRenewInfo& r) { return r.idn == idn; });
}

const CS_MembershipAttendanceInfo* CS_MembershipPackageInfo::FindAttendance(
    std::int32_t idn) const {
  return FindIn(attendance_info_list,
                [&](const CS_MembershipAttendanceInfo& a) { return a.idn == idn; });
}

const CS_MembershipTypeInfo* CS_MembershipGroupInfo::GetMembership(eMembershipType type) const {
  return FindIn(membership_list,
                [&](const CS_MembershipTypeInfo& m) { return m.membership_type == type; });
}

float CS_MembershipBuffInfo::GetBuffValue(eMembershipType type) const {
  const auto* entry = FindIn(membership_data_list, [&](const CS_MembershipBuffData& b) {
    return b.membership_type == type;
  });
  // A missing type reads as 0.0, the same as a stored value of 0, so callers cannot tell the two
  // apart.
  return entry ? entry->buff_value : 0.0f;
}

// Builds a bit set with 1 for Silver and 2 for Gold, so both together give 3. Repeated entries
// change nothing, and other types add no bit.
int CS_MembershipBuffInfo::GetTypeFlags() const {
  int bits = 0;
  if (membership_data_list) {
    for (const CS_MembershipBuffData& b : *membership_data_list) {
      if (b.membership_type == eMembershipType::Silver) bits |= 1;
      if (b.membership_type == eMembershipType::Gold) bits |= 2;
    }
  }
  return bits;
}

// ---- events ------------------------------------------------------------------------------------

bool CS_UEventDetailData::IsValid() const {
  // Only the section chosen by section_type is looked at; data in the others does not make the
  // record valid. Mileage and DayMission share mileage_data. A type not listed here, such as
  // GameBuff, is invalid whatever is filled in.
  switch (section_type) {
    case eUEventSectionType::ImageOnly:
      return image_only_data.has_value();
    case eUEventSectionType::Step:
      return step_data.has_value();
    case eUEventSectionType::Mileage:
    case eUEventSectionType::DayMission:
      return mileage_data.has_value();
    case eUEventSectionType::Ranking:
      return ranking_data.has_value();
    default:
      return false;
  }
}

const CS_UEventObject_Base* CS_UEventDetailData::FindObject(int idx) const {
  // The sections have different types, so the lambda is generic, and its declared return type
  // brings their results to one base pointer. An absent section gives nullptr.
  const auto in = [&](const auto& section) -> const CS_UEventObject_Base* {
    if (!section) return nullptr;
    return FindIn(section->value_list, [&](const CS_UEventObject_Base& o) { return o.idx == idx; });
  };
  switch (section_type) {
    case eUEventSectionType::Step:
      return in(step_data);
    case eUEventSectionType::Mileage:
    case eUEventSectionType::DayMission:
      return in(mileage_data);
    case eUEventSectionType::Ranking:
      return in(ranking_data);
    // ImageOnly lands here as well, so a record can pass IsValid and still have no objects to
    // find.
    default:
      return nullptr;
  }
}

std::int32_t CS_UEventData_Mileage::GetMaxMileage() const {
  // Starting at 0 means that an empty reward list gives 0.
  std::int32_t best = 0;
  for (const CS_UEventMileagePointData& m : mileage_reward_list)
    best = std::max(best, m.complete_point);
  return best;
}

void CS_UEventObjectPlayerData::DailyReset(DateTime begin) {
  current_value = 0;
  begin_time = begin;
  // Clears only the completed and taken marks; other flags, such as IsPassTaked, survive the new
  // day.
  flags &= ~(eUEventObjectPlayerFlag::IsCompleted | eUEventObjectPlayerFlag::IsTaked);
  completed_time = DateTime::MinValue();
}

void CS_UEventObjectPlayerData::RepeatReset(std::int32_t amount) {
  // Subtracts one round and keeps the surplus: 12 less 10 leaves 2, while 7 less 10 stops at 0.
  // Unlike the daily reset, begin_time and completed_time stay as they were.
  current_value = std::max<std::int32_t>(0, current_value - amount);
  flags &= ~(eUEventObjectPlayerFlag::IsCompleted | eUEventObjectPlayerFlag::IsTaked);
}

int CS_UEventDayMissionInfo::CurrentDay(DateTime now) const {
  // Without time data the mission stays on day 1.
  if (!time_data) return 1;
  // Counts calendar dates, not 24 hour spans. Activated on 30 April at 23:00, it is on day 2 by
  // 00:10 on 1 May. A now dated before the activation gives 0 or less.
  return static_cast<int>(record_time::DaysBetween(time_data->actived_time, now)) + 1;
}

// True as soon as one reward can be taken at now; without a reward list nothing can.
bool CS_PlayerEventData::HasTakeEnable(DateTime now) const {
  return reward_list &&
         std::any_of(reward_list->begin(), reward_list->end(),
                     [&](const CS_PlayerEventRewardData& r) { return r.EnableTakeOnTime(now); });
}

bool CS_PlayerEventRewardData::EnableTakeOnTime(DateTime now) const {
  // With take_enable set, a missing window means no time limit, and already_taked is not
  // consulted.
  if (take_enable) return !time_take_info || time_take_info->EnableTakeOnTime(now);
  if (already_taked) return false;
  // Without take_enable the window itself must grant the reward, so a missing one refuses it. This
  // is the reverse of the branch above.
  return time_take_info && time_take_info->EnableTakeOnTime(now);
}

DateTime CS_PlayerEventTimeTakeInfo::GetBeginTime(DateTime now) const {
  // A daily window keeps its time of day and takes the date of now; otherwise the stored time is
  // returned unchanged.
  return daily_repeat ? record_time::At(now, begin_time) : begin_time;
}

DateTime CS_PlayerEventTimeTakeInfo::GetEndTime(DateTime now) const {
  return daily_repeat ? record_time::At(now, end_time) : end_time;
}

bool CS_PlayerEventTimeTakeInfo::EnableTakeOnTime(DateTime now) const {
  // Daily windows compare times of day only, begin included and end excluded. A window whose begin
  // is later than its end, such as 22:00 to 02:00, never opens, since no time of day meets both
  // conditions.
  if (daily_repeat) {
    const auto of = [](DateTime t) { return t.TimeOfDay().Ticks(); };
    return of(begin_time) <= of(now) && of(now) < of(end_time);
  }
  return begin_time <= now && now < end_time;
}
