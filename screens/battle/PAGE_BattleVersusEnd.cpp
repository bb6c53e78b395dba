// The ends of the battles against another player's deck: the duel's and duel 2's result requests
// and answers, the arena's finish notification; the scripted events' outcome the event dungeon
// reports; and the card states a resumed duel-2 round or soul tower brings into its opening.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/Card.h"
#include "battle/engine/CardDeck.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerDuel2Data.h"
#include "screens/battle/PAGE_Battle.h"
#include "screens/battle/PAGE_BattleResultSend.h"
#include "screens/battle/PAGE_BattleVerdict.h"
#include "screens/battle_hud/UIBattle_Card.h"
#include "screens/battle_hud/UIBattle_Deck.h"
#include "screens/battle_hud/UIBattle_UI.h"
#include "screens/results/POPUP_BattleDefeat.h"
#include "screens/results/POPUP_BattleResult.h"
#include "screens/results/PopupBattleDefeatProperty.h"
#include "screens/results/PopupBattleResultProperty.h"

namespace {

// Reports the outcome of a duel or duel 2, then opens the victory or defeat popup from the
// server's answer; the arena has no request here and goes straight from its notification to a
// popup. The popups take the damage meters of both sides and share one exit, the OnBattleFinished
// callback. Popup contents follow the server's is_victory, not the result the client sent. The
// last part works at the other end of a battle, putting saved card states into decks and widgets
// before play resumes.
std::vector<CardDeck*> Views(const std::vector<std::unique_ptr<CardDeck>>& decks) {
  std::vector<CardDeck*> views;
  for (const auto& deck : decks) views.push_back(deck.get());
  return views;
}

// Gives the first card's number, or 0 when the widget, its deck or the card list is missing or
// empty.
std::int32_t FirstCardIdn(const UIBattle_Deck* deck) {
  const CardDeck* cards = deck != nullptr ? deck->GetCardDeck() : nullptr;
  return cards != nullptr && !cards->mCardList.empty()
             ? cards->mCardList.front()->m_CardData.card_idn
             : 0;
}

// An empty history becomes nullopt, so the request carries no marker list rather than an empty
// one.
std::optional<std::vector<CS_MarerkUsedHistroyData>> Markers(const CardDeck* deck) {
  if (deck == nullptr || deck->mMarkUsedHistoryDataList.empty()) return std::nullopt;
  return deck->mMarkUsedHistoryDataList;
}

// An apply record carrying only the flags the notification named; none without flags.
std::optional<CS_RewardApplyData> FlagsOnly(eRewardApplyFlags flags) {
  if (flags == eRewardApplyFlags{}) return std::nullopt;
  CS_RewardApplyData apply;
  apply.flags = flags;
  return apply;
}

}  // namespace

namespace battle_verdict {

// Collects what a battle's scripted events add to its result. Leaving through the exit suppresses
// just the accepted list; a loss against an event deck still sets stepFailed and the save.
EventOutcome BattleEventOutcome(const Battle& battle, bool isWin, bool exited) {
  EventOutcome outcome;
  if (!exited && battle.mBattleEvent.HasEvents())
    outcome.result = battle.mBattleEvent.GetAcceptedResult();
  // The type of the enemy deck tells whether the battle was lost on an event's step. A win, or a
  // loss to an ordinary deck, returns the accepted list unchanged.
  const CardDeck* enemy = battle.mPlayerCardDeck_2;
  if (isWin || enemy == nullptr || enemy->mDeckType != CardDeck::eDeckType::BattleEventDeck)
    return outcome;
  outcome.save = enemy->mBattleEventSave;
  outcome.stepFailed = true;
  // With events 3 and 5 accepted and the battle lost on 5, the list becomes just 3. With only 5
  // accepted it becomes empty and the result is reset.
  if (outcome.result && outcome.save) {
    auto& accepted = outcome.result->accepted_idx_list;
    accepted.erase(std::remove(accepted.begin(), accepted.end(), outcome.save->event_idx),
                   accepted.end());
    if (accepted.empty()) outcome.result.reset();
  }
  return outcome;
}

}  // namespace battle_verdict

// ---- meter decks of both sides ----

std::optional<C_BattleDamageMeterDeckData> PAGE_Battle::SideMeterDeck(bool enemy) const {
  // Builds one side's damage meter from the running battle. Without a battle there is none, and
  // the popup is opened with an empty optional.
  if (mBattle == nullptr) return std::nullopt;
  const Battle& battle = *mBattle;
  const std::vector<CardDeck*> mine = Views(battle.mMyCardDeckList);
  const std::vector<CardDeck*> theirs = Views(battle.mEnemyCardDeckList);
  const auto type = battle.mBattleConfig.battle_damage_meter_type;
  // The measured side goes first and its opponent second, so the two calls pass the same lists in
  // opposite order. Swapping them would give a side the other's figures.
  return enemy ? CreateBattleMaxDamageMeterDeck(
                     theirs, battle.GetOnlyMaxDamageMeterList(theirs, mine, type))
               : CreateBattleMaxDamageMeterDeck(
                     mine, battle.GetOnlyMaxDamageMeterList(mine, theirs, type));
}

