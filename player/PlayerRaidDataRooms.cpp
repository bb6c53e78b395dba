// PlayerRaidData's rooms: the raid connection, room entry, battle return and the seat list,
// apart from the configurations and schedule in PlayerRaidData.cpp.
#include "player/PlayerRaidData.h"

#include "data/EquipmentSetInfoManager.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerBattles.h"
#include "player/PlayerCardData.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerContentUiPort.h"
#include "player/PlayerData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerProfileData.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"

namespace {

using Reason = PlayerRaidData::eRAID_FAIL_CLIENT_REASON;

// An enum class does not convert to a number by itself, so each client reason is cast before it
// goes to an EnterCallback, whose one code argument also carries codes reported by the connection.
constexpr int32_t Code(Reason reason) {
  return static_cast<int32_t>(reason);
}

// The wire's 16-bit port read as unsigned: a port above 32767 is not negative.
int32_t Port(int16_t wire) {
  // Going through uint16_t keeps the bits: a wire value of -25536 comes out as 40000. A direct
  // widening to int32_t would carry the sign along.
  return static_cast<uint16_t>(wire);
}

// The equipment set that the card's equipment completes; 0 for none.
int32_t FullSetIdn(const std::optional<std::vector<CS_EquipmentExpandData>>& equipment) {
  const EquipmentSetInfo* set = EquipmentSetInfoManager::Instance().FindFullSet(equipment);
  return set != nullptr ? set->IDN : 0;
}

}  // namespace

// ---- the connection's slots

void PlayerRaidData::set_OnServerConnectedCallback(ContentServerCallbacks::Connected callback) {
  // Each slot holds one handler, so arming it replaces whatever was there, and passing null
  // empties it, as ExitRaidRoom does.
  Instance().mServerCallbacks.onConnected = std::move(callback);
}

void PlayerRaidData::set_OnServerDisconnectedCallback(
    ContentServerCallbacks::Disconnected callback) {
  Instance().mServerCallbacks.onDisconnected = std::move(callback);
}

bool PlayerRaidData::OnServerConnected(ContentServer& connection, bool success, bool fast) {
  return mServerCallbacks.RunConnected(connection, success, fast);
}

bool PlayerRaidData::OnServerDisconnected(ContentServer& connection, int32_t error_code,
                                          const std::string& error) {
  return mServerCallbacks.RunDisconnected(connection, error_code, error);
}

// ---- rooms

void PlayerRaidData::FinishRoomEnter(bool success, int32_t code) {
  // The callback leaves the member before it runs, so it may start another entry that stores a new
  // callback without that one being wiped afterwards. A second finish finds the slot empty and
  // does nothing, which makes each entry report at most once.
  EnterCallback callback = std::move(mRaidRoomEnterCallback);
  // A moved-from std::function has an unspecified value; the explicit null is what lets the empty
  // checks here and in the disconnect handler be relied on.
  mRaidRoomEnterCallback = nullptr;
  if (callback) callback(success, code);
}

// Battle connections keep their own callback slot, so finishing one leaves a pending room entry
// untouched. The slot is emptied before the call for the same reason as in FinishRoomEnter.
void PlayerRaidData::FinishBattleConnect(bool success, int32_t code) {
  EnterCallback callback = std::move(mRaidBattleEnterCallback);
  mRaidBattleEnterCallback = nullptr;
  if (callback) callback(success, code);
}

// First message on a fresh raid connection, for both the room and the battle flow. False means the
// request was not sent and no answer will come, so the caller must finish the pending entry
// itself.
bool PlayerRaidData::SendContentReconnect(bool for_battle) {
  C2CS_ContentReconnect request;
  request.prev_socket_userindex = PlayerNetworkPort::Get().RaidPrevSocketUserIndex();
  PlayerUiPort::Get().LockInput();
  const bool sent =
      PlayerContentNetwork::SendRaidAwaited<C2CS_ContentReconnect, CS2C_ContentReconnectAck>(
          request, [for_battle](const CS2C_ContentReconnectAck&) {
            PlayerRaidData& raids = Instance();
            PlayerUiPort::Get().UnlockInput();
            // For a battle the acknowledgement is the end of the flow and success is reported
            // here. For a room it is a middle step: the entry request still has to follow, and its
            // own answer decides the result.
            if (for_battle) {
              raids.FinishBattleConnect(true, 0);
            } else {
              // DoRaidRoomEnter takes the callback by value and stores it again, so the pending
              // callback passes through the parameter and back into the same member, ready for the
              // enter acknowledgement.
              raids.DoRaidRoomEnter(raids.mRaidRoomEnterKey,
                                    std::move(raids.mRaidRoomEnterCallback));
            }
          });
  if (!sent) PlayerUiPort::Get().UnlockInput();
  return sent;
}

