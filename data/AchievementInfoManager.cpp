/*
 * Gathers the rows of the achievement table into one entry per IDN and searches those entries. The
 * first row of a number creates its entry and later ones add steps to it. The searches do not
 * consult IsValid, so they can return an invalid achievement.
 */
#include "data/AchievementInfoManager.h"

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

void AchievementInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  if (idn == 0) {
    KVL::Log::WriteWarning("Achievement invalid IDN:{0}", idn);
    return;
  }
  // Looking for an entry first keeps a second row from replacing the steps already gathered.
  if (AchievementInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, "").Load(row);
}

const AchievementInfo* AchievementInfoManager::GetInfoByGroupType(eACHIEVE_GROUP_TYPE group) const {
  for (const AchievementInfo& info : m_Infos) {
    if (info.AchieveGroup == group) return &info;
  }
  return nullptr;
}

// The pointers refer to the table's own entries; an unused category gives an empty list.
std::vector<const AchievementInfo*> AchievementInfoManager::GetInfoListByCategory(
    eACHIEVEMENT_CATEGORY_TYPE category) const {
  std::vector<const AchievementInfo*> list;
  for (const AchievementInfo& info : m_Infos) {
    if (info.Category == category) list.push_back(&info);
  }
  return list;
}

const AchievementStepInfo* AchievementInfoManager::GetStepInfo(int idn, int step,
                                                               int version) const {
  const AchievementInfo* info = GetInfoByIntKey(idn);
  return info != nullptr ? info->GetStepInfo(step, version) : nullptr;
}
