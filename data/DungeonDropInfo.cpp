/*
 * Collects the numbered equipment attributes of a row into one drop list per stage. Load resets
 * the dungeon and passes its row to LoadAppend, which also takes the dungeon's later rows, so one
 * check decides which stages are stored. A stored stage is never changed by a later row.
 */
#include "data/DungeonDropInfo.h"

#include "data/NumberedAttribute.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
struct DifficultyAttributes {
  eDUNGEON_DIFFICULTY difficulty;
  NumberedAttribute id, rate;
};
// The order here is the order of the drops within one number n.
const DifficultyAttributes kDrops[] = {
    {eDUNGEON_DIFFICULTY::Normal, NumberedAttribute("Normal_EquipID_{0}"),
     NumberedAttribute("Normal_EquipRate_{0}")},
    {eDUNGEON_DIFFICULTY::Hard, NumberedAttribute("Hard_EquipID_{0}"),
     NumberedAttribute("Hard_EquipRate_{0}")},
    {eDUNGEON_DIFFICULTY::VeryHard, NumberedAttribute("VeryHard_EquipID_{0}"),
     NumberedAttribute("VeryHard_EquipRate_{0}")},
};
}  // namespace

DungeonDropStageInfo::DungeonDropStageInfo(const KVL::XmlSelector& node)
    : Stage(XMLUtil::ParseAttribute<int>(node, "Stage", -1)) {
  // Bounds n without assuming the numbers are contiguous: a gap does not end the search, but an id
  // numbered above the row's attribute count is not read.
  const int attributes = node.AttributeCount();
  for (int n = 1; n <= attributes; ++n) {
    for (const DifficultyAttributes& drop : kDrops) {
      std::string id = XMLUtil::ParseAttribute(node, drop.id(n), "");
      // A rate without an id is ignored; an id without a rate is kept with rate 0.
      if (!id.empty())
        DropEquipList.push_back(
            {drop.difficulty, std::move(id), XMLUtil::ParseAttribute<int>(node, drop.rate(n), 0)});
    }
  }
}

void DungeonDropInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  DropPerStages.clear();
  LoadAppend(node);
}

void DungeonDropInfo::LoadAppend(KVL::XmlSelector& node) {
  const int stage = XMLUtil::ParseAttribute<int>(node, "Stage", -1);
  if (stage != -1 && !DropPerStages.contains(stage))
    DropPerStages.emplace(stage, DungeonDropStageInfo(node));
}

// The pointer stays valid while other stages are added, since map nodes do not move, but not past
// the next Load.
const DungeonDropStageInfo* DungeonDropInfo::GetStageInfo(int stage_idx) const {
  const auto found = DropPerStages.find(stage_idx);
  return found == DropPerStages.end() ? nullptr : &found->second;
}
