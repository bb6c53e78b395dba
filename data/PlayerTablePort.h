#pragma once
// PlayerTablePort: what the design tables ask of the player's models (the achievement data
// version, a stage's stamina cost with the player's buffs, which dungeon difficulties are open,
// the names of card races and types). The player's code installs its own; until then there is no
// achievement data, a stage costs its table value, no dungeon is open and the names are the
// string table's "COMMON_CardRace_{race}" and "COMMON_CardType_{type}".
#include <string>

#include "framework/core/ServicePort.h"
#include "net/messages/Enums.h"

class DungeonStageInfo;

class PlayerTablePort : public ServicePort<PlayerTablePort> {
 public:
  // PlayerAchieveData: the achievement data version of the account.
  virtual int AchievementDataVersion() const { return 0; }
  // PlayerDungeonData::GetUseSP: the stamina a stage costs at a difficulty.
  virtual int DungeonStageUseSP(const DungeonStageInfo& stage,
                                eDUNGEON_DIFFICULTY difficulty) const;
  // PlayerGameBuffData::CalcBuffValue: the value after the player's active game buff of that type;
  // 0 for a value below 1.
  virtual int CalcBuffValue(eGameBuffType /*buff_type*/, int value) const {
    return value < 1 ? 0 : value;
  }
  // PlayerDungeonData::IsEnableDungoneOnDifficulty.
  virtual bool IsEnableDungeonOnDifficulty(int /*dungeon_idn*/,
                                           eDUNGEON_DIFFICULTY /*difficulty*/) const {
    return false;
  }
  // PlayerCardData::GetRaceName and GetCardTypeName: the localised names.
  virtual std::string GetRaceName(eCARD_RACE_TYPE race) const;
  virtual std::string GetCardTypeName(eCARD_TYPE card_type) const;
};
