/*
 * Holds what the client knows of the running events: their list, details, the player's records per
 * event object, day-mission plans and ranking pages. Answers enter through the Apply overloads,
 * which replace entries with the same key and leave the others alone; the checks for locks, alarms
 * and rewards then read those lists. The two load methods lock the input, send a request and share
 * one end callback. Their answer handlers read the model, not the answer's contents, so the answer
 * must have gone through Apply before they run. Pointers returned by the find methods lead into
 * vectors and last only until the list concerned changes.
 */
#include "player/PlayerEventData.h"

#include <algorithm>
#include <tuple>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/ModelLists.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPackageData.h"
#include "player/PlayerUiPort.h"

namespace {

using model_lists::Holds;

using PF = eUEventObjectPlayerFlag;

}  // namespace

// ---- life cycle

void PlayerEventData::Init() {
  IsOpenWhenFirst = false;
  HasRewardTakeEnable = false;
  HasValueUpdated = false;
}

void PlayerEventData::SetupFromLogin(const G2C_AccountLoginAck& /*ack*/) {
  IsOpenWhenFirst = true;
  HasRewardTakeEnable = false;
  HasValueUpdated = false;
  // Clears what a previous account left behind, before the post-login notification and the first
  // requests bring new data.
  DataReset();
}

void PlayerEventData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  // May be empty; UeventProgressNotifyConfig then supplies its own values.
  mUeventProgressNotifyConfig = notify.uevent_progress_notify_config;
}

void PlayerEventData::DataReset() {
  mEventData.reset();
  mRewardEventNameList.clear();
  mUEventNameList.reset();
  UEvent_LAST_SELECTED_EVENT = 0;
  UEvent_LAST_SELECTED_OBJECT = 0;
  mUEventPageOpened = false;
  mUEventList.clear();
  mUEventHasCompleteObjectIdns.clear();
  mUEventDetailDataList.clear();
  mUEventObjectPlayerDataList.clear();
  // Dropping the configuration matters for the next LoadUEvent, which asks for a new one only
  // while none is held.
  mUEventConfig.reset();
  mUEventRankingContainerList.clear();
  mEnableTalkBallonUDayMissionEventList.clear();
  mEventBannerShortcutList.clear();
}

// ---- UEvents

bool PlayerEventData::HasUEventFlag(eUEventFlag flags) const {
  // Without a configuration no flag counts as set. With several flags given, one of them is
  // enough.
  return mUEventConfig && HasAnyFlag(mUEventConfig->flag, flags);
}

// Not const, because the first call without a server configuration stores the default (0.5 and 3
// seconds) in the member. Later calls return that same object until a login notification replaces
// it.
const CS_UEventProgressNotifyConfig& PlayerEventData::UeventProgressNotifyConfig() {
  if (!mUeventProgressNotifyConfig) {
    CS_UEventProgressNotifyConfig config;
    config.appear_secs = 0.5f;
    config.maintain_secs = 3.0f;
    mUeventProgressNotifyConfig = config;
  }
  return *mUeventProgressNotifyConfig;
}

void PlayerEventData::UEvent_UpdateList(const std::optional<CS_UEventConfig>& config,
                                        const std::optional<std::vector<CS_UEventListData>>& list) {
  // An answer without a configuration keeps the one held.
  if (config) mUEventConfig = config;
  UEvent_RemoveExpired();
  if (list) {
    // The list is merged, not swapped in: held events it does not name stay. Erasing before adding
    // keeps one entry per idn, so a repeated idn ends with its last entry.
    for (const CS_UEventListData& entry : *list) {
      std::erase_if(mUEventList, [&](const CS_UEventListData& e) { return e.idn == entry.idn; });
      // A changed event must have its detail fetched again.
      std::erase_if(mUEventDetailDataList,
                    [&](const CS_UEventDetailData& d) { return d.event_idn == entry.idn; });
      mUEventList.push_back(entry);
    }
  }
  SortUEventList();
}

