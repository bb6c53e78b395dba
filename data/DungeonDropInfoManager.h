#pragma once
// DungeonDropInfoManager: the dungeon drop table "TBL_DungeonDrop" (server data, streaming, binary
// form), keyed by "IDN" (the dungeon) and "ID". A row without either key is skipped with a warning.
#include <string_view>

#include "data/DungeonDropInfo.h"
#include "kvl/data/InfoManager.h"

class DungeonDropInfoManager : public KVL::InfoManager<DungeonDropInfo, DungeonDropInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_DungeonDrop"; }

  // Null when the dungeon or the stage has no drops.
  const DungeonDropStageInfo* GetStageInfo(int dungeon_idn, int stage_idx) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
