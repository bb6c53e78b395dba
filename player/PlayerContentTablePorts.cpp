// The raid and dungeon questions of the content-progress models, answered from the
// loaded design tables.
#include <memory>

#include "base/GlobalData.h"
#include "data/DungeonInfoManager.h"
#include "data/EquipmentSetInfoManager.h"
#include "data/GameCalculator.h"
#include "data/RaidInfoManager.h"
#include "player/PlayerContentPorts.h"
#include "player/PlayerDungeonTablePort.h"
#include "player/PlayerRaidTablePort.h"

namespace {

class TableRaids : public PlayerRaidTablePort {
 public:
  std::optional<RaidRow> FindRaid(int32_t raid_idn) const override {
    const RaidInfo* info = RaidInfoManager::Instance().FindRaidInfo(raid_idn);
    if (info == nullptr) return std::nullopt;
    return RaidRow{info->IDN, info->ID, info->ContentType};
  }
  int32_t FindFullSet(const std::optional<std::vector<CS_EquipmentExpandData>>& equipment) const override {
    const EquipmentSetInfo* set = EquipmentSetInfoManager::Instance().FindFullSet(equipment);
    return set != nullptr ? set->IDN : 0;
  }
  std::optional<int32_t> GetStackDamageRaidSeason(eSTACK_DUNGEON_RAID_CYCLE_TYPE cycle, KVL::DateTime season_base_time,
                                                  KVL::DateTime now, int weekly_start) const override {
    if (weekly_start < 0 || weekly_start > 6) return std::nullopt;
    return GameCalculator::GetStackDamageRaidSeason(cycle, season_base_time, now, static_cast<KVL::DayOfWeek>(weekly_start));
  }
};

class TableDungeons : public PlayerDungeonTablePort {
 public:
  bool HasDungeon(int32_t dungeon_idn) const override { return Find(dungeon_idn) != nullptr; }
  int32_t GetLastStage(int32_t dungeon_idn) const override {
    const DungeonInfo* info = Find(dungeon_idn);
    return info != nullptr ? info->GetLastStage() : 0;
  }
  std::string GetDungeonName(int32_t dungeon_idn) const override {
    if (Find(dungeon_idn) == nullptr) return {};
    return DungeonInfo::GetDungeonInfo(dungeon_idn, DungeonInfo::eDungeonInfoCategory::Name);
  }
  std::optional<StageRow> GetStageInfo(int32_t dungeon_idn, uint8_t stage_idx) const override {
    const DungeonInfo* info = Find(dungeon_idn);
    const DungeonStageInfo* stage = info != nullptr ? info->GetStageInfo(stage_idx) : nullptr;
    if (stage == nullptr) return std::nullopt;
    StageRow row{stage->Stage, stage->UseSP, {}};
    for (const DungeonStepInfo& step : stage->DungeonStepList) row.DungeonStepList.push_back({step.Step, step.UseSP});
    return row;
  }

 private:
  static const DungeonInfo* Find(int32_t dungeon_idn) { return DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn); }
};

}  // namespace

void PlayerContentPorts::InstallTables() {
  PlayerRaidTablePort::Install(std::make_unique<TableRaids>());
  PlayerDungeonTablePort::Install(std::make_unique<TableDungeons>());
}
