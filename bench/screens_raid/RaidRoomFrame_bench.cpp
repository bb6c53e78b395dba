// One frame of the raid room with four seats (three other players, all ready, so the own kick bar
// runs), talk balloons fading on every seat, against one frame of a tree of the same widgets,
// laid out the same, without any of the page's components.
#include "app/BootScene.h"
#include "bench/common/PageFrame.h"
#include "data/RaidInfoManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ContentMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRaidData.h"
#include "player/SaveData.h"
#include "screens/raid/PAGE_RaidRoom.h"
#include "screens/raid/RaidTemplates.h"

namespace {

// Seats a local player and three ready ones in a raid room, then measures its frames through one
// shared function whose withPage flag is the sole difference between the two benchmarks. The scene
// and ports come first, then EnterRoom fills the raid table, login, raid config and room
// singletons, and after that the page is instantiated. With the page started, chat lines go in
// under the four nicknames, and the kick bars are counted to prove the setup before measuring.
constexpr int64_t kMe = 100;

// The harness is a member, so it exists before the constructor body registers resources and builds
// the scene, and it outlives both steps. Frame() advances one frame, and the same object is handed
// to MeasurePageFrames.
struct BenchEngine {
  engine::testing::Harness h;
  BenchEngine() {
    BootScene::RegisterResources();
    BootScene::Build(true);
    h.Frames(2);
  }
  void Frame() { h.Frames(1); }
};

// The position is narrowed to 8 bits; callers pass 2 to 4, because seat 1 belongs to the local
// player.
CS_RaidPlayer Seat(int64_t idx, const char* nickname, int position, bool ready) {
  CS_RaidPlayer seat;
  seat.player_idx = idx;
  seat.user_nickname = nickname;
  seat.position = static_cast<uint8_t>(position);
  seat.user_state = eRAID_USER_STATE::Join;
  seat.is_ready = ready;
  return seat;
}

// A public prison boss 2 room with a kick timer far longer than the run.
void EnterRoom() {
  RaidInfoManager::ClearInstance();
  // The table below is XML text, so the reader is chosen before the load. Its row has IDN 31 and
  // Stage 1, the same values the room data uses for raid_idn and raid_stage.
  RaidInfoManager::Instance().UseXMLReader = true;
  RaidInfoManager::Instance().ImmediateLoad(
      R"(<DataList version="1" data_id="TBL_Raid"><Row IDN="31" ID="Ember" ContentType="PrisonBoss2" StageGroup="1" Stage="1" Step="1" ReqLevel="1"/></DataList>)");
  G2C_AccountLoginAck login;
  login.player_idx = kMe;
  login.nick_name = "Aster";
  login.level = 20;
  PlayerDataBaseManager::SetupFromLogin(login);
  CS_PrisonBoss2Config config;
  CS_RaidRoomAutoBanData ban;
  ban.wait_seconds = 100000;
  ban.enter_as_wait_seconds = 100000;
  ban.ui_show_seconds = 0;
  config.auto_ban_data = ban;
  PlayerRaidData::Instance().UpdateRaidConfig<CS_PrisonBoss2Config>(eRAID_CONTENT_TYPE::PrisonBoss2,
                                                                    config, true);
  P_RaidRoomEnterData room;
  room.raid_idn = 31;
  room.raid_stage = 1;
  room.raid_key = 900;
  room.room_type = eRAID_ROOM_TYPE::Public;
  room.max_user = 4;
  // The local player takes seat 1 as leader through these two fields and is not in
  // raid_player_list, so three listed players fill a room of four.
  room.your_position = 1;
  room.your_state = eRAID_USER_STATE::Leader;
  room.raid_player_list = {Seat(7, "Bram", 2, true), Seat(8, "Cyra", 3, true),
                           Seat(9, "Dana", 4, true)};
  PlayerRaidData::Instance().SetRoomEnterData(room);
}

// The line names its speaker by nickname alone, so callers must use the names given at login and
// in Seat. It enters through the network handler, as a received packet would.
void Talk(const char* sender) {
  CS2C_ChatMessageReceive line;
  line.chat_message.message_type = eCHATTING_MESSAGE_TYPE::Battle;
  line.chat_message.sender = sender;
  line.chat_message.message_txt = "ready when you are";
  NetworkHandler::Instance().Received_CS2C_Packet(line);
}

void RaidRoomFrame(benchmark::State& state, bool withPage) {
  RegisterRaidTemplates();
  BenchEngine e;
  PlayerPorts::Install();
  PlayerPorts::InitModels();
  EnterRoom();
  engine::GameObject& page =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_RaidRoom"));
  page.SetActive(true);
  PAGE_RaidRoom* room = page.GetComponent<PAGE_RaidRoom>();
  room->StartTask(room->PostInit(), "PostInit");
  // PostInit was started as a task, and this frame gives it a turn before Begin is called.
  e.Frame();
  room->Begin();
  for (const char* who : {"Aster", "Bram", "Cyra", "Dana"}) Talk(who);
  for (int i = 0; i < 5; ++i) e.Frame();
  // The three others are ready, so exactly one seat should be counting down. A count of 0 means no
  // timer started, and 2 or more means a ready seat is counting too; a position without a seat
  // adds nothing.
  int running = 0;
  for (int position = 1; position <= 4; ++position) {
    if (UIRaidRoomUser* seat = room->GetRoomUser(position); seat != nullptr && seat->AutoBanning())
      ++running;
  }
  if (!room->AutoBanRunning() || running != 1) {
    state.SkipWithError("the kick bar is not running on the one unready seat");
    return;
  }
  qvr::bench::MeasurePageFrames(state, e, page, withPage);
  // These singletons outlive the function, which runs for both benchmarks and possibly several
  // times for each, so the next run must not find this room in them.
  PlayerRaidData::Instance().Clear();
  PlayerPorts::Reset();
  PlayerDataBaseManager::Reset();
  SaveData::Reset();
  RaidInfoManager::ClearInstance();
}

void RaidRoomFrame__Room(benchmark::State& state) {
  RaidRoomFrame(state, true);
}
BENCHMARK(RaidRoomFrame__Room);

void RaidRoomFrame__Reference(benchmark::State& state) {
  RaidRoomFrame(state, false);
}
BENCHMARK(RaidRoomFrame__Reference);

}  // namespace
