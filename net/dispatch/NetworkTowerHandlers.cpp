// Network's handlers of soul towers 1 and 2, the training centre, dispatch missions, the soul-tower
// and training-centre halls of fame, event rankings and profile badges.
#include "net/dispatch/NetworkDungeonSupport.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/Messages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerEventData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerSoulTowerData.h"
#include "player/PlayerTrainingCenterData.h"

namespace {

// Gives ApplyReward the pointer form of an optional record: null when the message carries no
// reward, otherwise the address of the record inside the message. That address is good only while
// the message is being handled, so it must not be kept.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}
PlayerSoulTowerData& Tower() {
  return PlayerSoulTowerData::Instance();
}
PlayerData& Account() {
  return PlayerData::Instance();
}
void IconAlarms() {
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

// ---- soul tower 1

void G2C_SoulTowerInfoGetAckHandler(G2C_SoulTowerInfoGetAck& p) {
  // The flag drops on every answer, even one with no play data, before the model takes the
  // message.
  Tower().PlayAvailable_1_FromLogin = false;
  Tower().Apply(p);
}

void G2C_SoulTowerStartAckHandler(G2C_SoulTowerStartAck& p) {
  // The key belongs to a run that really began. After a refusal the key held before stays as it
  // was, whatever the message carries.
  if (p.is_success) Tower().UpdateTowerKey(p.soultower_key);
}

void G2C_SoulTowerNextFloorAckHandler(G2C_SoulTowerNextFloorAck& p) {
  // The enter record is optional. Without it neither the account nor the play data changes.
  if (!p.update_enter_data) return;
  Account().ApplyReward(Ptr(p.update_enter_data->reward_apply_data));
  Tower().UpdatePlayInfo(p.update_enter_data->update_play_data);
}

void G2C_SoulTowerFinishAckHandler(G2C_SoulTowerFinishAck& p) {
  // The two records are independent and either may be absent. The enter record goes first, so the
  // finish record has the last word on the play data: with last cleared floor 6 in the first and 7
  // in the second, the model ends at 7. Both rewards are applied, in the same order.
  if (p.update_enter_data) {
    Tower().UpdatePlayInfo(p.update_enter_data->update_play_data);
    Account().ApplyReward(Ptr(p.update_enter_data->reward_apply_data));
  }
  if (p.finished_data) {
    Tower().UpdatePlayInfo(p.finished_data->update_play_data);
    Account().ApplyReward(Ptr(p.finished_data->reward_apply_data));
  }
}

void G2C_SoulTowerFloorUsersAckHandler(G2C_SoulTowerFloorUsersAck& p) {
  Tower().UpdateFloorUsersShortData(p.is_refresh, p.user_short_list, p.rank_data);
}

void G2C_SoulTowerFloorDetailAckHandler(G2C_SoulTowerFloorDetailAck& p) {
  Tower().UpdateFloorDetail(p.floor, p.user_detail_list, p.user_rank_detail_list);
}

void G2C_SoulTowerResumeAckHandler(G2C_SoulTowerResumeAck& p) {
  // The result alone picks the record, even when the message carries both. A result other than
  // these two, such as SeasonExpired, changes nothing and is not reported.
  if (p.result == eSoulTowerResumeResult::LastFloorFinished) {
    if (!p.finished_data)
      return handler_shape::MissingRecord("G2C_SoulTowerResumeAck", "finished_data");
    Tower().UpdatePlayInfo(p.finished_data->update_play_data);
    Account().ApplyReward(Ptr(p.finished_data->reward_apply_data));
  } else if (p.result == eSoulTowerResumeResult::Success) {
    // The check stands before the first update, so a success without its record leaves the play
    // data and the key as they were and is only reported.
    if (!p.resume_data)
      return handler_shape::MissingRecord("G2C_SoulTowerResumeAck", "resume_data");
    Tower().UpdatePlayInfo(p.resume_data->play_data);
    Tower().UpdateTowerKey(p.resume_data->soultower_key);
    Tower().UpdateRepeatRewardList(true, ePORTAL_CONTENS::SoulTower1,
                                   p.resume_data->repeat_reward_list);
  }
}

void G2C_HallOfFameSoulTowerAckHandler(G2C_HallOfFameSoulTowerAck& p) {
  // The message type picks the overload of Apply. The training centre's hall of fame goes to the
  // same model in the same way.
  PlayerHallOfFameData::Instance().Apply(p);
}
void G2C_SoulTowerPortalListGetAckHandler(G2C_SoulTowerPortalListGetAck& p) {
  Tower().Apply(p);
}

void G2C_SoulTowerQuickClearAckHandler(G2C_SoulTowerQuickClearAck& p) {
  // No error check is needed here, because this message is registered with the ErrorCode outcome,
  // which keeps a failed answer from reaching this function.
  Tower().UpdatePlayInfo(p.update_play_data);
}

// ---- soul tower 2

void G2C_SoulTower_2_InfoGetAckHandler(G2C_SoulTower_2_InfoGetAck& p) {
  // Tower 2 has its own login flag; tower 1's is not touched by this answer.
  Tower().PlayAvailable_2_FromLogin = false;
  Tower().Apply(p);
}

void G2C_SoulTower_2_FloorRankGetAckHandler(G2C_SoulTower_2_FloorRankGetAck& p) {
  Tower().Tower2_UpdateFloorRank(p.floor, p.rank_list);
}

void G2C_SoulTower_2_SupportCardGetAckHandler(G2C_SoulTower_2_SupportCardGetAck& p) {
  PlayerFriendData::Instance().UpdateSupportCardList(p.updated_friend_card_list,
                                                     p.paid_mercenary_card_list);
}

void G2C_SoulTower_2_BattleStartAckHandler(G2C_SoulTower_2_BattleStartAck& p) {
  // A refused start must neither pay nor touch a floor, even if the message carries rewards and
  // points, so this check comes before everything else.
  if (p.result != eSoulTower2StartResult::Success) return;
  // The order of these writes counts. With 5 gold in the reward, 30 gems in the point update and
  // 600 in update_gold, the account sees Gold=5, Gem=30, Gold=600, so the value that remains for
  // gold is the one from update_gold.
  if (p.reward_apply_data) Account().ApplyReward(*p.reward_apply_data);
  if (p.update_point) Account().UpdatePoint(*p.update_point);
  // Unlike the two parts above, this field is not optional: each successful start writes it, a
  // zero included.
  Account().UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
  ApplyDungeonSupportUpdate(p.support_update_data);
  // The floor is recorded only after the account has been updated, so when no tower 2 data is held
  // the payment still stands and just the record is lost, with a report.
  if (CS_SoulTower2PlayData* play = Tower().Play_2_DataToUpdate()) {
    // The deck comes from the selection kept in the tower model, not from the message. That
    // selection must therefore be set before the answer arrives and still be the one the battle
    // was started with. A floor that already has an entry gets its deck replaced.
    play->UpdateFloorData_Start(p.floor, Tower().LAST_SELECTED_TOWER_2_CARDIDNS);
  } else {
    handler_shape::MissingRecord("G2C_SoulTower_2_BattleStartAck", "the held tower 2 play data");
  }
}

void G2C_SoulTower_2_BattleFinishedAckHandler(G2C_SoulTower_2_BattleFinishedAck& p) {
  const CS_SoulTower2_FloorData& floor = p.update_floor_data;
  // Held play data is needed only for the floor record. The reward and the achievements below are
  // applied without it too, so this branch must not return early.
  if (CS_SoulTower2PlayData* play = Tower().Play_2_DataToUpdate()) {
    play->UpdateFloorData_Finish(floor.floor, floor.first_clear_time, floor.clear_star,
                                 floor.battle_clear_seconds);
  } else {
    handler_shape::MissingRecord("G2C_SoulTower_2_BattleFinishedAck", "the held tower 2 play data");
  }
  Account().ApplyReward(Ptr(p.reward_apply_data));
  // The alarms are refreshed after the achievements have changed; in the other order they would be
  // asked to update against the old state. Without an achievement part they are left alone.
  if (p.achievement_update_container) {
    PlayerAchieveData::Instance().UpdateAchievement(p.achievement_update_container);
    IconAlarms();
  }
}

void G2C_SoulTower_2_BattleSweepAckHandler(G2C_SoulTower_2_BattleSweepAck& p) {
  // Here the points go before the reward, the reverse of a battle start. A sweep writes nothing to
  // the floor entries.
  if (p.update_point) Account().UpdatePoint(*p.update_point);
  Account().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_SoulTower_2_BattleFailedAckHandler(G2C_SoulTower_2_BattleFailedAck& p) {
  CS_SoulTower2PlayData* play = Tower().Play_2_DataToUpdate();
  // With no tower 2 data there is nothing to count on. Unlike the start and finish handlers, this
  // one leaves without a report.
  if (play == nullptr) return;
  // A floor never started has no entry to count the defeat on.
  if (auto* floor = const_cast<CS_SoulTower2_FloorData*>(play->GetFloorData(p.floor))) {
    // The count in the message is a total and replaces the held one: a floor at 0 that receives 6
    // shows 6. Adding it would count earlier defeats twice.
    floor->defeat_count = p.update_defeat_count;
  }
}

// ---- event rankings

void G2C_UEventRankingGetAckHandler(G2C_UEventRankingGetAck& p) {
  PlayerEventData::Instance().UEvent_UpdateRankingData(p);
}

// ---- the training centre

void G2C_TrainingCenterInfoGetAckHandler(G2C_TrainingCenterInfoGetAck& p) {
  PlayerTrainingCenterData::Instance().UpdateInfo(p);
}

void G2C_TrainingCenterBattleStartAckHandler(G2C_TrainingCenterBattleStartAck& p) {
  // A refused start uses up no daily count and brings no reward, so both updates sit behind this
  // check.
  if (p.result != eTrainingBattleStartResult::Success) return;
  Account().ApplyReward(Ptr(p.reward_apply_data));
  Account().UpdateDailyCountCheckData(p.daily_count_data);
}

void G2C_HallOfFameTrainingCenterAckHandler(G2C_HallOfFameTrainingCenterSeasonAck& p) {
  PlayerHallOfFameData::Instance().Apply(p);
}

// ---- dispatch

PlayerDispatchData& Dispatch() {
  return PlayerDispatchData::Instance();
}

void G2C_DispatchInfoGetAckHandler(G2C_DispatchInfoGetAck& p) {
  Dispatch().UpdateInfo(p);
}

// The dispatch model applies its answers, rewards included.
void G2C_DispatchMissionStartHandler(G2C_DispatchMissionStartAck& p) {
  Dispatch().Apply(p);
}

void G2C_DispatchMissionCancelHandler(G2C_DispatchMissionCancelAck& p) {
  Dispatch().Apply(p);
}

void G2C_DispatchMissionRewardTakeAckHandler(G2C_DispatchMissionRewardTakeAck& p) {
  // The result is not checked here, because a refused answer must reach the model too. An
  // AlreadyTaked answer pays nothing, yet its grade, missions and progress still replace the held
  // ones; returning early on a failure would leave the old state in place.
  Dispatch().Apply(p);
}

void G2C_DispatchMissionSlotOpenAckHandler(G2C_DispatchMissionSlotOpenAck& p) {
  Dispatch().Apply(p);
}

void G2C_DispatchMissionChangeAckHandler(G2C_DispatchMissionChangeAck& p) {
  Dispatch().Apply(p);
}

// ---- profile badges

void G2C_ProfileBadgeEditSaveAckHandler(G2C_ProfileBadgeEditSaveAck& p) {
  PlayerProfileData::Instance().UpdateBadgeDataList(p.badge_data_list);
}

void G2C_ProfileSeasonBadgeChangeAckHandler(G2C_ProfileSeasonBadgeChangeAck& p) {
  PlayerProfileData::Instance().UpdateSeasonBadgeIdn(p.season_badge_idn);
}

}  // namespace

// Ties each message type to its handler on the game connection. The update function runs before
// the listener of the message, so a listener already reads the changed models. A new handler in
// this file takes effect only once it has a row here.
void Network::RegisterTowerHandlers(GameServer& game) {
  AddRowHandler<G2C_SoulTowerInfoGetAck>(game, {.update = G2C_SoulTowerInfoGetAckHandler});
  AddRowHandler<G2C_SoulTowerStartAck>(game, {.update = G2C_SoulTowerStartAckHandler});
  AddRowHandler<G2C_SoulTowerNextFloorAck>(game, {.update = G2C_SoulTowerNextFloorAckHandler});
  AddRowHandler<G2C_SoulTowerFinishAck>(game, {.update = G2C_SoulTowerFinishAckHandler});
  AddRowHandler<G2C_SoulTowerFloorUsersAck>(game, {.update = G2C_SoulTowerFloorUsersAckHandler});
  AddRowHandler<G2C_SoulTowerFloorDetailAck>(game, {.update = G2C_SoulTowerFloorDetailAckHandler});
  AddRowHandler<G2C_SoulTowerResumeAck>(game, {.update = G2C_SoulTowerResumeAckHandler});
  AddRowHandler<G2C_HallOfFameSoulTowerAck>(game, {.update = G2C_HallOfFameSoulTowerAckHandler});
  AddRowHandler<G2C_SoulTowerPortalListGetAck>(game,
                                               {.update = G2C_SoulTowerPortalListGetAckHandler});
  AddRowHandler<G2C_SoulTower_2_InfoGetAck>(game, {.update = G2C_SoulTower_2_InfoGetAckHandler});
  AddRowHandler<G2C_SoulTower_2_FloorRankGetAck>(
      game, {.update = G2C_SoulTower_2_FloorRankGetAckHandler});
  AddRowHandler<G2C_SoulTower_2_SupportCardGetAck>(
      game, {.update = G2C_SoulTower_2_SupportCardGetAckHandler});
  AddRowHandler<G2C_SoulTower_2_BattleStartAck>(game,
                                                {.update = G2C_SoulTower_2_BattleStartAckHandler});
  AddRowHandler<G2C_SoulTower_2_BattleFinishedAck>(
      game, {.update = G2C_SoulTower_2_BattleFinishedAckHandler});
  AddRowHandler<G2C_SoulTower_2_BattleSweepAck>(game,
                                                {.update = G2C_SoulTower_2_BattleSweepAckHandler});
  AddRowHandler<G2C_UEventRankingGetAck>(game, {.update = G2C_UEventRankingGetAckHandler});
  AddRowHandler<G2C_SoulTower_2_BattleFailedAck>(
      game, {.update = G2C_SoulTower_2_BattleFailedAckHandler});
  // The ErrorCode outcome puts a check of error_code before the update: for a code other than None
  // a toast is shown and the play data stays, while the listener is still called.
  AddRowHandler<G2C_SoulTowerQuickClearAck>(
      game, {.update = G2C_SoulTowerQuickClearAckHandler, .outcome = HandlerOutcome::ErrorCode});
  AddRowHandler<G2C_TrainingCenterInfoGetAck>(game,
                                              {.update = G2C_TrainingCenterInfoGetAckHandler});
  AddRowHandler<G2C_TrainingCenterBattleStartAck>(
      game, {.update = G2C_TrainingCenterBattleStartAckHandler});
  // An empty row registers the message without an update function, so no handler here changes a
  // model for it. The badge mission and season badge info rows below do the same.
  AddRowHandler<G2C_TrainingCenterBattleFinishAck>(game, {});
  AddRowHandler<G2C_HallOfFameTrainingCenterSeasonAck>(
      game, {.update = G2C_HallOfFameTrainingCenterAckHandler});
  AddRowHandler<G2C_DispatchInfoGetAck>(game, {.update = G2C_DispatchInfoGetAckHandler});
  AddRowHandler<G2C_DispatchMissionStartAck>(game, {.update = G2C_DispatchMissionStartHandler});
  AddRowHandler<G2C_DispatchMissionCancelAck>(game, {.update = G2C_DispatchMissionCancelHandler});
  AddRowHandler<G2C_DispatchMissionRewardTakeAck>(
      game, {.update = G2C_DispatchMissionRewardTakeAckHandler});
  AddRowHandler<G2C_DispatchMissionSlotOpenAck>(game,
                                                {.update = G2C_DispatchMissionSlotOpenAckHandler});
  AddRowHandler<G2C_DispatchMissionChangeAck>(game,
                                              {.update = G2C_DispatchMissionChangeAckHandler});
  AddRowHandler<G2C_ProfileBadgeEditSaveAck>(game, {.update = G2C_ProfileBadgeEditSaveAckHandler});
  AddRowHandler<G2C_ProfileBadgeMissionInfoGetAck>(game, {});
  AddRowHandler<G2C_ProfileBadgeMissionRewardTakeAck>(game, {});
  AddRowHandler<G2C_ProfileSeasonBadgeInfoGetAck>(game, {});
  AddRowHandler<G2C_ProfileSeasonBadgeChangeAck>(
      game, {.update = G2C_ProfileSeasonBadgeChangeAckHandler});
}
