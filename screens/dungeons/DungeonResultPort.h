#pragma once
// DungeonResultPort: the battle-result popup as the stage screens open it after a sweep. The result
// screens live above the dungeon screens, so the composition root installs the body that builds
// their record; without it nothing opens (false) and the sweep ends at once.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "framework/core/AnyValue.h"
#include "framework/core/ServicePort.h"
#include "net/messages/CS_AccountLevelData.h"
#include "net/messages/CS_ExpData.h"
#include "net/messages/CS_RewardApplyData.h"
#include "net/messages/CS_RewardData.h"
#include "net/messages/Enums.h"

class DungeonResultPort : public ServicePort<DungeonResultPort> {
 public:
  // What a sweep's answer hands its result popup.
  struct SweepResult {
    eBattleMode mode = eBattleMode::WorldDungeon;
    CS_ExpData exp;
    std::optional<CS_AccountLevelData> accountLevel;
    std::vector<CS_RewardData> rewards;
    std::optional<CS_RewardApplyData> applyData;
    uint8_t deckIdx = 0;
    int64_t applyKey = -1;
    std::function<void(int btn_id, const ValueArray& params)> closed;
  };
  virtual bool OpenSweepResult(SweepResult /*result*/) { return false; }
};
