// Network's handlers of the mailbox, missions, achievements, attendance, notices and notice
// events, player and value events, item-mix events, mileage shops, the event system (UEvent),
// battle-event rewards and the platform achievements.
#include <string>

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/dispatch/PlatformPort.h"
#include "net/messages/Messages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerItemMixData.h"
#include "player/PlayerMileageData.h"
#include "player/PlayerMissionData.h"
#include "player/PlayerNoticeData.h"
#include "player/PlayerPostData.h"

namespace {

// Turns an optional reward into the pointer form that ApplyReward takes, with null for no reward.
// The pointer leads into the message, so it must not be kept beyond the handler.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}
PlayerEventData& Events() {
  return PlayerEventData::Instance();
}
// Handlers call this after they have changed the player stores, so that the icons are refreshed
// from the new state.
void IconAlarms() {
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

void G2C_PostInfoGetAckHandler(G2C_PostInfoGetAck& p) {
  PlayerPostData::Instance().UpdatePost(p.post_list, p.last_get_time, p.is_add, p.notice_post_list);
  IconAlarms();
}

void G2C_PostTakeAckHandler(G2C_PostTakeAck& p) {
  // Only a take that happened, or a post the server says is gone, leaves the mailbox; a refused
  // take (not loaded yet, category not takeable at once, bad reward) keeps every post.
  if (p.result != ePostTakeResult::Success && p.result != ePostTakeResult::Expired) return;
  PlayerPostData& posts = PlayerPostData::Instance();
  // A take of all clears the whole category; a single take needs both the index and the type to
  // name its post.
  if (p.is_all) {
    posts.RemovePostByCategory(p.category);
  } else {
    posts.RemovePost(p.post_idx, static_cast<int>(p.post_type));
  }
  // An expired post ends here: it has left the mailbox, but it brings no reward, no new posts and
  // no icon refresh.
  if (p.result != ePostTakeResult::Success) return;
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  // The true stands where G2C_PostInfoGetAck passes its is_add: the posts in this ack are added to
  // those still held and do not replace them.
  posts.UpdatePost(p.new_post_list, p.last_get_time, true, p.new_notice_post_list);
  IconAlarms();
}

void G2C_PostNewNotifyHandler(G2C_PostNewNotify&) {
  NetworkShellPort& shell = NetworkShellPort::Get();
  // The alarm text is held back when there is no current page and on the splash, prologue, title
  // and battle pages. The new-post count and the icons below are updated on every page, so the
  // player still finds the mark later.
  const std::string page = shell.CurrentPageName();
  if (!page.empty() && page != "PAGE_Splash" && page != "PAGE_Prolog" && page != "PAGE_Title" &&
      page != "PAGE_Battle") {
    shell.ShowAlarm("COMMON_PostNewNotify");
  }
  PlayerPostData::Instance().AddNewPostCount();
  IconAlarms();
}

void G2C_MissionGetAckHandler(G2C_MissionGetAck& p) {
  // The clock is set before the missions are updated, so code that reads the server time during
  // the update sees the time of this ack.
  TolvTime::set_SERVER_TIME(p.server_time);
  // Called even when the ack has no list, which still passes on the server time. The icons are
  // refreshed just when a list came.
  PlayerMissionData::Instance().UpdateMission(p.mission_list, p.server_time);
  if (p.mission_list) IconAlarms();
}

void G2C_MissionTakeRewardAckHandler(G2C_MissionTakeRewardAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_data));
  PlayerMissionData::Instance().OnTakeMissionReward(p.mission_idn);
  IconAlarms();
}

void G2C_MissionCompleteNotifyHandler(G2C_MissionCompleteNotify& p) {
  // Becomes true if at least one completed mission belongs to the quest page. The result is
  // assigned, not merged: a later notify without such a mission sets HasCompleteMission back to
  // false.
  bool quest = false;
  for (const P_MissionCompleteData& mission : p.complete_list)
    quest = quest || mission.IsPageQuest();
  PlayerMissionData::Instance().HasCompleteMission = quest;
  IconAlarms();
  // The shell gets the address of the message's own list, which is valid only as long as the
  // message is.
  NetworkShellPort::Get().AddCompleteMission(&p.complete_list);
}

void G2C_AchievementGetAckHandler(G2C_AchievementGetAck& p) {
  TolvTime::set_SERVER_TIME(p.server_time);
  PlayerAchieveData& achievements = PlayerAchieveData::Instance();
  achievements.LastUpdatedTIme = p.server_time;
  // Set even when the ack brings no container, so an empty answer also counts as received. The
  // close list is likewise updated in both cases, and before the container.
  achievements.GotAchievementInfo = true;
  achievements.UpdateCloseList(p.close_list);
  if (p.container) {
    achievements.UpdateAchievement(p.container);
    IconAlarms();
  }
}

