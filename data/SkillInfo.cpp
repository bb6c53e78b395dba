/*
 * Loads a skill from its XML row, answers questions about what its actions do, and writes its
 * description text. Some queries and the description follow actions that fire another skill
 * through SkillInfoManager; each such walk carries a list of visited skill numbers that begins
 * with the skill's own, so links in a circle come to an end. The description starts as a localised
 * template whose marks are replaced action by action, and with a card a second pass fills in
 * numbers worked out from its stats. Finished texts are cached in mDescription, except those made
 * with an addition link.
 */
#include "data/SkillInfo.h"

#include <algorithm>
#include <cmath>

#include "battle/vocab/SkillAdditionLinkData.h"
#include "battle/vocab/SkillFunctionBase.h"
#include "data/NumberedAttribute.h"
#include "data/SkillInfoManager.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"
#include "kvl/data/XMLUtil.h"

using KVL::XMLUtil;

namespace {

const NumberedAttribute kFunction("Action_Function_{0}");

std::string Text(std::string_view key) {
  return KVL::ClientStringData::Instance().GetString(key);
}

template <class T>
void AddOnce(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Replaces every "<prefix><suffix>]" by make(suffix), the suffix being the one of the first mark of
// that prefix. A prefix followed by a digit is another action's mark ("[#v1" in "[#v12%]").
template <class Make>
void ReplaceMark(std::string& text, const std::string& prefix, Make&& make) {
  // For action 1 the prefix is "[#v1". In "[#v12%] [#v1%]" the first hit is followed by 2 and
  // skipped, and the second gives the suffix "%".
  size_t at = text.find(prefix);
  while (at != std::string::npos && at + prefix.size() < text.size() &&
         text[at + prefix.size()] >= '0' && text[at + prefix.size()] <= '9') {
    at = text.find(prefix, at + 1);
  }
  if (at == std::string::npos) return;
  const size_t close = text.find(']', at + prefix.size());
  if (close == std::string::npos) return;
  const std::string mark = text.substr(at, close - at + 1);
  // make runs once however often the mark occurs. That matters for linked skills, where a second
  // call would find the skill already visited and return nothing.
  const std::string replacement =
      make(std::string_view(mark).substr(prefix.size(), mark.size() - prefix.size() - 1));
  // Only copies identical to the first mark change, suffix included. The search resumes behind the
  // inserted text, so a replacement that holds the mark itself cannot loop.
  for (size_t found = text.find(mark); found != std::string::npos;
       found = text.find(mark, found + replacement.size())) {
    text.replace(found, mark.size(), replacement);
  }
}

std::string Colored(std::string_view color, std::string_view text, std::string_view suffix) {
  return KVL::Format("[{0}]{1}{2}[-]", color, text, suffix);
}

// The number as descriptions write it: up to two decimals, with the suffix.
std::string Number(float value, std::string_view suffix) {
  return KVL::Format("{0:0.##}{1}", value, suffix);
}

std::string Range(float low, float high, std::string_view suffix) {
  return KVL::Format("({0:0.##}{1}~{2:0.##}{1})", low, suffix, high);
}

// The functions whose value a card's stat turns into a number of its own.
bool ScalesWithCard(eFUNCTION_TYPE function) {
  // The range test relies on the numeric order of the enumerators: one inserted between Attack and
  // Heal would count as scaling with the card too.
  const int value = static_cast<int>(function);
  return (value >= static_cast<int>(eFUNCTION_TYPE::Attack) &&
          value <= static_cast<int>(eFUNCTION_TYPE::Heal)) ||
         function == eFUNCTION_TYPE::AttackDefense || function == eFUNCTION_TYPE::AttackHPRatio ||
         function == eFUNCTION_TYPE::AttackHPRatioMax;
}

int CardStatOf(eFUNCTION_TYPE function, const SkillInfo::CardStats& card) {
  switch (function) {
    case eFUNCTION_TYPE::AttackDefense:
      return card.DefensePower;
    case eFUNCTION_TYPE::AttackHPRatio:
      return card.HP;
    case eFUNCTION_TYPE::AttackHPRatioMax:
      return card.MaxHP;
    default:
      return card.AttackPower;
  }
}

template <class E>
std::string JoinNames(const std::vector<E>& list, std::string_view key_format) {
  std::string joined;
  for (const E& value : list) {
    if (!joined.empty()) joined += ',';
    joined += Text(KVL::Format(key_format, KVL::EnumText::ToString(value)));
  }
  return joined;
}

std::string ConditionText(const SkillActionConditionInfo::ConditionData& side, bool owner) {
  if (side.ConditionType == eSKILL_CONDITION_TYPE::None) return {};
  std::string key = std::string(owner ? "TBL_ActCondition_Owner_" : "TBL_ActCondition_") +
                    KVL::EnumText::ToString(side.ConditionType);
  std::string list;
  switch (side.ConditionType) {
    case eSKILL_CONDITION_TYPE::Race:
      list = JoinNames(side.RaceTypeList, "COMMON_CardRace_{0}");
      break;
    case eSKILL_CONDITION_TYPE::CardType:
      list = JoinNames(side.CardTypeList, "COMMON_CardType_{0}");
      break;
    case eSKILL_CONDITION_TYPE::State:
      // Marker and delete states have string keys of their own, chosen by the first listed state.
      // The delete test comes second and so wins if both hold.
      if (SkillFunctionBase::IsMarkerState(side.StateType)) key = "TBL_ActCondition_State_Marker";
      if (SkillActionConditionInfo::IsDeleteState(side.StateType))
        key = "TBL_ActCondition_State_Delete";
      list = JoinNames(side.StateTypeList, "TBL_ActFunction_{0}");
      break;
    case eSKILL_CONDITION_TYPE::HPLow:
    case eSKILL_CONDITION_TYPE::HPHigh:
      list = KVL::Format("{0}", side.FloatValue);
      break;
    default:
      break;
  }
  return KVL::ClientStringData::Instance().GetString(key, false, list);
}

}  // namespace

bool SkillInfo::IsValid() const {
  // all_of is true for an empty list, so emptiness is checked on its own. One invalid action makes
  // the whole skill invalid.
  return IDN != 0 && !ID.empty() && SkillType != eSKILL_TYPE::None &&
         TargetType != eSKILL_TARGET_TYPE::None && !ActionList.empty() &&
         std::all_of(ActionList.begin(), ActionList.end(),
                     [](const SkillActionInfo& action) { return action.IsValid(); });
}

void SkillInfo::Load(KVL::XmlSelector& node) {
  IDN = XMLUtil::ParseAttribute<int>(node, "IDN", 0);
  ID = XMLUtil::ParseAttribute(node, "ID", "");
  SkillType = XMLUtil::ParseAttribute(node, "Type", eSKILL_TYPE::None);
  TargetType = XMLUtil::ParseAttribute(node, "Target", eSKILL_TARGET_TYPE::None);
  AI_HP = XMLUtil::ParseAttribute<float>(node, "AI_HP", 100.0f);
  IconID = XMLUtil::ParseAttribute(node, "IconID", "");
  CastingTime = XMLUtil::ParseAttribute<float>(node, "CastingTime", 0.0f);
  CoolTime = XMLUtil::ParseAttribute<float>(node, "CoolTime", 0.0f);
  EffectID = XMLUtil::ParseAttribute(node, "EffectID", "");
  ActionList.clear();
  const int attributes = node.AttributeCount();
  // The attribute count serves as the upper bound for action numbers: a row with 12 attributes is
  // tried for 1 to 12. Gaps are allowed, and an action keeps its number n as ActionIndex, which
  // can differ from its place in the list.
  for (int n = 1; n <= attributes; ++n) {
    if (!node.Attribute(kFunction(n)).value_or("").empty()) ActionList.emplace_back(n, node);
  }
  NameKey = KVL::Format("{0}_Name_{1}", SkillInfoManager::DATA_XML_ID, ID);
  DescriptionKey = KVL::Format("{0}_Description_{1}", SkillInfoManager::DATA_XML_ID, ID);
  ResetDescription();
}

bool SkillInfo::TargetIsAll() const {
  return TargetType == eSKILL_TARGET_TYPE::Friend_All ||
         TargetType == eSKILL_TARGET_TYPE::Enemy_All;
}

bool SkillInfo::TargetIsEnemy() const {
  return TargetType == eSKILL_TARGET_TYPE::Enemy || TargetType == eSKILL_TARGET_TYPE::Enemy_All;
}

bool SkillInfo::HasFunction(eFUNCTION_TYPE function) const {
  return std::any_of(ActionList.begin(), ActionList.end(), [&](const SkillActionInfo& action) {
    return action.FunctionType == function;
  });
}

std::optional<std::vector<eFUNCTION_TYPE>> SkillInfo::HasFunctionList(
    const std::vector<eFUNCTION_TYPE>& functions) const {
  std::vector<eFUNCTION_TYPE> found;
  for (eFUNCTION_TYPE function : functions) {
    if (HasFunction(function)) AddOnce(found, function);
  }
  if (found.empty()) return std::nullopt;
  return found;
}

bool SkillInfo::ContainDurationFunction(const std::vector<eFUNCTION_TYPE>& functions) const {
  return std::any_of(ActionList.begin(), ActionList.end(), [&](const SkillActionInfo& action) {
    // A lasting duration is negative and counts here, since only 0 is ruled out.
    return action.Duration != 0 &&
           std::find(functions.begin(), functions.end(), action.FunctionType) != functions.end();
  });
}

// Looks at this skill's own actions and their target side only; linked skills are not followed and
// owner conditions do not count.
bool SkillInfo::HasConditionState() const {
  return std::any_of(ActionList.begin(), ActionList.end(), [](const SkillActionInfo& action) {
    return action.ActionCondition &&
           action.ActionCondition->TargetCondtion.ConditionType == eSKILL_CONDITION_TYPE::State;
  });
}

// Follows an action's link; null means the skill was already visited or is unknown. The list is
// shared by the whole walk rather than one branch, so a skill linked from two places is entered
// once. Unknown numbers are not recorded.
const SkillInfo* SkillInfo::Visit(const SkillActionInfo& action, std::vector<int>& visited) {
  const int idn = action.LinkedSkillIDN();
  if (std::find(visited.begin(), visited.end(), idn) != visited.end()) return nullptr;
  const SkillInfo* linked = SkillInfoManager::Instance().GetInfoByIntKey(idn);
  if (linked != nullptr) visited.push_back(idn);
  return linked;
}

bool SkillInfo::ContainStateFunction(eCARD_STATE_TYPE state, bool in_condition) const {
  std::vector<int> visited{IDN};
  return ContainStateFunction(state, in_condition, visited);
}

bool SkillInfo::ContainStateFunction(eCARD_STATE_TYPE state, bool in_condition,
                                     std::vector<int>& visited) const {
  for (const SkillActionInfo& action : ActionList) {
    if (action.IsLinkedSkill()) {
      if (const SkillInfo* linked = Visit(action, visited))
        return linked->ContainStateFunction(state, in_condition, visited);
      continue;
    }
    // One of two questions is asked: whether the target condition names the state, or whether the
    // action itself brings it about. For the second, delete states never count, markers count
    // without a duration, and other states need one above 0.
    if (in_condition) {
      if (!action.ActionCondition) continue;
      const auto& target = action.ActionCondition->TargetCondtion;
      if (target.ConditionType == eSKILL_CONDITION_TYPE::State &&
          std::find(target.StateTypeList.begin(), target.StateTypeList.end(), state) !=
              target.StateTypeList.end()) {
        return true;
      }
    } else if (SkillFunctionBase::GetStateType(action.FunctionType) == state &&
               !SkillActionConditionInfo::IsDeleteState(state) &&
               (SkillFunctionBase::IsMarkerState(state) || action.Duration > 0)) {
      return true;
    }
  }
  return false;
}

bool SkillInfo::FindInvokeStateFunctions(std::vector<eFUNCTION_TYPE>& functions,
                                         bool exist_only) const {
  std::vector<int> visited{IDN};
  return FindInvokeStateFunctions(functions, exist_only, visited);
}

// Found functions are added to the caller's list, which is not cleared, and a function already in
// it still makes the result true.
bool SkillInfo::FindInvokeStateFunctions(std::vector<eFUNCTION_TYPE>& functions, bool exist_only,
                                         std::vector<int>& visited) const {
  bool found = false;
  for (const SkillActionInfo& action : ActionList) {
    if (action.IsLinkedSkill()) {
      // The |= evaluates its right side even when found is already true, so a later linked skill
      // still adds its functions.
      if (const SkillInfo* linked = Visit(action, visited))
        found |= linked->FindInvokeStateFunctions(functions, exist_only, visited);
    } else {
      const eCARD_STATE_TYPE state = SkillFunctionBase::GetStateType(action.FunctionType);
      if (state != eCARD_STATE_TYPE::None && !SkillActionConditionInfo::IsDeleteState(state) &&
          (SkillFunctionBase::IsMarkerState(state) || action.Duration > 0)) {
        AddOnce(functions, action.FunctionType);
        found = true;
      }
    }
    if (found && exist_only) return true;
  }
  return found;
}

bool SkillInfo::FindTriggerStateFunctions(std::vector<eCARD_STATE_TYPE>& states,
                                          bool exist_only) const {
  std::vector<int> visited{IDN};
  return FindTriggerStateFunctions(states, exist_only, visited);
}

bool SkillInfo::FindTriggerStateFunctions(std::vector<eCARD_STATE_TYPE>& states, bool exist_only,
                                          std::vector<int>& visited) const {
  bool found = false;
  for (const SkillActionInfo& action : ActionList) {
    if (action.IsLinkedSkill()) {
      if (const SkillInfo* linked = Visit(action, visited))
        found |= linked->FindTriggerStateFunctions(states, exist_only, visited);
    } else if (action.ActionCondition) {
      const auto& target = action.ActionCondition->TargetCondtion;
      // The first state settles the case: a list opening with a delete state is passed over whole,
      // and from other lists all states are taken. The empty check must come before front().
      if (target.ConditionType == eSKILL_CONDITION_TYPE::State && !target.StateTypeList.empty() &&
          !SkillActionConditionInfo::IsDeleteState(target.StateTypeList.front())) {
        for (eCARD_STATE_TYPE state : target.StateTypeList) AddOnce(states, state);
        found = true;
      }
    }
    if (found && exist_only) return true;
  }
  return found;
}

std::string SkillInfo::GetDescription(bool with_color, const CardStats* card,
                                      const SkillAdditionLinkData* addition_link) const {
  std::vector<int> visited{IDN};
  // The cache has no key for an addition link, so these texts are built afresh and not stored.
  if (addition_link != nullptr) return MakeDescription(with_color, card, addition_link, visited);
  std::optional<std::string>& cached =
      card != nullptr ? mDescription.card
                      : (with_color ? mDescription.colored : mDescription.plain);
  // The card slot holds a single text, for the last stats and colour asked for. Asking for attack
  // power 200 after 100 discards the text for 100.
  if (card != nullptr && cached &&
      (mDescription.cardColored != with_color || !(mDescription.cardStats == *card))) {
    cached.reset();
  }
  if (!cached) {
    cached = MakeDescription(with_color, card, nullptr, visited);
    if (card != nullptr) {
      mDescription.cardColored = with_color;
      mDescription.cardStats = *card;
    }
  }
  return *cached;
}

// The cached texts contain localised strings and the text of linked skills, so a change in either
// shows only after this is called.
void SkillInfo::ResetDescription() const {
  mDescription = DescriptionCache{};
}

bool SkillInfo::IsBattleTextSkillNameAllow(std::string_view name) {
  return !name.empty() && !name.starts_with("$$");
}

// Works in two passes. The first replaces the marks of one action after another; a value that
// scales with the card leaves a "[#cv" mark behind it, which the second pass turns into a number.
// A linked skill's text is built by a recursive call and goes in whole. visited must already hold
// this skill's number.
std::string SkillInfo::MakeDescription(bool with_color, const CardStats* card,
                                       const SkillAdditionLinkData* addition_link,
                                       std::vector<int>& visited) const {
  std::string text = Text(DescriptionKey);
  const std::string valueColor = Text("COLORCODE_SkillDescValue");
  const std::string durationColor = Text("COLORCODE_SkillDescDuration");
  const std::string conditionColor = Text("COLORCODE_SkillDescCondition");
  const std::string countColor = Text("COLORCODE_SkillDescConditionCount");

  for (const SkillActionInfo& action : ActionList) {
    const std::string index = std::to_string(action.ActionIndex);
    const std::optional<float> linkValue = addition_link != nullptr
                                               ? addition_link->FindActionValue(action.ActionIndex)
                                               : std::nullopt;
    const std::optional<float> linkProbability =
        addition_link != nullptr ? addition_link->FindConditionProb(action.ActionIndex)
                                 : std::nullopt;

    ReplaceMark(text, "[#v" + index, [&](std::string_view suffix) -> std::string {
      if (action.IsLinkedSkill()) {
        const SkillInfo* linked = Visit(action, visited);
        if (linked == nullptr) return {};
        // A TimerActiveSkill link aimed at enemies is described without the card, so no numbers
        // from this card's stats appear in its text.
        const bool withoutCard =
            action.FunctionType == eFUNCTION_TYPE::TimerActiveSkill && linked->TargetIsEnemy();
        const SkillAdditionLinkData* child =
            addition_link != nullptr ? addition_link->FindChild(action.ActionIndex) : nullptr;
        return linked->MakeDescription(with_color, withoutCard ? nullptr : card, child, visited);
      }
      std::string value;
      // The link's value goes first, then the range, then the single value. Signs are dropped, so
      // -20 reads 20.
      if (linkValue)
        value = Number(std::fabs(*linkValue), suffix);
      else if (action.ValueRange)
        value = Range(std::fabs(action.ValueRange->Value1), std::fabs(action.ValueRange->Value2),
                      suffix);
      else
        value = Number(std::fabs(action.Value), suffix);
      // The value is coloured here even if with_color is false. Value 150 of action 1 becomes a
      // coloured 150 followed by "([#cv1])", left for the second pass.
      if (card != nullptr && ScalesWithCard(action.FunctionType)) {
        return KVL::Format("[{0}]{1}[-]([#cv{2}])", valueColor, value, action.ActionIndex);
      }
      return with_color ? Colored(valueColor, value, "") : value;
    });
    ReplaceMark(text, "[#d" + index, [&](std::string_view suffix) {
      const std::string duration = KVL::Format("{0}", std::fabs(action.Duration));
      return with_color ? Colored(durationColor, duration, suffix) : duration + std::string(suffix);
    });
    const auto conditionMark = [&](bool owner) {
      // owner is captured by value: the returned lambda runs after this call has ended, when a
      // reference to the parameter would dangle.
      return [&, owner](std::string_view suffix) -> std::string {
        if (!action.ActionCondition) return {};
        const std::string condition = ConditionText(
            owner ? action.ActionCondition->OwnerCondition : action.ActionCondition->TargetCondtion,
            owner);
        return with_color ? Colored(conditionColor, condition, suffix)
                          : condition + std::string(suffix);
      };
    };
    ReplaceMark(text, "[#co" + index, conditionMark(true));
    ReplaceMark(text, "[#cc" + index, [&](std::string_view suffix) {
      const std::string count =
          std::to_string(action.ActionCondition ? action.ActionCondition->MaxCount : 0);
      return with_color ? Colored(countColor, count, suffix) : count + std::string(suffix);
    });
    ReplaceMark(text, "[#c" + index, conditionMark(false));
    ReplaceMark(text, "[#p" + index, [&](std::string_view suffix) {
      std::string probability;
      // Chances are in hundredths of a percent, so 2500 times 0.01 shows as 25. The link's chance
      // comes first, then the range, then the single one; an action without a condition shows 100.
      if (linkProbability) {
        probability = Number(*linkProbability * 0.01f, suffix);
      } else if (action.ActionCondition && action.ActionCondition->ProbabilityRange) {
        const KVL::IntValueRange& range = *action.ActionCondition->ProbabilityRange;
        probability = Range(static_cast<float>(range.Value1) * 0.01f,
                            static_cast<float>(range.Value2) * 0.01f, suffix);
      } else {
        const int chance = action.ActionCondition ? action.ActionCondition->Probability : 10000;
        probability = Number(static_cast<float>(chance) * 0.01f, suffix);
      }
      return with_color ? Colored(countColor, probability, "") : probability;
    });
  }

  if (card != nullptr) {
    for (const SkillActionInfo& action : ActionList) {
      // The closing bracket is part of the mark, so "[#cv1]" does not match inside "[#cv12]".
      // Marks that a linked skill creates are filled during its own call, before its text is
      // inserted.
      const std::string mark = "[#cv" + std::to_string(action.ActionIndex) + "]";
      // The value is a percentage of the stat: 150 with an attack power of 200 gives 150 * 200 *
      // 0.01 = 300.
      const double number =
          static_cast<double>(action.Value) * CardStatOf(action.FunctionType, *card) * 0.01;
      // Converting a number that is not finite or lies beyond the range of int is undefined
      // behaviour, so these become 0. The rest lose their fraction: 33.9 becomes 33.
      const std::string value = std::isfinite(number) && std::fabs(number) < 2147483648.0
                                    ? std::to_string(static_cast<int>(number))
                                    : std::string("0");
      for (size_t at = text.find(mark); at != std::string::npos;
           at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
      }
    }
  }
  // The base colour goes on last, around the finished text; a linked skill's text has by then been
  // through the same step in its own call.
  if (with_color)
    text = KVL::ClientStringData::Instance().GetString("COLORCODE_SkillDescColor", false, text);
  return text;
}
