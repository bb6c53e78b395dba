// Stage 1 of dungeon 1 as the game plays it: the account logs in to the sandbox's game server with
// the default scenario, the battle data asks for the stage with the account's deck and the
// scenario's supporter, the answer builds the battle over the pack's design tables, and the
// headless driver plays the same stage to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/engine/BattleData.h"
#include "battle/engine/sim/BattleSetupFile.h"
#include "battle/engine/sim/HeadlessDriver.h"
#include "content/ContentStage.h"
#include "content/TableBattleContent.h"
#include "data/ConfigManager.h"
#include "engine/assets/Resources.h"
#include "engine/testing/Harness.h"
#include "kvl/data/DataListManager.h"
#include "kvl/data/Format.h"
#include "kvl/net/DisconnectErrorCode.h"
#include "kvl/testing/LogCapture.h"
#include "kvl/testing/PollUntil.h"
#include "kvl/testing/TempFolder.h"
#include "net/dispatch/Network.h"
#include "net/dispatch/NetworkContent.h"
#include "net/dispatch/NetworkHandler.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/DungeonMessages.h"
#include "net/messages/_P_WorldDungeonStageStartAck.h"
#include "sandbox/SandboxTestKit_test.h"

namespace {

namespace fs = std::filesystem;

class DungeonStageBattleTest : public ::testing::Test {
 protected:
  DungeonStageBattleTest() {
    ResetNetwork();
    engine::Resources::SetRoot(fs::path(QVR_SOURCE_DIR) / "content");
    ShellPort::Install(std::make_unique<ContentStage::PackShellPort>(ContentStage::RegionSuffix()));
    const fs::path stage = fs::path(folder_.path()) / "client-content";
    const std::vector<std::string> problems = ContentStage::Write(fs::path(QVR_SOURCE_DIR) / "content", stage);
    EXPECT_TRUE(problems.empty()) << problems.front();
    engine::Resources::SetRoot(stage);
    ConfigManager::Instance().Reload();
  }
  ~DungeonStageBattleTest() override {
    ResetNetwork();
    KVL::DataListManager::ClearInstance();
    ConfigManager::ClearInstance();
    engine::Resources::Reset();
    ShellPort::Reset();
  }
  static void ResetNetwork() {
    Network::ClearInstance();
    NetworkContent::ClearInstance();
    NetworkHandler::ClearInstance();
  }

