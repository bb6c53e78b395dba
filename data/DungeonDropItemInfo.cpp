/*
 * Asks the player port whether the dungeon is open at this difficulty and stores the answer, which
 * stays as it is until the next call.
 */
#include "data/DungeonDropItemInfo.h"

#include "data/PlayerTablePort.h"

void DungeonDropItemInfo::CheckPlayEnable() {
  is_play_enable =
      PlayerTablePort::Get().IsEnableDungeonOnDifficulty(dungeonIdn, dungeonDifficulty);
}
