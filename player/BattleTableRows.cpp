#include "player/BattleTableRows.h"

#include <utility>

#include "data/CardInfo.h"
#include "data/SkillInfo.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfo.h"

namespace {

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
      action.condition = SkillActionCondition{c.MaxCount, c.Probability, c.ProbabilityRange,
                                              ToPart(c.TargetCondtion), ToPart(c.OwnerCondition)};
    }
    skill.actions.push_back(std::move(action));
  }
  return skill;
}

CardDesign Card(const CardInfo& info, std::vector<std::string>* missing) {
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
  for (const CardInfo::LeaderBuffInfo& buff : info.LeaderBuffList) card.leader_buffs.push_back({buff.FunctionType, buff.Value});
  return card;
}

UseItemDesign UseItem(const UseItemInfo& info) {
  const SkillInfo* skill = SkillInfoManager::Instance().GetInfoByStrKey(info.ActiveSkillID);
  return UseItemDesign{info.IDN, info.ID, skill != nullptr ? skill->IDN : 0};
}

}  // namespace BattleTableRows
