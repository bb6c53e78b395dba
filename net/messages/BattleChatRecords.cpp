// Operations of the battle and chat records.
#include <algorithm>
#include "net/messages/CS_BattleConfig.h"
#include "net/messages/CS_BattleDamageMeterData.h"
#include "net/messages/CS_BattleEventDescriptionContainer.h"
#include "net/messages/CS_BattleEventDescriptionData.h"
#include "net/messages/CS_ChattingConfig.h"
#include "net/messages/C_BattleDamageMeterCardData.h"
#include "net/messages/C_BattleDamageMeterDeckData.h"
#include "net/messages/P_BattleFightingPowerCompareData.h"

// Divides the required power by one's own and returns the level of the first entry whose min_value
// is at least that ratio, so entries must be in ascending order. With limits 0.8 and 1.2, 1000
// required against 2000 owned gives 0.5 and the first level; against 500 it gives 2.0, past every
// entry, hence Hard.
eFightingPowerCompareLevel CS_BattleConfig::GetFightingPowerCompareLevel(
    std::int32_t my_power, std::int32_t required_power) const {
  if (required_power < 1 || !fp_compare_level) return eFightingPowerCompareLevel::Unknown;
  // A power of 0 or less of one's own is beyond every entry.
  if (my_power <= 0) return eFightingPowerCompareLevel::Hard;
  const float ratio = static_cast<float>(required_power) / static_cast<float>(my_power);
  for (const P_BattleFightingPowerCompareData& entry : *fp_compare_level) {
    if (entry.min_value >= ratio) return entry.level;
  }
  return eFightingPowerCompareLevel::Hard;
}

const CS_BattleEventDescriptionData* CS_BattleEventDescriptionContainer::FindCurrBattleEvent(
    KVL::DateTime now) const {
  if (!desc_list) return nullptr;
  for (const CS_BattleEventDescriptionData& d : *desc_list) {
    // The end is excluded, so of two back-to-back events only the later one matches at the shared
    // moment. The pointer refers into desc_list and lasts only while that list is unchanged.
    if (d.begin_time <= now && now < d.end_time) return &d;
  }
  return nullptr;
}

int CS_ChattingConfig::GetOptionFontPercentSizeExist(int size) const {
  if (option_font_size_list &&
      std::find(option_font_size_list->begin(), option_font_size_list->end(), size) !=
          option_font_size_list->end()) {
    return size;
  }
  // A size that is not on offer falls back to 100, even if 100 is not in the list.
  return 100;
}

// Steps through the sizes in a cycle and expects them in ascending order. With 80, 100 and 120, a
// current 90 gives 100, and 120 wraps round to 80.
int CS_ChattingConfig::GetOptionFontPercentSizeNext(int current) const {
  if (!option_font_size_list || option_font_size_list->empty()) return 100;
  for (std::uint8_t size : *option_font_size_list) {
    if (size > current) return size;
  }
  return option_font_size_list->front();
}

std::int32_t C_BattleDamageMeterCardData::GetValue(eCardMeterTypeFlag type) const {
  for (const CS_BattleDamageMeterData& m : meter_list) {
    if (m.meter_type == type) return m.total_value;
  }
  // A missing meter reads the same as a total of 0.
  return 0;
}

std::int32_t C_BattleDamageMeterDeckData::GetMaxValue(eCardMeterTypeFlag type) const {
  if (card_list.empty()) return 0;
  // Starting from the first card instead of 0 keeps a negative maximum: totals of -3 and -1 give
  // -1.
  std::int32_t best = card_list.front().GetValue(type);
  for (const C_BattleDamageMeterCardData& card : card_list)
    best = std::max(best, card.GetValue(type));
  return best;
}

const C_BattleDamageMeterCardData* C_BattleDamageMeterDeckData::GetCardData(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= card_list.size()) return nullptr;
  return &card_list[static_cast<size_t>(index)];
}
