/*
 * Groups table rows into floors: the first row of an IDN creates the floor through Load, and each
 * later row goes to LoadAppend, so row order decides whose floor attributes count.
 */
#include "data/SoulTower2InfoManager.h"

#include <algorithm>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

void SoulTower2InfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = KVL::XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  if (idn == 0) {
    KVL::Log::WriteWarning("SoulTower2Info invalid IDN:{0}", idn);
    return;
  }
  if (SoulTower2Info* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, "").Load(row);
}

int SoulTower2InfoManager::MaxFloor() const {
  int floor = 0;
  // Goes by IDN alone, so a floor that fails IsValid still counts.
  for (const SoulTower2Info& info : m_Infos) floor = std::max(floor, info.IDN);
  return m_Infos.empty() ? 0 : floor;
}
