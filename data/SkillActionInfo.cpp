/*
 * Reads one numbered action from a skill's XML row and later decides whether it may fire. The
 * constructor builds the attribute names from the action's number, keeps a condition only when it
 * restricts something, and then derives a missing action or value type from the function. IsValid
 * judges the result of those derivations, while CanAction and the special-state queries work from
 * the stored condition, whose absence means no restriction.
 */
#include "data/SkillActionInfo.h"

#include "battle/vocab/SkillFunctionBase.h"
#include "data/NumberedAttribute.h"
#include "kvl/data/IntValueRange.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {
const NumberedAttribute kType("Action_Type_{0}");
const NumberedAttribute kTarget("Action_Target_{0}");
const NumberedAttribute kFunction("Action_Function_{0}");
const NumberedAttribute kValue("Action_Value_{0}");
const NumberedAttribute kValueLvUp("Action_ValueLvUp_{0}");
const NumberedAttribute kValueType("Action_ValueType_{0}");
const NumberedAttribute kDuration("Action_Duration_{0}");
const NumberedAttribute kDurationLvUp("Action_DurationLvUp_{0}");
const NumberedAttribute kBuffType("Action_BuffType_{0}");
const NumberedAttribute kTickTime("Action_TickTime_{0}");
const NumberedAttribute kPriority("Action_Priority_{0}");
const NumberedAttribute kMaxCount("Action_ConditionMaxCount_{0}");
const NumberedAttribute kProbability("Action_ConditionProb_{0}");
const NumberedAttribute kConditionType("Action_ConditionType_{0}");
const NumberedAttribute kConditionValue("Action_ConditionValue_{0}");

// Part 0 and part 1 of a "|"-joined text.
std::pair<std::string_view, std::string_view> Sides(std::string_view text) {
  // The first side is the target's and the second the owner's; text after a second bar is ignored.
  // "State|HPLow" gives State and HPLow, and "Race" alone gives Race and an empty owner side.
  const size_t bar = text.find('|');
  if (bar == std::string_view::npos) return {text, {}};
  std::string_view owner = text.substr(bar + 1);
  owner = owner.substr(0, owner.find('|'));
  return {text.substr(0, bar), owner};
}

eSKILL_CONDITION_TYPE ConditionTypeOf(std::string_view text) {
  return XMLUtil::SafeParse(text, eSKILL_CONDITION_TYPE::None);
}

}  // namespace

SkillActionInfo::SkillActionInfo(int index, const KVL::XmlSelector& node) : ActionIndex(index) {
  ActionType = XMLUtil::ParseAttribute(node, kType(index), eSKILL_ACTION_TYPE::None);
  ActionTarget = XMLUtil::ParseAttribute(node, kTarget(index), eSKILL_TARGET_TYPE::None);
  FunctionType = XMLUtil::ParseAttribute(node, kFunction(index), eFUNCTION_TYPE::None);
  // Parse delivers twice: the range as its result and the single number through Value.
  ValueRange = KVL::FloatValueRange::Parse(node.Attribute(kValue(index)).value_or(""), Value, 0.0f);
  ValueLvUp = XMLUtil::ParseAttribute<float>(node, kValueLvUp(index), 0.0f);
  ValueType = XMLUtil::ParseAttribute(node, kValueType(index), eFUNCTION_VALUE_TYPE::None);
  Duration = XMLUtil::ParseAttribute<float>(node, kDuration(index), 0.0f);
  DurationLvUp = XMLUtil::ParseAttribute<float>(node, kDurationLvUp(index), 0.0f);
  BuffType = XMLUtil::ParseAttribute(node, kBuffType(index), eSKILL_BUFF_TYPE::None);
  TickTime = XMLUtil::ParseAttribute<float>(node, kTickTime(index), 1.0f);
  // Resurrection has a fixed priority, and one written in the row is not read for it.
  Priority = FunctionType == eFUNCTION_TYPE::Resurrection
                 ? -10
                 : XMLUtil::ParseAttribute<int>(node, kPriority(index), 0);

  SkillActionConditionInfo condition;
  condition.MaxCount = XMLUtil::ParseAttribute<int>(node, kMaxCount(index), 0);
  condition.ProbabilityRange = KVL::IntValueRange::Parse(
      node.Attribute(kProbability(index)).value_or(""), condition.Probability, 10000);
  const auto [targetType, ownerType] = Sides(node.Attribute(kConditionType(index)).value_or(""));
  const auto [targetValue, ownerValue] = Sides(node.Attribute(kConditionValue(index)).value_or(""));
  const eSKILL_CONDITION_TYPE target = ConditionTypeOf(targetType);
  const eSKILL_CONDITION_TYPE owner = ConditionTypeOf(ownerType);
  // A maximum count alone creates no condition. With the default chance of 10000 and no type on
  // either side, ActionCondition stays empty and the count is dropped with it.
  if (condition.ProbabilityRange || condition.Probability != 10000 ||
      target != eSKILL_CONDITION_TYPE::None || owner != eSKILL_CONDITION_TYPE::None) {
    condition.TargetCondtion = {target, targetValue, condition.MaxCount};
    condition.OwnerCondition = {owner, ownerValue, condition.MaxCount};
    ActionCondition = std::move(condition);
  }

  // Both fallbacks need FunctionType, and this one Duration too, so they must follow the reads
  // above. A type written in the row wins.
  if (ActionType == eSKILL_ACTION_TYPE::None)
    ActionType = SkillFunctionBase::GetDurationActionType(FunctionType, Duration);
  if (ValueType == eFUNCTION_VALUE_TYPE::None)
    ValueType = SkillFunctionBase::GetValueType(FunctionType);
}

