/*
 * Gives the port's buff questions working defaults: the discount test and the value calculation go
 * straight to GameBuffRules, while the icon category is chosen here from the buff's own fields.
 */
#include "ui/PlayerPort.h"

#include "data/GameBuffRules.h"

bool PlayerPort::IsDiscountGameBuff(eGameBuffType type) {
  return GameBuffRules::IsDiscount(type);
}

std::string PlayerPort::GetBuffCategory(const CS_GameBuffData& buff) {
  // The buff type wins over the source: a CardExpUp buff from a Membership gives
  // "gamebuff_cardexpup". The source counts only for types not listed here.
  switch (buff.buff_type) {
    case eGameBuffType::DungeonExpUp:
      return "gamebuff_expup";
    case eGameBuffType::DungeonGoldUp:
      return "gamebuff_goldup";
    case eGameBuffType::DungeonEquipDrop:
      return "gamebuff_equipdrop";
    case eGameBuffType::DungeonCPDrop:
      return "gamebuff_cpdrop";
    case eGameBuffType::CardExpUp:
      return "gamebuff_cardexpup";
    default:
      break;
  }
  switch (buff.from_type) {
    case eGameBuffFromType::GameItem:
      return "gamebuff_gameitem";
    case eGameBuffFromType::Collection:
      return "gamebuff_collection";
    case eGameBuffFromType::Membership:
      return "gamebuff_membership";
    default:
      return "gamebuff_event";
  }
}

int PlayerPort::CalcBuffValue(int value, double percent, bool isDiscount) {
  return GameBuffRules::Apply(value, percent, isDiscount);
}
