#pragma once
// EquipmentSetInfo: one equipment set of "TBL_EquipmentSet": the pieces and jewels that belong to
// it, per socket ("SocketType_{i}", "EquipIDN_{i}", "JewelIDN{j}_{i}"), and the effects a card
// gains as more of them are worn ("SetCount_{i}", "ApplyType_{i}", "ApplyFunc_{i}",
// "ApplyValue_{i}"), ordered by the count they need. Texts: "TBL_EquipmentSet_Name_{ID}" and
// "TBL_EquipmentSet_Desc_{ID}".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kvl/data/EnumNames.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/Enums.h"

enum class eEQUIP_SET_APPLY_TYPE : int32_t { None = 0, Function = 1, Skill = 2 };

struct EquipmentSetRequireInfo {
  eEQUIP_SOCKET_TYPE SocketType = eEQUIP_SOCKET_TYPE::None;
  int EquipmentIDN = 0;
  std::vector<int> JewelIDNList;

  // 0 for no equipment or another socket; else 1 for the piece itself plus 1 for each of its jewels
  // that the list still holds (each listed jewel matches once).
  int CheckRequire(const CS_EquipmentExpandData* equipment) const;
};

struct EquipmentSetApplyInfo {
  int SetCount = 0;
  eEQUIP_SET_APPLY_TYPE ApplyType = eEQUIP_SET_APPLY_TYPE::None;
  eFUNCTION_TYPE ApplyFunctionType = eFUNCTION_TYPE::None;
  float ApplyValue = 0;
};

class EquipmentSetInfo : public KVL::InfoBase {
 public:
  int IDN = 0;
  std::string ID;
  std::string IconID;
  std::vector<EquipmentSetRequireInfo> RequireList;
  std::vector<EquipmentSetApplyInfo> ApplyList;
  std::string NameKey;
  std::string DescKey;

  bool IsValid() const override { return IDN >= 1 && !ID.empty() && !ApplyList.empty(); }
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  // How many of the set's pieces and jewels the equipment wears.
  int WornCount(const std::vector<CS_EquipmentExpandData>& equipment_list) const;
  // The effects the worn count reaches, in ApplyList order; none for no equipment.
  std::optional<std::vector<const EquipmentSetApplyInfo*>> GetSetApplyList(
      const std::optional<std::vector<CS_EquipmentExpandData>>& equipment_list) const;
};

template <>
struct KVL::EnumNames<eEQUIP_SET_APPLY_TYPE> {
  using E = eEQUIP_SET_APPLY_TYPE;
  static constexpr std::string_view TypeName = "eEQUIP_SET_APPLY_TYPE";
  static constexpr std::pair<std::string_view, E> Entries[] = {
      {"None", E::None}, {"Function", E::Function}, {"Skill", E::Skill}};
};
