/*
 * Forwards each question to the player model that owns the time or index, read at the moment of
 * the call and kept nowhere here.
 */
#include "platform/PlayerContentNeighbours.h"

#include "player/PlayerArenaData.h"
#include "player/PlayerDispatchData.h"
#include "player/PlayerGuildData.h"

KVL::DateTime PlayerContentNeighbours::ArenaLabNextOpenTime(KVL::DateTime now) {
  const PlayerArenaData& arena = PlayerArenaData::Instance();
  // Both parts are needed: the round finds the opening and the season's finish_time bounds the
  // search. With either one absent the stored time answers.
  if (arena.ArenaLab_season_data() && arena.ArenaLab_round_data()) {
    return arena.ArenaLab_round_data()->FindNextOpenTime(now,
                                                         arena.ArenaLab_season_data()->finish_time);
  }
  return arena.TempArenaLabNextOpenTime;
}

int64_t PlayerContentNeighbours::CheckedGuildIdx() {
  return PlayerGuildData::Instance().CheckedGuildIdx();
}

KVL::DateTime PlayerContentNeighbours::CrackBossNextBeginTime() {
  return PlayerGuildData::Instance().RaidCrackBossNextBeginTime();
}

KVL::DateTime PlayerContentNeighbours::DispatchFirstMissionCompleteTime() {
  return PlayerDispatchData::Instance().GetFirstMissionCompleteTime();
}
