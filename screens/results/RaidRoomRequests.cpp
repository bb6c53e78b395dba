/*
 * Sends the create and enter requests for a raid room and routes their answers. Create and Enter
 * copy the room data into a packet, and their callbacks release the input lock before they look at
 * the panel, so a panel closed meanwhile loses the answer but not the unlock. EnterOrRecreate is
 * built on Enter and chooses between joining, recreating and an alarm.
 */
#include "screens/results/RaidRoomRequests.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "net/dispatch/Network.h"
#include "player/PlayerRaidData.h"
#include "ui/UIBase.h"

namespace raid_room_requests {

void LockInput() {
  if (GameMain* main = GameMain::Instance()) main->LockInput(false, true);
}

void UnlockInput() {
  if (GameMain* main = GameMain::Instance()) main->UnlockInput();
}

void Create(UIBase& panel, const P_RaidRoomEnterData& room,
            std::function<void(const G2C_RaidRoomCreateAck&)> answered) {
  LockInput();
  C2G_RaidRoomCreate create;
  create.raid_idn = room.raid_idn;
  create.stage = room.raid_stage;
  create.room_type =
      room.room_type == eRAID_ROOM_TYPE::Guild ? eRAID_ROOM_TYPE::Guild : eRAID_ROOM_TYPE::Private;
  create.raid_key = room.raid_key;
  create.room_title = room.room_title;
  create.req_level = room.req_level;
  create.is_tutorial = false;
  create.room_options = room.room_options;
  const bool sent =
      Network::Instance().SendAwaitedPacket<C2G_RaidRoomCreate, G2C_RaidRoomCreateAck>(
          create, [alive = engine::Ref<UIBase>(panel),
                   answered = std::move(answered)](const G2C_RaidRoomCreateAck& ack) {
            UnlockInput();
            if (alive.get() != nullptr) answered(ack);
          });
  // Without a sent packet the callback above does not run, and input would stay locked.
  if (!sent) UnlockInput();
}

void Enter(UIBase& panel, const P_RaidRoomEnterData& room,
           std::function<void(const G2C_RaidRoomEnterAck&)> answered) {
  LockInput();
  C2G_RaidRoomEnter enter;
  enter.raid_idn = room.raid_idn;
  enter.raid_stage = room.raid_stage;
  enter.raid_key = room.raid_key;
  enter.guild_idx = room.guild_idx;
  enter.enter_type = eRAID_ROOM_ENTER_TYPE::Select_Private;
  enter.content_server_id = room.content_server_id;
  const bool sent = Network::Instance().SendAwaitedPacket<C2G_RaidRoomEnter, G2C_RaidRoomEnterAck>(
      enter, [alive = engine::Ref<UIBase>(panel),
              answered = std::move(answered)](const G2C_RaidRoomEnterAck& ack) {
        // Unlocking comes before `answered` because the answer may start a new request, as
        // `recreate` can; unlocking afterwards would undo that request's lock.
        UnlockInput();
        if (alive.get() != nullptr) answered(ack);
      });
  if (!sent) UnlockInput();
}

void EnterOrRecreate(UIBase& panel, const P_RaidRoomEnterData& room, std::function<void()> recreate,
                     std::function<void(bool success, std::int32_t code)> entered) {
  Enter(panel, room,
        [alive = engine::Ref<UIBase>(panel), recreate = std::move(recreate),
         entered = std::move(entered)](const G2C_RaidRoomEnterAck& ack) {
          // The connection is tested first, so room_state counts only when there is none.
          if (ack.raid_room_connection) {
            PlayerRaidData::Instance().DoRaidRoomEnter(
                PlayerRaidData::Instance().RaidKey(),
                [alive, entered](bool success, std::int32_t code) {
                  // Enter checked the panel before this answer ran, but the connection reports
                  // later, so the panel is checked again.
                  if (alive.get() != nullptr) entered(success, code);
                });
          } else if (ack.room_state == eRAID_ROOM_STATE_TYPE::Destroyed) {
            recreate();
          } else {
            ShowEnterRefusal(ack);
          }
        });
}

void ShowCreateRefusal(const G2C_RaidRoomCreateAck& ack) {
  // Success can still arrive here when the answer carries no room; it has no error to show, so a
  // general alarm is used.
  if (ack.result != eRaidRoomCreateResult::Success) {
    PlayerRaidData::ShowError(ack.result);
  } else if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->Show("POPUP_BattleDefeat_Raid_RoomCreateFailedAlarm");
  }
}

void ShowEnterRefusal(const G2C_RaidRoomEnterAck& ack) {
  if (AlarmManager* alarms = AlarmManager::Instance()) {
    alarms->Show("PAGE_RaidLobby_StateAlarm_" +
                 std::string(KVL::EnumText::ToString(ack.room_state)));
  }
}

}  // namespace raid_room_requests