// ---- the duels' result requests ----

bool PAGE_Battle::DuelResultRequest(bool isWin) {
  // Returns true only when a request was sent. Modes other than the two duels, and a duel without
  // its opponent's data, return false so the caller knows nothing is on its way.
  if (mBattle == nullptr) return false;
  Battle& battle = *mBattle;
  const BattleData& data = BattleData::Instance();
  if (battle.mBattleMode == eBattleMode::Duel) {
    if (!data.DuelUser) return false;  // a duel set up without its opponent cannot be reported
    C2G_DuelBattleResult request;
    // Entry 0 is the player's deck and entry 1 the opponent's; both must exist by the time a duel
    // ends.
    request.card_idn = FirstCardIdn(m_CardDecks[0].get());
    request.duel_user_idx = data.DuelUser->duel_user_idx;
    request.duel_card_idn = FirstCardIdn(m_CardDecks[1].get());
    request.is_victory = isWin;
    battle_result::Send<C2G_DuelBattleResult, G2C_DuelBattleResultAck>(
        *this, std::move(request), true, [](PAGE_Battle& page, const G2C_DuelBattleResultAck& ack) {
          page.G2C_DuelBattleResultAckHandler(ack);
        });
    return true;
  }
  if (battle.mBattleMode != eBattleMode::Duel2) return false;
  // Duel 2 reports the runtime state of both decks along with the verdict. A side whose deck is
  // missing leaves its field at the default.
  C2G_Duel2BattleResult request;
  request.round_idx = data.Duel2RoundIdx;
  request.deck_group_idx = data.EnterDeckGroupIdx;
  request.is_victory = isWin;
  if (battle.mPlayerCardDeck_1 != nullptr)
    request.mine_runtime_sync_data = battle.mPlayerCardDeck_1->CollectDuel2SyncRuntimeData();
  if (battle.mPlayerCardDeck_2 != nullptr)
    request.enemy_runtime_sync_data = battle.mPlayerCardDeck_2->CollectDuel2SyncRuntimeData();
  // Only the player's own markers are reported; the enemy deck's history is not sent.
  request.marker_used_history_list = Markers(battle.mPlayerCardDeck_1);
  battle_result::Send<C2G_Duel2BattleResult, G2C_Duel2BattleResultAck>(
      *this, std::move(request), true, [](PAGE_Battle& page, const G2C_Duel2BattleResultAck& ack) {
        page.G2C_Duel2BattleResultAckHandler(ack);
      });
  return true;
}

// Turns the duel's answer into a popup. Rewards and ranking are optional in the answer, and
// whatever is absent leaves the popup's own defaults in place.
void PAGE_Battle::G2C_DuelBattleResultAckHandler(const G2C_DuelBattleResultAck& ack) {
  battle_result::Unlock();
  const BattleData& data = BattleData::Instance();
  // The name is copied into a string, empty when the opponent's data is gone, so the popup does
  // not depend on BattleData afterwards.
  const std::string opponent = data.DuelUser ? data.DuelUser->user_nickname : std::string();
  const float time = mBattle != nullptr ? static_cast<float>(mBattle->Time_PlayTotal()) : 0.0f;
  if (ack.is_victory) {
    auto result = std::make_unique<Popup_DuelResultProperty>();
    if (ack.real_reward_list) result->m_RewardList = *ack.real_reward_list;
    result->m_RewardApplyData = ack.reward_apply_data;
    result->m_DuelUserNickname = opponent;
    // A win takes both ranks from the answer, so the popup shows the change as the server counted
    // it.
    if (ack.ranking_info) {
      result->m_OldRank = ack.ranking_info->old_ranking;
      result->m_NewRank = ack.ranking_info->new_ranking;
    }
    result->m_BattleTime = time;
    result->m_UserDamageMeterDeck = SideMeterDeck(false);
    result->m_EnemyDamageMeterDeck = SideMeterDeck(true);
    result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleResult::OpenPopup(std::move(result));
    return;
  }
  auto defeat = std::make_unique<Popup_DuelDefeatProperty>();
  if (ack.real_reward_list) defeat->m_RewardList = *ack.real_reward_list;
  // On a loss the old rank comes from BattleData instead, and no new rank is filled in.
  defeat->m_OldRank = data.DuelRanking;
  defeat->m_BattleTime = time;
  defeat->m_DuelUserName = opponent;
  defeat->m_UserDamageMeterDeck = SideMeterDeck(false);
  defeat->m_EnemyDamageMeterDeck = SideMeterDeck(true);
  defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
}

