#pragma once
// BattleShellPort: the shell's battle port over the battle page that is loaded (none: the
// base's answers).
#include "app/ShellBattlePort.h"

class BattleShellPort : public ShellBattlePort {
 public:
  void SetBattleLogEnable(bool enable) override;
  std::optional<eBattleMode> CurrentBattleMode() override;
  int64_t CurrentBattleKey() override;
  void PauseBattle() override;
  void ForcedAllDead(int ownerBattleIndex) override;
  void KillFirstFriendCard() override;
};
