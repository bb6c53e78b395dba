#pragma once
// PlatformContentPort: what the device services ask of the content-progress models (arena lab,
// guild, dispatch) for the local notifications. The content-progress subsystem installs its own;
// this base knows no such times, so none of those notifications is scheduled.
#include <cstdint>

#include "framework/core/ServicePort.h"
#include "kvl/data/DateTime.h"

class PlatformContentPort : public ServicePort<PlatformContentPort> {
 public:
  // The arena lab's next opening from now (PlayerArenaData); the smallest date when unknown.
  virtual KVL::DateTime ArenaLabNextOpenTime(KVL::DateTime /*now*/) { return KVL::DateTime::MinValue(); }
  // PlayerGuildData.CheckedGuildIdx.
  virtual int64_t CheckedGuildIdx() { return 0; }
  // The guild's next crack-boss begin; the smallest date when unknown.
  virtual KVL::DateTime CrackBossNextBeginTime() { return KVL::DateTime::MinValue(); }
  // PlayerDispatchData.GetFirstMissionCompleteTime: the largest date when no mission runs.
  virtual KVL::DateTime DispatchFirstMissionCompleteTime() { return KVL::DateTime::MaxValue(); }
};
