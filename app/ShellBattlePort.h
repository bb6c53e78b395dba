#pragma once
// ShellBattlePort: what the application shell asks of the battle engine and the battle page. The
// battle subsystem installs its implementation; this base has no battle running.
#include <cstdint>
#include <optional>

#include "framework/core/ServicePort.h"

enum class eBattleMode : std::uint8_t;

class ShellBattlePort : public ServicePort<ShellBattlePort> {
 public:
  // Battle.BATTLE_LOG_ENABLE.
  virtual void SetBattleLogEnable(bool /*enable*/) {}
  // The battle the battle page plays; none without one.
  virtual std::optional<eBattleMode> CurrentBattleMode() { return std::nullopt; }
  virtual int64_t CurrentBattleKey() { return 0; }
  // PAGE_Battle.DoPause(true).
  virtual void PauseBattle() {}
  // Appends a ForcedAllDead action with the owner side (the battle ends with its victory).
  virtual void ForcedAllDead(int /*ownerBattleIndex*/) {}
  // The first card of side 0 to HP 0 and dead, then the deck's pending actions.
  virtual void KillFirstFriendCard() {}
};
