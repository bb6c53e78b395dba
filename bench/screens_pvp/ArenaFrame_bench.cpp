// One frame of the arena page in the middle of a matchmaking search (the search clock and bar, the
// poll of the game server every two seconds, the page's panels and the deck with its card slots),
// against one frame of a tree of the same widgets, laid out the same, without any of the page's
// components.
#include <vector>

#include "app/BootScene.h"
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
#include "screens/pvp/PAGE_Arena.h"
#include "screens/pvp/PvpTemplates.h"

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

// A Rookie arena player with three cards in the first arena deck, AP to pay and a search that
// lasts far longer than the run.
void Login() {
  G2C_AccountLoginAck login;
  login.player_idx = 100027;
  login.nick_name = "Wren";
  login.level = 30;
  login.point_data.ap = 10;
  login.point_data.ap_max = 10;
  login.card_config.default_deck_count = 3;
  login.card_config.deck_card_max_count = 3;
  CS_ArenaConfig arena;
  arena.deck_card_max = 3;
  arena.deck_max = 3;
  login.arena_config = arena;
  CS_PointChargeConfig charge;
  charge.point_type = ePOINT_TYPE::AP;
  CS_PointChargePriceData price;
  price.point_type = ePOINT_TYPE::Gem;
  price.price = 50;
  charge.charge_price_list = std::vector<CS_PointChargePriceData>{price};
  login.point_charge_config_list.push_back(charge);
  PlayerDataBaseManager::SetupFromLogin(login);
  G2C_AccountLogin2Ack cards;
  for (int32_t idn : {101, 102, 103}) {
    CS_CardData card;
    card.card_idn = idn;
    card.level = 10;
    cards.card_data_list.push_back(card);
  }
  PlayerDataBaseManager::SetupFromLogin2(cards);
  SaveData::Instance().ArenaDeckUpdate(1, {101, 102, 103});
  G2C_ArenaInfoGetAck info;
  CS_ArenaPlayerInfo player;
  player.use_point = 1;
  player.league = eARENA_LEAGUE_TYPE::Rookie;
  player.tier = eARENA_LEAGUE_TIER::Rookie;
  player.division = 3;
  player.searching_timeout_seconds = 1000000;
  player.searching_retry_seconds = 2;
  player.season_start_time = KVL::DateTime(2020, 1, 1, 0, 0, 0);
  player.season_finish_time = KVL::DateTime(2099, 1, 1, 0, 0, 0);
  info.arena_info = player;
  PlayerArenaData::Instance().UpdateArenaInfo(info);
}

void ArenaFrame(benchmark::State& state, bool withPage) {
  RegisterPvpTemplates();
  BenchEngine e;
  PlayerPorts::Install();
  PlayerPorts::InitModels();
  Login();
  int searches = 0;
  PlayerNetwork::Capture = [&searches](const PlayerNetwork::Request& request) {
    if (request.name == "C2G_ArenaSearchEnemy") ++searches;
    return true;
  };
  engine::GameObject& page =
      engine::Instantiate(*engine::TemplateRegistry::Get("Prefabs/PAGE/PAGE_Arena"));
  page.SetActive(true);
  PAGE_Arena* arena = page.GetComponent<PAGE_Arena>();
  arena->StartTask(arena->PostInit(), "PostInit");
  for (int i = 0; i < 5; ++i) e.Frame();
  arena->OnBeginSearch(1);
  for (int i = 0; i < 10; ++i) e.Frame();
  if (!arena->IsSearching() || searches < 1) {
    state.SkipWithError("the page is not searching");
    PlayerNetwork::Capture = nullptr;
    return;
  }
  const int searchesBefore = searches;
  // Two seconds of frames poll the server once more while the page searches.
  if (qvr::bench::MeasurePageFrames(state, e, page, withPage) && withPage &&
      state.iterations() >= 130 && searches == searchesBefore) {
    state.SkipWithError("the search stopped polling");
  }
  PlayerNetwork::Capture = nullptr;
  PlayerPorts::Reset();
  PlayerDataBaseManager::Reset();
  SaveData::Reset();
}

void ArenaFrame__Searching(benchmark::State& state) {
  ArenaFrame(state, true);
}
BENCHMARK(ArenaFrame__Searching);

void ArenaFrame__Reference(benchmark::State& state) {
  ArenaFrame(state, false);
}
BENCHMARK(ArenaFrame__Reference);

}  // namespace
