#include "battle/vocab/SkillFunctionBase.h"

eFUNCTION_VALUE_TYPE SkillFunctionBase::GetValueType(eFUNCTION_TYPE function) {
  return FunctionTraits::Of(function).value_type;
}

eCARD_STATE_TYPE SkillFunctionBase::GetStateType(eFUNCTION_TYPE function) {
  return FunctionTraits::Of(function).state;
}

bool SkillFunctionBase::IsMarkerSkill(eFUNCTION_TYPE function) {
  return FunctionTraits::Of(function).Has(FunctionTraits::kMarker);
}

bool SkillFunctionBase::IsMarkerState(eCARD_STATE_TYPE state) {
  return state == eCARD_STATE_TYPE::MarkerDamage || state == eCARD_STATE_TYPE::MarkerState ||
         state == eCARD_STATE_TYPE::MarkerDeBuff;
}

bool SkillFunctionBase::IsCountBuffFunction(eFUNCTION_TYPE function) {
  return FunctionTraits::Of(function).Has(FunctionTraits::kCountBuff);
}

bool SkillFunctionBase::IsRemoveBuffFunction(eFUNCTION_TYPE function) {
  return FunctionTraits::Of(function).Has(FunctionTraits::kRemove);
}

bool SkillFunctionBase::IsActSkill(eFUNCTION_TYPE function) {
  return FunctionTraits::Of(function).Has(FunctionTraits::kActSkill);
}

eSKILL_ACTION_TYPE SkillFunctionBase::GetDurationActionType(eFUNCTION_TYPE function,
                                                            float duration) {
  if (duration > 0 || duration == kLastingDuration)
    return FunctionTraits::Of(function).duration_action;
  return eSKILL_ACTION_TYPE::Direct;
}
