#pragma once
// PvpScene: the client's scene (shell_testing::ShellScene) with the PvP screens' templates,
// recording pages for where they lead ("PAGE_Battle", "PAGE_Main", "PAGE_CardManagement"), the
// card tables of the content folder, and the real player models with their ports, logged in as
// an arena player. Requests either go to a sandbox of the test's scenario over real sockets
// (Live) or are kept for the test to answer (CaptureRequests). Make it after the harness; it puts
// every model and port back when it goes.
//
//   engine::testing::Harness h;
//   pvp_testing::PvpScene s(h);
//   ASSERT_TRUE(s.Start());
//   s.Live(kScenario);                          // the game connection up against the sandbox
//   ASSERT_TRUE(s.Load("PAGE_Arena"));
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "data/CardInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/SkillInfoManager.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ArenaDuelMessages.h"
#include "net/messages/ContentMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerContentNetwork.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "sandbox/Sandbox.h"
#include "screens/cards/CardTemplates.h"
#include "screens/pvp/PvpTemplates.h"

namespace pvp_testing {

using shell_testing::Calls;

// What the login leaves in the models: an arena player with three cards and the arena's
// configuration of three cards a deck.
struct Account {
  std::vector<int32_t> cards{101, 102, 103};
  int32_t ap = 10;
  int32_t deck_card_max = 3;
  int32_t deck_max = 3;
};

// The shell's player-model services with the page loads the models ask for.
class PvpPlayerUi : public shell_testing::ShellPlayerUi {
 public:
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    if (GameMain* main = GameMain::Instance()) main->LoadPage(page, parameters);
  }
};

class PvpScene
    : public player_testing::RequestLog<
          C2G_ArenaInfoGet, C2G_ArenaSearchEnemy, C2G_ArenaSearchCancel, C2G_ArenaUserListGet,
          C2G_ArenaRewardInfoGet, C2G_RankRewardGet, C2G_ArenaBattleHistoryInfoGet,
          C2G_MissionTakeReward, C2G_DuelBattleStart, C2G_DuelChallengeReset, C2G_Duel2Enter,
          C2G_Duel2BattleStart, C2G_Duel2ChangeEnemy, C2G_Duel2Resurrection,
          C2G_Duel2ResetChallenge, C2G_Duel2BattleResume, C2G_PvPRequest, C2G_PvPResponse,
          C2G_PvPRequestCancel, C2G_PvPOptionUpdate, C2G_PvPBlockUserGet, C2G_PvPBlockUserUnblock> {
 public:
  explicit PvpScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterPvpTemplates();
    RegisterCardTemplates();
    for (const char* page : {"PAGE_Battle", "PAGE_Main", "PAGE_CardManagement"})
      shell_testing::RegisterRecordingPage(page);
  }
  ~PvpScene() {
    PlayerNetwork::Capture = nullptr;
    PlayerContentNetwork::Capture = nullptr;
    live.reset();
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerNetworkPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  PvpScene(const PvpScene&) = delete;
  PvpScene& operator=(const PvpScene&) = delete;

  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    LoadTable(CardTypeInfoManager::Instance(), "TBL_CardType.xml");
    LoadTable(SkillInfoManager::Instance(), "TBL_Skill.xml");
    LoadTable(CardInfoManager::Instance(), "TBL_Card.xml");
    PlayerPorts::Install();
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    PlayerPorts::InitModels();
    PlayerUiPort::Install(std::make_unique<PvpPlayerUi>());
    return true;
  }

  // The game connection up against a sandbox answering the scenario (JSON text).
  void Live(std::string_view scenario) {
    live = std::make_unique<shell_testing::LiveGame>(scenario);
  }

  static void Login(const Account& account = {},
                    const std::function<void(G2C_AccountLoginAck&)>& customise = {}) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.nick_name = "Wren";
    login.level = 30;
    login.point_data.ap = account.ap;
    login.point_data.ap_max = 10;
    login.card_config.default_deck_count = 3;
    login.card_config.deck_card_max_count = 3;
    CS_ArenaConfig arena;
    arena.deck_card_max = static_cast<uint8_t>(account.deck_card_max);
    arena.deck_max = static_cast<uint8_t>(account.deck_max);
    arena.rank_refresh_timeout = 10;
    arena.rank_auto_refresh_timeout = 60;
    CS_ArenaLeagueConfig rookie;
    rookie.league = eARENA_LEAGUE_TYPE::Rookie;
    CS_ArenaTierConfig tier;
    tier.tier = eARENA_LEAGUE_TIER::Rookie;
    for (uint8_t division : {uint8_t{3}, uint8_t{2}, uint8_t{1}}) {
      CS_ArenaDivisionConfig config;
      config.division = division;
      config.rating_min = (3 - division) * 100;
      config.rating_max = (4 - division) * 100 - 1;
      tier.division_list.push_back(config);
    }
    rookie.tier_list.push_back(tier);
    arena.league_config_list.push_back(rookie);
    login.arena_config = arena;
    CS_PointChargeConfig charge;
    charge.point_type = ePOINT_TYPE::AP;
    CS_PointChargePriceData price;
    price.point_type = ePOINT_TYPE::Gem;
    price.price = 50;
    charge.charge_price_list = std::vector<CS_PointChargePriceData>{price};
    login.point_charge_config_list.push_back(charge);
    if (customise) customise(login);
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack cards;
    for (int32_t idn : account.cards) {
      CS_CardData card;
      card.card_idn = idn;
      card.level = 10;
      card.fighting_power = 1000 + idn;
      card.max_hp = 2000;
      card.attack_power = 300;
      card.defense_power = 200;
      card.active_time = 10.0f;
      cards.card_data_list.push_back(card);
    }
    PlayerDataBaseManager::SetupFromLogin2(cards);
  }

  // Frames until the condition holds, pumping the sandbox (when live) each frame.
  bool Until(const std::function<bool()>& done, std::string_view what, int frames = 600) {
    return h_.RunUntil(
        [&] {
          if (live) {
            live->sandbox().Update();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
          }
          return done();
        },
        frames, what);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      if (live) live->sandbox().Update();
      h_.Frames(1);
    }
  }
  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    const bool loaded = Until(
        [&] { return shell.main->CurrentPageName() == page && !shell.main->PageLoadProgress(); },
        std::string("the page ") + std::string(page), 300);
    if (!loaded) {
      for (const std::string& error : h_.log().errors()) ADD_FAILURE() << "log: " << error;
    }
    return loaded;
  }
  std::string CurrentPage() const { return shell.main->CurrentPageName(); }
  static bool InputLocked() { return UICamera::LockInputNotify; }
  std::string Toast() const {
    Alarm* alarm = shell.objects.alarms->GetAlarm();
    return alarm != nullptr && alarm->m_Text ? alarm->m_Text->text() : std::string();
  }
  std::string Label(std::string_view path) const {
    auto* label = h_.Find<UILabel>(path);
    return label != nullptr ? label->text()
                            : std::string("<no label at ") + std::string(path) + ">";
  }
  // The sandbox's record of what a server received of a class.
  std::vector<Json> Received(std::string_view server, std::string_view name) const {
    return live ? live->sandbox().Record().Of(server, name) : std::vector<Json>{};
  }

  shell_testing::ShellScene shell;
  std::unique_ptr<shell_testing::LiveGame> live;

 private:
  template <class Manager>
  static void LoadTable(Manager& manager, const char* file) {
    std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config" / file);
    std::stringstream text;
    text << in.rdbuf();
    manager.ImmediateLoad(text.str());
  }

  engine::testing::Harness& h_;
};

}  // namespace pvp_testing
