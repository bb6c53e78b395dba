#pragma once
// PlayerDungeonTablePort: what the dungeon models read of the dungeon design tables (the dungeon
// rows and their stage rows). The tables install their implementation at start-up; without it
// no dungeon exists, so every dungeon is closed and every cost check refuses.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"

class PlayerDungeonTablePort : public ServicePort<PlayerDungeonTablePort> {
 public:
  struct StepRow {
    int32_t Step = 0;
    int32_t UseSP = 0;
  };
  struct StageRow {
    int32_t Stage = 0;
    int32_t UseSP = 0;
    std::vector<StepRow> DungeonStepList;
  };

  virtual bool HasDungeon(int32_t /*dungeon_idn*/) const { return false; }
  // The highest stage of the dungeon's stage rows; 0 without a row.
  virtual int32_t GetLastStage(int32_t /*dungeon_idn*/) const { return 0; }
  // The dungeon's name text; empty without a row.
  virtual std::string GetDungeonName(int32_t /*dungeon_idn*/) const { return {}; }
  virtual std::optional<StageRow> GetStageInfo(int32_t /*dungeon_idn*/, uint8_t /*stage_idx*/) const {
    return std::nullopt;
  }
};
