#include "ui/PlayerPort.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

bool PlayerPort::IsDiscountGameBuff(eGameBuffType type) {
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

std::string PlayerPort::GetBuffCategory(const CS_GameBuffData& buff) {
  switch (buff.buff_type) {
    case eGameBuffType::DungeonExpUp: return "gamebuff_expup";
    case eGameBuffType::DungeonGoldUp: return "gamebuff_goldup";
    case eGameBuffType::DungeonEquipDrop: return "gamebuff_equipdrop";
    case eGameBuffType::DungeonCPDrop: return "gamebuff_cpdrop";
    case eGameBuffType::CardExpUp: return "gamebuff_cardexpup";
    default: break;
  }
  switch (buff.from_type) {
    case eGameBuffFromType::GameItem: return "gamebuff_gameitem";
    case eGameBuffFromType::Collection: return "gamebuff_collection";
    case eGameBuffFromType::Membership: return "gamebuff_membership";
    default: return "gamebuff_event";
  }
}

int PlayerPort::CalcBuffValue(int value, double percent, bool isDiscount) {
  if (percent <= 0.0) return value;
  double result = 0.0;
  if (isDiscount) {
    result = std::max(0.0, static_cast<double>(value) - std::nearbyint(percent * 0.01 * static_cast<double>(value)));
  } else {
    result = static_cast<double>(value) * (1.0 + percent * 0.01);
  }
  return std::max(0, engine::Mathf::ToInt(std::nearbyint(result)));
}
