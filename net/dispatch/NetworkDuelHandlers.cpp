// Network's handlers of the duel, duel 2, PvP challenges between players and friends (the
// incoming challenge, the answer push, the PvP block list), the chat block list and the duel hall
// of fame. Every one is forwarded except the incoming challenge, which is answered here.
#include <algorithm>

#include "net/dispatch/ChattingManager.h"
#include "net/dispatch/NetworkRowHandlers.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/SocialMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDuel2Data.h"
#include "player/PlayerDuelData.h"
#include "player/PlayerFriendData.h"
#include "player/PlayerHallOfFameData.h"
#include "player/SaveData.h"

namespace {

// The pointer refers to the record inside the packet itself, so it holds only while the handler
// runs and must not be stored. An absent record becomes a null pointer.
const CS_RewardApplyData* Ptr(const std::optional<CS_RewardApplyData>& delta) {
  return delta ? &*delta : nullptr;
}
PlayerDuelData& Duel() {
  return PlayerDuelData::Instance();
}
PlayerDuel2Data& Duel2() {
  return PlayerDuel2Data::Instance();
}

void G2C_DuelInfoGetAckHandler(G2C_DuelInfoGetAck& p) {
  Duel().UpdateInfo(p);
}

// Only the day's count moves here. The time of the last challenge is stamped by the battle's
// result, so a started battle leaves the old time standing.
void G2C_DuelBattleStartAckHandler(G2C_DuelBattleStartAck& p) {
  PlayerData::Instance().UpdateDailyCountCheckData(p.daily_count_check_data);
}

void G2C_DuelBattleResultAckHandler(G2C_DuelBattleResultAck& p) {
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  Duel().SetLastChallengeTime(p.last_challenge_time);
}

// The day's count and the reward are taken over for every result, while the challenge time is
// cleared for Success alone. A reset answered with DailyFreeEnabled therefore still updates the
// count and applies its reward, but keeps the last challenge time.
void G2C_DuelChallengeResetAckHandler(G2C_DuelChallengeResetAck& p) {
  PlayerData::Instance().UpdateDailyCountCheckData(p.daily_count_data);
  PlayerData::Instance().ApplyReward(Ptr(p.reward_apply_data));
  // The next challenge is available at once.
  if (p.result == eDuelChallengeResetResult::Success)
    Duel().SetLastChallengeTime(KVL::DateTime::MinValue());
}

void G2C_ChatBlockUserAckHandler(G2C_ChatBlockUserAck& p) {
  // The chat manager may be absent, for example before one has been set. The answer then changes
  // nothing here and is still forwarded. The closing false is the chat's is_setup argument: this
  // is a single block or unblock, not the filling of the list.
  if (ChattingManager* chat = ChattingManager::Instance())
    chat->UpdateBlockUser(p.result, p.command, p.block_nickname, false);
}

void G2C_HallOfFameDuelAckHandler(G2C_HallOfFameDuelAck& p) {
  PlayerHallOfFameData::Instance().Apply(p);
}

bool HoldsSavedArenaDeck() {
  const auto& decks = SaveData::Instance().mArenaDeckList();
  // An empty list gives false, and so does a list of decks that are all empty. One deck with a
  // card is enough: {0, 0, 0} and {0, 31, 0} together give true.
  return std::any_of(decks.begin(), decks.end(),
                     [](const SaveUserData::SaveDeckData& deck) { return !deck.IsEmpty(); });
}

// Another player's challenge: the shell answers it when it can be fought (a random deck or a
// saved arena deck), else it is refused at once for want of cards.
void G2C_PvPRequestNotifyHandler(G2C_PvPRequestNotify& p) {
  // The random-deck flag is tested first, so the saved decks are read only when the flag is not
  // set.
  if (PlayerFriendData::Instance().FriendConfig().HasFlag(eFriendFlag::PvPUseRandomDeck) ||
      HoldsSavedArenaDeck()) {
    NetworkShellPort::Get().PvPRequestNotifyOpen(p);
    return;
  }
  // The refusal repeats the challenge's type and the challenger's index and nickname unchanged, so
  // it names the request it answers. EmptyCards is the one result sent from here, as every other
  // answer is left to the shell.
  C2G_PvPResponse response;
  response.result = ePvPRequestResult::EmptyCards;
  response.pvp_type = p.pvp_type;
  response.req_account_idx = p.req_account_idx;
  response.req_nickname = p.req_nickname;
  Network::Instance().SendPacket(response);
}

void G2C_PvPBlockUserGetAckHandler(G2C_PvPBlockUserGetAck& p) {
  PlayerFriendData::Instance().Apply(p);
}

void G2C_PvPBlockUserUnblockAckHandler(G2C_PvPBlockUserUnblockAck& p) {
  PlayerFriendData::Instance().Apply(p);
}

void G2C_Duel2InfoGetAckHandler(G2C_Duel2InfoGetAck& p) {
  Duel2().UpdateInfo(p);
}
void G2C_Duel2PortalListGetAckHandler(G2C_Duel2PortalListGetAck& p) {
  Duel2().UpdateDuel2Portal(p.portal_list);
}
void G2C_Duel2EnterAckHandler(G2C_Duel2EnterAck& p) {
  Duel2().Apply(p);
}

void G2C_Duel2BattleStartAckHandler(G2C_Duel2BattleStartAck& p) {
  // The round comes from the packet and need not be one the model holds. The cards of an unknown
  // round are expected to be dropped without creating that round.
  Duel2().UpdateBattleCards(p.battle_start_data.round_idx, p.battle_start_data.enemy_card_list);
}

void G2C_Duel2BattleResultAckHandler(G2C_Duel2BattleResultAck& p) {
  // Reward and clear come before the check for result_sync_data, so an answer lacking that record
  // still pays and still clears its round. Only the card states are lost then, with a warning in
  // the log.
  if (p.reward_apply_data) PlayerData::Instance().ApplyReward(*p.reward_apply_data);
  if (p.is_clear) Duel2().SetRoundClear(p.round_idx);
  if (!p.result_sync_data)
    return handler_shape::MissingRecord("G2C_Duel2BattleResultAck", "result_sync_data");
  Duel2().UpdateRuntimeSyncData(p.round_idx, *p.result_sync_data);
}

void G2C_Duel2ResetChallengeAckHandler(G2C_Duel2ResetChallengeAck& p) {
  Duel2().Apply(p);
}

// The pending resume is settled whatever the answer; a given-up battle costs its deck group
// unless the configuration spares it.
void G2C_Duel2BattleResumeAckHandler(G2C_Duel2BattleResumeAck& p) {
  PlayerDuel2Data& duel2 = Duel2();
  // Removing the flag must stay ahead of the branches: the missing record and the sparing
  // configuration both return early, and the resume would otherwise remain pending after either.
  // Results other than the two tested below do nothing more than this.
  duel2.RemoveFlag(eDuel2Flag::ResumeExist);
  if (p.result == eDuel2ResumeResult::Success) {
    if (!p.resume_data)
      return handler_shape::MissingRecord("G2C_Duel2BattleResumeAck", "resume_data");
    duel2.UpdateBattleCards(p.resume_data->round_idx, p.resume_data->enemy_card_list);
  } else if (p.result == eDuel2ResumeResult::CancelSuccess) {
    if (HasAnyFlag(duel2.Config().flags, eDuel2ConfigFlag::NoDeadWhenResumeCancel)) return;
    // The loop takes references because the hp has to change in the model's own list. With cards
    // at 50 and 40 in group 1 and one at 30 in group 2, cancelling group 1 leaves 0, 0 and 30.
    for (CS_Duel2EnterCardData& card : duel2.EnterData().enter_card_list) {
      if (card.deck_group_idx == p.cancel_deck_group_idx)
        card.runtime_card_data.runtime_card_hp = 0;
    }
  }
}

void G2C_Duel2ChangeEnemyAckHandler(G2C_Duel2ChangeEnemyAck& p) {
  Duel2().Apply(p);
}
void G2C_Duel2ResurrectionAckHandler(G2C_Duel2ResurrectionAck& p) {
  Duel2().Apply(p);
}

}  // namespace

