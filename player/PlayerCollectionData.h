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
  void UpdateCollectionComplete(const std::optional<std::vector<int32_t>>& completed, const CS_RewardApplyData* apply_data);
  bool IsCompleted(int32_t collection_idn) const;
  const std::vector<int32_t>& CompletedList() const { return completed_; }

  // One record per valid collection of the table, in table order.
  std::vector<CollectionInfoPairData> GetCollectionInfoProgress() const;
  // The record of one collection; none for an unknown or invalid one.
  std::optional<CollectionInfoPairData> GetCollectionInfoPairData(int32_t collection_idn) const;
  static CollectionInfoPairData GetCollectionInfoPairData(const CollectionInfo& info);
  // Some collection is complete.
  bool IsExistsCollectionComplete() const;
  // Collections are on, the card is not owned, and a collection lists it.
  bool IsNeedToGetForComplete(CollectionInfo::eCollectType type, int32_t idn) const;
  // Any of the idns is in a collection of that type; false for no list.
  static bool HasCollection(CollectionInfo::eCollectType type, const std::optional<std::vector<int32_t>>& idns);

 private:
  CS_CollectionConfig config_;
  std::vector<int32_t> completed_;
};
