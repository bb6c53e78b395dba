/*
 * Gives raid room tests a booted client, a scripted raid server and helpers to drive both. SetUp
 * starts the shell, fills the string and raid tables, logs the player in and connects to the
 * sandbox. A test then normally puts a room into PlayerRaidData with EnterRoom, opens the page
 * with Open, and either acts on the page and waits with Until or pushes a server message in with
 * Notice. Much of the state sits in singletons that outlive a test, so TearDown clears the raid
 * data, the raid table and the hooks.
 */
#pragma once
// The raid room's test scene: the shell's scene against the sandbox's raid server, the room record
// a test enters (the local player, Bram and Cyra, one seat free), and the raid server's notices
// handed to the client's dispatch listeners.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "data/RaidInfoManager.h"
#include "data/TableFixture_testing.h"
#include "kvl/testing/StringTable.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerData.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerRaidData.h"
#include "screens/raid/PAGE_RaidRoom.h"
#include "screens/raid/RaidTemplates.h"

namespace raid_testing {

using shell_testing::Contains;
using Button = UIRaidRoomUser::eButtonType;

// The scenario is plain text and repeats these values as 100 and 900, so a change here has to be
// made there too.
constexpr int64_t kMe = 100;
constexpr int64_t kKey = 900;
constexpr const char* kSeats = "**/PAGE_RaidRoom/Seats/";

// The first room enter succeeds and later ones fail. Its room seats Bram in 2 and Dax in 4, unlike
// EnterRoom's Bram and Cyra in 2 and 3, so a test can tell which record is on screen. The titles
// "drop" and "ban" make the server disconnect with codes 109 and 3002. Battle chat is answered
// with one Battle line that holds markup and one General line, so a test can check which of them
// the room shows. Fields written as $request repeat what the client sent.
constexpr const char* kScenario = R"({
  "worlds": [],
  "raid": {"requests": {
    "C2CS_ContentReconnect": {"answer": [{"message": "CS2C_ContentReconnectAck", "fields": {"socket_userindex": 4}}]},
    "C2CS_RaidRoomTitleChange": {"cases": [
        {"when": {"new_title": "drop"}, "fault": {"type": "disconnect", "code": 109, "text": "Ping Check Error"}},
        {"when": {"new_title": "ban"}, "fault": {"type": "disconnect", "code": 3002}}]},
    "C2CS_RaidRoomEnter": {"cases": [
        {"nth": 1, "answer": [{"message": "CS2C_RaidRoomEnterAck", "fields": {"is_success": true, "enter_data": {
          "raid_idn": 31, "raid_stage": 1, "raid_key": 900, "room_type": "Public", "max_user": 4, "your_position": 1,
          "your_state": "Leader",
          "raid_player_list": [{"player_idx": 7, "position": 2, "user_nickname": "Bram", "user_state": "Join"},
                               {"player_idx": 9, "position": 4, "user_nickname": "Dax", "user_state": "Join"}]}}}]}],
      "answer": [{"message": "CS2C_RaidRoomEnterAck", "fields": {"is_success": false}}]},
    "C2CS_BattleChat": {"answer": [
        {"message": "CS2C_BattleChatNotify", "fields": {"chat_message": {
          "message_type": "Battle", "sender": "Bram", "message_txt": "[ff0000]ready[-] [url=card@5]now[/url]"}}},
        {"message": "CS2C_BattleChatNotify", "fields": {"chat_message": {
          "message_type": "General", "sender": "Cyra", "message_txt": "not a battle line"}}}]},
    "C2CS_RaidRoomReady": {"answer": [{"message": "CS2C_RaidRoomReadyAck",
                                       "fields": {"is_success": true, "is_ready": "$request.is_ready"}}]},
    "C2CS_RaidRoomTypeChange": {"answer": [{"message": "CS2C_RaidRoomTypeChangeAck"},
                                           {"message": "CS2C_RaidRoomTypeChangeNotify",
                                            "fields": {"changed_type": "$request.changed_type"}}]},
    "C2CS_RaidRoomCardChange": {"answer": [{"message": "CS2C_RaidRoomCardChangeAck",
                                            "fields": {"changed_card_idn": "$request.changed_card.card_idn"}}]},
    "C2CS_RaidRoomFriendInviteCancel": {"answer": [{"message": "CS2C_RaidRoomFriendInviteCancelAck",
                                                    "fields": {"is_success": true, "is_silent": "$request.is_silent"}}]},
    "C2CS_RaidBattleEnter": {"answer": [{"message": "CS2C_RaidBattleEnterAck",
                                         "fields": {"play_timeout_seconds": 60, "command_timeout_seconds": 10,
                                                    "random_seed": 77, "sync_time_per_seconds": 0.5,
                                                    "monster_card_list": [{"card_idn": 710, "level": 5, "max_hp": 5000,
                                                                           "attack_power": 100, "defense_power": 50,
                                                                           "active_time": 10, "stage_step": 1}],
                                                    "player_card_list": [{"card_idn": 501, "level": 10, "max_hp": 1000,
                                                                          "attack_power": 100, "defense_power": 50,
                                                                          "active_time": 10, "player_idx": 100,
                                                                          "card_battle_idx": 0}]}}]}
  }}
})";

