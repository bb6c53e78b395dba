#pragma once
// The supporter update that the battle starts of the dungeons and of soul tower 2 carry: the
// game-master supporter's last use and timeout, and the friendship that the friend's card earned.
#include <optional>

#include "net/messages/CS_DungeonSupportUpdateData.h"
#include "player/PlayerDungeonData.h"
#include "player/PlayerFriendData.h"

inline void ApplyDungeonSupportUpdate(const std::optional<CS_DungeonSupportUpdateData>& update) {
  if (!update) return;
  PlayerDungeonData& dungeon = PlayerDungeonData::Instance();
  dungeon.m_LastGMSupportTime = update->last_gm_support_time;
  dungeon.m_GMSupportTimeoutMin = update->gm_support_timeout_minutes;
  PlayerFriendData::Instance().UpdateFriendship(update->friendship_data);
}
