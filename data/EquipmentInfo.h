#pragma once
// EquipmentInfo: one piece of equipment or one jewel of "TBL_Equipment": socket, grade,
// abilities with their growth per upgrade level, upgrade and production costs, skill slots, set,
// dissolve and promotion rules. Numbered families, n probed up to the row's attribute count:
//   "AbilityFunction_{n}", "AbilityValue_{n}", "AbilityValueUpgrade_{n}"     abilities
//   "ReqMaterialIDN_{n}", "ReqMaterialCount_{n}"   production materials (only with a
//   ProductionCost) "Skill_NeedEnchant_{n}", "Skill_GroupIDN_{n}"   skill slots, with their costs
//     "Skill_OpenCost_{n}_{i}", "Skill_ChangeCostA_{n}_{i}", "Skill_ChangeCostB_{n}_{i}" (i below
//     the count)
//   "Promotion_ReqType_{n}", "Promotion_ReqValue_{n}", "Promotion_ReqCount_{n}"
// "CustomValues" holds, separated by ",", the upgrade experience and upgrade cost multipliers.
// Texts: "TBL_Equipment_Name_{ID}" and "TBL_Equipment_Description_{ID}".
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/CS_PriorityRequireItemData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

enum class eEQUIP_FILTER_FLAG : int32_t {
  None = 0,
  ResWeaponUpgrade = 1,
  ResArmorUpgrade = 2,
  ResAccessaryUpgrade = 4,
  ResEquipUpgrade = 7,
};

struct EquipmentAbilityInfo {
  eFUNCTION_TYPE Function = eFUNCTION_TYPE::None;
  float Value = 0;
  float ValueUpgrade = 0;
  eFUNCTION_VALUE_TYPE ValueType = eFUNCTION_VALUE_TYPE::None;

  float GetValue(int upgrade) const { return Value + ValueUpgrade * static_cast<float>(upgrade); }
  bool IsValid() const { return Function != eFUNCTION_TYPE::None; }
};

struct EquipmentProductionInfo {
  int ReqMaterialIDN = 0;
  int ReqMaterialCount = 0;
};

struct EquipmentSkillInfo {
  int SlotIdx = 0;
  int NeedEnchant = -1;
  int SkillGroupIDN = 0;
  std::vector<CS_RewardData> OpenCostList;
  std::vector<CS_PriorityRequireItemData> ChangeCostList_A;
  std::vector<CS_PriorityRequireItemData> ChangeCostList_B;
};

struct EquipmentDissolveInfo {
  eREWARD_TYPE CostType = eREWARD_TYPE::None;
  int CostValue = 0;
  int CostCount = 0;
  eREWARD_TYPE RewardType = eREWARD_TYPE::None;
  int RewardValue = 0;
  int RewardCountMin = 0;
  int RewardCountMax = 0;

  bool IsValid() const {
    return RewardType != eREWARD_TYPE::None && RewardCountMin >= 1 &&
           RewardCountMax > RewardCountMin;
  }
};

struct EquipmentPromotionInfo {
  struct PromotionReqInfo {
    eREWARD_TYPE ReqType = eREWARD_TYPE::None;
    int ReqValue = 0;
    int ReqCount = 0;
  };

  eREWARD_TYPE CostType = eREWARD_TYPE::None;
  int CostValue = 0;
  int CostCount = 0;
  eREWARD_TYPE RewardType = eREWARD_TYPE::None;
  int RewardValue = 0;
  int RewardCount = 0;
  std::vector<PromotionReqInfo> ReqList;

  bool IsValid() const { return RewardType != eREWARD_TYPE::None; }
};

class EquipmentInfo : public KVL::InfoBase {
 public:
  enum class eEquipCustomValueType : int32_t { UpgradeExp = 0, UpgradeCost = 1 };