void PlayerEventData::SortUEventList() {
  // Time is read once for the whole sort. If it moved between comparisons, an event could change
  // its key midway and break the consistent ordering that std::stable_sort requires.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  const auto key = [now](const CS_UEventListData& e) {
    const bool over = e.time_data && now >= e.time_data->progress_end_time;
    // An event without time data counts as ending last among events of equal order.
    KVL::DateTime end = KVL::DateTime::MaxValue();
    if (e.time_data) end = std::min(e.time_data->progress_end_time, e.time_data->end_time);
    // Tuples compare from left to right and false sorts before true: open events before completed
    // ones, then running before over, then order, the earlier end, and idn to settle ties. A
    // completed event of order 1 therefore comes after an open one of order 9.
    return std::make_tuple(e.HasFlag(eUEventListFlag::AllCompleted), over, e.order, end, e.idn);
  };
  std::stable_sort(
      mUEventList.begin(), mUEventList.end(),
      [&](const CS_UEventListData& a, const CS_UEventListData& b) { return key(a) < key(b); });
}

void PlayerEventData::UEvent_RemoveExpired() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  // Either limit ends an event, and a limit equal to now already counts. MinValue in
  // end_duration_time means no such limit is set; without that test every such event would be
  // expired at once.
  const auto expired = [now](const CS_UEventListData& e) {
    if (e.time_data && e.time_data->end_time <= now) return true;
    return e.end_duration_time != KVL::DateTime::MinValue() && e.end_duration_time <= now;
  };
  // The details go first, since the expired entries supply the idns to look for. Once they are
  // erased from the list, nothing would tell which details to drop.
  for (const CS_UEventListData& entry : mUEventList) {
    if (!expired(entry)) continue;
    std::erase_if(mUEventDetailDataList,
                  [&](const CS_UEventDetailData& d) { return d.event_idn == entry.idn; });
  }
  std::erase_if(mUEventList, expired);
  // Day missions live in a separate list with an expiry test of their own, so they need this extra
  // pass.
  RemoveExpiredDayMissions();
}

void PlayerEventData::RemoveExpiredDayMissions() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  std::erase_if(mUEventDayMissionInfoList,
                [now](const CS_UEventDayMissionInfo& info) { return info.IsExpired(now); });
}

// These are event idns, in spite of the name: UEvent_HasTakeEnabledAlarm compares them with an
// event's idn. They keep the alarm on for an event whose records have not been received yet.
void PlayerEventData::UEvent_UpdateCompleteIdns(const std::optional<std::vector<int32_t>>& idns) {
  if (!idns) return;
  for (int32_t idn : *idns) {
    if (!Holds(mUEventHasCompleteObjectIdns, idn)) mUEventHasCompleteObjectIdns.push_back(idn);
  }
}

void PlayerEventData::UEvent_UpdateDetail(const std::optional<CS_UEventDetailData>& detail) {
  if (!detail) return;
  // Replaces the whole detail, so a pointer from UEvent_GetDetailData must be fetched again
  // afterwards.
  std::erase_if(mUEventDetailDataList,
                [&](const CS_UEventDetailData& d) { return d.event_idn == detail->event_idn; });
  mUEventDetailDataList.push_back(*detail);
}

const CS_UEventDetailData* PlayerEventData::UEvent_GetDetailData(int32_t idn) const {
  for (const CS_UEventDetailData& detail : mUEventDetailDataList) {
    if (detail.event_idn == idn) return &detail;
  }
  return nullptr;
}

void PlayerEventData::UEvent_UpdateObjectPlayerDataList(
    const std::optional<CS_UEventObjectPlayerData>& record) {
  if (!record) return;
  // A record is identified by event and object together; an event with three objects can hold
  // three records.
  std::erase_if(mUEventObjectPlayerDataList, [&](const CS_UEventObjectPlayerData& r) {
    return r.event_idn == record->event_idn && r.object_idx == record->object_idx;
  });
  // From the first fresh record on, the event's alarm rests on the records.
  std::erase(mUEventHasCompleteObjectIdns, record->event_idn);
  mUEventObjectPlayerDataList.push_back(*record);
}

CS_UEventObjectPlayerData* PlayerEventData::UEvent_FindObjectPlayerData(int32_t idn,
                                                                        int32_t index) {
  // The const overload does the search; the cast is valid because this object is not const here.
  return const_cast<CS_UEventObjectPlayerData*>(
      std::as_const(*this).UEvent_FindObjectPlayerData(idn, index));
}

