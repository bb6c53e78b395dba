/*
 * Turns damage meter data into what the window shows, by functions that share no state: they leave
 * their input unchanged and return a new result. The caller supplies the top value and the player
 * order.
 */
#include "screens/battle_hud/BattleDamageMeterRules.h"

#include <optional>
#include <utility>

#include "kvl/data/Format.h"

namespace damage_meter {

std::vector<eCardMeterTypeFlag> ShownTypes(eCardMeterTypeFlag configured) {
  std::vector<eCardMeterTypeFlag> types;
  const auto bits = static_cast<unsigned>(configured);
  for (const eCardMeterTypeFlag type : {eCardMeterTypeFlag::Damage, eCardMeterTypeFlag::Heal}) {
    if ((bits & static_cast<unsigned>(type)) != 0) types.push_back(type);
  }
  return types;
}

std::string ValueText(std::int64_t value) {
  // Integer division drops the rest: 2,500,999 / 1000 gives 2500, which reads "2,500K".
  if (value >= REPLACE_METER_NUMBER) return KVL::Format("{0:#,##0}K", value / 1000);
  return KVL::FormatNumber(value, "N0");
}

Bar BarOf(std::int64_t value, std::int64_t max) {
  // A top value below 1 leaves here, which also keeps the division below away from zero.
  if (max < 1) return {0, "BeigeWeak", 0.0f};
  if (value < max)
    return {0, "BeigeWeak",
            static_cast<float>(static_cast<double>(value) / static_cast<double>(max))};
  return {1, "GuildName", 1.0f};
}

std::vector<C_BattleDamageMeterCardData> OrderByPlayers(
    const std::vector<C_BattleDamageMeterCardData>& cards, const std::vector<std::int64_t>& order) {
  std::vector<std::optional<C_BattleDamageMeterCardData>> slots(cards.size());
  // Working copies in optionals: placing a card by player empties its entry, so it is not placed
  // twice, and a second card of the same player stays for the filling pass unless the order names
  // that player again.
  std::vector<std::optional<C_BattleDamageMeterCardData>> remaining(cards.begin(), cards.end());
  // A player whose position lies past the last slot keeps the card among the rest: it is not
  // dropped from the list.
  for (std::size_t p = 0; p < order.size() && p < slots.size(); ++p) {
    if (order[p] <= 0) continue;
    for (auto& card : remaining) {
      if (!card || card->player_idx != order[p]) continue;
      slots[p] = std::exchange(card, std::nullopt);
      break;
    }
  }
  std::size_t next = 0;
  for (auto& card : remaining) {
    if (!card) continue;
    while (next < slots.size() && slots[next]) ++next;
    if (next >= slots.size()) break;
    slots[next] = std::move(card);
  }
  std::vector<C_BattleDamageMeterCardData> out;
  for (auto& slot : slots) {
    if (slot) out.push_back(std::move(*slot));
  }
  return out;
}

}  // namespace damage_meter
