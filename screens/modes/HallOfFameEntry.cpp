/*
 * Turns the server's tab flag bits into an ordered menu of categories with their list keys, and
 * tells which of those lists have an own entry.
 */
#include "screens/modes/HallOfFameEntry.h"

#include "kvl/data/EnumNames.h"

namespace hall_of_fame {

using F = eHallOfFameUI_TabFlag;

std::vector<HallOfFameMenuContentsProperty> Categories(eHallOfFameUI_TabFlag flags) {
  const auto has = [flags](F bit) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(bit)) != 0;
  };
  std::vector<HallOfFameMenuContentsProperty> list;
  // Two bits share this category: ArenaSeason alone gives Arena with just "Season", while both
  // bits give "Rank" and then "Season".
  if (has(F::Arena) || has(F::ArenaSeason)) {
    HallOfFameMenuContentsProperty& arena = list.emplace_back();
    arena.m_ContentsType = F::Arena;
    if (has(F::Arena)) arena.m_SubCategoryKeyList.push_back("Rank");
    if (has(F::ArenaSeason)) arena.m_SubCategoryKeyList.push_back("Season");
  }
  // The array's order is the menu order after arena.
  const struct {
    F bit;
    std::vector<std::string> keys;
  } rest[] = {
      {F::Duel, {"Rank"}},
      {F::SoulTower, {"Rank"}},
      {F::Guild, {"Point"}},
      {F::ArenaLab, {"Rank"}},
      {F::GuildCrackBoss, {"Guild", "User"}},
      {F::TrainingCenter, {"Season"}},
  };
  for (const auto& category : rest) {
    if (has(category.bit)) list.push_back({category.bit, category.keys});
  }
  return list;
}

// The key matters for Arena alone, where "Season" gives false; Duel, SoulTower and Guild ignore
// it.
bool HasOwnEntry(eHallOfFameUI_TabFlag category, const std::string& key) {
  switch (category) {
    case F::Arena:
      return key == "Rank";
    case F::Duel:
    case F::SoulTower:
    case F::Guild:
      return true;
    default:
      return false;
  }
}

std::string Name(eHallOfFameUI_TabFlag category) {
  return std::string(KVL::EnumText::ToString(category));
}

}  // namespace hall_of_fame