const CS_UEventObjectPlayerData* PlayerEventData::UEvent_FindObjectPlayerData(int32_t idn,
                                                                              int32_t index) const {
  for (const CS_UEventObjectPlayerData& record : mUEventObjectPlayerDataList) {
    if (record.event_idn == idn && record.object_idx == index) return &record;
  }
  return nullptr;
}

// Two sources feed the alarm: the server's list of event idns, and the held records that are
// completed but not taken. As soon as a record for the event arrives, the first source is dropped
// and the records alone decide.
bool PlayerEventData::UEvent_HasTakeEnabledAlarm(int32_t idn) const {
  if (Holds(mUEventHasCompleteObjectIdns, idn)) return true;
  return std::any_of(mUEventObjectPlayerDataList.begin(), mUEventObjectPlayerDataList.end(),
                     [idn](const CS_UEventObjectPlayerData& r) {
                       return r.event_idn == idn && r.HasFlag(PF::IsCompleted) &&
                              !r.HasFlag(PF::IsTaked);
                     });
}

bool PlayerEventData::UEvent_HasNewOrTakeEnabled() const {
  const PlayerData& player = PlayerData::Instance();
  // Until the event page has been opened, the mere existence of events is enough; afterwards only
  // something new or takeable counts. LoadUEvent sets the mark and DataReset clears it.
  return mUEventPageOpened
             ? player.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::HasUEventNewOrTakeEnable)
             : player.HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2::HasUEvent);
}

KVL::DateTime PlayerEventData::UEvent_FindEndDurationTime(int32_t idn) const {
  for (const CS_UEventListData& entry : mUEventList) {
    if (entry.idn == idn) return entry.end_duration_time;
  }
  // MaxValue stands for an event that is not listed. A listed event without a duration limit
  // returns MinValue instead, so callers have to tell the two apart.
  return KVL::DateTime::MaxValue();
}

void PlayerEventData::UEvent_UpdateEndDurationTime(int32_t idn, KVL::DateTime time) {
  // MaxValue means the answer carried no new end time, so the entry keeps its time and flags.
  if (time == KVL::DateTime::MaxValue()) return;
  for (CS_UEventListData& entry : mUEventList) {
    if (entry.idn != idn) continue;
    entry.end_duration_time = time;
    // An end time set here also marks the event as completed. The list is not sorted again at this
    // point; the entry moves back at the next UEvent_UpdateList, and UEvent_RemoveExpired drops it
    // once the time is reached.
    entry.flags = static_cast<eUEventListFlag>(static_cast<uint8_t>(entry.flags) |
                                               static_cast<uint8_t>(eUEventListFlag::AllCompleted));
    return;
  }
}

void PlayerEventData::RunEndCallback(bool result) {
  // The callback leaves the member before it runs. It may then start another load and store a new
  // callback without having it wiped, and it runs once at most.
  EndCallback callback = std::move(mLoadUEventEndCallback);
  mLoadUEventEndCallback = nullptr;
  if (callback) callback(result);
}

void PlayerEventData::LoadUEvent(EndCallback callback) {
  // This slot is shared with LoadUEventDayMission, so a later load takes it over.
  mLoadUEventEndCallback = std::move(callback);
  PlayerUiPort::Get().LockInput();
  C2G_UEventListGet request;
  // The configuration is requested only while none is held, as after a login; otherwise the list
  // alone is enough.
  request.req_flag = mUEventConfig ? eUEventFlag::None : eUEventFlag::ConfigReset;
  const bool sent = PlayerNetwork::SendAwaited<C2G_UEventListGet, G2C_UEventListGetAck>(
      request, [](const G2C_UEventListGetAck&) {
        PlayerEventData& events = Instance();
        PlayerUiPort::Get().UnlockInput();
        // Looks at the list as the model holds it, including events kept from before this answer.
        // An empty one shows a toast instead of the page and ends with false.
        const bool any = !events.mUEventList.empty();
        if (!any) {
          PlayerUiPort::Get().ShowToast(GlobalData::GetLocalizeText("Main_NotExistEvent"));
        } else {
          // From here on UEvent_HasNewOrTakeEnabled uses the narrower flag.
          events.mUEventPageOpened = true;
          PlayerUiPort::Get().LoadPage("PAGE_UEvent", {});
        }
        events.RunEndCallback(any);
      });
  // A request that never left gets no answer: unlock and end now rather than hang.
  if (!sent) {
    PlayerUiPort::Get().UnlockInput();
    RunEndCallback(false);
  }
}

