#pragma once
// PlayerCollectionData: the card collections the account has completed, the game configuration's
// collection switch, and the mark of a completion not yet looked at.
#include <cstdint>
#include <optional>
#include <vector>

#include "net/messages/CS_CollectionConfig.h"
#include "net/messages/CS_RewardApplyData.h"
#include "player/PlayerDataSingleton.h"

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

 private:
  CS_CollectionConfig config_;
  std::vector<int32_t> completed_;
};
