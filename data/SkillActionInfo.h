#pragma once
// SkillActionInfo: one numbered action of a skill ("Action_Function_{n}" and the attributes named
// with the same n): what it does, to whom, how strongly and for how long, and under which
// condition. A linked-skill action (an act-skill function) carries the number of the skill it fires
// as its value.
#include <optional>

#include "data/SkillActionConditionInfo.h"
#include "kvl/data/FloatValueRange.h"
#include "kvl/data/Random.h"
#include "kvl/data/XmlSelector.h"
#include "net/messages/Enums.h"

class SkillActionInfo {
 public:
  // A battle card as an action's condition asks it (the battle's Card::IsConditionMatch).
  class ConditionSubject {
   public:
    virtual ~ConditionSubject() = default;
    virtual bool IsConditionMatch(
        const SkillActionConditionInfo::ConditionData& condition) const = 0;
  };

  int ActionIndex = 0;
  eSKILL_ACTION_TYPE ActionType = eSKILL_ACTION_TYPE::None;
  eSKILL_TARGET_TYPE ActionTarget = eSKILL_TARGET_TYPE::None;
  eFUNCTION_TYPE FunctionType = eFUNCTION_TYPE::None;
  float Value = 0;
  std::optional<KVL::FloatValueRange> ValueRange;  // "a,b" (Value is then a)
  float ValueLvUp = 0;
  eFUNCTION_VALUE_TYPE ValueType = eFUNCTION_VALUE_TYPE::None;
  float Duration = 0;  // -100: lasting
  float DurationLvUp = 0;
  eSKILL_BUFF_TYPE BuffType = eSKILL_BUFF_TYPE::None;
  float TickTime = 1;
  int Priority = 0;
  std::optional<SkillActionConditionInfo> ActionCondition;

  SkillActionInfo() = default;
  SkillActionInfo(int index, const KVL::XmlSelector& node);

  // A type and a function; a lasting type needs a duration above 0 or -100.
  bool IsValid() const;
  // An act-skill function: Value is the number of the skill it fires.
  bool IsLinkedSkill() const;
  int LinkedSkillIDN() const { return static_cast<int>(Value); }

  // Act-skill actions always pass; others without a condition too. Otherwise both sides must pass
  // (a side that asks nothing passes) and a draw of 1 to 10000 from the battle's generator must not
  // exceed probability.
  bool CanAction(const ConditionSubject& owner, const ConditionSubject& target, float value,
                 int probability, KVL::Random& random) const;
  // The special state of a State target condition (None without one), with the condition's
  // maximum count for a delete state.
  eCARD_STATE_TYPE HasSpecialStateCondition() const;
  eCARD_STATE_TYPE HasSpecialStateCondition(int& max_count) const;
};
