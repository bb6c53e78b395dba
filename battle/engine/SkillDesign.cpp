/*
 * Answers what a design row asks or contains, by plain scans without stored state.
 */
#include "battle/engine/SkillDesign.h"

bool SkillConditionPart::IsActive() const {
  switch (type) {
    case eSKILL_CONDITION_TYPE::Race:
      return !races.empty();
    case eSKILL_CONDITION_TYPE::State:
      return !states.empty();
    case eSKILL_CONDITION_TYPE::CardType:
      return !card_types.empty();
    case eSKILL_CONDITION_TYPE::HPLow:
    case eSKILL_CONDITION_TYPE::HPHigh:
      return value != 0;
    // Types not handled above count as asking nothing, so such a part is inactive rather than an
    // error.
    default:
      return false;
  }
}

bool SkillDesign::HasFunction(eFUNCTION_TYPE function) const {
  for (const SkillActionDesign& action : actions) {
    if (action.function == function) return true;
  }
  return false;
}
