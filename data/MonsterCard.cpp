/*
 * Turns a monster's id and numbers into a card record, and collects the extra skills listed in its
 * table row. The two functions share no state; a caller can use either alone.
 */
#include "data/MonsterCard.h"

#include <cstdint>

#include "data/CardInfoManager.h"
#include "kvl/data/Log.h"
#include "kvl/data/XMLUtil.h"

bool FillMonsterCard(CS_MonsterCardData& card, std::string_view mob_id, int level, int enchant,
                     int enchantplus, int stage_step, bool log_unknown) {
  const CardInfo* info = CardInfoManager::Instance().GetInfoByStrKey(mob_id);
  // An unknown id leaves the card untouched.
  if (info == nullptr) {
    if (log_unknown) KVL::Log::WriteWarning("Not fount CardInfo:{0}", mob_id);
    return false;
  }
  card.card_idn = info->IDN;
  // The casts do not clamp: an enchant of 256 would be stored as 0.
  card.level = static_cast<int16_t>(level);
  card.enchant = static_cast<uint8_t>(enchant);
  card.enchantplus = static_cast<uint8_t>(enchantplus);
  card.stage_step = stage_step;
  card.min_stat = 0;
  card.mob_secret_value = eCardSecretValueFlag::None;
  return true;
}

namespace {

void AddSkill(std::optional<std::vector<std::string>>& list, std::string skill) {
  if (skill.empty()) return;
  if (!list) list.emplace();
  list->push_back(std::move(skill));
}

}  // namespace

void ReadAddedSkills(const KVL::XmlSelector& node, int n,
                     std::optional<std::vector<std::string>>& passive,
                     std::optional<std::vector<std::string>>& active) {
  using KVL::XMLUtil;
  // A row with 5 attributes tries k from 1 to 4. Gaps in the numbering are skipped, and found
  // skills are appended to what the lists already hold.
  const int last = node.AttributeCount() - 1;
  for (int k = 1; k <= last; ++k) {
    AddSkill(passive,
             XMLUtil::ParseAttribute(node, MonsterAttribute::MobAddPassiveSkill(k, n), ""));
    AddSkill(active, XMLUtil::ParseAttribute(node, MonsterAttribute::MobAddActiveSkill(k, n), ""));
  }
}
