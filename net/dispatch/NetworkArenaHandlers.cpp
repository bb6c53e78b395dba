// Network's handlers of the arena (league information, user pages, rewards, matchmaking, battle
// rewards, battle histories, portals, the league change notice), the arena lab (season data,
// entry, deck, ban votes, matchmaking, round rewards, ranking, history, play notes) and the arena
// halls of fame. Every one is forwarded, whatever its result.
#include <string>

#include "base/GlobalData.h"
#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerData.h"
#include "player/PlayerHallOfFameData.h"

namespace {

// Gives ApplyReward its pointer form: null when the message brings no reward. The pointer aims
// into the message's own optional, so it holds only while that message lives; use it within the
// call and do not store it.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}
PlayerArenaData& Arena() {
  return PlayerArenaData::Instance();
}
PlayerHallOfFameData& HallOfFame() {
  return PlayerHallOfFameData::Instance();
}

void G2C_ArenaInfoGetAckHandler(G2C_ArenaInfoGetAck& p) {
  Arena().UpdateArenaInfo(p);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_ArenaUserListGetAckHandler(G2C_ArenaUserListGetAck& p) {
  Arena().UpdateUserList(p);
}
void G2C_ArenaRewardInfoGetAckHandler(G2C_ArenaRewardInfoGetAck& p) {
  Arena().Apply(p);
}

void G2C_ArenaBattleRewardApplyHandler(G2C_ArenaBattleRewardApply& p) {
  PlayerData& account = PlayerData::Instance();
  // A push without experience leaves the earlier snapshot as it was, so the snapshot has to stay
  // inside this branch.
  if (p.exp_data) {
    // The level-up display compares against the level before the battle.
    account.UpdatePrevAccountLevelData();
    // Must follow the snapshot, since this call overwrites the level. With level 6 held and 7
    // pushed, the snapshot reads 6 and the account 7. With exp_card_only set the account's level
    // and experience stay put, though the snapshot is still taken.
    account.UpdateExpData(*p.exp_data, true, p.exp_card_only);
  }
  account.ApplyReward(Ptr(p.apply_data));
}

void G2C_HallOfFameArenaAckHandler(G2C_HallOfFameArenaAck& p) {
  HallOfFame().Apply(p);
}
void G2C_ArenaPortalListGetAckHandler(G2C_ArenaPortalListGetAck& p) {
  Arena().Apply(p);
}
void G2C_ArenaLabDataGetAckHandler(G2C_ArenaLabDataGetAck& p) {
  Arena().UpdateArenaLabData(p);
}

void G2C_ArenaLabEnterAckHandler(G2C_ArenaLabEnterAck& p) {
  // The row is registered with the Result outcome, so a refused entry such as SeasonClosed never
  // gets here: the entry count, the entry time and the reward all stay unapplied.
  Arena().ArenaLabEnter(p);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
}

void G2C_ArenaLabBanCardVoteAckHandler(G2C_ArenaLabBanCardVoteAck& p) {
  // Each count replaces the one held for its card, and 0 drops the card from the list. Votes 11:2
  // 12:1 answered with 11:0 13:3 become 12:1 13:3; cards the answer does not name keep their
  // count.
  for (const CS_ArenaLabVoteBanCard& vote : p.vote_card_list)
    Arena().UpdateArenaLabBanVote(vote.card_idn, vote.vote_count);
}

// The held deck lost its cards on the server: the player picks them again.
void G2C_ArenaLabBattleSearchAckHandler(G2C_ArenaLabBattleSearchAck& p) {
  // This acts on a failing result, so the row must not be given an outcome that would hold the
  // update back. Other results leave the deck alone.
  if (p.result == eArenaLabResultType::NotExistsCards) Arena().ClearArenaLabPlayCards();
}

void G2C_ArenaLabRoundRewardAckHandler(G2C_ArenaLabRoundRewardAck& p) {
  // Two results pay a reward, and they end different rounds; the flag carries that difference on
  // to the arena data.
  const bool previous = p.result == eArenaLabResultType::SuccessPrevRoundReward;
  // The row has no outcome, so the handler itself turns the other results away, before reward or
  // round record is touched.
  if (p.result != eArenaLabResultType::Success && !previous) return;
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  // False ends the current round: its record goes and the last entry time is cleared. True drops
  // only the previous round's record, so a run in progress survives a late claim.
  Arena().ArenaLabStopBattleAck(previous);
}

void G2C_ArenaLabGetUserRankingAckHandler(G2C_ArenaLabGetUserRankingAck& p) {
  // Stays empty when the answer has no record of the player. Otherwise the four fields are copied
  // one by one into the row type that UpdateArenaLabUserList takes, and its other fields keep
  // their defaults.
  std::optional<CS_ArenaLabUserRanking> mine;
  if (p.my_data) {
    mine.emplace();
    mine->ranking = p.my_data->ranking;
    mine->guild_name = p.my_data->guild_name;
    mine->guild_emblem = p.my_data->guild_emblem;
    mine->win_count = p.my_data->win_count;
  }
  Arena().UpdateArenaLabUserList(p.page_data, mine);
}

void G2C_HallOfFameArenaLabAckHandler(G2C_HallOfFameArenaLabAck& p) {
  HallOfFame().Apply(p);
}

void G2C_ArenaLabBattleHistoryGetAckHandler(G2C_ArenaLabBattleHistoryGetAck& p) {
  Arena().UpdateArenaLabBattleHistory(p.get_new, p.battle_history_list,
                                      p.battle_history_server_has_bgein_idx);
}

void G2C_HallOfFameArenaSeasonAckhandler(G2C_HallOfFameArenaSeasonAck& p) {
  HallOfFame().Apply(p);
}

// The server moved the player: the standing follows, and the chat shows a system line naming the
// new league and tier.
void G2C_ArenaLeagueDemoteNotifyHandler(G2C_ArenaLeagueDemoteNotify& p) {
  const CS_ArenaLeagueTierDivision& target = p.demote_league_info;
  // Runs before and apart from the chat line, so the standing moves even when there is no chat to
  // write to.
  Arena().Apply(p);
  const std::string league = PlayerArenaData::GetArenaLeagueName(target.target_league);
  const std::string tier =
      PlayerArenaData::GetArenaTierName(target.target_tier, target.target_division);
  // The text takes the league as {0} and the tier with its division as {1}: "Up to {0}, {1}" gives
  // "Up to Master League, Gold II".
  std::string text = GlobalData::GetLocalizeText(
      p.is_promote ? "COMMON_Arena_PromoteNotify" : "COMMON_Arena_DemoteNotify", league, tier);
  // Wraps the whole line in colour markup, FFCC00 giving "[FFCC00]...[-]". An empty colour must
  // skip this, or the line would open with a bare "[]".
  if (!p.chat_color.empty()) text = KVL::Format("[{0}]{1}[-]", p.chat_color, text);
  // The chat may not exist at this moment; the line is then dropped and nothing is queued for
  // later.
  if (ChattingManager* chat = ChattingManager::Instance())
    chat->PushMessageSystem(text, true, eCHATTING_MESSAGE_TYPE::None);
}

void G2C_ArenaBattleHistoryInfoGetAckHandler(G2C_ArenaBattleHistoryInfoGetAck& p) {
  Arena().Apply(p);
}

}  // namespace

void Network::RegisterArenaHandlers(GameServer& game) {
  constexpr HandlerOutcome kResult = HandlerOutcome::Result;
  AddRowHandler<G2C_ArenaInfoGetAck>(game, {.update = G2C_ArenaInfoGetAckHandler});
  AddRowHandler<G2C_ArenaUserListGetAck>(game, {.update = G2C_ArenaUserListGetAckHandler});
  AddRowHandler<G2C_ArenaRewardInfoGetAck>(game, {.update = G2C_ArenaRewardInfoGetAckHandler});
  // An empty row changes no player data here; the listeners do the rest.
  AddRowHandler<G2C_ArenaSearchEnemyAck>(game, {});
  AddRowHandler<G2C_ArenaSearchCancelAck>(game, {});
  AddRowHandler<G2C_ArenaBattleRewardApply>(game, {.update = G2C_ArenaBattleRewardApplyHandler});
  AddRowHandler<G2C_ArenaOpenTimeCheckAck>(game, {});
  AddRowHandler<G2C_HallOfFameArenaAck>(game, {.update = G2C_HallOfFameArenaAckHandler});
  AddRowHandler<G2C_ArenaPortalListGetAck>(game, {.update = G2C_ArenaPortalListGetAckHandler});
  AddRowHandler<G2C_ArenaLabDataGetAck>(game, {.update = G2C_ArenaLabDataGetAckHandler});
  // The outcome lets the update run only on a successful result. Without it a refused entry would
  // overwrite the entry count and time.
  AddRowHandler<G2C_ArenaLabEnterAck>(game,
                                      {.update = G2C_ArenaLabEnterAckHandler, .outcome = kResult});
  AddRowHandler<G2C_ArenaLabDeckSaveAck>(game, {});
  AddRowHandler<G2C_ArenaLabBanCardVoteAck>(
      game, {.update = G2C_ArenaLabBanCardVoteAckHandler, .outcome = kResult});
  // Left without an outcome on purpose of the handler: NotExistsCards is a failure, and it is the
  // one result the handler acts on.
  AddRowHandler<G2C_ArenaLabBattleSearchAck>(game, {.update = G2C_ArenaLabBattleSearchAckHandler});
  AddRowHandler<G2C_ArenaLabSearchCancelAck>(game, {});
  AddRowHandler<G2C_ArenaLabRoundRewardAck>(game, {.update = G2C_ArenaLabRoundRewardAckHandler});
  AddRowHandler<G2C_ArenaLabGetUserRankingAck>(game,
                                               {.update = G2C_ArenaLabGetUserRankingAckHandler});
  AddRowHandler<G2C_HallOfFameArenaLabAck>(game, {.update = G2C_HallOfFameArenaLabAckHandler});
  AddRowHandler<G2C_ArenaLabBattleHistoryGetAck>(
      game, {.update = G2C_ArenaLabBattleHistoryGetAckHandler});
  AddRowHandler<G2C_ArenaLabPlayNoteDataGetAck>(game, {});
  AddRowHandler<G2C_HallOfFameArenaSeasonAck>(game,
                                              {.update = G2C_HallOfFameArenaSeasonAckhandler});
  AddRowHandler<G2C_ArenaLeagueDemoteNotify>(game, {.update = G2C_ArenaLeagueDemoteNotifyHandler});
  AddRowHandler<G2C_ArenaBattleHistoryInfoGetAck>(
      game, {.update = G2C_ArenaBattleHistoryInfoGetAckHandler});
}
