/*
 * Turns one XML row into a piece of equipment and answers questions about its abilities, filters,
 * skill slots and set. Load does the parsing: plain attributes first, then a loop over the
 * numbered families, then dissolve, promotion, flags, custom values and text keys. Numbered
 * entries that fail their family's test are dropped without a message, so a list position need not
 * equal the number in the attribute name. The queries read what Load stored, except the set check,
 * which also asks the set table at the time of the call.
 */
#include "data/EquipmentInfo.h"

#include "battle/vocab/SkillFunctionBase.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/NamedFlags.h"
#include "data/NumberedAttribute.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kAbilityFunction("AbilityFunction_{0}");
const NumberedAttribute kAbilityValue("AbilityValue_{0}");
const NumberedAttribute kAbilityValueUpgrade("AbilityValueUpgrade_{0}");
const NumberedAttribute kMaterialIDN("ReqMaterialIDN_{0}");
const NumberedAttribute kMaterialCount("ReqMaterialCount_{0}");
const NumberedAttribute kNeedEnchant("Skill_NeedEnchant_{0}");
const NumberedAttribute kGroupIDN("Skill_GroupIDN_{0}");
// The slot number comes first, then the cost number: kOpenCost(1, 2) names "Skill_OpenCost_1_2".
const NumberedAttribute kOpenCost("Skill_OpenCost_{0}_{1}");
const NumberedAttribute kChangeCostA("Skill_ChangeCostA_{0}_{1}");
const NumberedAttribute kChangeCostB("Skill_ChangeCostB_{0}_{1}");
const NumberedAttribute kPromotionType("Promotion_ReqType_{0}");
const NumberedAttribute kPromotionValue("Promotion_ReqValue_{0}");
const NumberedAttribute kPromotionCount("Promotion_ReqCount_{0}");

// Collects the costs of one slot. The three lists are filled independently, so entries at the same
// position in two lists may come from different cost numbers.
EquipmentSkillInfo ReadSkillSlot(int slot, int need_enchant, int group,
                                 const KVL::XmlSelector& node, int attributes) {
  EquipmentSkillInfo info{slot, need_enchant, group, {}, {}, {}};
  for (int i = 1; i < attributes; ++i) {
    // Text that does not parse is skipped and the probing goes on: "Gold;0;100" followed by "bad"
    // leaves one open cost.
    if (auto cost = CS_RewardData::Parse(node.Attribute(kOpenCost(slot, i)).value_or("")))
      info.OpenCostList.push_back(*cost);
    if (auto cost = CS_PriorityRequireItemData::ParseItem(
            node.Attribute(kChangeCostA(slot, i)).value_or(""))) {
      info.ChangeCostList_A.push_back(std::move(*cost));
    }
    if (auto cost = CS_PriorityRequireItemData::ParseItem(
            node.Attribute(kChangeCostB(slot, i)).value_or(""))) {
      info.ChangeCostList_B.push_back(std::move(*cost));
    }
  }
  return info;
}

}  // namespace

void EquipmentInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  IconID = XMLUtil::ParseAttribute(node, "IconID", "");
  SocketType = XMLUtil::ParseAttribute(node, "SocketType", eEQUIP_SOCKET_TYPE::None);
  Grade = XMLUtil::ParseAttribute<int>(node, "Grade", 0);
  JewelSlot = XMLUtil::ParseAttribute<int>(node, "JewelSlot", 0);
  Level = XMLUtil::ParseAttribute<int>(node, "Level", 0);
  UpgradeCostType = XMLUtil::ParseAttribute(node, "UpgradeCostType", ePOINT_TYPE::Gold);
  UpgradeCost = XMLUtil::ParseAttribute<int>(node, "UpgradeCost", 0);
  ProductionCost = XMLUtil::ParseAttribute<int>(node, "ProductionCost", 0);
  ProductionCriIDN = XMLUtil::ParseAttribute<int>(node, "ProductionCriIDN", 0);
  ProductionCriRate = XMLUtil::ParseAttribute<int>(node, "ProductionCriRate", 0);

  // The code below only appends to these lists, so a second Load on the same object would keep the
  // old row's entries without this. The plain fields need no reset, as each is assigned its
  // attribute or its default.
  AbilityList.clear();
  ProductionList.clear();
  EquipSkillList.clear();
  PromotionInfo.ReqList.clear();
  const int attributes = node.AttributeCount();
  for (int n = 1; n <= attributes; ++n) {
    EquipmentAbilityInfo ability;
    ability.Function = XMLUtil::ParseAttribute(node, kAbilityFunction(n), eFUNCTION_TYPE::None);
    if (ability.IsValid()) {
      ability.Value = XMLUtil::ParseAttribute<float>(node, kAbilityValue(n), 0.0f);
      ability.ValueUpgrade = XMLUtil::ParseAttribute<float>(node, kAbilityValueUpgrade(n), 0.0f);
      // The unit comes from the function, not from the row. GetFunctionValue uses it to tell plain
      // values from percentages.
      ability.ValueType = SkillFunctionBase::GetValueType(ability.Function);
      AbilityList.push_back(ability);
    }
    // ProductionCost must be read before this loop: at 0 or below, the row's materials are ignored
    // even when they are written out.
    if (ProductionCost > 0) {
      const int material = XMLUtil::ParseAttribute<int>(node, kMaterialIDN(n), 0);
      const int count = XMLUtil::ParseAttribute<int>(node, kMaterialCount(n), 0);
      if (material > 0 && count > 0) ProductionList.push_back({material, count});
    }
    // The default -1 stands for a missing attribute, because 0 is a real requirement that keeps
    // the slot. The number n is stored as SlotIdx, so GetEquipSkillInfo still finds a slot by its
    // number when earlier ones were dropped.
    const int needEnchant = XMLUtil::ParseAttribute<int>(node, kNeedEnchant(n), -1);
    const int group = XMLUtil::ParseAttribute<int>(node, kGroupIDN(n), 0);
    if (needEnchant >= 0 && group > 0)
      EquipSkillList.push_back(ReadSkillSlot(n, needEnchant, group, node, attributes));
  }

  DissolveInfo.CostType = XMLUtil::ParseAttribute(node, "Dissolve_CostType", eREWARD_TYPE::None);
  DissolveInfo.CostValue = XMLUtil::ParseAttribute<int>(node, "Dissolve_CostValue", 0);
  DissolveInfo.CostCount = XMLUtil::ParseAttribute<int>(node, "Dissolve_CostCount", 0);
  DissolveInfo.RewardType =
      XMLUtil::ParseAttribute(node, "Dissolve_RewardType", eREWARD_TYPE::None);
  DissolveInfo.RewardValue = XMLUtil::ParseAttribute<int>(node, "Dissolve_RewardValue", 0);
  DissolveInfo.RewardCountMin = XMLUtil::ParseAttribute<int>(node, "Dissolve_RewardCountMin", 0);
  DissolveInfo.RewardCountMax = XMLUtil::ParseAttribute<int>(node, "Dissolve_RewardCountMax", 0);

  PromotionInfo.CostType = XMLUtil::ParseAttribute(node, "Promotion_CostType", eREWARD_TYPE::None);
  PromotionInfo.CostValue = XMLUtil::ParseAttribute<int>(node, "Promotion_CostValue", 0);
  PromotionInfo.CostCount = XMLUtil::ParseAttribute<int>(node, "Promotion_CostCount", 0);
  PromotionInfo.RewardType =
      XMLUtil::ParseAttribute(node, "Promotion_RewardType", eREWARD_TYPE::None);
  PromotionInfo.RewardValue = XMLUtil::ParseAttribute<int>(node, "Promotion_RewardValue", 0);
  PromotionInfo.RewardCount = XMLUtil::ParseAttribute<int>(node, "Promotion_RewardCount", 0);
  for (int n = 1; n <= attributes; ++n) {
    EquipmentPromotionInfo::PromotionReqInfo req;
    req.ReqType = XMLUtil::ParseAttribute(node, kPromotionType(n), eREWARD_TYPE::None);
    req.ReqValue = XMLUtil::ParseAttribute<int>(node, kPromotionValue(n), 0);
    req.ReqCount = XMLUtil::ParseAttribute<int>(node, kPromotionCount(n), 0);
    // ReqValue is not tested, so a Gold requirement with value 0 and count 10 is kept.
    if (req.ReqType != eREWARD_TYPE::None && req.ReqCount > 0) PromotionInfo.ReqList.push_back(req);
  }

  GoldPrice = XMLUtil::ParseAttribute<int>(node, "GoldPrice", 0);
  GRValue = XMLUtil::ParseAttribute<int>(node, "GRValue", 0);
  EquipSetIDN = XMLUtil::ParseAttribute<int>(node, "Set_IDN", 0);
  ManageFilter = XMLUtil::ParseAttribute<int>(node, "ManageFilter", 0);
  ManageFilterFlag = NamedFlagsOf<eMANAGE_FILTER_FLAG>(ManageFilter);
  EquipFilterFlag = XMLUtil::ParseAttribute(node, "EquipFilter", eEQUIP_FILTER_FLAG::None);

  CustomValues.clear();
  std::vector<std::string_view> pieces;
  const std::string_view custom = node.Attribute("CustomValues").value_or("");
  // Splits at commas and keeps empty pieces, because a piece's position decides its meaning: ",2"
  // gives an empty piece 0 and "2" as piece 1. Letting start reach custom.size() yields the empty
  // piece after a trailing comma; after the last piece, end + 1 passes the size and ends the loop.
  for (size_t start = 0; !custom.empty() && start <= custom.size();) {
    size_t end = custom.find(',', start);
    if (end == std::string_view::npos) end = custom.size();
    pieces.push_back(KVL::Ascii::Trim(custom.substr(start, end - start)));
    start = end + 1;
  }
  for (eEquipCustomValueType type :
       {eEquipCustomValueType::UpgradeExp, eEquipCustomValueType::UpgradeCost}) {
    // The enum's number is the piece's position, so the enum values must follow the order of the
    // text.
    const size_t position = static_cast<size_t>(type);
    float value = 0;
    std::string error;
    // A missing or unreadable piece makes no map entry, which lets GetCustomValue tell it from a
    // written 0. "1.5, x" stores 1.5 for UpgradeExp and nothing for UpgradeCost.
    if (position < pieces.size() && KVL::XMLUtil::TryParse(pieces[position], value, error))
      CustomValues[type] = value;
  }

  // Both keys contain ID, so they can be built only after ID has been read.
  NameKey = KVL::Format("{0}_Name_{1}", EquipmentInfoManager::DATA_XML_ID, ID);
  DescriptionKey = KVL::Format("{0}_Description_{1}", EquipmentInfoManager::DATA_XML_ID, ID);
}

