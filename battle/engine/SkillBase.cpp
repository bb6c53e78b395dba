/*
 * Decides which cards a skill may be aimed at and looks up its functions and their values. Both
 * start from the design row; only the values can be replaced, by those the server fixed for an
 * equipment skill.
 */
#include "battle/engine/SkillBase.h"

#include <algorithm>

#include "battle/engine/Card.h"

// The highest priority wins and a tie goes to the lowest index: with priorities 3, 5 and 5 at
// indexes 1, 2 and 3, action 2 decides. A skill without actions gives false.
bool SkillBase::TargetsDeadAllies() const {
  const SkillActionDesign* first = nullptr;
  for (const SkillActionDesign& a : mDesign->actions) {
    if (first == nullptr || a.priority > first->priority ||
        (a.priority == first->priority && a.index < first->index)) {
      first = &a;
    }
  }
  return first != nullptr && first->function == eFUNCTION_TYPE::Resurrection;
}

bool SkillBase::CanTargeting(const Card& owner, const Card& target) const {
  const bool same_side = owner.BattleIndex() == target.BattleIndex();
  // This comes before the switch because a resurrection overrides the row's target type, whatever
  // that says.
  if (TargetsDeadAllies()) return same_side && target.IsDead() && !target.IsWaitingResurrection();
  switch (mDesign->target) {
    case eSKILL_TARGET_TYPE::Self:
      return &owner == &target && target.CanTargeting();
    case eSKILL_TARGET_TYPE::Friend:
    case eSKILL_TARGET_TYPE::Friend_All:
      return same_side && target.CanTargeting();
    case eSKILL_TARGET_TYPE::Enemy:
    case eSKILL_TARGET_TYPE::Enemy_All:
      return !same_side && target.CanTargeting();
    default:
      return target.CanTargeting();
  }
}

std::optional<std::vector<eFUNCTION_TYPE>> SkillBase::HasFunctionList(
    const std::vector<eFUNCTION_TYPE>& functions) const {
  std::vector<eFUNCTION_TYPE> found;
  for (eFUNCTION_TYPE f : functions) {
    if (mDesign->HasFunction(f) && std::find(found.begin(), found.end(), f) == found.end())
      found.push_back(f);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

std::optional<std::vector<float>> SkillBase::HasFunctionValueList(eFUNCTION_TYPE function) const {
  std::vector<float> values;
  for (const SkillActionDesign& a : mDesign->actions) {
    if (a.function != function) continue;
    std::optional<float> fixed;
    // The server's values are keyed by action index; an action without one keeps its table value.
    if (mAdditionLink) fixed = mAdditionLink->FindActionValue(a.index);
    values.push_back(fixed.value_or(a.value));
  }
  if (values.empty()) return std::nullopt;
  return values;
}
