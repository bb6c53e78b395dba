#pragma once
// The damage meter window's rules that need no widget: which meter types a battle shows, how a
// card's value reads, how its bar looks against the top value, and the order of a raid side's
// cards by player.
#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/C_BattleDamageMeterCardData.h"
#include "net/messages/Enums.h"

namespace damage_meter {

inline constexpr std::int64_t REPLACE_METER_NUMBER = 1'000'000;

// The set types in value order (Damage before Heal).
std::vector<eCardMeterTypeFlag> ShownTypes(eCardMeterTypeFlag configured);

// "2,500K" from a million on (thousands, whole part), else "999,999".
std::string ValueText(std::int64_t value);

struct Bar {
  int look = 0;  // 0 normal, 1 the top value
  std::string colorPreset;
  float fill = 0;
};
// Every card at the top value gets the top look; without a value above 0 every bar is empty.
Bar BarOf(std::int64_t value, std::int64_t max);

// Slot p of the order holds the first remaining card of that player (indexes above 0); the other
// cards fill the empty slots in their order.
std::vector<C_BattleDamageMeterCardData> OrderByPlayers(
    const std::vector<C_BattleDamageMeterCardData>& cards, const std::vector<std::int64_t>& order);

}  // namespace damage_meter
