// Network's handlers of the guild answers: recommendation, search and joining, the player's guild
// with its administration, skills, donation, history, events and battles, supporters, the board,
// the guild boss, crack boss and guild boss 2 raids with their rankings and buffs, and the guild
// halls of fame.
#include <algorithm>
#include <variant>

#include "base/TolvTime.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/Messages.h"
#include "player/PlayerData.h"
#include "player/PlayerGuildData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/PlayerRaidData.h"

namespace {

using Result = eGuildResult;

// Turns an optional reward into the pointer form that ApplyReward takes, null when the answer
// carries none. The pointer leads into the message, so it must not be kept after the handler
// returns.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}
PlayerGuildData& Guild() {
  return PlayerGuildData::Instance();
}
void IconAlarms() {
  NetworkShellPort::Get().IconAlarmAllUpdate();
}

// A refusal for want of rank: the player's rank changed meanwhile.
void RankCorrection(eGuildUserType last_user_type) {
  Guild().UpdateMyUserType(last_user_type);
}

// The answers that change the held guild record: without one there is nothing to change.
void WarnWithoutGuild(const char* message, Result result) {
  // This only reports. The caller still hands the answer to the model afterwards, and a refusal is
  // not reported because only Success is expected to change the record.
  if (result == Result::Success && !Guild().GuildData())
    handler_shape::MissingRecord(message, "a held guild");
}

void G2C_GuildRecommendGetAckHandler(G2C_GuildRecommendGetAck& p) {
  // Like many handlers below, this passes the answer on whatever its result. The Apply overload
  // for the message type has to deal with refusals, so don't take for granted that only successes
  // get there.
  Guild().Apply(p);
}
void G2C_GuildJoinRequestAckHandler(G2C_GuildJoinRequestAck& p) {
  Guild().Apply(p);
}
void G2C_GuildJoinRequestCancelAckHandler(G2C_GuildJoinRequestCancelAck& p) {
  Guild().Apply(p);
}

void G2C_GuildCreateAckHandler(G2C_GuildCreateAck& p) {
  // Only the account is touched here: the reward data is applied on Success, and the guild model
  // gets nothing from this answer.
  if (p.result == Result::Success) PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_GuildInfoGetAckHandler(G2C_GuildInfoGetAck& p) {
  Guild().Apply(p);
  // The refresh follows Apply so that the alarms are worked out from the new guild data. A refusal
  // still goes through Apply but leaves the alarms alone.
  if (p.result == Result::Success) IconAlarms();
}

// A donation touches the guild, the account and the mileage. All of it hangs on Success, and the
// alarms come last so that they see the three changes together.
void G2C_GuildDonationAckHandler(G2C_GuildDonationAck& p) {
  if (p.result != Result::Success) return;
  PlayerData& account = PlayerData::Instance();
  // The account's own index is passed because the answer is about the player's own donation; the
  // model needs to know whose it was.
  Guild().UpdateDonation(account.AccountPlayerIdx(), p.add_guild_point, p.update_guild_point,
                         p.donation_time);
  account.ApplyReward(Ptr(p.reward_apply_data));
  // This answer brings a mileage value but no mileage configuration, hence the empty first
  // argument. G2C_GuildDonationInfoGetAckHandler is the one that passes both.
  Guild().UpdateDonationMileageValue(std::nullopt, p.mileage_value_data);
  IconAlarms();
}

void G2C_GuildWithdrawAckHandler(G2C_GuildWithdrawAck& p) {
  Guild().Apply(p);
}
void G2C_GuildSkillUpAckHandler(G2C_GuildSkillUpAck& p) {
  Guild().Apply(p);
}
void G2C_GuildSkillInfoGetAckHandler(G2C_GuildSkillInfoGetAck& p) {
  Guild().Apply(p);
}
void G2C_GuildSearchAckHandler(G2C_GuildSearchAck& p) {
  Guild().Apply(p);
}

void G2C_GuildUserBanAckHandler(G2C_GuildUserBanAck& p) {
  // Checked before Apply, so the report reflects the record as it was when the answer arrived and
  // not what Apply made of it.
  WarnWithoutGuild("G2C_GuildUserBanAck", p.result);
  Guild().Apply(p);
}

void G2C_GuildEmblemChangeAckHandler(G2C_GuildEmblemChangeAck& p) {
  Guild().Apply(p);
}
void G2C_GuildLevelUpAckHandler(G2C_GuildLevelUpAck& p) {
  Guild().Apply(p);
}

void G2C_GuildIntroductionChangeAckHandler(G2C_GuildIntroductionChangeAck& p) {
  WarnWithoutGuild("G2C_GuildIntroductionChangeAck", p.result);
  Guild().Apply(p);
}

void G2C_GuildNoticeChangeAckHandler(G2C_GuildNoticeChangeAck& p) {
  WarnWithoutGuild("G2C_GuildNoticeChangeAck", p.result);
  Guild().Apply(p);
}

void G2C_GuildJoinTypeChangeAckHandler(G2C_GuildJoinTypeChangeAck& p) {
  Guild().Apply(p);
}
void G2C_GuildJoinWaitListAckHandler(G2C_GuildJoinWaitListAck& p) {
  Guild().Apply(p);
}
void G2C_GuildJoinAcceptAckHandler(G2C_GuildJoinAcceptAck& p) {
  Guild().Apply(p);
}
void G2C_GuildDestroyAckHandler(G2C_GuildDestroyAck& p) {
  Guild().Apply(p);
}
void G2C_GuildMasterChangeAckHandler(G2C_GuildMasterChangeAck& p) {
  Guild().Apply(p);
}

void G2C_GuildHistoryGetAckHandler(G2C_GuildHistoryGetAck& p) {
  // Invalid alone empties the history. Each other result, refusals included, goes to the adding
  // branch with whatever list the answer holds.
  if (p.result == Result::Invalid) {
    Guild().ClearGuildHistory();
  } else {
    Guild().AddGuildHistory(p.history_list);
  }
}

void G2C_GuildMyJoinRequestListAckHandler(G2C_GuildMyJoinRequestListAck& p) {
  Guild().Apply(p);
}

void G2C_GuildEventGetAckHandler(G2C_GuildEventGetAck& p) {
  Guild().Apply(p);
  // Same pattern as the guild information: the model first, then the alarms, and those only on
  // Success.
  if (p.result == Result::Success) IconAlarms();
}

void G2C_HallOfFameGuildAckHandler(G2C_HallOfFameGuildAck& p) {
  PlayerHallOfFameData::Instance().Apply(p);
}

void G2C_GuildShortInfoGetAckHandler(G2C_GuildShortInfoGetAck& p) {
  // One answer feeds two models: the hall of fame takes it as the detail of a guild, and the guild
  // model then applies the same message.
  PlayerHallOfFameData::Instance().UpdateGuildDetailInfo(p);
  Guild().Apply(p);
}

void G2C_GuildUserTypeChangeAckHandler(G2C_GuildUserTypeChangeAck& p) {
  Guild().Apply(p);
}

void G2C_GuildBattleListGetAckHandler(G2C_GuildBattleListGetAck& p) {
  Guild().Apply(p);
  // Unlike the guild information and event answers, this refreshes the alarms for any result.
  IconAlarms();
}

void G2C_GuildBossRaidInfoGetAckHandler(G2C_GuildBossRaidInfoGetAck& p) {
  // On any other result the held configuration and raid values stay as they are.
  if (p.result != Result::Success) return;
  Guild().UpdateGuildBossRaidConfig(p.raid_config);
  Guild().RefreshGuildBossRaidValue(p.raid_value_list);
}

void G2C_GuildBossRaidOpenAckHandler(G2C_GuildBossRaidOpenAck& p) {
  // Some refusals carry useful news as well. Too few points means that the held balance was out of
  // date, so it is corrected; a missing right corrects the player's rank. Only Success stores the
  // opened raid.
  switch (p.result) {
    case Result::Success:
      Guild().UpdateGuildBossRaidValue(p.open_raid_value);
      Guild().UpdateGuildPoints(p.update_point_list);
      break;
    case Result::NotEnoughPoint:
      Guild().UpdateGuildPoints(p.update_point_list);
      break;
    case Result::NotAuthorize:
      RankCorrection(p.last_user_type);
      break;
    default:
      break;
  }
}

// Drops each slot of the given supporter; when there is none, nothing happens, so callers need no
// check of their own.
void RemoveSupporterSlot(int32_t supporter_idn) {
  std::vector<CS_GuildSupporterSlot>& slots = Guild().GuildSupporterSlotList;
  std::erase_if(slots, [supporter_idn](const CS_GuildSupporterSlot& slot) {
    return slot.supporter_idn == supporter_idn;
  });
}

void G2C_GuildSupporterDispatchAckHandler(G2C_GuildSupporterDispatchAck& p) {
  // The presence of the slot decides here, not the result: without one the list stays untouched.
  if (!p.slot_info) return;
  RemoveSupporterSlot(p.slot_info->supporter_idn);
  Guild().GuildSupporterSlotList.push_back(*p.slot_info);
}

void G2C_GuildSupporterReturnAckHandler(G2C_GuildSupporterReturnAck& p) {
  // The slot is removed without looking at the result, and the points are updated only when the
  // answer carries them.
  RemoveSupporterSlot(p.supporter_idn);
  if (p.reward_point) PlayerData::Instance().UpdatePoint(*p.reward_point);
}

void G2C_GuildSupporterListGetAckHandler(G2C_GuildSupporterListGetAck& p) {
  // The reset flag travels with the cards, so the model and not this handler decides what becomes
  // of the cards already held.
  Guild().SetSupporterCardList(p.is_reset, p.supporter_card_list);
}

void G2C_GuildMySupporterListGetAckHandler(G2C_GuildMySupporterListGetAck& p) {
  Guild().SetSupporterDataList(p.my_supporter_list);
}

void G2C_GuildBoardInfoGetAckHandler(G2C_GuildBoardInfoGetAck& p) {
  Guild().UpdateGuildBoardConfig(p.guild_board_config);
}

void G2C_GuildCrackBossRaidInfoGetAckHandler(G2C_GuildCrackBossRaidInfoGetAck& p) {
  // A refusal passes nothing on, so the flags, configuration and raid list in the answer are
  // ignored then.
  if (p.result == Result::Success)
    Guild().UpdateGuildCrackBossRaid(p.flags, p.raid_config, p.raid_info_list);
}

void G2C_GuildFriend_SupportCardGetAckHandler(G2C_GuildFriend_SupportCardGetAck& p) {
  if (p.result == Result::Success)
    Guild().UpdateGuildFriendSupport(p.updated_guild_friend_card_list);
}

void G2C_GuildCrackBossPrepareAckHandler(G2C_GuildCrackBossPrepareAck& p) {
  // No result is checked: the daily counts, support times, reward and gold are applied for each
  // answer that arrives.
  PlayerData& account = PlayerData::Instance();
  account.UpdateDailyCountCheckData(p.daily_count_check_data);
  Guild().UpdateGuildFriendSupportTime(p.friend_support_update_data);
  account.ApplyReward(Ptr(p.reward_apply_data));
  // Gold comes after the reward, so when the reward data touches gold too, this value is written
  // last. Swapping the two lines would turn that round.
  account.UpdatePoint(ePOINT_TYPE::Gold, p.update_gold);
}

// ---- the guild-raid rankings

template <class Entry>
bool IsOwnEntry(eGameRankingType type, const Entry& entry) {
  // The choice is made at compile time by the entry's fields: entries with account_idx are
  // compared with the player's account, the others with the player's guild. The type must agree
  // too, so a guild entry counts as the player's own only in the GuildCrackBossGuild ranking.
  if constexpr (requires { entry.account_idx; }) {
    return type != eGameRankingType::GuildCrackBossGuild &&
           entry.account_idx == PlayerData::Instance().AccountPlayerIdx();
  } else {
    return type == eGameRankingType::GuildCrackBossGuild &&
           entry.guild_idx == Guild().CheckedGuildIdx();
  }
}

// The ranking of the type and raid takes the answer's page; the player's own entry is kept until an
// answer brings another.
template <class Entry>
void UpdateRanking(eGameRankingType type, int32_t raid_idn, int32_t show_row,
                   const std::optional<std::vector<Entry>>& rank_list,
                   const std::optional<Entry>& own) {
  PlayerGuildData& guild = Guild();
  // A ranking is identified by type and raid together, so the same raid can have a guild ranking
  // and several user rankings side by side without one overwriting another.
  PlayerGuildData::RGCB_RankContainer* ranking = guild.FindRGCBRanking(type, raid_idn);
  // The first answer for a type and raid creates its ranking; later ones reuse it, which is how
  // the own entry survives from page to page.
  if (ranking == nullptr) ranking = &guild.RGCBRankContainerList.emplace_back(type, raid_idn);
  ranking->last_get_time = TolvTime::REAL_TIME();
  // Only the page is emptied, my_rank is not. It happens before the check for a list, so an answer
  // without one leaves an empty page and not the previous one.
  ranking->rank_list.clear();
  ranking->show_row = show_row;
  if (rank_list) {
    for (const Entry& entry : *rank_list) {
      ranking->rank_list.emplace_back(entry);
      // The page is searched for the player only when the answer names no own entry. With entries
      // for accounts 11, 12 and 13 and the player being 12, the second becomes my_rank. If the
      // player isn't on the page, the earlier my_rank stays.
      if (!own && IsOwnEntry(type, entry)) ranking->my_rank = entry;
    }
  }
  // An own entry sent by the server wins over the page, and it may lie outside the rows shown.
  if (own) ranking->my_rank = *own;
}

void G2C_GuildCrackBossGuildRankGetAckHandler(G2C_GuildCrackBossGuildRankGetAck& p) {
  constexpr eGameRankingType kType = eGameRankingType::GuildCrackBossGuild;
  UpdateRanking(kType, p.raid_idn, p.show_row, p.rank_list, p.my_guild_rank);
  // The pointer is used without a null check, which relies on UpdateRanking having just found or
  // created the ranking with the same type and raid. Keep this lookup after that call.
  PlayerGuildData::RGCB_RankContainer* ranking = Guild().FindRGCBRanking(kType, p.raid_idn);
  ranking->total_ranker = p.total_ranker;
  ranking->in_ranker_value = p.in_ranker_value;
  // The boss state is an optional extra of a ranking answer; without it the held state is left
  // alone.
  if (p.boss_raid_state) Guild().UpdateGuildCrackBossState(p.raid_idn, p.boss_raid_state);
}

void G2C_GuildCrackBossGuildUserRankGetAckHandler(G2C_GuildCrackBossGuildUserRankGetAck& p) {
  // Uses the same raid number as the guild ranking but another type, so this page goes into a
  // ranking of its own.
  UpdateRanking(eGameRankingType::GuildCrackBossGuildUser, p.raid_idn, p.show_row, p.rank_list,
                p.my_rank);
  if (p.boss_raid_state) Guild().UpdateGuildCrackBossState(p.raid_idn, p.boss_raid_state);
}

void G2C_GuildCrackBossBattleUserRankGetAckHandler(G2C_GuildCrackBossBattleUserRankGetAck& p) {
  // A third type again keeps these rows apart from the two rankings above for the same raid.
  UpdateRanking(eGameRankingType::GuildCrackBossBattleUser, p.raid_idn, p.show_row, p.rank_list,
                p.my_rank);
  if (p.boss_raid_state) Guild().UpdateGuildCrackBossState(p.raid_idn, p.boss_raid_state);
}

void G2C_GuildBoss2BattleUserRankGetAckHandler(G2C_GuildBoss2BattleUserRankGetAck& p) {
  UpdateRanking(eGameRankingType::GuildBoss2User, p.raid_idn, p.show_row, p.rank_list, p.my_rank);
  // The ranking is stored by now in any case. Without this flag the answer's season, boss state,
  // skill list and buffs are not read, so the held ones are not overwritten.
  if (!p.got_raid_state) return;
  Guild().UpdateGuildBoss2BossState(p.season_index, p.guild_boss2_state, p.guild_boss_skill_list);
  Guild().UpdateBossBuffAppliedData(p.guild_buff_applied_data_list);
}

void G2C_GuildBoss2GuildUserRankGetAckHandler(G2C_GuildBoss2GuildUserRankGetAck& p) {
  UpdateRanking(eGameRankingType::GuildBoss2Guild, p.raid_idn, p.show_row, p.rank_list, p.my_rank);
  // The same gate as in the battle-user ranking: the page is kept, and the boss state and buffs
  // change only when the answer says it brought them.
  if (!p.got_raid_state) return;
  Guild().UpdateGuildBoss2BossState(p.season_index, p.guild_boss2_state, p.guild_boss_kill_list);
  Guild().UpdateBossBuffAppliedData(p.guild_buff_applied_data_list);
}

void G2C_GuildDonationInfoGetAckHandler(G2C_GuildDonationInfoGetAck& p) {
  // The configuration and the current value are updated together here; the donation and mileage
  // reward answers pass only a value.
  if (p.result == Result::Success)
    Guild().UpdateDonationMileageValue(p.donation_config, p.current_value_data);
}

void G2C_GuildDonationMileageRewardTakeAckHandler(G2C_GuildDonationMileageRewardTakeAck& p) {
  // Taking a mileage reward moves the value and brings no configuration. No reward is applied to
  // the account in this handler.
  if (p.result == Result::Success)
    Guild().UpdateDonationMileageValue(std::nullopt, p.current_value_data);
}

void G2C_GuildOpenSkillInfoChangehandler(G2C_GuildOpenSkillInfoChangeAck& p) {
  if (p.result != Result::Success) return;
  // The update itself tells whether there was a guild to change, so the missing record is reported
  // after the attempt and only when it returned false, instead of through WarnWithoutGuild.
  if (!Guild().UpdateGuildOpenSkillInfo(p.open_skill_info)) {
    handler_shape::MissingRecord("G2C_GuildOpenSkillInfoChangeAck", "a held guild");
  }
}

void G2C_HallOfFameCrackBossGuildAckHandler(G2C_HallOfFameCrackBossGuildAck& p) {
  PlayerHallOfFameData::Instance().Apply(p);
}

void G2C_GuildBossRaid2InfoGetAckHandler(G2C_GuildBossRaid2InfoGetAck& p) {
  if (p.result != Result::Success) return;
  // The raid model takes the plays, the configuration and the guild's boss states.
  PlayerRaidData::Instance().Apply(p);
  // The buffs belong to the guild model, unlike the rest of this answer, so both models have to be
  // updated for the raid to be complete.
  Guild().UpdateBossBuffAppliedData(p.raid_buff_data_list);
}

void G2C_GuildRaidBossBuffActiveAckHandler(G2C_GuildRaidBossBuffActiveAck& p) {
  switch (p.result) {
    case Result::Success:
    // A buff that is already active is handled like a success: in both cases the answer's buff
    // list and points are taken over, so the held data matches the server's.
    case Result::AlreadyAppliedGuildBossBuff:
      Guild().UpdateBossBuffAppliedData(p.update_buff_list);
      Guild().UpdateGuildPoint(p.update_point);
      break;
    // Only the balance is corrected; the held buffs stay, as none was activated.
    case Result::NotEnoughPoint:
      Guild().UpdateGuildPoint(p.update_point);
      break;
    case Result::NotAuthorize:
      RankCorrection(p.last_user_type);
      break;
    default:
      break;
  }
}

void G2C_GuildRaidBossBuffInfoGetAckHandler(G2C_GuildRaidBossBuffInfoGetAck& p) {
  // Taken over without looking at a result.
  Guild().UpdateBossBuffAppliedData(p.buff_list);
}

void G2C_GuildRaidBoss2BuffChangeAutoRenewAckHandler(G2C_GuildBossBuffChangeAutoRenewAck& p) {
  // A refusal for want of rank changes the rank and leaves the renewal setting as it was. Success
  // changes the setting of the one buff at buff_index, and other results do nothing.
  if (p.result == Result::NotAuthorize) {
    RankCorrection(p.last_user_type);
  } else if (p.result == Result::Success) {
    Guild().UpdateGuildBossBuffAppliedAutoRenew(p.buff_index, p.is_auto_renew);
  }
}

// Runs once the listeners have heard the join waiting list, so the alarms are refreshed after them
// and not in the update step. The message only selects the row; its content isn't read.
void AfterListeners(G2C_GuildJoinWaitListAck&) {
  IconAlarms();
}

}  // namespace

// Ties each guild message to its row. A row names only the steps it needs: update changes the
// models before the listeners hear the message, after runs once they have, and forward can keep
// the message from them. Messages may be listed in any order, but each handler must take the
// message type it is registered for.
void Network::RegisterGuildHandlers(GameServer& game) {
  AddRowHandler<G2C_GuildRecommendGetAck>(game, {.update = G2C_GuildRecommendGetAckHandler});
  AddRowHandler<G2C_GuildJoinRequestAck>(game, {.update = G2C_GuildJoinRequestAckHandler});
  // An empty row changes no model; the listeners get the message as it came.
  AddRowHandler<G2C_GuildUserListGetAck>(game, {});
  AddRowHandler<G2C_GuildJoinRequestCancelAck>(game,
                                               {.update = G2C_GuildJoinRequestCancelAckHandler});
  AddRowHandler<G2C_GuildCreateAck>(game, {.update = G2C_GuildCreateAckHandler});
  AddRowHandler<G2C_GuildInfoGetAck>(game, {.update = G2C_GuildInfoGetAckHandler});
  AddRowHandler<G2C_GuildDonationAck>(game, {.update = G2C_GuildDonationAckHandler});
  AddRowHandler<G2C_GuildWithdrawAck>(game, {.update = G2C_GuildWithdrawAckHandler});
  AddRowHandler<G2C_GuildSkillUpAck>(game, {.update = G2C_GuildSkillUpAckHandler});
  AddRowHandler<G2C_GuildSkillInfoGetAck>(game, {.update = G2C_GuildSkillInfoGetAckHandler});
  AddRowHandler<G2C_GuildSearchAck>(game, {.update = G2C_GuildSearchAckHandler});
  AddRowHandler<G2C_GuildUserBanAck>(game, {.update = G2C_GuildUserBanAckHandler});
  AddRowHandler<G2C_GuildEmblemChangeAck>(game, {.update = G2C_GuildEmblemChangeAckHandler});
  AddRowHandler<G2C_GuildLevelUpAck>(game, {.update = G2C_GuildLevelUpAckHandler});
  AddRowHandler<G2C_GuildIntroductionChangeAck>(game,
                                                {.update = G2C_GuildIntroductionChangeAckHandler});
  AddRowHandler<G2C_GuildNoticeChangeAck>(game, {.update = G2C_GuildNoticeChangeAckHandler});
  AddRowHandler<G2C_GuildJoinTypeChangeAck>(game, {.update = G2C_GuildJoinTypeChangeAckHandler});
  // The one guild row with an after step: the model is updated first, then the listeners run, then
  // the alarms are refreshed.
  AddRowHandler<G2C_GuildJoinWaitListAck>(
      game, {.update = G2C_GuildJoinWaitListAckHandler, .after = AfterListeners});
  AddRowHandler<G2C_GuildJoinAcceptAck>(game, {.update = G2C_GuildJoinAcceptAckHandler});
  AddRowHandler<G2C_GuildDestroyAck>(game, {.update = G2C_GuildDestroyAckHandler});
  AddRowHandler<G2C_GuildMasterChangeAck>(game, {.update = G2C_GuildMasterChangeAckHandler});
  AddRowHandler<G2C_GuildHistoryGetAck>(game, {.update = G2C_GuildHistoryGetAckHandler});
  AddRowHandler<G2C_GuildMyJoinRequestListAck>(game,
                                               {.update = G2C_GuildMyJoinRequestListAckHandler});
  AddRowHandler<G2C_GuildEventGetAck>(game, {.update = G2C_GuildEventGetAckHandler});
  AddRowHandler<G2C_HallOfFameGuildAck>(game, {.update = G2C_HallOfFameGuildAckHandler});
  AddRowHandler<G2C_GuildShortInfoGetAck>(game, {.update = G2C_GuildShortInfoGetAckHandler});
  AddRowHandler<G2C_GuildUserTypeChangeAck>(game, {.update = G2C_GuildUserTypeChangeAckHandler});
  AddRowHandler<G2C_GuildBattleListGetAck>(game, {.update = G2C_GuildBattleListGetAckHandler});
  AddRowHandler<G2C_GuildBossRaidInfoGetAck>(game, {.update = G2C_GuildBossRaidInfoGetAckHandler});
  AddRowHandler<G2C_GuildBossRaidOpenAck>(game, {.update = G2C_GuildBossRaidOpenAckHandler});
  AddRowHandler<G2C_GuildSupporterDispatchAck>(game,
                                               {.update = G2C_GuildSupporterDispatchAckHandler});
  AddRowHandler<G2C_GuildSupporterReturnAck>(game, {.update = G2C_GuildSupporterReturnAckHandler});
  AddRowHandler<G2C_GuildSupporterListGetAck>(game,
                                              {.update = G2C_GuildSupporterListGetAckHandler});
  AddRowHandler<G2C_GuildSupporterEmployAck>(game, {});
  AddRowHandler<G2C_GuildMySupporterListGetAck>(game,
                                                {.update = G2C_GuildMySupporterListGetAckHandler});
  AddRowHandler<G2C_GuildBoardInfoGetAck>(game, {.update = G2C_GuildBoardInfoGetAckHandler});
  AddRowHandler<G2C_GuildCrackBossRaidInfoGetAck>(
      game, {.update = G2C_GuildCrackBossRaidInfoGetAckHandler});
  AddRowHandler<G2C_GuildFriend_SupportCardGetAck>(
      game, {.update = G2C_GuildFriend_SupportCardGetAckHandler});
  AddRowHandler<G2C_GuildCrackBossEnterInfoGetAck>(game, {});
  // The models take this answer but no listener hears it, so code that waits for it as a listener
  // would never be called.
  AddRowHandler<G2C_GuildCrackBossPrepareAck>(
      game, {.update = G2C_GuildCrackBossPrepareAckHandler, .forward = HandlerForward::Never});
  AddRowHandler<G2C_GuildCrackBossGuildRankGetAck>(
      game, {.update = G2C_GuildCrackBossGuildRankGetAckHandler});
  AddRowHandler<G2C_GuildCrackBossGuildUserRankGetAck>(
      game, {.update = G2C_GuildCrackBossGuildUserRankGetAckHandler});
  AddRowHandler<G2C_GuildCrackBossBattleUserRankGetAck>(
      game, {.update = G2C_GuildCrackBossBattleUserRankGetAckHandler});
  AddRowHandler<G2C_GuildDonationInfoGetAck>(game, {.update = G2C_GuildDonationInfoGetAckHandler});
  AddRowHandler<G2C_GuildDonationMileageRewardTakeAck>(
      game, {.update = G2C_GuildDonationMileageRewardTakeAckHandler});
  AddRowHandler<G2C_GuildOpenSkillInfoChangeAck>(game,
                                                 {.update = G2C_GuildOpenSkillInfoChangehandler});
  AddRowHandler<G2C_HallOfFameCrackBossGuildAck>(
      game, {.update = G2C_HallOfFameCrackBossGuildAckHandler});
  AddRowHandler<G2C_GuildBossRaid2InfoGetAck>(game,
                                              {.update = G2C_GuildBossRaid2InfoGetAckHandler});
  AddRowHandler<G2C_GuildBoss2BattleUserRankGetAck>(
      game, {.update = G2C_GuildBoss2BattleUserRankGetAckHandler});
  AddRowHandler<G2C_GuildBoss2GuildUserRankGetAck>(
      game, {.update = G2C_GuildBoss2GuildUserRankGetAckHandler});
  AddRowHandler<G2C_GuildRaidBossBuffActiveAck>(game,
                                                {.update = G2C_GuildRaidBossBuffActiveAckHandler});
  AddRowHandler<G2C_GuildRaidBossBuffInfoGetAck>(
      game, {.update = G2C_GuildRaidBossBuffInfoGetAckHandler});
  // The handler's name differs from the message's, so search for the message type to find this
  // pairing.
  AddRowHandler<G2C_GuildBossBuffChangeAutoRenewAck>(
      game, {.update = G2C_GuildRaidBoss2BuffChangeAutoRenewAckHandler});
}
