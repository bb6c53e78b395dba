/*
 * Fills the equipment table row by row and answers look-ups by key, material, flags, grade and
 * promotion. ParsingRow checks the keys, then lets the entry made by NewInfo load itself from the
 * same row. List queries scan m_Infos and return pointers to its entries, not copies, while single
 * look-ups use the base class's key searches and fall back to a default for an unknown row.
 */
#include "data/EquipmentInfoManager.h"

#include <algorithm>

#include "data/NamedFlags.h"
#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void EquipmentInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  // The test comes before NewInfo, so the first row of an IDN stays as it was. Passing it does not
  // make a row valid: one without a socket is still stored, and callers learn that from IsValid.
  if (idn == 0 || id.empty() || ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("EquipmentInfo invalid or already exist IDN:{0} ID:{1}", idn, id);
    return;
  }
  NewInfo(idn, id).Load(row);
}

std::vector<const EquipmentInfo*> EquipmentInfoManager::GetInfoByManaged(
    eMANAGE_FILTER_FLAG flag) const {
  std::vector<const EquipmentInfo*> list;
  for (const EquipmentInfo& info : m_Infos) {
    if (info.HasManagedFilter(flag)) list.push_back(&info);
  }
  return list;
}

std::vector<const EquipmentInfo*> EquipmentInfoManager::GetMakeEquipmentList(
    int resource_idn) const {
  std::vector<const EquipmentInfo*> list;
  for (const EquipmentInfo& info : m_Infos) {
    // A row appears once even if it lists the material under two numbers. Rows without a positive
    // ProductionCost have an empty ProductionList and so do not appear.
    const bool made = std::any_of(
        info.ProductionList.begin(), info.ProductionList.end(),
        [&](const EquipmentProductionInfo& p) { return p.ReqMaterialIDN == resource_idn; });
    if (made) list.push_back(&info);
  }
  std::stable_sort(list.begin(), list.end(), [](const EquipmentInfo* a, const EquipmentInfo* b) {
    if (a->Grade != b->Grade) return a->Grade > b->Grade;
    if (a->JewelSlot != b->JewelSlot) return a->JewelSlot > b->JewelSlot;
    if (a->SocketType != b->SocketType) return a->SocketType < b->SocketType;
    // IDN is unique in the table, so this last key leaves no ties.
    return a->IDN < b->IDN;
  });
  return list;
}

int EquipmentInfoManager::GetGRValue(int idn) const {
  const EquipmentInfo* info = GetInfoByIntKey(idn);
  return info != nullptr ? info->GRValue : 0;
}

int EquipmentInfoManager::GetGRValue(std::string_view id) const {
  const EquipmentInfo* info = GetInfoByStrKey(id);
  return info != nullptr ? info->GRValue : 0;
}

int EquipmentInfoManager::GetGrade(int idn) const {
  const EquipmentInfo* info = GetInfoByIntKey(idn);
  return info != nullptr ? info->Grade : 0;
}

int EquipmentInfoManager::GetGrade(std::string_view id) const {
  const EquipmentInfo* info = GetInfoByStrKey(id);
  return info != nullptr ? info->Grade : 0;
}

int EquipmentInfoManager::GetMaxGrade(eMANAGE_FILTER_FLAG manage_filter) const {
  int grade = 0;
  for (const EquipmentInfo& info : m_Infos) {
    if (info.HasManagedFilter(manage_filter)) grade = std::max(grade, info.Grade);
  }
  return grade;
}

const EquipmentSkillInfo* EquipmentInfoManager::FindEquipSkillInfo(int equipment_idn,
                                                                   int slot) const {
  const EquipmentInfo* info = GetInfoByIntKey(equipment_idn);
  return info != nullptr ? info->GetEquipSkillInfo(slot) : nullptr;
}

int EquipmentInfoManager::GRValue2Grade(int value) const {
  for (const EquipmentInfo& info : m_Infos) {
    if (info.GRValue == value) return info.Grade;
  }
  return 1;
}

int EquipmentInfoManager::GRValue2GRType(int value) {
  if (value >= 101 && value <= 200) return 1;
  if (value >= 201 && value <= 300) return 2;
  return 0;
}

int EquipmentInfoManager::GetEquipmentSetSkillForProduct(const EquipmentInfo* equipment) const {
  // Promotions lead from row to row; a chain that comes back to a row it passed has no set.
  std::vector<int> visited;
  while (equipment != nullptr) {
    // The row's own set wins over its promotion. A set of -1 is no number to return, so the search
    // goes on to the promoted equipment.
    if (equipment->EquipSetIDN > 0) return equipment->EquipSetIDN;
    if (equipment->PromotionInfo.RewardType != eREWARD_TYPE::EquipmentIDN) return 0;
    if (std::find(visited.begin(), visited.end(), equipment->IDN) != visited.end()) return 0;
    visited.push_back(equipment->IDN);
    // A promotion to an unknown IDN gives null here, which ends the loop with 0.
    equipment = GetInfoByIntKey(equipment->PromotionInfo.RewardValue);
  }
  return 0;
}
