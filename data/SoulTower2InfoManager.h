#pragma once
// SoulTower2InfoManager: the second soul tower's table "TBL_SoulTower2" (server data, streaming,
// binary form), keyed by floor ("IDN"); the rows of one floor are its battle steps. A row of floor
// 0 is skipped with a warning.
#include <string_view>

#include "data/SoulTower2Info.h"
#include "kvl/data/InfoManager.h"

class SoulTower2InfoManager : public KVL::InfoManager<SoulTower2Info, SoulTower2InfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_SoulTower2"; }

  // The highest "IDN" (not "Floor"); 0 for an empty table.
  int MaxFloor() const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
