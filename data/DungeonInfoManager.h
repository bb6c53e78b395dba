#pragma once
// DungeonInfoManager: the dungeon table "TBL_Dungeon" (server data, streaming, binary form), keyed
// by "IDN" and "ID". A row without either key is skipped with a warning; the further rows of a
// dungeon add stages and steps to it.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/DungeonInfo.h"
#include "kvl/data/InfoManager.h"

class DungeonInfoManager : public KVL::InfoManager<DungeonInfo, DungeonInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Dungeon"; }

  // Null when the dungeon or the stage is unknown.
  const DungeonStageInfo* GetStageInfo(int dungeon_idn, int stage_idx) const;
  const DungeonStepInfo* GetStepInfo(int dungeon_idn, int stage_idx, int step) const;
  // 255 for an unknown dungeon.
  uint8_t GetLastStageIdx(int dungeon_idn) const;
  // 0 for an unknown dungeon.
  int GetLastStage(int dungeon_idn) const;
  // 0 for an unknown stage.
  int GetStepMax(int dungeon_idn, int stage_idx, eDUNGEON_DIFFICULTY difficulty) const;
  // The highest dungeon number; 0 for an empty table.
  int GetLastDungeonIDN() const;
  // The lowest stamina cost of any stage; 0 when no dungeon has a stage.
  int GetSPMin() const;

  std::string DebugInfo() const override;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