void G2C_AchievementTakeRewardAckHandler(G2C_AchievementTakeRewardAck& p) {
  PlayerAchieveData& achievements = PlayerAchieveData::Instance();
  const auto* held = achievements.GetAchievementData(p.achievement_idn);
  // A closed achievement is removed before the container is applied. In the other order, an entry
  // for the same achievement that the container brings would be removed as well. The pointer in
  // held must not be used after this line.
  if (held != nullptr && held->m_IsClosed) achievements.RemoveAchievementData(p.achievement_idn);
  achievements.UpdateAchievement(p.container);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_data));
  IconAlarms();
}

void G2C_AchievementCompleteNotifyHandler(G2C_AchievementCompleteNotify& p) {
  // Raised for any completed achievement, with no test of its kind as in the mission notify. This
  // handler never lowers it.
  PlayerAchieveData::Instance().HasCompleteAchievement = true;
  IconAlarms();
  NetworkShellPort::Get().AddCompleteAchievement(p.achievement_idn, p.complete_step);
}

void G2C_AttendanceCheckAckHandler(G2C_AttendanceCheckAck& p) {
  // CannotTake is handled like a success: the last checked number and time are still stored, and a
  // reward is applied if the ack has one. Other results change nothing but the clock.
  if (p.result == eAttendanceResult::Success || p.result == eAttendanceResult::CannotTake) {
    std::optional<CS_SequenceAttendanceData> seq;
    if (p.seq_data) {
      seq.emplace();
      // Of the sequence data, the number alone is carried over; the other fields of the new record
      // keep their defaults. Without sequence data an empty optional is passed on.
      seq->seq_num = p.seq_data->seq_num;
    }
    PlayerData::Instance().AttendanceChecked(p.last_checked_num, p.last_checked_time, seq);
    PlayerData::Instance().ApplyReward(Ptr(p.reward_data));
  }
  // The clock is set for every result, and after the attendance has been stored. The icons follow
  // later, in AfterListeners.
  TolvTime::set_SERVER_TIME(p.server_time);
}

void G2C_NoticeEventListGetAckHandler(G2C_NoticeEventListGetAck& p) {
  // A missing list is passed as an empty one, so that is_reset still reaches the store.
  PlayerNoticeData::Instance().UpdateNoticeEventList(
      p.event_list.value_or(std::vector<CS_NoticeEventListData>{}), p.is_reset);
}

void G2C_NoticeEventDataGetAckHandler(G2C_NoticeEventDataGetAck& p) {
  // Without its record the ack is reported by name and field, and the stored notice data stays as
  // it was.
  if (!p.event_data) return handler_shape::MissingRecord("G2C_NoticeEventDataGetAck", "event_data");
  PlayerNoticeData::Instance().UpdateNoticeEventData(*p.event_data);
}

