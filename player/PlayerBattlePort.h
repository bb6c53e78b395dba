#pragma once
// PlayerBattlePort: the one way the content-progress models set up a battle (BattleData). The
// battle subsystem installs its implementation at start-up; without it no battle can be set up,
// so every start answers false and the caller shows its closed message.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ServicePort.h"
#include "net/messages/CS_CardData.h"
#include "net/messages/CS_DeckBuffFuctionData.h"
#include "net/messages/CS_MonsterCardData.h"
#include "net/messages/CS_SupportCardData.h"
#include "net/messages/CS_RaidMonsterCardData.h"
#include "net/messages/CS_RaidPlayerCardData.h"
#include "net/messages/Enums.h"
#include "net/messages/P_RaidRoomEnterData.h"

class PlayerBattlePort : public ServicePort<PlayerBattlePort> {
 public:
  // BattleData.SetupBattleSoulTower2; false when the battle cannot be built.
  virtual bool SetupBattleSoulTower2(int32_t /*floor*/, const std::vector<CS_CardData>& /*deck*/, eBattleFlags /*flags*/,
                                     const std::optional<std::vector<CS_MonsterCardData>>& /*enemies*/,
                                     const std::vector<CS_SupportCardData>& /*supporters*/,
                                     const std::optional<std::vector<CS_DeckBuffFuctionData>>& /*defeat_buffs*/) {
    return false;
  }
  // BattleData.SetupBattleRaid for a battle returned to, with its random seed and sync rate.
  virtual bool SetupBattleRaidReturn(const P_RaidRoomEnterData& /*room*/, int32_t /*play_timeout_seconds*/,
                                     int32_t /*command_timeout_seconds*/, eBattleFlags /*flags*/,
                                     const std::vector<CS_RaidMonsterCardData>& /*monsters*/,
                                     const std::vector<CS_RaidPlayerCardData>& /*players*/, int64_t /*random_seed*/,
                                     float /*sync_time_per_seconds*/) {
    return false;
  }
  // The page the battle returns to.
  virtual void SetReturnPage(const std::string& /*page*/) {}
};
