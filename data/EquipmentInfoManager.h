#pragma once
// EquipmentInfoManager: the equipment table "TBL_Equipment" (server data, streaming, binary form),
// keyed by "IDN" and "ID". A row without either key, or of a loaded IDN, is skipped with a warning.
#include <string_view>
#include <vector>

#include "data/EquipmentInfo.h"
#include "kvl/data/InfoManager.h"

class EquipmentInfoManager : public KVL::InfoManager<EquipmentInfo, EquipmentInfoManager> {
 public:
  std::string_view DATA_ID() const override { return "TBL_Equipment"; }

  // The rows whose management flags share a bit with flag, in table order.
  std::vector<const EquipmentInfo*> GetInfoByManaged(eMANAGE_FILTER_FLAG flag) const;
  // The rows made from this material: grade and jewel slots descending, then socket and IDN
  // ascending.
  std::vector<const EquipmentInfo*> GetMakeEquipmentList(int resource_idn) const;
  // 0 for an unknown row.
  int GetGRValue(int idn) const;
  int GetGRValue(std::string_view id) const;
  int GetGrade(int idn) const;
  int GetGrade(std::string_view id) const;
  // The highest grade among the rows sharing a bit with the filter; 0 when none.
  int GetMaxGrade(eMANAGE_FILTER_FLAG manage_filter) const;
  // Null when the row or its slot is missing.
  const EquipmentSkillInfo* FindEquipSkillInfo(int equipment_idn, int slot) const;
  // The grade of the first row with that value; 1 when none.
  int GRValue2Grade(int value) const;
  // 1 for 101 to 200, 2 for 201 to 300, else 0.
  static int GRValue2GRType(int value);
  // The row's set, else the set of the equipment its promotion gives (followed once per row); 0
  // when none.
  int GetEquipmentSetSkillForProduct(const EquipmentInfo* equipment) const;

 protected:
  void ParsingRow(KVL::XmlSelector& row) override;
};
