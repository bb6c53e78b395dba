#pragma once
// SoulTowerInfoManager: the first soul tower's table "TBL_SoulTower" (server data, streaming,
// binary form), keyed by floor ("IDN"). A row of floor 0 or of a loaded floor is skipped with a
// warning.
#include <optional>
#include <string_view>
#include <vector>

#include "data/SoulTowerInfo.h"
#include "kvl/data/InfoManager.h"

class SoulTowerInfoManager : public KVL::InfoManager<SoulTowerInfo, SoulTowerInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_SoulTower"; }

  // The highest floor; 0 for an empty table.
  int MaxFloor() const;
  // The first-clear rewards (the floors' own records) of the floors above prev and up to current,
  // in table order; none when there is none.
  std::optional<std::vector<const CS_RewardData*>> GetFirstClearRewards(
      int prev_last_clear_floor, int current_last_clear_floor) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
