/*
 * Stores each row under its level and finds a record in two steps, first the level's row and then
 * the grade within it.
 */
#include "data/CardLevelParamInfoManager.h"

#include <stdexcept>

#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

void CardLevelParamInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int level = KVL::XMLUtil::ParseAttribute<int>(row, "Level", 0);
  // A row without Level is parsed as 0 and refused here too, before NewInfo adds an entry.
  if (level == 0 || ContainsIntKey(level)) {
    throw std::runtime_error(
        KVL::Format("CardLevelParamInfo invalid or already exists Level:{0}", level));
  }
  NewInfo(level, "").Load(row);
}

const CardLevelParamPerGrade* CardLevelParamInfoManager::GetCardLevelParam(int level,
                                                                           int grade) const {
  const CardLevelParamInfo* info = GetInfoByIntKey(level);
  return info != nullptr ? info->GetLevelParam(grade) : nullptr;
}
