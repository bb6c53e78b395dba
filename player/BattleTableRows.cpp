/*
 * Turns design-table rows and a card's worn equipment into the plain structures the battle engine
 * reads. Skill, Card and UseItem each convert one row, the latter two looking up skill numbers by
 * text ID; Equipment walks the worn pieces first and then the sets they form, gathering everything
 * into one loadout. No state is kept here, but the results depend on what the table managers hold
 * at the time of the call. References the tables cannot resolve are left out or become 0 and never
 * stop a conversion.
 */
#include "player/BattleTableRows.h"

#include <algorithm>
#include <utility>

#include "data/CardInfo.h"
#include "data/EquipmentInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/RecordConversions.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfo.h"

namespace {

// Serves both halves of an action's condition, the target's and the owner's, which share one
// layout.
SkillConditionPart ToPart(const SkillActionConditionInfo::ConditionData& data) {
  SkillConditionPart part;
  part.type = data.ConditionType;
  part.races = data.RaceTypeList;
  part.states = data.StateTypeList;
  part.card_types = data.CardTypeList;
  part.value = data.FloatValue;
  return part;
}

}  // namespace

namespace BattleTableRows {

SkillDesign Skill(const SkillInfo& info) {
  SkillDesign skill;
  skill.idn = info.IDN;
  skill.id = info.ID;
  skill.type = info.SkillType;
  skill.target = info.TargetType;
  skill.ai_hp = info.AI_HP;
  skill.casting_time = info.CastingTime;
  skill.cool_time = info.CoolTime;
  skill.effect_id = info.EffectID;
  for (const SkillActionInfo& row : info.ActionList) {
    SkillActionDesign action;
    // The index comes from the row, not from its position in the list, so the two may differ.
    action.index = row.ActionIndex;
    action.type = row.ActionType;
    action.target = row.ActionTarget;
    action.function = row.FunctionType;
    action.value = row.Value;
    action.value_range = row.ValueRange;
    action.value_type = row.ValueType;
    action.duration = row.Duration;
    action.buff_type = row.BuffType;
    action.tick_time = row.TickTime;
    action.priority = row.Priority;
    if (row.ActionCondition) {
      const SkillActionConditionInfo& c = *row.ActionCondition;
      // Filled by position: the order must match the fields of SkillActionCondition, with the
      // target's part before the owner's.
      action.condition = SkillActionCondition{c.MaxCount, c.Probability, c.ProbabilityRange,
                                              ToPart(c.TargetCondtion), ToPart(c.OwnerCondition)};
    }
    skill.actions.push_back(std::move(action));
  }
  return skill;
}

CardDesign Card(const CardInfo& info, std::vector<std::string>* missing) {
  // Unknown IDs leave no gap, so later skills move up: of three IDs with the second unknown, the
  // third lands at index 1. The missing list is only appended to, so one list can collect over
  // many cards.
  const auto numbers = [missing](const std::vector<std::string>& ids) {
    std::vector<std::int32_t> idns;
    for (const std::string& id : ids) {
      if (const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByStrKey(id)) {
        idns.push_back(skill->IDN);
      } else if (missing != nullptr) {
        missing->push_back(id);
      }
    }
    return idns;
  };
  CardDesign card;
  card.idn = info.IDN;
  card.id = info.ID;
  card.grade = info.Grade;
  card.main_type = info.GetMainCardType();
  card.race = info.RaceType;
  card.passive_skills = numbers(info.PassiveSkillIDList);
  card.active_skills = numbers(info.ActiveSkillIDList);
  card.effect_id = info.EffectID;
  for (const CardInfo::LeaderBuffInfo& buff : info.LeaderBuffList)
    card.leader_buffs.push_back({buff.FunctionType, buff.Value});
  return card;
}

UseItemDesign UseItem(const UseItemInfo& info) {
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByStrKey(info.ActiveSkillID);
  return UseItemDesign{info.IDN, info.ID, skill != nullptr ? skill->IDN : 0};
}

// Effects are appended one by one and never summed: two pieces with the same function give two
// entries.
EquipmentLoadout Equipment(const CS_CardBaseData& card) {
  EquipmentLoadout loadout;
  if (!card.equipment_list) return loadout;
  const EquipmentInfoManager& equipments = EquipmentInfoManager::Instance();
  for (const CS_EquipmentExpandData& entry : *card.equipment_list) {
    const EquipmentInfo* info = equipments.GetInfoByIntKey(entry.equipment_idn);
    // A piece the table lacks loses its jewels and skills too, though it stays in the list handed
    // to the set look-up below.
    if (info == nullptr) continue;
    // A piece without upgrade data counts as upgrade 0.
    const int upgrade = entry.upgrade_data ? entry.upgrade_data->upgrade_value : 0;
    for (const EquipmentAbilityInfo& ability : info->AbilityList)
      loadout.functions.push_back({ability.Function, ability.GetValue(upgrade)});
    const int socket = static_cast<int>(info->SocketType);
    // The socket type, 1 to 3, chooses which of a jewel's abilities counts: type 2 reads the
    // second, at index 1. With another type the jewels add nothing.
    if (entry.equipment_resource_list && socket >= 1 && socket <= 3) {
      for (const CS_EquipmentResourceData& resource : *entry.equipment_resource_list) {
        const EquipmentInfo* jewel = equipments.GetInfoByIntKey(resource.resource_idn);
        // A jewel with too few abilities is passed over: one ability in a type 2 socket gives 1 <=
        // 1.
        if (jewel == nullptr || static_cast<int>(jewel->AbilityList.size()) <= socket - 1) continue;
        const EquipmentAbilityInfo& ability =
            jewel->AbilityList[static_cast<std::size_t>(socket - 1)];
        // A jewel gives its plain value; the piece's upgrade raises only the piece's own
        // abilities.
        loadout.functions.push_back({ability.Function, ability.Value});
      }
    }
    if (!entry.equip_skill_list) continue;
    for (const CS_EquipmentSkillData& skill : *entry.equip_skill_list) {
      const EquipmentSkillInfo* slot =
          equipments.FindEquipSkillInfo(entry.equipment_idn, skill.slot_idx);
      // The null test must come before NeedEnchant is read. A slot that needs 6 stays shut at
      // upgrade 5 and opens at 6.
      if (skill.IsEmpty() || slot == nullptr || upgrade < slot->NeedEnchant) continue;
      loadout.equipment_skills.push_back(
          {skill.skill_idn, entry.equipment_idn, entry.expand_idn, skill.slot_idx,
           GetSkillAdditionLink(skill, entry.equipment_idn, upgrade)});
    }
  }
  const auto sets = EquipmentSetInfoManager::Instance().FindSetAll(card.equipment_list);
  if (!sets) return loadout;
  for (const EquipmentSetInfo* set : *sets) {
    // Looks at all the set's rows, while the loop below sees only those GetSetApplyList returns
    // for this equipment. A set can therefore be listed in skill_sets without adding a set skill.
    const bool has_skill = std::any_of(set->ApplyList.begin(), set->ApplyList.end(),
                                       [](const EquipmentSetApplyInfo& apply) {
                                         return apply.ApplyType == eEQUIP_SET_APPLY_TYPE::Skill;
                                       });
    if (has_skill) loadout.skill_sets.push_back(set->IDN);
    const auto applies = set->GetSetApplyList(card.equipment_list);
    if (!applies) continue;
    for (const EquipmentSetApplyInfo* apply : *applies) {
      if (apply->ApplyType == eEQUIP_SET_APPLY_TYPE::Function) {
        loadout.functions.push_back({apply->ApplyFunctionType, apply->ApplyValue});
      } else if (apply->ApplyType == eEQUIP_SET_APPLY_TYPE::Skill) {
        // For a skill row the value is the skill's number, not an amount, hence the cast to an
        // integer.
        loadout.set_skills.push_back({set->IDN, static_cast<std::int32_t>(apply->ApplyValue)});
      }
    }
  }
  return loadout;
}

}  // namespace BattleTableRows