// Opens the duel 2 popup for the round the server names. The player's cards are gathered first
// because both outcomes list them.
void PAGE_Battle::G2C_Duel2BattleResultAckHandler(const G2C_Duel2BattleResultAck& ack) {
  battle_result::Unlock();
  std::vector<Card*> cards;
  // Empty slots and widgets without a card are skipped, so the list holds no null pointers; with
  // no decks it is simply empty.
  if (UIBattle_Deck* own = m_CardDecks.empty() ? nullptr : m_CardDecks[0].get()) {
    for (UIBattle_Card* widget : own->GetBattleCards()) {
      if (widget != nullptr && widget->GetCard() != nullptr) cards.push_back(widget->GetCard());
    }
  }
  const CardDeck* enemy = mBattle != nullptr ? mBattle->mPlayerCardDeck_2 : nullptr;
  const std::string enemyName = enemy != nullptr ? enemy->mVSNickName : std::string();
  if (ack.is_victory) {
    auto result = std::make_unique<Popup_Duel2ResultProperty>();
    result->m_Round = ack.round_idx;
    if (ack.real_reward_list) result->m_RewardList = *ack.real_reward_list;
    result->m_RewardApplyData = ack.reward_apply_data;
    result->m_EnemyNickName = enemyName;
    result->m_BattleCardList.assign(cards.begin(), cards.end());
    result->m_UserDamageMeterDeck = SideMeterDeck(false);
    result->m_EnemyDamageMeterDeck = SideMeterDeck(true);
    result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleResult::OpenPopup(std::move(result));
    return;
  }
  // A lost round costs the deck its cards unless the run spares them.
  if (!PlayerDuel2Data::Instance().Config().HasFlag(eDuel2ConfigFlag::NoDeadWhenDefeat)) {
    // Done before the defeat popup is built: it is given these same cards, so it finds them
    // already at zero HP.
    for (Card* card : cards) card->SetHP(0, true);
  }
  auto defeat = std::make_unique<Popup_Duel2DefeatProperty>();
  defeat->m_Round = ack.round_idx;
  defeat->m_EnemyNickName = enemyName;
  defeat->m_BattleCardList.assign(cards.begin(), cards.end());
  defeat->m_UserDamageMeterDeck = SideMeterDeck(false);
  defeat->m_EnemyDamageMeterDeck = SideMeterDeck(true);
  defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
}

// ---- the arena's finish notification ----

void PAGE_Battle::OpenArenaResult(const CS2C_ArenaBattleFinishedNotify& notify) {
  // Shows the arena result by comparing the notification with the player's data from before the
  // battle. The server's figures are the new values and ArenaUserSelf supplies the old ones.
  const BattleData& data = BattleData::Instance();
  // Points into the optional held by BattleData, without a copy. When it is null, the old rating
  // and ranking fall back to 0 and no promotion or demotion is shown.
  const CS_ArenaBattleUser* self = data.ArenaUserSelf ? &*data.ArenaUserSelf : nullptr;
  const std::string enemyName =
      data.ArenaUserEnemy ? data.ArenaUserEnemy->user_nickname : std::string();
  const std::int32_t ownRating = self != nullptr ? self->rating_point : 0;
  // Against the tier the player entered with: 1 promoted, -1 demoted.
  const int move = self != nullptr ? PlayerArenaData::CompareTierAndDivision(
                                         notify.tier, notify.division, self->tier, self->division)
                                   : 0;
  std::optional<C_BattleDamageMeterDeckData> mine, theirs;
  float time = 0;
  if (mBattle != nullptr) {
    // The meter figures come from the notification here, whereas SideMeterDeck works them out from
    // the local battle. The local decks only supply the cards.
    mine = CreateBattleMaxDamageMeterDeck(Views(mBattle->mMyCardDeckList),
                                          notify.user_damage_meter_card_list);
    theirs = CreateBattleMaxDamageMeterDeck(Views(mBattle->mEnemyCardDeckList),
                                            notify.enemy_damage_meter_card_list);
    time = static_cast<float>(mBattle->Time_PlayTotal());
  }
  if (notify.is_victory) {
    auto result = std::make_unique<Popup_ArenaResultProperty>();
    if (notify.battle_reward) result->m_RewardList = *notify.battle_reward;
    // The notification brings flags without a full apply record, so one is built around them; with
    // no flags set the popup gets none.
    result->m_RewardApplyData = FlagsOnly(notify.reward_apply_flags);
    result->m_ArenaEnemyNickname = enemyName;
    result->m_League = notify.league;
    result->m_Tier = notify.tier;
    result->m_Division = notify.division;
    result->m_OldRanking = self != nullptr ? self->ranking : 0;
    result->m_NewRanking = notify.ranking;
    result->m_BattleTime = time;
    // With an entry rating of 1480 and an update to 1500, the popup goes from 1480 to 1500. When
    // the notification forces the old value, both ends are 1500 and no gain is shown.
    result->m_OldRatingPoint =
        notify.is_force_set_old_rating_to_current ? notify.update_rating_point : ownRating;
    result->m_NewRatingPoint = notify.update_rating_point;
    // A win can only announce a promotion: a move of 0 or -1 leaves this false. The defeat below
    // does the same for -1.
    result->m_IsLeagueUp = move == 1;
    result->m_UserDamageMeterDeck = mine;
    result->m_EnemyDamageMeterDeck = theirs;
    result->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
    POPUP_BattleResult::OpenPopup(std::move(result));
    return;
  }
  auto defeat = std::make_unique<Popup_ArenaDefeatProperty>();
  if (notify.battle_reward) defeat->m_RewardList = *notify.battle_reward;
  defeat->m_RewardApplyData = FlagsOnly(notify.reward_apply_flags);
  defeat->m_EnemyNickname = enemyName;
  defeat->m_Ranking = notify.ranking;
  defeat->m_BattleTime = time;
  defeat->m_Tier = notify.tier;
  defeat->m_Division = notify.division;
  defeat->m_OldRatingPoint = ownRating;  // a loss never shows the forced rating
  defeat->m_NewRatingPoint = notify.update_rating_point;
  defeat->m_IsLeagueDown = move == -1;
  defeat->m_UserDamageMeterDeck = mine;
  defeat->m_EnemyDamageMeterDeck = theirs;
  defeat->m_Callback = ScreenCallback(*this, &PAGE_Battle::OnBattleFinished);
  POPUP_BattleDefeat::OpenPopup(std::move(defeat));
}

