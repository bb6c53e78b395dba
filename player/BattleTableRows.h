#pragma once
// BattleTableRows: one design-table row in the battle engine's terms. The tables name skills by
// their text ID where the battle names them by number.
#include <string>
#include <vector>

#include "battle/engine/BattleContent.h"

class CardInfo;
class SkillInfo;
class UseItemInfo;

namespace BattleTableRows {

SkillDesign Skill(const SkillInfo& info);
// Skill IDs the skill table lacks are left out; each is added to `missing` when given.
CardDesign Card(const CardInfo& info, std::vector<std::string>* missing = nullptr);
// Skill number 0 when the skill table lacks the item's skill.
UseItemDesign UseItem(const UseItemInfo& info);
// The card's worn equipment as the equipment and set tables read it: abilities and jewels, the
// skills of the slots its upgrades open, and its sets' function and skill effects.
EquipmentLoadout Equipment(const CS_CardBaseData& card);

}  // namespace BattleTableRows
