/*
 * Builds a dungeon from its rows, answers stage and monster look-ups, and picks its texts and
 * images. Load and LoadAppend both send rows with a positive stage to AddRow, which creates the
 * stage or extends it. The static text look-up does not use an object's own stages: it reads the
 * shared DungeonInfoManager instance, so the table has to be loaded for a step's own image to be
 * found.
 */
#include "data/DungeonInfo.h"

#include <algorithm>

#include "data/DungeonInfoManager.h"
#include "data/TableText.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void DungeonInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  Stages.clear();
  // A missing "Stage" reads as 0. The dungeon is then kept without stages, and IsValid is false
  // until a later row adds one.
  if (const int stage = XMLUtil::ParseAttribute<int>(node, "Stage", 0); stage > 0)
    AddRow(stage, node);
}

void DungeonInfo::LoadAppend(KVL::XmlSelector& node) {
  if (const int stage = XMLUtil::ParseAttribute<int>(node, "Stage", 0); stage > 0)
    AddRow(stage, node);
}

void DungeonInfo::AddRow(int stage, const KVL::XmlSelector& node) {
  if (auto found = Stages.find(stage); found != Stages.end()) {
    // Append adds a step at most; the stage keeps the UseSP of its first row.
    found->second.Append(node);
  } else {
    Stages.emplace(stage, DungeonStageInfo(stage, node));
  }
}

const DungeonStageInfo* DungeonInfo::GetStageInfo(uint8_t stage_idx) const {
  const auto found = Stages.find(stage_idx);
  return found == Stages.end() ? nullptr : &found->second;
}

uint8_t DungeonInfo::GetLastStage() const {
  // The map is sorted by stage number, so its last entry is the highest, with or without gaps:
  // stages 1 and 3 give 3.
  return Stages.empty() ? 0 : static_cast<uint8_t>(Stages.rbegin()->first);
}

int DungeonInfo::GetMaxStep() const {
  // Counts stored steps, not their numbers: steps numbered 1, 2 and 2 make 3.
  size_t steps = 1;
  for (const auto& [number, stage] : Stages) steps = std::max(steps, stage.DungeonStepList.size());
  return static_cast<int>(steps);
}

// Goes from stage to step to monster; a miss at any level gives null.
const DungeonMonsterInfo* DungeonInfo::GetMonsterInfo(uint8_t stage_idx, int step, int mob_idx,
                                                      std::string_view mob_id) const {
  const DungeonStageInfo* stage = GetStageInfo(stage_idx);
  const DungeonStepInfo* stepInfo = stage != nullptr ? stage->GetStepInfo(step) : nullptr;
  return stepInfo != nullptr ? stepInfo->GetMonster(mob_idx, mob_id) : nullptr;
}

std::string DungeonInfo::GetDungeonInfo(int dungeon_idn, int stage_idx,
                                        eDungeonInfoCategory category, int step_max,
                                        bool key_only) {
  if (category == eDungeonInfoCategory::BackGroundImage ||
      category == eDungeonInfoCategory::BackGroundBoard ||
      category == eDungeonInfoCategory::ScreenEffect) {
    if (const DungeonStepInfo* step =
            DungeonInfoManager::Instance().GetStepInfo(dungeon_idn, stage_idx, step_max)) {
      const std::string& own = category == eDungeonInfoCategory::BackGroundImage   ? step->BGImage
                               : category == eDungeonInfoCategory::BackGroundBoard ? step->BGBoard
                                                                                   : step->BGEffect;
      // An unknown dungeon, stage or step and an empty image all fall through to the text key
      // below.
      if (!own.empty()) return own;
    }
  }
  return TableText(
      KVL::Format("TBL_Dungeon_{0}_{1}", KVL::EnumText::ToString(category), dungeon_idn), key_only);
}
