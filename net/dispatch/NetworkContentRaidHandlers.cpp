// NetworkContent's handlers of the raid's messages: the room's seats, the raid battles and the
// guild boss raids. Each applies the message and then forwards it to the content-server
// listeners, except two raid-room notices, whose listeners hear them before the room changes.
// Apart from the other content messages' handlers (NetworkContentHandlers.cpp), so that each unit
// registers only part of the messages.
#include <algorithm>

#include "net/dispatch/NetworkContent.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/Enums.h"
#include "player/PlayerData.h"
#include "player/PlayerRaidData.h"

namespace {

NetworkHandler& Listeners() {
  return NetworkHandler::Instance();
}
// Null when the player is in no room, so a caller tests the pointer before it touches a seat. It
// is fetched anew for each message and not kept, because an entry acknowledgement can replace or
// clear the room in between.
P_RaidRoomEnterData* Room() {
  return PlayerRaidData::Instance().EditRoom();
}

// The first seat of the room at the position, or of the player; null when none.
CS_RaidPlayer* SeatAt(P_RaidRoomEnterData& room, uint8_t position) {
  // Seats are matched by their position field and not by their index, since the list grows by
  // appending. With seats at positions 0 and 2, position 2 is found at index 1.
  for (CS_RaidPlayer& seat : room.raid_player_list) {
    if (seat.position == position) return &seat;
  }
  return nullptr;
}
// Other raid messages name a player and no position, so this lookup goes by player index. It
// creates nothing: a player without a seat gives null, and the handlers then leave the room as it
// is.
CS_RaidPlayer* SeatOf(P_RaidRoomEnterData& room, int64_t player_idx) {
  for (CS_RaidPlayer& seat : room.raid_player_list) {
    if (seat.player_idx == player_idx) return &seat;
  }
  return nullptr;
}
// The seat at the position, a new empty one appended when there is none.
CS_RaidPlayer& SeatAtOrNew(P_RaidRoomEnterData& room, uint8_t position) {
  if (CS_RaidPlayer* seat = SeatAt(room, position)) return *seat;
  // The appended seat does not hold its position yet. The caller has to fill that in, or the next
  // SeatAt for the same position misses it and a second seat is appended. Appending can also move
  // the other seats, so don't keep a seat pointer across this call.
  return room.raid_player_list.emplace_back();
}
// Takes out at most one seat, the first that matches, and does nothing for a player who has none,
// so callers need not look the player up first.
void RemoveSeatOf(P_RaidRoomEnterData& room, int64_t player_idx) {
  auto& seats = room.raid_player_list;
  const auto it = std::find_if(seats.begin(), seats.end(), [&](const CS_RaidPlayer& seat) {
    return seat.player_idx == player_idx;
  });
  // Calling erase with the end iterator is undefined, hence the test for a player who isn't
  // seated.
  if (it != seats.end()) seats.erase(it);
}
// A player invited or waiting to join takes the seat at the position.
CS_RaidPlayer& SeatWaiting(P_RaidRoomEnterData& room, uint8_t position, int64_t player_idx,
                           const std::string& nickname, eRAID_USER_STATE state) {
  // A seat already at the position is reused, so a repeated message for one position does not add
  // a second seat. The seat is returned by reference so that a caller whose message carries a card
  // can set card_idn as well.
  CS_RaidPlayer& seat = SeatAtOrNew(room, position);
  seat.player_idx = player_idx;
  seat.user_nickname = nickname;
  // On a reused seat this writes the value it already has; on an appended one it is what makes the
  // seat findable by SeatAt.
  seat.position = position;
  seat.user_state = state;
  return seat;
}

}  // namespace

// Ties the handlers of this unit to the given connection, one line for each of the 32. A handler
// added below needs its own line here, as defining the method alone registers nothing.
void NetworkContent::AddRaidHandlers(ContentServer& connection) {
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomEnterAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomTypeChangeAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomCardChangeAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomFriendInviteCancelAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomReadyAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomJoinPendingNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomEnterNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomTypeChangeNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomExitNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomLeaderChangeNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomCardChangeNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomReadyNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomInviteRejectNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattlePrepareNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleEnterAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleFinishedNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleRewardSelectAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleRewardTimeNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleRewardSelectNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleRewardResultNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidRoomInviteNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidroomTitleChangeNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleBonusRewardStartNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleBonusRewardSelectAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleBonusRewardSelectNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleResultSelectNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidBattleReturnAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidGuildCrackBossBattleEnterAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidGuildCrackBossPlayerNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidGuildCrackBossBattleActionNotifyHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidGuildCrackBossCardSyncAckHandler);
  AddContentHandler(connection, &NetworkContent::CS2C_RaidGuildCrackBossCardSyncNotifyHandler);
}

// ---- The raid room's seats.

