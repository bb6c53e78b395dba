#include "player/PlayerCollectionData.h"

#include <algorithm>

#include "net/messages/AccountMessages.h"

void PlayerCollectionData::SetupFromLogin(const G2C_AccountLoginAck& ack) {
  config_ = ack.game_config.collecion_config.value_or(CS_CollectionConfig{});
}

void PlayerCollectionData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& notify) {
  completed_ = notify.collection_complete_list.value_or(std::vector<int32_t>{});
  mNewUpdated = false;
}

void PlayerCollectionData::UpdateCollectionComplete(const std::optional<std::vector<int32_t>>& completed,
                                                    const CS_RewardApplyData* /*apply_data*/) {
  if (!completed) return;
  for (const int32_t idn : *completed) {
    if (!IsCompleted(idn)) completed_.push_back(idn);
  }
  mNewUpdated = true;
}

bool PlayerCollectionData::IsCompleted(int32_t collection_idn) const {
  return std::find(completed_.begin(), completed_.end(), collection_idn) != completed_.end();
}
