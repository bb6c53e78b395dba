#pragma once
// CardScene: the client's scene (shell_testing::ShellScene) with the card screens' templates, the
// design tables the cards read and the real player models with their ports; requests are kept for
// the test to answer. Make it after the harness; it puts every model and port back when it goes.
//
//   engine::testing::Harness h;
//   card_testing::CardScene s(h);
//   ASSERT_TRUE(s.Start());
//   s.Login({});
//   ASSERT_TRUE(s.Load("PAGE_CardManagement"));
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/GameMain.h"
#include "app/ShellScene_test.h"
#include "data/CardInfoManager.h"
#include "data/CardTypeInfoManager.h"
#include "data/SkillInfoManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPath.h"
#include "kvl/data/ClientStringData.h"
#include "kvl/testing/StringTable.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/CardMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerData.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/PlayerUiPort.h"
#include "player/SaveData.h"
#include "screens/cards/CardTemplates.h"
#include "ui/SoundPort.h"

namespace card_testing {

// What the login leaves in the models.
struct Account {
  std::vector<int32_t> deck{101, 0, 0};  // deck 1
  int32_t decks = 3;
  int32_t deckCardMax = 3;
  int32_t gachaGuideStep = 1;  // 0: the gacha tutorial has no completed step
  int32_t cardLevelMax = 0;
  int32_t cardEnchantMax = 0;
  int32_t cardMaxViewGrade = 0;
  int32_t webTimeoutSeconds = 0;
};

// A request the screens sent, with the way to answer it.
using player_testing::SentRequest;

class CardScene
    : public player_testing::RequestLog<C2G_CardDeckSet, C2G_CardDeckReset, C2G_KeyCardChange,
                                        C2G_CardDeckNameChange, C2G_EquipmentEquip> {
 public:
  explicit CardScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterCardTemplates();
    for (const char* page : {"PAGE_Main", "PAGE_CardBook"})
      shell_testing::RegisterRecordingPage(page);
  }
  ~CardScene() {
    PlayerNetwork::Capture = nullptr;
    PlayerPorts::Reset();
    PlayerUiPort::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  CardScene(const CardScene&) = delete;
  CardScene& operator=(const CardScene&) = delete;

  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    // The page locks input for its requests only while the game connection is up.
    live = shell_testing::ConnectLiveGame();
    LoadTable(CardTypeInfoManager::Instance(), "TBL_CardType.xml");
    LoadTable(SkillInfoManager::Instance(), "TBL_Skill.xml");
    LoadTable(CardInfoManager::Instance(), "TBL_Card.xml");
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    return true;
  }

  // Owned cards 101..106 (the content's sample cards), decks as the account says.
  static void Login(const Account& account) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.level = 12;
    login.card_config.default_deck_count = static_cast<uint8_t>(account.decks);
    login.card_config.deck_card_max_count = static_cast<uint8_t>(account.deckCardMax);
    login.card_config.eventdungoen_max_deckcount = 2;
    login.card_config.card_level_max = static_cast<uint8_t>(account.cardLevelMax);
    login.card_config.card_enchant_max = static_cast<uint8_t>(account.cardEnchantMax);
    login.card_config.card_max_view_grade = static_cast<uint8_t>(account.cardMaxViewGrade);
    login.app_config.webloading_timeout = account.webTimeoutSeconds;
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLogin2Ack cards;
    for (int32_t idx = 1; idx <= account.decks; ++idx) {
      CS_CardDeckData deck;
      deck.deck_idx = static_cast<uint8_t>(idx);
      const auto slot = [&](size_t i) {
        return idx == 1 && i < account.deck.size() ? account.deck[i] : 0;
      };
      deck.card_idn_1 = slot(0);
      deck.card_idn_2 = slot(1);
      deck.card_idn_3 = slot(2);
      cards.card_deck_list.push_back(deck);
    }
    for (int32_t idn : Owned()) {
      CS_CardData card;
      card.card_idn = idn;
      card.level = static_cast<int16_t>(idn - 100);
      card.fighting_power = 1000 + idn;
      cards.card_data_list.push_back(card);
    }
    PlayerDataBaseManager::SetupFromLogin2(cards);
    if (account.gachaGuideStep != 0) {
      PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide,
                                                      account.gachaGuideStep);
    }
  }
  static std::vector<int32_t> Owned() { return {101, 102, 103, 104, 105, 106}; }

  bool Load(std::string_view page, ValueArray parameters = {}) {
    shell.main->LoadPage(page, std::move(parameters));
    return shell.RunUntilPage(page);
  }
  std::string CurrentPage() const { return shell.main->CurrentPageName(); }
  static bool InputLocked() { return UICamera::LockInputNotify; }

  shell_testing::ShellScene shell;
  shell_testing::LiveGameHandle live;

  // A design table of the content pack.
  template <class Manager>
  static void LoadTable(Manager& manager, const char* file) {
    std::ifstream in(std::filesystem::path(QVR_SOURCE_DIR) / "content/config" / file);
    std::stringstream text;
    text << in.rdbuf();
    manager.ImmediateLoad(text.str());
  }

 private:
  engine::testing::Harness& h_;
};

// Records the render queue each effect is preloaded at, while installed.
class EffectQueues : public SoundPort {
 public:
  explicit EffectQueues(std::map<std::string, int>& loads) : loads_(loads) {}
  bool LoadEffectImmediate(std::string_view id, int queue) override {
    loads_[std::string(id)] = queue;
    return true;
  }

 private:
  std::map<std::string, int>& loads_;
};

// Records where each effect emitter plays.
class EffectPlaces : public SoundPort {
 public:
  explicit EffectPlaces(std::vector<std::string>& played) : played_(played) {}
  float PlayEffectEmitterStaticNameOn(std::string_view effect, std::string_view emitter,
                                      std::string_view name, float scale,
                                      engine::GameObject* target) override {
    played_.push_back(std::string(effect) + "/" + std::string(emitter) + " as " +
                      std::string(name) + " x" + std::to_string(static_cast<int>(scale)) + " on " +
                      (target != nullptr ? target->name() : std::string("nothing")));
    return 0.0f;
  }

 private:
  std::vector<std::string>& played_;
};

struct EffectQueuesInstalled {
  explicit EffectQueuesInstalled(std::map<std::string, int>& loads) {
    SoundPort::Install(std::make_unique<EffectQueues>(loads));
  }
  ~EffectQueuesInstalled() { SoundPort::Reset(); }
};

// Taps the label where its text shows a link, as a finger would.
inline ::testing::AssertionResult TapLink(engine::testing::Harness& h, UILabel& label) {
  std::string why;
  if (h.TapLink(label, &why)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << why;
}

// Adds texts by key to the loaded string table.
inline void AddTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
  AddToStringTable(texts);
}

}  // namespace card_testing