  engine::testing::Harness h_;
  KVL::testing::TempFolder folder_;
};

TEST_F(DungeonStageBattleTest, StageOneOfDungeonOneStartsAgainstTheSandboxAndIsPlayedToItsEnd) {
  std::vector<std::string> problems;
  const ContentCatalogue content = TableBattleContent::FromTables(problems);
  ASSERT_TRUE(problems.empty()) << problems.front();

  std::vector<std::string> log;
  Sandbox sandbox(Scenario::Load(fs::path(QVR_SOURCE_DIR) / "sandbox/scenarios/default.json"),
                  sandboxtest::Options(sandboxtest::NetworkConfig(false), &log));
  Network& network = Network::Instance();
  network.Load(sandboxtest::NetworkConfig(false), 0);
  const auto until = [&](const std::function<bool()>& done, const char* what) {
    return KVL::testing::PollUntil(
        [&] {
          sandbox.Update();
          network.UpdateNetwork();
        },
        done, what);
  };

  // The account: its configurations, deck and bag come with the login answers.
  bool verified = false;
  NetworkHandler::Instance().OnServerVerifiedHandler.Set([&](KVL::ServerType) { verified = true; });
  std::optional<G2C_AccountLoginAck> login;
  std::optional<G2C_AccountLogin2Ack> login2;
  std::optional<G2C_WorldDungeonStageStartAck> start;
  NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLoginAck>([&](const G2C_AccountLoginAck& ack) { login = ack; }, true);
  NetworkHandler::Instance().Add_G2C_Handler<G2C_AccountLogin2Ack>([&](const G2C_AccountLogin2Ack& ack) { login2 = ack; }, true);
  NetworkHandler::Instance().Add_G2C_Handler<G2C_WorldDungeonStageStartAck>(
      [&](const G2C_WorldDungeonStageStartAck& ack) { start = ack; }, true);
  ASSERT_TRUE(network.ConnectToGameServer("127.0.0.1", sandbox.Port(SandboxRole::Game), 730145));
  ASSERT_TRUE(until([&] { return verified; }, "the game server's verify"));
  ASSERT_TRUE(network.SendPacket(C2G_AccountLogin{}));
  ASSERT_TRUE(until([&] { return login && login2; }, "the login answers"));
  ASSERT_FALSE(login2->card_deck_list.empty());
  const CS_CardDeckData& deckRecord = login2->card_deck_list.front();
  std::vector<CS_CardData> deck;
  for (const int idn : {deckRecord.card_idn_1, deckRecord.card_idn_2, deckRecord.card_idn_3}) {
    for (const CS_CardData& card : login2->card_data_list) {
      if (card.card_idn == idn) deck.push_back(card);
    }
  }
  ASSERT_EQ(deck.size(), 3u);
  std::vector<DeckBuilder::UseItem> bag;
  ASSERT_TRUE(login->useitem_list.has_value());
  for (const CS_UseItemData& item : *login->useitem_list) bag.push_back({item.useitem_idn, item.useitem_count});

  // The request goes out through the battle data, and its answer builds the battle.
  BattleData data;
  data.mContent = &content;
  data.mBattleConfig = login->battle_config;
  data.mCardConfig = login->card_config;
  data.mPorts.SendWorldDungeonStageStart = [&](const C2G_WorldDungeonStageStart& request) {
    return network.SendPacket(C2G_WorldDungeonStageStart(request));
  };
  std::optional<eWorldDungeonStageStartAckResult> result;
  CS_SupportSelectData supporter;
  supporter.supporter_type = eSUPPORTER_TYPE::Mercenary;
  supporter.supporter_idx = 100031;
  KVL::testing::LogCapture battleLog;
  data.WorldDungeonStageStart(eBattleMode::WorldDungeon, 1, 1, eDUNGEON_DIFFICULTY::Normal, deckRecord.deck_idx, supporter,
                              eREWARD_TYPE::None, [&](eWorldDungeonStageStartAckResult r) { result = r; });
  ASSERT_TRUE(until([&] { return start.has_value(); }, "the stage's start answer"));
  // Stage 1 ends with no talk scene: none of its monsters is a boss.
  data.OnWorldDungeonStageStartAck(*start, deck, bag, -1);
  ASSERT_EQ(result, eWorldDungeonStageStartAckResult::Success);
  ASSERT_NE(data.mBattle, nullptr);
  EXPECT_EQ(start->dungeon_idn, 1);
  EXPECT_EQ(start->stage_idx, 1);
  ASSERT_TRUE(start->ack_data.has_value());

  // The same stage, played by the headless driver from the answer.
  BattleSetup setup;
  setup.content = content;
  setup.mode = start->battle_mode;
  setup.battle_config = login->battle_config;
  setup.card_config = login->card_config;
  setup.flags = start->battle_flags;
  setup.player_idx = login->player_idx;
  setup.start_time = start->stage_start_time;
  setup.dungeon_idn = start->dungeon_idn;
  setup.stage_idx = start->stage_idx;
  setup.difficulty = start->difficulty;
  setup.deck = deck;
  setup.supporter = start->ack_data->support_card;
  setup.bag = bag;
  std::map<int, std::vector<CS_MonsterCardData>> steps;
  for (const CS_MonsterCardData& monster : start->ack_data->monster_card_list) steps[monster.stage_step].push_back(monster);
  for (auto& [step, monsters] : steps) setup.enemy_steps.push_back(std::move(monsters));
  ASSERT_EQ(setup.enemy_steps.size(), start->ack_data->step_max);
  HeadlessDriver::Options options;
  options.fps = 30;
  HeadlessDriver driver(setup, options);
  std::string error;
  ASSERT_TRUE(driver.Run(error)) << error;
  ASSERT_NE(driver.battle(), nullptr);
  EXPECT_TRUE(driver.battle()->IsFinished());
  ASSERT_FALSE(driver.Log().Lines().empty());
  // Three level-5 cards and a supporter against three level-1 monsters: the player's side wins.
  EXPECT_EQ(driver.Log().Lines().back().rfind("=end winner=0 reason=AllDead", 0), 0u) << driver.Log().Lines().back();
  // Every card, skill and use item the battle asked for was in the tables.
  EXPECT_TRUE(battleLog.warnings.empty()) << battleLog.warnings.front();
  EXPECT_TRUE(battleLog.errors.empty()) << battleLog.errors.front();

  network.DisconnectAll(static_cast<int32_t>(KVL::DisconnectErrorCode::ClientQuit), "");
  for (int i = 0; i < 20; ++i) sandbox.Update();
}

}  // namespace