// ---- steps, mileage and reward checks

bool PlayerEventData::UEvent_IsStepLocked(int32_t idn, const CS_UEventObject_Step& step,
                                          KVL::DateTime& unlock_time) const {
  // MaxValue tells the caller that no unlock time is known. It remains so when the step waits for
  // the previous one to be completed.
  unlock_time = KVL::DateTime::MaxValue();
  // The first step has no predecessor, and a step without kind data has no rule to wait for.
  if (step.idx < 2 || !step.kind_data) return false;
  // Steps are numbered in sequence: step 3 depends on the record of object 2.
  const CS_UEventObjectPlayerData* previous = UEvent_FindObjectPlayerData(idn, step.idx - 1);
  if (previous == nullptr || !previous->HasFlag(PF::IsCompleted)) return true;
  // The previous step is done: only a timed rule still holds this one back. Any other kind opens
  // now, or no later record could ever release the step.
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (step.kind_data->kind_type == eUEventObjectKindType::NextTime) {
    // Only the time of day of time_value is used, placed on today's date.
    const KVL::DateTime at =
        now.Date() + (step.kind_data->time_value - step.kind_data->time_value.Date());
    // With a time of day of 05:00, a step completed today at 03:00 opens the next one today at
    // 05:00; one completed today at 06:00 opens it tomorrow at 05:00.
    unlock_time = previous->completed_time < at ? at : at.AddDays(1);
  } else if (step.kind_data->kind_type == eUEventObjectKindType::NextSec) {
    // Counts from the completion itself: done at 12:00:00 with a value of 90, the next step opens
    // at 12:01:30.
    unlock_time = previous->completed_time.AddSeconds(step.kind_data->int_value);
  } else {
    return false;
  }
  // At the exact unlock time the step is open. When it is, unlock_time still carries the moment
  // that has passed.
  return unlock_time > now;
}

