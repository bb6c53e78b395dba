#pragma once
// BattleContent: where a battle finds the design data it needs while it runs: skills by number,
// card rows (type, race, skill lists, leader buffs) and use items. The design tables implement it
// over their managers; ContentCatalogue holds rows given directly (tests, the headless driver).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/SkillDesign.h"
#include "battle/vocab/SkillAdditionLinkData.h"
#include "net/messages/Enums.h"

struct CS_CardBaseData;

struct CardDesign {
  struct LeaderBuff {
    eFUNCTION_TYPE function = eFUNCTION_TYPE::None;
    float value = 0;  // as the card table writes it
  };
  std::int32_t idn = 0;
  std::string id;
  std::int32_t grade = 1;
  eCARD_TYPE main_type = eCARD_TYPE::None;
  eCARD_RACE_TYPE race = eCARD_RACE_TYPE::None;
  std::vector<std::int32_t> passive_skills;
  std::vector<std::int32_t> active_skills;
  std::string effect_id;
  std::vector<LeaderBuff> leader_buffs;
};

struct UseItemDesign {
  std::int32_t idn = 0;
  std::string id;
  std::int32_t skill_idn = 0;
};

// What a card's worn equipment gives it in a battle, as the design tables read its equipment list.
struct EquipmentLoadout {
  struct FunctionValue {
    eFUNCTION_TYPE function = eFUNCTION_TYPE::None;
    float value = 0;  // as the tables write it
  };
  struct EquipmentSkill {
    std::int32_t skill_idn = 0;
    std::int32_t equipment_idn = 0;
    std::int32_t expand_idn = 0;
    int slot = 0;
    std::optional<SkillAdditionLinkData> link;  // the skill's fixed values, with the item's upgrade
  };
  struct SetSkill {
    std::int32_t set_idn = 0;
    std::int32_t skill_idn = 0;
  };
  // The items' abilities and jewels, then the function effects of the worn sets.
  std::vector<FunctionValue> functions;
  // The skills of the slots the items' upgrades have opened, item by item.
  std::vector<EquipmentSkill> equipment_skills;
  // The worn sets that have a skill effect, reached or not.
  std::vector<std::int32_t> skill_sets;
  // The skill effects the worn sets reach.
  std::vector<SetSkill> set_skills;
};

class BattleContent {
 public:
  virtual ~BattleContent() = default;
  virtual const SkillDesign* FindSkill(std::int32_t idn) const = 0;
  virtual const CardDesign* FindCard(std::int32_t idn) const = 0;
  virtual const UseItemDesign* FindUseItem(std::int32_t idn) const = 0;
  // The card's equipment in battle terms; nothing for a card without equipment.
  virtual EquipmentLoadout FindEquipment(const CS_CardBaseData& /*card*/) const { return {}; }

  // The normal attack: skill 1 of the skill table.
  static constexpr std::int32_t kNormalAttackIdn = 1;
};
