#pragma once
// The raid room requests of the raid result and defeat panels: a new room made like the old one,
// and the way back into the old one. Input stays locked from the request to its answer (and is
// unlocked at once when nothing could be sent); the answer runs only while the panel lives.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "net/messages/P_RaidRoomEnterData.h"
#include "net/messages/RaidMessages.h"

class UIBase;

namespace raid_room_requests {

void LockInput();
void UnlockInput();

// C2G_RaidRoomCreate with the old room's raid, stage, key, title, level and options, as a guild
// room when it was one and else a private one.
void Create(UIBase& panel, const P_RaidRoomEnterData& room,
            std::function<void(const G2C_RaidRoomCreateAck&)> answered);
// C2G_RaidRoomEnter into the old room by its own choice (Select_Private).
void Enter(UIBase& panel, const P_RaidRoomEnterData& room,
           std::function<void(const G2C_RaidRoomEnterAck&)> answered);
// Enter into the old room, answered as both panels answer it: into the room when it still stands,
// `recreate` when it was destroyed, and else the state's alarm. `entered` hears how the room
// connection went; neither runs once the panel is gone.
void EnterOrRecreate(UIBase& panel, const P_RaidRoomEnterData& room, std::function<void()> recreate,
                     std::function<void(bool success, std::int32_t code)> entered);
// A create answer without a room: the result code's error, or the plain failure for Success.
void ShowCreateRefusal(const G2C_RaidRoomCreateAck& ack);
// An enter answer without a room: "PAGE_RaidLobby_StateAlarm_" and the state's name.
void ShowEnterRefusal(const G2C_RaidRoomEnterAck& ack);

}  // namespace raid_room_requests
