#pragma once
// CardDeck: the cards one side fields in one step, with the side's use items and the step's play
// times. A side has one deck per step; the battle makes one current at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/engine/Card.h"
#include "battle/engine/UseItemSkill.h"
#include "net/messages/CS_CardBattleSyncClient.h"
#include "net/messages/CS_Duel2SyncRuntimeCardData.h"
#include "net/messages/CS_MarerkUsedHistroyData.h"

class CardDeck {
 public:
  enum class eDeckType : std::uint8_t { Normal = 0, BattleEventDeck = 1 };
  struct BattleEventSave {
    std::int32_t event_idx = 0;
    std::int32_t alive_player_card_count = 0;
  };
  // The meters of one card that CollectMeter matched.
  struct CardMeters {
    const Card* card = nullptr;
    std::vector<const CardMeterBase*> meters;
  };

  CardDeck(std::uint8_t battle_index, std::int32_t step)
      : m_BattleIndex(battle_index), Step(step) {}

  std::uint8_t m_BattleIndex;
  std::int32_t Step;
  std::int32_t m_DeckIndex = 0;
  eDeckType mDeckType = eDeckType::Normal;
  std::optional<BattleEventSave> mBattleEventSave;
  std::string mVSNickName;
  std::int32_t mKeyCardIDN = 0;  // versus battles: the player's key card, 0 when none
  bool mBegun = false;           // its passives have been applied
  std::vector<std::unique_ptr<Card>> mCardList;
  std::vector<CS_MarerkUsedHistroyData> mMarkUsedHistoryDataList;
  double BattleTime_PlayTotal = 0;
  double BattleTime_ActiveTotal = 0;
  double BattleTime_PlayTotalIncludePause = 0;

  // Adds a card as the next index of the deck.
  Card& AddCard(std::unique_ptr<Card> card);
  int CardCount() const { return static_cast<int>(mCardList.size()); }
  Card* FindCard(int index);
  // HP and max HP of all cards, summed in 64 bits and saturated.
  void CalcTotalHP(std::int32_t& hp, std::int32_t& hp_max) const;
  int GetAliveCount() const;
  int GetDeadCount() const;
  Card* FindAliveCard();
  bool HasBattleCardType(const std::vector<eBATTLE_CARD_TYPE>& types) const;
  // Every card dead and none waiting to revive.
  bool IsWiped() const;
  void ClearMarkHistory() { mMarkUsedHistoryDataList.clear(); }
  // One use of a marker state: the history entry of its flag counts it.
  void AddMarkUse(eCardActionDamageFlag flag, std::int32_t count);

  // Per card the meters of the flags' types; with unmark_only only those not yet reported, which
  // set_mark then marks as reported. None when no card has one.
  std::optional<std::vector<CardMeters>> CollectMeter(eCardMeterTypeFlag flags,
                                                      bool unmark_only = false,
                                                      bool set_mark = false);

  // ---- use items
  // ----------------------------------------------------------------------------------
  std::vector<std::unique_ptr<UseItemSkill>> mUseItemSkillList;
  std::int64_t mUseItemGlobalCoolFullMs = 0;
  std::int64_t mUseItemGlobalCoolRemainMs = 0;
  float mUseItemGlobalCooltime = 0;  // seconds, from the battle configuration

  // The use item with that skill index (50 + position), or with ignore_count also one used up.
  UseItemSkill* GetUseItemSkill(int index, bool ignore_count = false);
  int GetUseItemSkillCount() const { return static_cast<int>(mUseItemSkillList.size()); }
  float UseItemGlobalCooltime() const { return mUseItemGlobalCooltime; }
  float UseItemGlobalRemainCooltime() const;
  float UseItemGlobalCooltimePercent() const;
  void SetUseItemGlobalCooltime();

  // ---- auto first skill
  // ---------------------------------------------------------------------------
  bool HasExistAutoFirstSkill() const;
  void SetupAutoFirstSkill(bool on);

  // ---- carried state
  // ------------------------------------------------------------------------------ Each card's
  // state for the servers that carry it from floor to floor; none for an empty deck.
  std::optional<std::vector<CS_CardBattleSyncClient>> CollectAllCardStatusSyncClient() const;
  std::optional<std::vector<CS_Duel2SyncRuntimeCardData>> CollectDuel2SyncRuntimeData() const;
  // Applies runtime data given to the deck's cards (matched by card idn) as HP and max HP.
  void DoDuel2SyncRuntimeData();
  std::vector<CS_Duel2SyncRuntimeCardData> mDuel2RuntimeData;
};
