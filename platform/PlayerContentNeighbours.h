#pragma once
// PlayerContentNeighbours: the content times the local notifications read, as the arena, guild
// and dispatch models hold them. Installed by PlatformServices::InstallDefaults.
#include "platform/PlatformContentPort.h"

class PlayerContentNeighbours : public PlatformContentPort {
 public:
  // With the arena lab's season and round, the round's next opening within the season; else the
  // arena model's stored next opening.
  KVL::DateTime ArenaLabNextOpenTime(KVL::DateTime now) override;
  int64_t CheckedGuildIdx() override;
  KVL::DateTime CrackBossNextBeginTime() override;
  KVL::DateTime DispatchFirstMissionCompleteTime() override;
};