void G2C_NoticeReadOrTakeAckHandler(G2C_NoticeReadOrTakeAck& p) {
  PlayerNoticeData::Instance().SetNoticeReadOrTake(p.notice_idx, p.is_read_only);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_AttendanceRefreshAckHandler(G2C_AttendanceRefreshAck& p) {
  PlayerData::Instance().AttendanceUpdate(p.attendance_data, p.seq_attendance_data);
}

// The condition of the Google achievement row in RegisterEventHandlers. It takes the message
// because the row is typed by it, but the answer depends on the global setting alone.
bool GooglePlaySupported(const G2C_GoogleAchievementNotify&) {
  return GlobalData::g_IsGooglePlaySupport();
}

void G2C_GoogleAchievementNotifyHandler(G2C_GoogleAchievementNotify& p) {
  // The step count matters for Increment only. An action type other than these two is ignored.
  if (p.action_type == eGoogleAchievementType::Increment) {
    PlatformPort::Get().IncrementAchievement(p.achievement_id, p.num_steps);
  } else if (p.action_type == eGoogleAchievementType::Unlock) {
    PlatformPort::Get().UnlockAchievement(p.achievement_id);
  }
}

void G2C_PlayerEventGetAckHandler(G2C_PlayerEventGetAck& p) {
  // Apply is overloaded by message type, so the event handlers here share this one form and
  // PlayerEventData holds the rules for each ack.
  Events().Apply(p);
  IconAlarms();
}

void G2C_PlayerEventRewardTakeAckHandler(G2C_PlayerEventRewardTakeAck& p) {
  Events().Apply(p);
  IconAlarms();
}

void G2C_PlayerEventValueGetAckHandler(G2C_PlayerEventValueGetAck& p) {
  Events().Apply(p);
  IconAlarms();
}

void G2C_ItemMixEventGetAckHandler(G2C_ItemMixEventGetAck& p) {
  PlayerItemMixData& mix = PlayerItemMixData::Instance();
  // The name setting is stored first, so it is already in place when the event data is updated. A
  // missing event list counts as empty, and is_reset still applies.
  mix.ShowRewardName = p.show_reward_name;
  mix.UpdateItemMixEventData(p.is_reset, p.event_list.value_or(std::vector<CS_ItemMixEventData>{}));
}

void G2C_MileageShopListGetAckHandler(G2C_MileageShopListGetAck& p) {
  PlayerMileageData::Instance().UpdateMiilagePointShopData(p.is_reset, p.shop_list);
}

void G2C_MileageProductPurchaseAckHandler(G2C_MileageProductPurchaseAck& p) {
  // The purchased goods go to the account, while the mileage balance is kept in its own store and
  // takes the value sent by the server.
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  PlayerMileageData::Instance().UpdateMileagePointData(p.mileage_idn, p.update_value);
}

void G2C_UEventListGetAckHandler(G2C_UEventListGetAck& p) {
  Events().Apply(p);
  IconAlarms();
}

void G2C_UEventDetailGetAckHandler(G2C_UEventDetailGetAck& p) {
  Events().Apply(p);
  IconAlarms();
}

void G2C_UEventRewardTakeAckHandler(G2C_UEventRewardTakeAck& p) {
  Events().Apply(p);
  // A refused take may still bring new names, whose marks the home icons show.
  IconAlarms();
}

void G2C_UEventCompleteNotifyHandler(G2C_UEventCompleteNotify& p) {
  Events().Apply(p);
  // The progress list is optional and is passed as a pointer into the message, or null when it is
  // absent. The event store is updated first, so the shell is told of progress that is already
  // stored.
  NetworkShellPort::Get().PushUEventProgressNotify(
      p.progress_uevetn_object_list ? &*p.progress_uevetn_object_list : nullptr);
  IconAlarms();
}

void G2C_QuestDataRefreshAckHandler(G2C_QuestDataRefreshAck& p) {
  TolvTime::set_SERVER_TIME(p.server_time);
  PlayerMissionData::Instance().UpdateMission(p.update_mission_list, p.server_time);
  PlayerAchieveData& achievements = PlayerAchieveData::Instance();
  achievements.LastUpdatedTIme = p.server_time;
  // Refreshes missions and achievements in one ack. Unlike G2C_AchievementGetAck, it does not set
  // GotAchievementInfo and has no close list. Either part may be missing; one of them is enough to
  // refresh the icons.
  achievements.UpdateAchievement(p.achievement_container);
  if (p.update_mission_list || p.achievement_container) IconAlarms();
}

void G2C_BattleEventRewardGetAckHandler(G2C_BattleEventRewardGetAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_SeqAttendanceCheckAckHandler(G2C_SeqAttendanceCheckAck& p) {
  PlayerData& account = PlayerData::Instance();
  // The sequence data is held here in a local optional, so the new take number has to be written
  // back through AttendanceUpdate. The current attendance data is passed along unchanged, because
  // that call takes both parts. With no sequence data the reward is still applied.
  if (std::optional<CS_SequenceAttendanceData> seq = account.SeqAttendanceData()) {
    seq->take_num = p.take_num;
    account.AttendanceUpdate(account.AttendanceData(), seq);
  }
  account.ApplyReward(Ptr(p.reward_data));
}

void G2C_UEventDayMissionInfoDetailGetAckHandler(G2C_UEventDayMissionInfoDetailGetAck& p) {
  // Unlike the other event handlers, this one does not refresh the icons.
  Events().Apply(p);
}

void G2C_UNoticeGetAckHandler(G2C_UNoticeGetAck& p) {
  PlayerNoticeData::Instance().UpdateUNoticeData(p.unotice_new_data, p.is_reset);
}

// The two attendance acks refresh the icons in this later step instead of in their update handler.
// The overloads let both rows name the same function, and the message type of the row picks the
// right one.
void AfterListeners(G2C_AttendanceCheckAck&) {
  IconAlarms();
}
void AfterListeners(G2C_SeqAttendanceCheckAck&) {
  IconAlarms();
}

}  // namespace

// Binds each message type to its row: .update changes the stores, .when is a condition, .after is
// a later step, and .forward says whether the message goes on to listeners. A handler that is not
// named in a row here is not run by this function's setup.
void Network::RegisterEventHandlers(GameServer& game) {
  constexpr HandlerForward kNever = HandlerForward::Never;
  AddRowHandler<G2C_PostInfoGetAck>(game, {.update = G2C_PostInfoGetAckHandler});
  AddRowHandler<G2C_PostTakeAck>(game, {.update = G2C_PostTakeAckHandler});
  AddRowHandler<G2C_PostNewNotify>(game, {.update = G2C_PostNewNotifyHandler});
  AddRowHandler<G2C_MissionGetAck>(game, {.update = G2C_MissionGetAckHandler});
  AddRowHandler<G2C_MissionTakeRewardAck>(game, {.update = G2C_MissionTakeRewardAckHandler});
  // The completion notifies of missions, achievements and events are not forwarded; their handlers
  // pass the news to the shell port themselves.
  AddRowHandler<G2C_MissionCompleteNotify>(
      game, {.update = G2C_MissionCompleteNotifyHandler, .forward = kNever});
  AddRowHandler<G2C_AchievementGetAck>(game, {.update = G2C_AchievementGetAckHandler});
  AddRowHandler<G2C_AchievementTakeRewardAck>(game,
                                              {.update = G2C_AchievementTakeRewardAckHandler});
  AddRowHandler<G2C_AchievementCompleteNotify>(
      game, {.update = G2C_AchievementCompleteNotifyHandler, .forward = kNever});
  AddRowHandler<G2C_AttendanceCheckAck>(
      game, {.update = G2C_AttendanceCheckAckHandler, .after = AfterListeners});
  AddRowHandler<G2C_NoticeEventListGetAck>(game, {.update = G2C_NoticeEventListGetAckHandler});
  AddRowHandler<G2C_NoticeEventDataGetAck>(game, {.update = G2C_NoticeEventDataGetAckHandler});
  AddRowHandler<G2C_NoticeReadOrTakeAck>(game, {.update = G2C_NoticeReadOrTakeAckHandler});
  AddRowHandler<G2C_AttendanceRefreshAck>(game, {.update = G2C_AttendanceRefreshAckHandler});
  AddRowHandler<G2C_GoogleAchievementNotify>(
      game, {.update = G2C_GoogleAchievementNotifyHandler, .when = GooglePlaySupported});
  AddRowHandler<G2C_PlayerEventGetAck>(game, {.update = G2C_PlayerEventGetAckHandler});
  AddRowHandler<G2C_PlayerEventRewardTakeAck>(game,
                                              {.update = G2C_PlayerEventRewardTakeAckHandler});
  // An empty row has no update step and leaves forwarding at its default, so no player store is
  // changed here.
  AddRowHandler<G2C_GameCenterAchievementNotify>(game, {});
  AddRowHandler<G2C_PlayerEventValueGetAck>(game, {.update = G2C_PlayerEventValueGetAckHandler});
  AddRowHandler<G2C_ItemMixEventGetAck>(game, {.update = G2C_ItemMixEventGetAckHandler});
  // The two exchange acks are registered with neither an update nor forwarding, so their rows
  // change no store and inform no listener.
  AddRowHandler<G2C_ExchangeRewardInfoGetAck>(game, {.forward = kNever});
  AddRowHandler<G2C_ExchangeRewardAck>(game, {.forward = kNever});
  AddRowHandler<G2C_MileageShopListGetAck>(game, {.update = G2C_MileageShopListGetAckHandler});
  AddRowHandler<G2C_MileageProductPurchaseAck>(game,
                                               {.update = G2C_MileageProductPurchaseAckHandler});
  AddRowHandler<G2C_UEventListGetAck>(game, {.update = G2C_UEventListGetAckHandler});
  AddRowHandler<G2C_UEventDetailGetAck>(game, {.update = G2C_UEventDetailGetAckHandler});
  AddRowHandler<G2C_UEventRewardTakeAck>(game, {.update = G2C_UEventRewardTakeAckHandler});
  AddRowHandler<G2C_UEventCompleteNotify>(
      game, {.update = G2C_UEventCompleteNotifyHandler, .forward = kNever});
  AddRowHandler<G2C_QuestDataRefreshAck>(game, {.update = G2C_QuestDataRefreshAckHandler});
  AddRowHandler<G2C_BattleEventRewardGetAck>(game, {.update = G2C_BattleEventRewardGetAckHandler});
  AddRowHandler<G2C_SeqAttendanceCheckAck>(
      game, {.update = G2C_SeqAttendanceCheckAckHandler, .after = AfterListeners});
  AddRowHandler<G2C_UEventDayMissionInfoDetailGetAck>(
      game, {.update = G2C_UEventDayMissionInfoDetailGetAckHandler});
  AddRowHandler<G2C_UNoticeGetAck>(game, {.update = G2C_UNoticeGetAckHandler});
}
