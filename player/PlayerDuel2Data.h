#pragma once
// PlayerDuel2Data: duel 2, a challenge run against a ladder of enemy decks whose card states carry
// over between battles: the configuration, the entry with the player's cards and their runtime
// states, one container per round with its enemy, the enemy-change prices and the reset time;
// and the way in from the content portal.
#include <cstdint>
#include <optional>
#include <vector>

#include "kvl/data/DateTime.h"
#include "net/messages/CS_Duel2BattleCardData.h"
#include "net/messages/CS_Duel2CardShortData.h"
#include "net/messages/CS_Duel2ConfigData.h"
#include "net/messages/CS_Duel2EnemyPowerRatio.h"
#include "net/messages/CS_Duel2EnterData.h"
#include "net/messages/CS_Duel2RoundChangeEnemyData.h"
#include "net/messages/CS_Duel2RoundData.h"
#include "net/messages/CS_PortalData.h"
#include "net/messages/_P_Duel2PlayRoundEnemyData.h"
#include "player/PlayerDataSingleton.h"

struct G2C_Duel2InfoGetAck;
struct G2C_Duel2EnterAck;
struct G2C_Duel2ResetChallengeAck;
struct G2C_Duel2ChangeEnemyAck;
struct G2C_Duel2ResurrectionAck;
struct G2C_Duel2PortalListGetAck;
struct _P_Duel2BattleResultSyncData;

class PlayerDuel2Data : public PlayerDataSingleton<PlayerDuel2Data> {
 public:
  struct RoundContainer {
    CS_Duel2RoundData round_data;
    std::vector<CS_Duel2CardShortData> enemy_card_list;
    std::optional<CS_Duel2EnemyPowerRatio> enemy_power_ratio;
    // The enemy's cards of the battle started on this round.
    std::vector<CS_Duel2BattleCardData> enemy_battle_card_list;
    const CS_Duel2CardShortData* GetCard(uint8_t deck_idx) const;
  };

  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  // The flags (a pending entry or resume) and the portal list are the account's too: the next
  // login keeps them, so the logout forgets everything.
  void ClearFromLogout() override { ResetState(); }

  int32_t ResetChallengeCount = 0;
  int32_t ResurrectionCount = 0;

  const CS_Duel2ConfigData& Config();
  int32_t MaxRound() { return Config().max_round; }
  int32_t MaxDeckCount() { return Config().max_deck_count; }
  int32_t MaxCardCount() { return Config().max_card_count; }
  const std::optional<std::vector<CS_PortalData>>& Duel2PortalList() const {
    return mDuel2PortalList;
  }
  CS_Duel2EnterData& EnterData();
  const std::optional<std::vector<RoundContainer>>& RoundContainerList() const {
    return mRoundContainerList;
  }
  KVL::DateTime NextResetChallengeTime() const { return mNextResetChallengeTime; }
  bool HasFlag(eDuel2Flag flag) const { return HasAnyFlag(mDuel2Flags, flag); }
  void AddFlag(eDuel2Flag flag) { mDuel2Flags = mDuel2Flags | flag; }
  void RemoveFlag(eDuel2Flag flag);
  const CS_Duel2RoundChangeEnemyData* GetRoundChangeEnemyData(int32_t round_idx) const;
  const RoundContainer* GetRoundContainer(int32_t round_idx) const;
  bool EnableResetChallenge() const;
  bool IsEnableBattle(uint8_t deck_group_index) const;

  void UpdateInfo(const G2C_Duel2InfoGetAck& ack);
  void UpdateLastEnterTime(KVL::DateTime t);
  void UpdatePlayRoundData(const std::optional<_P_Duel2PlayRoundEnemyData>& record);
  void UpdateRoundChangeEnemyData(const std::optional<CS_Duel2RoundChangeEnemyData>& data,
                                  bool reset);
  void UpdateResetChallenge(int32_t reset_count, int32_t resurrection_count);
  void UpdateResurrectionDeck(uint8_t group, int32_t count);
  void SetRoundClear(int32_t round_idx);
  // The round's container keeps the enemy's battle cards; a round without a container keeps none.
  void UpdateBattleCards(int32_t round_idx, const std::vector<CS_Duel2BattleCardData>& enemy_cards);
  // A finished battle's states: the player's by card to the entered cards, the enemy's by card to
  // the round's enemy cards.
  void UpdateRuntimeSyncData(int32_t round_idx, const _P_Duel2BattleResultSyncData& sync);
  void UpdateDuel2Portal(const std::optional<std::vector<CS_PortalData>>& list);
  void Apply(const G2C_Duel2EnterAck& ack);
  void Apply(const G2C_Duel2ResetChallengeAck& ack);
  void Apply(const G2C_Duel2ChangeEnemyAck& ack);
  void Apply(const G2C_Duel2ResurrectionAck& ack);

  void LoadPortal();
  void LoadDuel2();
  void OnDuel2PortalSelected(ePORTAL_CONTENS content);

 private:
  bool IsLocked() const;

  std::optional<CS_Duel2ConfigData> mRealConfig;
  std::optional<CS_Duel2ConfigData> mConfig;
  std::optional<std::vector<CS_PortalData>> mDuel2PortalList;
  eDuel2Flag mDuel2Flags{};
  std::optional<CS_Duel2EnterData> mEnterData;
  std::optional<std::vector<RoundContainer>> mRoundContainerList;
  std::vector<CS_Duel2RoundChangeEnemyData> mRoundChangeEnemyDataList;
  KVL::DateTime mNextResetChallengeTime = KVL::DateTime::MaxValue();
  KVL::DateTime mLastEnterTime = KVL::DateTime::MinValue();
};

// Made in PlayerDuel2Data.cpp.
extern template class PlayerDataSingleton<PlayerDuel2Data>;
