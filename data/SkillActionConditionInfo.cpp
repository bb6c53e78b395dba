/*
 * Turns one side of a skill action's condition from its row text into a typed list or an HP bound,
 * and tells when that side restricts nothing. The constructor fills the fields that belong to the
 * condition type and PassesEveryCard later reads them, so a new type needs a branch in both. Text
 * that yields nothing usable leaves a side that lets all cards pass.
 */
#include "data/SkillActionConditionInfo.h"

#include "battle/vocab/SkillFunctionBase.h"
#include "kvl/data/AsciiText.h"
#include "kvl/data/XMLUtil.h"

namespace {

// The pieces between "," that name a member exactly (names in any case, or numbers); others drop.
template <class E>
std::vector<E> ParseList(std::string_view value) {
  std::vector<E> list;
  size_t start = 0;
  // The bound includes size() so that an empty last piece still gets its turn; start then becomes
  // size() + 1 and ends the loop.
  while (start <= value.size()) {
    size_t end = value.find(',', start);
    if (end == std::string_view::npos) end = value.size();
    if (auto parsed = KVL::EnumText::Parse<E>(value.substr(start, end - start), true))
      list.push_back(*parsed);
    start = end + 1;
  }
  return list;
}

}  // namespace

SkillActionConditionInfo::ConditionData::ConditionData(eSKILL_CONDITION_TYPE type,
                                                       std::string_view value, int max_count)
    : ConditionType(type), MaxCount(max_count) {
  switch (type) {
    case eSKILL_CONDITION_TYPE::Race:
      RaceTypeList = ParseList<eCARD_RACE_TYPE>(value);
      break;
    case eSKILL_CONDITION_TYPE::CardType:
      CardTypeList = ParseList<eCARD_TYPE>(value);
      break;
    case eSKILL_CONDITION_TYPE::State:
      for (eCARD_STATE_TYPE state : ParseList<eCARD_STATE_TYPE>(value)) {
        StateTypeList.push_back(state);
        // Reading stops once a special state is stored: with DeleteBuff second of three names, the
        // third is dropped.
        if (IsSpecialState(state)) break;
      }
      if (!StateTypeList.empty()) StateType = StateTypeList.front();
      break;
    case eSKILL_CONDITION_TYPE::HPLow:
    case eSKILL_CONDITION_TYPE::HPHigh:
      FloatValue = KVL::XMLUtil::SafeParse<float>(KVL::Ascii::Trim(value), 0.0f);
      break;
    default:
      break;
  }
}

bool SkillActionConditionInfo::ConditionData::PassesEveryCard() const {
  switch (ConditionType) {
    case eSKILL_CONDITION_TYPE::Race:
      return RaceTypeList.empty();
    case eSKILL_CONDITION_TYPE::State:
      return StateTypeList.empty();
    case eSKILL_CONDITION_TYPE::CardType:
      return CardTypeList.empty();
    case eSKILL_CONDITION_TYPE::HPLow:
    case eSKILL_CONDITION_TYPE::HPHigh:
      // An unparsable percentage was stored as 0 and so counts as no bound.
      return FloatValue == 0;
    default:
      return true;
  }
}

bool SkillActionConditionInfo::IsSpecialState(eCARD_STATE_TYPE state) {
  return SkillFunctionBase::IsMarkerState(state) || IsDeleteState(state);
}
