/*
 * Delivers game-server messages to the network handlers and compares the calls they cause, in
 * order, with an expected list, often together with a text read back from the player models. SetUp
 * adds a listener for the messages whose forwarding is checked, so reaching a listener leaves a
 * "listener ..." entry in the same record. Most tests give RunRows a table: a row name, a function
 * that delivers, the expected calls and, where state matters, a probe with its expected text. The
 * player models are shared instances, so each row relies on the preparation that runs before it,
 * and the two hand-written loops call ResetPlayer for the same reason.
 */
#include <gtest/gtest.h>

#include "base/TolvTime.h"
#include "net/dispatch/HandlerTestKit_test.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerPostData.h"

namespace {

using namespace handlertest;

class EventHandlersTest : public HandlersFixture {
 protected:
  void SetUp() override {
    HandlersFixture::SetUp();
    // G2C_MissionCompleteNotify is absent here, so its test can't rely on a missing listener entry
    // and asks IsForwarded instead.
    ListenAll<G2C_PostNewNotify, G2C_PostTakeAck, G2C_AttendanceCheckAck,
              G2C_PlayerEventRewardTakeAck, G2C_SeqAttendanceCheckAck, G2C_GoogleAchievementNotify,
              G2C_UEventRewardTakeAck>();
  }
};

// The count and the icon alarms change on each page; only the toast depends on where the player
// is.
TEST_F(EventHandlersTest, NewMailRaisesTheCountAndShowsItsToastOnlyOverThePlayPages) {
  const struct {
    const char* page;
    bool toast;
  } cases[] = {{"PAGE_Main", true},
               {"PAGE_Shop", true},
               {"PAGE_Battle", false},
               {"PAGE_Title", false},
               {"PAGE_Prolog", false},
               {"PAGE_Splash", false},
               {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // Without the reset the count would grow from case to case, and the second one would read 2
    // where 1 is expected.
    ResetPlayer();
    calls.list.clear();
    shell->page = c.page;
    Deliver(game(), G2C_PostNewNotify{});
    std::vector<std::string> expected = {"IconAlarmManager::AllUpdate",
                                         "listener G2C_PostNewNotify"};
    // The toast comes before the alarm refresh, so it goes to the front. PAGE_Main expects three
    // calls: toast, AllUpdate, listener. PAGE_Battle expects only the last two.
    if (c.toast) expected.insert(expected.begin(), "alarm COMMON_PostNewNotify");
    EXPECT_EQ(WithoutIndicator(), expected);
    EXPECT_EQ(PlayerPostData::Instance().NewPostCount(), 1);
  }
}

TEST_F(EventHandlersTest, AMailLeavesOnlyWhenTakenOrExpiredAndPaysOnlyOnSuccess) {
  // The mail expires in 2099, long after the 2026 time passed with it, so its removal in a row can
  // only come from the answer.
  const auto holdMail = [] {
    CS_PostData post;
    post.post_idx = 5;
    post.post_type = ePOST_TYPE::Post;
    post.expire_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
    PlayerPostData::Instance().UpdatePost(std::vector<CS_PostData>{post},
                                          KVL::DateTime(2026, 3, 1, 0, 0, 0), false, std::nullopt);
  };
  const auto take = [](ePostTakeResult result) {
    // The returned function runs after take has ended, so it captures the result by value; a
    // reference to the parameter would dangle.
    return [result](GameServer& g) {
      G2C_PostTakeAck ack;
      ack.result = result;
      ack.post_idx = 5;
      ack.post_type = ePOST_TYPE::Post;
      // The reward is filled in for refusals too. A row without "point Gold=50" therefore shows
      // that the handler left the reward alone, not that there was none.
      ack.reward_apply_data = GoldReward(50);
      Deliver(g, ack);
    };
  };
  const auto mails = [] {
    return std::string(PlayerPostData::Instance().IsExistPost() ? "1" : "0");
  };
  // holdMail runs before each row: the third row expects "1" although the two rows before it end
  // with the mail gone. Success and Expired both remove the mail, but only Success pays and
  // refreshes the alarms.
  RunRows(
      {
          {"taken",
           take(ePostTakeResult::Success),
           {"point Gold=50", "IconAlarmManager::AllUpdate", "listener G2C_PostTakeAck"},
           mails,
           "0"},
          {"expired: removed without a reward",
           take(ePostTakeResult::Expired),
           {"listener G2C_PostTakeAck"},
           mails,
           "0"},
          {"mailbox loading: untouched",
           take(ePostTakeResult::WaitingLoad),
           {"listener G2C_PostTakeAck"},
           mails,
           "1"},
          {"cannot take all: kept",
           take(ePostTakeResult::CannotTakeAll),
           {"listener G2C_PostTakeAck"},
           mails,
           "1"},
          {"invalid reward: kept",
           take(ePostTakeResult::InvalidReward),
           {"listener G2C_PostTakeAck"},
           mails,
           "1"},
      },
      holdMail);
}

// The quest page is marked when at least one completed mission is of a kind other than the two
// arena ones used here; ArenaLab with Normal is enough.
TEST_F(EventHandlersTest, AMissionPushMarksTheQuestPageOnlyForItsKindsAndReachesNoListener) {
  using K = eMissionBaseType;
  const struct {
    const char* name;
    std::vector<K> kinds;
    bool quest;
  } cases[] = {{"arena lab and rookie league only", {K::ArenaLab, K::ArenaLeagueRookie}, false},
               {"one of the quest page", {K::ArenaLab, K::Normal}, true},
               {"none", {}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayer();
    // The flag starts as the opposite of what is expected, so a handler that did nothing would
    // fail each case. It also shows that the flag is overwritten and not merely raised: with arena
    // missions only, it goes from true to false.
    PlayerMissionData::Instance().HasCompleteMission = !c.quest;
    calls.list.clear();
    G2C_MissionCompleteNotify push;
    for (const K kind : c.kinds) {
      P_MissionCompleteData mission;
      mission.mission_base_type = kind;
      push.complete_list.push_back(mission);
    }
    Deliver(game(), push);
    EXPECT_EQ(PlayerMissionData::Instance().HasCompleteMission, c.quest);
    // The count covers the missions of all kinds, not just those that mark the page: the second
    // case expects AddCompleteMission(2), and the empty push still refreshes the icons and passes
    // 0.
    EXPECT_EQ(WithoutIndicator(),
              (std::vector<std::string>{
                  "IconAlarmManager::AllUpdate",
                  KVL::Format("AlarmManager::AddCompleteMission({0})", c.kinds.size())}));
  }
  // These five messages are asked about by packet id, which needs neither a listener nor a
  // delivery.
  for (const int16_t id : {G2C_MissionCompleteNotify::kvlPacketAttribute.GetPacketIdRaw(),
                           G2C_AchievementCompleteNotify::kvlPacketAttribute.GetPacketIdRaw(),
                           G2C_UEventCompleteNotify::kvlPacketAttribute.GetPacketIdRaw(),
                           G2C_ExchangeRewardInfoGetAck::kvlPacketAttribute.GetPacketIdRaw(),
                           G2C_ExchangeRewardAck::kvlPacketAttribute.GetPacketIdRaw()}) {
    EXPECT_FALSE(network().IsForwarded(id));
  }
}

TEST_F(EventHandlersTest,
       AttendanceAppliesByResultSetsTheClockAndRefreshesTheAlarmsAfterItsListeners) {
  const KVL::DateTime serverTime(2026, 4, 1, 6, 0, 0);
  const auto check = [serverTime](eAttendanceResult result) {
    return [result, serverTime](GameServer& g) {
      G2C_AttendanceCheckAck ack;
      ack.result = result;
      ack.server_time = serverTime;
      // Sent with each result, so the Reset row, which expects no "point Gold=3", proves that a
      // reset does not pay.
      ack.reward_data = GoldReward(3);
      Deliver(g, ack);
    };
  };
  const auto clock = [] { return TolvTime::SERVER_TIME().ToString("yyyy-MM-dd HH:mm"); };
  // The order is the point: here the listener runs first and the alarms are refreshed afterwards,
  // the reverse of the event reward answers below.
  const std::vector<std::string> after = {"listener G2C_AttendanceCheckAck",
                                          "IconAlarmManager::AllUpdate"};
  // The clock is put back to 1 March before each row, so reading 1 April shows that the answer
  // itself set it, even for Reset.
  RunRows(
      {
          {"checked",
           check(eAttendanceResult::Success),
           {"point Gold=3", after[0], after[1]},
           clock,
           "2026-04-01 06:00"},
          {"cannot take",
           check(eAttendanceResult::CannotTake),
           {"point Gold=3", after[0], after[1]},
           clock,
           "2026-04-01 06:00"},
          {"reset: no check, no reward", check(eAttendanceResult::Reset), after, clock,
           "2026-04-01 06:00"},
      },
      [] { TolvTime::set_SERVER_TIME(KVL::DateTime(2026, 3, 1, 0, 0, 0)); });
}

TEST_F(EventHandlersTest, AnEventRewardAnswerRefreshesTheEventsWhateverItsResult) {
  const auto take = [](ePlayerEventRewardTakeResult result, bool refresh) {
    return [result, refresh](GameServer& g) {
      G2C_PlayerEventRewardTakeAck ack;
      ack.result = result;
      ack.event_idn = 61;
      ack.reward_apply_data = GoldReward(6);
      // A present but empty list is not the same as no list: the probe prints "events 0" for the
      // first and "events none" for the second.
      if (refresh) ack.refresh_event_list = std::vector<CS_PlayerEventData>{};
      Deliver(g, ack);
    };
  };
  const std::vector<std::string> after = {"IconAlarmManager::AllUpdate",
                                          "listener G2C_PlayerEventRewardTakeAck"};
  // The events held (none until a refresh), the main take flag and whether event 61 may still be
  // taken.
  const auto events = [] {
    // at(0) throws on an empty name list, so this probe works only with the name that the
    // preparation stores.
    const PlayerEventData& model = PlayerEventData::Instance();
    const auto& held = model.EventDataList();
    return KVL::Format("events {0} take {1} event 61 {2}",
                       held ? std::to_string(held->size()) : "none", model.HasRewardTakeEnable,
                       model.RewardEventNameList().at(0).is_take_enable);
  };
  // The main take flag falls to False in all three rows, also when no refreshed list came. Event
  // 61 itself stops being takeable only on Success; both refusals leave it True.
  RunRows(
      {
          {"taken, refreshed",
           take(ePlayerEventRewardTakeResult::Success, true),
           {"point Gold=6", after[0], after[1]},
           events,
           "events 0 take False event 61 False"},
          {"refused, refreshed", take(ePlayerEventRewardTakeResult::AlreadyTaked, true), after,
           events, "events 0 take False event 61 True"},
          {"refused, main flag checked", take(ePlayerEventRewardTakeResult::NotFound, false), after,
           events, "events none take False event 61 True"},
      },
      [] {
        // The main flag set by an earlier refresh; event 61 takeable.
        PlayerEventData& model = PlayerEventData::Instance();
        // Starting from true makes the drop to False visible.
        model.HasRewardTakeEnable = true;
        CS_PlayerRewardEventNameData name;
        name.event_idn = 61;
        name.is_take_enable = true;
        model.UpdateEventNameList(std::vector<CS_PlayerRewardEventNameData>{name});
      });
}

TEST_F(EventHandlersTest, AUEventRewardAnswerTakesItsNamesAndRefreshesTheAlarmsWhateverItsResult) {
  const auto take = [](eUEventResult result) {
    return [result](GameServer& g) {
      G2C_UEventRewardTakeAck ack;
      ack.result = result;
      // emplace creates the record inside the answer and returns a reference to it, so the
      // assignments below fill the answer directly.
      CS_UEventObjectPlayerData& record = ack.update_play_data.emplace();
      record.event_idn = 3101;
      record.object_idx = 2;
      record.current_value = 5;
      record.flags = eUEventObjectPlayerFlag::IsCompleted | eUEventObjectPlayerFlag::IsTaked;
      ack.reward_apply_data = GoldReward(4);
      ack.update_uevent_name_list = true;
      CS_PlayerUEventNameData name;
      // The name is for event 3102 and the record for 3101, so the probe follows two independent
      // parts of the answer.
      name.event_idn = 3102;
      name.event_title = "Spring Climb";
      name.is_take_enable = true;
      ack.uevent_name_list = std::vector<CS_PlayerUEventNameData>{name};
      Deliver(g, ack);
    };
  };
  const std::vector<std::string> after = {"IconAlarmManager::AllUpdate",
                                          "listener G2C_UEventRewardTakeAck"};
  const auto events = [] {
    const PlayerEventData& model = PlayerEventData::Instance();
    const auto& names = model.UEventNameList();
    return KVL::Format("names {0} record {1}", names ? std::to_string(names->size()) : "none",
                       model.UEvent_FindObjectPlayerData(3101, 2) != nullptr);
  };
  // On the refusal the probe reads "names 1 record False": the name list is taken over whatever
  // the result, while the play record and the reward need Success.
  RunRows({
      {"taken",
       take(eUEventResult::Success),
       {"point Gold=4", after[0], after[1]},
       events,
       "names 1 record True"},
      {"not yet", take(eUEventResult::NotTimeYet), after, events, "names 1 record False"},
  });
}

TEST_F(EventHandlersTest, PlatformAchievementsNeedGooglePlay) {
  const auto push = [](eGoogleAchievementType type) {
    return [type](GameServer& g) {
      G2C_GoogleAchievementNotify ack;
      ack.action_type = type;
      ack.achievement_id = "ach";
      // The steps count only for an increment, which records "ach+4"; an unlock carries the same 4
      // and ignores it.
      ack.num_steps = 4;
      Deliver(g, ack);
    };
  };
  const std::string heard = "listener G2C_GoogleAchievementNotify";
  RunRows({
      {"increment",
       push(eGoogleAchievementType::Increment),
       {"PlayGames achievement ach+4", heard}},
      {"unlock",
       push(eGoogleAchievementType::Unlock),
       {"PlayGames achievement ach unlocked", heard}},
      {"reset: nothing", push(eGoogleAchievementType::Reset), {heard}},
      {"without Google Play",
       [&](GameServer& g) {
         // The identifier changes inside the delivery step, right before the push, so it is in
         // force when the handler runs. The empty list of calls means that the listener isn't
         // reached either.
         GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::dev_win);
         push(eGoogleAchievementType::Unlock)(g);
         GlobalData::set_g_ApplicationIdentifier(ApplicationIdentifier::editor);
       },
       {}},
  });
}

}  // namespace
