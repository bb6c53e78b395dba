#pragma once
// PlayerContentNeighbours: the content times the local notifications read, as the arena, guild
// and dispatch models hold them.
#include <cstdint>

#include "kvl/data/DateTime.h"

class PlayerContentNeighbours {
 public:
  // With the arena lab's season and round, the round's next opening within the season; else the
  // arena model's stored next opening (the smallest date when unknown).
  KVL::DateTime ArenaLabNextOpenTime(KVL::DateTime now);
  // PlayerGuildData.CheckedGuildIdx.
  int64_t CheckedGuildIdx();
  // The guild's next crack-boss begin; the smallest date when unknown.
  KVL::DateTime CrackBossNextBeginTime();
  // PlayerDispatchData.GetFirstMissionCompleteTime: the largest date when no mission runs.
  KVL::DateTime DispatchFirstMissionCompleteTime();
};
