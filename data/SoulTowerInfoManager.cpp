/*
 * Loads one floor per IDN and answers questions over the whole table. The first row of an IDN
 * wins, unlike in SoulTower2InfoManager, where later rows extend the floor.
 */
#include "data/SoulTowerInfoManager.h"

#include <algorithm>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

void SoulTowerInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  if (idn == 0) {
    KVL::Log::WriteWarning("SoulTowerInfo invalid IDN:{0}", idn);
    return;
  }
  if (ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("SoulTowerInfo already exist IDN:{0}", idn);
    return;
  }
  NewInfo(idn, "").Load(row);
}

int SoulTowerInfoManager::MaxFloor() const {
  // On an empty table max_element returns end(), which must not be dereferenced.
  if (m_Infos.empty()) return 0;
  return std::max_element(
             m_Infos.begin(), m_Infos.end(),
             [](const SoulTowerInfo& a, const SoulTowerInfo& b) { return a.IDN < b.IDN; })
      ->IDN;
}

std::optional<std::vector<const CS_RewardData*>> SoulTowerInfoManager::GetFirstClearRewards(
    int prev_last_clear_floor, int current_last_clear_floor) const {
  std::optional<std::vector<const CS_RewardData*>> rewards;
  for (const SoulTowerInfo& info : m_Infos) {
    // The lower bound is excluded and the upper included: 3 and 5 select floors 4 and 5.
    if (info.IDN > prev_last_clear_floor && info.IDN <= current_last_clear_floor) {
      if (!rewards) rewards.emplace();
      // The pointer refers to the floor's own record, so it is good only while the table keeps
      // that floor.
      rewards->push_back(&info.FirstRewardData);
    }
  }
  return rewards;
}