// Flow A runs in steps: choose a card, connect, send the content reconnect, then DoRaidRoomEnter.
// The callback is stored before the card is chosen so that a failure there can already report
// through FinishRoomEnter.
void PlayerRaidData::DoRoomConnect(const CS_RaidRoomConnectionData& connection_data,
                                   int32_t req_card_level, EnterCallback callback,
                                   const CS_CardData* forced_set_card) {
  PlayerUiPort::Get().LockInput();
  mRaidRoomEnterCallback = std::move(callback);
  mRaidRoomEnterKey = connection_data.raid_key;
  // A loss left over from an earlier room must not be taken as this one's.
  mLostRoomConnection.reset();
  const PlayerCardData& cards = PlayerCardData::Instance();
  // The card is the forced one, else the one remembered in the save data, else the top card. If
  // the choice is below the required level, it is replaced: with a requirement of 50 and a
  // remembered card of level 40, GetTopCard(50) decides, and null from it ends the entry with
  // RAID_CARD_INVALID. The level test applies to a forced card too.
  const CS_CardData* card = forced_set_card;
  if (card == nullptr) card = cards.GetCard(SaveData::Instance().LastRaidCardIdn());
  if (card == nullptr) card = cards.GetTopCard(0);
  if (card != nullptr && card->level < req_card_level) card = cards.GetTopCard(req_card_level);
  if (card == nullptr) {
    PlayerUiPort::Get().UnlockInput();
    FinishRoomEnter(false, Code(Reason::RAID_CARD_INVALID));
    return;
  }
  // This also writes the card's idn to the save data, which is where DoRaidRoomEnter looks the
  // card up once the connection stands. Skipping it would send the previously remembered card.
  SetRaidCard(*card);
  // Both handlers are armed before ConnectRaid so that its first report finds them in place.
  set_OnServerDisconnectedCallback([](ContentServer&, int32_t code, const std::string& text) {
    PlayerRaidData& raids = Instance();
    // Code 0 is the normal close, told as -202 because 0 is the code that goes with success; other
    // codes pass through unchanged.
    const int32_t told = code != 0 ? code : Code(Reason::ROOM_DISCONNECTED_NORMAL);
    PlayerUiPort::Get().UnlockInput();
    if (!raids.mRaidRoomEnterCallback) {
      // Entered: the room's page begins without the connection and must hear why.
      raids.mLostRoomConnection = LostConnection{told, text};
      return true;
    }
    raids.FinishRoomEnter(false, told);
    return true;
  });
  set_OnServerConnectedCallback([](ContentServer&, bool connected, bool) {
    PlayerUiPort::Get().UnlockInput();
    if (!connected) {
      Instance().FinishRoomEnter(false, Code(Reason::ROOM_CONNECT_FAIL));
      return true;
    }
    // Input was just unlocked above, and SendContentReconnect locks it again for its own wait.
    // Success is not reported here, since being connected is not yet being in the room.
    if (!Instance().SendContentReconnect(false))
      Instance().FinishRoomEnter(false, Code(Reason::ROOM_CONNECT_FAIL));
    return false;
  });
  PlayerNetworkPort::Get().ConnectRaid(connection_data.host_name, Port(connection_data.port),
                                       connection_data.raid_key);
}

// Opens no connection: it sends the entry over the raid connection that is already there. It
// serves as the last step of DoRoomConnect and can be called directly with a raid key.
void PlayerRaidData::DoRaidRoomEnter(int64_t raid_key, EnterCallback callback) {
  mRaidRoomEnterCallback = std::move(callback);
  mRaidRoomEnterKey = raid_key;
  // The remembered card may have been sold or used up since it was chosen: without it no card
  // would be sent, so the entry fails as for no card at all.
  const CS_CardData* card =
      PlayerCardData::Instance().GetCard(SaveData::Instance().LastRaidCardIdn());
  if (card == nullptr) {
    FinishRoomEnter(false, Code(Reason::RAID_CARD_INVALID));
    return;
  }
  PlayerUiPort::Get().LockInput();
  // Taken before sending, so the card is in place when SetRoomEnterData builds the player's own
  // seat from it.
  SetRaidCard(*card);
  const PlayerData& player = PlayerData::Instance();
  C2CS_RaidRoomEnter request;
  request.raid_key = raid_key;
  request.player_idx = player.AccountPlayerIdx();
  request.user_profile_url = player.AccountProfilePictureURL;
  request.card_idn = card->card_idn;
  request.level = card->level;
  request.enchant = card->enchant;
  request.enchant_plus = card->enchantplus;
  request.fighting_power = card->fighting_power;
  request.account_level = player.AccountLevel();
  request.prev_socket_userindex = 0;
  request.equipment_set_idn = FullSetIdn(card->equipment_list);
  const bool sent =
      PlayerContentNetwork::SendRaidAwaited<C2CS_RaidRoomEnter, CS2C_RaidRoomEnterAck>(
          request,
          [](const CS2C_RaidRoomEnterAck& ack) { Instance().CS2C_RaidRoomEnterAckHandler(ack); });
  // Without a sent request no acknowledgement will unlock input or run the callback, so both
  // happen here.
  if (!sent) {
    PlayerUiPort::Get().UnlockInput();
    FinishRoomEnter(false, Code(Reason::ROOM_CONNECT_FAIL));
  }
}

