#include "data/RecordConversions.h"

#include "data/EquipmentInfoManager.h"
#include "data/GameCalculator.h"

void Set(CS_CardBaseShortData& short_card, const CS_CardData& card) {
  short_card = ToShort(card);
}

CS_GuildSupportShortCardData CreateFrom(const CS_GuildSupportCardData& card) {
  CS_GuildSupportShortCardData result = ToShort<CS_GuildSupportShortCardData>(card);
  result.account_idx = card.account_idx;
  result.supporter_idn = card.supporter_idn;
  result.nickname = card.nickname;
  result.use_count = card.use_count;
  result.start_time = card.start_time;
  result.employ_use_count = card.employ_use_count;
  result.last_reset_time = card.last_reset_time;
  return result;
}

CS_RewardData ToReward(const CS_Point& point) {
  return CS_RewardData::Make(GameCalculator::Point2Reward(point.point_type), 0, point.point);
}

int GetCurrentSeason(const CS_StackDamageRaidInfoData& raid, KVL::DateTime now,
                     KVL::DayOfWeek weekly_start) {
  return GameCalculator::GetStackDamageRaidSeason(raid.cycle_type, raid.season_base_time, now,
                                                  weekly_start);
}

std::optional<SkillAdditionLinkData> GetSkillAdditionLink(const CS_EquipmentSkillData& skill,
                                                          int equipment_idn, int current_enchant) {
  if (!skill.skill_addition_data) return std::nullopt;
  const CS_SkillAdditionContainer* root = skill.FindMainSkillAddition();
  if (root == nullptr) return std::nullopt;
  SkillAdditionLinkData link(*root, *skill.skill_addition_data);
  link.CurrentEnchant = current_enchant;
  if (equipment_idn > 0) {
    if (const EquipmentSkillInfo* slot =
            EquipmentInfoManager::Instance().FindEquipSkillInfo(equipment_idn, skill.slot_idx)) {
      link.NeedEnchant = slot->NeedEnchant;
    }
  }
  return link;
}
