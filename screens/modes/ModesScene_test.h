#pragma once
// ModesScene: the client's scene (shell_testing::ShellScene) with the modes' templates and the
// screens they lead to (results, card pickers and details), the design tables they read, the real
// player models with their ports, and the game connection up against a sandbox whose scenario
// answers the requests: the answers reach the real network handlers, which apply them to the
// models before the screens' listeners run. Make it after the harness.
//
//   engine::testing::Harness h;
//   modes_testing::ModesScene s(h, R"({"game": {"requests": {...}}})");
//   ASSERT_TRUE(s.Start());
//   s.Login({});
//   ASSERT_TRUE(s.Load("PAGE_SoulTower", {ePORTAL_CONTENS::SoulTower1, false}));
//   s.Tap("PAGE_SoulTower/**/Btn_Enter");
//   ASSERT_TRUE(s.Until([&] { return s.CurrentPage() == "PAGE_Battle"; }, "the battle"));
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/LiveGame_test.h"
#include "app/ShellScene_test.h"
#include "base/TolvTime.h"
#include "data/AchievementInfoManager.h"
#include "data/CardInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/RaidInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/SoulTower2InfoManager.h"
#include "data/SoulTowerInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetwork.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "sandbox/MessageJson.h"
#include "sandbox/Sandbox.h"
#include "screens/card_deck/CardDetailPort.h"
#include "screens/cards/CardDetailPopupPort.h"
#include "screens/cards/CardTemplates.h"
#include "screens/dialogue/DialogueManager.h"
#include "screens/modes/ModesTemplates.h"
#include "screens/results/ResultTemplates.h"
#include "ui/PopupBase.h"
#include "ui/PopupManager.h"

namespace modes_testing {

using shell_testing::Calls;
using shell_testing::Contains;

// The shell's answers of the player models, recording the popups it would open.
class FakeUi : public shell_testing::ShellPlayerUi {
 public:
  explicit FakeUi(Calls& calls) : calls_(calls) {}
  bool OpenKeyCardSet(ButtonCallback) override {
    calls_.push_back("ui.KeyCardSet");
    return true;
  }
  // The models' page loads go to the shell as the client's own player UI sends them.
  void LoadPage(std::string_view page, const ValueArray& parameters) override {
    calls_.push_back("model.LoadPage:" + std::string(page));
    if (GameMain* main = GameMain::Instance()) main->LoadPage(page, parameters);
  }
  bool OpenJoinMembershipMessage(int type_flags, ButtonCallback) override {
    calls_.push_back("ui.JoinMembership:" + std::to_string(type_flags));
    return true;
  }

 private:
  Calls& calls_;
};

// What the login leaves in the models.
struct Account {
  int16_t level = 30;
  int32_t gold = 15200;
  int32_t tp = 10;
  int32_t sweepTickets = 0;
  // Owned cards: idn and level (the table gives grade, race and type).
  std::vector<std::pair<int32_t, int16_t>> cards{{101, 30}, {102, 25}, {103, 20},
                                                 {104, 15}, {105, 10}, {106, 5}};
  std::vector<int32_t> deck{101, 102, 103};  // server deck 1
  uint8_t trainingDecks = 3;
  uint8_t trainingSlots = 3;
  uint8_t trainingMin = 2;
  uint8_t rankRefreshSeconds = 30;
  uint8_t pageOpenSeconds = 60;
  uint8_t statsMinutes = 10;
  eHallOfFameUI_TabFlag hallOfFame = eHallOfFameUI_TabFlag::_ALL_;
  int32_t contentStats = 0;
};

class ModesScene {
 public:
  // The sandbox answers with the scenario's JSON (its "game" requests); empty: no connection.
  explicit ModesScene(engine::testing::Harness& h, std::string_view scenario = {})
      : shell(h), h_(h), scenario_(scenario) {
    RegisterModesTemplates();
    RegisterResultTemplates();
    RegisterCardTemplates();
    for (const char* page : {"PAGE_Battle", "PAGE_Main", "PAGE_Support", "PAGE_GuildInformation",
                             "PAGE_Guild", "PAGE_GuildWaiting", "PAGE_PageRelay"}) {
      shell_testing::RegisterRecordingPage(page);
    }
  }
  ~ModesScene() {
    live.reset();
    // A page's tutorial script registers itself as the controller; none outlives the scene.
    DialogueManager::ClearInstance();
    PlayerNetwork::Capture = nullptr;
    CardDetailPort::Reset();
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerNetworkPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  ModesScene(const ModesScene&) = delete;
  ModesScene& operator=(const ModesScene&) = delete;

  // Booted with the game initialised, the tables loaded, the models' ports in and, with a
  // scenario, the game connection verified.
  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    LoadTable(CardTypeInfoManager::Instance(), "TBL_CardType.xml");
    LoadTable(SkillInfoManager::Instance(), "TBL_Skill.xml");
    LoadTable(CardInfoManager::Instance(), "TBL_Card.xml");
    LoadTable(DungeonInfoManager::Instance(), "TBL_Dungeon.xml");
    LoadTable(WorldMapIconInfoManager::Instance(), "TBC_WorldMapIcon.xml");
    LoadTable(RaidInfoManager::Instance(), "TBL_Raid.xml");
    LoadTable(AchievementInfoManager::Instance(), "TBL_Achievement.xml");
    LoadTable(SoulTowerInfoManager::Instance(), "TBL_SoulTower.xml");
    LoadTable(SoulTower2InfoManager::Instance(), "TBL_SoulTower2.xml");
    PlayerPorts::Install();
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    PlayerPorts::InitModels();
    PlayerUiPort::Install(std::make_unique<FakeUi>(calls));
    CardDetailPort::Install(std::make_unique<CardDetailPopupPort>());
    if (!scenario_.empty()) live = std::make_unique<shell_testing::LiveGame>(scenario_);
    return true;
  }

