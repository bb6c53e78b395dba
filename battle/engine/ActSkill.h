#pragma once
// ActSkill: a skill the battle fires by itself for a card: a linked skill that a passive's trigger
// action names (fired when its event happens), or the skill of a timer buff. Each gets the next
// index from 200 on its card, and waits out the fired skill's CoolTime between firings.
#include <cstdint>

#include "battle/engine/SkillBase.h"

class ActSkill : public SkillBase {
 public:
  ActSkill(const SkillDesign& fired, int index, eFUNCTION_TYPE trigger,
           std::int32_t source_skill_idn, std::int32_t source_action_index)
      : SkillBase(fired, index, eSkillFromType::Own),
        mTrigger(trigger),
        mSourceSkillIdn(source_skill_idn),
        mSourceActionIndex(source_action_index) {}

  eFUNCTION_TYPE mTrigger;  // the act-skill function, or TimerActiveSkill
  std::int32_t mSourceSkillIdn;
  std::int32_t mSourceActionIndex;
  std::int64_t mCoolRemain = 0;  // gauge units
};
