/*
 * Groups table rows into dungeons and answers drop look-ups by dungeon and stage. The first row
 * with a new "IDN" creates the entry, and later ones are appended to it. Look-ups go through the
 * entry to its stage and hand back a pointer into the table.
 */
#include "data/DungeonDropInfoManager.h"

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void DungeonDropInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0 || id.empty()) {
    KVL::Log::WriteWarning("DungeonDropInfo invalid IDN:{0} ID:{1}", idn, id);
    return;
  }
  // The number alone decides: a later row's "ID" must not be empty, but it is not compared with
  // the first one.
  if (DungeonDropInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, id).Load(row);
}

const DungeonDropStageInfo* DungeonDropInfoManager::GetStageInfo(int dungeon_idn,
                                                                 int stage_idx) const {
  const DungeonDropInfo* info = GetInfoByIntKey(dungeon_idn);
  return info != nullptr ? info->GetStageInfo(stage_idx) : nullptr;
}
