#include "content/TableBattleContent.h"

#include "data/CardInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"

namespace TableBattleContent {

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

SkillSpec ToSpec(const SkillInfo& info) {
  SkillSpec skill;
  skill.idn = info.IDN;
  skill.id = info.ID;
  skill.type = info.SkillType;
  skill.target = info.TargetType;
  skill.ai_hp = info.AI_HP;
  skill.casting_time = info.CastingTime;
  skill.cool_time = info.CoolTime;
  skill.effect_id = info.EffectID;
  for (const SkillActionInfo& row : info.ActionList) {
    SkillActionSpec action;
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

}  // namespace

ContentCatalogue FromTables(std::vector<std::string>& problems) {
  ContentCatalogue content;
  const SkillInfoManager& skills = SkillInfoManager::Instance();
  for (const SkillInfo& info : skills.Values()) content.Add(ToSpec(info));

  const auto skillNumbers = [&](const std::string& where, const std::vector<std::string>& ids) {
    std::vector<std::int32_t> numbers;
    for (const std::string& id : ids) {
      if (const SkillInfo* skill = skills.GetInfoByStrKey(id)) {
        numbers.push_back(skill->IDN);
      } else {
        problems.push_back(where + ": skill " + id + " is not in the skill table");
      }
    }
    return numbers;
  };
  for (const CardInfo& info : CardInfoManager::Instance().Values()) {
    const std::string where = "card " + std::to_string(info.IDN) + " (" + info.ID + ")";
    CardSpec card;
    card.idn = info.IDN;
    card.id = info.ID;
    card.grade = info.Grade;
    card.main_type = info.GetMainCardType();
    card.race = info.RaceType;
    card.passive_skills = skillNumbers(where, info.PassiveSkillIDList);
    card.active_skills = skillNumbers(where, info.ActiveSkillIDList);
    card.effect_id = info.EffectID;
    for (const CardInfo::LeaderBuffInfo& buff : info.LeaderBuffList) card.leader_buffs.push_back({buff.FunctionType, buff.Value});
    content.Add(std::move(card));
  }
  for (const UseItemInfo& info : UseItemInfoManager::Instance().Values()) {
    const SkillInfo* skill = skills.GetInfoByStrKey(info.ActiveSkillID);
    if (skill == nullptr) {
      problems.push_back("use item " + std::to_string(info.IDN) + " (" + info.ID + "): skill " + info.ActiveSkillID +
                         " is not in the skill table");
      continue;
    }
    content.Add(UseItemSpec{info.IDN, info.ID, skill->IDN});
  }
  return content;
}

}  // namespace TableBattleContent