  // The models as the login answers of such an account leave them; `customise` may change the
  // answers first.
  static void Login(const Account& account,
                    const std::function<void(G2C_AccountLoginAck&)>& customise = {},
                    const std::function<void(G2C_AccountLoginPostNotify&)>& post = {}) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.nick_name = "Ashe";
    login.level = account.level;
    login.server_time = TolvTime::REAL_TIME();
    login.point_data.gold = account.gold;
    login.point_data.tp = account.tp;
    login.point_data.tp_max = 10;
    login.dungeon_sweep_ticket = account.sweepTickets;
    login.card_config.default_deck_count = 3;
    login.card_config.deck_card_max_count = 3;
    login.training_center_config.card_deck_count = account.trainingDecks;
    login.training_center_config.card_count = account.trainingSlots;
    login.training_center_config.card_count_min = account.trainingMin;
    login.training_center_config.rank_refresh_timeout = account.rankRefreshSeconds;
    login.training_center_config.page_open_req_timeout = account.pageOpenSeconds;
    login.game_config.contents_stat_get_timeout_minutes = account.statsMinutes;
    if (customise) customise(login);
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack second;
    CS_CardDeckData deck;
    deck.deck_idx = 1;
    const auto slot = [&](size_t i) { return i < account.deck.size() ? account.deck[i] : 0; };
    deck.card_idn_1 = slot(0);
    deck.card_idn_2 = slot(1);
    deck.card_idn_3 = slot(2);
    second.card_deck_list.push_back(deck);
    for (const auto& [idn, level] : account.cards) {
      CS_CardData card;
      card.card_idn = idn;
      card.level = level;
      card.fighting_power = 1000 + level;
      card.max_hp = 2000;
      card.attack_power = 300;
      card.defense_power = 200;
      card.active_time = 10.0f;
      second.card_data_list.push_back(card);
    }
    PlayerDataBaseManager::SetupFromLogin2(second);
    G2C_AccountLoginPostNotify notify;
    notify.halloffame_ui_tab_flags = account.hallOfFame;
    notify.contentstats_ui_condition_flags =
        static_cast<eContentStatsUI_ConditionFlag>(account.contentStats);
    if (post) post(notify);
    PlayerDataBaseManager::SetupFromLoginPost(notify);
  }

  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return Until([&] { return CurrentPage() == page && !shell.main->PageLoadProgress(); },
                 "the page", 120) &&
           Frames(2);
  }
  // Frames, the sandbox answering before each, until the condition holds.
  bool Until(const std::function<bool()>& done, std::string_view what, int frames = 600) {
    return h_.RunUntil(
        [&] {
          if (live) live->sandbox().Update();
          return done();
        },
        frames, what);
  }
  bool Frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (live) live->sandbox().Update();
      h_.Frames(1);
    }
    return true;
  }
  // Taps through the real hit-test, then lets the answer come back.
  void Tap(std::string_view path) {
    h_.Tap(path);
    Frames(3);
  }
  // Taps a button that closes its popup, which may be gone before the tap's own check.
  void TapClosing(std::string_view path) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
    Frames(3);
  }
  // What the sandbox has received of a request class, oldest first.
  std::vector<Json> Received(std::string_view request) const {
    return live ? live->sandbox().Record().Of("game", request) : std::vector<Json>{};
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
  PopupBase* Popup() const { return shell.objects.popups->CurrentPopup(); }
  std::string PopupName() const {
    PopupBase* popup = Popup();
    return popup != nullptr ? popup->PopupName() : std::string();
  }

  Calls calls;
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
  std::string scenario_;
};

}  // namespace modes_testing
