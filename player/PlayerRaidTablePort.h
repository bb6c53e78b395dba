#pragma once
// PlayerRaidTablePort: what the raid model reads of the design tables (a raid row's content and
// string key, the equipment set that a card's equipment completes, the stack-damage season formula). The tables install their
// implementation at start-up; without it no raid row exists, so every raid reads as closed and
// its texts as "invalid", and no card completes a set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"
#include "net/messages/CS_EquipmentExpandData.h"
#include "net/messages/Enums.h"

class PlayerRaidTablePort : public ServicePort<PlayerRaidTablePort> {
 public:
  struct RaidRow {
    int32_t IDN = 0;
    // RaidInfo.ID, the key of the raid's texts.
    std::string ID;
    eRAID_CONTENT_TYPE ContentType = eRAID_CONTENT_TYPE::None;
  };
  virtual std::optional<RaidRow> FindRaid(int32_t /*raid_idn*/) const { return std::nullopt; }
  // EquipmentSetInfoManager.FindFullSet: the set that the equipment completes, 0 for none.
  virtual int32_t FindFullSet(const std::optional<std::vector<CS_EquipmentExpandData>>& /*equipment*/) const {
    return 0;
  }
  // GameCalculator.GetStackDamageRaidSeason: the season number at `now`; none without the formula.
  virtual std::optional<int32_t> GetStackDamageRaidSeason(eSTACK_DUNGEON_RAID_CYCLE_TYPE /*cycle*/,
                                                          KVL::DateTime /*season_base_time*/, KVL::DateTime /*now*/,
                                                          int /*weekly_start*/) const {
    return std::nullopt;
  }
};
