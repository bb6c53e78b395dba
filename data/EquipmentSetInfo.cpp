#include "data/EquipmentSetInfo.h"

#include <algorithm>

#include "data/EquipmentSetInfoManager.h"
#include "data/NumberedAttribute.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kSocketType("SocketType_{0}");
const NumberedAttribute kEquipIDN("EquipIDN_{0}");
const NumberedAttribute kJewelIDN("JewelIDN{0}_{1}");
const NumberedAttribute kSetCount("SetCount_{0}");
const NumberedAttribute kApplyType("ApplyType_{0}");
const NumberedAttribute kApplyFunc("ApplyFunc_{0}");
const NumberedAttribute kApplyValue("ApplyValue_{0}");
}  // namespace

int EquipmentSetRequireInfo::CheckRequire(const CS_EquipmentExpandData* equipment) const {
  if (equipment == nullptr || equipment->socket_type != SocketType) return 0;
  int count = equipment->equipment_idn == EquipmentIDN ? 1 : 0;
  if (equipment->equipment_resource_list) {
    std::vector<int> jewels = JewelIDNList;
    for (const CS_EquipmentResourceData& jewel : *equipment->equipment_resource_list) {
      const auto found = std::find(jewels.begin(), jewels.end(), jewel.resource_idn);
      if (found == jewels.end()) continue;
      jewels.erase(found);
      ++count;
    }
  }
  return count;
}

void EquipmentSetInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  IconID = XMLUtil::ParseAttribute(node, "IconID", "");
  RequireList.clear();
  ApplyList.clear();
  const int attributes = node.AttributeCount();
  for (int i = 1; i <= attributes; ++i) {
    EquipmentSetRequireInfo require;
    require.SocketType = XMLUtil::ParseAttribute(node, kSocketType(i), eEQUIP_SOCKET_TYPE::None);
    if (require.SocketType != eEQUIP_SOCKET_TYPE::None) {
      require.EquipmentIDN = XMLUtil::ParseAttribute<int>(node, kEquipIDN(i), 0);
      for (int j = 1; j <= attributes; ++j) {
        if (const int jewel = XMLUtil::ParseAttribute<int>(node, kJewelIDN(j, i), 0); jewel > 0)
          require.JewelIDNList.push_back(jewel);
      }
      RequireList.push_back(std::move(require));
    }
    EquipmentSetApplyInfo apply;
    apply.ApplyType = XMLUtil::ParseAttribute(node, kApplyType(i), eEQUIP_SET_APPLY_TYPE::None);
    if (apply.ApplyType != eEQUIP_SET_APPLY_TYPE::None) {
      apply.SetCount = XMLUtil::ParseAttribute<int>(node, kSetCount(i), 0);
      apply.ApplyFunctionType = XMLUtil::ParseAttribute(node, kApplyFunc(i), eFUNCTION_TYPE::None);
      apply.ApplyValue = XMLUtil::ParseAttribute<float>(node, kApplyValue(i), 0.0f);
      ApplyList.push_back(apply);
    }
  }
  std::stable_sort(ApplyList.begin(), ApplyList.end(),
                   [](const EquipmentSetApplyInfo& a, const EquipmentSetApplyInfo& b) {
                     return a.SetCount < b.SetCount;
                   });
  NameKey = KVL::Format("{0}_Name_{1}", EquipmentSetInfoManager::DATA_XML_ID, ID);
  DescKey = KVL::Format("{0}_Desc_{1}", EquipmentSetInfoManager::DATA_XML_ID, ID);
}

int EquipmentSetInfo::WornCount(const std::vector<CS_EquipmentExpandData>& equipment_list) const {
  int worn = 0;
  for (const EquipmentSetRequireInfo& require : RequireList) {
    const auto equipment = std::find_if(
        equipment_list.begin(), equipment_list.end(),
        [&](const CS_EquipmentExpandData& e) { return e.socket_type == require.SocketType; });
    if (equipment != equipment_list.end()) worn += require.CheckRequire(&*equipment);
  }
  return worn;
}

std::optional<std::vector<const EquipmentSetApplyInfo*>> EquipmentSetInfo::GetSetApplyList(
    const std::optional<std::vector<CS_EquipmentExpandData>>& equipment_list) const {
  if (!equipment_list || equipment_list->empty()) return std::nullopt;
  const int worn = WornCount(*equipment_list);
  std::vector<const EquipmentSetApplyInfo*> list;
  for (const EquipmentSetApplyInfo& apply : ApplyList) {
    if (apply.SetCount <= worn) list.push_back(&apply);
  }
  return list;
}