// ---- resumed battles ----

void PAGE_Battle::SyncClientCardStates(UIBattle_Deck* deck,
                                       const std::vector<CS_CardBattleSyncClient>& states) {
  // Matches saved states to widgets by card number, not by slot. The inner loop does not stop at a
  // match, so a deck with two copies of a card applies the state to both; a state without a match
  // is ignored.
  if (deck == nullptr) return;
  for (const CS_CardBattleSyncClient& state : states) {
    for (UIBattle_Card* widget : deck->GetBattleCards()) {
      Card* card = widget != nullptr ? widget->GetCard() : nullptr;
      if (card == nullptr || card->m_CardData.card_idn != state.card_idn) continue;
      // HP, skills, defence, functions and the buffs the resumed battle had, on card and widget.
      widget->SyncClient_CardInfo(state);
      // Comes after the sync, so the bar's maximum is read from the card as restored.
      widget->UpdateHPMax(card->HPMax(), JQNumericMonitoringType::Finish);
    }
  }
}

// Brings earlier state into a battle about to open, by mode. It needs a battle and both deck
// widgets, and otherwise changes nothing.
void PAGE_Battle::ApplyResumeData() {
  if (mBattle == nullptr || m_CardDecks.size() < 2) return;
  BattleData& data = BattleData::Instance();
  switch (mBattle->mBattleMode) {
    case eBattleMode::Duel2:
      if (mBattle->HasResumeData) {
        SyncClientCardStates(m_CardDecks[0].get(), data.Duel2ResumeMineSyncData);
        SyncClientCardStates(m_CardDecks[1].get(), data.Duel2ResumeEnemySyncData);
        // A resumed round already has its full card states, so the carry-over for a new round
        // below must not run on top of them.
        return;
      }
      // A new round: the cards come in with the HP earlier rounds left them.
      for (const auto& deck : m_CardDecks) {
        if (CardDeck* cards = deck->GetCardDeck()) cards->DoDuel2SyncRuntimeData();
      }
      for (const auto& deck : m_CardDecks) {
        for (UIBattle_Card* widget : deck->GetBattleCards()) {
          if (widget == nullptr || widget->GetCard() == nullptr) continue;
          // The maximum is set before the current HP and shield, so the bar already has its new
          // range when the current values arrive.
          widget->UpdateHPMax(widget->GetCard()->HPMax(), JQNumericMonitoringType::Finish);
          widget->SetHpMonitor(widget->GetCard()->HP(), widget->GetCard()->Shield(), false, 0,
                               false);
        }
      }
      return;
    case eBattleMode::SoulTower:
      // A soul tower battle started fresh needs nothing. A resumed one restores the player's deck
      // alone, then the gold and sweep tickets gathered so far.
      if (!mBattle->HasResumeData) return;
      SyncClientCardStates(m_CardDecks[0].get(), data.SoultowerResumeCardStateSyncList);
      m_BattleUI->SetRewardTotals(data.SoultowerResumeTotalGold,
                                  data.SoultowerResumeTotalSweepTicket);
      return;
    default:
      return;
  }
}
