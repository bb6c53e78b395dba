#pragma once
// Record operations that need the design tables or the formulas: a card's short form with its full
// equipment set, a guild supporter's short card, a point as a reward, a stack-damage raid's season,
// and an equipment skill's addition link.
#include <optional>

#include "battle/vocab/SkillAdditionLinkData.h"
#include "data/EquipmentSetInfoManager.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_CardBaseData.h"
#include "net/messages/CS_CardBaseShortData.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_EquipmentSkillData.h"
#include "net/messages/CS_GuildSupportCardData.h"
#include "net/messages/CS_GuildSupportShortCardData.h"
#include "net/messages/CS_Point.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/CS_StackDamageRaidInfoData.h"

// The short form (of type Short): number, level, enchants, fighting power, and the full equipment
// set the card wears (0 without one).
template <class Short = CS_CardBaseShortData>
Short ToShort(const CS_CardBaseData& card) {
  Short result;
  result.card_idn = card.card_idn;
  result.level = card.level;
  result.enchant = card.enchant;
  result.enchantplus = card.enchantplus;
  result.fighting_power = card.fighting_power;
  const EquipmentSetInfo* set =
      EquipmentSetInfoManager::Instance().FindFullSet(card.equipment_list);
  result.equipment_set_idn = set != nullptr ? set->IDN : 0;
  return result;
}

// The short fields from an owned card, by the same rule as ToShort.
void Set(CS_CardBaseShortData& short_card, const CS_CardData& card);

CS_GuildSupportShortCardData CreateFrom(const CS_GuildSupportCardData& card);

// The reward that stands for the point: its reward type, value 0, the point as count.
CS_RewardData ToReward(const CS_Point& point);

// The season number of the raid at now.
int GetCurrentSeason(const CS_StackDamageRaidInfoData& raid, KVL::DateTime now,
                     KVL::DayOfWeek weekly_start);

// The skill's addition tree from its root, at the current enchant, needing the slot's enchant of
// the equipment when equipment_idn is positive; none without additions or a root. Built at each
// call: the record has no room of its own to keep it.
std::optional<SkillAdditionLinkData> GetSkillAdditionLink(const CS_EquipmentSkillData& skill,
                                                          int equipment_idn = -1,
                                                          int current_enchant = -1);
