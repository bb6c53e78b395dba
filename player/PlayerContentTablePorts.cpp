// The raid questions of the content-progress models, answered from the
// loaded design tables.
#include <memory>

#include "base/GlobalData.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RaidInfoManager.h"
#include "player/PlayerContentPorts.h"
#include "player/PlayerRaidTablePort.h"

namespace {

class TableRaids : public PlayerRaidTablePort {
 public:
  std::optional<RaidRow> FindRaid(int32_t raid_idn) const override {
    const RaidInfo* info = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
    // No row is an answer of its own: an unknown raid yields nullopt rather than a RaidRow filled
    // with zeros.
    if (info == nullptr) return std::nullopt;
    return RaidRow{info->IDN, info->ID, info->ContentType};
  }
  int32_t FindFullSet(const std::optional<std::vector<CS_EquipmentExpandData>>& equipment) const override {
    const EquipmentSetInfo* set = EquipmentSetInfoManager::Instance().FindFullSet(equipment);
    // Zero stands for no full set, so callers get a plain number and no pointer into the set
    // table.
    return set != nullptr ? set->IDN : 0;
  }
  std::optional<int32_t> GetStackDamageRaidSeason(eSTACK_DUNGEON_RAID_CYCLE_TYPE cycle, KVL::DateTime season_base_time,
                                                  KVL::DateTime now, int weekly_start) const override {
    // The cast below does no checking, so only 0 to 6, the values of DayOfWeek, may reach it; a 7
    // ends here as nullopt.
    if (weekly_start < 0 || weekly_start > 6) return std::nullopt;
    return GameCalculator::GetStackDamageRaidSeason(cycle, season_base_time, now, static_cast<KVL::DayOfWeek>(weekly_start));
  }
};

}  // namespace

void PlayerContentPorts::InstallTables() {
  // Hands the port its only owner of this stateless object.
  PlayerRaidTablePort::Install(std::make_unique<TableRaids>());
}
