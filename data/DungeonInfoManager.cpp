/*
 * Builds the dungeon table row by row and answers look-ups over one dungeon or the whole table.
 * ParsingRow creates a dungeon from the first row of an "IDN" and appends the further ones to it.
 * Single look-ups narrow from dungeon to stage to step and pass a miss on as null or a fixed
 * number. The table-wide ones scan every dungeon on each call.
 */
#include "data/DungeonInfoManager.h"

#include <algorithm>
#include <optional>

#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void DungeonInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (idn == 0 || id.empty()) {
    KVL::Log::WriteWarning("DungeonInfo invalid IDN:{0} ID:{1}", idn, id);
    return;
  }
  // Matched by number alone, so a later row may carry another "ID"; the dungeon stays filed under
  // the first.
  if (DungeonInfo* existing = GetInfoByIntKey(idn)) {
    existing->LoadAppend(row);
    return;
  }
  NewInfo(idn, id).Load(row);
}

const DungeonStageInfo* DungeonInfoManager::GetStageInfo(int dungeon_idn, int stage_idx) const {
  const DungeonInfo* info = GetInfoByIntKey(dungeon_idn);
  if (info == nullptr) return nullptr;
  // Searches the map with the full int. DungeonInfo::GetStageInfo takes a uint8_t, which would
  // turn 257 into stage 1.
  const auto found = info->Stages.find(stage_idx);
  return found == info->Stages.end() ? nullptr : &found->second;
}

const DungeonStepInfo* DungeonInfoManager::GetStepInfo(int dungeon_idn, int stage_idx,
                                                       int step) const {
  const DungeonStageInfo* stage = GetStageInfo(dungeon_idn, stage_idx);
  return stage != nullptr ? stage->GetStepInfo(step) : nullptr;
}

uint8_t DungeonInfoManager::GetLastStageIdx(int dungeon_idn) const {
  const DungeonInfo* info = GetInfoByIntKey(dungeon_idn);
  // 255 tells an unknown dungeon from a known one without stages, which gives 0.
  return info != nullptr ? info->GetLastStage() : 255;
}

int DungeonInfoManager::GetLastStage(int dungeon_idn) const {
  const DungeonInfo* info = GetInfoByIntKey(dungeon_idn);
  return info != nullptr ? info->GetLastStage() : 0;
}

int DungeonInfoManager::GetStepMax(int dungeon_idn, int stage_idx,
                                   eDUNGEON_DIFFICULTY difficulty) const {
  const DungeonStageInfo* stage = GetStageInfo(dungeon_idn, stage_idx);
  return stage != nullptr ? stage->GetStepMax(difficulty) : 0;
}

int DungeonInfoManager::GetLastDungeonIDN() const {
  std::optional<int> last;
  // The first dungeon seeds the maximum with its own number, so the 0 for an empty table never
  // competes with real numbers.
  for (const DungeonInfo& info : m_Infos) last = std::max(last.value_or(info.IDN), info.IDN);
  return last.value_or(0);
}

int DungeonInfoManager::GetSPMin() const {
  std::optional<int> lowest;
  for (const DungeonInfo& info : m_Infos) {
    // Seeded from the first stage: a start value of 0 would win over every positive cost. Costs 6,
    // 4 and 2 give 2.
    for (const auto& [number, stage] : info.Stages)
      lowest = std::min(lowest.value_or(stage.UseSP), stage.UseSP);
  }
  return lowest.value_or(0);
}

std::string DungeonInfoManager::DebugInfo() const {
  std::string text = "= DungeonInfo =\n";
  for (const DungeonInfo& info : m_Infos) text += info.DebugInfo();
  return text;
}
