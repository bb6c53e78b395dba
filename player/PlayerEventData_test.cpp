/*
 * Checks how PlayerEventData stores what the server sends about events and answers from it:
 * sorting, expiry, take alarms, step locks, mileage points, day missions, banners and logout. The
 * tests build small records with the helpers, feed them in through the update and Apply methods,
 * and then compare what the queries return. The fixture installs a recording UI port, and tests
 * that open a page set PlayerNetwork::Capture and play the server themselves. The object under
 * test is a singleton that outlives a single test, so the fixture sets it up again from a blank
 * login answer.
 */
#include "player/PlayerEventData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerTestKit_test.h"
#include "player/PlayerUiPort.h"

namespace {

using PF = eUEventObjectPlayerFlag;
const KVL::DateTime kNow = PlayerTestKit::kNow;  // 2026-03-10 12:00

using RecordingUi = RecordingPlayerUi;

// Leaving out the time gives an event without a schedule. The end duration starts at MinValue,
// meaning no reward end was set; the expiry test reads this value back for an entry whose update
// was ignored.
CS_UEventListData Entry(int32_t idn, int32_t order, std::optional<CS_UEventTimeData> time = {},
                        bool done = false) {
  CS_UEventListData e;
  e.idn = idn;
  e.order = order;
  e.time_data = time;
  e.flags = done ? eUEventListFlag::AllCompleted : eUEventListFlag::None;
  e.end_duration_time = KVL::DateTime::MinValue();
  return e;
}

// Both ends are hours counted from kNow and may be negative: Time(-1, 10) gives a progress phase
// that ended at 11:00 and an event that closes at 22:00. The begin time lies a day back, so the
// event has already started.
CS_UEventTimeData Time(double progress_end_hours, double end_hours) {
  CS_UEventTimeData t;
  t.begin_time = kNow.AddDays(-1);
  t.progress_end_time = kNow.AddHours(progress_end_hours);
  t.end_time = kNow.AddHours(end_hours);
  return t;
}

// The event idn and the object idx together identify a record. A later record with the same pair
// takes over from the earlier one, which the step tests use to move a step from open to completed.
CS_UEventObjectPlayerData Record(int32_t idn, int32_t idx, PF flags, int32_t value = 0) {
  CS_UEventObjectPlayerData r;
  r.event_idn = idn;
  r.object_idx = idx;
  r.flags = flags;
  r.current_value = value;
  return r;
}

CS_UEventDetailData Detail(int32_t idn, eUEventSectionType section) {
  CS_UEventDetailData d;
  d.event_idn = idn;
  d.section_type = section;
  return d;
}

// Keeps the order of the list, so one vector comparison checks both which events are held and how
// they are sorted.
std::vector<int32_t> Idns(const std::vector<CS_UEventListData>& list) {
  std::vector<int32_t> idns;
  for (const CS_UEventListData& e : list) idns.push_back(e.idn);
  return idns;
}

class PlayerEventDataTest : public ::testing::Test {
 protected:
  PlayerEventDataTest() {
    auto port = std::make_unique<RecordingUi>();
    // The raw pointer has to be taken before the move, which leaves port null. The installed port
    // is owned elsewhere from then on, and ui only looks at it until the destructor resets it.
    ui = port.get();
    PlayerUiPort::Install(std::move(port));
    events.SetupFromLogin(G2C_AccountLoginAck{});
  }
  ~PlayerEventDataTest() override {
    PlayerUiPort::Reset();
    // The capture lambdas hold references to locals of the test body, which are gone once the
    // destructor runs. Clearing the hook keeps a request in a later test from calling into them.
    PlayerNetwork::Capture = nullptr;
  }