// The update of a row runs before the listeners are told, so a listener already finds the new
// state in the models. A row with empty braces has no update, and its answer is merely passed on.
void Network::RegisterDuelHandlers(GameServer& game) {
  AddRowHandler<G2C_DuelInfoGetAck>(game, {.update = G2C_DuelInfoGetAckHandler});
  AddRowHandler<G2C_DuelBattleStartAck>(game, {.update = G2C_DuelBattleStartAckHandler});
  AddRowHandler<G2C_DuelBattleResultAck>(game, {.update = G2C_DuelBattleResultAckHandler});
  AddRowHandler<G2C_DuelHistoryGetAck>(game, {});
  AddRowHandler<G2C_DuelChallengeResetAck>(game, {.update = G2C_DuelChallengeResetAckHandler});
  AddRowHandler<G2C_DuelRewardInfoGetAck>(game, {});
  AddRowHandler<G2C_ChatBlockUserAck>(game, {.update = G2C_ChatBlockUserAckHandler});
  AddRowHandler<G2C_HallOfFameDuelAck>(game, {.update = G2C_HallOfFameDuelAckHandler});
  AddRowHandler<G2C_PvPRequestAck>(game, {});
  AddRowHandler<G2C_PvPRequestCancelAck>(game, {});
  // Forwarding is off for this one row, so the shell call or the refusal is all that a challenge
  // leads to.
  AddRowHandler<G2C_PvPRequestNotify>(
      game, {.update = G2C_PvPRequestNotifyHandler, .forward = HandlerForward::Never});
  AddRowHandler<G2C_PvPResponseNotify>(game, {});
  AddRowHandler<G2C_PvPBlockUserGetAck>(game, {.update = G2C_PvPBlockUserGetAckHandler});
  // The handler does not look at is_success itself; the row names it as the outcome. A refused
  // unblock is expected to leave the block list whole and still reach the listeners.
  AddRowHandler<G2C_PvPBlockUserUnblockAck>(
      game, {.update = G2C_PvPBlockUserUnblockAckHandler, .outcome = HandlerOutcome::IsSuccess});
  AddRowHandler<G2C_Duel2InfoGetAck>(game, {.update = G2C_Duel2InfoGetAckHandler});
  AddRowHandler<G2C_Duel2PortalListGetAck>(game, {.update = G2C_Duel2PortalListGetAckHandler});
  AddRowHandler<G2C_Duel2EnterAck>(game, {.update = G2C_Duel2EnterAckHandler});
  AddRowHandler<G2C_Duel2BattleStartAck>(game, {.update = G2C_Duel2BattleStartAckHandler});
  AddRowHandler<G2C_Duel2BattleResultAck>(game, {.update = G2C_Duel2BattleResultAckHandler});
  AddRowHandler<G2C_Duel2ResetChallengeAck>(game, {.update = G2C_Duel2ResetChallengeAckHandler});
  AddRowHandler<G2C_Duel2BattleResumeAck>(game, {.update = G2C_Duel2BattleResumeAckHandler});
  AddRowHandler<G2C_Duel2ChangeEnemyAck>(game, {.update = G2C_Duel2ChangeEnemyAckHandler});
  AddRowHandler<G2C_Duel2ResurrectionAck>(game, {.update = G2C_Duel2ResurrectionAckHandler});
}
