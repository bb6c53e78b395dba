#include "data/PlayerTablePort.h"

#include "data/DungeonStageInfo.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/data/Format.h"

int PlayerTablePort::DungeonStageUseSP(const DungeonStageInfo& stage,
                                       eDUNGEON_DIFFICULTY /*difficulty*/) const {
  return stage.UseSP;
}

std::string PlayerTablePort::GetRaceName(eCARD_RACE_TYPE race) const {
  return KVL::ClientStringData::Instance().GetString(
      KVL::Format("COMMON_CardRace_{0}", KVL::EnumText::ToString(race)));
}

std::string PlayerTablePort::GetCardTypeName(eCARD_TYPE card_type) const {
  return KVL::ClientStringData::Instance().GetString(
      KVL::Format("COMMON_CardType_{0}", KVL::EnumText::ToString(card_type)));
}