void PlayerRaidData::CS2C_RaidRoomEnterAckHandler(const CS2C_RaidRoomEnterAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  FinishRoomEnter(ack.is_success, ack.is_success ? 0 : Code(Reason::ROOM_ENTER_FAIL));
}

// Flow B needs neither a card nor a room entry. Once the reconnect acknowledgement has emptied the
// callback, a later disconnect through this handler still unlocks input but reports nothing.
void PlayerRaidData::DoRaidBattleConnect(const CS_RaidBattleConnectionData& connection_data,
                                         EnterCallback callback) {
  PlayerUiPort::Get().LockInput();
  mRaidBattleEnterCallback = std::move(callback);
  mRaidBattleEnterKey = connection_data.raid_key;
  set_OnServerDisconnectedCallback([](ContentServer&, int32_t code, const std::string&) {
    PlayerUiPort::Get().UnlockInput();
    Instance().FinishBattleConnect(false,
                                   code != 0 ? code : Code(Reason::BATTLE_DISCONNECTED_NORMAL));
    return true;
  });
  set_OnServerConnectedCallback([](ContentServer&, bool connected, bool) {
    PlayerUiPort::Get().UnlockInput();
    if (!connected) {
      Instance().FinishBattleConnect(false, Code(Reason::BATTLE_CONNECT_FAIL));
      return true;
    }
    if (!Instance().SendContentReconnect(true))
      Instance().FinishBattleConnect(false, Code(Reason::BATTLE_CONNECT_FAIL));
    return false;
  });
  PlayerNetworkPort::Get().ConnectRaid(connection_data.host_name, Port(connection_data.port),
                                       connection_data.raid_key);
}

// Flow C shares the callback slot of room entry, but sends the battle return request straight
// after connecting, without the content reconnect step.
void PlayerRaidData::DoRaidRoomBattleConnect(const CS_RaidRoomConnectionData& connection_data,
                                             EnterCallback callback) {
  PlayerUiPort::Get().LockInput();
  mRaidRoomEnterCallback = std::move(callback);
  mRaidRoomEnterKey = connection_data.raid_key;
  // Shared by both handlers: a refused connection and a disconnect report the same
  // ROOM_CONNECT_FAIL, whatever code the connection gave.
  const auto fail = [] {
    Instance().FinishRoomEnter(false, Code(Reason::ROOM_CONNECT_FAIL));
    PlayerNetworkPort::Get().DisconnectRaid();
  };
  set_OnServerDisconnectedCallback([fail](ContentServer&, int32_t, const std::string&) {
    PlayerUiPort::Get().UnlockInput();
    fail();
    return true;
  });
  set_OnServerConnectedCallback([fail](ContentServer&, bool connected, bool) {
    PlayerUiPort::Get().UnlockInput();
    if (!connected) {
      fail();
      return false;
    }
    C2CS_RaidBattleReturn request;
    // The key comes from the save data, not from the connection data used to connect.
    request.raid_key = SaveData::Instance().mLastRaidKey();
    PlayerContentNetwork::SendRaidAwaited<C2CS_RaidBattleReturn, CS2C_RaidBattleReturnAck>(
        request, [](const CS2C_RaidBattleReturnAck& ack) {
          Instance().CS2C_RaidBattleReturnAckHandler(ack);
        });
    return false;
  });
  PlayerNetworkPort::Get().ConnectRaid(connection_data.host_name, Port(connection_data.port),
                                       connection_data.raid_key);
}

