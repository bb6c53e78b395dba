#pragma once
// DungeonScene: the client's scene (shell_testing::ShellScene) with the dungeon screens' templates,
// recording pages for where they lead ("PAGE_Battle", "PAGE_CardManagement", "PAGE_Main"), the
// design tables of the content folder they read, and the real player models with their ports.
// Make it after the harness; it puts every model and port back when it goes.
//
//   engine::testing::Harness h;
//   dungeon_testing::DungeonScene s(h);
//   ASSERT_TRUE(s.Start());
//   s.Login(dungeon_testing::Account{});        // the models as a login leaves them
//   s.CaptureRequests();                        // requests are kept, answered by the test
//   ASSERT_TRUE(s.Load("PAGE_Support"));
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/Alarm.h"
#include "app/AlarmManager.h"
#include "app/GameMain.h"
#include "app/ShellScene_test.h"
#include "data/CardInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/DungeonInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "data/WorldMapIconInfoManager.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "net/dispatch/NetworkPlayerPort.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/EventMissionMessages.h"
#include "net/messages/GuildMessages.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/TowerRankingMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerNetworkPort.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/dungeons/DungeonTemplates.h"

namespace dungeon_testing {

using shell_testing::Calls;
using shell_testing::Contains;

// The shell's answers of the player models, recording the purchase popups it would open.
class FakeUi : public shell_testing::ShellPlayerUi {
 public:
  explicit FakeUi(Calls& calls) : calls_(calls) {}
  bool OpenPurchaseSP(Closed) override {
    calls_.push_back("ui.PurchaseSP");
    return true;
  }
  bool OpenPurchaseGold(Closed) override {
    calls_.push_back("ui.PurchaseGold");
    return true;
  }
  bool OpenKeyCardSet(ButtonCallback) override {
    calls_.push_back("ui.KeyCardSet");
    return true;
  }

 private:
  Calls& calls_;
};

// What the login leaves in the models.
struct Account {
  int32_t sp = 48;
  int32_t gold = 15200;
  std::vector<int32_t> deck{101, 102, 103};  // deck 1
  int32_t lastComplete = 0;
  // The map has played the opening of the next dungeon already (a first visit has not).
  bool openingSeen = true;
  int32_t dailyMax = -1;
  int32_t sweepTickets = 0;
};

// A request the screens sent, with the way to answer it.
using player_testing::SentRequest;

class DungeonScene
    : public player_testing::RequestLog<
          C2G_DungeonSupportCardGet, C2G_WorldDungeonStageStart, C2G_WorldDungeonStageInfoGet,
          C2G_DungeonStagePlayCountReset, C2G_WorldDungeonSweepDirect, C2G_DungeonStageInfoGet,
          C2G_EventDungeonListGet, C2G_EventDungeonDataGet, C2G_EventDungeonSupportCardGet,
          C2G_GuildSupporterDispatch, C2G_GuildSupporterReturn, C2G_AchievementTakeReward,
          C2G_EventDungeonBattleStart, C2G_GuildFriend_SupportCardGet, C2G_GuildSupporterListGet,
          C2G_SoulTower_2_SupportCardGet, C2G_InAppPackagePageInfoListGet> {
 public:
  explicit DungeonScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterDungeonTemplates();
    for (const char* page : {"PAGE_Battle", "PAGE_CardManagement", "PAGE_Main"})
      shell_testing::RegisterRecordingPage(page);
  }
  ~DungeonScene() {
    PlayerNetwork::Capture = nullptr;
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerNetworkPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  DungeonScene(const DungeonScene&) = delete;
  DungeonScene& operator=(const DungeonScene&) = delete;

  // Booted with the game initialised, the tables loaded and the models' ports in.
  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    // The screens lock input only while the game connection is up.
    live = shell_testing::ConnectLiveGame();
    LoadTable(DungeonInfoManager::Instance(), "TBL_Dungeon.xml");
    LoadTable(CardTypeInfoManager::Instance(), "TBL_CardType.xml");
    LoadTable(SkillInfoManager::Instance(), "TBL_Skill.xml");
    LoadTable(CardInfoManager::Instance(), "TBL_Card.xml");
    LoadTable(UseItemInfoManager::Instance(), "TBL_UseItem.xml");
    LoadTable(WorldMapIconInfoManager::Instance(), "TBC_WorldMapIcon.xml");
    PlayerPorts::Install();
    // The models send through the game connection as the client's composition has them do.
    PlayerNetworkPort::Install(std::make_unique<NetworkPlayerPort>());
    PlayerPorts::InitModels();
    PlayerUiPort::Install(std::make_unique<FakeUi>(calls));
    return true;
  }

  // The models as the login answers of such an account leave them; `customise` may change the
  // answer first.
  static void Login(const Account& account,
                    const std::function<void(G2C_AccountLoginAck&)>& customise = {}) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.level = 12;
    login.point_data.sp = account.sp;
    login.point_data.sp_max = 60;
    login.point_data.gold = account.gold;
    login.world_dungeon_last_complete_idn = account.lastComplete;
    login.dungeon_sweep_ticket = account.sweepTickets;
    login.world_dungeon_config.max_dungeon_idn = 1;
    login.world_dungeon_config.dungeon_result_star_max = 3;
    login.world_dungeon_config.support_refresh_timeout = 5;
    login.world_dungeon_config.default_dungeon_config.dungeon_normal_dailymax = account.dailyMax;
    login.world_dungeon_config.default_dungeon_config.dungeon_max_sweep_count = 5;
    login.card_config.default_deck_count = 3;
    login.card_config.deck_card_max_count = 3;
    login.card_config.eventdungoen_max_deckcount = 3;
    if (customise) customise(login);
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack cards;
    CS_CardDeckData deck;
    deck.deck_idx = 1;
    const auto slot = [&](size_t i) { return i < account.deck.size() ? account.deck[i] : 0; };
    deck.card_idn_1 = slot(0);
    deck.card_idn_2 = slot(1);
    deck.card_idn_3 = slot(2);
    cards.card_deck_list.push_back(deck);
    for (int32_t idn : {101, 102, 103}) {
      CS_CardData card;
      card.card_idn = idn;
      card.level = 5;
      card.fighting_power = 1000;
      card.max_hp = 2000;
      card.attack_power = 300;
      card.defense_power = 200;
      card.active_time = 10.0f;
      cards.card_data_list.push_back(card);
    }
    PlayerDataBaseManager::SetupFromLogin2(cards);
    if (account.openingSeen)
      SaveData::Instance().set_LastOpenEffectWorldDungeonIDN(account.lastComplete + 1);
  }

  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return shell.RunUntilPage(page);
  }
  // Taps a button that closes its popup, which may be gone before the tap's own check.
  void TapClosing(std::string_view path) {
    engine::Vector2 point;
    std::string why;
    ASSERT_TRUE(h_.ScreenPointOf(path, point, &why)) << why;
    h_.TapAt(point);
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

  Calls calls;
  shell_testing::ShellScene shell;
  shell_testing::LiveGameHandle live;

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

}  // namespace dungeon_testing
