#pragma once
// PlayerDuelData: the duel, asynchronous ranked battles against other players' defence decks: the
// configuration from the login, the attack and defence decks, the last challenge time and two
// ranking values, whether a challenge is available, and the way to the duel page.
#include <cstdint>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_DuelConfig.h"
#include "net/messages/CS_DuelDeckData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_DuelInfoGetAck;

class PlayerDuelData : public PlayerDataSingleton<PlayerDuelData> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;

  const CS_DuelConfig& DuelConfig() const { return mDuelConfig; }
  const std::vector<CS_DuelDeckData>& DuelDeckList() const { return mDuelDeckList; }
  KVL::DateTime LastChallengeTime() const { return mLastChallengeTime; }
  void SetLastChallengeTime(KVL::DateTime time) { mLastChallengeTime = time; }

  bool CurrentDuelDeckNeedReset = false;
  bool ChallengeAvailableFromLogin = false;
  int64_t LastSetTotalRanker = 0;
  int32_t LastSetInRankerValue = 0;

  // The duel information answer, before its listeners hear it.
  void UpdateInfo(const G2C_DuelInfoGetAck& ack);
  void LoadDuel() const;
  bool IsDuelPlayAvailable() const;
  void DuelDeckListUpdate(const std::optional<std::vector<CS_DuelDeckData>>& list);
  void DuelDeckUpdate(eDuelDeckType deck_type, int32_t card_position, int32_t card_idn);
  // With configuration version 1 the duel plays the player's ordinary deck chosen for it.
  CS_DuelDeckData GetDuelDeck(eDuelDeckType deck_type);

 private:
  CS_DuelDeckData& DeckOf(eDuelDeckType deck_type);
  void Pad(CS_DuelDeckData& deck) const;

  CS_DuelConfig mDuelConfig;
  std::vector<CS_DuelDeckData> mDuelDeckList;
  KVL::DateTime mLastChallengeTime = KVL::DateTime::MaxValue();
};

// Made in PlayerDuelData.cpp.
extern template class PlayerDataSingleton<PlayerDuelData>;
