#pragma once
// PlayerCollectionData: the card collections the account has completed, the game configuration's
// collection switch, and the mark of a completion not yet looked at.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/CollectionInfo.h"
#include "net/messages/CS_CollectionConfig.h"
#include "net/messages/CS_RewardApplyData.h"
#include "player/PlayerDataSingleton.h"

// A collection's progress: how many of its entries owned cards meet, that as a ratio of its entries
// (1 when all are met), and whether the server listed it complete. The row stays valid until the
// table reloads.
struct CollectionInfoPairData {
  const CollectionInfo* m_CollectionInfo = nullptr;
  int32_t m_Progress = 0;
  float m_ValueRatio = 0;
  bool m_IsComplete = false;
};

class PlayerCollectionData : public PlayerDataSingleton<PlayerCollectionData> {
 public:
  void SetupFromLogin(const G2C_AccountLoginAck& ack) override;
  void SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) override;
  void ClearFromLogout() override { ResetState(); }

  const CS_CollectionConfig& mCollectionConfig() const { return config_; }
  bool mNewUpdated = false;
  // Adds the newly completed idns and sets the new-update mark.
  void UpdateCollectionComplete(const std::optional<std::vector<int32_t>>& completed,
                                const CS_RewardApplyData* apply_data);
  bool IsCompleted(int32_t collection_idn) const;
  const std::vector<int32_t>& CompletedList() const { return completed_; }

  // One record per valid collection of the table, in table order.
  std::vector<CollectionInfoPairData> GetCollectionInfoProgress() const;
  // The record of one collection; none for an unknown or invalid one.
  std::optional<CollectionInfoPairData> GetCollectionInfoPairData(int32_t collection_idn) const;
  static CollectionInfoPairData GetCollectionInfoPairData(const CollectionInfo& info);
  // Some collection is complete.
  bool IsExistsCollectionComplete() const;
  // Completed collections' bonuses count in a battle of the mode: collections are on and the
  // configuration does not leave the mode out.
  bool IsUseCollectionCompleteBuff(eBattleMode mode) const;
  // Collections are on, the card is not owned, and a collection lists it.
  bool IsNeedToGetForComplete(CollectionInfo::eCollectType type, int32_t idn) const;
  // Any of the idns is in a collection of that type; false for no list.
  static bool HasCollection(CollectionInfo::eCollectType type,
                            const std::optional<std::vector<int32_t>>& idns);

  // ---- texts
  // A bonus value at a share of the collection: the whole value at 1, below it the share
  // truncated to 2 decimals (0 for a function counted in plain values).
  static float GetValueAtRatio(float value, float ratio, bool plain_value);
  // What completing the collection grants, one line per bonus in the order buffs, skill
  // functions, skills, rewards, each value at the ratio; functions and skills are links to their
  // tooltips. remove_symbols gives the lines without colours and links.
  static std::string GetCollectionCompleteTooltip(const CollectionInfo& info, float ratio,
                                                  bool remove_symbols);
  // The text of one collection buff or skill function with its value (a sum over collections);
  // empty for None or a value of 0.
  static std::string GetCollectionCompleted_Buff(CollectionInfo::eCollectionBuffType type,
                                                 float value);
  static std::string GetCollectionCompleted_Func(eFUNCTION_TYPE type, float value);
  // The help tooltip naming, one per line in table order, the collections that list the thing;
  // nothing when none does.
  static void ShowTooltipCollectionNamesToColmplete(CollectionInfo::eCollectType type, int32_t idn);

 private:
  CS_CollectionConfig config_;
  std::vector<int32_t> completed_;
};

// Made in PlayerCollectionData.cpp.
extern template class PlayerDataSingleton<PlayerCollectionData>;