// Positions count from 1, as in the Seat_1 to Seat_4 object names. The card is set to 0, so a test
// that needs one in the seat sets it through EnterRoom's edit.
inline CS_RaidPlayer Seat(int64_t idx, const char* nickname, int position, eRAID_USER_STATE state,
                          bool ready = false) {
  CS_RaidPlayer seat;
  seat.player_idx = idx;
  seat.user_nickname = nickname;
  seat.position = static_cast<uint8_t>(position);
  seat.user_state = state;
  seat.is_ready = ready;
  seat.card_idn = 0;
  return seat;
}

// An owned card of that level and fighting power.
inline CS_CardData OwnedCard(int32_t idn, int16_t level, int32_t power) {
  CS_CardData card;
  card.card_idn = idn;
  card.level = level;
  card.fighting_power = power;
  return card;
}

// The message goes straight to the client's handler without passing the sandbox, so no answer has
// to be waited for. The template keeps the message's own type for the call.
template <class T>
void Notice(const T& notice) {
  NetworkHandler::Instance().Received_CS2C_Packet(notice);
}

class RaidRoomTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves SetUp at once and the test body is skipped, but TearDown still runs, so
  // it must cope with a live that was never made.
  void SetUp() override {
    RegisterRaidTemplates();
    ASSERT_TRUE(s.InitGame());
    ASSERT_TRUE(s.Boot());
    // Leaving the room leads to these two pages. The recording pages leave entries in s.pages,
    // which LobbyBegun reads. They are registered after RegisterRaidTemplates, which registers a
    // lobby as well.
    shell_testing::RegisterRecordingPage("PAGE_RaidLobby");
    shell_testing::RegisterRecordingPage("PAGE_Battle");
    LoadStringTable({{"PAGE_RaidRoom_User_Empty", "Empty"},
                     {"PAGE_RaidRoom_InfoMaxUser", "Room full"},
                     {"PAGE_RaidRoom_InfoWaitPlayers", "{0} seats free"},
                     {"PAGE_RaidRoom_Btn_Ready", "Ready"},
                     {"PAGE_RaidRoom_Btn_ReadyCancel", "Cancel ready"},
                     {"PAGE_RaidRoom_ClickCheckTimeAlarm", "Too fast"},
                     {"PAGE_RaidRoom_AutoBan", "You were idle too long"},
                     {"PAGE_RaidRoom_RaidRoomDestroyed", "The room is gone"},
                     {"PAGE_RaidRoom_RaidRoomLeaderExit", "The leader left"},
                     {"PAGE_RaidRoom_Disconnected_Ban", "You were banned"},
                     {"PAGE_RaidRoom_RaidServerDisconnected", "Lost {0} {1}"},
                     {"PAGE_RaidRoom_RoomName", "{0}'s room"},
                     {"PAGE_RaidRoom_CannotInviteChatMaxUser", "Room is full"},
                     {"PAGE_RaidRoom_CannotInviteChatPrivate", "Room is private"},
                     {"RAID_ROOM_ERROR_ExpiredRaid", "The raid is over"},
                     {"PAGE_RaidRoom_GuildBossAddInfoIconText", "{0}/{1} runes"},
                     {"PAGE_RaidRoom_GuildBossAddInfoSubText", "ends in {0}"},
                     {"PAGE_RaidRoom_GuildBossAddInfoSubTextFinished", "ended"},
                     {"PAGE_RaidLobby_Content_ReqIconTitle", "No requirement"},
                     {"PAGE_RaidRoom_CannotInviteWhenReady", "Not while ready"},
                     {"PAGE_RaidRoom_CannotInviteWhenPublic", "Make the room private?"},
                     {"PAGE_RaidRoom_InviteCancelConfirm", "Cancel {0}'s invitation?"},
                     {"PAGE_RaidRoom_InviteCancelSuccessAlarm", "{0} uninvited"}});
    // One raid for each kind of room: 31 is the default of EnterRoom and the raid of the
    // scenario's room, 32 is an instance boss and 33 a guild boss. All of them ask for level 1,
    // which the level 20 player below meets.
    LoadTable<RaidInfoManager>(
        R"(<Row IDN="31" ID="Ember" ContentType="PrisonBoss2" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="32" ID="Hollow" ContentType="InstanceBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)"
        R"(<Row IDN="33" ID="Wyrm" ContentType="GuildBoss" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/>)");
    // The login fixes who "me" is: kMe is also the player_idx of the player's card in the
    // scenario's battle answer.
    G2C_AccountLoginAck login;
    login.player_idx = kMe;
    login.nick_name = "Aster";
    login.level = 20;
    PlayerData::Instance().SetupFromLogin(login);
    live = std::make_unique<shell_testing::LiveGame>(kScenario);
    ASSERT_TRUE(live->ConnectRaid());
    s.RecordModels();
    // What the raid model itself sends to the raid server (its leave notice).
    PlayerContentNetwork::Capture = [this](const PlayerContentNetwork::Packet& packet) {
      modelSends.emplace_back(packet.name);
      return true;
    };
  }
  // The capture hook holds this fixture's pointer in a static, so it has to be emptied before the
  // fixture goes; otherwise a later send would write into a destroyed modelSends.
  void TearDown() override {
    PlayerNetworkPort::Reset();
    PlayerContentNetwork::Capture = nullptr;
    PlayerRaidData::Instance().Clear();
    live.reset();
    RaidInfoManager::ClearInstance();
  }

  // Me (the leader when asked) in seat 1, Bram and Cyra in 2 and 3, seat 4 free.
  void EnterRoom(bool leader, eRAID_ROOM_TYPE type = eRAID_ROOM_TYPE::Public, int raid = 31,
                 bool othersReady = false,
                 const std::function<void(P_RaidRoomEnterData&)>& edit = nullptr) {
    P_RaidRoomEnterData room;
    room.raid_idn = raid;
    room.raid_stage = 1;
    room.raid_key = kKey;
    room.room_type = type;
    room.max_user = 4;
    // The model adds the own seat, which the server's list leaves out.
    room.your_position = 1;
    room.your_state = leader ? eRAID_USER_STATE::Leader : eRAID_USER_STATE::Join;
    // When the player is not the leader, Bram is, so the room has exactly one leader either way.
    // Cyra only ever joins.
    room.raid_player_list = {
        Seat(7, "Bram", 2, leader ? eRAID_USER_STATE::Join : eRAID_USER_STATE::Leader, othersReady),
        Seat(8, "Cyra", 3, eRAID_USER_STATE::Join, othersReady)};
    // The edit runs last, so it can change any field set above, and the model sees only the
    // finished record. An empty function is skipped.
    if (edit) edit(room);
    PlayerRaidData::Instance().SetRoomEnterData(room);
  }
  // The config is stored under PrisonBoss2, the type of raid 31, so it concerns rooms of that raid
  // and not those of 32 or 33. Only the auto ban part is filled in.
  void ConfigureAutoBan(int wait, int entering, int show) {
    CS_PrisonBoss2Config config;
    CS_RaidRoomAutoBanData ban;
    ban.wait_seconds = wait;
    ban.enter_as_wait_seconds = entering;
    ban.ui_show_seconds = show;
    config.auto_ban_data = ban;
    PlayerRaidData::Instance().UpdateRaidConfig<CS_PrisonBoss2Config>(
        eRAID_CONTENT_TYPE::PrisonBoss2, config, true);
  }
  // Mercenaries may be hired into raid 31's empty seats.
  static void EnableMercenaries() {
    CS_PrisonBoss2Config config;
    config.mercenary_enable_idns = std::vector<int32_t>{31};
    PlayerRaidData::Instance().UpdateRaidConfig<CS_PrisonBoss2Config>(
        eRAID_CONTENT_TYPE::PrisonBoss2, config, true);
  }
  // LoadPage only starts the change of page; the frames run by RunUntilPage bring the room up
  // before it is looked for.
  PAGE_RaidRoom& Open() {
    s.main->LoadPage("PAGE_RaidRoom");
    EXPECT_TRUE(s.RunUntilPage("PAGE_RaidRoom"));
    auto* page = h.Find<PAGE_RaidRoom>("**/PAGE_RaidRoom");
    EXPECT_NE(page, nullptr);
    return *page;
  }
  // A missing label gives a text with its path in it, so a failed comparison says which object was
  // not found instead of crashing on null.
  std::string Label(const std::string& path) const {
    const UILabel* label = h.Find<UILabel>(path);
    return label != nullptr ? label->text() : "<missing " + path + ">";
  }
  std::string SeatName(int position) const {
    return Label(std::string(kSeats) + "Seat_" + std::to_string(position) + "/Name");
  }
  UIRaidRoomUser* SeatAt(int position) const {
    return h.Find<UIRaidRoomUser>(std::string(kSeats) + "Seat_" + std::to_string(position));
  }
  // The lobby's load has run to its begin (the load may start inside an answer's frames).
  bool LobbyBegun() {
    return h.RunUntil(
        [&] {
          for (const std::string& entry : s.pages) {
            // Only the start of the entry is compared, so whatever the recording page adds after
            // "Begin" does not matter.
            if (entry.rfind("PAGE_RaidLobby.Begin", 0) == 0) return true;
          }
          return false;
        },
        60, "the lobby begun");
  }
  // Frames and the sandbox together until `done`.
  bool Until(const std::function<bool()>& done, const char* what) {
    // The sandbox alone does not advance the client, so each check first runs one frame. The
    // condition is therefore read after the page had a chance to react to what arrived.
    return live->Until(
        [&] {
          h.Frames(1);
          return done();
        },
        what);
  }

  // The order of these members matters: the scene is built on the harness, so h has to be
  // constructed before s and destroyed after it.
  engine::testing::Harness h;
  shell_testing::ShellScene s{h};
  std::unique_ptr<shell_testing::LiveGame> live;
  std::vector<std::string> modelSends;
};

}  // namespace raid_testing
