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
#include "net/messages/Enums.h"

class PlayerBattlePort : public ServicePort<PlayerBattlePort> {
 public:
  // BattleData.SetupBattleSoulTower2; false when the battle cannot be built.
  virtual bool SetupBattleSoulTower2(int32_t /*floor*/, const std::vector<CS_CardData>& /*deck*/, eBattleFlags /*flags*/,
                                     const std::optional<std::vector<CS_MonsterCardData>>& /*enemies*/,
                                     const std::vector<CS_SupportCardData>& /*supporters*/,
                                     const std::optional<std::vector<CS_DeckBuffFuctionData>>& /*defeat_buffs*/) {
    return false;
  }
  // The page the battle returns to.
  virtual void SetReturnPage(const std::string& /*page*/) {}
};
