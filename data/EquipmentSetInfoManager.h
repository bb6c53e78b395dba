#pragma once
// EquipmentSetInfoManager: the equipment set table "TBL_EquipmentSet" (server data, streaming,
// binary form), keyed by "IDN" and "ID". A row of IDN 0 ends the load with an error (the table
// keeps what it had before the file); a row of a loaded IDN is skipped with a warning.
#include <optional>
#include <string_view>
#include <vector>

#include "data/EquipmentSetInfo.h"
#include "kvl/data/InfoManager.h"
#include "net/messages/CS_EquipmentExpandData.h"

class EquipmentSetInfoManager : public KVL::InfoManager<EquipmentSetInfo, EquipmentSetInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_EquipmentSet"; }

  // The set of an equipment that belongs to a valid one; null otherwise.
  const EquipmentSetInfo* FindSet(int equipment_idn) const;
  // The sets of the equipment and of their jewels, in order, each once; none when none.
  std::optional<std::vector<const EquipmentSetInfo*>> FindSetAll(
      const std::optional<std::vector<CS_EquipmentExpandData>>& equipment_list) const;
  // The one set worn, when all of its effects are reached; null otherwise.
  const EquipmentSetInfo* FindFullSet(
      const std::optional<std::vector<CS_EquipmentExpandData>>& equipment_list) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
