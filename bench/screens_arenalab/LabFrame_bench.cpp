// One frame of the arena lab page in its Ready step (two full deck groups, the time watch on and
// ticking every frame), against one frame of a tree of the same widgets, laid out the same,
// without any of the page's components.
#include <vector>

#include "app/BootScene.h"
#include "base/TolvTime.h"
#include "bench/common/PageFrame.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "player/PlayerArenaData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerPorts.h"
#include "player/SaveData.h"
#include "screens/arenalab/ArenaLabTemplates.h"
#include "screens/arenalab/PAGE_ArenaLab.h"

namespace {

// The client's scene (its managers: GameMain, the popups, the prefabs, the toasts) on a manual
// clock.
struct BenchEngine {
  engine::testing::Harness h;
  BenchEngine() {
    BootScene::RegisterResources();
    BootScene::Build(true);
    h.Frames(2);
  }
  void Frame() { h.Frames(1); }
};

// A dual-deck point-card season with both deck groups full and a running round.
void Records() {
  const KVL::DateTime now = TolvTime::REAL_TIME();
  G2C_ArenaLabDataGetAck ack;
  ack.res_flags = eArenaLabDataResFlag::ResetSeasonData | eArenaLabDataResFlag::ResetRoundData |
                  eArenaLabDataResFlag::ResetPlayData | eArenaLabDataResFlag::ResetPlayRoundData;
  CS_ArenaLabSeasonData season;
  season.season_idx = 4;
  season.title = "Lab Season";
  season.start_time = now.AddDays(-1);
  season.finish_time = now.AddDays(20);
  season.searching_timeout_seconds = 30;
  CS_ArenaLabModeData_PointCard mode;
  mode.max_point = 40;
  mode.deck_type = eARENALAB_DeckType{1};
  season.mode_pointcard_data = mode;
  ack.season_data = season;
  CS_ArenaLabRoundData round;
  round.round_idx = 2;
  round.begin_time = now.AddDays(-1);
  round.end_time = now.AddDays(3);
  round.next_begin_time = now.AddDays(4);
  round.max_win = 7;
  round.max_defeat = 3;
  ack.round_data = round;
  CS_ArenaLabPlayData play;
  play.season_idx = 4;
  play.round_idx = 2;
  play.last_enter_time = now.AddHours(-1);
  std::vector<CS_ArenaLabPlayCardData> cards;
  for (uint8_t group : {uint8_t{1}, uint8_t{2}}) {
    for (uint8_t position = 1; position <= 5; ++position) {
      CS_ArenaLabPlayCardData card;
      card.card_idn = 100 + position;
      card.deck_group_idx = group;
      card.deck_idx = position;
      cards.push_back(card);
    }
  }
  play.card_list = cards;
  ack.play_data = play;
  PlayerArenaData::Instance().UpdateArenaLabData(ack);
}

void LabFrame(benchmark::State& state, bool withPage) {
  RegisterArenaLabTemplates();
  BenchEngine e;
  PlayerPorts::Install();
  PlayerPorts::InitModels();
  Records();
  engine::GameObject& page =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_ArenaLab"));
  page.SetActive(true);
  PAGE_ArenaLab* lab = page.GetComponent<PAGE_ArenaLab>();
  lab->StartTask(lab->PostInit(), "PostInit");
  for (int i = 0; i < 5; ++i) e.Frame();
  if (lab->CurrentStep() != PlayerArenaData::eArenaLabStep::Ready || !lab->CheckRoundTime()) {
    state.SkipWithError("the page is not in its Ready step with the watch on");
    return;
  }
  qvr::bench::MeasurePageFrames(state, e, page, withPage);
  PlayerPorts::Reset();
  PlayerDataBaseManager::Reset();
  SaveData::Reset();
}

void LabFrame__Ready(benchmark::State& state) {
  LabFrame(state, true);
}
BENCHMARK(LabFrame__Ready);

void LabFrame__Reference(benchmark::State& state) {
  LabFrame(state, false);
}
BENCHMARK(LabFrame__Reference);

}  // namespace
