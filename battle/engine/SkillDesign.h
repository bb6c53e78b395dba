#pragma once
// SkillDesign: a skill as the battle reads it: the fields of a skill-table row with its actions and
// their conditions, values as the table writes them (a percent-valued function's 15 means 0.15).
// The design tables fill these from their rows; tests and the headless driver fill them directly.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kvl/data/FloatValueRange.h"
#include "kvl/data/IntValueRange.h"
#include "net/messages/Enums.h"

struct SkillConditionPart {
  eSKILL_CONDITION_TYPE type = eSKILL_CONDITION_TYPE::None;
  std::vector<eCARD_RACE_TYPE> races;
  std::vector<eCARD_STATE_TYPE> states;
  std::vector<eCARD_TYPE> card_types;
  float value = 0;  // HPLow and HPHigh: a percentage of max HP

  // Whether the part asks anything at all (a part of an unknown type, or with an empty list or a
  // zero HP bound, passes every card).
  bool IsActive() const;
};

struct SkillActionCondition {
  std::int32_t max_count = 0;
  std::int32_t probability = 10000;  // in hundredths of a percent
  std::optional<KVL::IntValueRange> probability_range;
  SkillConditionPart target;
  SkillConditionPart owner;
};

struct SkillActionDesign {
  std::int32_t index = 0;  // ActionIndex, from 1
  eSKILL_ACTION_TYPE type = eSKILL_ACTION_TYPE::Direct;
  eSKILL_TARGET_TYPE target = eSKILL_TARGET_TYPE::None;  // None: the skill's target
  eFUNCTION_TYPE function = eFUNCTION_TYPE::None;
  float value = 0;
  std::optional<KVL::FloatValueRange> value_range;
  eFUNCTION_VALUE_TYPE value_type = eFUNCTION_VALUE_TYPE::None;  // None: the function's own
  float duration = 0;  // seconds; -100 lasts the whole battle
  eSKILL_BUFF_TYPE buff_type = eSKILL_BUFF_TYPE::None;
  float tick_time = 1;
  std::int32_t priority = 0;
  std::optional<SkillActionCondition> condition;
};

struct SkillDesign {
  std::int32_t idn = 0;
  std::string id;
  eSKILL_TYPE type = eSKILL_TYPE::None;
  eSKILL_TARGET_TYPE target = eSKILL_TARGET_TYPE::None;
  float ai_hp = 100;
  float casting_time = 0;
  float cool_time = 0;
  std::string effect_id;
  std::vector<SkillActionDesign> actions;

  bool TargetIsAll() const {
    return target == eSKILL_TARGET_TYPE::Friend_All || target == eSKILL_TARGET_TYPE::Enemy_All;
  }
  bool TargetIsEnemy() const {
    return target == eSKILL_TARGET_TYPE::Enemy || target == eSKILL_TARGET_TYPE::Enemy_All;
  }
  bool HasFunction(eFUNCTION_TYPE function) const;
};
