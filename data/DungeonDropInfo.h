#pragma once
// DungeonDropInfo: the equipment that can drop in the stages of one dungeon, from
// "TBL_DungeonDrop": one row per stage (the first row of a stage wins), and per stage, for each n
// up to the row's attribute count, "Normal_EquipID_{n}", "Hard_EquipID_{n}" and
// "VeryHard_EquipID_{n}" with their "_EquipRate_{n}", interleaved in that order.
#include <map>
#include <string>
#include <vector>

#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

struct DungeonDropEquipInfo {
  eDUNGEON_DIFFICULTY Difficulty = eDUNGEON_DIFFICULTY::Normal;
  std::string EquipID;  // an equipment id
  int EquipRate = 0;
};

struct DungeonDropStageInfo {
  int Stage = -1;  // -1: no stage
  std::vector<DungeonDropEquipInfo> DropEquipList;

  explicit DungeonDropStageInfo(const KVL::XmlSelector& node);
};

class DungeonDropInfo : public KVL::InfoBase {
 public:
  int IDN = 0;
  std::string ID;
  std::map<int, DungeonDropStageInfo> DropPerStages;

  void Load(KVL::XmlSelector& node) override;
  // Adds the row's stage unless it is -1 or present already.
  void LoadAppend(KVL::XmlSelector& node) override;

  const DungeonDropStageInfo* GetStageInfo(int stage_idx) const;
};
