#pragma once
// BattleContent: where a battle finds the design data it needs while it runs: skills by number,
// card rows (type, race, skill lists, leader buffs) and use items. The design tables implement it
// over their managers; ContentCatalogue holds rows given directly (tests, the headless driver).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/engine/SkillDesign.h"
#include "net/messages/Enums.h"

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

class BattleContent {
 public:
  virtual ~BattleContent() = default;
  virtual const SkillDesign* FindSkill(std::int32_t idn) const = 0;
  virtual const CardDesign* FindCard(std::int32_t idn) const = 0;
  virtual const UseItemDesign* FindUseItem(std::int32_t idn) const = 0;

  // The normal attack: skill 1 of the skill table.
  static constexpr std::int32_t kNormalAttackIdn = 1;
};
