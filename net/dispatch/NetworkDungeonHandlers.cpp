// Network's handlers of the world-dungeon campaign, the Heavenial dungeon, event dungeons, dungeon
// supporters, stage bonuses, play-count resets and sweeps.
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/Messages.h"
#include "player/PlayerAchieveData.h"
#include "player/PlayerData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerEventDungeonData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerGameItemData.h"

namespace {

using StartResult = eWorldDungeonStageStartAckResult;

// An absent record becomes a null pointer. Otherwise the pointer leads into the packet and is good
// only until the handler returns.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}
PlayerDungeonData& Dungeon() {
  return PlayerDungeonData::Instance();
}
PlayerData& Account() {
  return PlayerData::Instance();
}
void IconAlarms() {
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

// The SP point's amount and last charge; its maximum stays.
void UpdateSP(int32_t sp, KVL::DateTime last_charge_time) {
  Account().UpdatePoint(ePOINT_TYPE::SP, sp, last_charge_time);
}

void G2C_WorldDungeonStageInfoGetAckHandler(G2C_WorldDungeonStageInfoGetAck& p) {
  Dungeon().Apply(p);
}

void G2C_WorldDungeonStageStartAckHandler(G2C_WorldDungeonStageStartAck& p) {
  // The stage's counts and the supporter's cool-down are the dungeon model's.
  Dungeon().Apply(p);
  // The model has already been given the answer at this point, so it sees refused starts too. The
  // points below change on success only.
  if (p.result != StartResult::Success) return;
  if (!p.ack_data) {
    handler_shape::MissingRecord("G2C_WorldDungeonStageStartAck", "ack_data");
    return;
  }
  // The amounts are new totals that replace the held ones, not differences to add. Gold has no
  // charge time to go with it.
  UpdateSP(p.ack_data->update_sp, p.ack_data->sp_last_charge_time);
  Account().UpdatePoint(ePOINT_TYPE::Gold, p.ack_data->update_gold);
  // The record is optional; without it, no friendship changes.
  if (p.ack_data->support_update_data)
    PlayerFriendData::Instance().UpdateFriendship(p.ack_data->support_update_data->friendship_data);
}

void G2C_WorldDungeonStageFinishAckHandler(G2C_WorldDungeonStageFinishAck& p) {
  PlayerData& account = Account();
  Dungeon().Apply(p);
  // Only the last charge is the answer's here; the amount stays.
  account.UpdatePoint(ePOINT_TYPE::SP, account.GetPoint(ePOINT_TYPE::SP), p.sp_last_charge_time);
  // The two flags vary with the source of the experience: true, false for this stage finish and
  // for event-dungeon finishes, false, false for the world-dungeon sweeps, and false, true for the
  // sweep's card experience. Keep each pair as it is when moving these calls.
  account.UpdateExpData(p.exp_data, true, false);
  // The run's reward and the stage's reward are separate records, and either may be absent without
  // holding back the other.
  account.ApplyReward(Ptr(p.reward_apply_data));
  account.ApplyReward(Ptr(p.stage_reward_apply_data));
  if (!p.complete_achievement_list) return;
  // Each achievement is updated first, then its reward is applied, then the icons are refreshed,
  // so the alarms are worked out from the new state. This happens once per entry: three
  // achievements refresh the icons three times, an empty list not at all.
  for (const CS_AchievementReward& achievement : *p.complete_achievement_list) {
    PlayerAchieveData::Instance().UpdateAchievement(achievement.container);
    account.ApplyReward(Ptr(achievement.reward_data));
    IconAlarms();
  }
}

// Friend and paid mercenary cards go to the friend model together and the GM cards on their own,
// while the GM support's last use and its timeout in minutes are kept by the dungeon model.
void G2C_DungeonSupportCardGetAckHandler(G2C_DungeonSupportCardGetAck& p) {
  PlayerFriendData& friends = PlayerFriendData::Instance();
  friends.UpdateSupportCardList(p.updated_friend_card_list, p.paid_mercenary_card_list);
  friends.UpdateGMCardList(p.gm_card_list);
  Dungeon().m_LastGMSupportTime = p.last_gm_support_time;
  Dungeon().m_GMSupportTimeoutMin = p.gm_support_timeout_minutes;
}

void G2C_WorldDungeonSweepApplyAckHandler(G2C_WorldDungeonSweepApplyAck& p) {
  // The ticket count is the server's new total and is set outright, so receiving the same answer
  // twice would not take tickets twice.
  Account().set_DungeonSweepTicket(p.update_sweep_ticket_count);
  Dungeon().Apply(p);
  UpdateSP(p.update_sp, p.sp_last_charge_time);
  Account().UpdateExpData(p.exp_data, false, false);
  Account().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_WorldDungeonStageClearCheckAckHandler(G2C_WorldDungeonStageClearCheckAck& p) {
  Dungeon().Apply(p);
}

void G2C_EventDungeonListGetAckHandler(G2C_EventDungeonListGetAck& p) {
  PlayerEventDungeonData::Instance().Apply(p);
}

void G2C_EventDungeonDataGetAckHandler(G2C_EventDungeonDataGetAck& p) {
  PlayerEventDungeonData::Instance().Apply(p);
}

// A finished event-dungeon run's experience and reward (its counts are the event-dungeon model's).
void ApplyEventDungeonFinish(const P_EventDungeonFinishData& finish, const char* message) {
  // A missing experience record costs only the experience: it is reported and the reward below is
  // still applied. The message argument puts the right packet in that warning, because both the
  // sweep and the fought battle end here.
  if (finish.exp_data) {
    Account().UpdateExpData(*finish.exp_data, true, false);
  } else {
    handler_shape::MissingRecord(message, "finish_data.exp_data");
  }
  Account().ApplyReward(Ptr(finish.reward_apply_data));
}

void G2C_EventDungeonBattleStartAckHandler(G2C_EventDungeonBattleStartAck& p) {
  // This result returns before the event-dungeon model is given the answer. Other refusals do
  // reach the model and stop at the check for Success.
  if (p.result == eEventDungeonStartResult::GameItemNotEnough) {
    // Items that expired since the last list no longer count as held.
    PlayerGameItemData::Instance().CheckAndRemoveExpiredItems();
    return;
  }
  // The counts, the swept run's counts and the supporter's cool-down are the models'.
  PlayerEventDungeonData::Instance().Apply(p);
  if (p.result != eEventDungeonStartResult::Success) return;
  // This optional point comes with its own type, whereas Gold is set on every successful start.
  if (p.update_point) Account().UpdatePoint(*p.update_point);
  Account().UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
  // A swept run has no battle to wait for, so its finish travels inside the start answer. If
  // finish_data is missing, the tickets stay as they were and a warning is logged, yet the reward
  // after this block is still applied.
  if (p.is_sweep) {
    if (p.finish_data) {
      Account().set_DungeonSweepTicket(p.update_dungeon_sweep_ticket);
      ApplyEventDungeonFinish(*p.finish_data, "G2C_EventDungeonBattleStartAck");
    } else {
      handler_shape::MissingRecord("G2C_EventDungeonBattleStartAck", "the swept run's finish_data");
    }
  }
  // Separate from the reward inside finish_data, so a swept run can apply both, the finish's
  // first.
  if (p.reward_apply_data) Account().ApplyReward(*p.reward_apply_data);
}

void G2C_EventDungeonBattleFinishedAckHandler(G2C_EventDungeonBattleFinishedAck& p) {
  PlayerEventDungeonData::Instance().Apply(p);
  // A failed run still reaches the model above, but brings neither experience nor reward.
  if (p.is_win_condition_failed) return;
  ApplyEventDungeonFinish(p.finish_data, "G2C_EventDungeonBattleFinishedAck");
}

void G2C_DungeonBonusAckHandler(G2C_DungeonBonusAck& p) {
  Dungeon().Apply(p);
  Account().ApplyReward(Ptr(p.reward_apply_data));
}

// Unlike the world dungeon's support answer, this one brings no GM cards or GM support times, so
// those held stay as they are.
void G2C_EventDungeonSupportCardGetAckHandler(G2C_EventDungeonSupportCardGetAck& p) {
  PlayerFriendData::Instance().UpdateSupportCardList(p.updated_friend_card_list,
                                                     p.paid_mercenary_card_list);
}

void G2C_WorldDungeonSweepDirectAckHandler(G2C_WorldDungeonSweepDirectAck& p) {
  Dungeon().Apply(p);
  // Only the exhausted stage limit stops here. Every other result goes on to set tickets, SP,
  // experience and reward, in contrast to a stage start, which goes on for Success alone.
  if (p.result == StartResult::StageLimitCount) return;
  Account().set_DungeonSweepTicket(p.update_sweep_ticket_count);
  UpdateSP(p.update_sp, p.sp_last_charge_time);
  // exp_simulation_data is the screens' preview only.
  Account().UpdateExpData(p.apply_account_exp_data, false, false);
  Account().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_WorldDungeonSweepCardExpApplyAckHandler(G2C_WorldDungeonSweepCardExpApplyAck& p) {
  Account().UpdateExpData(p.card_exp_data, false, true);
}

void G2C_DungeonPortalListGetAckHandler(G2C_DungeonPortalListGetAck& p) {
  Dungeon().Apply(p);
}
void G2C_DungeonStageInfoGetAckHandler(G2C_DungeonStageInfoGetAck& p) {
  Dungeon().Apply(p);
}

// The reward is applied without looking at any result, after the model has taken over the answer.
void G2C_DungeonStagePlayCountResetAckHandler(G2C_DungeonStagePlayCountResetAck& p) {
  Dungeon().Apply(p);
  Account().ApplyReward(Ptr(p.reward_apply_data));
}

}  // namespace

// Rows with empty braces change no model and only pass their answer to the listeners. Each handler
// above has to be named in a row here to run at all.
void Network::RegisterDungeonHandlers(GameServer& game) {
  AddRowHandler<G2C_WorldDungeonStageInfoGetAck>(
      game, {.update = G2C_WorldDungeonStageInfoGetAckHandler});
  AddRowHandler<G2C_WorldDungeonStageStartAck>(game,
                                               {.update = G2C_WorldDungeonStageStartAckHandler});
  AddRowHandler<G2C_WorldDungeonStageStepAck>(game, {});
  AddRowHandler<G2C_WorldDungeonStageFinishAck>(game,
                                                {.update = G2C_WorldDungeonStageFinishAckHandler});
  AddRowHandler<G2C_DungeonSupportCardGetAck>(game,
                                              {.update = G2C_DungeonSupportCardGetAckHandler});
  // The sweep answer itself updates nothing: tickets, SP, experience and reward arrive with
  // G2C_WorldDungeonSweepApplyAck.
  AddRowHandler<G2C_WorldDungeonSweepAck>(game, {});
  AddRowHandler<G2C_WorldDungeonSweepDeckChangeAck>(game, {});
  AddRowHandler<G2C_WorldDungeonSweepApplyAck>(game,
                                               {.update = G2C_WorldDungeonSweepApplyAckHandler});
  AddRowHandler<G2C_WorldDungeonStageClearCheckAck>(
      game, {.update = G2C_WorldDungeonStageClearCheckAckHandler});
  AddRowHandler<G2C_EventDungeonListGetAck>(game, {.update = G2C_EventDungeonListGetAckHandler});
  AddRowHandler<G2C_EventDungeonDataGetAck>(game, {.update = G2C_EventDungeonDataGetAckHandler});
  AddRowHandler<G2C_EventDungeonBattleStartAck>(game,
                                                {.update = G2C_EventDungeonBattleStartAckHandler});
  AddRowHandler<G2C_EventDungeonBattleFinishedAck>(
      game, {.update = G2C_EventDungeonBattleFinishedAckHandler});
  AddRowHandler<G2C_DungeonBonusAck>(game, {.update = G2C_DungeonBonusAckHandler});
  AddRowHandler<G2C_EventDungeonSupportCardGetAck>(
      game, {.update = G2C_EventDungeonSupportCardGetAckHandler});
  AddRowHandler<G2C_WorldDungeonSweepDirectAck>(game,
                                                {.update = G2C_WorldDungeonSweepDirectAckHandler});
  AddRowHandler<G2C_WorldDungeonSweepCardExpApplyAck>(
      game, {.update = G2C_WorldDungeonSweepCardExpApplyAckHandler});
  AddRowHandler<G2C_DungeonPortalListGetAck>(game, {.update = G2C_DungeonPortalListGetAckHandler});
  AddRowHandler<G2C_DungeonStageInfoGetAck>(game, {.update = G2C_DungeonStageInfoGetAckHandler});
  AddRowHandler<G2C_DungeonStagePlayCountResetAck>(
      game, {.update = G2C_DungeonStagePlayCountResetAckHandler});
}
