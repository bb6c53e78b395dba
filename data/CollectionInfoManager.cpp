/*
 * Builds the collections from table rows and answers which of them want a given thing. ParsingRow
 * creates or extends an entry, PostLoadData then derives the reward-type cache from the finished
 * rows, and the look-ups scan m_Infos or that cache.
 */
#include "data/CollectionInfoManager.h"

#include <algorithm>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void CollectionInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0) {
    KVL::Log::WriteWarning("CollectionInfo invalid IDN:{0}", idn);
    return;
  }
  // Looked up before the ID is tested, so follow-up rows may leave "ID" out.
  if (CollectionInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  if (id.empty()) {
    KVL::Log::WriteWarning("CollectionInfo invalid ID:{0}-IDN:{1}", id, idn);
    return;
  }
  NewInfo(idn, id).Load(row);
}

void CollectionInfoManager::PostLoadData(KVL::XmlSelector& /*node*/) {
  // Cleared first, so a table without cards also drops the CardIDN of the previous load.
  mCollectionRewardTypeCached.clear();
  const bool anyCard = std::any_of(m_Infos.begin(), m_Infos.end(), [](const CollectionInfo& info) {
    return std::any_of(info.CollectDataList.begin(), info.CollectDataList.end(),
                       [](const CollectionInfo::CollectData& data) {
                         return data.CollectType == CollectionInfo::eCollectType::Card;
                       });
  });
  if (anyCard) mCollectionRewardTypeCached.push_back(eREWARD_TYPE::CardIDN);
}

bool CollectionInfoManager::HasCollection(CollectionInfo::eCollectType type, int idn) const {
  return std::any_of(m_Infos.begin(), m_Infos.end(),
                     [&](const CollectionInfo& info) { return info.HasCollect(type, idn); });
}

std::vector<const CollectionInfo*> CollectionInfoManager::GetCollectionInfoListByCollectData(
    CollectionInfo::eCollectType type, int idn) const {
  std::vector<const CollectionInfo*> list;
  // HasCollect answers once per collection, so one that lists the card twice still appears once.
  // The pointers refer to the elements of m_Infos and must not outlive them.
  for (const CollectionInfo& info : m_Infos) {
    if (info.HasCollect(type, idn)) list.push_back(&info);
  }
  return list;
}

bool CollectionInfoManager::HasCollectionByReward(eREWARD_TYPE reward_type) const {
  return std::find(mCollectionRewardTypeCached.begin(), mCollectionRewardTypeCached.end(),
                   reward_type) != mCollectionRewardTypeCached.end();
}
