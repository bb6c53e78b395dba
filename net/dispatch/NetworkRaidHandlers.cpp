// Network's handlers of raids: room list, creation and entry, invitations and the invitation push,
// battle preparation and the battle-reward push, portals and raid information, opening items,
// supporter mercenaries, the crack-boss user hall of fame, and the stack-damage guild boss (guild
// boss 2) start, finish and rewards. Every one is forwarded, whatever its result.
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/RaidMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerRaidData.h"

namespace {

const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}
PlayerRaidData& Raids() {
  return PlayerRaidData::Instance();
}

void G2C_RaidRoomInviteRequestHandler(G2C_RaidRoomInviteRequest& p) {
  Raids().InviteRequest(p);
}

// An answer that only tested whether the battle may start spends nothing.
void G2C_RaidBattlePrepareAckHandler(G2C_RaidBattlePrepareAck& p) {
  if (p.is_only_check) return;
  PlayerData& account = PlayerData::Instance();
  account.UpdatePoint(p.point_type, p.update_point, p.last_charge_time);
  account.UpdatePoint(p.supporter_point_type, p.supporter_update_point, p.last_charge_time);
  account.ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_RaidBattleRewardApplyHandler(G2C_RaidBattleRewardApply& p) {
  PlayerData& account = PlayerData::Instance();
  if (p.exp_data) {
    // The level-up display compares against the level before the battle.
    account.UpdatePrevAccountLevelData();
    account.UpdateExpData(*p.exp_data, true, p.exp_card_only);
  }
  if (p.point_type != ePOINT_TYPE::None)
    account.UpdatePoint(p.point_type, p.update_point, p.last_charge_time);
  account.ApplyReward(p.apply_data);
}

void G2C_RaidPortalListGetAckHandler(G2C_RaidPortalListGetAck& p) {
  Raids().UpdateRaidPortal(p.portal_list);
}
void G2C_RaidInfoGetAckHandler(G2C_RaidInfoGetAck& p) {
  Raids().UpdateRaidConfig(p);
}

void G2C_RaidOpenItemBuyAckHandler(G2C_RaidOpenItemBuyAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_HallOfFameCrackBossUserAckHandler(G2C_HallOfFameCrackBossUserAck& p) {
  PlayerHallOfFameData::Instance().Apply(p);
}

void G2C_StackDamageRaidBattleStartAckHandler(G2C_GuildBossRaid2BattleStartAck& p) {
  PlayerData& account = PlayerData::Instance();
  account.ApplyReward(Ptr(p.apply_reward_data));
  account.UpdateDailyCountCheckData(p.daily_count_check_data);
  account.UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
}

void G2C_StackDamageRaidBattleFinishAckHandler(G2C_StackDamageRaidBattleFinishAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.apply_reward_data));
}

void G2C_StackDamageRaidRewardInfoGetAckHandler(G2C_StackDamageRaidRewardInfoGetAck& p) {
  Raids().UpdateStackDamageReward(p.stack_damage_reward);
}

// A guild boss 2 reward changes the guild's rank: the cached ranking forgets the player's own
// entry so that its screen asks for it again.
void G2C_StackDamageRaidTakeRewardAckHandler(G2C_StackDamageRaidTakeRewardAck& p) {
  if (p.content_type == eRAID_CONTENT_TYPE::GuildBoss2) {
    PlayerGuildData::RGCB_RankContainer* ranking =
        PlayerGuildData::Instance().FindRGCBRanking(eGameRankingType::GuildBoss2Guild, p.raid_idn);
    if (ranking != nullptr) ranking->my_rank.reset();
  }
  PlayerData::Instance().ApplyReward(p.apply_reward_data);
  Raids().UpdateTakedReward(p.content_type, p.raid_idn, p.last_reward_season_idx);
}

}  // namespace

void Network::RegisterRaidHandlers(GameServer& game) {
  AddRowHandler<G2C_RaidRoomListGetAck>(game, {});
  AddRowHandler<G2C_RaidRoomCreateAck>(game, {});
  AddRowHandler<G2C_RaidRoomEnterAck>(game, {});
  AddRowHandler<G2C_RaidRoomFriendInviteAck>(game, {});
  AddRowHandler<G2C_RaidRoomInviteRequest>(game, {.update = G2C_RaidRoomInviteRequestHandler});
  AddRowHandler<G2C_RaidBattlePrepareAck>(game, {.update = G2C_RaidBattlePrepareAckHandler});
  AddRowHandler<G2C_RaidBattleRewardApply>(game, {.update = G2C_RaidBattleRewardApplyHandler});
  AddRowHandler<G2C_RaidPortalListGetAck>(game, {.update = G2C_RaidPortalListGetAckHandler});
  AddRowHandler<G2C_RaidInfoListGetAck>(game, {});
  AddRowHandler<G2C_RaidInfoGetAck>(game, {.update = G2C_RaidInfoGetAckHandler});
  AddRowHandler<G2C_RaidOpenItemBuyAck>(game, {.update = G2C_RaidOpenItemBuyAckHandler});
  AddRowHandler<G2C_RaidSupportMercenaryEmployAck>(game, {});
  AddRowHandler<G2C_HallOfFameCrackBossUserAck>(game,
                                                {.update = G2C_HallOfFameCrackBossUserAckHandler});
  AddRowHandler<G2C_GuildBossRaid2BattleStartAck>(
      game,
      {.update = G2C_StackDamageRaidBattleStartAckHandler, .outcome = HandlerOutcome::Result});
  AddRowHandler<G2C_StackDamageRaidBattleFinishAck>(
      game, {.update = G2C_StackDamageRaidBattleFinishAckHandler});
  AddRowHandler<G2C_StackDamageRaidRewardInfoGetAck>(
      game, {.update = G2C_StackDamageRaidRewardInfoGetAckHandler});
  AddRowHandler<G2C_StackDamageRaidTakeRewardAck>(
      game, {.update = G2C_StackDamageRaidTakeRewardAckHandler});
}