void NetworkContent::CS2C_RaidRoomEnterAckHandler(ContentServer&, CS2C_RaidRoomEnterAck& packet) {
  // A refused entry skips all of this and leaves the stored room untouched.
  if (packet.is_success) {
    // An entered room gains the player's own seat, which the server's list leaves out.
    if (packet.enter_data) {
      // Has to come before the waiting players are seated: Room() below returns the room that this
      // call stores, and seats added earlier would go to the room it replaces.
      PlayerRaidData::Instance().SetRoomEnterData(*packet.enter_data);
    } else {
      // Success without room data drops any earlier room. Room() is null from then on, so later
      // seat notices only reach the listeners.
      PlayerRaidData::Instance().ClearRoom();
    }
    // The waiting list is optional inside optional data, so both are tested before either is read.
    if (packet.enter_data && packet.enter_data->waiting_list) {
      for (const CS_WaitingData& waiting : *packet.enter_data->waiting_list) {
        P_RaidRoomEnterData* room = Room();
        if (room == nullptr) break;
        // Suppose the room has seats at positions 0 and 1 and a player waits at position 2: a
        // third seat is appended, marked WaitingAccept and given the waiting player's card. Had
        // position 2 been in the list already, that seat would be overwritten instead.
        SeatWaiting(*room, waiting.position, waiting.player_idx, waiting.nickname,
                    eRAID_USER_STATE::WaitingAccept)
            .card_idn = waiting.card_idn;
      }
    }
  }
  // Stands outside the success test, so listeners hear of a refusal too, and on success they
  // already find the room filled.
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomTypeChangeAckHandler(ContentServer&,
                                                       CS2C_RaidRoomTypeChangeAck& packet) {
  // The type lives on the room and not on a seat, so no player lookup is needed. Without a room
  // the packet still goes on to the listeners.
  if (P_RaidRoomEnterData* room = Room()) room->room_type = packet.changed_type;
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomTypeChangeNotifyHandler(ContentServer&,
                                                          CS2C_RaidRoomTypeChangeNotify& packet) {
  // Same assignment as for the acknowledgement. Receiving both with one type leaves the room as
  // the first of them set it.
  if (P_RaidRoomEnterData* room = Room()) room->room_type = packet.changed_type;
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomReadyAckHandler(ContentServer&, CS2C_RaidRoomReadyAck& packet) {
  if (P_RaidRoomEnterData* room = Room(); room != nullptr && packet.is_success) {
    // The player's own seat is looked up by the account's index, whereas the ready notice further
    // down takes the index from its packet.
    if (CS_RaidPlayer* seat = SeatOf(*room, PlayerData::Instance().AccountPlayerIdx())) {
      // Copies the value from the packet and does not just set true, so taking readiness back
      // works through the same path.
      seat->is_ready = packet.is_ready;
    }
  }
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomJoinPendingNotifyHandler(ContentServer&,
                                                           CS2C_RaidRoomJoinPendingNotify& packet) {
  if (P_RaidRoomEnterData* room = Room()) {
    // Unlike an invitation, this passes no card on to the seat. When the player's enter notice
    // arrives, the pending seat is removed and the full player data takes its place.
    SeatWaiting(*room, packet.position, packet.player_idx, packet.nickname,
                eRAID_USER_STATE::JoinPending);
  }
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomEnterNotifyHandler(ContentServer&,
                                                     CS2C_RaidRoomEnterNotify& packet) {
  if (P_RaidRoomEnterData* room = Room()) {
    // Removal must come before the append. A player who was waiting would otherwise be listed
    // twice for a moment, and for a player with no earlier seat the removal would find the new
    // seat and delete it again.
    RemoveSeatOf(*room, packet.player_data.player_idx);
    // The seat goes to the end of the list whatever its position, which is why lookups compare the
    // position field.
    room->raid_player_list.push_back(packet.player_data);
  }
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomExitNotifyHandler(ContentServer&,
                                                    CS2C_RaidRoomExitNotify& packet) {
  // While this runs, the leaving players' seats are still in the room, so a listener can read a
  // name or card from them.
  Listeners().Received_CS2C_Packet(packet);
  // A disconnected player keeps the seat. The listeners may have left the room meanwhile.
  P_RaidRoomEnterData* room = Room();
  if (room == nullptr || !packet.exit_player_idx_list || packet.is_disconnected) return;
  // An index without a seat is passed over: for the list 7, 9 with only 7 seated, one seat goes
  // and the rest stay.
  for (int64_t player_idx : *packet.exit_player_idx_list) RemoveSeatOf(*room, player_idx);
}

void NetworkContent::CS2C_RaidRoomLeaderChangeNotifyHandler(
    ContentServer&, CS2C_RaidRoomLeaderChangeNotify& packet) {
  if (P_RaidRoomEnterData* room = Room()) {
    if (CS_RaidPlayer* seat = SeatOf(*room, packet.new_leader_player_idx)) {
      // A player who is still joining keeps that fact under a combined state: JoinPending becomes
      // LeaderJoinPending. From another state, such as WaitingAccept, the seat becomes plain
      // Leader.
      seat->user_state = seat->user_state == eRAID_USER_STATE::JoinPending
                             ? eRAID_USER_STATE::LeaderJoinPending
                             : eRAID_USER_STATE::Leader;
    }
  }
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomCardChangeNotifyHandler(ContentServer&,
                                                          CS2C_RaidRoomCardChangeNotify& packet) {
  if (P_RaidRoomEnterData* room = Room()) {
    if (CS_RaidPlayer* seat = SeatOf(*room, packet.player_idx)) {
      // Assigning through the base reference replaces only the card part of the seat. The members
      // that CS_RaidPlayer declares itself keep their values.
      static_cast<CS_CardBaseShortData&>(*seat) = packet.card_short_data;
    }
  }
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomReadyNotifyHandler(ContentServer&,
                                                     CS2C_RaidRoomReadyNotify& packet) {
  if (P_RaidRoomEnterData* room = Room()) {
    // A notice about a player who has no seat changes nothing; no seat is made for it.
    if (CS_RaidPlayer* seat = SeatOf(*room, packet.player_idx)) seat->is_ready = packet.is_ready;
  }
  Listeners().Received_CS2C_Packet(packet);
}

void NetworkContent::CS2C_RaidRoomInviteRejectNotifyHandler(
    ContentServer&, CS2C_RaidRoomInviteRejectNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
  // The room is looked up only after the listeners ran, since one of them may have cleared it. A
  // pointer taken before that call could be stale.
  if (P_RaidRoomEnterData* room = Room()) RemoveSeatOf(*room, packet.player_idx);
}

void NetworkContent::CS2C_RaidRoomInviteNotifyHandler(ContentServer&,
                                                      CS2C_RaidRoomInviteNotify& packet) {
  if (P_RaidRoomEnterData* room = Room()) {
    // Uses the same state as the waiting list of an entry, so an invited player looks alike
    // whether the invitation came before or after the own player entered.
    SeatWaiting(*room, packet.invite_position, packet.invite_player_idx, packet.invite_nickname,
                eRAID_USER_STATE::WaitingAccept)
        .card_idn = packet.invite_card_idn;
  }
  Listeners().Received_CS2C_Packet(packet);
}

// ---- Raid battles and guild boss raids: the listeners alone act on them.

void NetworkContent::CS2C_RaidRoomCardChangeAckHandler(ContentServer&,
                                                       CS2C_RaidRoomCardChangeAck& packet) {
  // The seat's card isn't written on this acknowledgement; CS2C_RaidRoomCardChangeNotifyHandler is
  // where a seat receives new card data.
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidRoomFriendInviteCancelAckHandler(
    ContentServer&, CS2C_RaidRoomFriendInviteCancelAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattlePrepareNotifyHandler(ContentServer&,
                                                         CS2C_RaidBattlePrepareNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleEnterAckHandler(ContentServer&,
                                                    CS2C_RaidBattleEnterAck& packet) {
  // The packet goes on unexamined, so a listener must check for itself whether the request
  // succeeded.
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleFinishedNotifyHandler(ContentServer&,
                                                          CS2C_RaidBattleFinishedNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleRewardSelectAckHandler(ContentServer&,
                                                           CS2C_RaidBattleRewardSelectAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleRewardTimeNotifyHandler(
    ContentServer&, CS2C_RaidBattleRewardTimeNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleRewardSelectNotifyHandler(
    ContentServer&, CS2C_RaidBattleRewardSelectNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleRewardResultNotifyHandler(
    ContentServer&, CS2C_RaidBattleRewardResultNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidroomTitleChangeNotifyHandler(ContentServer&,
                                                           CS2C_RaidroomTitleChangeNotify& packet) {
  // The stored room is not updated with the title here, so a listener that shows it has to work
  // from the packet.
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleBonusRewardStartNotifyHandler(
    ContentServer&, CS2C_RaidBattleBonusRewardStartNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleBonusRewardSelectAckHandler(
    ContentServer&, CS2C_RaidBattleBonusRewardSelectAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleBonusRewardSelectNotifyHandler(
    ContentServer&, CS2C_RaidBattleBonusRewardSelectNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleResultSelectNotifyHandler(
    ContentServer&, CS2C_RaidBattleResultSelectNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidBattleReturnAckHandler(ContentServer&,
                                                     CS2C_RaidBattleReturnAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidGuildCrackBossBattleEnterAckHandler(
    ContentServer&, CS2C_RaidGuildCrackBossBattleEnterAck& packet) {
  // As with the raid battles, no seat is read or changed for the guild boss messages, and they
  // reach the listeners even when there is no room.
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidGuildCrackBossPlayerNotifyHandler(
    ContentServer&, CS2C_RaidGuildCrackBossPlayerNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidGuildCrackBossBattleActionNotifyHandler(
    ContentServer&, CS2C_RaidGuildCrackBossBattleActionNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidGuildCrackBossCardSyncAckHandler(
    ContentServer&, CS2C_RaidGuildCrackBossCardSyncAck& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
void NetworkContent::CS2C_RaidGuildCrackBossCardSyncNotifyHandler(
    ContentServer&, CS2C_RaidGuildCrackBossCardSyncNotify& packet) {
  Listeners().Received_CS2C_Packet(packet);
}