float EquipmentInfo::GetFunctionValue(eFUNCTION_TYPE func, int upgrade) const {
  float total = 0;
  for (const EquipmentAbilityInfo& ability : AbilityList) {
    if (ability.Function != func) continue;
    const float value = ability.GetValue(upgrade);
    // Growth is added before the scaling, and several abilities of the same function add up. A
    // plain 50 with 5 per level is 60 at level 2; a percentage of 10 without growth is 0.1.
    total += ability.ValueType == eFUNCTION_VALUE_TYPE::Value ? value : value * 0.01f;
  }
  return total;
}

const EquipmentAbilityInfo* EquipmentInfo::GetAbilityBySocket(eEQUIP_SOCKET_TYPE socket) const {
  // The position counts the abilities that were kept, not the attribute numbers. With only
  // AbilityFunction_1 and AbilityFunction_3 in the row, the armour socket gets position 1, which
  // is the ability numbered 3.
  const int position = static_cast<int>(socket) - 1;
  if (position < 0 || position > 2 || position >= static_cast<int>(AbilityList.size()))
    return nullptr;
  return &AbilityList[static_cast<size_t>(position)];
}

float EquipmentInfo::GetFunctionValueBySocket(eFUNCTION_TYPE func, eEQUIP_SOCKET_TYPE socket,
                                              int upgrade) const {
  const EquipmentAbilityInfo* ability = GetAbilityBySocket(socket);
  // The value stays in the table's own unit: a percentage of 10 is returned as 10 here, but as 0.1
  // by GetFunctionValue.
  return ability != nullptr && ability->Function == func ? ability->GetValue(upgrade) : 0.0f;
}

bool EquipmentInfo::GetCustomValue(eEquipCustomValueType type, float& value) const {
  const auto found = CustomValues.find(type);
  value = found != CustomValues.end() ? found->second : 0.0f;
  return found != CustomValues.end();
}

eEQUIP_FILTER_FLAG EquipmentInfo::GetUpgradeFilter() const {
  // Only SocketType decides, not the row's own EquipFilterFlag. Sockets without a case, such as
  // Jewel, give None.
  switch (SocketType) {
    case eEQUIP_SOCKET_TYPE::Weapon:
      return eEQUIP_FILTER_FLAG::ResWeaponUpgrade;
    case eEQUIP_SOCKET_TYPE::Armor:
      return eEQUIP_FILTER_FLAG::ResArmorUpgrade;
    case eEQUIP_SOCKET_TYPE::Accessary:
      return eEQUIP_FILTER_FLAG::ResAccessaryUpgrade;
    default:
      return eEQUIP_FILTER_FLAG::None;
  }
}

bool EquipmentInfo::HasManagedFilter(eMANAGE_FILTER_FLAG flag) const {
  return SharesBit(flag, ManageFilterFlag);
}

bool EquipmentInfo::HasEquipFilter(eEQUIP_FILTER_FLAG flag) const {
  // One common bit is enough: ResEquipUpgrade is 7, so it matches a row that holds just
  // ResArmorUpgrade, which is 2.
  return SharesBit(flag, EquipFilterFlag);
}

const EquipmentSkillInfo* EquipmentInfo::GetEquipSkillInfo(int slot) const {
  for (const EquipmentSkillInfo& info : EquipSkillList) {
    if (info.SlotIdx == slot) return &info;
  }
  return nullptr;
}

bool EquipmentInfo::HasEquipmentSet(bool for_product) const {
  // Settles each number below 1 without asking the set table. Zero means no set in either mode.
  if (EquipSetIDN < 1) return for_product && EquipSetIDN == -1;
  // Looked up afresh on each call, so the answer for the same row can change once the set table is
  // loaded.
  const EquipmentSetInfo* set = EquipmentSetInfoManager::Instance().GetInfoByIntKey(EquipSetIDN);
  return set != nullptr && set->IsValid();
}
