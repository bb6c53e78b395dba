#include "data/EquipmentSetInfoManager.h"

#include <algorithm>
#include <stdexcept>

#include "data/EquipmentInfoManager.h"
#include "kvl/data/Format.h"
#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

void EquipmentSetInfoManager::ParsingRow(KVL::XmlSelector& row) {
  const int idn = XMLUtil::ParseAttribute<int>(row, "IDN", 0);
  if (idn == 0) throw std::runtime_error(KVL::Format("EquipmentSetInfo invalid IDN:{0}", idn));
  const std::string id = XMLUtil::ParseAttribute(row, "ID", "");
  if (ContainsIntKey(idn)) {
    KVL::Log::WriteWarning("EquipmentSetInfo invalid or already exist IDN:{0} ID:{1}", idn, id);
    return;
  }
  NewInfo(idn, id).Load(row);
}

const EquipmentSetInfo* EquipmentSetInfoManager::FindSet(int equipment_idn) const {
  const EquipmentInfo* equipment = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
  if (equipment == nullptr || !equipment->HasEquipmentSet(false)) return nullptr;
  return GetInfoByIntKey(equipment->EquipSetIDN);
}

std::optional<std::vector<const EquipmentSetInfo*>> EquipmentSetInfoManager::FindSetAll(
    const std::optional<std::vector<CS_EquipmentExpandData>>& equipment_list) const {
  if (!equipment_list || equipment_list->empty()) return std::nullopt;
  std::vector<const EquipmentSetInfo*> sets;
  const auto add = [&sets](const EquipmentSetInfo* set) {
    if (set == nullptr) return;
    const bool known = std::any_of(sets.begin(), sets.end(),
                                   [&](const EquipmentSetInfo* s) { return s->IDN == set->IDN; });
    if (!known) sets.push_back(set);
  };
  for (const CS_EquipmentExpandData& equipment : *equipment_list) {
    add(FindSet(equipment.equipment_idn));
    if (equipment.equipment_resource_list) {
      for (const CS_EquipmentResourceData& jewel : *equipment.equipment_resource_list)
        add(FindSet(jewel.resource_idn));
    }
  }
  if (sets.empty()) return std::nullopt;
  return sets;
}

const EquipmentSetInfo* EquipmentSetInfoManager::FindFullSet(
    const std::optional<std::vector<CS_EquipmentExpandData>>& equipment_list) const {
  const auto sets = FindSetAll(equipment_list);
  if (!sets || sets->size() != 1) return nullptr;
  const EquipmentSetInfo* set = sets->front();
  const auto reached = set->GetSetApplyList(equipment_list);
  return reached && reached->size() == set->ApplyList.size() ? set : nullptr;
}
