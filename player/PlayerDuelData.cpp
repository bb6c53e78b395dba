/*
 * Keeps the duel state between login, duel answers and local deck edits. SetupFromLogin raises
 * CurrentDuelDeckNeedReset, so the next deck list is taken over whole; once the mark is cleared,
 * the decks held here win over later lists. The daily count, the last challenge time and the login
 * flag together decide whether a challenge can be played.
 */
#include "player/PlayerDuelData.h"

#include "base/GlobalData.h"
#include "base/TolvTime.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerCardData.h"
#include "player/PlayerData.h"
#include "player/PlayerDataSingletonImpl.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "player/SaveUserData.h"

void PlayerDuelData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  mDuelConfig = ack.duel_config;
  mDuelDeckList.clear();
  CurrentDuelDeckNeedReset = true;
  LastSetTotalRanker = 0;
  LastSetInRankerValue = 0;
  // MaxValue stands for no known challenge time, and IsDuelPlayAvailable skips the wait check
  // while it is set.
  mLastChallengeTime = KVL::DateTime::MaxValue();
}

void PlayerDuelData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  ChallengeAvailableFromLogin =
      HasAnyFlag(notify.login_post_has_flag, eLOGINPOST_HAS_FLAG::DuelChallengeAvailable);
}

void PlayerDuelData::UpdateInfo(const G2C_DuelInfoGetAck& ack) {
  ChallengeAvailableFromLogin = false;
  LastSetTotalRanker = ack.ranker_total;
  LastSetInRankerValue = ack.in_ranker_value;
  // An answer without decks must not get through: DuelDeckListUpdate would take it as an empty
  // list and use up the pending reset.
  if (ack.my_deck_list) DuelDeckListUpdate(ack.my_deck_list);
  SetLastChallengeTime(ack.last_challenge_time);
}

void PlayerDuelData::LoadDuel() const {
  int32_t unlock_level = 0;
  if (PlayerData::Instance().IsLockedContent("PvP_Duel", unlock_level)) {
    PlayerUiPort::Get().ShowToast(
        GlobalData::GetLocalizeText("COMMON_LevelLockedContent", unlock_level));
    return;
  }
  PlayerUiPort::Get().LoadPage("PAGE_Duel", {});
}

bool PlayerDuelData::IsDuelPlayAvailable() const {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  if (mDuelConfig.daily_free_challenge_count != 0 &&
      PlayerData::Instance().GetDailyCountCheckCount(eDailyCountCheckType::DuelFreeChallenge, now) <
          2) {
    return true;
  }
  // The end of the wait is inclusive: with 600 seconds, a challenge at 12:00:00 allows the next
  // from 12:10:00.
  if (mLastChallengeTime < KVL::DateTime::MaxValue() &&
      mLastChallengeTime.AddSeconds(mDuelConfig.challenge_wait_seconds) <= now) {
    return true;
  }
  return ChallengeAvailableFromLogin;
}

// Adds 0, the empty slot, up to deck_card_max and never shortens: with a maximum of 3, {5, 9}
// becomes {5, 9, 0}.
void PlayerDuelData::Pad(CS_DuelDeckData& deck) const {
  while (deck.card_idns.size() < mDuelConfig.deck_card_max) deck.card_idns.push_back(0);
}

void PlayerDuelData::DuelDeckListUpdate(const std::optional<std::vector<CS_DuelDeckData>>& list) {
  if (CurrentDuelDeckNeedReset) mDuelDeckList = list.value_or(std::vector<CS_DuelDeckData>{});
  CurrentDuelDeckNeedReset = false;
  const PlayerCardData& cards = PlayerCardData::Instance();
  // Runs on kept decks too, so cards that have left the collection are emptied in place and the
  // others keep their positions.
  for (CS_DuelDeckData& deck : mDuelDeckList) {
    Pad(deck);
    for (int32_t& idn : deck.card_idns) {
      if (idn > 0 && !cards.IsExistCard(idn)) idn = 0;
    }
  }
}

// The reference points into mDuelDeckList and holds only until that vector grows or is replaced.
CS_DuelDeckData& PlayerDuelData::DeckOf(eDuelDeckType deck_type) {
  for (CS_DuelDeckData& deck : mDuelDeckList) {
    if (deck.deck_type == deck_type) return deck;
  }
  CS_DuelDeckData& made = mDuelDeckList.emplace_back();
  made.deck_type = deck_type;
  return made;
}

void PlayerDuelData::DuelDeckUpdate(eDuelDeckType deck_type, int32_t card_position,
                                    int32_t card_idn) {
  CS_DuelDeckData& deck = DeckOf(deck_type);
  Pad(deck);
  if (card_position >= 0 && static_cast<size_t>(card_position) < deck.card_idns.size()) {
    deck.card_idns[static_cast<size_t>(card_position)] = card_idn;
  }
}

// Hands out a copy, so edits have to go through DuelDeckUpdate. Under version 1 the deck is marked
// Attack whatever type was asked for.
CS_DuelDeckData PlayerDuelData::GetDuelDeck(eDuelDeckType deck_type) {
  if (mDuelConfig.version == 1) {
    CS_DuelDeckData deck;
    deck.deck_type = eDuelDeckType::Attack;
    deck.card_idns = PlayerCardData::Instance().GetDeckCardList(
        SaveData::Instance().LastSelectedCardDeckIdx_OnDuel());
    return deck;
  }
  return DeckOf(deck_type);
}

template class PlayerDataSingleton<PlayerDuelData>;
