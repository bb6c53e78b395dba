#pragma once
// SkillInfo: one skill of "TBL_Skill" (cards, equipment and items): kind, target, casting and
// cool-down times and its numbered actions ("Action_Function_{n}" and its family, n probed up to
// the row's attribute count). Texts: "TBL_Skill_Name_{ID}", and "TBL_Skill_Description_{ID}", a
// template whose marks GetDescription fills:
//
//   "[#v1%]"  action 1's value with the suffix "%"     "[#d1s]"  its duration with "s"
//   "[#c1]"   its target condition, "[#co1]" its owner condition, "[#cc1]" the condition's count
//   "[#p1%]"  its chance
//
// A mark's suffix runs to the next "]"; the first mark of a kind and action sets it for all. A
// linked action's value mark shows the linked skill's own description. Skills link to skills:
// every walk over links keeps one list of the skills it visited, so a cycle ends.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SkillActionInfo.h"
#include "kvl/data/InfoBase.h"
#include "net/messages/Enums.h"

class SkillAdditionLinkData;

class SkillInfo : public KVL::InfoBase {
 public:
  // The stats of the card a description is shown for.
  struct CardStats {
    int AttackPower = 0;
    int DefensePower = 0;
    int HP = 0;  // current hit points
    int MaxHP = 0;
    bool operator==(const CardStats&) const = default;
  };

  int IDN = 0;
  std::string ID;
  eSKILL_TYPE SkillType = eSKILL_TYPE::None;
  eSKILL_TARGET_TYPE TargetType = eSKILL_TARGET_TYPE::None;
  float AI_HP = 100;
  std::string IconID;
  float CastingTime = 0;
  float CoolTime = 0;
  std::string EffectID;
  std::vector<SkillActionInfo> ActionList;
  std::string NameKey;
  std::string DescriptionKey;

  bool IsValid() const override;
  void Load(KVL::XmlSelector& node) override;
  void LoadAppend(KVL::XmlSelector& /*node*/) override {}

  bool TargetIsAll() const;
  bool TargetIsEnemy() const;
  bool ContainFunction(eFUNCTION_TYPE function) const { return HasFunction(function); }
  bool HasFunction(eFUNCTION_TYPE function) const;
  // The distinct listed functions that some action has, in list order; none when none.
  std::optional<std::vector<eFUNCTION_TYPE>> HasFunctionList(
      const std::vector<eFUNCTION_TYPE>& functions) const;
  // An action of a listed function lasts (a duration other than 0).
  bool ContainDurationFunction(const std::vector<eFUNCTION_TYPE>& functions) const;
  // Some action's target condition is a State condition.
  bool HasConditionState() const;
  // in_condition: a State target condition lists the state. Otherwise an action puts the state on
  // its target (not a delete state; a marker, or one that lasts). The first linked skill not yet
  // visited answers for the rest.
  bool ContainStateFunction(eCARD_STATE_TYPE state, bool in_condition) const;
  // The distinct functions, here and in linked skills, whose state lasts or marks; with exist_only
  // the walk stops at the first. True when one was found.
  bool FindInvokeStateFunctions(std::vector<eFUNCTION_TYPE>& functions, bool exist_only) const;
  // The distinct states that State target conditions list, here and in linked skills, when their
  // first state is not a delete state.
  bool FindTriggerStateFunctions(std::vector<eCARD_STATE_TYPE>& states, bool exist_only) const;

  // The localised description with its marks filled, coloured when with_color, with the card's
  // own numbers when a card is given and the addition link's values when given. Cached per kind
  // (plain, coloured, the last card) unless a link is given.
  std::string GetDescription(bool with_color, const CardStats* card,
                             const SkillAdditionLinkData* addition_link = nullptr) const;
  void ResetDescription() const;
  // False for an empty name or one beginning "$$".
  static bool IsBattleTextSkillNameAllow(std::string_view name);

 private:
  friend class SkillInfoManager;
  bool ContainStateFunction(eCARD_STATE_TYPE state, bool in_condition,
                            std::vector<int>& visited) const;
  bool FindInvokeStateFunctions(std::vector<eFUNCTION_TYPE>& functions, bool exist_only,
                                std::vector<int>& visited) const;
  bool FindTriggerStateFunctions(std::vector<eCARD_STATE_TYPE>& states, bool exist_only,
                                 std::vector<int>& visited) const;
  std::string MakeDescription(bool with_color, const CardStats* card,
                              const SkillAdditionLinkData* addition_link,
                              std::vector<int>& visited) const;
  // The skill an action links to, when it is one not yet visited (then marked as visited).
  static const SkillInfo* Visit(const SkillActionInfo& action, std::vector<int>& visited);

  struct DescriptionCache {
    std::optional<std::string> plain, colored, card;
    bool cardColored = false;
    CardStats cardStats;
  };
  mutable DescriptionCache mDescription;
};
