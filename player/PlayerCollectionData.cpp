#include "player/PlayerCollectionData.h"

#include <algorithm>

#include "data/CollectionInfoManager.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerCardData.h"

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

CollectionInfoPairData PlayerCollectionData::GetCollectionInfoPairData(const CollectionInfo& info) {
  const PlayerCardData& cards = PlayerCardData::Instance();
  CollectionInfoPairData pair;
  pair.m_CollectionInfo = &info;
  for (const CollectionInfo::CollectData& entry : info.CollectDataList) {
    if (entry.CollectType == CollectionInfo::eCollectType::Card && entry.CheckCard(cards.GetCard(entry.IDN))) ++pair.m_Progress;
  }
  const auto entries = static_cast<int32_t>(info.CollectDataList.size());
  pair.m_ValueRatio = pair.m_Progress >= entries ? 1.0f : static_cast<float>(pair.m_Progress) / static_cast<float>(entries);
  pair.m_IsComplete = Instance().IsCompleted(info.IDN);
  return pair;
}

std::vector<CollectionInfoPairData> PlayerCollectionData::GetCollectionInfoProgress() const {
  std::vector<CollectionInfoPairData> list;
  for (const CollectionInfo& info : CollectionInfoManager::Instance().Values()) {
    if (info.IsValid()) list.push_back(GetCollectionInfoPairData(info));
  }
  return list;
}

std::optional<CollectionInfoPairData> PlayerCollectionData::GetCollectionInfoPairData(int32_t collection_idn) const {
  const CollectionInfo* info = CollectionInfoManager::Instance().GetInfoByIntKey(collection_idn);
  if (info == nullptr || !info->IsValid()) return std::nullopt;
  return GetCollectionInfoPairData(*info);
}

bool PlayerCollectionData::IsExistsCollectionComplete() const {
  const CollectionInfoManager& table = CollectionInfoManager::Instance();
  return std::any_of(completed_.begin(), completed_.end(), [&](int32_t idn) {
    const CollectionInfo* info = table.GetInfoByIntKey(idn);
    return info != nullptr && info->IsValid();
  });
}

bool PlayerCollectionData::IsNeedToGetForComplete(CollectionInfo::eCollectType type, int32_t idn) const {
  if (!config_.enable) return false;
  if (type == CollectionInfo::eCollectType::Card && PlayerCardData::Instance().IsExistCard(idn)) return false;
  return CollectionInfoManager::Instance().HasCollection(type, idn);
}

bool PlayerCollectionData::HasCollection(CollectionInfo::eCollectType type, const std::optional<std::vector<int32_t>>& idns) {
  if (!idns) return false;
  const CollectionInfoManager& table = CollectionInfoManager::Instance();
  return std::any_of(idns->begin(), idns->end(), [&](int32_t idn) { return table.HasCollection(type, idn); });
}
