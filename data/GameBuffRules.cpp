/*
 * Sorts buff types into discounts and gains, and applies a percent to an integer amount with
 * rounding and clamping.
 */
#include "data/GameBuffRules.h"

#include <cmath>

namespace {

int32_t NonNegativeRound(double value) {
  const double rounded = std::nearbyint(value);  // the default rounding mode: half to even
  // Written as a negation so that NaN, which fails every comparison, also gives 0.
  if (!(rounded > 0.0)) return 0;
  // Clamped before the cast, since casting a double outside the int range is undefined.
  return rounded >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(rounded);
}

}  // namespace

namespace GameBuffRules {

bool IsDiscount(eGameBuffType type) {
  switch (type) {
    case eGameBuffType::ArenaFreeEntrance:
    case eGameBuffType::DungeonEnterSPDiscount:
    case eGameBuffType::DungeonSweepSPDiscount:
    case eGameBuffType::AllMercenaryDiscount:
    case eGameBuffType::WorldDungeonMercenaryDiscount:
    case eGameBuffType::EventDungeonMercenaryDiscount:
    case eGameBuffType::CardPieceExtractionDiscount:
    case eGameBuffType::SoulTower2MercenaryDiscount:
    case eGameBuffType::GuildCreateDiscount:
    case eGameBuffType::RaidPrisonBossMercenaryDiscount:
    case eGameBuffType::NicknameChangeDiscount:
    case eGameBuffType::ChanageEquipmentSkillDiscount:
    case eGameBuffType::UnEquipEquipmentDiscount:
      return true;
    default:
      return false;
  }
}

int32_t Apply(int32_t value, double percent, bool is_discount) {
  if (percent <= 0.0) return value;
  // The discount is rounded before it is subtracted: 50 percent off 5 takes 2 (2.5 to even) and
  // leaves 3.
  if (is_discount) return NonNegativeRound(value - std::nearbyint(percent * 0.01 * value));
  return NonNegativeRound(value * (1.0 + percent * 0.01));
}

}  // namespace GameBuffRules
