#pragma once
// IconTablePort: the design tables and game formulas of the static-data subsystem as the icons, the
// item widgets, the tooltips and the reward widgets read them (InfoStatic, GameItemInfo, the card,
// card type, card piece, equipment, equipment set, game item, use item, dungeon and skill tables, and
// GameCalculator). The rows are the fields these widgets use, copied from the table's rows.
// Without the tables every id is empty and no row is found; the formulas leave rewards as they are.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

struct CS_EquipmentExpandData;

class IconTablePort : public ServicePort<IconTablePort> {
 public:
  // CardInfo; CannotSummon is its card filter flag of that name.
  // Every member has an initializer, so a row may name only the fields it needs.
  struct CardRow {
    int IDN = 0;
    std::string ID{};
    std::string ImageID{};
    int Grade = 0;
    eCARD_RACE_TYPE RaceType = eCARD_RACE_TYPE::None;
    std::string CardTypeID{};
    std::string NameKey{};
    std::string DescriptionKey{};
    int CPMake = 0;
    bool CannotSummon = false;
  };
  // EquipmentInfo; ResWeaponUpgrade is its equipment filter flag of that name.
  struct EquipmentRow {
    int IDN = 0;
    std::string ID;
    std::string IconID;
    eEQUIP_SOCKET_TYPE SocketType = eEQUIP_SOCKET_TYPE::None;
    int Grade = 0;
    int JewelSlot = 0;
    std::string NameKey;
    bool ResWeaponUpgrade = false;
  };
  // An ability of a socket resource: its function type by name and the value at an upgrade.
  struct FunctionValue {
    std::string FunctionType;
    float Value = 0.0f;
  };
  struct EquipmentSetApply {
    int SetCount = 0;
    int ApplyType = 0;  // 1 function, 2 skill
    std::string ApplyFunctionType;
    float ApplyValue = 0.0f;
  };
  struct EquipmentSetRow {
    int IDN = 0;
    std::string IconID;
    std::string NameKey;
    std::string DescKey;
    std::vector<EquipmentSetApply> ApplyList;
  };
  // GameItemInfo: types and functions by their enumerator names; DeleteTime is the maximum date
  // for an item that never expires.
  struct GameItemRow {
    int IDN = 0;
    std::string ItemType{};
    bool HasAbility = false;
    std::string OptionFunction{};
    float OptionValue = 0.0f;
    int OptionDuration = 0;  // seconds
    int UseCoolTime = 0;     // seconds
    int OptionMaxCount = 0;
    KVL::DateTime DeleteTime = KVL::DateTime::MaxValue();
  };
  struct UseItemRow {
    int IDN = 0;
    std::string IconID;
    std::string NameKey;
    std::string ActiveSkillID;
  };
  // DungeonInfo: the dungeon's name key and the key of its background image.
  struct DungeonRow {
    int IDN = 0;
    std::string NameKey{};
    std::string BgiKey{};
  };
  // SkillInfo; SkillType 1 passive, 2 active, 3 theme.
  struct SkillRow {
    int IDN = 0;
    std::string ID;
    std::string NameKey;
    int SkillType = 0;
    float CastingTime = 0.0f;
    float CoolTime = 0.0f;
  };

  // ---- icon ids (InfoStatic, GameItemInfo)
  virtual std::string GachaIconID(int /*gachaIdn*/) { return {}; }
  virtual std::string GiftBoxIconID(int /*giftBoxIdn*/) { return {}; }
  virtual std::string GameItemIconID(int /*gameItemIdn*/) { return {}; }

  // ---- cards
  virtual std::optional<CardRow> Card(int /*idn*/) { return std::nullopt; }
  // The main type of a card type id by its enumerator name (eCARD_TYPE); "None" for an id the
  // card type table lacks.
  virtual std::string CardMainType(std::string_view /*cardTypeId*/) { return "None"; }
  // CardInfo.ParseCPValue: "[#v]" of the card's text replaced by its card-piece value in the colour.
  virtual std::string ParseCPValue(int /*cardIdn*/, std::string_view text, std::string_view /*colorCode*/) {
    return std::string(text);
  }
  // Pieces needed from enchant level 1 to that level for the grade.
  virtual int TotalEnchantPieceValue(int /*grade*/, int /*enchant*/) { return 0; }

  // ---- equipment
  virtual std::optional<EquipmentRow> Equipment(int /*idn*/) { return std::nullopt; }
  virtual std::optional<EquipmentRow> EquipmentByKey(std::string_view /*id*/) { return std::nullopt; }
  // The equipment a resource makes, in the table's order (grade and jewel slots descending, then
  // socket type and IDN).
  virtual std::vector<int> MakeEquipmentList(int /*resourceIdn*/) { return {}; }
  // The resource's ability for a socket type at an upgrade value; none without one.
  virtual std::optional<FunctionValue> ResourceFunction(int /*resourceIdn*/, eEQUIP_SOCKET_TYPE /*socket*/,
                                                        int /*upgrade*/) {
    return std::nullopt;
  }
  virtual std::optional<EquipmentSetRow> EquipmentSet(int /*idn*/) { return std::nullopt; }
  // The set that exactly one full set of the equipment forms, all of its apply entries met.
  virtual std::optional<int> FindFullSet(const std::vector<CS_EquipmentExpandData>& /*equipment*/) {
    return std::nullopt;
  }

  // ---- items
  virtual std::optional<GameItemRow> GameItem(int /*idn*/) { return std::nullopt; }
  // GameItemInfo.GetGameItemInfo: the item's localised name (description false) or description.
  virtual std::string GameItemText(int /*idn*/, bool /*description*/) { return {}; }
  virtual std::optional<UseItemRow> UseItem(int /*idn*/) { return std::nullopt; }

  // ---- skills
  virtual std::optional<SkillRow> Skill(int /*idn*/) { return std::nullopt; }
  virtual std::optional<DungeonRow> Dungeon(int /*idn*/) { return std::nullopt; }
  virtual std::optional<SkillRow> SkillByID(std::string_view /*id*/) { return std::nullopt; }
  // SkillInfo.GetDescription, with link markup when asked (no battle card, no addition link).
  virtual std::string SkillDescription(int /*idn*/, bool /*withLinks*/) { return {}; }
  // "TBL_Skill_TagDesc_{0}" of a tag, empty when the key is missing.
  virtual std::string TagDescription(std::string_view /*tag*/) { return {}; }

  // ---- formulas (GameCalculator)
  // Rewards of equal type and value added up, except the ignored types (one entry each).
  virtual std::vector<CS_RewardData> RealRewardSum(const std::vector<CS_RewardData>& rewards,
                                                   const std::vector<eREWARD_TYPE>& /*ignored*/) {
    return rewards;
  }
  // The reward with its count reduced by the membership discount rate.
  virtual CS_RewardData CalcMembershipDiscount(const CS_RewardData& reward, float /*rate*/,
                                               const std::vector<eREWARD_TYPE>& /*onlyTypes*/) {
    return reward;
  }
};