int32_t PlayerEventData::UEvent_GetAllMileagePoints(int32_t idn) const {
  // Summed in 64 bits and clamped at the end, so a very large total stops at the int32 limit
  // instead of wrapping round.
  int64_t sum = 0;
  for (const CS_UEventObjectPlayerData& record : mUEventObjectPlayerDataList) {
    if (record.event_idn == idn && record.mileage_point_data)
      sum += record.mileage_point_data->added_point;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Starts daily mileage objects afresh once their record began on an earlier day. The records are
// changed in place, and the result tells the caller whether there is anything to redraw.
bool PlayerEventData::UEvent_CheckMileageObjectDailyCheck() {
  bool reset = false;
  for (const CS_UEventDetailData& detail : mUEventDetailDataList) {
    if (!detail.HasMileageReward() || !detail.mileage_data) continue;
    for (const CS_UEventObject_Mileage& object : detail.mileage_data->value_list) {
      if (object.kind != eUEventObjectKindType::Daily) continue;
      CS_UEventObjectPlayerData* record = UEvent_FindObjectPlayerData(detail.event_idn, object.idx);
      // Without a record there is no progress to reset, and a day difference of 0 means the record
      // is still today's.
      if (record == nullptr || TolvTime::CalcDaysFromNow(record->begin_time) <= 0) continue;
      record->DailyReset(TolvTime::REAL_TIME());
      reset = true;
    }
  }
  return reset;
}

bool PlayerEventData::IsEnableTakeUEventReward(int32_t idn, int32_t index, bool pass) const {
  const CS_UEventDetailData* detail = UEvent_GetDetailData(idn);
  if (detail == nullptr) return false;
  // The pass reward needs an event that has a pass and a player who has bought it. The ordinary
  // conditions below apply to it as well.
  if (pass && (!detail->dcpass_data ||
               !PlayerPackageData::Instance().IsDCPassPurchased(detail->dcpass_data->dcpass_idn))) {
    return false;
  }
  // In an event with mileage rewards a negative index names one of those rewards. It is measured
  // against the event's point total, not an object's record: with 120 points a reward at 100 is
  // open and one at 150 is not.
  if (index < 0 && detail->HasMileageReward()) {
    if (!detail->mileage_data) return false;
    for (const CS_UEventMileagePointData& reward : detail->mileage_data->mileage_reward_list) {
      if (reward.object_idx == index)
        return UEvent_GetAllMileagePoints(idn) >= reward.complete_point;
    }
    return false;
  }
  const CS_UEventObject_Base* object = detail->FindObject(index);
  if (object == nullptr) return false;
  const CS_UEventObjectPlayerData* record = UEvent_FindObjectPlayerData(idn, index);
  // Progress is judged by the value reached, not by the IsCompleted flag.
  if (record == nullptr || record->current_value < object->complete_value) return false;
  // Other sections are decided at this point; only day missions have a further condition on the
  // day.
  if (detail->section_type != eUEventSectionType::DayMission) return true;
  const CS_UEventDayMissionInfo* info = GetUEventDayMissionInfo(idn);
  const CS_UEventDayMissionInfoDay* day = GetUEventDayInfoDetail(idn, index);
  if (info == nullptr || day == nullptr) return false;
  // A mission finished early has to wait for its day: with begin_take_day 3 it is refused on day 2
  // and allowed from day 3 on.
  if (info->CurrentDay(TolvTime::REAL_TIME()) >= day->begin_take_day) return true;
  // This check speaks to the player. Calling it merely to draw a button would bring up the toast
  // each time.
  PlayerUiPort::Get().ShowToast(
      GlobalData::GetLocalizeText("PAGE_UEvent_EanbleTakingAsEventIsStarting"));
  return false;
}

// A sort key for ascending order: 0 for a reward ready to take, 1 for an object in progress or
// without a record, 2 for one already taken.
int32_t PlayerEventData::UEvent_OrderBy(int32_t idn, int32_t index) const {
  const CS_UEventObjectPlayerData* record = UEvent_FindObjectPlayerData(idn, index);
  if (record == nullptr) return 1;
  if (record->HasFlag(PF::IsTaked)) return 2;
  return record->HasFlag(PF::IsCompleted) ? 0 : 1;
}

bool PlayerEventData::IsAllClearMission(int32_t idn,
                                        const std::optional<std::vector<int32_t>>& indexes) const {
  // A missing list is not clear, but an empty one is, because std::all_of is true for no elements.
  if (!indexes) return false;
  return std::all_of(indexes->begin(), indexes->end(), [&](int32_t index) {
    const CS_UEventObjectPlayerData* record = UEvent_FindObjectPlayerData(idn, index);
    return record != nullptr && record->HasFlag(PF::IsTaked) && record->HasFlag(PF::IsCompleted);
  });
}

bool PlayerEventData::HasEnaleTakeAlarm(int32_t idn,
                                        const std::optional<std::vector<int32_t>>& indexes) const {
  // Both a missing and an empty list give no alarm.
  if (!indexes) return false;
  return std::any_of(indexes->begin(), indexes->end(), [&](int32_t index) {
    const CS_UEventObjectPlayerData* record = UEvent_FindObjectPlayerData(idn, index);
    return record != nullptr && record->HasFlag(PF::IsCompleted) && !record->HasFlag(PF::IsTaked);
  });
}

// ---- day-mission events

void PlayerEventData::UpdateUEventDayMissionInfo(const std::vector<CS_UEventDayMissionInfo>& list,
                                                 bool force) {
  // With force the given list becomes the whole state; without it, events it does not name stay as
  // they are.
  if (force) mUEventDayMissionInfoList.clear();
  // Each entry is copied on purpose, so that it can be moved into the held list below without
  // touching the caller's.
  for (CS_UEventDayMissionInfo entry : list) {
    // Such an entry carries nothing but flags. It must not replace the held entry, whose other
    // fields would be lost, and it is ignored when the event is not held.
    if (entry.HasFlag(eDayMissionInfoFlag::HasOnlyFlagsInfo)) {
      for (CS_UEventDayMissionInfo& held : mUEventDayMissionInfoList) {
        if (held.uevent_idn != entry.uevent_idn) continue;
        // The marker bit describes the message, not the event, so it is masked out before the
        // flags are stored.
        held.flags = static_cast<eDayMissionInfoFlag>(
            static_cast<uint8_t>(entry.flags) &
            ~static_cast<uint8_t>(eDayMissionInfoFlag::HasOnlyFlagsInfo));
        break;
      }
      continue;
    }
    std::erase_if(mUEventDayMissionInfoList, [&](const CS_UEventDayMissionInfo& held) {
      return held.uevent_idn == entry.uevent_idn;
    });
    mUEventDayMissionInfoList.push_back(std::move(entry));
  }
}

void PlayerEventData::UpdateUEventDayMissionDetail(
    int32_t idn, const std::optional<CS_UEventDayMissionInfoDetail>& plan,
    const std::optional<CS_UEventDetailData>& detail) {
  // The idn given must be the plan's own uevent_idn: the old plan is removed by the argument,
  // while later lookups go by the plan's field.
  if (plan) {
    std::erase_if(
        mUEventDayMissionInfoDetailList,
        [idn](const CS_UEventDayMissionInfoDetail& held) { return held.uevent_idn == idn; });
    mUEventDayMissionInfoDetailList.push_back(*plan);
  }
  // The detail goes into the same list as those of ordinary events, so UEvent_GetDetailData finds
  // both.
  UEvent_UpdateDetail(detail);
}

const CS_UEventDayMissionInfo* PlayerEventData::GetUEventDayMissionInfo(int32_t idn) const {
  for (const CS_UEventDayMissionInfo& info : mUEventDayMissionInfoList) {
    if (info.uevent_idn == idn) return &info;
  }
  return nullptr;
}

const CS_UEventDayMissionInfoDetail* PlayerEventData::GetUEventDayMissionInfoDetail(
    int32_t idn) const {
  for (const CS_UEventDayMissionInfoDetail& plan : mUEventDayMissionInfoDetailList) {
    if (plan.uevent_idn == idn) return &plan;
  }
  return nullptr;
}

const CS_UEventDayMissionInfoDay* PlayerEventData::GetUEventDayInfoDetail(int32_t idn,
                                                                          int32_t index) const {
  // The path runs from the event's plan through days and groups to the object index. If day 2 has
  // a group listing 14, index 14 returns day 2. Days without groups are passed over, and an index
  // in no group gives null.
  const CS_UEventDayMissionInfoDetail* plan = GetUEventDayMissionInfoDetail(idn);
  if (plan == nullptr) return nullptr;
  for (const CS_UEventDayMissionInfoDay& day : plan->day_mission_data_list) {
    if (!day.group_data_list) continue;
    for (const CS_UEventDayMissionInfoGroup& group : *day.group_data_list) {
      if (group.valuse && Holds(*group.valuse, index)) return &day;
    }
  }
  return nullptr;
}

void PlayerEventData::LoadUEventDayMission(int32_t idn, EndCallback callback) {
  // An event without a day-mission entry ends the call here, before the callback is stored or the
  // input locked.
  if (GetUEventDayMissionInfo(idn) == nullptr) return;
  mLoadUEventEndCallback = std::move(callback);
  PlayerUiPort::Get().LockInput();
  C2G_UEventDayMissionInfoDetailGet request;
  request.uevent_idn = idn;
  const CS_UEventDetailData* detail = UEvent_GetDetailData(idn);
  // The detail is requested along with the plan only when none usable is held, which keeps the
  // answer small.
  request.get_detail = detail == nullptr || !detail->IsValid();
  const bool sent = PlayerNetwork::SendAwaited<C2G_UEventDayMissionInfoDetailGet,
                                               G2C_UEventDayMissionInfoDetailGetAck>(
      request, [](const G2C_UEventDayMissionInfoDetailGetAck& ack) {
        PlayerEventData& events = Instance();
        PlayerUiPort::Get().UnlockInput();
        // The page receives copies of all three parts, and each is dereferenced below. If one is
        // absent the page stays closed and the callback gets false.
        const bool ready = events.GetUEventDayMissionInfo(ack.uevent_idn) != nullptr &&
                           events.GetUEventDayMissionInfoDetail(ack.uevent_idn) != nullptr &&
                           events.UEvent_GetDetailData(ack.uevent_idn) != nullptr;
        // The page type DayEvent (1), then the entry, the plan and the detail of the event.
        if (ready) {
          PlayerUiPort::Get().LoadPage("PAGE_UEvent",
                                       {int32_t{1}, *events.GetUEventDayMissionInfo(ack.uevent_idn),
                                        *events.GetUEventDayMissionInfoDetail(ack.uevent_idn),
                                        *events.UEvent_GetDetailData(ack.uevent_idn)});
        }
        events.RunEndCallback(ready);
      });
  if (!sent) {
    PlayerUiPort::Get().UnlockInput();
    RunEndCallback(false);
  }
}

// True once for each event, and only for the one with the highest idn. With events 7 and 9 held, 9
// gets true on its first call and false afterwards, while 7 gets false. DataReset clears the
// memory of it.
bool PlayerEventData::IsEnableTalkBallonUDayMissionEvent(int32_t idn) {
  int32_t newest = 0;
  for (const CS_UEventDayMissionInfo& info : mUEventDayMissionInfoList)
    newest = std::max(newest, info.uevent_idn);
  if (idn != newest || Holds(mEnableTalkBallonUDayMissionEventList, idn)) return false;
  mEnableTalkBallonUDayMissionEventList.push_back(idn);
  return true;
}

// ---- answers

void PlayerEventData::Apply(const G2C_UEventListGetAck& ack) {
  UEvent_UpdateList(ack.config, ack.event_list);
  UEvent_UpdateCompleteIdns(ack.complted_object_event_list);
}

void PlayerEventData::Apply(const G2C_UEventDetailGetAck& ack) {
  UEvent_UpdateDetail(ack.detail_data);
  if (ack.update_player_object_list) {
    // Each record also removes the event from the list of completed idns, so after this answer the
    // alarm follows the records.
    for (const CS_UEventObjectPlayerData& record : *ack.update_player_object_list)
      UEvent_UpdateObjectPlayerDataList(record);
  }
}

void PlayerEventData::Apply(const G2C_UEventRewardTakeAck& ack) {
  // The name list is taken whatever the result; everything else requires success.
  if (ack.update_uevent_name_list) UpdateUEventName(ack.uevent_name_list);
  if (ack.result == eUEventResult::Success) {
    UEvent_UpdateObjectPlayerDataList(ack.update_play_data);
    // The end time comes without an event idn of its own, so it can be applied only when the play
    // data names the event.
    if (ack.update_play_data)
      UEvent_UpdateEndDurationTime(ack.update_play_data->event_idn, ack.update_end_duration_time);
    if (ack.reward_apply_data) PlayerData::Instance().ApplyReward(*ack.reward_apply_data);
    // These follow the single record above, so for the same object the version in this list stays.
    if (ack.update_player_object_list) {
      for (const CS_UEventObjectPlayerData& record : *ack.update_player_object_list)
        UEvent_UpdateObjectPlayerDataList(record);
    }
  }
}

void PlayerEventData::Apply(const G2C_UEventCompleteNotify& notify) {
  // Marks the events only; no record is changed until a later answer brings some.
  UEvent_UpdateCompleteIdns(notify.complted_object_event_list);
}

void PlayerEventData::Apply(const G2C_UEventDayMissionInfoDetailGetAck& ack) {
  // Stores the plan and the detail that the handler in LoadUEventDayMission looks up before it
  // opens the page.
  UpdateUEventDayMissionDetail(ack.uevent_idn, ack.day_info_detail, ack.detail_data);
  if (ack.update_player_object_list) {
    for (const CS_UEventObjectPlayerData& record : *ack.update_player_object_list)
      UEvent_UpdateObjectPlayerDataList(record);
  }
}

// ---- UEvent rankings

namespace {

// The page's entries in order; the own entry is the one the answer names, else a listed one.
template <class Entry, class IsOwn>
void TakeRankingPage(PlayerEventData::UEvent_RankingDataContainer& ranking,
                     const std::optional<std::vector<Entry>>& list,
                     const std::optional<Entry>& mine, IsOwn is_own) {
  if (list) {
    for (const Entry& entry : *list) {
      // Entries are appended, so the caller has to empty rank_list beforehand.
      ranking.rank_list.emplace_back(entry);
      // Used only when the answer names no own entry; a player listed on the page is then
      // recognised by idx.
      if (!mine && is_own(entry)) ranking.my_rank = entry;
    }
  }
  if (mine) ranking.my_rank = *mine;
}

}  // namespace

bool PlayerEventData::UEvent_RankingDataContainer::AutoRefreshAvailable() const {
  const std::optional<CS_UEventConfig>& config = PlayerEventData::Instance().UEventConfig();
  // The refresh interval is part of the configuration, so nothing refreshes by itself without one.
  if (!config) return false;
  // MinValue means the ranking was never fetched, so it may be at once. Otherwise, with a timeout
  // of 60, a page fetched at 12:00:00 may refresh from 12:01:00 on.
  if (last_get_time == KVL::DateTime::MinValue()) return true;
  return last_get_time.AddSeconds(config->ranking_auto_refresh_timeout) <= TolvTime::REAL_TIME();
}

void PlayerEventData::UEvent_UpdateRankingData(const G2C_UEventRankingGetAck& ack) {
  eGameRankingType type;
  // The part that is present decides the type, the player part first. An answer with neither
  // returns before any container is created or stamped.
  if (ack.user_rank_data) {
    type = eGameRankingType::UEventRankingPlayer;
  } else if (ack.guild_rank_data) {
    type = eGameRankingType::UEventRankingGuild;
  } else {
    return;
  }
  auto held = std::find_if(mUEventRankingContainerList.begin(), mUEventRankingContainerList.end(),
                           [&](const UEvent_RankingDataContainer& ranking) {
                             return ranking.event_idn == ack.event_idn &&
                                    ranking.object_idx == ack.object_idx;
                           });
  // A ranking is kept for each event and object and reused by later answers; the type is passed
  // only when it is created. Creating one can move the others, so pointers from
  // UEvent_FindRankingData do not outlast this call.
  UEvent_RankingDataContainer& ranking =
      held != mUEventRankingContainerList.end()
          ? *held
          : mUEventRankingContainerList.emplace_back(type, ack.event_idn, ack.object_idx);
  // Restarts the interval that AutoRefreshAvailable measures.
  ranking.last_get_time = TolvTime::REAL_TIME();
  ranking.total_ranker = ack.total_ranker;
  ranking.in_ranker_value = ack.in_ranker_value;
  // Each answer replaces the page shown before; without this its entries would pile up behind the
  // old ones.
  ranking.rank_list.clear();
  // Both present: a player ranking; the guild part is not read.
  if (ack.user_rank_data) {
    const int64_t me = PlayerData::Instance().AccountPlayerIdx();
    TakeRankingPage(ranking, ack.user_rank_data->user_rank_list, ack.user_rank_data->user_rank_mine,
                    [me](const CS_UEvent_UserRankData& entry) { return entry.account_idx == me; });
  } else {
    const int64_t guild = PlayerGuildData::Instance().CheckedGuildIdx();
    TakeRankingPage(
        ranking, ack.guild_rank_data->guild_rank_list, ack.guild_rank_data->guild_rank_mine,
        [guild](const CS_UEvent_GuildRankData& entry) { return entry.guild_idx == guild; });
  }
}

const PlayerEventData::UEvent_RankingDataContainer* PlayerEventData::UEvent_FindRankingData(
    int32_t idn, int32_t index) const {
  for (const UEvent_RankingDataContainer& ranking : mUEventRankingContainerList) {
    if (ranking.event_idn == idn && ranking.object_idx == index) return &ranking;
  }
  // Null until the first answer for this event and object has arrived.
  return nullptr;
}

// Emits the singleton template's code for this class here.
template class PlayerDataSingleton<PlayerEventData>;