  int IDN = 0;
  std::string ID;
  std::string IconID;
  eEQUIP_SOCKET_TYPE SocketType = eEQUIP_SOCKET_TYPE::None;
  int Grade = 0;
  int JewelSlot = 0;
  int Level = 0;
  ePOINT_TYPE UpgradeCostType = ePOINT_TYPE::Gold;
  int UpgradeCost = 0;
  int ProductionCost = 0;
  int ProductionCriIDN = 0;
  int ProductionCriRate = 0;
  std::vector<EquipmentAbilityInfo> AbilityList;
  std::vector<EquipmentProductionInfo> ProductionList;
  std::vector<EquipmentSkillInfo> EquipSkillList;
  EquipmentDissolveInfo DissolveInfo;
  EquipmentPromotionInfo PromotionInfo;
  int GoldPrice = 0;
  int GRValue = 0;
  int EquipSetIDN = 0;  // -1: the set is chosen at production
  int ManageFilter = 0;
  eMANAGE_FILTER_FLAG ManageFilterFlag = eMANAGE_FILTER_FLAG::None;
  eEQUIP_FILTER_FLAG EquipFilterFlag = eEQUIP_FILTER_FLAG::None;
  std::map<eEquipCustomValueType, float> CustomValues;
  std::string NameKey;
  std::string DescriptionKey;

  bool IsValid() const override {
    return IDN >= 1 && !ID.empty() && SocketType != eEQUIP_SOCKET_TYPE::None;
  }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // The sum of the abilities of that function at the upgrade level, hundredths unless the ability
  // is a plain value.
  float GetFunctionValue(eFUNCTION_TYPE func, int upgrade) const;
  // The first, second or third ability for a weapon, armour or accessary socket; null otherwise.
  const EquipmentAbilityInfo* GetAbilityBySocket(eEQUIP_SOCKET_TYPE socket) const;
  float GetFunctionValueBySocket(eFUNCTION_TYPE func, eEQUIP_SOCKET_TYPE socket, int upgrade) const;
  // False, with value 0, when the row has no such custom value.
  bool GetCustomValue(eEquipCustomValueType type, float& value) const;
  // The upgrade-material filter of the row's socket.
  eEQUIP_FILTER_FLAG GetUpgradeFilter() const;
  bool HasManagedFilter(eMANAGE_FILTER_FLAG flag) const;
  bool HasEquipFilter(eEQUIP_FILTER_FLAG flag) const;
  bool IsEnableSell() const { return GoldPrice >= 0; }
  bool IsEnableDissolve() const { return DissolveInfo.RewardType != eREWARD_TYPE::None; }
  bool IsEnablePromotion() const { return PromotionInfo.RewardType != eREWARD_TYPE::None; }
  bool HasEquipSkill() const { return !EquipSkillList.empty(); }
  const EquipmentSkillInfo* GetEquipSkillInfo(int slot) const;
  // A valid set row for the row's set; a set chosen at production (-1) counts only for_product.
  bool HasEquipmentSet(bool for_product) const;
};

template <>
struct KVL::EnumNames<eEQUIP_FILTER_FLAG> {
  using E = eEQUIP_FILTER_FLAG;
  static constexpr std::string_view TypeName = "eEQUIP_FILTER_FLAG";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None},
      {"ResWeaponUpgrade", E::ResWeaponUpgrade},
      {"ResArmorUpgrade", E::ResArmorUpgrade},
      {"ResAccessaryUpgrade", E::ResAccessaryUpgrade},
      {"ResEquipUpgrade", E::ResEquipUpgrade}};
};

template <>
struct KVL::EnumNames<EquipmentInfo::eEquipCustomValueType> {
  using E = EquipmentInfo::eEquipCustomValueType;
  static constexpr std::string_view TypeName = "eEquipCustomValueType";
  static constexpr std::pair<std::string_view, E> Entries[] = {{"UpgradeExp", E::UpgradeExp},
                                                               {"UpgradeCost", E::UpgradeCost}};
};