void PlayerRaidData::CS2C_RaidBattleReturnAckHandler(const CS2C_RaidBattleReturnAck& ack) {
  PlayerUiPort::Get().UnlockInput();
  bool success = ack.is_success;
  if (success) {
    const int64_t me = PlayerData::Instance().AccountPlayerIdx();
    // The player's card is restored from the battle's own list and must be set before
    // SetRoomEnterData, which copies it into the seat. It is written to mRaidCard directly, so the
    // remembered card in the save data stays as it was.
    for (const CS_RaidPlayerCardData& entry : ack.player_card_list) {
      if (entry.player_idx != me) continue;
      CS_CardData card;
      card.CS_CardBaseData::Set(entry);
      mRaidCard = card;
    }
    SetRoomEnterData(ack.roomData);
    success = PlayerBattles::SetupBattleRaidReturn(
        ack.roomData, ack.play_timeout_seconds, ack.command_timeout_seconds, ack.battle_flags,
        ack.monster_card_list, ack.player_card_list, ack.random_seed, ack.sync_time_per_seconds);
  }
  // A battle that cannot be rebuilt is not returned to either: the connection closes as for a
  // refusal instead of leaving the caller to load an empty battle page.
  if (!success) PlayerNetworkPort::Get().DisconnectRaid();
  FinishRoomEnter(success, success ? 0 : Code(Reason::ROOM_ENTER_FAIL));
}

// Keeps a copy built from the base part plus the attribute, so the brought card does not depend on
// the caller's object living on.
void PlayerRaidData::SetRaidCard(const CS_CardData& card_data) {
  CS_CardData card;
  card.CS_CardBaseData::Set(card_data);
  card.attribute = card_data.attribute;
  mRaidCard = card;
  SaveData::Instance().set_LastRaidCardIdn(card.card_idn);
}

// Copies the server's room and appends a seat for the player, with position and state taken from
// the room data and the rest from local account data. Without a raid card the seat's card fields
// keep their defaults.
void PlayerRaidData::SetRoomEnterData(const P_RaidRoomEnterData& room_data) {
  P_RaidRoomEnterData room = room_data;
  const PlayerData& player = PlayerData::Instance();
  CS_RaidPlayer me;
  me.player_idx = player.AccountPlayerIdx();
  me.position = room_data.your_position;
  me.user_nickname = player.AccountNickName();
  me.user_profile_url = player.AccountProfilePictureURL;
  me.is_ready = false;
  me.user_state = room_data.your_state;
  me.season_badge_idn = PlayerProfileData::Instance().AccountSeasonBadgeIdn();
  if (mRaidCard) {
    me.card_idn = mRaidCard->card_idn;
    me.level = mRaidCard->level;
    me.enchant = mRaidCard->enchant;
    me.enchantplus = mRaidCard->enchantplus;
    me.fighting_power = mRaidCard->fighting_power;
    me.equipment_set_idn = FullSetIdn(mRaidCard->equipment_list);
  }
  room.raid_player_list.push_back(me);
  mRoom = std::move(room);
}

// With notify the server is told by an exit message and the connection is not closed here; without
// it the connection is simply dropped. Outside a room the method stops after the first three
// steps, leaving the connection and the brought card alone.
void PlayerRaidData::ExitRaidRoom(bool notify) {
  PlayerContentUiPort::Get().EnterBattleChannel(false);
  ClearRequestList();
  // Disarmed before a possible DisconnectRaid, so that leaving on purpose is not recorded as a
  // lost room connection.
  set_OnServerDisconnectedCallback(nullptr);
  const P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr) return;
  if (notify) {
    C2CS_RaidRoomExit request;
    request.raid_key = room->raid_key;
    request.player_idx = PlayerData::Instance().AccountPlayerIdx();
    PlayerContentNetwork::SendRaid(request);
  } else {
    PlayerNetworkPort::Get().DisconnectRaid();
  }
  // Comes last because room points into mRoom, which this resets.
  Clear();
}

// Forgets the room state but not the pending callbacks or the armed connection handlers.
void PlayerRaidData::Clear() {
  mRaidCard.reset();
  mRoom.reset();
  mLostRoomConnection.reset();
}

// The pointer refers to the member itself and is valid until the room is replaced or cleared.
const P_RaidRoomEnterData* PlayerRaidData::RoomData() const {
  return mRoom ? &*mRoom : nullptr;
}

int64_t PlayerRaidData::RaidKey() const {
  const P_RaidRoomEnterData* room = RoomData();
  return room == nullptr ? 0 : room->raid_key;
}

// Decided by the player's first matching seat: user states 1 to 3 count as leader, so 0 or 4 gives
// false, as does having no room or no seat.
bool PlayerRaidData::IsLeader() const {
  const P_RaidRoomEnterData* room = RoomData();
  if (room == nullptr) return false;
  const int64_t me = PlayerData::Instance().AccountPlayerIdx();
  for (const CS_RaidPlayer& seat : room->raid_player_list) {
    if (seat.player_idx != me) continue;
    const auto state = static_cast<int>(seat.user_state);
    return state >= 1 && state <= 3;
  }
  return false;
}
