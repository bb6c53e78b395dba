#pragma once
// SkillActionConditionInfo: when a skill action fires: a chance (in hundredths of a percent, or a
// range of chances), a maximum count, and a condition on the target and one on the owner. The row
// writes the two sides' types and values joined by "|" ("State|HPLow", "Stun,Sleep|30").
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kvl/data/IntValueRange.h"
#include "net/messages/Enums.h"

class SkillActionConditionInfo {
 public:
  // One side: races, card states or card types listed by name and separated by ",", or an HP
  // percentage for HPLow and HPHigh.
  struct ConditionData {
    eSKILL_CONDITION_TYPE ConditionType = eSKILL_CONDITION_TYPE::None;
    int MaxCount = 0;
    std::vector<eCARD_RACE_TYPE> RaceTypeList;
    std::vector<eCARD_STATE_TYPE> StateTypeList;  // ends after the first special state
    std::vector<eCARD_TYPE> CardTypeList;
    float FloatValue = 0;
    eCARD_STATE_TYPE StateType = eCARD_STATE_TYPE::None;  // the first listed state

    ConditionData() = default;
    ConditionData(eSKILL_CONDITION_TYPE type, std::string_view value, int max_count);
    // Whether the side asks nothing of a card: no condition, an unknown type, an empty list or an
    // HP bound of 0.
    bool PassesEveryCard() const;
  };

  int MaxCount = 0;
  int Probability = 10000;
  std::optional<KVL::IntValueRange> ProbabilityRange;
  ConditionData TargetCondtion;
  ConditionData OwnerCondition;

  // The special states a State condition may name: the list ends after the first one.
  static bool IsSpecialState(eCARD_STATE_TYPE state);
  static bool IsDeleteState(eCARD_STATE_TYPE state) {
    return state == eCARD_STATE_TYPE::DeleteBuff || state == eCARD_STATE_TYPE::DeleteDeBuff;
  }
};
