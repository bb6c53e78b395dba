#pragma once
// What the dungeon, raid and tower tables share about their monsters: the attribute families of a
// monster numbered n ("MobID_{n}", "MobLv_{n}", "MobEnchant_{n}", "MobEnchantPlus_{n}"), the skills
// a monster adds ("MobAddPSkill{k}_{n}" and "MobAddASkill{k}_{n}"), and the card record of a
// monster named by its card id.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/NumberedAttribute.h"
#include "kvl/data/XmlSelector.h"
#include "net/messages/CS_MonsterCardData.h"

namespace MonsterAttribute {
inline const NumberedAttribute MobID("MobID_{0}");
inline const NumberedAttribute MobLv("MobLv_{0}");
inline const NumberedAttribute MobEnchant("MobEnchant_{0}");
inline const NumberedAttribute MobEnchantPlus("MobEnchantPlus_{0}");
inline const NumberedAttribute MobAddPassiveSkill("MobAddPSkill{0}_{1}");
inline const NumberedAttribute MobAddActiveSkill("MobAddASkill{0}_{1}");
}  // namespace MonsterAttribute

// Fills the card record from the card table: false for an id it lacks, and then, when log_unknown,
// "Not fount CardInfo:{id}" is logged. Level and enchants are cut to the record's widths.
bool FillMonsterCard(CS_MonsterCardData& card, std::string_view mob_id, int level, int enchant,
                     int enchantplus, int stage_step, bool log_unknown);

// The added skills of monster n, for k from 1 up to one less than the row's attribute count; each
// list is made at its first entry and stays absent without one.
void ReadAddedSkills(const KVL::XmlSelector& node, int n,
                     std::optional<std::vector<std::string>>& passive,
                     std::optional<std::vector<std::string>>& active);