bool SkillActionInfo::IsValid() const {
  if (ActionType == eSKILL_ACTION_TYPE::None || FunctionType == eFUNCTION_TYPE::None) return false;
  if (ActionType == eSKILL_ACTION_TYPE::Tick || ActionType == eSKILL_ACTION_TYPE::Continue) {
    // A negative duration passes only if it equals the lasting value exactly; 0 fails.
    return Duration > 0 || Duration == SkillFunctionBase::kLastingDuration;
  }
  return true;
}

bool SkillActionInfo::IsLinkedSkill() const {
  return SkillFunctionBase::IsActSkill(FunctionType);
}

bool SkillActionInfo::CanAction(const ConditionSubject& owner, const ConditionSubject& target,
                                float /*value*/, int probability, KVL::Random& random) const {
  if (IsLinkedSkill() || !ActionCondition) return true;
  const auto passes = [](const SkillActionConditionInfo::ConditionData& side,
                         const ConditionSubject& card) {
    return side.PassesEveryCard() || card.IsConditionMatch(side);
  };
  if (!passes(ActionCondition->TargetCondtion, target) ||
      !passes(ActionCondition->OwnerCondition, owner))
    return false;
  // The caller's probability decides here, not the stored one: 2500 passes for draws 1 to 2500, a
  // quarter of them, and 0 never passes. The draw comes after the condition checks, so a card that
  // fails them takes no number from the generator.
  return random.NextRange(1, 10000) <= probability;
}

eCARD_STATE_TYPE SkillActionInfo::HasSpecialStateCondition() const {
  int unused = 0;
  return HasSpecialStateCondition(unused);
}

eCARD_STATE_TYPE SkillActionInfo::HasSpecialStateCondition(int& max_count) const {
  if (!ActionCondition ||
      ActionCondition->TargetCondtion.ConditionType != eSKILL_CONDITION_TYPE::State) {
    return eCARD_STATE_TYPE::None;
  }
  const eCARD_STATE_TYPE state = ActionCondition->TargetCondtion.StateType;
  // Only the first listed state is looked at, so a special state further down the list is not
  // reported.
  if (!SkillActionConditionInfo::IsSpecialState(state)) return eCARD_STATE_TYPE::None;
  // max_count is written for delete states alone; otherwise it keeps the caller's value, which
  // must be set beforehand.
  if (SkillActionConditionInfo::IsDeleteState(state)) max_count = ActionCondition->MaxCount;
  return state;
}
