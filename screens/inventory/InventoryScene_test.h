#pragma once
// InventoryScene: the client's scene with the inventory screens' templates, a recording
// "PAGE_Main" to leave to, the use-item and skill tables of the content folder and the real player
// models. Requests are kept and answered by the test.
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

#include "app/GameMain.h"
#include "app/ShellScene_test.h"
#include "data/CardInfoManager.h"
#include "data/GameItemInfoManager.h"
#include "data/SkillInfoManager.h"
#include "data/UseItemInfoManager.h"
#include "engine/ui/UILabel.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "player/PlayerDataBaseManager.h"
#include "player/PlayerPorts.h"
#include "player/PlayerRequestLog_test.h"
#include "player/SaveData.h"
#include "screens/inventory/InventoryTemplates.h"

namespace inventory_testing {

using player_testing::SentRequest;

class InventoryScene : public player_testing::RequestLog<
                           C2G_UseItemSell, C2G_UseItemBagPosition, C2G_GiftBoxSelectOpen,
                           C2G_UseItemSellPackage, C2G_ItemMixEventGet, C2G_ItemMixExecute,
                           C2G_GameItemSellPackage, C2G_GameItemUsed, C2G_GameItemOpen> {
 public:
  explicit InventoryScene(engine::testing::Harness& h) : shell(h), h_(h) {
    RegisterInventoryTemplates();
    shell_testing::RegisterRecordingPage("PAGE_Main");
  }
  ~InventoryScene() {
    PlayerNetwork::Capture = nullptr;
    PlayerPorts::Reset();
    PlayerDataBaseManager::Reset();
    SaveData::Reset();
  }
  InventoryScene(const InventoryScene&) = delete;
  InventoryScene& operator=(const InventoryScene&) = delete;

  bool Start() {
    if (!shell.InitGame() || !shell.Boot()) return false;
    live = shell_testing::ConnectLiveGame();  // input locks count only with the game connection up
    LoadTable(SkillInfoManager::Instance(), "TBL_Skill.xml");
    LoadTable(UseItemInfoManager::Instance(), "TBL_UseItem.xml");
    LoadTable(GameItemInfoManager::Instance(), "TBL_GameItem.xml");
    LoadTable(CardInfoManager::Instance(), "TBL_Card.xml");
    PlayerPorts::Install();
    PlayerPorts::InitModels();
    return true;
  }

  // The models after a login: the held use items, the bag and the tabs the server shows.
  static void Login(const std::vector<CS_UseItemData>& items, CS_UseItemBagData bag,
                    eInventoryUI_Top flags = eInventoryUI_Top::_ALL_,
                    std::vector<CS_GameItemData> gameItems = {},
                    std::vector<CS_CardData> cards = {}) {
    G2C_AccountLoginAck login;
    login.player_idx = 100027;
    login.level = 12;
    login.point_data.gold = 15200;
    login.useitem_list = items;
    login.useitem_bag_data = bag;
    PlayerDataBaseManager::SetupFromLogin(login);
    G2C_AccountLoginPostNotify post;
    post.inventory_ui_top_flags = flags;
    post.game_item_list = std::move(gameItems);
    G2C_AccountLogin2Ack login2;
    login2.card_data_list = std::move(cards);
    PlayerDataBaseManager::SetupFromLogin2(login2);
    PlayerDataBaseManager::SetupFromLoginPost(post);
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
  std::string Label(std::string_view path) const {
    auto* label = h_.Find<UILabel>(path);
    return label != nullptr ? label->text()
                            : std::string("<no label at ") + std::string(path) + ">";
  }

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

}  // namespace inventory_testing