  // As a member it is built before the constructor body runs and destroyed after the destructor
  // body, so the kit is there for the whole setup and teardown.
  PlayerTestKit kit;
  RecordingUi* ui = nullptr;
  PlayerEventData& events = PlayerEventData::Instance();
};

// Unfinished events come before completed ones, then running before progress over, then the lower
// order, the later end and the lower idn. Event 5 leads with order 1; 3, 6 and 4 share order 5,
// and 4 follows because it ends at +3 hours instead of +10; 3 beats 6 on idn alone. Event 1 is
// last although its order is 0.
TEST_F(PlayerEventDataTest, TheListSortsByCompletionProgressOrderEndAndIdn) {
  events.UEvent_UpdateList(std::nullopt,
                           std::vector<CS_UEventListData>{
                               Entry(1, 0, std::nullopt, true),  // all completed: last
                               Entry(2, 5, Time(-1, 10)),        // progress over
                               Entry(3, 5, Time(2, 10)),
                               Entry(4, 5, Time(10, 3)),  // ends earlier than 3
                               Entry(5, 1),               // no time data: in progress
                               Entry(6, 5, Time(2, 10)),
                           });
  EXPECT_EQ(Idns(events.UEventList()), (std::vector<int32_t>{5, 3, 6, 4, 2, 1}));

  events.UEvent_UpdateDetail(Detail(3, eUEventSectionType::ImageOnly));
  // Sending one entry merges it into the list and leaves the other five alone. With order 9 event
  // 3 falls behind 6 and 4, but stays ahead of 2, because progress is compared before order.
  events.UEvent_UpdateList(std::nullopt, std::vector<CS_UEventListData>{Entry(3, 9, Time(2, 10))});
  EXPECT_EQ(events.UEvent_GetDetailData(3), nullptr);  // a changed event fetches its detail again
  EXPECT_EQ(Idns(events.UEventList()), (std::vector<int32_t>{5, 6, 4, 3, 2, 1}));
}

// An event can end in two ways: its schedule runs out, or the end set for its rewards is reached.
// Setting that end also marks the event as all completed. MaxValue is returned for an event that
// is not held, such as 99, while MinValue means held but without an end.
TEST_F(PlayerEventDataTest, ExpiryByEndTimeAndByTheRewardsEndDuration) {
  events.UEvent_UpdateList(std::nullopt, std::vector<CS_UEventListData>{Entry(1, 0, Time(1, 2)),
                                                                        Entry(2, 0), Entry(3, 0)});
  events.UEvent_UpdateDetail(Detail(2, eUEventSectionType::ImageOnly));
  events.UEvent_UpdateEndDurationTime(2, kNow.AddHours(1));
  events.UEvent_UpdateEndDurationTime(3, KVL::DateTime::MaxValue());  // nothing, not even the flag
  for (const CS_UEventListData& e : events.UEventList()) {
    EXPECT_EQ(e.HasFlag(eUEventListFlag::AllCompleted), e.idn == 2) << e.idn;
  }
  EXPECT_EQ(events.UEvent_FindEndDurationTime(3), KVL::DateTime::MinValue());
  EXPECT_EQ(events.UEvent_FindEndDurationTime(99), KVL::DateTime::MaxValue());
  // At 13:00 the reward end of event 2 is reached exactly, which already counts as expired, and
  // its detail goes with it. Event 1 stays, since only its progress phase is over; it leaves at
  // 14:00, its end time.
  kit.Advance(3600);
  events.UEvent_RemoveExpired();
  EXPECT_EQ(Idns(events.UEventList()), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(events.UEvent_GetDetailData(2), nullptr);
  kit.Advance(3600);
  events.UEvent_RemoveExpired();
  EXPECT_EQ(Idns(events.UEventList()),
            (std::vector<int32_t>{3}));  // without time data it never ends by time
}

// A push can announce something to take before any record of the event is held, so a marker raises
// the alarm for the time being. Once a record arrives, the records alone decide. The push names
// event 7 twice, and a single record must still clear the marker completely.
TEST_F(PlayerEventDataTest, APushedMarkerHoldsTheAlarmUntilTheFirstRecord) {
  G2C_UEventCompleteNotify pushed;
  pushed.complted_object_event_list = std::vector<int32_t>{7, 7};
  events.Apply(pushed);
  EXPECT_TRUE(events.UEvent_HasTakeEnabledAlarm(7));
  events.UEvent_UpdateObjectPlayerDataList(Record(7, 1, PF::IsCompleted | PF::IsTaked));
  EXPECT_FALSE(events.UEvent_HasTakeEnabledAlarm(7));
  events.UEvent_UpdateObjectPlayerDataList(Record(7, 2, PF::IsCompleted));
  EXPECT_TRUE(events.UEvent_HasTakeEnabledAlarm(7));
  // The sort key puts what can be taken first: object 2 is completed and not taken (0), object 3
  // has no record yet (1), and object 1 is already taken (2).
  EXPECT_EQ(events.UEvent_OrderBy(7, 2), 0);
  EXPECT_EQ(events.UEvent_OrderBy(7, 1), 2);
  EXPECT_EQ(events.UEvent_OrderBy(7, 3), 1);
  // An empty list of objects counts as all clear, since nothing in it is left to do. With {1, 3}
  // the missing record of object 3 is enough to fail.
  EXPECT_TRUE(events.IsAllClearMission(7, std::vector<int32_t>{}));
  EXPECT_FALSE(events.IsAllClearMission(7, std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(events.HasEnaleTakeAlarm(7, std::vector<int32_t>{1, 2}));
}

// The first request asks for the configuration because none is held; once an answer has brought
// one, the next request goes out with no flag. Locks and unlocks must balance on all three paths
// tried here: an empty list, a filled list and a request that was not sent.
TEST_F(PlayerEventDataTest, OpeningTheEventPage) {
  std::vector<eUEventFlag> flags;
  std::function<void(const void*)> answer;
  // Returning true tells the network layer that the request was taken over, and the stored answer
  // lets the test reply when it chooses. The cast holds because LoadUEvent is the only sender
  // while this hook is set.
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    flags.push_back(static_cast<const C2G_UEventListGet*>(request.packet)->req_flag);
    answer = request.answer;
    return true;
  };
  std::vector<bool> ended;
  events.LoadUEvent([&](bool ok) { ended.push_back(ok); });
  G2C_UEventListGetAck empty;
  empty.config = CS_UEventConfig{};
  // The answer is applied to the data before the callback runs, because the callback picks the
  // page from the list already stored. With no events it shows a notice and reports false.
  events.Apply(empty);
  answer(&empty);
  EXPECT_EQ(ui->shown.back(), "Main_NotExistEvent");

  events.LoadUEvent([&](bool ok) { ended.push_back(ok); });
  G2C_UEventListGetAck one;
  one.event_list = std::vector<CS_UEventListData>{Entry(1, 0)};
  events.Apply(one);
  answer(&one);
  EXPECT_EQ(ui->shown.back(), "PAGE_UEvent");
  EXPECT_EQ(flags, (std::vector<eUEventFlag>{eUEventFlag::ConfigReset, eUEventFlag::None}));
  EXPECT_EQ(ended, (std::vector<bool>{false, true}));
  EXPECT_EQ(ui->locks, ui->unlocks);

  events.DataReset();  // a language change: the configuration is asked for again
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    flags.push_back(static_cast<const C2G_UEventListGet*>(request.packet)->req_flag);
    return false;
  };
  events.LoadUEvent([&](bool ok) { ended.push_back(ok); });
  EXPECT_EQ(flags.back(), eUEventFlag::ConfigReset);
  EXPECT_EQ(ended.back(), false);  // never sent: ended at once, input free again
  EXPECT_EQ(ui->locks, ui->unlocks);
}

// Step 3 depends on the record of step 2, so that is the record the cases write. The query returns
// whether the step is locked and also hands back the unlock moment through its last argument, and
// both are compared.
TEST_F(PlayerEventDataTest, StepLocks) {
  struct Case {
    const char* what;
    eUEventObjectKindType kind;
    KVL::DateTime completed;  // MinValue: the previous step has no record
    KVL::DateTime now;
    bool locked;
    KVL::DateTime unlock;
  };
  const KVL::DateTime day(2026, 3, 10, 0, 0, 0);
  const auto at = [&](int d, int h) { return day.AddDays(d).AddHours(h); };
  // NextSec adds int_value seconds to the completion: 10:00 plus 3600 gives 11:00, and at 11:00
  // sharp the step is open. NextTime waits for a time of day: completed at 04:00 it opens at 05:00
  // the same day, completed at 06:00 it opens at 05:00 the next day.
  const Case cases[] = {
      {"NextSec before", eUEventObjectKindType::NextSec, at(0, 10), at(0, 10).AddMinutes(59), true,
       at(0, 11)},
      {"NextSec at", eUEventObjectKindType::NextSec, at(0, 10), at(0, 11), false, at(0, 11)},
      {"NextTime done before 05", eUEventObjectKindType::NextTime, at(0, 4),
       at(0, 4).AddMinutes(30), true, at(0, 5)},
      {"NextTime done after 05", eUEventObjectKindType::NextTime, at(0, 6), at(0, 7), true,
       at(1, 5)},
      {"NextTime yesterday, asked at 03", eUEventObjectKindType::NextTime, at(-1, 4), at(0, 3),
       true, at(0, 5)},
      {"no previous record", eUEventObjectKindType::NextSec, KVL::DateTime::MinValue(), at(0, 12),
       true, KVL::DateTime::MaxValue()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.DataReset();
    TolvTime::set_SERVER_TIME(c.now);
    kit.clock = engine::ManualClock();
    if (c.completed != KVL::DateTime::MinValue()) {
      CS_UEventObjectPlayerData previous = Record(9, 2, PF::IsCompleted);
      previous.completed_time = c.completed;
      events.UEvent_UpdateObjectPlayerDataList(previous);
    }
    CS_UEventObject_Step step;
    step.idx = 3;
    step.kind_data.emplace();
    step.kind_data->kind_type = c.kind;
    step.kind_data->int_value = 3600;
    // For NextTime only the 05:00 matters; the year 2000 date plays no part in the expected unlock
    // moments.
    step.kind_data->time_value = KVL::DateTime(2000, 1, 1, 5, 0, 0);
    KVL::DateTime unlock;
    EXPECT_EQ(events.UEvent_IsStepLocked(9, step, unlock), c.locked);
    EXPECT_EQ(unlock, c.unlock);
  }
}

// A step waits for the one before it; once that is completed only a timed rule keeps it locked, so
// a step whose rule has no time opens with its predecessor instead of staying locked for good.
TEST_F(PlayerEventDataTest, AStepUnlocksOnceThePreviousStepIsCompleted) {
  TolvTime::set_SERVER_TIME(kNow);
  kit.clock = engine::ManualClock();
  for (eUEventObjectKindType kind :
       {eUEventObjectKindType::None, eUEventObjectKindType::Once, eUEventObjectKindType::NextSec}) {
    SCOPED_TRACE(static_cast<int>(kind));
    events.DataReset();
    CS_UEventObject_Step step;
    step.idx = 2;
    step.kind_data.emplace();
    step.kind_data->kind_type = kind;
    step.kind_data->int_value = 60;
    KVL::DateTime unlock;
    EXPECT_TRUE(events.UEvent_IsStepLocked(9, step, unlock)) << "no record of step 1";
    // A record that exists but is not completed must lock the step just as a missing one does.
    // MaxValue then tells the caller that there is no moment to count down to.
    events.UEvent_UpdateObjectPlayerDataList(Record(9, 1, PF::None));
    EXPECT_TRUE(events.UEvent_IsStepLocked(9, step, unlock)) << "step 1 not completed";
    EXPECT_EQ(unlock, KVL::DateTime::MaxValue());
    CS_UEventObjectPlayerData done = Record(9, 1, PF::IsCompleted, 1);
    // Completed at 11:00, the 60 seconds of the NextSec case ran out at 11:01, well before the
    // current 12:00. The other two kinds have no wait at all.
    done.completed_time = kNow.AddHours(-1);
    events.UEvent_UpdateObjectPlayerDataList(done);
    EXPECT_FALSE(events.UEvent_IsStepLocked(9, step, unlock)) << "step 1 completed an hour ago";
  }
}

// The first step, and a step that carries no unlock rule, are never held back: counting them as
// locked would leave them locked for good, with no countdown, whatever the player does.
TEST_F(PlayerEventDataTest, TheFirstStepAndAStepWithoutARuleAreNeverLocked) {
  TolvTime::set_SERVER_TIME(kNow);
  kit.clock = engine::ManualClock();
  struct Case {
    const char* what;
    uint8_t idx;
    bool rule;
  };
  const Case cases[] = {
      {"first step with a rule", 1, true},
      {"first step without one", 1, false},
      {"later step without a rule", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.DataReset();  // no record of any step
    CS_UEventObject_Step step;
    step.idx = c.idx;
    if (c.rule) {
      step.kind_data.emplace();
      step.kind_data->kind_type = eUEventObjectKindType::NextSec;
      step.kind_data->int_value = 60;
    }
    // Starts at a value other than the expected one, so the check below proves that the call
    // itself writes MaxValue even when the step is open.
    KVL::DateTime unlock = kNow;
    EXPECT_FALSE(events.UEvent_IsStepLocked(9, step, unlock));
    EXPECT_EQ(unlock, KVL::DateTime::MaxValue()) << "no countdown";
  }
}

// The reward with idx -1 needs 100 points, summed over the records of the event: 60 + 39 = 99 is
// refused, 60 + 40 = 100 is enough. An idx that is not in the reward list, like -2, cannot be
// taken.
TEST_F(PlayerEventDataTest, MileageRewardsAndTheDailyReset) {
  CS_UEventDetailData mileage = Detail(5, eUEventSectionType::Mileage);
  mileage.mileage_data.emplace();
  CS_UEventMileagePointData reward;
  reward.object_idx = -1;
  reward.complete_point = 100;
  mileage.mileage_data->mileage_reward_list.push_back(reward);
  CS_UEventObject_Mileage daily;
  daily.idx = 1;
  daily.kind = eUEventObjectKindType::Daily;
  daily.complete_value = 1;
  mileage.mileage_data->value_list.push_back(daily);
  events.UEvent_UpdateDetail(mileage);

  CS_UEventObjectPlayerData yesterday =
      Record(5, 1, PF::IsCompleted | PF::IsTaked | PF::IsPassTaked, 1);
  yesterday.begin_time = KVL::DateTime(2026, 3, 9, 23, 59, 0);
  yesterday.SetMileagePoint(60);
  CS_UEventObjectPlayerData other = Record(5, 2, PF::None);
  other.SetMileagePoint(39);
  events.UEvent_UpdateObjectPlayerDataList(yesterday);
  events.UEvent_UpdateObjectPlayerDataList(other);
  EXPECT_FALSE(events.IsEnableTakeUEventReward(5, -1, false));  // 99 points
  // The lookup returns a pointer to the stored record, so this write changes the held data
  // directly without another update.
  events.UEvent_FindObjectPlayerData(5, 2)->SetMileagePoint(40);
  EXPECT_TRUE(events.IsEnableTakeUEventReward(5, -1, false));
  EXPECT_FALSE(events.IsEnableTakeUEventReward(5, -2, false));
  EXPECT_FALSE(events.IsEnableTakeUEventReward(5, -1, true));  // no pass

  // The daily object began at 23:59 on the day before, so a new date is enough to reset it even
  // though only about twelve hours passed. Its value and the completed and taken flags are
  // cleared, while the pass flag stays.
  EXPECT_TRUE(events.UEvent_CheckMileageObjectDailyCheck());
  const CS_UEventObjectPlayerData* reset = events.UEvent_FindObjectPlayerData(5, 1);
  EXPECT_EQ(reset->current_value, 0);
  EXPECT_EQ(reset->flags, PF::IsPassTaked);
  EXPECT_FALSE(events.UEvent_CheckMileageObjectDailyCheck());  // began today now
}

// Covers the path from the short info list through the stored plan and detail to the opened page.
// The take check needs all of them: the info tells which day it is, the plan on which day a
// mission may be taken, the detail what the mission requires.
TEST_F(PlayerEventDataTest, DayMissionsMergeFlagsAndWaitForTheirTakeDay) {
  CS_UEventDayMissionInfo info;
  info.uevent_idn = 60001;
  info.time_data.emplace();
  info.time_data->actived_time = kNow.AddDays(-1);  // day 2 today
  info.time_data->close_time = kNow.AddDays(5);
  CS_UEventDayMissionInfo newer = info;
  newer.uevent_idn = 60005;
  CS_UEventDayMissionInfo flags_only;
  flags_only.uevent_idn = 60001;
  flags_only.flags = eDayMissionInfoFlag::HasOnlyFlagsInfo | eDayMissionInfoFlag::HasEnableTake;
  CS_UEventDayMissionInfo stray = flags_only;
  stray.uevent_idn = 60009;
  // An entry marked as flags only changes the flags of an event already held, and the marker
  // itself is not stored. The stray one for 60009 matches nothing and must not create an entry, so
  // two remain.
  events.UpdateUEventDayMissionInfo({info, newer, flags_only, stray}, false);
  ASSERT_EQ(events.UEventDayMissionInfoList().size(), 2u);
  EXPECT_EQ(events.GetUEventDayMissionInfo(60001)->flags, eDayMissionInfoFlag::HasEnableTake);
  EXPECT_FALSE(events.IsEnableTalkBallonUDayMissionEvent(60001));
  // Asking changes state: the first true answer for 60005 uses it up, and the same question then
  // gets false.
  EXPECT_TRUE(events.IsEnableTalkBallonUDayMissionEvent(60005));
  EXPECT_FALSE(events.IsEnableTalkBallonUDayMissionEvent(60005));

  CS_UEventDayMissionInfoDetail plan;
  plan.uevent_idn = 60001;
  CS_UEventDayMissionInfoDay day3;
  day3.begin_take_day = 3;
  CS_UEventDayMissionInfoGroup group;
  // The number 4 ties the plan to the detail: it is the idx of the mileage object below and of the
  // player's record.
  group.valuse = std::vector<int32_t>{4};
  day3.group_data_list = std::vector<CS_UEventDayMissionInfoGroup>{group};
  plan.day_mission_data_list.push_back(day3);
  CS_UEventDetailData detail = Detail(60001, eUEventSectionType::DayMission);
  detail.mileage_data.emplace();
  CS_UEventObject_Mileage object;
  object.idx = 4;
  object.complete_value = 1;
  detail.mileage_data->value_list.push_back(object);
  events.UpdateUEventDayMissionDetail(60001, plan, detail);
  events.UEvent_UpdateObjectPlayerDataList(Record(60001, 4, PF::IsCompleted, 1));
  EXPECT_FALSE(events.IsEnableTakeUEventReward(60001, 4, false));
  EXPECT_EQ(ui->shown.back(), "PAGE_UEvent_EanbleTakingAsEventIsStarting");
  // Twelve hours lead from noon to midnight, and the mission opens although only 36 hours have
  // passed since activation. Days are counted by calendar date, not in blocks of 24 hours.
  kit.Advance(12 * 3600);  // day 3
  EXPECT_TRUE(events.IsEnableTakeUEventReward(60001, 4, false));

  // Opening the event hands the page its type (day event) and the entry, plan and detail held.
  std::function<void(const void*)> answer;
  PlayerNetwork::Capture = [&](const PlayerNetwork::Request& request) {
    answer = request.answer;
    return true;
  };
  std::vector<bool> opened;
  events.LoadUEventDayMission(60001, [&](bool ok) { opened.push_back(ok); });
  // Calling an empty std::function would throw, so the test stops here if no request was made.
  ASSERT_TRUE(answer);
  G2C_UEventDayMissionInfoDetailGetAck ack;
  ack.uevent_idn = 60001;
  answer(&ack);
  EXPECT_EQ(ui->shown.back(),
            "PAGE_UEvent 1 CS_UEventDayMissionInfo(60001) CS_UEventDayMissionInfoDetail "
            "CS_UEventDetailData(60001)");
  EXPECT_EQ(opened, std::vector<bool>{true});

  events.UpdateUEventDayMissionInfo({}, true);
  EXPECT_TRUE(events.UEventDayMissionInfoList().empty());
}

TEST_F(PlayerEventDataTest, PlayerEventsTakenRewardsAndBannerShortcuts) {
  CS_PlayerEventData rewards;
  rewards.event_idn = 1;
  rewards.event_type = ePlayerEventType::RewardTake;
  CS_PlayerEventRewardData r2, r3;
  r2.idx = 2;
  r2.take_enable = true;
  r3.idx = 3;
  rewards.reward_list = std::vector<CS_PlayerEventRewardData>{r2, r3};
  CS_PlayerEventData values;
  values.event_idn = 2;
  values.value_list = std::vector<CS_PlayerEventValueData>{CS_PlayerEventValueData{}};
  events.UpdatePlayerEventData(false, std::vector<CS_PlayerEventData>{rewards, values});
  EXPECT_TRUE(events.HasRewardTakeEnable);
  // Without a reset, a missing list means nothing changed, so both events stay.
  events.UpdatePlayerEventData(false, std::nullopt);
  EXPECT_EQ(events.EventDataList()->size(), 2u);

  G2C_PlayerEventRewardTakeAck taken;
  taken.event_idn = 1;
  taken.reward_idx = 2;
  // Taking reward 2 closes it and opens reward 3 in the same answer, so the alarm stays on
  // throughout.
  taken.update_enable_reward_idx_list = std::vector<int32_t>{3};
  events.Apply(taken);
  const auto& list = *events.GetEventData(1)->reward_list;
  EXPECT_TRUE(list[0].already_taked);
  EXPECT_FALSE(list[0].take_enable);
  EXPECT_TRUE(list[1].take_enable);
  EXPECT_TRUE(events.CheckAlarm(PlayerEventData::REWARD_TAKE_IDN));

  // The reference list above points into the stored events and must not be used after this update.
  events.UpdatePlayerEventData(true, std::nullopt);  // the reward events go, the value event stays
  ASSERT_EQ(events.EventDataList()->size(), 1u);
  EXPECT_EQ(events.EventDataList()->front().event_idn, 2);
  EXPECT_FALSE(events.HasRewardTakeEnable);

  _P_EventBannerShortcutContainer banners;
  CS_EventBannerShortcutData paying;
  paying.event_idn = 1;
  paying.condition_type = eEventBannerConditionType::Payment;
  // The payment banner comes first and shows while the total paid is below 100. Reaching exactly
  // 100 hides it, and the next banner takes its place until its own end time is reached a minute
  // later.
  paying.condition_max_value = 100;
  CS_EventBannerShortcutData ending;
  ending.event_idn = 2;
  ending.progress_time.emplace();
  ending.progress_time->end_time = kNow.AddMinutes(1);
  banners.event_banner_shortcut_list = std::vector<CS_EventBannerShortcutData>{paying, ending};
  events.UpdateEventBannerShortcut(banners);
  EXPECT_EQ(events.GetEventBannerShortcut()->event_idn, 1);
  PlayerData::Instance().PaymentTotal = 100.0f;
  EXPECT_EQ(events.GetEventBannerShortcut()->event_idn, 2);
  kit.Advance(60);
  EXPECT_EQ(events.GetEventBannerShortcut(), nullptr);
  EXPECT_EQ(events.FindCurrentBattleEvent(0, kNow), nullptr);
}

TEST_F(PlayerEventDataTest, LogoutForgetsTheAccountsEvents) {
  events.UEvent_UpdateList(CS_UEventConfig{}, std::vector<CS_UEventListData>{Entry(1, 0)});
  events.UEvent_UpdateObjectPlayerDataList(Record(1, 1, PF::IsCompleted));
  events.UpdateUEventDayMissionInfo({CS_UEventDayMissionInfo{}}, false);
  // Goes through the shared logout of the player data classes instead of clearing the object
  // directly, so it also proves that PlayerEventData takes part in it. The stores are filled
  // first, or the empty checks would prove nothing.
  PlayerDataBaseManager::ClearFromLogout();
  EXPECT_TRUE(events.UEventList().empty());
  EXPECT_TRUE(events.UEventObjectPlayerDataList().empty());
  EXPECT_TRUE(events.UEventDayMissionInfoList().empty());
  EXPECT_FALSE(events.UEventConfig().has_value());
}

}  // namespace
